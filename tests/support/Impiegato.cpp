#include "tests/support/Impiegato.h"

#include <QApplication>
#include <QComboBox>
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
    auto* lista = qobject_cast<QComboBox*>(campo);
    QWidget* bersaglio = lista && lista->isEditable() ? static_cast<QWidget*>(lista->lineEdit()) : campo;
    campo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(bersaglio, testo);
    QTest::keyClick(bersaglio, Qt::Key_Return);
}
