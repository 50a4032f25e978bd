/*
 * Checks the database layer on the test archive, SQLite or PostgreSQL as suPostgres() reports:
 * schema creation and its version, inserts returning their key, parameter binding and name checks,
 * width checks against declared columns, nested transactions and deadlock retries, messages when
 * the archive cannot be opened, and the LIKE helpers SimileA, ModelloContiene and ModelloInizia.
 * Every test uses the ArchivioDiProva fixture, runs statements through Esegui, Valore, PrimaRiga
 * or Inserisci, and compares what comes back; failures surface as ErroreDatabase.
 */
#include "tests/support/StampaQt.h"
#include "core/Configurazione.h"
#include "core/Ini.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "tests/support/ArchivioDiProva.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

using Database = ArchivioDiProva;

TEST_F(Database, CreatesEveryTableOnceAndRecordsTheVersion)
{
    // Every table the program expects; a SELECT on a missing one would throw.
    const QStringList tabelle = {"anag", "TabTag", "movimenti", "NRMOV", "intesta", "NumDoc", "magaz", "venditore",
                                 "stagione", "marche", "categ", "udb", "banca", "corrieri", "pagam", "causali",
                                 "Matricole", "postit", "tagclr", "Spostamenti", "etic", "IntRic", "CorpoR",
                                 "Noleggi", "Clienti", "PrimaN", "causpriman", "Cassa", "TURNI"};
    for (const QString& t : tabelle)
        EXPECT_NO_THROW(Esegui(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t))) << t.toStdString();
    EXPECT_EQ(VersioneSchemaArchivio(), VersioneSchemaProgramma());
    EXPECT_GE(VersioneSchemaProgramma(), 1);

    Inserisci("magaz", {{"Sigla", "00"}});
    // Reopening on an existing schema must not recreate anything: the warehouse row survives and
    // the version table still holds one row.
    ASSERT_EQ(ApriConnessione(sessione()), QString());
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM magaz").toInt(), 1);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM versione_schema").toInt(), 1);
}

TEST_F(Database, IdentitiesAreReadableRightAfterInsert)
{
    // The third argument names the identity column whose new value Inserisci returns; amounts go
    // in through toDb.
    const qlonglong a = Inserisci("anag", {{"Codice", "MAGLIA"}, {"V1Iva", Money::fromCents(2990).toDb()}}, "CodBarre");
    const qlonglong b = Inserisci("anag", {{"Codice", "GONNA"}}, "CodBarre");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(Valore("SELECT Codice FROM anag WHERE CodBarre = ?", {b}).toString(), QStringLiteral("GONNA"));
    EXPECT_EQ(Money::fromDb(Valore("SELECT V1Iva FROM anag WHERE CodBarre = ?", {a})), Money::fromCents(2990));

    const qlonglong v1 = Inserisci("TabTag", {{"Codice", "MAGLIA"}, {"CT", 2}, {"DT", "M"}}, "CodBarre");
    const qlonglong v2 = Inserisci("TabTag", {{"Codice", "MAGLIA"}, {"CT", 3}, {"DT", "L"}}, "CodBarre");
    EXPECT_NE(v1, v2);
    // desc is an SQL keyword, so the column name is quoted both in the insert and in the select.
    const qlonglong m = Inserisci("movimenti", {{"NR", "1"}, {"\"desc\"", "Maglia blu"}, {"CodBarre", v1}, {"Data", QDate(2026, 12, 13)}});
    const auto riga = PrimaRiga("SELECT \"desc\", CodBarre, Data FROM movimenti WHERE ID = ?", {m});
    ASSERT_TRUE(riga);
    EXPECT_EQ(riga->value("desc").toString(), QStringLiteral("Maglia blu"));
    // The column is asked for in lower case and must still be found.
    EXPECT_EQ(riga->value("codbarre").toLongLong(), v1);
    // The date comes back in whatever form the driver gives, and DataSql normalises it to
    // dd/MM/yyyy.
    EXPECT_EQ(DataSql(riga->value("Data")), QStringLiteral("13/12/2026"));
}

TEST_F(Database, BoundValuesAreNeverSql)
{
    // Bound as a parameter, the value is stored and found as literal text; table and column names
    // cannot be bound, so names that are not plain identifiers are refused with ErroreDatabase.
    const QString furbo = QStringLiteral("X'; DROP TABLE anag; --");
    Inserisci("anag", {{"Codice", furbo}}, "CodBarre");
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag WHERE Codice = ?", {furbo}).toInt(), 1);
    EXPECT_THROW(Inserisci("anag; DROP TABLE anag", {{"Codice", "A"}}), ErroreDatabase);
    EXPECT_THROW(Inserisci("anag", {{"Codice) VALUES ('A'); --", "A"}}), ErroreDatabase);
}

