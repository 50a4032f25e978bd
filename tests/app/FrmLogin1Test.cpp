/*
 * Tests the entry prompt and the password-change dialog over a password written to a test folder.
 * Input reaches them through the on-screen keypad, typed keys, Return, Escape and the Conferma
 * button, while scripted dialogs answer and record the refusal messages. The outcome of each
 * attempt is read from the session's access flag and stored password, and once from the password
 * file's first bytes.
 */
#include "tests/support/StampaQt.h"
#include "app/Password.h"
#include "app/screens/FrmLogin1.h"
#include "app/screens/FrmLogin2.h"
#include "app/screens/Tastierino.h"
#include "core/Ini.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The message every refused attempt expects.
const QString NonValida = QStringLiteral("Password non valida. Riprovare.");

// The password dialogs over a stored password, driven through their keypad.
class Dialoghi : public CartellaDiProva {
protected:
    // Writes the stored password; an error text fails the test.
    void memorizza(const QString& password) { ASSERT_EQ(ScriviPassword(password), QString()); }

    // Waits until the dialog is active so clicks, keys and focus go to it.
    static void mostra(QDialog& dialogo)
    {
        dialogo.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    }
    // Keys of the keypad by caption: digits, "Cancella", "Indietro".
    static void tasti(Tastierino* tastierino, const QStringList& nomi)
    {
        for (const QString& nome : nomi) {
            auto* b = tastierino->findChild<QPushButton*>(nome);
            ASSERT_NE(b, nullptr) << nome.toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    static void conferma(QDialog& dialogo)
    {
        QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("Conferma")), Qt::LeftButton);
    }
};

// Splits a string into one-character key names for tasti.
QStringList cifre(const QString& testo)
{
    QStringList elenco;
    for (QChar c : testo)
        elenco << QString(c);
    return elenco;
}

} // namespace

TEST_F(Dialoghi, PromptLetsInTheStoredDigitsOrTheMasterCodeOnly)
{
    memorizza(QStringLiteral("1234"));
    // The stored digits and the master code both let the clerk in; an extra digit or an empty
    // entry is refused.
    const struct { const char* digitata; bool accesso; } casi[] = {
        {"1234", true}, {"12345", false}, {"TVQ3864", true}, {"", false},
    };
    for (const auto& c : casi) {
        DialoghiScriptati d;
        if (!c.accesso)
            d.rispondi(2);
        sessione().AccessoConsentito = false;
        sessione().PasswordAccesso.clear();
        FrmLogin1 prompt;
        mostra(prompt);
        QTest::keyClicks(prompt.campo(), QString::fromUtf8(c.digitata));
        QTest::keyClick(prompt.campo(), Qt::Key_Return);
        EXPECT_EQ(sessione().AccessoConsentito, c.accesso) << c.digitata;
        EXPECT_EQ(prompt.isVisible(), !c.accesso) << c.digitata;
        if (c.accesso) {
            EXPECT_EQ(sessione().PasswordAccesso, QStringLiteral("1234")) << c.digitata;
        } else {
            EXPECT_EQ(d.messaggi, QStringList{NonValida});
            // Only the second of the four captions is filled.
            EXPECT_EQ(d.didascalie.value(0), QStringList({"", "Accesso", "", ""}));
            // The refused entry is kept and the focus goes back to the field.
            EXPECT_EQ(prompt.campo()->text(), QString::fromUtf8(c.digitata));
            EXPECT_EQ(prompt.focusWidget(), prompt.campo());
        }
    }
}

TEST_F(Dialoghi, KeypadAppendsClearsAndTakesBackDigits)
{
    // Stored with two trailing blanks; entering 1234 is accepted and the session keeps it without
    // them.
    memorizza(QStringLiteral("1234  "));
    FrmLogin1 prompt;
    prompt.campo()->setText(QStringLiteral("rimasto"));
    mostra(prompt);
    // Showing the prompt clears text left in the field.
    EXPECT_EQ(prompt.campo()->text(), QString());
    EXPECT_EQ(prompt.campo()->echoMode(), QLineEdit::Password);
    // Trace: 9, 9; Cancella empties; Indietro on empty leaves it empty; 1, 2, 3, 7; Indietro drops
    // 7; 4 gives 1234.
    tasti(prompt.tastierino(), {"9", "9", "Cancella", "Indietro", "1", "2", "3", "7", "Indietro", "4"});
    EXPECT_EQ(prompt.campo()->text(), QStringLiteral("1234"));
    EXPECT_EQ(prompt.focusWidget(), prompt.campo());
    conferma(prompt);
    EXPECT_TRUE(sessione().AccessoConsentito);
    EXPECT_EQ(sessione().PasswordAccesso, QStringLiteral("1234"));
}

