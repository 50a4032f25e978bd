/*
 * Tests the reports against a small register: Combinazioni breaks a selection into passes (a first
 * pass with no store, then each store, with brands and other lists nested and, when asked, each
 * month), ArticoliDelPasso and RicaviDelPasso sum a pass's rows per article, and the Stampa* and
 * export calls render inventory, purchases, moved articles or sell-out, price list, revenues and
 * arrivals as PDF or workbook. The Stampe fixture adds articles and register rows with defaults, a
 * mixed register and an order whose goods arrive and partly go back. Workbooks are read back with
 * LeggiLibro and PDFs as text or positioned words, so tests check figures, pass totals, page
 * breaks and head layout.
 */
#include "tests/support/StampaQt.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "reports/ArticoliMovimentati.h"
#include "reports/AzzeraArticoli.h"
#include "reports/EsportaArticoli.h"
#include "reports/Inventario.h"
#include "reports/Ricavi.h"
#include "reports/SelezioneStampe.h"
#include "reports/StampaArrivi.h"
#include "stock/Spostamenti.h"
#include "tables/Azienda.h"
#include "tests/pdf/NegozioIntestato.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/LibroLetto.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Whole cents to Money: cent(1900) is 19,00.
Money cent(std::int64_t c)
{
    return Money::fromCents(c);
}

class Stampe : public NegozioIntestato {
protected:
    void articolo(const QString& codice, const Campi& campi)
    {
        // Every article gets the description "Articolo <code>", which the reports print; the
        // caller's fields are added after it.
        Campi tutti{{"Codice", codice}, {"Descrizione", QStringLiteral("Articolo ") + codice}};
        tutti += campi;
        Inserisci(QStringLiteral("anag"), tutti, QStringLiteral("CodBarre"));
    }
    void movimento(const QString& codice, const char* tipo, int qta, std::int64_t centesimi, const Campi& altri = {},
                   const QDate& data = QDate(2026, 6, 10))
    {
        // Defaults: dated 10/06/2026, VAT 22 %, at 10:00, with the article's description; "desc"
        // is quoted because DESC is an SQL keyword.
        Campi campi{{"CodArt", codice}, {"Tipo", QString::fromLatin1(tipo)}, {"Qta", qta}, {"Totale", cent(centesimi).toDb()},
                    {"Data", data}, {"AIva", 22.0}, {"\"desc\"", QStringLiteral("Articolo ") + codice}, {"orario", QStringLiteral("10:00")}};
        for (const auto& [colonna, valore] : altri) {
            // A caller's column replaces the default of the same name instead of adding a second
            // value for it.
            campi.removeIf([&](const auto& c) { return c.first == colonna; });
            campi.append({colonna, valore});
        }
        Inserisci(QStringLiteral("movimenti"), campi);
    }
    // The whole of 2026.
    static SelezioneStampe anno()
    {
        SelezioneStampe s;
        s.dal = QDate(2026, 1, 1);
        s.al = QDate(2026, 12, 31);
        return s;
    }
    // The moved articles of one pass, by code.
    static QMap<QString, ArticoloMovimentato> movimentati(const Combinazione& c, const QDate& dal, const QDate& al)
    {
        QMap<QString, ArticoloMovimentato> trovati;
        // One entry per code: a later article with the same code would replace the earlier one.
        ArticoliDelPasso(c, dal, al, [&](const ArticoloMovimentato& a) { trovati.insert(a.codice, a); });
        return trovati;
    }
    // A: every kind of the table; B: sold, never bought; C: bought at a price that does not
    // divide; D: only kinds the report ignores.
    void registroMisto()
    {
        movimento(QStringLiteral("A"), "ACQUISTO", 10, 10000);
        // An order of 5 for 30,00 of which 2 arrived counts as bought; the order below, with no
        // arrivals, does not.
        movimento(QStringLiteral("A"), "ORDINE", 5, 3000, {{"Arrivi", 2}});
        movimento(QStringLiteral("A"), "ORDINE", 4, 4000);
        movimento(QStringLiteral("A"), "RESO ACQUISTI", 1, 1000);
        movimento(QStringLiteral("A"), "DDT", 1, 1000);
        movimento(QStringLiteral("A"), "VENDITA", 3, 7320);
        movimento(QStringLiteral("A"), "FATTURA VENDITA", 2, 4880);
        movimento(QStringLiteral("A"), "RESO", 1, 2440);
        movimento(QStringLiteral("A"), "TICKET", 9, 99900);
        movimento(QStringLiteral("A"), "VENDITA", 50, 500000, {}, QDate(2025, 12, 31));  // before the period
        movimento(QStringLiteral("B"), "VENDITA", 2, 3050);
        movimento(QStringLiteral("C"), "ACQUISTO", 3, 1000);
        // D has only kinds the report ignores, so it is not among the moved articles.
        movimento(QStringLiteral("D"), "SPOSTA", 4, 4000);
        movimento(QStringLiteral("D"), "MERCE DIFETTOSA", 1, 1000);
    }
    QString controllatoFoglio(const RisultatoStampa& r)
    {
        // Besides success, the files recorded in aperti must be just the returned path; clearing
        // the list lets the next report be checked alone.
        EXPECT_EQ(r.esito, EsitoStampa::Fatto);
        EXPECT_EQ(aperti, QStringList{r.percorso});
        aperti.clear();
        return r.percorso;
    }
    // An order of 5 pieces at 19,00 (10 % VAT) for store 00, numbered 77: 4 arrive out of the
    // orders warehouse 03 and 1 goes back into it, as the transfer screen posts them; 1 is sold.
    void arriviEResi()
    {
        sessione().MagazzinoOrdini = QStringLiteral("03");
        sessione().DataLavoro = QDate(2026, 6, 12);
        // VAT 10 %, a supplier, fit SLIM, a brand, size table T1, purchase price 19,00 and season
        // PE26.
        articolo(QStringLiteral("A"), {{"Iva", 10.0}, {"F1", "ROSSI"}, {"UDB", "SLIM"}, {"Marca", "ALFA"}, {"TabTag", "T1"},
                                       {"Acquisto", cent(1900).toDb()}, {"Stagione", "PE26"}});
        // Size position 1 (M), colour position 1 (BLU).
        const qlonglong m = creaVariante(QStringLiteral("A"), 1, QStringLiteral("M"), 1, QStringLiteral("BLU"));
        // The order waits in warehouse 03 and comes from store 00.
        movimento(QStringLiteral("A"), "ORDINE", 5, 9500,
                  {{"NR", "77"}, {"Forn", "ROSSI"}, {"PuntoV", "03"}, {"OrigPV", "00"}, {"Stag", "PE26"}, {"CodBarre", m},
                   {"Tgl", "M"}, {"Clr", "BLU"}, {"AIva", 10.0}},
                  QDate(2026, 6, 1));
        // Posts a transfer of the BLU/M variant as the transfer screen would, dated the working
        // day; the ASSERT inside only leaves the lambda.
        const auto sposta = [](int da, int a, int pezzi) {
            Spostamento s;
            s.codice = QStringLiteral("A");
            s.origine = da;
            s.destinazione = a;
            s.numeroDocumento = QStringLiteral("77");
            s.data = QDate(2026, 6, 12);
            s.ora = QTime(10, 0);
            s.celle = {CellaSpostata{1, 1, QStringLiteral("M"), QStringLiteral("BLU"), pezzi}};
            ASSERT_EQ(SalvaSpostamento(s), EsitoSpostamento::Registrato);
        };
        // Four arrive from the orders warehouse into store 00, then one goes back.
        sposta(3, 0, 4);
        sposta(0, 3, 1);
        // 33,00 with 10 % VAT is 30,00 net.
        movimento(QStringLiteral("A"), "VENDITA", 1, 3300, {{"OrigPV", "00"}, {"PuntoV", "00"}, {"AIva", 10.0}}, QDate(2026, 6, 13));
    }
    static int righeCon(const Libro& l, const QString& primo)
    {
        // Workbook rows are numbered from 1; counts the rows whose first cell is the given text.
        int n = 0;
        for (int r = 1; r <= l.numeroRighe(); ++r)
            n += l.testiRiga(r).value(0) == primo;
        return n;
    }
};

} // namespace

