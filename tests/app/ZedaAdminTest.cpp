/*
 * Runs the admin command-line tool as a separate process against the test archive, then checks its
 * exit code, its printed text and the database it leaves. Exit code 0 is success, 1 a failed
 * operation, 2 wrong usage, and 3 is returned when barcode-doppi finds shared numbers. Each test
 * closes the fixture's connection so the tool opens the database itself. Tests reopen it with
 * ApriConnessione to inspect, and close it again before the next run.
 */
#include "tests/support/StampaQt.h"
#include "accounts/PrimaNota.h"
#include "core/Configurazione.h"
#include "core/Ini.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "db/AvviaSessione.h"
#include "db/Schema.h"
#include "stock/Articoli.h"
#include "stock/Movimenti.h"
#include "stock/SchedaArticolo.h"
#include "tests/support/ArchivioDiProva.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QProcess>

namespace {

// Fixture that runs the tool and keeps its output for the checks that follow.
class ZedaAdmin : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        // The tool opens the database itself, from the same configuration file.
        ChiudiConnessione();
    }
    // Passes --cartella with the test folder unless another folder is given, waits up to 60
    // seconds, and stores stdout in uscita and stderr in errori for the test to inspect. It
    // returns the exit code.
    int esegui(const QStringList& argomenti, const QString& cartellaProgramma = {})
    {
        QProcess p;
        p.start(QStringLiteral(ZEDA_ADMIN), QStringList{QStringLiteral("--cartella"), cartellaProgramma.isEmpty() ? cartella() : cartellaProgramma}
                    + argomenti);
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
    // On the embedded backend the catalog is named so that the created file can be found: NEGOZIO
    // gives NEGOZIO.sqlite in the program folder.
    if (!suPostgres()) {
        ScriviIni(fileIni(), "ARCHIVIO", "STRINGA", "NEGOZIO");
        CaricaConfigurazione(sessione(), cartella());
    }
    ASSERT_EQ(esegui({"init"}), 0) << errori.toStdString();
    // The output must name the schema version the program expects, and the reopened archive must
    // carry that same version.
    EXPECT_TRUE(uscita.contains(QStringLiteral("versione %1").arg(VersioneSchemaProgramma()))) << uscita.toStdString();
    if (!suPostgres()) {
        EXPECT_TRUE(QFile::exists(cartella() + QStringLiteral("NEGOZIO.sqlite")));
    }
    ASSERT_EQ(ApriConnessione(sessione()), QString());
    EXPECT_EQ(VersioneSchemaArchivio(), VersioneSchemaProgramma());
}

TEST_F(ZedaAdmin, FailuresAreReportedWithAnExitCode)
{
    // An unknown command prints usage on stderr and exits with 2. An unreachable archive exits
    // with 1 and a message beginning with IMPOSSIBILE.
    EXPECT_EQ(esegui({"sconosciuto"}), 2);
    EXPECT_TRUE(errori.contains(QStringLiteral("Uso:")));
    ScriviIni(fileIni(), "ARCHIVIO", "STRINGA", suPostgres() ? "archivio_che_non_esiste" : "../fuori");
    EXPECT_EQ(esegui({"init"}), 1);
    EXPECT_TRUE(errori.startsWith(QStringLiteral("IMPOSSIBILE"))) << errori.toStdString();
}

