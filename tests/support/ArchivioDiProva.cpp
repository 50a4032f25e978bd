/*
 * Builds each test's archive. It makes a fresh temporary program folder with a reset session, then
 * loads either the default configuration or one pointed at a new randomly named PostgreSQL
 * database, and finally opens a connection. TearDown closes that connection before dropping the
 * database. perdiArchivio stands for a lost server by redirecting the session after closing it.
 */
#include "tests/support/ArchivioDiProva.h"

#include "core/Configurazione.h"
#include "core/Ini.h"
#include "db/Database.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString Amministrazione = QStringLiteral("zeda_test_amministrazione");

bool comandoServer(const QString& sql)
{
    bool riuscito = false;
    {
        // A named connection to the server's postgres database, kept apart from the session's own
        // connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), Amministrazione);
        db.setHostName(qEnvironmentVariable("ZEDA_TEST_PGHOST"));
        db.setPort(qEnvironmentVariableIntValue("ZEDA_TEST_PGPORT"));
        db.setUserName(qEnvironmentVariable("ZEDA_TEST_PGUSER"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            riuscito = q.exec(sql);
            if (!riuscito)
                ADD_FAILURE() << q.lastError().text().toStdString();
        } else {
            ADD_FAILURE() << db.lastError().text().toStdString();
        }
        db.close();
    }
    // The handle lives in the inner block, so it is gone before removeDatabase, as Qt expects of a
    // connection being removed.
    QSqlDatabase::removeDatabase(Amministrazione);
    return riuscito;
}

void nuovaCartella(QTemporaryDir& temporanea)
{
    ASSERT_TRUE(temporanea.isValid());
    // Resets the shared session so nothing from an earlier test carries over.
    sessione() = Sessione{};
    ASSERT_EQ(CaricaConfigurazione(sessione(), temporanea.path() + u'/'), QString());
}

} // namespace

bool ArchivioDiProva::suPostgres()
{
    return !qEnvironmentVariableIsEmpty("ZEDA_TEST_PGHOST");
}

void ArchivioDiProva::preparaArchivio()
{
    if (suPostgres()) {
        // zt_ plus 16 zero-padded lowercase hex digits starts with a letter and needs no quoting
        // in the CREATE DATABASE text.
        databasePostgres_ = QStringLiteral("zt_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        ASSERT_TRUE(comandoServer(QStringLiteral("CREATE DATABASE %1").arg(databasePostgres_)));
        ScriviIni(fileIni(), "ARCHIVIO", "STRINGA", databasePostgres_);
        ScriviIni(fileIni(), "ARCHIVIO", "SERVER", qEnvironmentVariable("ZEDA_TEST_PGHOST"));
        ScriviIni(fileIni(), "ARCHIVIO", "PORTA", qEnvironmentVariable("ZEDA_TEST_PGPORT"));
        ScriviIni(fileIni(), "ARCHIVIO", "UTENTE", qEnvironmentVariable("ZEDA_TEST_PGUSER"));
        ScriviIni(fileIni(), "ARCHIVIO", "PASSWORD", QString());
    }
    // Reading the configuration again picks up the ARCHIVIO keys just written.
    ASSERT_EQ(CaricaConfigurazione(sessione(), cartella()), QString());
}

void ArchivioDiProva::SetUp()
{
    nuovaCartella(temporanea_);
    preparaArchivio();
    ASSERT_EQ(ApriConnessione(sessione()), QString());
}

void ArchivioDiProva::TearDown()
{
    ChiudiConnessione();
    if (!databasePostgres_.isEmpty())
        comandoServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(databasePostgres_));
}

void CartellaDiProva::SetUp()
{
    nuovaCartella(temporanea_);
}

Archivio ArchivioDiProva::perdiArchivio()
{
    const Archivio buono = sessione().archivio;
    ChiudiConnessione();
    if (suPostgres())
        sessione().archivio.Porta = 1;
    else
        sessione().archivio.Catalogo = QStringLiteral("../fuori/archivio");
    return buono;
}
