/*
 * Tests the password file functions: where FilePassword places the file, how LeggiPassword reads a
 * record from raw bytes, how ScriviPassword rewrites it in place, and how AccessoValido and
 * VecchiaPasswordValida compare a typed password with the stored one. The fixture writes and reads
 * the file's bytes directly, so each test sets bytes, calls a function and compares bytes or
 * result. Read errors come back in LetturaPassword.errore, and write errors as a non-empty string
 * from ScriviPassword, where an empty string means success.
 */
#include "tests/support/StampaQt.h"
#include "app/Password.h"
#include "core/Ini.h"
#include "tests/support/ArchivioDiProva.h"

#include <QDir>
#include <QFile>

namespace {

// file() is always the default location in the program folder; tests that point the setting
// elsewhere use impostaFile and do not change file().
class FileDellaPassword : public CartellaDiProva {
protected:
    QString file() const { return sessione().CartellaApp + QStringLiteral("LICENZA.DAT"); }
    void scriviByte(const QByteArray& byte)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
    }
    QByteArray byte() const
    {
        QFile f(file());
        // A missing file reads as the marker "(manca)", so an absent file and an empty one compare
        // differently.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
    }
    void impostaFile(const QString& percorso)
    {
        // Writes the setting into the same configuration file the password functions read through
        // sessione().
        ScriviIni(sessione().fileConfigurazione(), "ACCESSO", "File Password", percorso);
    }
};

QByteArray esadecimale(const char* testo)
{
    // QByteArray::fromHex turns the test's hex text into raw bytes; an empty string gives an empty
    // array.
    return QByteArray::fromHex(testo);
}

} // namespace

TEST_F(FileDellaPassword, AMissingFileIsCreatedEmptyAndMeansNoPassword)
{
    // cleanPath on both sides, so a doubled separator in the folder does not fail the comparison.
    EXPECT_EQ(QDir::cleanPath(FilePassword()), QDir::cleanPath(file()));
    const LetturaPassword letta = LeggiPassword();
    EXPECT_TRUE(letta.riuscita()) << letta.errore.toStdString();
    EXPECT_EQ(letta.password, QString());
    // After the read the file exists and is empty; an absent file would show the "(manca)" marker
    // instead.
    EXPECT_EQ(byte(), QByteArray());
}

TEST_F(FileDellaPassword, RecordIsReadFromTheStartOfTheFile)
{
    // Each case writes its bytes, reads once, and checks both the failure flag and the password.
    // Only the last case is damaged: bytes shorter than the length field and bytes trailing the
    // record both still read without error.
    const struct { const char* byte; const char* password; bool danneggiato; } casi[] = {
        {"", "", false},
        {"04", "", false},                         // shorter than the length
        {"0000", "", false},
        {"0400313233342a00", "1234", false},
        {"040031323334", "1234", false},           // no carried integer
        {"020031323334ffff", "12", false},         // old bytes after the record
        {"0300e82078", "\u00e8 x", false},           // Windows-1252
        {"0500313233", "", true},                  // cut inside the password
    };
    for (const auto& c : casi) {
        scriviByte(esadecimale(c.byte));
        const LetturaPassword letta = LeggiPassword();
        EXPECT_EQ(!letta.riuscita(), c.danneggiato) << c.byte;
        EXPECT_EQ(letta.password, QString::fromUtf8(c.password)) << c.byte;
    }
    // After the loop the file still holds the last, damaged case, so the error text is checked on
    // that file.
    EXPECT_TRUE(LeggiPassword().errore.contains(QStringLiteral("DANNEGGIATO")));
}

TEST_F(FileDellaPassword, AShorterPasswordKeepsTheCarriedIntegerAndLeavesTheOldBytes)
{
    // The file starts with 10 bytes and the expected result is also 10 bytes long. Writing the
    // shorter password rewrites only the front, and the file never shrinks.
    scriviByte(esadecimale("0600313233343536") + esadecimale("2a00"));
    ASSERT_EQ(ScriviPassword(QStringLiteral("AB")), QString());
    EXPECT_EQ(byte(), esadecimale("020041422a00") + esadecimale("35362a00"));
    EXPECT_EQ(LeggiPassword().password, QStringLiteral("AB"));

    // With no previous file there is nothing to carry over. The second character is outside ASCII,
    // so the expected bytes also fix its encoding in the code page named in the table above.
    QFile::remove(file());
    ASSERT_EQ(ScriviPassword(QStringLiteral("9\u00e8")), QString());
    EXPECT_EQ(byte(), esadecimale("020039e80000"));
}

