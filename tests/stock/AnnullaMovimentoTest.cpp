/*
 * Tests undoing stock movements one at a time (`AnnullaMovimento`) and as a list
 * (`AnnullaMovimenti`), along with `TotalePerUnita` and `RicalcolaTotali`. The fixture gives
 * article GONNA one variant, size 42, with 10 pieces in each of warehouses 0 to 3 and fixed
 * counters, a purchase value and a coefficient. `stato()` snapshots all of these in one map, so a
 * test compares maps before and after an undo. Rows are either posted with `RegistraMovimento`,
 * which changes the snapshot, or only written with `ScriviMovimento`, which the expected changes
 * below show leaves it as it was. The last test runs a second connection in its own thread to
 * force a PostgreSQL deadlock.
 */
#include "tests/support/StampaQt.h"
#include "core/Sessione.h"
#include "db/Database.h"
#include "stock/AnnullaMovimento.h"
#include "stock/Articoli.h"
#include "stock/CercaMovimenti.h"
#include "tests/support/NegozioDiProva.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <future>
#include <thread>

namespace {

// An article with stock in every warehouse and a purchase history, so that an undo can be seen
// to give back exactly what its posting took.
class AnnullaMovimentoTest : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // Warehouse 03 becomes the orders warehouse, which the order, order-adjustment and arrival
        // cases depend on.
        sessione().MagazzinoOrdini = QStringLiteral("03");
        creaArticolo("GONNA", "Gonna");
        barcode = creaVariante("GONNA", 1, "42");
        ripristina();
    }
    // Puts warehouses 0 to 3 back to 10 pieces each and the counters back to fixed values.
    // `WhatEachUndoChanges` calls it after every case so that no case inherits another's changes.
    void ripristina()
    {
        for (int w = 0; w < 4; ++w)
            ImpostaGiacenza(QString::number(barcode), 10, w);
        Esegui("UPDATE anag SET Qta = 20, QtaA = 30, QtaV = 10, QtaO = 5, QtaRB = 2, QtaRF = 1, PrezM = ?, CoefM = 30",
               {Money::fromEuro(300).toDb()});
    }
    // Origin and destination are the same warehouse, so the row is not a transfer. The default
    // size "42" matches the variant, and an empty size leaves the variant's stock alone.
    Movimento riga(const QString& tipo, int qta, const QString& magazzino = "02", const QString& tgl = "42")
    {
        Movimento m;
        m.NR = "9";
        m.Data = QDate(2026, 12, 13);
        m.Tipo = tipo;
        m.CodArt = "GONNA";
        m.CodBarre = barcode;
        m.Tgl = tgl;
        m.Qta = qta;
        m.Prezzo = Money::fromEuro(10);
        // The total is 10 euro times the quantity, for example 30 euro for 3 pieces. That is what
        // undoing a 3-piece purchase takes off `PrezM`.
        m.Totale = Money::fromEuro(10) * qta;
        m.PuntoV = magazzino;
        m.OrigPV = magazzino;
        return m;
    }
    // The article's counters, its purchase value and the variant in every warehouse.
    QMap<QString, qlonglong> stato()
    {
        // Every counter `contatori` returns is a key, so a change to any of them makes the maps
        // differ.
        QMap<QString, qlonglong> s;
        for (auto [nome, valore] : contatori("GONNA").asKeyValueRange())
            s[nome] = valore;
        const auto r = PrimaRiga("SELECT PrezM, CoefM FROM anag WHERE Codice = 'GONNA'");
        // `PrezM` is kept in money units, matching the `units()` values the expected changes use.
        s["PrezM"] = Money::fromDb(r->value(0)).units();
        s["CoefM"] = r->value(1).toLongLong();
        for (int w = 0; w < 4; ++w)
            s[QStringLiteral("MG%1").arg(w)] = giacenza(barcode, w);
        return s;
    }
    int righe() { return Valore("SELECT COUNT(*) FROM movimenti").toInt(); }
    qlonglong barcode = 0;
};

} // namespace