TEST_F(ZedaAdmin, DemoShopIsConsistentAndWrittenOnlyOnce)
{
    // Besides filling the archive, the demo writes shop settings into the ini: clothing switched
    // on and MO as the orders warehouse.
    ASSERT_EQ(esegui({"demo", "--articles", "12"}), 0) << errori.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("12 articoli"))) << uscita.toStdString();
    EXPECT_EQ(LeggiIni(fileIni(), "PUNTO VENDITA", "Abbigliamento"), QStringLiteral("S"));
    EXPECT_EQ(LeggiIni(fileIni(), "PUNTO VENDITA", "Ordini"), QStringLiteral("MO"));

    ASSERT_EQ(ApriConnessione(sessione()), QString());
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag").toInt(), 12);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM magaz").toInt(), 4);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM intesta").toInt(), 1);
    EXPECT_GT(Valore("SELECT COUNT(*) FROM movimenti WHERE Tipo = 'VENDITA'").toInt(), 0);
    // What the postings left: counters that add up, variants whose three stores (MG000..MG002)
    // hold the article's stock, and no store selling what it did not have. The orders warehouse
    // (MO, MG003) holds what is on order, never stock.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag WHERE Qta <> QtaA - QtaRF - QtaV").toInt(), 0);
    // Two invariants: for example QtaA 10, QtaRF 1 and QtaV 4 must give Qta 5; and variants
    // holding 3, 2 and 1 in MG000, MG001 and MG002 must give their article Qta 6.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag a WHERE Qta <> (SELECT SUM(MG000 + MG001 + MG002) FROM TabTag t "
                     "WHERE t.Codice = a.Codice)").toInt(), 0);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE MG000 < 0 OR MG001 < 0 OR MG002 < 0").toInt(), 0);
    // Each distinct sale or return number counts once, and that count must equal the counter
    // stored in NRMOV.
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT NR) FROM movimenti WHERE Tipo IN ('VENDITA', 'RESO')").toInt(),
              Valore("SELECT NumRCL FROM NRMOV").toInt());
    // Bills of exchange store what each instalment collects (issued) or pays (received).
    QStringList effetti;
    // Each causal that handles bills is reduced to its description plus E, U or N, depending on
    // entrata(), uscita() or neither. Exactly two must appear, in this order.
    for (const CausalePrimaNota& c : CausaliPrimaNota())
        if (c.effetti())
            effetti << c.Descr + u'=' + (c.entrata() ? u'E' : c.uscita() ? u'U' : u'N');
    EXPECT_EQ(effetti, (QStringList{"EMISSIONE EFFETTI=E", "EFFETTI RICEVUTI=U"}));
    ChiudiConnessione();

    // A second demo on the filled archive is refused with code 1, while a non-numeric article
    // count is a usage error, code 2.
    EXPECT_EQ(esegui({"demo"}), 1);
    EXPECT_TRUE(errori.contains(QStringLiteral("ARCHIVIO VUOTO"))) << errori.toStdString();
    EXPECT_EQ(esegui({"demo", "--articles", "zero"}), 2);

    // Without a code every article is recalculated, here 12; with one code, only that article.
    ASSERT_EQ(esegui({"ricalcola"}), 0) << errori.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("Giacenze ricalcolate: 12 articoli"))) << uscita.toStdString();
    ASSERT_EQ(esegui({"ricalcola", "MAG0001"}), 0);
    EXPECT_TRUE(uscita.contains(QStringLiteral("Giacenze ricalcolate: 1 articoli"))) << uscita.toStdString();
}

// Articles and variants share one barcode space: the demo makes no number twice, new ones skip
// every number used, and an older archive's shared numbers are listed.
TEST_F(ZedaAdmin, BarcodesOfArticlesAndVariantsNeverMeet)
{
    ASSERT_EQ(esegui({"demo", "--articles", "12"}), 0) << errori.toStdString();
    ASSERT_EQ(esegui({"barcode-doppi"}), 0) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("in comune tra articoli e varianti: 0"))) << uscita.toStdString();

    ASSERT_EQ(ApriConnessione(sessione()), QString());
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag a JOIN TabTag t ON t.CodBarre = a.CodBarre").toInt(), 0);
    // After the demo the highest number belongs to a variant. The new variant must take massimo +
    // 1 and the new article the number after it, for example 1000 gives 1001 and 1002.
    const qlonglong massimo = Valore("SELECT MAX(CodBarre) FROM TabTag").toLongLong();
    // A new variant and a new article each take a number no row has, one after the other.
    const qlonglong variante = CreaVariante("MAG0001", 20, "XXL", 9, "ORO");
    EXPECT_EQ(variante, massimo + 1);
    qlonglong articolo = 0;
    EXPECT_EQ(ScriviArticolo(articolo, "NUOVO1", {{"Descrizione", "Nuovo"}}), EsitoSalvaArticolo::Salvato);
    EXPECT_EQ(articolo, variante + 1);
    // A row the database numbers by itself after them still meets none of them.
    const qlonglong altra = Inserisci("TabTag", {{"Codice", "NUOVO1"}, {"CT", 1}, {"CC", 1}}, "CodBarre");
    EXPECT_GT(altra, articolo);

    // An archive numbered the old way: an article's own barcode is a variant's too.
    Esegui("UPDATE anag SET CodBarre = ? WHERE Codice = 'NUOVO1'", {variante});
    ChiudiConnessione();
    // Once NUOVO1 shares the new variant's number, the tool lists that pair and exits with 3.
    EXPECT_EQ(esegui({"barcode-doppi"}), 3);
    EXPECT_TRUE(uscita.contains(QStringLiteral("articolo NUOVO1  variante di MAG0001 TG:XXL CL:ORO"))) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("in comune tra articoli e varianti: 1"))) << uscita.toStdString();
}