TEST_F(Database, TextWidthsAreCheckedAgainstTheDeclaredColumns)
{
    struct Caso {
        const char* tabella;
        Campi campi;
        std::optional<QString> troppoLungo;
    };
    // Table names match in any case, the result names the offending column as the caller spelled
    // it, widths count characters rather than bytes (50 accented letters fit, 51 do not), and
    // numbers or undeclared columns always pass.
    const Caso casi[] = {
        {"intesta", {{"Suff", "ABC"}, {"Prov", "FC"}}, std::nullopt},
        {"INTESTA", {{"Prov", "FC"}, {"SUFF", "ABCD"}, {"Cap", "12345678901"}}, QStringLiteral("SUFF")},
        {"magaz", {{"Città", QString(50, u'à')}}, std::nullopt},
        {"magaz", {{"Città", QString(51, u'à')}}, QStringLiteral("Città")},
        // numbers and columns without a declared width are never refused
        {"intesta", {{"NPar", 123456789012LL}, {"ScontoFisso", 2.5}}, std::nullopt},
        {"anag", {{"Codice", QString(500, u'x')}}, std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tabella);
        EXPECT_EQ(CampoTroppoLungo(QString::fromLatin1(c.tabella), c.campi), c.troppoLungo);
    }
}

TEST_F(Database, ATransactionLandsWholeOrNotAtAll)
{
    {
        Transazione t;
        Inserisci("magaz", {{"Sigla", "00"}});
        {
            Transazione interna;
            Inserisci("magaz", {{"Sigla", "01"}});
            interna.conferma();
        }
        // An inner unit that confirms folds into the outer one, so 00 and 01 both land when the
        // outer unit confirms.
        t.conferma();
    }
    // The failing statement throws before conferma, so this unit ends unconfirmed and 02 is rolled
    // back.
    try {
        Transazione t;
        Inserisci("magaz", {{"Sigla", "02"}});
        Esegui("INSERT INTO tabella_che_non_esiste VALUES (1)");
        t.conferma();
        FAIL() << "l'errore doveva interrompere l'operazione";
    } catch (const ErroreDatabase&) {
    }
    // An inner unit that gave up spoils the outer one even if somebody swallowed its error.
    EXPECT_THROW(
        {
            Transazione t;
            Inserisci("magaz", {{"Sigla", "03"}});
            { Transazione interna; }
            t.conferma();
        },
        ErroreDatabase);
    // Only the rows of the first, confirmed block remain; 02 and 03 were both rolled back.
    QStringList sigle;
    for (QSqlQuery q = Esegui("SELECT Sigla FROM magaz ORDER BY ID"); q.next();)
        sigle << q.value(0).toString();
    EXPECT_EQ(sigle, QStringList({"00", "01"}));
}