TEST_F(AnnullaMovimentoTest, UndoingARowGivesBackExactlyWhatPostingItTook)
{
    // The loop never resets, because each undo must put the snapshot back to exactly what the next
    // kind starts from.
    for (const char* tipo : {"VENDITA", "SOSPESO", "PRENOTA", "AUTOCONSUMO", "RESO", "ACQUISTO", "ORDINE", "RESO ACQUISTI",
                             "MERCE DIFETTOSA", "RETTIFICA CARICO", "RETTIFICA SCARICO"}) {
        const auto prima = stato();
        const qlonglong id = RegistraMovimento(riga(QString::fromLatin1(tipo), 3));
        // The posting has to change something, otherwise an equal snapshot after the undo would
        // prove nothing.
        ASSERT_NE(stato(), prima) << tipo;
        EXPECT_EQ(AnnullaMovimento(id).esito, EsitoAnnullamento::Annullato) << tipo;
        EXPECT_EQ(stato(), prima) << tipo;
        EXPECT_EQ(righe(), 0) << tipo;
    }
}

TEST_F(AnnullaMovimentoTest, WhatEachUndoChanges)
{
    // The row is only written, so the snapshot change is what the undo alone does.
    const auto scrivi = [this](Movimento m) { return ScriviMovimento(m); };
    // A transfer row: the goods leave OrigPV for PuntoV.
    const auto numerata = [](Movimento m, const char* nr) {
        m.NR = QString::fromLatin1(nr);
        return m;
    };
    const auto tra = [](Movimento m, const char* da, const char* a, int arrivi) {
        m.OrigPV = QString::fromLatin1(da);
        m.PuntoV = QString::fromLatin1(a);
        // `Arrivi` is +3 for goods coming out of the orders warehouse and -3 for goods going back
        // into it, as the two arrival cases set it.
        m.Arrivi = arrivi;
        return m;
    };
    // Each case gives the change expected in each key, and any key not listed must not move. A DDT
    // numbered "/DF" is undone as a return to a supplier (`QtaRF`), while one numbered "/DD" or
    // the default "9" is undone as a sale (`QtaV`). Rows on warehouse 03 move `QtaO` instead of
    // `Qta`.
    const struct {
        const char* caso;
        Movimento riga;
        QMap<QString, qlonglong> cambi;
    } casi[] = {
        {"acquisto di 3 per 30 nel magazzino 2", riga("ACQUISTO", 3),
         {{"Qta", -3}, {"QtaA", -3}, {"CoefM", -3}, {"PrezM", -Money::fromEuro(30).units()}, {"MG2", -3}}},
        {"vendita con taglia", riga("VENDITA", 1), {{"Qta", 1}, {"QtaV", -1}, {"MG2", 1}}},
        {"vendita senza taglia", riga("VENDITA", 1, "02", ""), {{"Qta", 1}, {"QtaV", -1}}},
        {"reso a fornitore", riga("RESO ACQUISTI", 2), {{"Qta", 2}, {"QtaA", 2}, {"QtaRF", -2}, {"MG2", 2}}},
        {"merce difettosa", riga("MERCE DIFETTOSA", 2), {{"Qta", 2}, {"QtaA", 2}, {"MG2", 2}}},
        {"ordine sul magazzino ordini", riga("ORDINE", 4, "03"), {{"QtaO", -4}, {"MG3", -4}}},
        {"documento di vendita", riga("DDT", 1), {{"Qta", 1}, {"QtaV", -1}, {"MG2", 1}}},
        {"nota di credito: la merce era rientrata", riga("NOTA DI CREDITO", 2), {{"Qta", -2}, {"QtaV", 2}, {"QtaRB", -2}, {"MG2", -2}}},
        {"spostamento dal magazzino 1 al 2", tra(riga("SPOSTA", 5), "01", "02", 0), {{"MG1", 5}, {"MG2", -5}}},
        {"arrivo dal magazzino ordini", tra(riga("ACQUISTO", 3), "03", "02", 3),
         {{"Qta", -3}, {"QtaA", -3}, {"CoefM", -3}, {"PrezM", -Money::fromEuro(30).units()}, {"MG3", 3}, {"MG2", -3}}},
        {"ritorno nel magazzino ordini", tra(riga("ACQUISTO", 3), "02", "03", -3),
         {{"Qta", 3}, {"QtaA", 3}, {"CoefM", 3}, {"PrezM", Money::fromEuro(30).units()}, {"MG2", 3}, {"MG3", -3}}},
        {"fattura differita", riga("FATTURA DIFFERITA", 5), {}},
        {"noleggio", riga("NOLEGGIO", 5), {}},
        // Kinds that took nothing out of stock give nothing back.
        {"ricevuta", riga("RICEVUTA", 2), {}},
        {"preventivo riparazione", riga("PREVENTIVO RIPARAZIONE", 2), {}},
        {"scheda di riparazione", riga("SCHEDA DI RIPARAZIONE", 2), {}},
        {"prenotazione in ritiro: la prenotazione aveva preso la merce", riga("EVADI", 1), {{"Qta", 1}, {"QtaV", -1}, {"MG2", 1}}},
        {"ddt a fornitore: la merce era resa, non venduta", numerata(riga("DDT", 2), "5/DF"), {{"Qta", 2}, {"QtaRF", -2}, {"MG2", 2}}},
        {"ddt a cliente", numerata(riga("DDT", 2), "5/DD"), {{"Qta", 2}, {"QtaV", -2}, {"MG2", 2}}},
        {"rettifica in aumento", riga(TipoRettificaCarico, 4), {{"Qta", -4}, {"MG2", -4}}},
        {"rettifica in calo", riga(TipoRettificaScarico, 4), {{"Qta", 4}, {"MG2", 4}}},
        {"rettifica del magazzino ordini: merce ordinata", riga(TipoRettificaCarico, 4, "03"), {{"QtaO", -4}, {"MG3", -4}}},
    };
    for (const auto& c : casi) {
        const auto prima = stato();
        EXPECT_EQ(AnnullaMovimento(scrivi(c.riga)).esito, EsitoAnnullamento::Annullato) << c.caso;
        // The expected map is the earlier snapshot plus the case's changes.
        auto atteso = prima;
        for (auto [nome, cambio] : c.cambi.asKeyValueRange())
            atteso[nome] += cambio;
        EXPECT_EQ(stato(), atteso) << c.caso;
        EXPECT_EQ(righe(), 0) << c.caso;
        // The reset keeps each case starting from the same counters.
        ripristina();
    }
}