TEST_F(FileDellaPassword, AFileThatCannotBeReadOrWrittenIsAnErrorNotAnEmptyPassword)
{
    // A folder that does not exist, and a folder in place of the file.
    for (const QString& percorso : {QStringLiteral("manca/LICENZA.DAT"), QStringLiteral("cartella")}) {
        // Both settings must fail the read with the same message and make ScriviPassword return an
        // error. mkdir on the second pass fails because the folder already exists, which leaves it
        // in place.
        QDir(sessione().CartellaApp).mkdir(QStringLiteral("cartella"));
        impostaFile(percorso);
        const LetturaPassword letta = LeggiPassword();
        EXPECT_FALSE(letta.riuscita()) << percorso.toStdString();
        EXPECT_TRUE(letta.errore.startsWith(QStringLiteral("IMPOSSIBILE LEGGERE IL FILE DELLA PASSWORD")));
        EXPECT_FALSE(ScriviPassword(QStringLiteral("1234")).isEmpty()) << percorso.toStdString();
    }
    // Neither the failed read nor the failed write may create the missing folder.
    EXPECT_FALSE(QFile::exists(sessione().CartellaApp + QStringLiteral("manca")));
}

TEST_F(FileDellaPassword, APasswordOutsideTheCodePageIsRefusedAndTheFileKept)
{
    ASSERT_EQ(ScriviPassword(QStringLiteral("1234")), QString());
    // A character the code page cannot hold is refused with this exact message, and the earlier
    // content still reads as 1234.
    EXPECT_EQ(ScriviPassword(QStringLiteral("\u0151\u0151")), QStringLiteral("LA PASSWORD CONTIENE CARATTERI NON AMMESSI"));
    EXPECT_EQ(LeggiPassword().password, QStringLiteral("1234"));
}

TEST_F(FileDellaPassword, PathSettingIsRelativeToTheProgramFolder)
{
    impostaFile(QStringLiteral("chiavi/accesso.dat"));
    // A relative setting is appended to CartellaApp as it stands, while an absolute one is
    // returned unchanged.
    EXPECT_EQ(FilePassword(), sessione().CartellaApp + QStringLiteral("chiavi/accesso.dat"));
    const QString assoluto = QDir::tempPath() + QStringLiteral("/accesso.dat");
    impostaFile(assoluto);
    EXPECT_EQ(FilePassword(), assoluto);
}

TEST_F(FileDellaPassword, PromptTrimsTheStoredPasswordWhileTheChangeWantsItExactly)
{
    // accesso is what AccessoValido must answer and cambio what VecchiaPasswordValida must answer.
    // The prompt check ignores spaces around the stored password, so "1234  " admits 1234 but
    // refuses the change; the change wants exact equality. The comparison is case-sensitive, and
    // the second case shows the master code passing both checks.
    const struct { const char* memorizzata; const char* digitata; bool accesso; bool cambio; } casi[] = {
        {"1234", "1234", true, true},
        {"1234", "TVQ3864", true, true},
        {"1234", "12345", false, false},
        {"1234", "tvq3864", false, false},
        {"1234  ", "1234", true, false},
        {"1234  ", "1234  ", false, true},
        {" 1234", "1234", true, false},
        {"", "", true, true},
        {"", "0", false, false},
    };
    for (const auto& c : casi) {
        const QString memorizzata = QString::fromUtf8(c.memorizzata);
        const QString digitata = QString::fromUtf8(c.digitata);
        EXPECT_EQ(AccessoValido(digitata, memorizzata), c.accesso) << c.memorizzata << " / " << c.digitata;
        EXPECT_EQ(VecchiaPasswordValida(digitata, memorizzata), c.cambio) << c.memorizzata << " / " << c.digitata;
    }
}

TEST_F(FileDellaPassword, MasterCodeIsASettingAndEmptySwitchesItOff)
{
    const QString ini = sessione().fileConfigurazione();
    // Setting a master code replaces the default one: the previous code no longer passes, and the
    // new one does.
    ScriviIni(ini, "ACCESSO", "Password Master", "ALTRO99");
    EXPECT_FALSE(AccessoValido(QStringLiteral("TVQ3864"), QStringLiteral("1234")));
    EXPECT_TRUE(AccessoValido(QStringLiteral("ALTRO99"), QStringLiteral("1234")));
    // An empty setting turns the master code off, so an empty typed string does not match it in
    // either check.
    ScriviIni(ini, "ACCESSO", "Password Master", "");
    EXPECT_FALSE(AccessoValido(QString(), QStringLiteral("1234")));
    EXPECT_FALSE(VecchiaPasswordValida(QString(), QStringLiteral("1234")));
}