// A deadlock aborts the whole server transaction: only the unit that opened it can run it again,
// so a writer nested in a wider unit (a return inside a sale, say) runs once and lets it fail.
TEST_F(Database, OnlyTheOutermostUnitRunsAgainAfterADeadlock)
{
    // The returned work counts its runs and throws a deadlock error on the first run only, so one
    // retry succeeds.
    const auto lavoroCheStalla = [](int& volte) {
        return [&volte] {
            ++volte;
            Transazione t;
            Inserisci("magaz", {{"Sigla", QString::number(volte)}});
            if (volte == 1)
                throw ErroreDatabase(QStringLiteral("deadlock detected"), QStringLiteral("40P01"));
            t.conferma();
        };
    };
    int volte = 0;
    // As the outermost unit the work runs twice; the first insert is rolled back and only the
    // second row stays.
    RiprovaSeStallo(lavoroCheStalla(volte));
    EXPECT_EQ(volte, 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM magaz").toInt(), 1);

    volte = 0;
    // Inside an open outer unit RiprovaSeStallo runs the work once and lets the deadlock escape,
    // so the outer unit never confirms.
    EXPECT_THROW(
        {
            Transazione esterna;
            RiprovaSeStallo(lavoroCheStalla(volte));
            esterna.conferma();
        },
        ErroreDatabase);
    EXPECT_EQ(volte, 1);
    // Still one row: the earlier one remains and nothing from this block landed.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM magaz").toInt(), 1);
}

TEST_F(Database, UnreachableDatabaseNamesWhereAndWhy)
{
    // Closing the fixture's connection makes each ApriConnessione below start from nothing.
    ChiudiConnessione();
    if (suPostgres()) {
        Sessione s = sessione();
        // On port 1 the server is expected not to answer, and the message must name that server.
        s.archivio.Porta = 1;
        QString errore = ApriConnessione(s);
        EXPECT_TRUE(errore.contains(s.archivio.Server)) << errore.toStdString();
        EXPECT_TRUE(errore.contains(QStringLiteral("non risponde"))) << errore.toStdString();
        s = sessione();
        s.archivio.Catalogo = QStringLiteral("archivio_inesistente");
        errore = ApriConnessione(s);
        EXPECT_TRUE(errore.contains(QStringLiteral("archivio_inesistente"))) << errore.toStdString();
        EXPECT_TRUE(errore.contains(QStringLiteral("non esiste"))) << errore.toStdString();
        EXPECT_FALSE(ConnessioneAperta());
        return;
    }
    // 4096 bytes of 'z' are no SQLite file; opening must fail with a message naming the file and
    // must leave it untouched, as the unchanged size shows.
    QFile rotto(cartella() + QStringLiteral("ROTTO.sqlite"));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write(QByteArray(4096, 'z'));
    rotto.close();
    Sessione s = sessione();
    s.archivio.Catalogo = QStringLiteral("ROTTO");
    const QString errore = ApriConnessione(s);
    EXPECT_TRUE(errore.contains(QStringLiteral("ROTTO.sqlite"))) << errore.toStdString();
    EXPECT_TRUE(errore.contains(QStringLiteral("non è un archivio valido"))) << errore.toStdString();
    EXPECT_FALSE(ConnessioneAperta());
    EXPECT_EQ(rotto.size(), 4096);
}

TEST_F(Database, NothingIsCreatedWhereTheArchiveCannotLive)
{
    if (suPostgres())
        GTEST_SKIP() << "riguarda il file incorporato";
    ChiudiConnessione();
    QFile blocco(cartella() + QStringLiteral("file"));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    Sessione s = sessione();
    // The application folder lies inside a regular file, so the archive cannot be created there.
    s.CartellaApp = cartella() + QStringLiteral("file/");
    EXPECT_TRUE(ApriConnessione(s).contains(QStringLiteral("IMPOSSIBILE APRIRE L'ARCHIVIO")));
    // A name of its own, so that nothing else in the parent folder can answer for it.
    const QString fuori = QStringLiteral("fuori_") + QFileInfo(temporanea_.path()).fileName();
    // Catalogue names that climb out with either separator, enter a subfolder or are empty are all
    // refused.
    for (const QString& nome : {"../" + fuori, QStringLiteral("a/b"), QString(), "..\\" + fuori}) {
        s = sessione();
        s.archivio.Catalogo = nome;
        EXPECT_NE(ApriConnessione(s), QString()) << nome.toStdString();
    }
    // The refused ../ name must not have left a file beside the test folder.
    EXPECT_FALSE(QFile::exists(cartella() + "../" + fuori + ".sqlite"));
}

namespace {

// Builds a string with one NUL character between the two parts.
QString conNul(const char* prima, const char* dopo)
{
    return QString::fromUtf8(prima) + QChar(u'\0') + QString::fromUtf8(dopo);
}

// Sorting lets the comparison ignore the order in which rows come back.
QStringList descrizioni(const QString& sql, const QVariantList& valori)
{
    QStringList trovate;
    for (QSqlQuery q = Esegui(sql, valori); q.next();)
        trovate << q.value(0).toString();
    trovate.sort();
    return trovate;
}

} // namespace

TEST_F(Database, TypedKeysThatSqlCannotHoldAreSearchedNotRefused)
{
    // The NUL inside the code is dropped on storage, so Codice reads back as MAGLIA; the
    // description is exactly TestoPiuLargo characters wide.
    const qlonglong maglia = Inserisci("anag", {{"Codice", conNul("MAG", "LIA")}, {"Descrizione", QString(TestoPiuLargo, u'y')}}, "CodBarre");
    EXPECT_EQ(Valore("SELECT Codice FROM anag WHERE CodBarre = ?", {maglia}).toString(), QStringLiteral("MAGLIA"));
    // No column is wider than the widest a table declares.
    EXPECT_GE(TestoPiuLargo, Valore("SELECT MAX(larghezza) FROM larghezze_colonne").toInt());

    struct Caso {
        const char* come;
        QString sql;
        QString chiave;
        int trovati;
    };
    const QString codiceSimile = QStringLiteral("SELECT COUNT(*) FROM anag WHERE ") + SimileA(QStringLiteral("Codice"));
    const QString descrizioneSimile = QStringLiteral("SELECT COUNT(*) FROM anag WHERE ") + SimileA(QStringLiteral("Descrizione"));
    // Keys with a NUL match as if it were absent, and a NUL-only contains pattern matches the row;
    // a pattern longer than TestoPiuLargo cannot match any column, so it counts zero rows instead
    // of throwing.
    const Caso casi[] = {
        {"equal, NUL inside", "SELECT COUNT(*) FROM anag WHERE Codice = ?", conNul("MAGL", "IA"), 1},
        {"contains, NUL inside", codiceSimile, ModelloContiene(conNul("AG", "LI")), 1},
        {"starts, NUL inside", codiceSimile, ModelloInizia(conNul("M", "AG")), 1},
        {"contains, NUL alone", codiceSimile, ModelloContiene(conNul("", "")), 1},
        {"as wide as the column", descrizioneSimile, ModelloContiene(QString(TestoPiuLargo, u'y')), 1},
        {"one wider than any column", descrizioneSimile, ModelloContiene(QString(TestoPiuLargo + 1, u'y')), 0},
        {"far wider, contains", descrizioneSimile, ModelloContiene(QString(60000, u'y')), 0},
        {"far wider, starts", descrizioneSimile, ModelloInizia(QString(60000, u'y')), 0},
        {"far wider, all escapes", codiceSimile, ModelloContiene(QString(60000, u'%')), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.come);
        // Starting at -1 makes a throwing query also show up as a wrong count.
        int trovati = -1;
        EXPECT_NO_THROW(trovati = Valore(c.sql, {c.chiave}).toInt());
        EXPECT_EQ(trovati, c.trovati);
    }
}

TEST_F(Database, SearchesIgnoreCaseForAccentedCapitalsToo)
{
    // Skipped only on SQLite when ZEDA_SQLITE_SOLO_QT is set.
    if (!suPostgres() && !qEnvironmentVariableIsEmpty("ZEDA_SQLITE_SOLO_QT"))
        GTEST_SKIP() << "forced through Qt, SQLite's own LIKE stays";
    // Codice takes the first 8 characters of each description.
    for (const char* d : {"Maglia CITTÀ", "CITTA", "perché no", "Ça va", "ÉTÉ À PARIS"})
        Inserisci("anag", {{"Codice", QString::fromUtf8(d).left(8)}, {"Descrizione", QString::fromUtf8(d)}}, "CodBarre");
    const QString sql = QStringLiteral("SELECT Descrizione FROM anag WHERE ") + SimileA(QStringLiteral("Descrizione"));
    struct Caso {
        QString modello;
        QStringList trovate;
    };
    // Matching ignores case on accented capitals too; ModelloInizia anchors at the start, so
    // "città" inside "Maglia CITTÀ" is no start match; "_" stands for exactly one character.
    const Caso casi[] = {
        {ModelloContiene(QStringLiteral("città")), {"Maglia CITTÀ"}},
        {ModelloContiene(QStringLiteral("PERCHÉ")), {"perché no"}},
        {ModelloContiene(QStringLiteral("ça")), {"Ça va"}},
        {ModelloContiene(QStringLiteral("citt")), {"CITTA", "Maglia CITTÀ"}},
        {ModelloInizia(QStringLiteral("été à")), {"ÉTÉ À PARIS"}},
        {ModelloInizia(QStringLiteral("città")), {}},
        // "_" is one character, accented or not; the escape still makes "%" plain text
        {QStringLiteral("%citt_"), {"CITTA", "Maglia CITTÀ"}},
        {QStringLiteral("%\\%"), {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello.toStdString());
        EXPECT_EQ(descrizioni(sql, {c.modello}), c.trovate);
    }
    // lower and upper convert accented letters as well.
    EXPECT_EQ(Valore("SELECT lower(?)", {QStringLiteral("CITTÀ É")}).toString(), QStringLiteral("città é"));
    EXPECT_EQ(Valore("SELECT upper(?)", {QStringLiteral("perché ç")}).toString(), QStringLiteral("PERCHÉ Ç"));
    // An ESCAPE clause of two characters is rejected with ErroreDatabase.
    EXPECT_THROW(Valore("SELECT COUNT(*) FROM anag WHERE Descrizione LIKE ? ESCAPE 'xy'", {QStringLiteral("a")}), ErroreDatabase);

    // Without the library's handle the searches still ignore case for A to Z.
    ForzaSenzaManiglia(true);
    // The flag is cleared straight after reconnecting so later tests are unaffected; without the
    // handle, the A-to-Z search for "maglia" still finds "Maglia CITTÀ".
    const QString errore = ApriConnessione(sessione());
    ForzaSenzaManiglia(false);
    ASSERT_EQ(errore, QString());
    EXPECT_EQ(descrizioni(sql, {ModelloContiene(QStringLiteral("maglia"))}), QStringList{"Maglia CITTÀ"});
}