TEST_F(AnnullaMovimentoTest, RowsWithoutALiveArticleAreOnlyDeleted)
{
    const auto prima = stato();
    Movimento generico = riga("VENDITA", 1);
    // "!" and "NON PIU'" name no article created here, and the payment row's code is a blank.
    generico.CodArt = "!";
    Movimento sparito = riga("VENDITA", 1);
    sparito.CodArt = "NON PIU'";
    Movimento incasso = riga("ACCONTO", 0, "02", "");
    incasso.CodArt = " ";
    for (const Movimento& m : {generico, sparito, incasso})
        EXPECT_EQ(AnnullaMovimento(ScriviMovimento(m)).esito, EsitoAnnullamento::Annullato);
    // Undoing these rows deletes them without touching any counter or stock.
    EXPECT_EQ(stato(), prima);
    EXPECT_EQ(righe(), 0);
}

TEST_F(AnnullaMovimentoTest, ARowAlreadyGoneIsNotUndoneTwice)
{
    const qlonglong id = ScriviMovimento(riga("VENDITA", 1));
    EXPECT_EQ(AnnullaMovimento(id).esito, EsitoAnnullamento::Annullato);
    const auto dopo = stato();
    // The second undo finds the row gone and reports that, leaving the counters alone. A list
    // repeating the same missing id undoes nothing.
    EXPECT_EQ(AnnullaMovimento(id).esito, EsitoAnnullamento::GiaEliminato);
    EXPECT_EQ(stato(), dopo);
    EXPECT_EQ(AnnullaMovimenti({id, id}).annullati, 0);
}

