/*
 * Tests the article card functions against a test shop database: saving, reading, duplicating and
 * deleting articles, setting stock from a size/colour grid cell, cleaning variants, recalculating
 * prices and the quick-insert grid. Each test builds its article with esempio, which fills every
 * editable field, and compares whole articles through campi, so a mismatch names the field. The
 * fixture sets the session's shop code to 02, and saved articles are expected to carry it in
 * PuntoV. The tests read anag, TabTag and Spostamenti directly through conta and Valore to check
 * what the functions under test wrote.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "stock/InserimentoRapido.h"
#include "stock/SchedaArticolo.h"
#include "tests/support/NegozioDiProva.h"

namespace {

// Builds Money from a comma-decimal literal such as "10,0050", the form every amount in these
// tests is written in.
Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

// Every field of an article as "name=value", so a failed comparison names the field.
QStringList campi(const Articolo& a)
{
    const PrezziArticolo& p = a.prezzi;
    QStringList c = {
        "CodBarre=" + QString::number(a.CodBarre), "Codice=" + a.Codice, "CodAlt=" + a.CodAlt,
        "Descrizione=" + a.Descrizione, "UM=" + a.UM, "Marca=" + a.Marca, "Categ=" + a.Categ, "TabTag=" + a.TabTag,
        "Stagione=" + a.Stagione, "UDB=" + a.UDB, "Iva=" + QString::number(p.Iva), "Acquisto=" + p.Acquisto.toPlain(4),
        "Cons=" + p.Cons.toPlain(4), "RicLis=" + QString::number(p.RicLis), "Sconto=" + QString::number(p.Sconto),
        "TabSconti=" + p.TabSconti, "Scorta=" + QString::number(a.Scorta), "Colloc=" + a.Colloc, "RepRg=" + a.RepRg,
        "Note=" + a.Note, "Matricola=" + QString::number(a.Matricola), "PuntoV=" + a.PuntoV,
        "Qta=" + QString::number(a.Qta), "QtaA=" + QString::number(a.QtaA), "QtaV=" + QString::number(a.QtaV),
        "QtaO=" + QString::number(a.QtaO), "QtaRB=" + QString::number(a.QtaRB), "QtaRF=" + QString::number(a.QtaRF),
        "QtaG=" + QString::number(a.QtaG), "QtaN=" + QString::number(a.QtaN), "PrezM=" + a.PrezM.toPlain(4),
        "CoefM=" + QString::number(a.CoefM), "DtUC=" + a.DtUC.toString(Qt::ISODate),
    };
    // The four supplier, mark-up, net price, gross price and discount slots, each tagged with its
    // index so a failed comparison points to the slot.
    for (std::size_t k = 0; k < 4; ++k)
        c << QStringLiteral("F%1=").arg(k + 1) + a.F[k] << QStringLiteral("RS%1=%2").arg(k + 1).arg(p.RS[k])
          << QStringLiteral("V%1=").arg(k + 1) + p.V[k].toPlain(4) << QStringLiteral("V%1Iva=").arg(k + 1) + p.VIva[k].toPlain(4)
          << QStringLiteral("Sc%1=%2").arg(k + 1).arg(p.Sc[k]);
    // The five image paths are numbered from 0, unlike the price slots above, which are numbered
    // from 1.
    for (std::size_t k = 0; k < 5; ++k)
        c << QStringLiteral("IMG%1=").arg(k) + a.IMG[k];
    return c;
}

// Every editable field gets a non-default value so a save/read round trip that drops any field
// shows up; the stock counters, CodBarre, PuntoV and DtUC stay at their defaults because saving is
// expected to manage them.
Articolo esempio(const QString& codice)
{
    Articolo a;
    a.Codice = codice;
    a.CodAlt = "ALT-" + codice;
    a.Descrizione = "Giacca di lana";
    a.UM = "PZ";
    a.Marca = "ZETA";
    a.Categ = "GIACCHE";
    a.TabTag = "T1";
    a.Stagione = "AI26";
    a.UDB = "SLIM";
    a.F = {"Tessile Srl", "Lane Spa", "Bottoni", "Filati"};
    a.prezzi.Acquisto = euro("10,0050");
    a.prezzi.Iva = 22;
    a.prezzi.Cons = euro("20");
    a.prezzi.RicLis = 99.9;
    a.prezzi.Sconto = 8.5;
    a.prezzi.TabSconti = "5+3";
    a.prezzi.RS = {50, 40, 30, 20};
    a.prezzi.V = {euro("15"), euro("14"), euro("13"), euro("12")};
    a.prezzi.VIva = {euro("18,30"), euro("17,08"), euro("15,86"), euro("14,64")};
    a.prezzi.Sc = {1, 2, 3, 4.5};
    a.Scorta = 3;
    a.Colloc = "A1";
    a.RepRg = "02";
    a.Note = "Nota";
    a.Matricola = true;
    a.IMG = {"/img/0.png", "/img/1.png", "/img/2.png", "/img/3.png", "/img/4.png"};
    return a;
}

class SchedaArticolo : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // Saved articles are expected to take this shop code into PuntoV (see the first test).
        sessione().SiglaPV = QStringLiteral("02");
    }
    // Runs a query and returns its single value as an int, for COUNT(*) checks.
    int conta(const QString& sql, const QVariantList& valori = {}) { return Valore(sql, valori).toInt(); }
};

} // namespace

TEST_F(SchedaArticolo, ANewArticleIsSavedWithEveryFieldAndNoStock)
{
    Articolo a = esempio("GIACCA");
    // Surrounding blanks are expected to be trimmed: the read-back article must equal esempio's
    // "Giacca di lana".
    a.Descrizione = "  Giacca di lana  ";
    a.Qta = 7; // a new article has no stock, whatever the screen held
    a.QtaV = 2;
    // The last-purchase date is also expected to be reset on a new article, since atteso leaves
    // DtUC invalid.
    a.DtUC = QDate(2026, 1, 2);
    ASSERT_EQ(SalvaArticolo(a), EsitoSalvaArticolo::Salvato);
    // A successful save writes the new key back into the caller's article.
    EXPECT_GT(a.CodBarre, 0);

    // Expected result: esempio's fields plus the assigned key and the session's shop code;
    // counters and DtUC stay at their defaults.
    Articolo atteso = esempio("GIACCA");
    atteso.CodBarre = a.CodBarre;
    atteso.PuntoV = "02";
    const auto letto = LeggiArticolo("GIACCA");
    ASSERT_TRUE(letto);
    EXPECT_EQ(campi(*letto), campi(atteso));
    // The in-memory article is expected to be normalised as well: trimmed, counters zeroed, PuntoV
    // set.
    EXPECT_EQ(campi(a), campi(atteso));

    // Saved again with every field changed but the counters.
    Articolo b = esempio("GIACCA2");
    // Keeping the key while changing the code updates the same row, so the old code must no longer
    // be found.
    b.CodBarre = a.CodBarre;
    b.Descrizione = "Altra";
    b.prezzi.VIva[3] = euro("99,99");
    b.Matricola = false;
    ASSERT_EQ(SalvaArticolo(b), EsitoSalvaArticolo::Salvato);
    EXPECT_EQ(b.CodBarre, a.CodBarre);
    EXPECT_EQ(campi(*LeggiArticolo("GIACCA2")), campi(b));
    EXPECT_FALSE(LeggiArticolo("GIACCA"));

    // QtaN is written on its own, outside SalvaArticolo.
    ImpostaQtaN("GIACCA2", 12);
    EXPECT_EQ(LeggiArticolo("GIACCA2")->QtaN, 12);
    EXPECT_FALSE(LeggiArticolo("NESSUNO"));
}

TEST_F(SchedaArticolo, CodesAreRequiredAndUnique)
{
    Articolo primo = esempio("GIACCA");
    ASSERT_EQ(SalvaArticolo(primo), EsitoSalvaArticolo::Salvato);
    Articolo secondo = esempio("GONNA");
    ASSERT_EQ(SalvaArticolo(secondo), EsitoSalvaArticolo::Salvato);

    Articolo vuoto = esempio("   ");
    // A code of only blanks counts as empty once trimmed.
    EXPECT_EQ(SalvaArticolo(vuoto), EsitoSalvaArticolo::CodiceVuoto);
    Articolo doppio = esempio("GIACCA");
    doppio.Descrizione = "Doppione";
    EXPECT_EQ(SalvaArticolo(doppio), EsitoSalvaArticolo::CodiceEsistente);
    // A refused new article gets no key.
    EXPECT_EQ(doppio.CodBarre, 0);
    // An existing article given another article's code.
    secondo.Codice = "GIACCA";
    EXPECT_EQ(SalvaArticolo(secondo), EsitoSalvaArticolo::CodiceEsistente);

    // Neither refused save added a row or changed the first GIACCA.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM anag"), 2);
    EXPECT_EQ(LeggiArticolo("GIACCA")->Descrizione, "Giacca di lana");
    EXPECT_TRUE(LeggiArticolo("GONNA"));
}

TEST_F(SchedaArticolo, APostingBetweenShowingAndSavingIsKept)
{
    Articolo a = esempio("MAGLIA");
    ASSERT_EQ(SalvaArticolo(a), EsitoSalvaArticolo::Salvato);
    const qlonglong barcode = creaVariante("MAGLIA", 0, "M");
    // Counters, average price data and last-purchase date are set straight in the table, as
    // postings would set them; the raw PrezM written here is expected to read back as 50 euros.
    Esegui("UPDATE anag SET Qta = 5, QtaA = 5, PrezM = 500000, CoefM = 5, DtUC = ? WHERE Codice = 'MAGLIA'", {QDate(2026, 3, 1)});
    ImpostaGiacenza(QString::number(barcode), 5, 0);

    // Snapshot of the article as a screen would show it, holding Qta 5 and QtaV 0.
    Articolo mostrato = *LeggiArticolo("MAGLIA");
    // Another till sells one piece while the article is on the screen.
    ASSERT_TRUE(MuoviGiacenza(QString::number(barcode), 1, "V", 0));
    // The sale touches the table after the snapshot, so the snapshot's counters are now stale.
    Esegui("UPDATE anag SET Qta = Qta - 1, QtaV = QtaV + 1 WHERE Codice = 'MAGLIA'");

    mostrato.Descrizione = "Maglia a righe";
    // Saving the stale snapshot must keep the table's counters: Qta 4 and QtaV 1, not the
    // snapshot's 5 and 0.
    ASSERT_EQ(SalvaArticolo(mostrato), EsitoSalvaArticolo::Salvato);
    const Articolo letto = *LeggiArticolo("MAGLIA");
    EXPECT_EQ(letto.Descrizione, "Maglia a righe");
    EXPECT_EQ(contatori("MAGLIA"), (QMap<QString, int>{{"Qta", 4}, {"QtaA", 5}, {"QtaV", 1}, {"QtaO", 0}, {"QtaRB", 0}, {"QtaRF", 0}, {"QtaG", 0}}));
    EXPECT_EQ(letto.PrezM, euro("50"));
    EXPECT_EQ(letto.DtUC, QDate(2026, 3, 1));
    EXPECT_EQ(giacenza(barcode, 0), 4);

    // Deleted by another workstation meanwhile: saved again as a new article.
    Esegui("DELETE FROM anag WHERE Codice = 'MAGLIA'");
    const qlonglong vecchio = mostrato.CodBarre;
    // The save is expected to insert a new row with a fresh key and counters reset to zero, not to
    // fail.
    ASSERT_EQ(SalvaArticolo(mostrato), EsitoSalvaArticolo::Salvato);
    EXPECT_NE(mostrato.CodBarre, vecchio);
    EXPECT_EQ(mostrato.Qta, 0);
    EXPECT_EQ(LeggiArticolo("MAGLIA")->Descrizione, "Maglia a righe");
    EXPECT_EQ(LeggiArticolo("MAGLIA")->CodBarre, mostrato.CodBarre);
}

TEST_F(SchedaArticolo, DuplicateEmptiesCodeAndCounters)
{
    Articolo a = esempio("GIACCA");
    a.CodBarre = 12;
    a.Qta = 3;
    a.QtaN = 4;
    a.PrezM = euro("30");
    a.DtUC = QDate(2026, 5, 5);
    // A duplicate is meant as the start of a new article: key, both codes, counters, average price
    // and last-purchase date are cleared while descriptive and price fields are kept.
    const Articolo d = DuplicaArticolo(a);
    EXPECT_EQ(d.CodBarre, 0);
    EXPECT_EQ(d.Codice, QString());
    EXPECT_EQ(d.CodAlt, QString());
    EXPECT_EQ(d.Qta, 0);
    EXPECT_EQ(d.QtaN, 0);
    EXPECT_TRUE(d.PrezM.isZero());
    EXPECT_FALSE(d.DtUC.isValid());
    EXPECT_EQ(d.Descrizione, a.Descrizione);
    EXPECT_EQ(d.prezzi.VIva, a.prezzi.VIva);
}

TEST_F(SchedaArticolo, DeleteIsRefusedWithStockAndTakesTheVariantsAlong)
{
    creaArticolo("GIACCA");
    creaArticolo("GONNA");
    creaVariante("GIACCA", 0, "M");
    creaVariante("GIACCA", 1, "L");
    creaVariante("GONNA", 0, "M");

    // Any stock in Qta blocks the delete; neither the article nor its two variants are touched.
    Esegui("UPDATE anag SET Qta = 1 WHERE Codice = 'GIACCA'");
    EXPECT_EQ(EliminaArticolo("GIACCA"), EsitoEliminaArticolo::ConEsistenza);
    EXPECT_TRUE(EsisteArticolo("GIACCA"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TabTag WHERE Codice = 'GIACCA'"), 2);

    Esegui("UPDATE anag SET Qta = 0 WHERE Codice = 'GIACCA'");
    // Once Qta is zero the delete also removes the article's variants in TabTag, leaving other
    // articles' variants alone.
    EXPECT_EQ(EliminaArticolo("GIACCA"), EsitoEliminaArticolo::Eliminato);
    EXPECT_FALSE(EsisteArticolo("GIACCA"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TabTag WHERE Codice = 'GIACCA'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TabTag WHERE Codice = 'GONNA'"), 1);
    // Deleting again finds nothing.
    EXPECT_EQ(EliminaArticolo("GIACCA"), EsitoEliminaArticolo::NonTrovato);
}

TEST_F(SchedaArticolo, AGridCellSetsTheVariantAndTheStockOutsideTheOrdersWarehouse)
{
    // Two warehouses, 00 and 01; in every case the cell writes 4 pieces into warehouse 01 (the
    // last CellaGiacenza field).
    creaMagazzini({"00", "01"});
    // Expected Qta: M has 3 in 00, L has 2 in 00 and 5 in 01, plus the 4 set. Orders in 01: only
    // the 00 column, 3+2=5. Orders in 02: everything, 3+2+5+4=14. Orders in 01 with size 2: new XL
    // variant in 01, still 5. Orders in 00: only 01, 5+4=9.
    const struct { const char* ordini; int taglia; int atteso; } casi[] = {
        {"01", 0, 5},      // warehouse 01 holds orders: only the 00 column counts
        {"02", 0, 14},     // 01 is a shop like the others
        {"01", 2, 5},      // a size the article has no variant for yet
        {"00", 0, 9},
    };
    for (const auto& c : casi) {
        // Each case starts from the same article and stock so the cases don't add up.
        Esegui("DELETE FROM anag");
        Esegui("DELETE FROM TabTag");
        creaArticolo("GIACCA");
        const qlonglong m = creaVariante("GIACCA", 0, "M", 0, "NERO");
        const qlonglong l = creaVariante("GIACCA", 1, "L", 0, "NERO");
        ImpostaGiacenza(QString::number(m), 3, 0);
        ImpostaGiacenza(QString::number(l), 2, 0);
        ImpostaGiacenza(QString::number(l), 5, 1);
        sessione().MagazzinoOrdini = QString::fromLatin1(c.ordini);

        // Size 0 names the existing M variant; size 2 names XL, which has no variant yet and must
        // be created.
        const CellaGiacenza cella{"GIACCA", c.taglia, c.taglia == 0 ? "M" : "XL", 0, "NERO", 1};
        EXPECT_EQ(ImpostaGiacenzaArticolo(cella, 4, {QDate(2026, 3, 1), QTime(9, 0), "ANNA"}), c.atteso) << c.ordini << " " << c.taglia;
        EXPECT_EQ(contatori("GIACCA")["Qta"], c.atteso) << c.ordini << " " << c.taglia;
        const qlonglong variante = Valore("SELECT CodBarre FROM TabTag WHERE Codice = 'GIACCA' AND CT = ? AND CC = 0", {c.taglia}).toLongLong();
        ASSERT_GT(variante, 0);
        EXPECT_EQ(giacenza(variante, 1), 4);
        // Size 0 reuses M, so two variants remain; size 2 adds a third.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM TabTag WHERE Codice = 'GIACCA'"), c.taglia == 0 ? 2 : 3);
    }
}

TEST_F(SchedaArticolo, CleaningSizesKeepsArticlesWithSizesOrStock)
{
    creaArticolo("SENZATAGLIE");
    creaArticolo("CONSCORTA");
    creaArticolo("CONTAGLIE");
    // The quote in the code checks that codes are passed to the SQL as text rather than spliced
    // into it.
    creaArticolo("O'NEIL");
    Esegui("UPDATE anag SET TabTag = 'T1' WHERE Codice = 'CONTAGLIE'");
    // Variants of a code with no article at all.
    creaVariante("ORFANO", 0, "M");
    creaVariante("ORFANO", 1, "L");
    creaVariante("SENZATAGLIE", 0, "M");
    creaVariante("CONSCORTA", 0, "M");
    // CONSCORTA has no size table but a variant holding stock (-2 in warehouse 3), so it must be
    // kept.
    ImpostaGiacenza(QString::number(creaVariante("CONSCORTA", 1, "L")), -2, 3);
    creaVariante("CONTAGLIE", 0, "M");
    creaVariante("O'NEIL", 0, "M");
    Esegui("UPDATE anag SET TabTag = 'T1' WHERE Codice = 'O''NEIL'");

    QStringList elencati;
    // The view is expected to list only codes whose variants can go: ORFANO (no article) and
    // SENZATAGLIE (no size table, no stock); CONSCORTA has stock and the others a size table.
    for (QSqlQuery q = Esegui("SELECT Codice FROM TROVA_ARTICOLO ORDER BY Codice"); q.next();)
        elencati << q.value(0).toString();
    EXPECT_EQ(elencati, (QStringList{"ORFANO", "SENZATAGLIE"}));

    // Removes the 2 ORFANO rows and the 1 SENZATAGLIE row, 3 in all; a second call finds nothing.
    EXPECT_EQ(PulisciTaglieColori(), 3);
    QStringList rimasti;
    for (QSqlQuery q = Esegui("SELECT DISTINCT Codice FROM TabTag ORDER BY Codice"); q.next();)
        rimasti << q.value(0).toString();
    EXPECT_EQ(rimasti, (QStringList{"CONSCORTA", "CONTAGLIE", "O'NEIL"}));
    EXPECT_EQ(PulisciTaglieColori(), 0);

    // Removes the single O'NEIL variant, leaving the 2 of CONSCORTA and 1 of CONTAGLIE.
    EXPECT_EQ(EliminaTaglieColori("O'NEIL"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TabTag"), 3);
}

TEST_F(SchedaArticolo, RecalculationFromNetPricesWritesOnlyPrices)
{
    Articolo a = esempio("A1");
    // Net prices with an empty third slot; the gross prices are cleared so the recalculation has
    // to fill them.
    a.prezzi.V = {euro("15"), euro("14,75"), Money(), euro("10,01")};
    a.prezzi.VIva = {};
    a.prezzi.Acquisto = euro("10");
    ASSERT_EQ(SalvaArticolo(a), EsitoSalvaArticolo::Salvato);
    Articolo b = esempio("B1");
    b.prezzi.Iva = 0;
    b.prezzi.Acquisto = Money();
    b.prezzi.V = {euro("9,99"), Money(), Money(), Money()};
    ASSERT_EQ(SalvaArticolo(b), EsitoSalvaArticolo::Salvato);
    // Counters are set on both rows to check that the recalculation leaves them alone.
    Esegui("UPDATE anag SET Qta = 7, QtaV = 2");

    // Both articles change, so the count is 2.
    EXPECT_EQ(RicalcolaPrezziArticoli(true), 2);
    const Articolo ra = *LeggiArticolo("A1");
    // The expected gross prices match V times 1.22 taken up to the next half euro: 15 gives 18.30
    // and 18.50 is expected, 14.75 gives 17.995 and 18, 10.01 gives 12.21 and 12.50; the empty
    // slot stays empty.
    EXPECT_EQ(ra.prezzi.VIva, (std::array<Money, 4>{euro("18,50"), euro("18"), Money(), euro("12,50")}));
    // Mark-ups over the purchase price of 10: 15 gives 50, 14.75 gives 47.5, 10.01 gives 0.1.
    EXPECT_EQ(ra.prezzi.RS, (std::array<double, 4>{50, 47.5, 0, 0.1}));
    // 100 matches Cons 20 over Acquisto 10, replacing the 99.9 that was saved.
    EXPECT_DOUBLE_EQ(ra.prezzi.RicLis, 100);
    EXPECT_EQ(ra.prezzi.V, a.prezzi.V);
    EXPECT_EQ(ra.Qta, 7);
    EXPECT_EQ(ra.Descrizione, a.Descrizione);
    const Articolo rb = *LeggiArticolo("B1");
    // With VAT 0 the expected gross price is 9.99 taken up to 10.
    EXPECT_EQ(rb.prezzi.VIva[0], euro("10"));
    EXPECT_EQ(rb.prezzi.RS[0], -100);
    EXPECT_EQ(rb.QtaV, 2);

    // Nothing left to change the second time.
    EXPECT_EQ(RicalcolaPrezziArticoli(true), 0);
}

TEST_F(SchedaArticolo, QuickInsertRowsAreListedAndSaved)
{
    RigaRapida nuova;
    // Blanks around the code are expected to be trimmed and the caller's row updated with them
    // gone.
    nuova.Codice = " ZAINO ";
    nuova.Descrizione = "Zaino";
    nuova.Marca = "ALFA";
    nuova.Categ = "BORSE";
    nuova.Iva = 22;
    nuova.Acquisto = euro("10");
    nuova.V1Iva = euro("25");
    ASSERT_EQ(SalvaRigaRapida(nuova), EsitoRigaRapida::Salvata);
    EXPECT_GT(nuova.CodBarre, 0);
    EXPECT_EQ(nuova.Codice, "ZAINO");

    Articolo a = esempio("BORSA");
    a.Descrizione = "Borsa";
    a.Marca = "ZETA";
    a.Categ = "ACCESSORI";
    ASSERT_EQ(SalvaArticolo(a), EsitoSalvaArticolo::Salvato);
    Esegui("UPDATE anag SET Qta = 6 WHERE Codice = 'BORSA'");

    // Expected orders: Marca puts ALFA (ZAINO) before ZETA (BORSA); Categoria puts ACCESSORI
    // (BORSA) before BORSE (ZAINO).
    const struct { OrdineFiltro ordine; QStringList codici; } ordini[] = {
        {OrdineFiltro::Codice, {"BORSA", "ZAINO"}},
        {OrdineFiltro::Descrizione, {"BORSA", "ZAINO"}},
        {OrdineFiltro::Marca, {"ZAINO", "BORSA"}},
        {OrdineFiltro::Categoria, {"BORSA", "ZAINO"}},
    };
    for (const auto& o : ordini) {
        QStringList codici;
        for (const RigaRapida& r : ElencoRapido(o.ordine))
            codici << r.Codice;
        EXPECT_EQ(codici, o.codici) << int(o.ordine);
    }

    // Only the grid's columns are written: the rest of the article stays.
    RigaRapida riga = ElencoRapido(OrdineFiltro::Codice).front();
    EXPECT_EQ(riga.Codice, "BORSA");
    // The grid row is read from the saved article, so it shows esempio's first gross price and
    // first supplier.
    EXPECT_EQ(riga.V1Iva, euro("18,30"));
    EXPECT_EQ(riga.F1, "Tessile Srl");
    riga.Descrizione = "Borsa in pelle";
    riga.V1Iva = euro("30");
    ASSERT_EQ(SalvaRigaRapida(riga), EsitoRigaRapida::Salvata);
    const Articolo letto = *LeggiArticolo("BORSA");
    EXPECT_EQ(letto.Descrizione, "Borsa in pelle");
    EXPECT_EQ(letto.prezzi.VIva[0], euro("30"));
    // The net price and every field outside the grid's columns must survive the save.
    EXPECT_EQ(letto.prezzi.V[0], euro("15"));
    EXPECT_EQ(letto.Qta, 6);
    EXPECT_EQ(letto.Note, "Nota");

    // Renaming the row onto another existing code is refused, like a new row with that code.
    riga.Codice = "ZAINO";
    EXPECT_EQ(SalvaRigaRapida(riga), EsitoRigaRapida::CodiceEsistente);
    RigaRapida doppia;
    doppia.Codice = "ZAINO";
    EXPECT_EQ(SalvaRigaRapida(doppia), EsitoRigaRapida::CodiceEsistente);
    RigaRapida vuota;
    EXPECT_EQ(SalvaRigaRapida(vuota), EsitoRigaRapida::CodiceVuoto);
    // None of the refused rows added an article.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM anag"), 2);
}

TEST_F(SchedaArticolo, TransfersOfAnArticleAreSummed)
{
    Inserisci("Spostamenti", {{"Codice", "GIACCA"}, {"Qta", 3}});
    Inserisci("Spostamenti", {{"Codice", "GIACCA"}, {"Qta", -1}});
    Inserisci("Spostamenti", {{"Codice", "GONNA"}, {"Qta", 9}});
    // Signed quantities are added: 3 + (-1) = 2; an unknown code gives 0.
    EXPECT_EQ(TotaleSpostamenti("GIACCA"), 2);
    EXPECT_EQ(TotaleSpostamenti("NESSUNO"), 0);
}
