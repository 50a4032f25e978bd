#include "tests/support/StampaQt.h"
#include "core/Configurazione.h"
#include "core/Ini.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "tests/support/ArchivioDiProva.h"

#include <QDir>

#include <QFile>
#include <QProcess>

namespace {

class ZedaAdmin : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        // The tool opens the database itself, from the same configuration file.
        ChiudiConnessione();
    }
    int esegui(const QStringList& argomenti)
    {
        QProcess p;
        p.start(QStringLiteral(ZEDA_ADMIN), QStringList{QStringLiteral("--cartella"), cartella()} + argomenti);
        EXPECT_TRUE(p.waitForFinished(60000));
        uscita = QString::fromUtf8(p.readAllStandardOutput());
        errori = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    QString uscita;
    QString errori;
};

} // namespace

TEST_F(ZedaAdmin, InitPreparesTheDatabaseOfTheConfiguration)
{
    if (!suPostgres()) {
        ScriviIni(fileIni(), "ARCHIVIO", "STRINGA", "NEGOZIO");
        CaricaConfigurazione(sessione(), cartella());
    }
    ASSERT_EQ(esegui({"init"}), 0) << errori.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("versione %1").arg(VersioneSchemaProgramma()))) << uscita.toStdString();
    if (!suPostgres()) {
        EXPECT_TRUE(QFile::exists(cartella() + QStringLiteral("NEGOZIO.sqlite")));
    }
    ASSERT_EQ(ApriConnessione(sessione()), QString());
    EXPECT_EQ(VersioneSchemaArchivio(), VersioneSchemaProgramma());
}

TEST_F(ZedaAdmin, FailuresAreReportedWithAnExitCode)
{
    EXPECT_EQ(esegui({"sconosciuto"}), 2);
    EXPECT_TRUE(errori.contains(QStringLiteral("Uso:")));
    ScriviIni(fileIni(), "ARCHIVIO", "STRINGA", suPostgres() ? "archivio_che_non_esiste" : "../fuori");
    EXPECT_EQ(esegui({"init"}), 1);
    EXPECT_TRUE(errori.startsWith(QStringLiteral("IMPOSSIBILE"))) << errori.toStdString();
}

TEST_F(ZedaAdmin, DemoShopIsConsistentAndWrittenOnlyOnce)
{
    ASSERT_EQ(esegui({"demo", "--articles", "12"}), 0) << errori.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("12 articoli"))) << uscita.toStdString();
    EXPECT_EQ(LeggiIni(fileIni(), "PUNTO VENDITA", "Abbigliamento"), QStringLiteral("S"));
    EXPECT_EQ(LeggiIni(fileIni(), "PUNTO VENDITA", "Ordini"), QStringLiteral("MO"));

    ASSERT_EQ(ApriConnessione(sessione()), QString());
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag").toInt(), 12);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM magaz").toInt(), 4);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM intesta").toInt(), 1);
    EXPECT_GT(Valore("SELECT COUNT(*) FROM movimenti WHERE Tipo = 'VENDITA'").toInt(), 0);
    // What the postings left: counters that add up, variants that hold the article's stock,
    // and no store selling what it did not have.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag WHERE Qta <> QtaA - QtaRF - QtaV").toInt(), 0);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag a WHERE Qta <> (SELECT SUM(MG000 + MG001 + MG002 + MG003) FROM TabTag t "
                     "WHERE t.Codice = a.Codice)").toInt(), 0);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE MG000 < 0 OR MG001 < 0 OR MG002 < 0").toInt(), 0);
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT NR) FROM movimenti WHERE Tipo IN ('VENDITA', 'RESO')").toInt(),
              Valore("SELECT NumRCL FROM NRMOV").toInt());
    ChiudiConnessione();

    EXPECT_EQ(esegui({"demo"}), 1);
    EXPECT_TRUE(errori.contains(QStringLiteral("ARCHIVIO VUOTO"))) << errori.toStdString();
    EXPECT_EQ(esegui({"demo", "--articles", "zero"}), 2);

    ASSERT_EQ(esegui({"ricalcola"}), 0) << errori.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("Giacenze ricalcolate: 12 articoli"))) << uscita.toStdString();
    ASSERT_EQ(esegui({"ricalcola", "MAG0001"}), 0);
    EXPECT_TRUE(uscita.contains(QStringLiteral("Giacenze ricalcolate: 1 articoli"))) << uscita.toStdString();
}
