/*
 * Tests CaricaConfigurazione on the workstation ini in a fresh temporary folder. On first start it
 * writes a default file; an existing file is read as it stands; values are parsed with fallbacks;
 * and folder problems come back as error text. Each test gets its own empty QTemporaryDir, removed
 * with the fixture. cartella ends in a slash because the functions append file names to it.
 */
#include "tests/support/StampaQt.h"
#include "core/Configurazione.h"
#include "core/Ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture that gives each test an empty folder and a carica helper which expects no error.
class Configurazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An invalid QTemporaryDir means no folder was created; the ASSERT stops SetUp before any
        // path is built.
        ASSERT_TRUE(dir.isValid());
        cartella = dir.path() + u'/';
        ini = cartella + QStringLiteral("VERDAL.INI");
    }
    Sessione carica()
    {
        Sessione s;
        EXPECT_EQ(CaricaConfigurazione(s, cartella), QString());
        return s;
    }
    QTemporaryDir dir;
    QString cartella;
    QString ini;
};

} // namespace

TEST_F(Configurazione, FirstStartWritesExactlyTheSeventeenKeys)
{
    const Sessione s = carica();
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must match byte for byte, with CRLF line ends, no blank lines and the folder inside
    // the fiscal printer path. The count of 17 keys is 1 + 4 + 4 + 1 + 6 + 1 across the six
    // sections.
    const QString atteso = QStringLiteral(
        "[ARCHIVIO]\r\nSTRINGA=ZEDABOX\r\n"
        "[PUNTO VENDITA]\r\nCodice=00\r\nDescrizione=QZ\r\nAbbigliamento=N\r\nTipo Server=MYSQL\r\n"
        "[MISURATORE FISCALE]\r\nCodice=0\r\nPorta=1\r\nIP=\r\nPercorso=%1SCONTRINO/\r\n"
        "[STAMPA TICKET]\r\nStampante=\r\n"
        "[ETICHETTE]\r\nListino=0\r\nPrezzo in etichetta=1\r\nPrezzo cammuffato=0\r\nStagione in etichetta=1\r\n"
        "Stampa Listino Barrato=0\r\nStampa Intestazione=1\r\n"
        "[OPERATORE]\r\nOperatore=\r\n").arg(cartella);
    EXPECT_EQ(QString::fromUtf8(f.readAll()), atteso);

    // Several values, such as OraFineMattina, FontBase and CorpoFont, come from defaults rather
    // than from the file; MagazzinoOrdini is two spaces when unset.
    EXPECT_FALSE(s.Abbigliamento);
    EXPECT_EQ(s.PortaRegistratore, 1);
    EXPECT_EQ(s.ModelloRegistratore, 0);
    EXPECT_EQ(s.OraFineMattina, QStringLiteral("14:01:00"));
    EXPECT_EQ(s.NumeroPV, QStringLiteral("00"));
    EXPECT_EQ(s.SiglaPV, QStringLiteral("QZ"));
    EXPECT_EQ(s.MagazzinoOrdini, QStringLiteral("  "));
    EXPECT_EQ(s.DataLavoro, QDate::currentDate());
    EXPECT_EQ(s.FontBase, QStringLiteral("Times New Roman"));
    EXPECT_EQ(s.CorpoFont, 8);
    EXPECT_EQ(s.archivio.Catalogo, QStringLiteral("ZEDABOX"));
    EXPECT_TRUE(s.archivio.incorporato());
}

TEST_F(Configurazione, AnExistingFileIsNeverCompleted)
{
    // Writing one key creates the file first, so carica sees an existing file and adds nothing. A
    // lowercase "s" does not turn clothing on, and the absent keys read as empty or zero.
    ASSERT_TRUE(ScriviIni(ini, "PUNTO VENDITA", "Abbigliamento", "s"));
    const Sessione s = carica();
    EXPECT_FALSE(s.Abbigliamento);
    EXPECT_EQ(s.PortaRegistratore, 0);
    EXPECT_EQ(s.NumeroPV, QString());
    EXPECT_EQ(LeggiIni(ini, "ARCHIVIO", "STRINGA"), QString());
}

TEST_F(Configurazione, ReadsTheWorkstationValues)
{
    const struct { const char* sezione; const char* chiave; const char* valore; } chiavi[] = {
        {"PUNTO VENDITA", "Abbigliamento", "S"}, {"PUNTO VENDITA", "Ordini", "Z"},
        {"MISURATORE FISCALE", "Codice", "6"}, {"MISURATORE FISCALE", "Porta", "2.6"},
        {"CASSA", "MAX", "trenta"}, {"AM FINE", "ORA", "13:30"}, {"ARROTONDA", "S/N", "1"},
        {"BUSTA SPESA", "IMPORTO", "0,10"}, {"ARCHIVIO", "STRINGA", "Provider=SQLOLEDB;Server=X\\SQLEXPRESS;Initial Catalog=NEGOZIO;Uid=a;"},
    };
    // Worked values: "Z" is padded to "Z ", "2.6" gives port 3, "trenta" gives 0, "13:30" gets
    // seconds added, "0,10" gives 10 cents, and the catalog is taken from the connection string.
    for (const auto& c : chiavi)
        ASSERT_TRUE(ScriviIni(ini, c.sezione, c.chiave, QString::fromUtf8(c.valore)));
    const Sessione s = carica();
    EXPECT_TRUE(s.Abbigliamento);
    EXPECT_EQ(s.MagazzinoOrdini, QStringLiteral("Z "));
    EXPECT_EQ(s.ModelloRegistratore, 6);
    EXPECT_EQ(s.PortaRegistratore, 3);
    EXPECT_EQ(s.ScontoMassimo, 0);
    EXPECT_EQ(s.OraFineMattina, QStringLiteral("13:30:00"));
    EXPECT_TRUE(s.UsaArrotonda);
    EXPECT_EQ(s.BustaImporto, Money::fromCents(10));
    EXPECT_EQ(s.archivio.Catalogo, QStringLiteral("NEGOZIO"));
}

