#include "tests/support/StampaQt.h"
#include "core/Configurazione.h"
#include "core/Ini.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "tests/support/ArchivioDiProva.h"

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