TEST_F(ZedaAdmin, AMissingFolderIsNamedAsSuch)
{
    const QString assente = cartella() + QStringLiteral("manca");
    // A missing folder gives code 1 and a message that names it, and the tool does not create it.
    EXPECT_EQ(esegui({"init"}, assente), 1);
    EXPECT_TRUE(errori.contains(QStringLiteral("NON ESISTE"))) << errori.toStdString();
    EXPECT_TRUE(errori.contains(QStringLiteral("manca"))) << errori.toStdString();
    EXPECT_FALSE(QFileInfo::exists(assente));
}

namespace {

// Snapshot of every article's counters and every variant's store quantities as text lines ordered
// by key, so that two database states compare as one list. The snapshot holds six stores per
// variant: MG000 to MG004 and MG009.
QStringList giacenzeEContatori()
{
    QStringList righe;
    for (QSqlQuery q = Esegui("SELECT Codice, Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF, PrezM, CoefM, DtUC FROM anag ORDER BY Codice"); q.next();)
        righe << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                     .arg(q.value(0).toString())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toInt())
                     .arg(q.value(3).toInt())
                     .arg(q.value(4).toInt())
                     .arg(q.value(5).toInt())
                     .arg(q.value(6).toInt())
                     .arg(q.value(7).toLongLong())
                     .arg(q.value(8).toDouble())
                     .arg(DataSql(q.value(9)));
    for (QSqlQuery q = Esegui("SELECT CodBarre, MG000, MG001, MG002, MG003, MG004, MG009 FROM TabTag ORDER BY CodBarre"); q.next();) {
        QStringList campi;
        // Seven columns: the barcode and the six stores selected above.
        for (int c = 0; c < 7; ++c)
            campi << q.value(c).toString();
        righe << campi.join(u' ');
    }
    return righe;
}

} // namespace

// The demo writes its counters and stock in bulk: they must be what posting each of its
// movements one by one leaves.
TEST_F(ZedaAdmin, DemoStockIsWhatPostingEachMovementLeaves)
{
    ASSERT_EQ(esegui({"demo", "--articles", "14"}), 0) << errori.toStdString();
    // The demo rewrote the ini, so the settings and the store list are loaded again before the
    // movements are posted.
    CaricaConfigurazione(sessione(), cartella());
    ASSERT_EQ(ApriConnessione(sessione()), QString());
    CaricaMagazzini(sessione());
    const QStringList scritte = giacenzeEContatori();

    QList<Movimento> registro;
    // Movements are read in the order they were written, so the replay posts them in the same
    // sequence.
    for (QSqlQuery q = Esegui("SELECT Tipo, CodArt, CodBarre, Tgl, Qta, Totale, Data, OrigPV FROM movimenti ORDER BY ID"); q.next();) {
        Movimento m;
        m.Tipo = q.value(0).toString();
        m.CodArt = q.value(1).toString();
        m.CodBarre = q.value(2).toLongLong();
        m.Tgl = q.value(3).toString();
        m.Qta = q.value(4).toInt();
        m.Totale = Money::fromDb(q.value(5));
        m.Data = q.value(6).toDate();
        m.OrigPV = q.value(7).toString();
        registro << m;
    }
    // More than 100 movements, so the comparison covers a real amount of posting.
    ASSERT_GT(registro.size(), 100);
    Transazione t;
    // Within one transaction every counter and all ten stores are zeroed, then each movement is
    // posted again and committed. The new snapshot must equal the one the demo wrote in bulk.
    Esegui("UPDATE anag SET Qta = 0, QtaA = 0, QtaV = 0, QtaO = 0, QtaRB = 0, QtaRF = 0, PrezM = 0, CoefM = 0, DtUC = NULL");
    Esegui("UPDATE TabTag SET MG000 = 0, MG001 = 0, MG002 = 0, MG003 = 0, MG004 = 0, MG005 = 0, MG006 = 0, MG007 = 0, MG008 = 0, MG009 = 0");
    for (const Movimento& m : registro)
        RegistraMovimento(m);
    t.conferma();
    EXPECT_EQ(giacenzeEContatori(), scritte);
}
