/*
 * Checks the stock movement reports. Raggruppamento folds Movimento rows into per-barcode variants
 * with counters, net amounts and averages. The PDF writers StampaMovimenti, StampaRaggruppamento
 * and StampaMovimentiCassa are checked by reading back the file they write. ParolePdf gives
 * positioned words, rigaDi and unite rebuild one printed line from them, and fineDi measures where
 * a word ends in centimetres, so each test asserts both the content and the column alignment.
 */
#include "tests/support/StampaQt.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "stock/Raggruppamento.h"
#include "stock/StampaMovimenti.h"
#include "tables/Azienda.h"
#include "tests/pdf/NegozioIntestato.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/NegozioDiProva.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Builds one movement dated 5/12/2026 for shop 01, article MAGLIA, size M, colour ROSSO. Only
// type, quantity, total, barcode and number vary, so rows that share a barcode fall into one
// variant unless a test edits them.
Movimento riga(const char* tipo, int qta, Money totale, qlonglong barcode = 1001, const char* nr = "1")
{
    Movimento m;
    m.NR = QString::fromLatin1(nr);
    m.Data = QDate(2026, 12, 5);
    m.Tipo = QString::fromLatin1(tipo);
    m.CodArt = QStringLiteral("MAGLIA");
    m.CodBarre = barcode;
    m.Desc = QStringLiteral("Maglia lana");
    m.Tgl = QStringLiteral("M");
    m.Clr = QStringLiteral("ROSSO");
    m.Qta = qta;
    m.Totale = totale;
    m.PuntoV = QStringLiteral("01");
    return m;
}

Money euro(std::int64_t e)
{
    return Money::fromEuro(e);
}

} // namespace