TEST_F(Dialoghi, CancellingThePromptRefusesAccess)
{
    sessione().AccessoConsentito = true;
    FrmLogin1 prompt;
    mostra(prompt);
    QTest::keyClick(prompt.campo(), Qt::Key_Escape);
    EXPECT_FALSE(sessione().AccessoConsentito);
    EXPECT_FALSE(prompt.isVisible());
}

TEST_F(Dialoghi, ChangeWantsTheOldPasswordWithItsBlanks)
{
    memorizza(QStringLiteral("1234  "));
    FrmLogin2 dialogo;
    mostra(dialogo);
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Cambio Password"));
    {
        DialoghiScriptati d;
        // The refusal of the first try is answered with its second button.
        d.rispondi(2);
        tasti(dialogo.tastierino(), cifre("1234"));
        EXPECT_EQ(dialogo.vecchia()->text(), QStringLiteral("1234"));
        conferma(dialogo);
        EXPECT_EQ(d.messaggi, QStringList{NonValida});
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(dialogo.focusWidget(), dialogo.nuova());
    }
    // The keypad follows the focus: it now writes the new password.
    tasti(dialogo.tastierino(), cifre("56"));
    EXPECT_EQ(dialogo.nuova()->text(), QStringLiteral("56"));
    dialogo.vecchia()->setFocus();
    // Typed with its two blanks, the old password matches.
    QTest::keyClicks(dialogo.vecchia(), QStringLiteral("1234  "));
    conferma(dialogo);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_TRUE(sessione().AccessoConsentito);
    EXPECT_EQ(sessione().PasswordAccesso, QStringLiteral("56"));

    QFile f(sessione().CartellaApp + QStringLiteral("LICENZA.DAT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is expected to begin with these six bytes once 56 is stored.
    EXPECT_EQ(f.read(6), QByteArray::fromHex("020035360000"));
}

TEST_F(Dialoghi, MasterCodeChangesAForgottenPassword)
{
    memorizza(QStringLiteral("9999"));
    FrmLogin2 dialogo;
    mostra(dialogo);
    EXPECT_EQ(dialogo.focusWidget(), dialogo.vecchia());
    QTest::keyClicks(dialogo.vecchia(), QStringLiteral("TVQ3864"));
    QTest::keyClick(dialogo.vecchia(), Qt::Key_Return);
    EXPECT_EQ(dialogo.focusWidget(), dialogo.nuova());
    // Return in the empty new field confirms, leaving an empty stored password.
    QTest::keyClick(dialogo.nuova(), Qt::Key_Return);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(LeggiPassword().password, QString());
}

TEST_F(Dialoghi, AnUnwritableFileIsReportedAndChangesNothing)
{
    // Points the password file into a folder that does not exist.
    ScriviIni(sessione().fileConfigurazione(), "ACCESSO", "File Password", "manca/LICENZA.DAT");
    for (bool prompt : {true, false}) {
        DialoghiScriptati d;
        sessione().AccessoConsentito = true;
        // The same steps run for the entry prompt and the change dialog.
        std::unique_ptr<QDialog> dialogo(prompt ? static_cast<QDialog*>(new FrmLogin1) : new FrmLogin2);
        mostra(*dialogo);
        QTest::keyClicks(dialogo->focusWidget(), QStringLiteral("TVQ3864"));
        conferma(*dialogo);
        ASSERT_EQ(d.messaggi.size(), 1);
        EXPECT_TRUE(d.messaggi[0].startsWith(QStringLiteral("IMPOSSIBILE LEGGERE IL FILE DELLA PASSWORD")));
        EXPECT_TRUE(dialogo->isVisible());
        // Escape after the error still refuses access.
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(sessione().AccessoConsentito);
    }
}