TEST_F(Configurazione, EndOfMorningMustBeATimeOfDay)
{
    // A date, a date with a time, an hour out of range and a word all fall back to 14:01:00.
    for (const char* valore : {"13/12/2026", "13/12/2026 13:30", "25:00", "mezzogiorno"}) {
        ASSERT_TRUE(ScriviIni(ini, "AM FINE", "ORA", QString::fromUtf8(valore)));
        EXPECT_EQ(carica().OraFineMattina, QStringLiteral("14:01:00")) << valore;
    }
}

TEST_F(Configurazione, ServerLoginDefaultsAndChoices)
{
    carica();
    // With no server keys the defaults apply, including port 5432.
    Archivio a = LeggiArchivio(ini);
    EXPECT_EQ(a.Utente, QStringLiteral("VERDAL"));
    EXPECT_EQ(a.Password, QStringLiteral("TORMID5820"));
    EXPECT_EQ(a.Porta, 5432);

    // Setting a server makes the archive non-embedded. An empty PASSWORD key stays empty rather
    // than taking the default, and the description names the server without showing the default
    // password.
    ScriviIni(ini, "ARCHIVIO", "SERVER", "db.negozio.lan");
    ScriviIni(ini, "ARCHIVIO", "PORTA", "6543");
    ScriviIni(ini, "ARCHIVIO", "PASSWORD", "");
    a = LeggiArchivio(ini);
    EXPECT_FALSE(a.incorporato());
    EXPECT_EQ(a.Porta, 6543);
    EXPECT_EQ(a.Password, QString());
    const QString descrizione = DescriviArchivio(a, cartella);
    EXPECT_TRUE(descrizione.contains(QStringLiteral("db.negozio.lan")));
    EXPECT_FALSE(descrizione.contains(QStringLiteral("TORMID5820")));
}

TEST_F(Configurazione, ProgramFolder)
{
    // The folder comes from --cartella, then from the ZEDA_CARTELLA variable; the variable is
    // removed afterwards so later tests are not affected. Without either, some folder is still
    // returned, ending in a slash.
    EXPECT_EQ(TrovaCartellaApp({"zeda", "--cartella", dir.path()}), cartella);
    qputenv("ZEDA_CARTELLA", dir.path().toUtf8());
    EXPECT_EQ(TrovaCartellaApp({"zeda"}), cartella);
    qunsetenv("ZEDA_CARTELLA");
    EXPECT_TRUE(TrovaCartellaApp({"zeda"}).endsWith(u'/'));

    // EsisteFile is false for an empty path and for a folder, and true only once the ini exists.
    EXPECT_FALSE(EsisteFile(QString()));
    EXPECT_FALSE(EsisteFile(cartella));
    carica();
    EXPECT_TRUE(EsisteFile(ini));
}

TEST_F(Configurazione, AFolderThatCannotHoldTheFileIsReported)
{
    // A plain file named "file" makes "file/" unusable as a folder. The error names the ini, and
    // the session still receives the default time.
    QFile blocco(cartella + QStringLiteral("file"));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    Sessione s;
    const QString errore = CaricaConfigurazione(s, cartella + QStringLiteral("file/"));
    EXPECT_TRUE(errore.contains(QStringLiteral("VERDAL.INI"))) << errore.toStdString();
    EXPECT_EQ(s.OraFineMattina, QStringLiteral("14:01:00"));
}

TEST_F(Configurazione, AFolderThatDoesNotExistIsNamed)
{
    Sessione s;
    // The nested missing folder is named with native separators, and nothing is created under
    // cartella.
    const QString assente = cartella + QStringLiteral("non/esiste/");
    const QString errore = CaricaConfigurazione(s, assente);
    EXPECT_TRUE(errore.contains(QStringLiteral("NON ESISTE"))) << errore.toStdString();
    EXPECT_TRUE(errore.contains(QDir::toNativeSeparators(assente))) << errore.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("non")));
}

TEST_F(Configurazione, TheFirstStartFileIsForItsOwnerOnly)
{
    // User bits are masked out before the comparison, since they mirror the owner bits for the
    // current user. What remains must be owner read and write only, with no group or other
    // permission.
    carica();
    // It may come to hold the database password.
    EXPECT_EQ(QFile::permissions(ini) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