TEST_F(Stampe, CombinationsNestStoreOutermostWithAPassForNoStoreFirst)
{
    SelezioneStampe s;
    s.puntiVendita = QStringList{"01", "02"};
    s.marche = QStringList{"ALFA", "BETA"};
    QStringList ordine;
    for (const Combinazione& c : Combinazioni(s))
        ordine << c.puntoV + u'/' + c.marca;
    // The first pass has no store, then each store in the order given, with the brands nested
    // inside each.
    EXPECT_EQ(ordine, (QStringList{"/ALFA", "/BETA", "01/ALFA", "01/BETA", "02/ALFA", "02/BETA"}));
    // An empty selection still gives one pass.
    EXPECT_EQ(Combinazioni(SelezioneStampe{}).size(), 1);
    // A list the report has no column for makes no passes.
    s.operatori = QStringList{"ANNA", "LUCA"};
    // Two operators double the six passes; flags without PerOperatore leave the list out.
    EXPECT_EQ(Combinazioni(s).size(), 12);
    EXPECT_EQ(Combinazioni(s, PerTutte & ~PerOperatore).size(), 6);
    Combinazione c{"01", "D'ANGELO", "PE26", "ALFA", "MAGLIE", "SLIM", "ANNA", "A3", {}, {}, {}};
    // The selection text starts with the store and a colon and omits the operator; the combination
    // text has the operator and no store.
    EXPECT_EQ(c.testoSelezione(), QStringLiteral("01: D'ANGELO - PE26 - ALFA - MAGLIE - SLIM - A3"));
    EXPECT_EQ(c.testoCombinazione(), QStringLiteral("D'ANGELO - PE26 - ALFA - MAGLIE - SLIM - ANNA - A3"));
}

TEST_F(Stampe, ListsOfferTheArchivesValuesAndAQuotedSupplierIsSelectedExactly)
{
    articolo(QStringLiteral("A"), {{"F1", "D'ANGELO"}, {"Marca", "BETA"}, {"PuntoV", "01"}});
    articolo(QStringLiteral("B"), {{"F1", "D'ANGELO SRL"}, {"Marca", "ALFA"}, {"PuntoV", "01"}});
    articolo(QStringLiteral("C"), {{"F1", "ROSSI"}, {"Marca", "ALFA"}});
    Inserisci(QStringLiteral("venditore"), {{"Nome", "ANNA"}});
    const ElenchiStampe e = LeggiElenchiStampe();
    // Each list holds the archive's distinct values, sorted; stores come from the articles and
    // operators from the sellers' table.
    EXPECT_EQ(e.fornitori, (QStringList{"D'ANGELO", "D'ANGELO SRL", "ROSSI"}));
    EXPECT_EQ(e.marche, (QStringList{"ALFA", "BETA"}));
    EXPECT_EQ(e.puntiVendita, QStringList{"01"});
    EXPECT_EQ(e.operatori, QStringList{"ANNA"});
    for (const char* codice : {"A", "B", "C"})
        movimento(QString::fromLatin1(codice), "VENDITA", 1, 1000,
                  {{"Forn", codice == QLatin1String("A") ? "D'ANGELO" : codice == QLatin1String("B") ? "D'ANGELO SRL" : "ROSSI"}});
    Combinazione c;
    c.fornitore = QStringLiteral("D'ANGELO");
    // A supplier containing an apostrophe selects only rows with exactly that supplier, not the
    // longer name starting with it.
    EXPECT_EQ(movimentati(c, {}, {}).keys(), QStringList{"A"});
    // The supplier is also found as the counterpart of the row.
    movimento(QStringLiteral("C"), "ACQUISTO", 1, 500, {{"Cliente", "D'ANGELO"}});
    EXPECT_EQ(movimentati(c, {}, {}).keys(), (QStringList{"A", "C"}));
}

