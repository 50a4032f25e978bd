/*
 * Tests the dialog windows and the functions that show them. Box shows up to four buttons and
 * hides those with empty captions; its answer is the 1-based number of the pressed button, in
 * Button. InpBox counts with the arrow keys and answers with Enter, or with a null string on
 * Escape. Alert closes on OK. With DialoghiScriptati in scope, ShowChoice, AskValue and AskMasked
 * take their answers from its queue and record trimmed texts. Without it, the real modal windows
 * appear and are driven from single-shot timers.
 */
#include "tests/support/StampaQt.h"
#include "tests/support/DialoghiScriptati.h"
#include "ui/Dialoghi.h"
#include "ui/screens/Alert.h"
#include "ui/screens/Box.h"
#include "ui/screens/InpBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Box, ShowsOnlyCaptionedButtonsWithTheFirstFocused)
{
    // pulsante is 1-based; the two empty captions leave buttons 3 and 4 hidden.
    Box box(QStringLiteral("ELIMINO IL RECORD?"), {"SI", "NO", "", ""});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("ATTENZIONE"));
    EXPECT_TRUE(box.pulsante(1)->isVisible());
    EXPECT_TRUE(box.pulsante(2)->isVisible());
    EXPECT_FALSE(box.pulsante(3)->isVisible());
    EXPECT_FALSE(box.pulsante(4)->isVisible());
    // The first captioned button gets the focus, so Enter or Space picks it.
    EXPECT_EQ(box.focusWidget(), box.pulsante(1));
    // Each button's accessible name is its caption.
    EXPECT_EQ(box.pulsante(2)->accessibleName(), QStringLiteral("NO"));

    // Escape and closing the window are no way out
    QTest::keyClick(&box, Qt::Key_Escape);
    box.close();
    // After both Escape and close(), the box is still visible: only a button dismisses it.
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinMaxButtonsHint);

    QTest::mouseClick(box.pulsante(2), Qt::LeftButton);
    // Button holds the number of the pressed button, here 2 for "NO".
    EXPECT_EQ(box.Button, 2);
    EXPECT_FALSE(box.isVisible());
}

TEST(Box, TabGoesThroughVisibleButtonsOnly)
{
    Box box(QStringLiteral("?"), {"", "OK", "", "ANNULLA"});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Button 1 has no caption, so focus starts on button 2.
    EXPECT_EQ(box.focusWidget(), box.pulsante(2));
    QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
    // Tab skips the hidden button 3 and lands on button 4.
    EXPECT_EQ(box.focusWidget(), box.pulsante(4));
    QTest::keyClick(box.focusWidget(), Qt::Key_Space);
    EXPECT_EQ(box.Button, 4);
}

TEST(InpBox, ArrowsCountAndEnterOrEscapeAnswer)
{
    // Each case types 5 over the default 1; two Up presses give 7, one Down gives 4, and Return
    // and Enter both answer.
    const struct { QList<int> tasti; QString atteso; } casi[] = {
        {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}, QStringLiteral("7")},
        {{Qt::Key_Down, Qt::Key_Enter}, QStringLiteral("4")},
        {{Qt::Key_Return}, QStringLiteral("5")},
        {{Qt::Key_Escape}, QString()},
    };
    for (const auto& c : casi) {
        // A fresh box per case keeps the previous answer from leaking into the next.
        InpBox box;
        box.impostaRichiesta(QStringLiteral("Numero di copie"));
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.windowTitle(), QStringLiteral("DIGITARE VALORE RICHIESTO"));
        EXPECT_EQ(box.campo()->text(), QStringLiteral("1"));
        box.campo()->clear();
        QTest::keyClicks(box.campo(), QStringLiteral("5"));
        for (int tasto : c.tasti)
            QTest::keyClick(box.campo(), Qt::Key(tasto));
        EXPECT_EQ(box.Button, c.atteso);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST(Alert, OkClosesIt)
{
    Alert alert(QStringLiteral("ARTICOLO NON TROVATO"));
    alert.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&alert));
    EXPECT_TRUE(alert.windowFlags() & Qt::FramelessWindowHint);
    auto* ok = alert.findChild<QPushButton*>(QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(alert.isVisible());
}

TEST(Dialoghi, ShowChoiceTrimsAndAlertsReturnOne)
{
    DialoghiScriptati d;
    d.rispondi(4);
    // The message is recorded trimmed, and the queued 4 is returned.
    EXPECT_EQ(ShowChoice(QStringLiteral("  CONFERMI?  "), "SI", "NO", "FORSE", "ANNULLA"), 4);
    // A call with no button captions answers 1 without using the queue.
    EXPECT_EQ(ShowChoice(QStringLiteral("SOLO UN AVVISO")), 1);
    d.digita(QStringLiteral("3"));
    EXPECT_EQ(AskValue(QStringLiteral(" COPIE "), QStringLiteral(" Quante copie? ")), QStringLiteral("3"));
    EXPECT_EQ(d.messaggi, QStringList({"CONFERMI?", "SOLO UN AVVISO", "Quante copie?"}));
    // AskValue records its trimmed title as the only caption.
    EXPECT_EQ(d.didascalie[2], QStringList({"COPIE"}));
}

TEST(Dialoghi, RealWindowsAnswerThroughTheSameFunctions)
{
    // The windows are modal: act on them once they are up.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        // ASSERT_NE inside the lambda returns only from the lambda; the test then stays blocked
        // until the window is answered some other way.
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->pulsante(2), Qt::LeftButton);
    });
    EXPECT_EQ(ShowChoice(QStringLiteral("CONFERMI?"), "SI", "NO"), 2);

    QTimer::singleShot(0, [] {
        auto* alert = qobject_cast<Alert*>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr);
        // Return on an Alert dismisses it, and ShowChoice returns 1.
        QTest::keyClick(alert, Qt::Key_Return);
    });
    EXPECT_EQ(ShowChoice(QStringLiteral("FATTO")), 1);

    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto* campo = w->findChild<QLineEdit*>();
        ASSERT_NE(campo, nullptr);
        // AskMasked shows a password field, and its return value is the typed text.
        EXPECT_EQ(campo->echoMode(), QLineEdit::Password);
        QTest::keyClicks(campo, QStringLiteral("1234"));
        QTest::keyClick(campo, Qt::Key_Return);
    });
    EXPECT_EQ(AskMasked(QStringLiteral("Password:"), QStringLiteral("CASSA")), QStringLiteral("1234"));
}