// Each case feeds its rows to a fresh Raggruppamento and reads its single variant. The table fixes
// the mapping: ACQUISTO counts as bought, RESO ACQUISTI as returned to supplier, ORDINE as ordered
// and RESO as returned by customers. SPOSTA is ignored, and VENDITA or any other type, such as
// SCONTRINO, counts as sold. Stock leaves orders out: bought − supplier returns − sold + customer
// returns, e.g. 0 − 0 − 3 + 1 = −2 in "reso cliente".
TEST(RaggruppamentoMovimenti, EachKindGoesToItsCounterAndTheAveragesFollow)
{
    // Expected counters, stock and money for one case; a default {} Money is expected where the
    // amount is zero or there is nothing to average.
    struct Caso {
        const char* nome;
        QList<Movimento> righe;
        int ordinato, acquistato, resoFornitore, resoCliente, venduto, giacenza;
        Money importoAcquisti, importoVendite, medioAcquisto, medioVendita;
    };
    // Amounts are net: purchases minus supplier returns (40 − 10 = 30) and sales minus customer
    // returns (60 − 20 = 40). Each average divides that amount by the net pieces, e.g. 40 / (3 −
    // 1) = 20, and 20 / 3 rounds to 6,67. When the net pieces are zero, as in "tutto reso", every
    // amount and average is expected empty.
    const Caso casi[] = {
        {"acquisto", {riga("ACQUISTO", 3, euro(30))}, 0, 3, 0, 0, 0, 3, euro(30), {}, euro(10), {}},
        {"reso a fornitore", {riga("ACQUISTO", 4, euro(40)), riga("RESO ACQUISTI", 1, euro(10))},
         0, 4, 1, 0, 0, 3, euro(30), {}, euro(10), {}},
        {"ordine", {riga("ORDINE", 5, euro(50))}, 5, 0, 0, 0, 0, 0, {}, {}, {}, {}},
        {"vendita", {riga("VENDITA", 2, euro(50))}, 0, 0, 0, 0, 2, -2, {}, euro(50), {}, euro(25)},
        {"altro tipo venduto", {riga("SCONTRINO", 1, Money::fromCents(999))},
         0, 0, 0, 0, 1, -1, {}, Money::fromCents(999), {}, Money::fromCents(999)},
        {"reso cliente", {riga("VENDITA", 3, euro(60)), riga("RESO", 1, euro(20))},
         0, 0, 0, 1, 3, -2, {}, euro(40), {}, euro(20)},
        {"sposta saltato", {riga("ACQUISTO", 2, euro(20)), riga("SPOSTA", 5, euro(100))},
         0, 2, 0, 0, 0, 2, euro(20), {}, euro(10), {}},
        {"tutto reso: nessun pezzo", {riga("ACQUISTO", 2, euro(20)), riga("RESO ACQUISTI", 2, euro(20)),
                                      riga("VENDITA", 1, euro(10)), riga("RESO", 1, euro(10))},
         0, 2, 2, 1, 1, 0, {}, {}, {}, {}},
        {"pezzi senza importo", {riga("ACQUISTO", 2, {}), riga("VENDITA", 1, {})}, 0, 2, 0, 0, 1, 1, {}, {}, {}, {}},
        {"medie al centesimo", {riga("ACQUISTO", 3, euro(20)), riga("VENDITA", 3, euro(10))},
         0, 3, 0, 0, 3, 0, euro(20), euro(10), Money::fromCents(667), Money::fromCents(333)},
        // 0,00499 a piece: one rounding gives 0,00, rounding to the ten-thousandth first 0,01.
        {"un solo arrotondamento", {riga("ACQUISTO", 10, Money::fromUnits(499))},
         0, 10, 0, 0, 0, 10, Money::fromUnits(499), {}, {}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Raggruppamento r;
        for (const Movimento& m : c.righe)
            r.aggiungi(m);
        // Every row here shares barcode 1001, so mixed types still give exactly one variant, and
        // the SPOSTA row in "sposta saltato" adds nothing to it.
        ASSERT_EQ(r.varianti().size(), 1);
        const VarianteRaggruppata& v = r.varianti().constFirst();
        EXPECT_EQ(v.ordinato, c.ordinato);
        EXPECT_EQ(v.acquistato, c.acquistato);
        EXPECT_EQ(v.resoFornitore, c.resoFornitore);
        EXPECT_EQ(v.resoCliente, c.resoCliente);
        EXPECT_EQ(v.venduto, c.venduto);
        EXPECT_EQ(v.giacenza(), c.giacenza);
        EXPECT_EQ(v.importoAcquisti, c.importoAcquisti);
        EXPECT_EQ(v.importoVendite, c.importoVendite);
        EXPECT_EQ(v.prezzoMedioAcquisto(), c.medioAcquisto);
        EXPECT_EQ(v.prezzoMedioVendita(), c.medioVendita);
    }
}

// Rows are grouped by barcode. The leading SPOSTA row with barcode 999 creates no variant, while
// 1001 and 1002 give two variants in input order. The first row of a variant fixes its descriptive
// fields, so the later 1001 sale with another CodArt and Desc only adds to the counters.
TEST(RaggruppamentoMovimenti, ABarcodeChangeStartsAVariantThatKeepsItsFirstRow)
{
    Movimento prima = riga("ACQUISTO", 2, euro(20), 1001);
    Movimento seconda = riga("VENDITA", 1, euro(15), 1001);
    seconda.Desc = QStringLiteral("descrizione cambiata");
    seconda.CodArt = QStringLiteral("ALTRO");
    Movimento altra = riga("VENDITA", 1, euro(30), 1002);
    altra.CodArt = QStringLiteral("GONNA");
    altra.Tgl = QStringLiteral("S");
    altra.Clr = QStringLiteral("NERO");
    altra.Desc = QStringLiteral("Gonna");

    Raggruppamento r;
    for (const Movimento& m : {riga("SPOSTA", 9, euro(90), 999), prima, seconda, altra})
        r.aggiungi(m);
    ASSERT_EQ(r.varianti().size(), 2);
    const VarianteRaggruppata& a = r.varianti()[0];
    EXPECT_EQ(a.CodBarre, 1001);
    EXPECT_EQ(a.CodArt, QStringLiteral("MAGLIA"));
    EXPECT_EQ(a.Desc, QStringLiteral("Maglia lana"));
    EXPECT_EQ(a.acquistato, 2);
    EXPECT_EQ(a.venduto, 1);
    const VarianteRaggruppata& b = r.varianti()[1];
    EXPECT_EQ(b.CodBarre, 1002);
    EXPECT_EQ(b.CodArt, QStringLiteral("GONNA"));
    EXPECT_EQ(b.Tgl, QStringLiteral("S"));
    EXPECT_EQ(b.Clr, QStringLiteral("NERO"));
    EXPECT_EQ(b.venduto, 1);
    EXPECT_EQ(b.importoVendite, euro(30));
}

namespace {

// PDF user space has 72 points per inch and an inch is 2.54 cm, so about 28.35 points make a
// centimetre. Dividing a word's x by this gives the ruler positions that the column checks use.
constexpr double PuntiPerCm = 72 / 2.54;

class StampaMovimentiPdf : public NegozioIntestato {};

// The words on the baseline of the n-th word reading `testo` from the top, left to right.
QList<Parola> rigaDi(QList<Parola> parole, const QString& testo, int n = 0)
{
    // stable_sort by baseline keeps the extraction order among words on one baseline. Because &&
    // skips the decrement, n counts down only on words equal to testo, so n = 1 picks the second
    // occurrence from the top. n is captured by reference, so any copies of the predicate share
    // it.
    std::stable_sort(parole.begin(), parole.end(), [](const Parola& a, const Parola& b) { return a.yMax < b.yMax; });
    const auto trovate = std::find_if(parole.begin(), parole.end(), [&](const Parola& p) { return p.testo == testo && n-- == 0; });
    if (trovate == parole.end())
        return {};
    QList<Parola> riga;
    // Words within one point of the match's baseline form its line, which tolerates small baseline
    // differences; sorting by left edge then gives reading order. A word that is not found yields
    // an empty list.
    for (const Parola& p : parole)
        if (std::abs(p.yMax - trovate->yMax) < 1)
            riga << p;
    std::sort(riga.begin(), riga.end(), [](const Parola& a, const Parola& b) { return a.xMin < b.xMin; });
    return riga;
}

// Joins the words with single spaces, so assertions compare a whole printed line whatever gaps the
// layout leaves between columns.
QString unite(const QList<Parola>& riga)
{
    QStringList testi;
    for (const Parola& p : riga)
        testi << p.testo;
    return testi.join(u' ');
}

// Where the word reading `testo` ends, in centimetres; -1 when the line has none.
double fineDi(const QList<Parola>& riga, const QString& testo)
{
    for (const Parola& p : riga)
        if (p.testo == testo)
            return p.xMax / PuntiPerCm;
    return -1;
}

QStringList pagine(const QString& percorso)
{
    // A trailing blank piece after the last form feed is dropped, so it is not counted as a page.
    QStringList p = TestoPdf(percorso).split(u'\f');
    if (!p.isEmpty() && p.constLast().trimmed().isEmpty())
        p.removeLast();
    return p;
}

} // namespace

// Prints one row of each kind with no type filter. It checks the header, that the PRELIEVO ACCONTO
// row is left out entirely (neither its customer nor its 99,00 appears), that the logo file is
// drawn, and where each figure lands.
TEST_F(StampaMovimentiPdf, ListShowsEachKindInItsColumnsAndRunningSums)
{
    QFile logo(cartella() + QStringLiteral("LOGO.BMP"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    // A small 4×2, 24-bit bitmap of one colour. The "/Img1 Do" check below looks for the PDF
    // content operator that paints an image XObject, which shows the logo was placed on the page.
    logo.write(CreaBmp(4, 2, 24, {}, [](int, int) { return 0x2040C0; }));
    logo.close();

    Movimento acquisto = riga("ACQUISTO", 5, euro(50));
    acquisto.Cliente = QStringLiteral("FORNITORE SPA");
    acquisto.Prezzo = euro(10);
    Movimento vendita = riga("VENDITA", 2, euro(40));
    vendita.Contanti = euro(40);
    vendita.Sconto = euro(20);
    Movimento ticket = riga("TICKET", 0, euro(15));
    Movimento incassoTicket = riga("INCASSO TICKET", 0, {});
    incassoTicket.Acconto = euro(25);
    Movimento prelievo = riga("PRELIEVO ACCONTO", 0, euro(99));
    prelievo.Cliente = QStringLiteral("NASCOSTO");
    const QList<Movimento> righe = {acquisto, riga("ORDINE", 3, euro(30)), riga("RESO ACQUISTI", 1, euro(10)), vendita,
                                    riga("RESO", 1, euro(20)), riga("SPOSTA", 4, {}), ticket, incassoTicket, prelievo};

    const QString percorso = controllato(StampaMovimenti(righe, QString(), QDate(2026, 12, 1), QDate(2026, 12, 13)));
    const QString testo = TestoPdf(percorso);
    for (const char* atteso : {"Negozio 01", "MODA SRL", "Via Roma 1", "55100 Lucca LU", "Tel:0583 111 - Fax: 0583 222",
                               "Partita Iva: 01234567890", "S.Op. Via Po 2 Lucca (LU)",
                               "MOVIMENTI DAL: 01/12/2026 AL 13/12/2026", "Foglio: 00001", "13/12/2026",
                               "www.moda.it", "info@moda.it", "FORNITORE SPA"})
        EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
    EXPECT_FALSE(testo.contains(QLatin1String("NASCOSTO")));
    EXPECT_FALSE(testo.contains(QLatin1String("99,00")));
    EXPECT_TRUE(ContenutoPdf(percorso).contains("/Img1 Do"));

    // Type, quantity column (purchases end at 11.8, sales at 13) and amount column of each row.
    const QList<Parola> parole = ParolePdf(percorso);
    // Types print as three-letter codes. Supplier and customer returns show their quantity as −1.
    // Order and move rows carry a quantity but no checked amount, and ticket rows carry an amount
    // but no checked quantity. Purchase-side amounts end at 17.3 or 18.8 cm by direction.
    const struct { const char* tipo; const char* qta; double colonna; const char* importo; double colonnaImporto; } casi[] = {
        {"ACQ", "5", 11.8, "50,00", 17.3},
        {"ORD", "3", 11.8, nullptr, 0},
        {"RAC", "-1", 11.8, "10,00", 18.8},
        {"VEN", "2", 13, "40,00", 18.8},
        {"RVE", "-1", 13, "20,00", 17.3},
        {"SPO", "4", 11.8, nullptr, 0},
        {"TIC", nullptr, 0, "15,00", 18.8},
        {"INC", nullptr, 0, "25,00", 18.8},
    };
    for (const auto& c : casi) {
        const QList<Parola> r = rigaDi(parole, QLatin1String(c.tipo));
        SCOPED_TRACE(unite(r).toStdString());
        ASSERT_FALSE(r.isEmpty()) << c.tipo;
        if (c.qta) {
            EXPECT_NEAR(fineDi(r, QLatin1String(c.qta)), c.colonna, 0.05);
        }
        if (c.importo) {
            EXPECT_NEAR(fineDi(r, QLatin1String(c.importo)), c.colonnaImporto, 0.05);
        }
    }
    // The sale row prints more than its total at 18.8 cm; its last word must be the cash.
    const QList<Parola> venduta = rigaDi(parole, QStringLiteral("VEN"));
    EXPECT_NEAR(fineDi(venduta, QStringLiteral("20,00")), 15.8, 0.05);  // the discount
    ASSERT_EQ(venduta.constLast().testo, QStringLiteral("40,00"));  // the cash taken, under "Incasso"
    EXPECT_NEAR(venduta.constLast().xMax / PuntiPerCm, 20.5, 0.05);

    // Bought 5 − 1, sold 2 − 1; out: purchase, customer return; in: supplier return, sale, tickets.
    const QList<Parola> totali = rigaDi(parole, QStringLiteral("TOTALI:"));
    // ORDINATO prints with decimals (3,00) while stock is whole: 3 = (5 − 1) − (2 − 1). The money
    // sums are 70 = 50 purchase + 20 customer return and 90 = 10 supplier return + 40 sale + 15
    // ticket + 25 ticket deposit, and the final 40 is the cash. Neither the order's 30 nor the
    // SPOSTA quantity 4 is added anywhere.
    EXPECT_EQ(unite(totali), QStringLiteral("TOTALI: ORDINATO: 3,00 ESISTENZA: 3 4 1 70,00 90,00 40,00"));
    EXPECT_NEAR(fineDi(totali, QStringLiteral("4")), 11.8, 0.05);
    EXPECT_NEAR(fineDi(totali, QStringLiteral("1")), 13, 0.05);
    EXPECT_NEAR(fineDi(totali, QStringLiteral("70,00")), 17.3, 0.05);
    EXPECT_NEAR(fineDi(totali, QStringLiteral("90,00")), 18.8, 0.05);
    EXPECT_NEAR(fineDi(totali, QStringLiteral("40,00")), 20.5, 0.05);
}

// With no rows, the title still follows the type filter. ACQUISTO and VENDITA name their kind with
// the dates, RESO ACQUISTI prints RESO A FORNITORE with no DAL: range, and an unknown type falls
// back to MOVIMENTI. The totals line is printed anyway, with every figure at zero.
TEST_F(StampaMovimentiPdf, TitleFollowsTheTypeAndAnEmptyListStillHasItsTotals)
{
    const struct { const char* tipo; const char* titolo; } casi[] = {
        {"ACQUISTO", "ACQUISTI DAL: 01/12/2026 AL 13/12/2026"},
        {"VENDITA", "VENDITE DAL: 01/12/2026 AL 13/12/2026"},
        {"RESO ACQUISTI", "RESO A FORNITORE"},
        {"NOT", "MOVIMENTI DAL: 01/12/2026 AL 13/12/2026"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        const QString percorso =
            controllato(StampaMovimenti({}, QLatin1String(c.tipo), QDate(2026, 12, 1), QDate(2026, 12, 13)));
        const QList<Parola> parole = ParolePdf(percorso);
        // The title's first word locates its line; endsWith allows other words printed earlier on
        // the same baseline.
        const QString titolo = unite(rigaDi(parole, QString::fromLatin1(c.titolo).section(u' ', 0, 0)));
        EXPECT_TRUE(titolo.endsWith(QLatin1String(c.titolo))) << titolo.toStdString();
        if (QLatin1String(c.tipo) == QLatin1String("RESO ACQUISTI")) {
            EXPECT_FALSE(titolo.contains(QLatin1String("DAL:")));
        }
        EXPECT_EQ(unite(rigaDi(parole, QStringLiteral("TOTALI:"))),
                  QStringLiteral("TOTALI: ORDINATO: 0,00 ESISTENZA: 0 0 0 0,00 0,00 0,00"));
    }
}

// 46 sale rows give one page and 47 give two. Each page ends with the running stock, so the first
// page shows −46 and the second carries on to −47 instead of restarting.
TEST_F(StampaMovimentiPdf, AFullPageEndsWithItsTotalsAndTheNextPageGoesOn)
{
    const struct { int righe; QStringList esistenze; } casi[] = {
        {46, {"-46"}},
        {47, {"-46", "-47"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.righe);
        const QList<Movimento> righe(c.righe, riga("VENDITA", 1, euro(10)));
        const QStringList fogli = pagine(controllato(StampaMovimenti(righe, QString(), QDate(2026, 12, 1), QDate(2026, 12, 13))));
        ASSERT_EQ(fogli.size(), c.esistenze.size());
        for (int i = 0; i < fogli.size(); ++i) {
            // Page numbers are zero-padded to five digits, e.g. Foglio: 00002. The \b in the stock
            // pattern stops −46 from matching the start of a longer number such as −460.
            EXPECT_TRUE(fogli[i].contains(QStringLiteral("Foglio: %1").arg(i + 1, 5, 10, QChar(u'0')))) << fogli[i].toStdString();
            EXPECT_TRUE(fogli[i].contains(QRegularExpression(QStringLiteral("ESISTENZA:\\s+") + c.esistenze[i] + QStringLiteral("\\b"))))
                << fogli[i].toStdString();
        }
    }
}

// Two variants, 1001 and 1002, each print a heading line (article, barcode, size/colour) and then
// a description line with the figures. For 1001, stock is 4 − 3 + 1 = 2, the purchase average is
// 40 / 4 = 10,00, and sales of 60 − 20 = 40,00 over 3 − 1 pieces average 20,00. Nothing of 1002
// was sold, so its line stops at two zero counters with no average or amount.
TEST_F(StampaMovimentiPdf, GroupedReportPrintsTwoLinesPerVariantAndTheColumnSums)
{
    Raggruppamento r;
    for (const Movimento& m : {riga("ACQUISTO", 4, euro(40), 1001), riga("VENDITA", 3, euro(60), 1001),
                               riga("RESO", 1, euro(20), 1001), riga("ORDINE", 2, {}, 1002), riga("ACQUISTO", 6, euro(90), 1002),
                               riga("RESO ACQUISTI", 1, euro(15), 1002)})
        r.aggiungi(m);
    const QString percorso = controllato(StampaRaggruppamento(r.varianti(), QDate(2026, 12, 1), QDate(2026, 12, 13)));
    const QString testo = TestoPdf(percorso);
    EXPECT_TRUE(testo.contains(QLatin1String("MOVIMENTI DAL: 01/12/2026 AL 13/12/2026"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QLatin1String("MAGLIA 1001 M/ROSSO"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QLatin1String("MAGLIA 1002 M/ROSSO"))) << testo.toStdString();

    const QList<Parola> parole = ParolePdf(percorso);
    // Stock, bought, ordered, returned to supplier, average and amount; returned by customers,
    // sold, average and amount.
    EXPECT_EQ(unite(rigaDi(parole, QStringLiteral("Maglia"), 0)),
              QStringLiteral("Maglia lana 2 4 0 0 10,00 40,00 1 3 20,00 40,00"));
    EXPECT_EQ(unite(rigaDi(parole, QStringLiteral("Maglia"), 1)), QStringLiteral("Maglia lana 5 6 2 1 15,00 75,00 0 0"));
    const QList<Parola> totali = rigaDi(parole, QStringLiteral("TOTALI"));
    // The totals add counters and amounts but print no averages: stock 2 + 5 = 7 and purchases 40
    // + 75 = 115,00. "TOTALI" and its colon come out as separate words.
    EXPECT_EQ(unite(totali), QStringLiteral("TOTALI : 7 10 2 1 115,00 1 3 40,00"));
    EXPECT_NEAR(fineDi(totali, QStringLiteral("115,00")), 13.6, 0.05);
    EXPECT_NEAR(fineDi(totali, QStringLiteral("40,00")), 20.2, 0.05);
}

// Rows are grouped by NR. Each operation gets one heading, taken from its first row with the time
// cut to minutes, and its own sums. The grand totals add up the operations.
TEST_F(StampaMovimentiPdf, CashPrintGroupsByOperationWithItsSums)
{
    Movimento a = riga("VENDITA", 1, euro(30), 1001, "12");
    a.Cliente = QStringLiteral("ROSSI");
    a.orario = QStringLiteral("10:15:00");
    a.AMPM = QStringLiteral("AM");
    a.Oper = QStringLiteral("ANNA");
    a.Contanti = euro(50);
    Movimento b = riga("VENDITA", 1, euro(20), 1002, "12");
    Movimento c = riga("VENDITA", 2, euro(40), 1001, "13");
    c.Contanti = euro(20);
    c.Pos = euro(10);
    c.Abbuono = Money::fromCents(50);
    Movimento d = riga("RESO", 1, euro(10), 1001, "13");
    Movimento e = riga("STORNO", 0, {}, 0, "13");
    e.Contanti = euro(5);
    e.Acconto = euro(5);

    const QString percorso = controllato(StampaMovimentiCassa({a, b, c, d, e}));
    const QString testo = TestoPdf(percorso);
    EXPECT_TRUE(testo.contains(QLatin1String("MOVIMENTI DI CASSA"))) << testo.toStdString();
    EXPECT_EQ(testo.count(QStringLiteral("Nr. 12")), 1);
    EXPECT_EQ(testo.count(QStringLiteral("Nr. 13")), 1);

    const QList<Parola> parole = ParolePdf(percorso);
    EXPECT_EQ(unite(rigaDi(parole, QStringLiteral("Nr."), 0)), QStringLiteral("Nr. 12 05/12/2026 10:15 AM ANNA ROSSI"));
    // The customer return takes its total off; the reversal's cash is left out.
    EXPECT_EQ(unite(rigaDi(parole, QStringLiteral("operazione"), 0)),
              QStringLiteral("Tot. operazione 12 Totale: 50,00 Contanti: 50,00 Abbuono: 0,00 Pos: 0,00"));
    // Operation 13 has Totale 30 = 40 − 10 for the RESO. Its Contanti of 20 leaves out the
    // STORNO's 5, and Abbuono and Pos come from sale row c.
    EXPECT_EQ(unite(rigaDi(parole, QStringLiteral("operazione"), 1)),
              QStringLiteral("Tot. operazione 13 Totale: 30,00 Contanti: 20,00 Abbuono: 0,50 Pos: 10,00"));
    // Grand totals: 50 + 30 = 80 and 50 + 20 = 70.
    EXPECT_EQ(unite(rigaDi(parole, QStringLiteral("TOTALI:"))),
              QStringLiteral("TOTALI: Totale: 80,00 Contanti: 70,00 Abbuono: 0,50 Pos: 10,00"));
    const QList<Parola> storno = rigaDi(parole, QStringLiteral("STORNO"));
    // The reversal row still prints its 5,00, ending at 19 cm, even though that amount is kept out
    // of the sums.
    EXPECT_NEAR(fineDi(storno, QStringLiteral("5,00")), 19, 0.05);
    // Each operation's head comes before its rows and its sums after them.
    const auto y = [&](const QString& t, int n) { return rigaDi(parole, t, n).value(0).yMax; };
    EXPECT_LT(y(QStringLiteral("Nr."), 0), y(QStringLiteral("VENDITA"), 0));
    EXPECT_LT(y(QStringLiteral("VENDITA"), 1), y(QStringLiteral("operazione"), 0));
    EXPECT_LT(y(QStringLiteral("operazione"), 0), y(QStringLiteral("Nr."), 1));
    EXPECT_LT(y(QStringLiteral("STORNO"), 0), y(QStringLiteral("operazione"), 1));
}