TEST_F(Stampe, MovedArticlesClassifyEveryKindAndComputeTheFigures)
{
    registroMisto();
    // D is missing: none of its kinds is counted.
    const auto trovati = movimentati(Combinazione{}, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(trovati.keys(), (QStringList{"A", "B", "C"}));

    // A: bought 10 (100,00) + 2 arrived of an order (30,00), less 1 returned and 1 DDT (10,00 each);
    // sold 3 + 2 (122,00) less 1 returned (24,40). The empty order and the ticket count nothing.
    const ArticoloMovimentato& a = trovati["A"];
    // Pieces bought: 10 + 2 arrived − 1 returned − 1 DDT = 10; sold: 3 + 2 − 1 returned = 4.
    EXPECT_EQ(a.qa, 10);
    EXPECT_EQ(a.va, cent(11000));
    EXPECT_EQ(a.qv, 4);
    EXPECT_EQ(a.vv, cent(9760));
    EXPECT_EQ(a.pap(), cent(1100));        // 110 ÷ 10
    EXPECT_EQ(a.pvp(), cent(2000));        // 97,60 ÷ 4 = 24,40 ÷ 1,22
    // Stock is bought less sold: 10 − 4 = 6.
    EXPECT_EQ(a.es(), 6);
    // Valued at the average purchase price 11,00 and net sale price 20,00: bought 10 × 11 = 110,
    // sold 4 × 20 = 80, stock 6 × 11 = 66.
    EXPECT_EQ(a.ta(), cent(11000));
    EXPECT_EQ(a.tv(), cent(8000));
    EXPECT_EQ(a.te(), cent(6600));
    EXPECT_EQ(a.margine(), cent(900));     // 20 − (110 + 66) ÷ (10 + 6)
    EXPECT_DOUBLE_EQ(a.ricarico(), 81.82);  // 100 × 9 ÷ 11
    // 4 sold × a margin of 9,00.
    EXPECT_EQ(a.ricavo(), cent(3600));
    // Sell-out: 4 of 10 pieces is 40 %, 80 of 110 in value is 72,73 %.
    EXPECT_DOUBLE_EQ(a.soQta(), 40);
    EXPECT_NEAR(a.soImp(), 72.727, 0.001);
    EXPECT_FALSE(a.senzaAcquisti());

    // B: sold without purchases: no stock, the line ends with "*", a margin with no cost.
    const ArticoloMovimentato& b = trovati["B"];
    EXPECT_TRUE(b.senzaAcquisti());
    // Selling without buying leaves no stock, not −2.
    EXPECT_EQ(b.es(), 0);
    EXPECT_EQ(b.pvp(), cent(1250));        // 15,25 ÷ 1,22
    // With no cost the margin is the whole net price; revenue is 2 × 12,50 = 25,00.
    EXPECT_EQ(b.margine(), cent(1250));
    EXPECT_DOUBLE_EQ(b.ricarico(), 0);
    EXPECT_EQ(b.ricavo(), cent(2500));
    EXPECT_DOUBLE_EQ(b.soQta(), 0);

    // C: 10,00 for 3 pieces: 3,33 each, the stock valued at that.
    const ArticoloMovimentato& c = trovati["C"];
    // 10,00 ÷ 3 is kept to the cent, so three pieces are valued at 9,99, not 10,00.
    EXPECT_EQ(c.pap(), cent(333));
    EXPECT_EQ(c.ta(), cent(999));
    EXPECT_EQ(c.te(), cent(999));
    // With nothing sold the margin is zero rather than negative.
    EXPECT_EQ(c.margine(), Money());

    TotaliMovimentati t;
    for (const auto& x : trovati)
        t.aggiungi(x);
    // Revenue 36 + 25 + 0; bought 10 + 0 + 3 pieces for 110 + 0 + 9,99; sold 4 + 2 + 0 for 80 + 25
    // + 0; stock 6 + 0 + 3 valued 66 + 9,99.
    EXPECT_EQ(t.ricavo, cent(6100));
    EXPECT_DOUBLE_EQ(t.ricaricoMedio(), 27.27);  // (81,82 + 0 + 0) ÷ 3
    EXPECT_EQ(t.qa, 13);
    EXPECT_EQ(t.ta, cent(11999));
    EXPECT_EQ(t.qv, 6);
    EXPECT_EQ(t.tv, cent(10500));
    EXPECT_EQ(t.es, 9);
    EXPECT_EQ(t.te, cent(7599));
    TotaliMovimentati generali;
    // A pass with no articles does not lower the average of the passes.
    generali.aggiungiPasso(t);
    generali.aggiungiPasso(TotaliMovimentati{});
    EXPECT_DOUBLE_EQ(generali.mediaDeiPassi(), 27.27);

    // The whole register: the row before the period counts too.
    EXPECT_EQ(movimentati(Combinazione{}, {}, {})["A"].qv, 54);
}

TEST_F(Stampe, MovedArticlesPrintAndExportTheirFigures)
{
    registroMisto();
    SelezioneStampe s = anno();
    OpzioniStampe o;
    o.sintesi = false;
    // The detailed print of the year carries the heading, the period, article A's figures, the
    // totals and the "*" marking an article sold without purchases.
    const QString testo = TestoPdf(controllato(StampaArticoliMovimentati(s, o, TitoloMovimentati::Movart).percorso)).simplified();
    for (const char* atteso : {"MODA SRL", "SITUAZIONE MAGAZZINO:", "DAL: 01/01/2026 AL: 31/12/2026", "Foglio : 00001",
                               "Data : 13/12/2026", "SELEZIONE", "SELL OUT", "ESISTENZA", "81,82", "72,73", "110,00",
                               "20,00", "66,00", "TOT.IVA ESCLUSA :", "27,27", "119,99", "105,00", "75,99", "TOTALI:", "*"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();

    // Sell-out starts a page for every store; the moved articles run on.
    s.puntiVendita = QStringList{"01", "02"};
    // Pages are counted by splitting the text at form feeds.
    const auto pagine = [&](TitoloMovimentati t) {
        return TestoPdf(controllato(StampaArticoliMovimentati(s, o, t).percorso)).split(u'\f', Qt::SkipEmptyParts).size();
    };
    // One page for the pass without a store and one for each of the two stores.
    EXPECT_EQ(pagine(TitoloMovimentati::SellOut), 3);
    EXPECT_EQ(pagine(TitoloMovimentati::Movart), 1);
    s.puntiVendita.clear();

    o.excel = true;
    const Libro libro = LeggiLibro(controllatoFoglio(StampaArticoliMovimentati(s, o, TitoloMovimentati::SellOut)));
    ASSERT_TRUE(libro.errore.isEmpty()) << libro.errore.toStdString();
    EXPECT_EQ(libro.testiRiga(1).mid(0, 7), (QStringList{"FORNITORE", "MARCA", "CATEGORIA", "CODICE", "DESCRIZIONE", "", "VAL.RICAV"}));
    // Row 2 is the pass's selection: the empty fields joined by " - ".
    EXPECT_EQ(libro.testiRiga(2).value(0), QStringLiteral(" -  -  -  -  -  - "));
    // From column 3: code, description, stock, revenue, mark-up, sell-out by pieces and by value,
    // then bought, sold and stock as pieces, price and value. Values are written unrounded and the
    // cell's format gives the two decimals shown on paper.
    EXPECT_EQ(libro.testiRiga(3).mid(3), (QStringList{"A", "Articolo A", "9", "36", "81.82", "40", "72.7272727272727", "10", "11",
                                                      "110", "4", "20", "80", "6", "11", "66"}));
    EXPECT_EQ(libro.cella(3, 7).value(u"f").toString(), QStringLiteral("###,###.00"));
    // The pass's sums in their columns, zeros where averages would be.
    EXPECT_EQ(libro.testiRiga(6).mid(5), (QStringList{"0", "0", "0", "0", "0", "13", "0", "119.99", "6", "0", "105", "9", "0", "75.99"}));
}

TEST_F(Stampe, InventoryValuesStockAtEitherPriceAndLeavesOutByStock)
{
    articolo(QStringLiteral("A"), {{"Qta", 3}, {"V1Iva", cent(2000).toDb()}, {"Acquisto", cent(800).toDb()}, {"Marca", "ALFA"}});
    articolo(QStringLiteral("B"), {{"Qta", 0}, {"V1Iva", cent(1000).toDb()}, {"Acquisto", cent(400).toDb()}, {"Marca", "ALFA"}});
    articolo(QStringLiteral("C"), {{"Qta", -2}, {"V1Iva", cent(500).toDb()}, {"Acquisto", cent(200).toDb()}, {"Marca", "BETA"}});
    SelezioneStampe s;
    OpzioniStampe o;
    o.excel = true;
    o.sintesi = false;
    struct Caso {
        bool vendita, solo, minore;
        QStringList codici;
        const char* totale;
    };
    // The third case keeps only stock above zero, A at 3 × 20 = 60; the fourth keeps stock below
    // one at purchase price: 0 × 4 − 2 × 2 = −4.
    const Caso casi[] = {
        {true, false, false, {"A", "B", "C"}, "50"},   // 3 × 20 + 0 − 2 × 5
        {false, false, false, {"A", "B", "C"}, "20"},  // 3 × 8 − 2 × 2
        {true, true, false, {"A"}, "60"},
        {false, false, true, {"B", "C"}, "-4"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.vendita << c.solo << c.minore);
        o.prezzoVendita = c.vendita;
        o.soloEsistenti = c.solo;
        o.esistenzaMinoreDiUno = c.minore;
        const Libro l = LeggiLibro(controllatoFoglio(StampaInventario(s, o)));
        EXPECT_EQ(l.testiRiga(1), (QStringList{"CODICE", "BARCODE", "DESCRIZIONE", "UM", "QTA", "PREZZO", "VALORE"}));
        EXPECT_EQ(l.testiRiga(2).value(0), QStringLiteral("SELEZIONE: :  -  -  -  -  - "));
        QStringList codici;
        // Article rows run from row 3 to the one before the pass total; the last row is the grand
        // total.
        for (int r = 3; r < l.numeroRighe() - 1; ++r)
            codici << l.testiRiga(r).value(0);
        EXPECT_EQ(codici, c.codici);
        EXPECT_EQ(l.testiRiga(l.numeroRighe()).value(0), QStringLiteral("TOTALE"));
        EXPECT_EQ(l.testiRiga(l.numeroRighe()).value(6), QString::fromLatin1(c.totale));
    }
    // Brands as passes: one "TOT: " each, and the printed page with its selection lines; a brand
    // without articles shows its selection alone.
    s.marche = QStringList{"ALFA", "BETA", "ZETA"};
    o = OpzioniStampe{};
    // Per brand: ALFA 60 + 0, BETA −10, ZETA no articles; the grand total is 50.
    const QString testo = TestoPdf(controllato(StampaInventario(s, o).percorso)).simplified();
    for (const char* atteso : {"INVENTARIO", "Foglio: 00001", "Partita Iva: 01234567890", "SELEZIONE: : - - ALFA",
                               "SELEZIONE: : - - BETA", "SELEZIONE: : - - ZETA", "TOTALE", "50,00", "-10,00", "60,00"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    // ZETA has no articles, so only two pass totals are printed.
    EXPECT_EQ(testo.count(QStringLiteral("TOT:")), 2);
}

TEST_F(Stampe, ExportWritesOneRowPerWarehouseHoldingStock)
{
    articolo(QStringLiteral("A"), {{"Marca", "ALFA"}, {"V1", cent(1500).toDb()}, {"Iva", 22.0}, {"TabTag", "T1"}});
    const qlonglong m = creaVariante(QStringLiteral("A"), 1, QStringLiteral("M"), 1, QStringLiteral("ROSSO"));
    const qlonglong l = creaVariante(QStringLiteral("A"), 2, QStringLiteral("L"), 1, QStringLiteral("ROSSO"));
    const qlonglong xl = creaVariante(QStringLiteral("A"), 3, QStringLiteral("XL"), 1, QStringLiteral("ROSSO"));
    // ROSSO/M holds 2 in warehouse 00 and 3 in 02, ROSSO/L −1 in 01, ROSSO/XL nothing.
    Esegui(QStringLiteral("UPDATE TabTag SET MG000 = 2, MG002 = 3 WHERE CodBarre = ?"), QVariantList{m});
    Esegui(QStringLiteral("UPDATE TabTag SET MG001 = -1 WHERE CodBarre = ?"), QVariantList{l});
    Q_UNUSED(xl);
    SelezioneStampe s;
    struct Caso {
        bool solo, minore;
        QStringList righe;  // barcode/warehouse/quantity
    };
    const QString bm = QString::number(m);
    // Negative and empty columns give no row, so the first two cases list only ROSSO/M's two
    // warehouses.
    const Caso casi[] = {
        {false, false, {bm + "/00/2", bm + "/02/3"}},
        {true, false, {bm + "/00/2", bm + "/02/3"}},
        {false, true, {}},  // the only rows with stock hold more than 0
    };
    for (const Caso& c : casi) {
        OpzioniStampe o;
        o.soloEsistenti = c.solo;
        o.esistenzaMinoreDiUno = c.minore;
        const Libro libro = LeggiLibro(controllatoFoglio(EsportaArticoli(s, o)));
        ASSERT_TRUE(libro.errore.isEmpty());
        // 17 columns: column 0 is the barcode, 15 the warehouse and 16 the quantity.
        EXPECT_EQ(libro.testiRiga(1).size(), 17);
        EXPECT_EQ(libro.testiRiga(1).value(6), QStringLiteral("Vestibilità"));
        QStringList righe;
        for (int r = 3; r <= libro.numeroRighe(); ++r) {
            const QStringList t = libro.testiRiga(r);
            righe << t.value(0) + u'/' + t.value(15) + u'/' + t.value(16);
        }
        EXPECT_EQ(righe, c.righe);
        if (!c.righe.isEmpty()) {
            // Code, description, brand, blank fields, then price 15 from V1, VAT 22 and the
            // variant's colour and size.
            EXPECT_EQ(libro.testiRiga(3).mid(1, 14), (QStringList{"A", "Articolo A", "ALFA", "", "", "", "", "", "0", "15", "0", "22",
                                                                  "ROSSO", "M"}));
        }
    }
}

TEST_F(Stampe, PriceListGivesThePriceWithoutOrWithVatAndTheDifference)
{
    articolo(QStringLiteral("A"), {{"V2Iva", cent(12200).toDb()}, {"Acquisto", cent(5000).toDb()}, {"Iva", 22.0}});
    SelezioneStampe s;
    OpzioniStampe o;
    o.excel = true;
    o.prezzo = PrezzoStampato::Listino2;
    Libro l = LeggiLibro(controllatoFoglio(StampaListino(s, o)));
    // 122,00 with 22 % VAT is 100,00 without it, a difference of 22.
    EXPECT_EQ(l.testiRiga(3), (QStringList{"A", "Articolo A", "", "122", "100", "22"}));
    o.prezzo = PrezzoStampato::Acquisto;
    l = LeggiLibro(controllatoFoglio(StampaListino(s, o)));
    EXPECT_EQ(l.testiRiga(1).value(4), QStringLiteral("CON IVA"));
    // The purchase price 50 is taken as without VAT: 61 with it, 11 of difference, and the column
    // head says so.
    EXPECT_EQ(l.testiRiga(3), (QStringList{"A", "Articolo A", "", "50", "61", "11"}));
}

TEST_F(Stampe, RevenuesAndArrivalsSumThePeriodsRows)
{
    articolo(QStringLiteral("A"), {{"Iva", 22.0}, {"F1", "ROSSI"}});
    movimento(QStringLiteral("A"), "ACQUISTO", 4, 4000, {{"NR", "77"}, {"Forn", "ROSSI"}});
    movimento(QStringLiteral("A"), "VENDITA", 2, 4880);
    movimento(QStringLiteral("A"), "ORDINE", 6, 6000, {{"NR", "77"}, {"Forn", "ROSSI"}}, QDate(2026, 5, 2));
    movimento(QStringLiteral("A"), "ORDINE", 1, 1000, {{"NR", "78"}, {"Forn", "ROSSI"}});
    QList<RicavoArticolo> ricavi;
    RicaviDelPasso(Combinazione{}, QDate(2026, 1, 1), QDate(2026, 12, 31), [&](const RicavoArticolo& r) { ricavi << r; });
    ASSERT_EQ(ricavi.size(), 1);
    // Only the purchase counts as bought; the orders, with nothing arrived, do not.
    EXPECT_EQ(ricavi[0].acquisti, cent(4000));
    EXPECT_EQ(ricavi[0].venditeNette, cent(4000));  // 48,80 ÷ 1,22
    // 40 bought against 40 sold net: no margin.
    EXPECT_EQ(ricavi[0].margine(), Money());
    SelezioneStampe s = anno();
    OpzioniStampe o;
    o.sintesi = false;
    o.excel = true;
    // For document 77: order date, the numbered purchase's date, the article; ordered 6, arrived
    // 4, 2 still due, worth 40.
    Libro l = LeggiLibro(controllatoFoglio(StampaArrivi(s, o, QStringLiteral("77"))));
    // Head, selection and one line.
    ASSERT_EQ(l.numeroRighe(), 3);
    EXPECT_EQ(l.testiRiga(3).mid(0, 4), (QStringList{"77", "02/05/2026", "10/06/2026", "A"}));
    EXPECT_EQ(l.testiRiga(3).mid(8), (QStringList{"6", "4", "2", "40"}));
    o.sintesi = true;
    // The summary has one line per document with its supplier; document 78 has nothing arrived.
    l = LeggiLibro(controllatoFoglio(StampaArrivi(s, o, QString())));
    EXPECT_EQ(l.testiRiga(3), (QStringList{"77", "ROSSI", "6", "4", "2", "40"}));
    EXPECT_EQ(l.testiRiga(4), (QStringList{"78", "ROSSI", "1", "0", "1", "0"}));
}

TEST_F(Stampe, DeletionsCountFirstAndTakeEverythingTogether)
{
    // NEG has stock −1, two variants, a sale and a transfer; POS has stock 2 and one variant.
    articolo(QStringLiteral("NEG"), {{"Qta", -1}, {"Marca", "ALFA"}});
    articolo(QStringLiteral("POS"), {{"Qta", 2}, {"Marca", "BETA"}});
    creaVariante(QStringLiteral("NEG"), 1, QStringLiteral("M"));
    creaVariante(QStringLiteral("NEG"), 2, QStringLiteral("L"));
    creaVariante(QStringLiteral("POS"), 1, QStringLiteral("M"));
    movimento(QStringLiteral("NEG"), "VENDITA", 1, 1000);
    Inserisci(QStringLiteral("Spostamenti"), {{"Codice", "NEG"}, {"Qta", 1}});
    const Eliminazione negativi = ContaArticoliNegativi();
    // The count is taken before anything is deleted: one article and its two variant rows.
    EXPECT_EQ(negativi.articoli, 1);
    EXPECT_EQ(negativi.righe, 2);
    EXPECT_EQ(AzzeraArticoliNegativi().righe, 2);
    // Only POS's variant remains, while NEG itself stays in the archive for the selection below.
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM TabTag")).toInt(), 1);

    SelezioneStampe s;
    s.marche = QStringList{"ALFA"};
    const QList<PassoEliminazione> passi = ContaArticoliSelezionati(s);
    ASSERT_EQ(passi.size(), 1);
    EXPECT_EQ(passi[0].conto.articoli, 1);
    EXPECT_EQ(passi[0].conto.righe, 3);  // the article, its movement and its transfer
    // NEG goes with its movement and transfer; POS remains.
    EliminaArticoliSelezionati(s);
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM anag")).toInt(), 1);
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM movimenti")).toInt(), 0);
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM Spostamenti")).toInt(), 0);
}

TEST_F(Stampe, AStoppedReportLeavesNoFile)
{
    registroMisto();
    SelezioneStampe s;
    s.marche = QStringList{"ALFA", "BETA"};
    // The progress callback answers whether to go on: true until the first step is done, false
    // after, so the report stops partway.
    const RisultatoStampa r = StampaArticoliMovimentati(s, OpzioniStampe{}, TitoloMovimentati::Movart,
                                                        [](qlonglong fatto, qlonglong) { return fatto < 1; });
    EXPECT_EQ(r.esito, EsitoStampa::Annullato);
    EXPECT_TRUE(aperti.isEmpty());
    // No PDF is left in the folder either.
    EXPECT_TRUE(QDir(cartella()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

TEST_F(Stampe, GoodsSentBackToTheOrdersWarehouseAreTakenOffEveryCountOfArrivals)
{
    arriviEResi();
    SelezioneStampe s = anno();
    OpzioniStampe o;
    o.excel = true;
    o.sintesi = false;
    // "ACQUISTI": the arrival and the return, 3 pieces for 57,00; by the article's fit and by
    // the store the goods reached.
    struct Passo {
        QStringList negozi, vestibilita;
        const char* pezzi;
        const char* valore;
    };
    // Whole selection; fit SLIM matches the article and REG nothing; with store 00 the pass
    // without a store and 00's pass add up to 6 and 114; with 03 only the pass without a store
    // counts, 3 and 57.
    const Passo acquisti[] = {
        {{}, {}, "3", "57"},
        {{}, {"SLIM"}, "3", "57"},
        {{}, {"REG"}, "0", "0"},
        {{"00"}, {}, "6", "114"},  // the pass with no store, then the one for 00
        {{"03"}, {}, "3", "57"},   // the orders warehouse holds no arrival of its own
    };
    for (const Passo& p : acquisti) {
        SCOPED_TRACE((p.negozi.join(u',') + u'/' + p.vestibilita.join(u',')).toStdString());
        s.puntiVendita = p.negozi;
        s.vestibilita = p.vestibilita;
        const Libro l = LeggiLibro(controllatoFoglio(StampaAcquisti(s, o)));
        const QStringList totale = l.testiRiga(l.numeroRighe());
        EXPECT_EQ(totale.value(0), QStringLiteral("TOTALE"));
        // Column 4 holds the pieces and column 6 the value.
        EXPECT_EQ(totale.value(4), QString::fromLatin1(p.pezzi));
        EXPECT_EQ(totale.value(6), QString::fromLatin1(p.valore));
    }
    s.puntiVendita.clear();
    s.vestibilita.clear();
    const Libro righe = LeggiLibro(controllatoFoglio(StampaAcquisti(s, o)));
    EXPECT_EQ(righeCon(righe, QStringLiteral("A")), 2);
    // The arrival, 4 × 19 = 76, then the return as −1 × 19.
    EXPECT_EQ(righe.testiRiga(3).mid(4), (QStringList{"4", "19", "76"}));
    EXPECT_EQ(righe.testiRiga(4).mid(4), (QStringList{"-1", "19", "-19"}));

    // "Stampa Arrivi": 5 ordered, 3 arrived; under store 00, where they arrived.
    for (const QStringList& negozi : {QStringList{}, QStringList{"00"}}) {
        SCOPED_TRACE(negozi.join(u',').toStdString());
        s.puntiVendita = negozi;
        const Libro l = LeggiLibro(controllatoFoglio(StampaArrivi(s, o, QStringLiteral("77"))));
        QList<QStringList> trovate;
        for (int r = 1; r <= l.numeroRighe(); ++r)
            if (l.testiRiga(r).value(0) == QLatin1String("77"))
                trovate << l.testiRiga(r);
        QStringList tutte;
        for (int r = 1; r <= l.numeroRighe(); ++r)
            tutte << l.testiRiga(r).join(u'|');
        // One line per pass holding the document: the pass without a store, plus store 00's.
        ASSERT_EQ(trovate.size(), negozi.size() + 1) << tutte.join(u'\n').toStdString();
        for (const QStringList& t : trovate)
            EXPECT_EQ(t.mid(8), (QStringList{"5", "3", "2", "57"}));
    }
    s.puntiVendita = QStringList{"03"};
    // The orders warehouse's pass has no line of its own.
    EXPECT_EQ(righeCon(LeggiLibro(controllatoFoglio(StampaArrivi(s, o, QStringLiteral("77")))), QStringLiteral("77")), 1);
    s.puntiVendita.clear();

    // Moved articles and sell-out: 3 bought for 57,00, 1 sold; in the store's pass too.
    Combinazione negozio;
    negozio.puntoV = QStringLiteral("00");
    for (const Combinazione& c : {Combinazione{}, negozio}) {
        const auto a = movimentati(c, s.dal, s.al).value(QStringLiteral("A"));
        // In the whole and in store 00's pass: 3 bought, 2 left after the one sale.
        EXPECT_EQ(a.qa, 3) << c.puntoV.toStdString();
        EXPECT_EQ(a.va, cent(5700));
        EXPECT_EQ(a.es(), 2);
        EXPECT_EQ(a.pvp(), cent(3000));  // 33,00 ÷ 1,10
    }

    // Revenues: 3 for 57,00 against one sold for 30,00 net of 10 % VAT.
    QList<RicavoArticolo> ricavi;
    RicaviDelPasso(Combinazione{}, s.dal, s.al, [&](const RicavoArticolo& r) { ricavi << r; });
    ASSERT_EQ(ricavi.size(), 1);
    EXPECT_EQ(ricavi[0].acquistati, 3);
    EXPECT_EQ(ricavi[0].acquisti, cent(5700));
    EXPECT_EQ(ricavi[0].venduti, 1);
    EXPECT_EQ(ricavi[0].venditeNette, cent(3000));
    // 30 − 57 = −27, a mark-up of −27 ÷ 57 = −47,37 %.
    EXPECT_EQ(ricavi[0].margine(), cent(-2700));
    EXPECT_DOUBLE_EQ(ricavi[0].ricarico(), -47.37);
}

TEST_F(Stampe, RevenuePrintGivesEachArticlesLineAndTheTotals)
{
    arriviEResi();
    articolo(QStringLiteral("B"), {{"Iva", 4.0}, {"F1", "ROSSI"}});
    movimento(QStringLiteral("B"), "ACQUISTO", 2, 2000, {{"AIva", 4.0}});
    movimento(QStringLiteral("B"), "VENDITA", 2, 5200, {{"AIva", 4.0}});  // 50,00 net of 4 %
    SelezioneStampe s = anno();
    s.fornitori = QStringList{"ROSSI"};
    OpzioniStampe o;
    const QString pdf = controllato(StampaRicavi(s, o).percorso);
    // Words with their positions; RigaPdf gives the line starting with the given text.
    const QList<Parola> parole = ParolePdf(pdf);
    const auto riga = [&](const char* inizio) { return RigaPdf(parole, QString::fromUtf8(inizio)); };
    // A: 3 for 57,00, 1 sold for 30,00; B: 2 for 20,00, 2 sold for 50,00 (150 %).
    EXPECT_EQ(riga("A"), QStringLiteral("A Articolo A 3 57,00 1 30,00 -47,37% -27,00"));
    EXPECT_EQ(riga("B"), QStringLiteral("B Articolo B 2 20,00 2 50,00 150,00% 30,00"));
    // The average of the two mark-ups and the sums.
    EXPECT_EQ(riga("TOTALI"), QStringLiteral("TOTALI IVA ESCLUSA 5 77,00 3 80,00 51,32% 3,00"));
    const QString testo = TestoPdf(pdf).simplified();
    // The supplier selection and the period, fields separated by "->".
    EXPECT_TRUE(testo.contains(QStringLiteral("SELEZIONE: ROSSI -> -> -> -> 01/01/2026 -> 31/12/2026"))) << testo.toStdString();
}

TEST_F(Stampe, HeadingsCarryTheCompanysNameAndNoColumnHeadOverlapsAnother)
{
    // No error is returned: the company heading is saved.
    ASSERT_EQ(SalvaIntestazione({{"Intesta", "MODA E STILE DI ROSSI"}}), std::nullopt);
    registroMisto();
    arriviEResi();
    SelezioneStampe s = anno();
    OpzioniStampe o;
    o.sintesi = false;
    struct Caso {
        const char* nome;
        std::function<RisultatoStampa()> stampa;
        QStringList teste;  // the words of each line of heads, by which the line is found
    };
    // Each report with the words that find its head line; lambdas that set an option reset it
    // before returning, so later cases see the defaults.
    const Caso casi[] = {
        {"inventario", [&] { return StampaInventario(s, o); }, {"BARCODE"}},
        {"acquisti", [&] { return StampaAcquisti(s, o); }, {"BARCODE"}},
        {"inventario e vendite", [&] { o.inventarioVendita = true; auto r = StampaInventario(s, o); o.inventarioVendita = false; return r; },
         {"VENDUTI"}},
        {"listino", [&] { return StampaListino(s, o); }, {"SENZA"}},
        {"movimentati", [&] { return StampaArticoliMovimentati(s, o, TitoloMovimentati::Movart); }, {"VENDITE", "RICAVO"}},
        {"ricavi", [&] { return StampaRicavi(s, o); }, {"A."}},
        {"arrivi", [&] { return StampaArrivi(s, o, QString()); }, {"ORDINATI"}},
        {"arrivi sintesi", [&] { o.sintesi = true; auto r = StampaArrivi(s, o, QString()); o.sintesi = false; return r; }, {"ORDIN"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = controllato(c.stampa().percorso);
        EXPECT_TRUE(TestoPdf(pdf).contains(QStringLiteral("MODA E STILE DI ROSSI")));
        const QList<Parola> parole = ParolePdf(pdf);
        for (const QString& testa : c.teste) {
            const auto primo = std::find_if(parole.begin(), parole.end(), [&](const Parola& p) { return p.testo == testa; });
            QStringList inCima;
            // Words in the top 130 points with their horizontal extent, collected only to explain
            // a failure.
            for (const Parola& p : parole)
                if (p.yMax < 130)
                    inCima << p.testo + u'@' + QString::number(p.xMin, 'f', 0) + u'-' + QString::number(p.xMax, 'f', 0);
            if (primo == parole.end()) {
                ADD_FAILURE() << testa.toStdString() << " is not a word of its own:\n" << inCima.join(u' ').toStdString();
                continue;
            }
            QList<Parola> sulla;
            // Words of the same head line: bottom within 1 point of the found word, and in the
            // page's top 200 points.
            for (const Parola& p : parole)
                if (std::abs(p.yMax - primo->yMax) < 1 && p.yMax < 200)
                    sulla << p;
            std::sort(sulla.begin(), sulla.end(), [](const Parola& a, const Parola& b) { return a.xMin < b.xMin; });
            // Sorted left to right, each word must end before the next begins.
            for (int i = 1; i < sulla.size(); ++i)
                EXPECT_LT(sulla[i - 1].xMax, sulla[i].xMin)
                    << sulla[i - 1].testo.toStdString() << " / " << sulla[i].testo.toStdString();
            // Every head inside the page.
            EXPECT_LT(sulla.last().xMax, 595.0);
        }
    }
}

namespace {

// The first cells of the rows of a workbook, from row 2, each as "first|cell|cell" of the columns asked.
QStringList righeLibro(const Libro& l, std::initializer_list<int> colonne)
{
    QStringList righe;
    for (int r = 2; r <= l.numeroRighe(); ++r) {
        const QStringList t = l.testiRiga(r);
        QStringList celle;
        for (int c : colonne)
            celle << t.value(c);
        // Trailing empty cells are dropped but the first cell stays, while inner empty cells keep
        // their separators: "TOT: ||120".
        while (celle.size() > 1 && celle.last().isEmpty())
            celle.removeLast();
        righe << celle.join(u'|');
    }
    return righe;
}

} // namespace

TEST_F(Stampe, MonthlySplitsThePeriodIntoMonthsCutAtItsEnds)
{
    SelezioneStampe s;
    s.dal = QDate(2026, 4, 15);
    s.al = QDate(2026, 6, 10);
    s.marche = QStringList{"ALFA", "BETA"};
    QStringList passi;
    for (const Combinazione& c : Combinazioni(s, PerMarca | PerMese))
        passi << c.marca + u'/' + c.dal.toString(Qt::ISODate) + u'/' + c.al.toString(Qt::ISODate);
    EXPECT_EQ(passi, (QStringList{"ALFA/2026-04-15/2026-06-10", "BETA/2026-04-15/2026-06-10"}));  // not "Mensile"
    // With mensile set, each brand's period is cut into months, the first and last cut at the
    // period's ends, and the month's name ends the selection text.
    s.mensile = true;
    passi.clear();
    for (const Combinazione& c : Combinazioni(s, PerMarca | PerMese))
        passi << c.marca + u'/' + c.dal.toString(Qt::ISODate) + u'/' + c.al.toString(Qt::ISODate) + u'/' + c.testoSelezione();
    EXPECT_EQ(passi, (QStringList{"ALFA/2026-04-15/2026-04-30/:  -  - ALFA -  -  -  - APRILE 2026",
                                  "ALFA/2026-05-01/2026-05-31/:  -  - ALFA -  -  -  - MAGGIO 2026",
                                  "ALFA/2026-06-01/2026-06-10/:  -  - ALFA -  -  -  - GIUGNO 2026",
                                  "BETA/2026-04-15/2026-04-30/:  -  - BETA -  -  -  - APRILE 2026",
                                  "BETA/2026-05-01/2026-05-31/:  -  - BETA -  -  -  - MAGGIO 2026",
                                  "BETA/2026-06-01/2026-06-10/:  -  - BETA -  -  -  - GIUGNO 2026"}));
    // The lists over articles have no period to split.
    EXPECT_EQ(Combinazioni(s, PerMarca).size(), 2);
    // A year's turn, and an open period running from the register's first row to its last, cut there.
    EXPECT_EQ(MesiDelPeriodo(QDate(2025, 12, 31), QDate(2026, 1, 1)).size(), 2);
    movimento(QStringLiteral("A"), "VENDITA", 1, 1000, {}, QDate(2025, 11, 20));
    movimento(QStringLiteral("A"), "VENDITA", 1, 1000, {}, QDate(2026, 2, 3));
    // With no dates the period runs from the first register row, 20/11/2025, to the last,
    // 03/02/2026.
    s.dal = QDate();
    s.al = QDate();
    QStringList mesi;
    for (const Combinazione& c : Combinazioni(s, PerMese))
        mesi << c.mese + u'/' + c.dal.toString(Qt::ISODate) + u'/' + c.al.toString(Qt::ISODate);
    EXPECT_EQ(mesi, (QStringList{"NOVEMBRE 2025/2025-11-20/2025-11-30", "DICEMBRE 2025/2025-12-01/2025-12-31",
                                 "GENNAIO 2026/2026-01-01/2026-01-31", "FEBBRAIO 2026/2026-02-01/2026-02-03"}));
}

TEST_F(Stampe, MonthlyReportsGiveEachMonthItsOwnFigures)
{
    // May: 4 bought at 10,00; June: 6 bought at 12,00 and 2 sold at 27,50 with 10 % VAT.
    articolo(QStringLiteral("A"), {{"Iva", 10.0}, {"F1", "ROSSI"}});
    movimento(QStringLiteral("A"), "ACQUISTO", 4, 4000, {{"AIva", 10.0}}, QDate(2026, 5, 20));
    movimento(QStringLiteral("A"), "ACQUISTO", 6, 7200, {{"AIva", 10.0}}, QDate(2026, 6, 3));
    movimento(QStringLiteral("A"), "VENDITA", 2, 5500, {{"AIva", 10.0}}, QDate(2026, 6, 4));
    SelezioneStampe s;
    s.dal = QDate(2026, 5, 1);
    s.al = QDate(2026, 6, 30);
    s.mensile = true;
    OpzioniStampe o;
    o.excel = true;
    o.sintesi = false;

    const Libro acquisti = LeggiLibro(controllatoFoglio(StampaAcquisti(s, o)));
    // Each month is a pass with its selection, article row and TOT:, and the grand total sums
    // both: 4 + 6 pieces, 40 + 72.
    EXPECT_EQ(righeLibro(acquisti, {0, 4, 6}), (QStringList{"SELEZIONE: :  -  -  -  -  -  - MAGGIO 2026", "A|4|40", "TOT: |4|40",
                                                            "SELEZIONE: :  -  -  -  -  -  - GIUGNO 2026", "A|6|72", "TOT: |6|72",
                                                            "TOTALE|10|112"}));

    s.fornitori = QStringList{"ROSSI"};
    const Libro ricavi = LeggiLibro(controllatoFoglio(StampaRicavi(s, o)));
    // May has no sales; June's 55,00 at 10 % VAT is 50 net.
    EXPECT_EQ(righeLibro(ricavi, {0, 2, 3, 4, 5}),
              (QStringList{"SELEZIONE: ROSSI ->  ->  ->  -> 01/05/2026 -> 31/05/2026", "A|4|40|0|0",
                           "SELEZIONE: ROSSI ->  ->  ->  -> 01/06/2026 -> 30/06/2026", "A|6|72|2|50",
                           "TOTALI IVA ESCLUSA|10|112|2|50"}));
    s.fornitori.clear();

    // Sell-out: the pass of each month with its own sums (pieces bought, value, pieces sold, value net of VAT).
    const Libro sellOut = LeggiLibro(controllatoFoglio(StampaArticoliMovimentati(s, o, TitoloMovimentati::SellOut)));
    // Columns 0, 3, 10, 12, 13, 15: selection, code, pieces and value bought, pieces and net value
    // sold; each month ends with its sums row.
    EXPECT_EQ(righeLibro(sellOut, {0, 3, 10, 12, 13, 15}),
              (QStringList{" -  -  -  -  -  -  - MAGGIO 2026", "|A|4|40|0|0", "||4|40|0|0", " -  -  -  -  -  -  - GIUGNO 2026",
                           "|A|6|72|2|50", "||6|72|2|50"}));
}

TEST_F(Stampe, BelowMinimumStockListsOnlyArticlesUnderTheirMinimum)
{
    // A under its minimum, B above, C at it, D below a minimum of 0.
    articolo(QStringLiteral("A"), {{"Qta", 1}, {"Scorta", 3}, {"TabTag", "T1"}});
    articolo(QStringLiteral("B"), {{"Qta", 5}, {"Scorta", 3}, {"TabTag", "T1"}});
    articolo(QStringLiteral("C"), {{"Qta", 3}, {"Scorta", 3}});
    articolo(QStringLiteral("D"), {{"Qta", -1}, {"Scorta", 0}});
    // A's and B's variants hold stock in warehouse 0; C and D have no variants.
    Esegui(QStringLiteral("UPDATE TabTag SET MG000 = 1 WHERE CodBarre = ?"), QVariantList{creaVariante(QStringLiteral("A"), 1, QStringLiteral("M"))});
    Esegui(QStringLiteral("UPDATE TabTag SET MG000 = 5 WHERE CodBarre = ?"), QVariantList{creaVariante(QStringLiteral("B"), 1, QStringLiteral("M"))});
    SelezioneStampe s;
    OpzioniStampe o;
    o.excel = true;
    o.sintesi = false;
    struct Caso {
        bool sottoScorta, soloEsistenti;
        QStringList inventario;
        QStringList export_;
    };
    // Without the filter all four; below minimum keeps A (1 < 3) and D (−1 < 0) but not C at 3;
    // only existing stock then drops D. The export lists variants with stock, so C and D never
    // appear there.
    const Caso casi[] = {
        {false, false, {"A", "B", "C", "D"}, {"A", "B"}},
        {true, false, {"A", "D"}, {"A"}},
        {true, true, {"A"}, {"A"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.sottoScorta << c.soloEsistenti);
        o.sottoScorta = c.sottoScorta;
        o.soloEsistenti = c.soloEsistenti;
        const Libro l = LeggiLibro(controllatoFoglio(StampaInventario(s, o)));
        QStringList codici;
        for (int r = 3; r < l.numeroRighe() - 1; ++r)
            codici << l.testiRiga(r).value(0);
        EXPECT_EQ(codici, c.inventario);
        const Libro e = LeggiLibro(controllatoFoglio(EsportaArticoli(s, o)));
        QStringList esportati;
        // The export's column 1 is the article code.
        for (int r = 3; r <= e.numeroRighe(); ++r)
            esportati << e.testiRiga(r).value(1);
        EXPECT_EQ(esportati, c.export_);
    }
}

TEST_F(Stampe, InventoryAgainstSalesGivesThePiecesSoldInThePeriod)
{
    // A: sold 2 + 2, 1 given back, in the period; 50 before it; its purchase is no sale. B: never sold.
    articolo(QStringLiteral("A"), {{"Qta", 5}, {"V1Iva", cent(2000).toDb()}, {"Scorta", 9}});
    articolo(QStringLiteral("B"), {{"Qta", 2}, {"V1Iva", cent(1000).toDb()}});
    movimento(QStringLiteral("A"), "VENDITA", 2, 4000);
    movimento(QStringLiteral("A"), "FATTURA VENDITA", 2, 4000, {}, QDate(2026, 3, 2));
    movimento(QStringLiteral("A"), "RESO", 1, 2000);
    movimento(QStringLiteral("A"), "ACQUISTO", 8, 8000);
    movimento(QStringLiteral("A"), "VENDITA", 50, 100000, {}, QDate(2025, 12, 31));
    const SelezioneStampe s = anno();
    OpzioniStampe o;
    o.excel = true;
    o.sintesi = false;
    o.inventarioVendita = true;
    const Libro l = LeggiLibro(controllatoFoglio(StampaInventario(s, o)));
    EXPECT_EQ(l.testiRiga(1), (QStringList{"CODICE", "BARCODE", "DESCRIZIONE", "UM", "QTA", "VENDUTI", "PREZZO", "VALORE"}));
    // A: sold 2 + 2 − 1 = 3 in the period, valued 5 × 20 = 100; B: none sold, 2 × 10 = 20; the
    // total rows leave the price empty.
    EXPECT_EQ(righeLibro(l, {0, 4, 5, 6, 7}), (QStringList{"SELEZIONE: :  -  -  -  -  - ", "A|5|3|20|100", "B|2|0|10|20",
                                                           "TOT: |7|3||120", "TOTALE|7|3||120"}));
    // On paper the column stands apart from its neighbours (see the headings test) and carries the sums.
    o.excel = false;
    const QString testo = TestoPdf(controllato(StampaInventario(s, o).percorso)).simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("VENDUTI"))) << testo.toStdString();
}

TEST_F(Stampe, SizeDetailShowsTheSizesOfThePurchasesToo)
{
    articolo(QStringLiteral("A"), {{"TabTag", "T1"}});
    movimento(QStringLiteral("A"), "ACQUISTO", 4, 4000, {{"Tgl", "M"}, {"Clr", "BLU"}});
    movimento(QStringLiteral("A"), "ACQUISTO", 2, 2000, {{"Tgl", "L"}, {"Clr", "ROSSO"}});
    const SelezioneStampe s = anno();
    OpzioniStampe o;
    o.excel = true;
    o.sintesi = false;
    for (bool dettaglio : {false, true}) {
        SCOPED_TRACE(dettaglio);
        o.dettaglioTaglie = dettaglio;
        const Libro l = LeggiLibro(controllatoFoglio(StampaAcquisti(s, o)));
        const QStringList senza{"SELEZIONE: :  -  -  -  -  - ", "A|Articolo A|4", "A|Articolo A|2", "TOT: ||6", "TOTALE||6"};
        const QStringList con{"SELEZIONE: :  -  -  -  -  - ", "A|Articolo A|4", "|   M BLU|4", "A|Articolo A|2", "|   L ROSSO|2", "TOT: ||6",
                              "TOTALE||6"};
        // With detail, each purchase row is followed by an indented row of its size and colour.
        EXPECT_EQ(righeLibro(l, {0, 2, 4}), dettaglio ? con : senza);
    }
}
