#include "tests/support/Impiegato.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

void ApriFinestra(QWidget& finestra)
{
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    finestra.activateWindow();
    QApplication::setActiveWindow(&finestra);
}

void Digita(QWidget* campo, const QString& testo)
{
    ASSERT_NE(campo, nullptr) << testo.toStdString();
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
    while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString() != titolo)
        ++c;
    QStringList valori;
    for (int r = 0; r < m->rowCount(); ++r)
        valori << m->index(r, c).data().toString();
    return valori;
}
