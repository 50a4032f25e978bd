/*
 * Exercises the INI reader and writer against real files in a throwaway folder: LeggiIni and
 * FileIni::valore for lookups, ScriviIni for updates and FileIni::esiste for presence. The fixture
 * writes raw bytes under one file name, each test passes that path to the calls, then checks the
 * returned strings or reads the bytes back with contenuto to verify exact layout, line breaks,
 * code page and byte-order mark. The cases cover the Windows profile lookup rules, length
 * truncation, garbage input, in-place edits, values carrying line breaks, unwritable paths, UTF-16
 * files and file permissions.
 */
#include "tests/support/StampaQt.h"
#include "core/Ini.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh QTemporaryDir, so files from one test never reach another, and the folder
// is removed with the fixture.
class Ini : public ::testing::Test {
protected:
    // Writes the bytes verbatim over any earlier content and returns the path, so a test can build
    // and use the file in one expression; the QFile closes at the end of the scope, flushing the
    // data before anything reads it.
    QString file(const QByteArray& contenuto)
    {
        QFile f(percorso());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        return percorso();
    }
    // The file name never changes, so calling file() twice replaces the content rather than
    // creating a second file.
    QString percorso() const { return dir.filePath(QStringLiteral("VERDAL.INI")); }
    // An unopenable file yields an empty array, which a comparison then reports as a mismatch.
    QByteArray contenuto() const
    {
        QFile f(percorso());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Ini, ReadsByThePrivateProfileRules)
{
    const QString f = file("chiave=fuori da ogni sezione\r\n"
                           "[Etichette]\r\n"
                           "Prezzo Cammuffato = 1 \r\n"
                           "; commento=no\r\n"
                           "prezzo cammuffato=seconda\r\n"
                           "Citato=\"  tra virgolette  \"\r\n"
                           "SenzaUguale\r\n"
                           "[ETICHETTE]\r\n"
                           "Altra=della seconda sezione\r\n"
                           "[vuota]\n"
                           "valore=\n");
    // Each row names a section, a key and the expected text; a key that is absent, commented out,
    // lacking an equals sign or in an unread section comes back as an empty string.
    const struct { const char* sezione; const char* chiave; const char* atteso; } casi[] = {
        {"ETICHETTE", "Prezzo cammuffato", "1"},      // case of section and key ignored, blanks trimmed
        {"etichette", "PREZZO CAMMUFFATO", "1"},      // the first of two equal keys wins
        {"Etichette", "Citato", "  tra virgolette  "}, // one pair of quotes removed
        {"Etichette", "; commento", ""},
        {"Etichette", "SenzaUguale", ""},
        {"Etichette", "Altra", ""},                   // only the first of two equal sections is read
        {"", "chiave", ""},                           // keys before any section belong to none
        {"vuota", "valore", ""},
        {"manca", "valore", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(LeggiIni(f, QString::fromUtf8(c.sezione), QString::fromUtf8(c.chiave)), QString::fromUtf8(c.atteso))
            << c.sezione << "/" << c.chiave;
    // FileIni tells present-but-empty from absent: the empty valore gives an empty QString, a
    // missing key gives std::nullopt, whereas LeggiIni returns empty for both.
    EXPECT_EQ(FileIni(f).valore("vuota", "valore"), QString());
    EXPECT_EQ(FileIni(f).valore("vuota", "altro"), std::nullopt);
}

TEST_F(Ini, ReadsAtMost254Characters)
{
    const QByteArray lungo(300, 'x');
    const QString f = file("[S]\nK=" + lungo + "\n");
    // The 300 characters come back cut to the first 254.
    EXPECT_EQ(LeggiIni(f, "S", "K"), QString(254, u'x'));
}

TEST_F(Ini, ReadsWindowsFilesAndSurvivesGarbage)
{
    // "1° RIGO" as a Windows workstation writes it, without a final line break
    const QString f = file("[MISURATORE FISCALE]\r\n1\xB0 RIGO=Grazie e arrivederci\r\nPercorso=C:\\ZEDA\\SCONTRINO\\");
    EXPECT_EQ(LeggiIni(f, "MISURATORE FISCALE", QStringLiteral("1° RIGO")), QStringLiteral("Grazie e arrivederci"));
    EXPECT_EQ(LeggiIni(f, "MISURATORE FISCALE", "Percorso"), QStringLiteral("C:\\ZEDA\\SCONTRINO\\"));

    // The noise bytes vary with i, so the 5000 bytes include control characters, line breaks and
    // non-ASCII bytes; the section written after them must still be found.
    QByteArray rumore;
    for (int i = 0; i < 5000; ++i)
        rumore.append(char((i * 7919) % 256));
    file(rumore + "\n[S]\nK=v\n");
    EXPECT_EQ(LeggiIni(percorso(), "S", "K"), QStringLiteral("v"));
    // A file that does not exist reads as an empty value rather than an error.
    EXPECT_EQ(LeggiIni(dir.filePath("non-esiste.ini"), "S", "K"), QString());
}

TEST_F(Ini, WritesInPlaceAndCreatesWhatIsMissing)
{
    ASSERT_TRUE(ScriviIni(percorso(), "CASSA", "MAX", "10"));
    ASSERT_TRUE(ScriviIni(percorso(), "EMAIL", "SMTP", "posta.example.it"));
    ASSERT_TRUE(ScriviIni(percorso(), "cassa", "pwd", "segreta"));
    ASSERT_TRUE(ScriviIni(percorso(), "Cassa", "Max", "20"));
    // Section and key names match in any case and keep the spelling they were first written with:
    // "Cassa"/"Max" replace the value of MAX under [CASSA], "pwd" is appended to that section
    // after MAX, and EMAIL became a new section at the end; every line ends with CR LF.
    EXPECT_EQ(contenuto(), QByteArray("[CASSA]\r\nMAX=20\r\npwd=segreta\r\n[EMAIL]\r\nSMTP=posta.example.it\r\n"));
}

TEST_F(Ini, WritingKeepsCommentsAndTheWindowsCodePage)
{
    file("; impostazioni del negozio\r\n[MISURATORE FISCALE]\r\n1\xB0 RIGO=Saldi\r\n\r\n[ALTRO]\r\nA=1\r\n");
    // The new key goes right after the last key of its section, before the blank line, while the
    // comment and the other section stay byte for byte; the accented characters are written as
    // single bytes of the Windows code page, like the key already there.
    ASSERT_TRUE(ScriviIni(percorso(), "MISURATORE FISCALE", QStringLiteral("2° RIGO"), QStringLiteral("Più sconti")));
    EXPECT_EQ(contenuto(), QByteArray("; impostazioni del negozio\r\n[MISURATORE FISCALE]\r\n1\xB0 RIGO=Saldi\r\n"
                                      "2\xB0 RIGO=Pi\xF9 sconti\r\n\r\n[ALTRO]\r\nA=1\r\n"));
}

TEST_F(Ini, AValueCannotStartAnotherKey)
{
    ASSERT_TRUE(ScriviIni(percorso(), "S", "A", "uno\r\n[ARCHIVIO]\r\nSERVER=altrove"));
    EXPECT_EQ(LeggiIni(percorso(), "ARCHIVIO", "SERVER"), QString());
    // Each CR and LF becomes a space, so "uno\r\n[ARCHIVIO]" reads back as "uno  [ARCHIVIO]" with
    // two spaces, and no [ARCHIVIO] section exists to hold SERVER.
    EXPECT_EQ(LeggiIni(percorso(), "S", "A"), QStringLiteral("uno  [ARCHIVIO]  SERVER=altrove"));
}

TEST_F(Ini, AFileThatCannotBeWrittenIsReported)
{
    file("x");
    // The path runs through an existing regular file, so nothing can be created there: the write
    // must fail and leave no file behind.
    const QString dentroUnFile = percorso() + QStringLiteral("/VERDAL.INI");
    EXPECT_FALSE(ScriviIni(dentroUnFile, "S", "K", "v"));
    EXPECT_FALSE(FileIni(dentroUnFile).esiste());
}

TEST_F(Ini, ReadsAndKeepsUtf16WithItsByteOrderMark)
{
    const QString testo = QStringLiteral("[ARCHIVIO]\r\nSTRINGA=CITTÀ\r\n[Misuratore Fiscale]\r\n1° RIGO=Perché sì\r\n");
    struct Caso {
        const char* nome;
        QStringConverter::Encoding codifica;
        QByteArray segno;
    };
    const Caso casi[] = {
        {"little endian", QStringConverter::Utf16LE, "\xFF\xFE"},
        {"big endian", QStringConverter::Utf16BE, "\xFE\xFF"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QStringEncoder codifica(c.codifica, QStringEncoder::Flag::WriteBom);
        file(codifica.encode(testo));
        EXPECT_EQ(LeggiIni(percorso(), "archivio", "stringa"), QStringLiteral("CITTÀ"));
        EXPECT_EQ(LeggiIni(percorso(), "MISURATORE FISCALE", "1° RIGO"), QStringLiteral("Perché sì"));
        ASSERT_TRUE(ScriviIni(percorso(), "ARCHIVIO", "SERVER", QStringLiteral("però")));
        // Written back as it was found: whoever saved it so can still read it.
        const QByteArray scritto = contenuto();
        // The rewritten file keeps the same byte-order mark and, past those two bytes, decodes to
        // the original text with SERVER added after STRINGA; the mixed-case section header is left
        // as it was.
        EXPECT_TRUE(scritto.startsWith(c.segno));
        QStringDecoder decodifica(c.codifica);
        EXPECT_EQ(decodifica.decode(scritto.mid(2)),
                  QStringLiteral("[ARCHIVIO]\r\nSTRINGA=CITTÀ\r\nSERVER=però\r\n[Misuratore Fiscale]\r\n1° RIGO=Perché sì\r\n"));
        EXPECT_EQ(LeggiIni(percorso(), "ARCHIVIO", "SERVER"), QStringLiteral("però"));
    }
}

TEST_F(Ini, ANewFileIsForItsOwnerOnlyAnOldOneKeepsItsPermissions)
{
    const auto altri = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    ASSERT_TRUE(ScriviIni(percorso(), "ARCHIVIO", "PASSWORD", "segreta"));
    // A freshly created file carries no group or other permission bits, yet the owner can still
    // read it.
    EXPECT_EQ(QFile::permissions(percorso()) & altri, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(percorso()) & QFileDevice::ReadOwner);

    const auto condiviso = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(percorso(), condiviso));
    ASSERT_TRUE(ScriviIni(percorso(), "ARCHIVIO", "SERVER", "127.0.0.1"));
    // An existing file keeps the permissions it had, here readable by group and others, after
    // being rewritten.
    EXPECT_EQ(QFile::permissions(percorso()) & (altri | QFileDevice::ReadOwner | QFileDevice::WriteOwner), condiviso);
}