TEST_F(AnnullaMovimentoTest, DeletingTheListIsAllOrNothing)
{
    QList<qlonglong> id;
    for (const char* tipo : {"VENDITA", "ACQUISTO", "RESO", "VENDITA"})
        id << ScriviMovimento(riga(QString::fromLatin1(tipo), 1));
    Esegui("UPDATE movimenti SET NR = 'BLOCCATA' WHERE ID = ?", {id[2]});
    // The database refuses to delete the third row: the two before it must come back.
    if (suPostgres()) {
        Esegui("CREATE FUNCTION rifiuta() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'riga bloccata'; END $$ LANGUAGE plpgsql");
        Esegui("CREATE TRIGGER blocco BEFORE DELETE ON movimenti FOR EACH ROW WHEN (OLD.NR = 'BLOCCATA') EXECUTE FUNCTION rifiuta()");
    } else {
        Esegui("CREATE TRIGGER blocco BEFORE DELETE ON movimenti WHEN OLD.NR = 'BLOCCATA' BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END");
    }
    const auto prima = stato();
    // The refusal comes as an `ErroreDatabase`, and the first two undos are rolled back with it:
    // counters unchanged and all four rows kept.
    EXPECT_THROW(AnnullaMovimenti(id), ErroreDatabase);
    EXPECT_EQ(stato(), prima);
    EXPECT_EQ(righe(), 4);

    // On PostgreSQL, DROP TRIGGER needs the table it sits on.
    Esegui("DROP TRIGGER blocco" + QString(suPostgres() ? " ON movimenti" : ""));
    EXPECT_EQ(AnnullaMovimenti(id).annullati, 4);
    EXPECT_EQ(righe(), 0);
    auto atteso = prima;
    // Two sales give back +1 each, while the purchase and the return each take 1. The net change
    // is 0, and the same holds for MG2.
    atteso["Qta"] += 1 + 1 - 1 - 1;
    atteso["QtaV"] += -1 - 1 + 1;
    atteso["QtaA"] -= 1;
    atteso["QtaRB"] -= 1;
    atteso["CoefM"] -= 1;
    // The one-piece purchase at 10 euro takes 10 euro off `PrezM` and 1 off `CoefM`.
    atteso["PrezM"] -= Money::fromEuro(10).units();
    atteso["MG2"] += 1 + 1 - 1 - 1;
    EXPECT_EQ(stato(), atteso);
}

TEST(TotalePerUnita, UnitAndDiscountRoundedToCentsBeforeTheQuantity)
{
    const struct {
        Money prezzo;
        int qta;
        double sconto;
        Money totale;
    } casi[] = {
        {Money::fromEuro(10), 3, 0, Money::fromEuro(30)},
        {Money::fromCents(999), 3, 12.5, Money::fromCents(2622)},     // cut 1,24875 -> 1,25
        {Money::fromUnits(199950), 2, 10, Money::fromCents(3600)},    // unit 19,995 -> 20,00
        {Money::fromEuro(10), 1, 100, Money()},
        {Money::fromEuro(10), 1, 150, Money()},
        {Money::fromEuro(10), 0, 10, Money()},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TotalePerUnita(c.prezzo, c.qta, c.sconto), c.totale) << c.prezzo.toString().toStdString() << " x " << c.qta << " - " << c.sconto;
}

TEST_F(AnnullaMovimentoTest, RecomputedTotalsFollowPriceAndDiscountButPaymentsKeepTheirs)
{
    Movimento scontata = riga("VENDITA", 3);
    scontata.Prezzo = Money::fromCents(999);
    scontata.Sconto = Money::fromCents(1250); // 12,5 %
    // The stored total is wrong on purpose, so the recomputation has something to change.
    scontata.Totale = Money::fromCents(1);
    Movimento acconto = riga("ACCONTO", 0, "02", "");
    acconto.Totale = Money::fromEuro(50);
    ScriviMovimento(scontata);
    ScriviMovimento(acconto);
    CriteriMovimenti c;
    c.numero = "9";
    QList<Movimento> elenco = CercaMovimenti(c);
    // Only the sale changes, so 1 row is counted. The payment row keeps its 50 euro.
    EXPECT_EQ(RicalcolaTotali(elenco), 1);
    EXPECT_EQ(elenco[0].Totale, Money::fromCents(2622));
    const QList<Movimento> riletti = CercaMovimenti(c);
    // Reading the rows again shows that the new total was written to the database.
    EXPECT_EQ(riletti[0].Totale, Money::fromCents(2622));
    EXPECT_EQ(riletti[1].Totale, Money::fromEuro(50));
}

