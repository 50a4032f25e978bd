/*
 * Drives Qt widgets the way a clerk would in screen tests: each helper sends real mouse and
 * keyboard events through QTest to the widget that would receive them. Each helper fails the
 * running gtest test when its target is missing. Digita and Tasto send keys to whatever holds the
 * focus, so the window must first be made active, as ApriFinestra does. ControlliFuoriSchermo
 * resizes a window to a screen's usable area and reports by name each control a user could not
 * reach there.
 */
#include "tests/support/Impiegato.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QScrollArea>
#include <QApplication>
#include <QTableView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

void ApriFinestra(QWidget& finestra)
{
    finestra.show();
    // An ASSERT inside a void helper only returns from the helper; the calling test carries on
    // unless it checks HasFatalFailure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    finestra.activateWindow();
    QApplication::setActiveWindow(&finestra);
}

void Digita(QWidget* campo, const QString& testo)
{
    ASSERT_NE(campo, nullptr) << testo.toStdString();
    // Focus set in an inactive window does not become QApplication::focusWidget(), so the window
    // is activated first.
    if (!campo->window()->isActiveWindow())
        QApplication::setActiveWindow(campo->window());
    campo->setFocus(Qt::TabFocusReason);
    // The keyboard reaches the widget that holds the focus (an editable list itself, never its text).
    QWidget* bersaglio = QApplication::focusWidget();
    ASSERT_NE(bersaglio, nullptr) << testo.toStdString();
    QTest::keyClicks(bersaglio, testo);
    QTest::keyClick(bersaglio, Qt::Key_Return);
}

void Tasto(int tasto)
{
    QWidget* bersaglio = QApplication::focusWidget();
    ASSERT_NE(bersaglio, nullptr);
    QTest::keyClick(bersaglio, Qt::Key(tasto));
}

void Premi(QAbstractButton* pulsante)
{
    ASSERT_NE(pulsante, nullptr);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

QStringList ColonnaGriglia(const QTableView* griglia, const QString& titolo)
{
    const QAbstractItemModel* m = griglia->model();
    int c = 0;
    // A heading that is not found leaves c equal to columnCount(). Every index is then invalid,
    // and each row yields an empty string.
    while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString() != titolo)
        ++c;
    QStringList valori;
    for (int r = 0; r < m->rowCount(); ++r)
        valori << m->index(r, c).data().toString();
    return valori;
}

QStringList ControlliFuoriSchermo(QWidget& finestra, QSize schermo)
{
    // 16 pixels of width and 100 of height are taken off: for 1366 × 768 the window is asked to be
    // 1350 × 668.
    const QSize spazio = schermo - QSize(16, 100);
    finestra.resize(spazio);
    QApplication::processEvents();
    QStringList fuori;
    // A minimum size larger than the request keeps the window bigger, and that is reported as a
    // failure of its own.
    if (finestra.width() > spazio.width() || finestra.height() > spazio.height())
        fuori << QStringLiteral("la finestra %1 x %2").arg(finestra.width()).arg(finestra.height());
    for (QWidget* w : finestra.findChildren<QWidget*>()) {
        const bool controllo = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                               || qobject_cast<QAbstractItemView*>(w);
        // Skipped are widgets that are not controls, hidden ones, the parts inside a combo box,
        // and the children of an item view's viewport.
        if (!controllo || !w->isVisibleTo(&finestra) || qobject_cast<QComboBox*>(w->parentWidget())
            || qobject_cast<QAbstractItemView*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            continue;
        // Inside a scroll area it is reachable when it lies in what the area scrolls over.
        QWidget* ambito = &finestra;
        for (QWidget* p = w->parentWidget(); p && p != &finestra; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w)) {
                ambito = area->widget();
                break;
            }
        const QRect posto(w->mapTo(ambito, QPoint(0, 0)), w->size());
        // A control with no accessible name is listed by its class name.
        if (!ambito->rect().contains(posto))
            fuori << (w->accessibleName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->accessibleName());
    }
    return fuori;
}