// Another workstation holds one article of the list and then wants one the deletion already
// holds: the server breaks the cycle by aborting the deletion, which runs again once and undoes
// every row.
TEST_F(AnnullaMovimentoTest, DeletingTheListCaughtInADeadlockRunsAgain)
{
    if (!suPostgres())
        GTEST_SKIP() << "the embedded database lets one workstation write at a time";
    QList<qlonglong> id;
    for (const char* codice : {"ABITO", "ZAINO"}) {
        creaArticolo(codice, codice);
        Movimento m = riga("VENDITA", 1);
        m.CodArt = QString::fromLatin1(codice);
        // Barcode 0 and an empty size make the sale post against the article alone, with no
        // variant.
        m.CodBarre = 0;
        m.Tgl.clear();
        id << RegistraMovimento(m);
    }
    // Both articles start alike, so ABITO's quantity after its sale stands for both.
    const int prima = contatori("ABITO")["Qta"];
    const QString principale = connessione().connectionName();
    std::promise<void> tiene;
    std::thread altra([&] {
        {
            // The clone gets its own name so it can live beside the main connection in this
            // thread. The inner braces end the database and query objects before `removeDatabase`.
            QSqlDatabase db = QSqlDatabase::cloneDatabase(principale, QStringLiteral("altra"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            q.exec(QStringLiteral("BEGIN"));
            // This session waits 60 seconds before checking for deadlocks, so the server finds the
            // cycle from the deletion's side and aborts the deletion rather than this transaction.
            q.exec(QStringLiteral("SET LOCAL deadlock_timeout = '60s'"));
            // This row lock on ZAINO makes the deletion wait once it reaches ZAINO.
            q.exec(QStringLiteral("UPDATE anag SET Note = 'ALTRA' WHERE Codice = 'ZAINO'"));
            // The main thread starts the deletion only after the lock is held.
            tiene.set_value();
            // Polls for up to 1200 times 50 ms (60 seconds) until some session is waiting on a
            // lock, meaning the deletion holds ABITO and is blocked on ZAINO.
            for (int prova = 0; prova < 1200; ++prova) {
                QSqlQuery attesa(db);
                attesa.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                           "AND wait_event_type = 'Lock'"));
                if (attesa.next() && attesa.value(0).toInt() > 0)
                    break;
                QThread::msleep(50);
            }
            // Asking for ABITO closes the cycle. The update succeeds once the server aborts the
            // deletion and its locks are released.
            EXPECT_TRUE(q.exec(QStringLiteral("UPDATE anag SET Note = 'ALTRA' WHERE Codice = 'ABITO'")));
            EXPECT_TRUE(q.exec(QStringLiteral("COMMIT")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("altra"));
    });
    tiene.get_future().wait();
    Annullamento esito;
    // The aborted attempt must not surface. `AnnullaMovimenti` runs again and undoes both rows.
    EXPECT_NO_THROW(esito = AnnullaMovimenti(id));
    altra.join();
    EXPECT_EQ(esito.esito, EsitoAnnullamento::Annullato);
    EXPECT_EQ(esito.annullati, 2);
    for (const char* codice : {"ABITO", "ZAINO"}) {
        // Undoing each one-piece sale gives one piece back.
        EXPECT_EQ(contatori(codice)["Qta"], prima + 1) << codice;
        // The other workstation's change survives, so its transaction committed rather than being
        // the one aborted.
        EXPECT_EQ(Valore("SELECT Note FROM anag WHERE Codice = ?", {codice}).toString(), QStringLiteral("ALTRA")) << codice;
    }
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE CodArt IN ('ABITO', 'ZAINO')").toInt(), 0);
}
