/*
 * Tests the document model: kind lookup, row and total recomputation, bounds checks and rental
 * rows. Kinds come from TipoDocumentoNumero by number, or with true as second argument for the
 * supplier side, and from TipoDocumentoDi by type name. Ricalcola writes each row's ValP, Timp and
 * Tiva and returns a TotaliDocumento with a per-rate split, while totali() gives totals from the
 * rows as they stand without a prior Ricalcola. fuoriLimite returns an empty string for a document
 * within bounds and a warning text otherwise, and RigheNoleggio turns meter readings into rows
 * that Ricalcola prices like any other.
 */
#include "tests/support/StampaQt.h"
#include "documents/Documento.h"
#include "core/Limiti.h"
#include "tables/Contatori.h"

#include <gtest/gtest.h>

namespace {

// The literal must be one Money::parse accepts, with a dot as decimal separator as in "12.35",
// because its result is dereferenced directly.
Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

// Builds a priced row with code ART; discount is a percent and defaults to none. TotP is left
// unset, so the row is priced from quantity, price and discount unless a test sets it.
RigaDocumento riga(double qta, const char* prezzo, double aliquota, double sconto = 0, bool omaggio = false)
{
    RigaDocumento r;
    r.CodP = QStringLiteral("ART");
    r.QtaP = qta;
    r.PrezzoP = euro(prezzo);
    r.Aiva = aliquota;
    r.Sconto = sconto;
    r.Omaggio = omaggio;
    return r;
}

} // namespace

TEST(TipiDocumento, EachKindHasItsTitleTypeCodeAndEffects)
{
    // Number 1 has no kind, and 3 and 12 both print as D.D.T.
    const struct { int numero; const char* titolo; const char* tipo; const char* codice; bool magazzino; bool primaNota; } casi[] = {
        {0, "PREVENTIVO", "PREVENTIVO", "PR", false, false},
        {2, "SCONTRINO", "SCONTRINO", "SC", true, true},
        {3, "D.D.T.", "DDT", "DD", true, false},
        {4, "FATTURA VENDITA", "FATTURA VENDITA", "FV", true, true},
        {5, "ORDINE", "ORDINE", "OR", true, false},
        {6, "NOTA DI CONSEGNA", "NOTA DI CONSEGNA", "CO", true, false},
        {7, "NOTA CREDITO", "NOTA DI CREDITO", "NC", true, true},
        {8, "PREVENTIVO RIPARAZIONE", "PREVENTIVO RIP.", "RI", true, false},
        {9, "FATTURA IMMEDIATA", "FATTURA IMMEDIATA", "FS", true, true},
        {10, "FT IVA AG.", "FATTURA IVA AGEV.", "PC", true, true},
        {11, "FATTURA DIFFERITA", "FATTURA DIFFERITA", "FD", false, true},
        {12, "D.D.T.", "DDT", "DD", true, false},
        {13, "NOLEGGIO", "NOLEGGIO", "NO", false, true},
    };
    for (const auto& c : casi) {
        const auto t = TipoDocumentoNumero(c.numero);
        ASSERT_TRUE(t) << c.numero;
        EXPECT_EQ(t->numero, c.numero);
        EXPECT_EQ(t->titolo, c.titolo) << c.numero;
        EXPECT_EQ(t->tipo, c.tipo) << c.numero;
        EXPECT_EQ(t->codice, c.codice) << c.numero;
        EXPECT_EQ(t->magazzino, c.magazzino) << c.numero;
        EXPECT_EQ(t->primaNota, c.primaNota) << c.numero;
    }
    // 1 is the gap in the numbering and 14 lies past the last kind, so both lookups come back
    // empty.
    EXPECT_FALSE(TipoDocumentoNumero(1));
    EXPECT_FALSE(TipoDocumentoNumero(14));
    // On the supplier side the DDT takes code DF while the sales invoice keeps FV.
    EXPECT_EQ(TipoDocumentoNumero(3, true)->codice, "DF");
    EXPECT_TRUE(TipoDocumentoNumero(12, true)->ddtFornitore());
    EXPECT_EQ(TipoDocumentoNumero(4, true)->codice, "FV");
    EXPECT_EQ(TipoDocumentoDi("NOTA DI CREDITO")->numero, 7);
    EXPECT_EQ(TipoDocumentoDi("DDT")->codice, "DD");

    Documento d;
    d.tipo = *TipoDocumentoNumero(4);
    d.testata.NrDoc = 15;
    // The reference joins the document number and the kind's code with a slash: 15 and FV give
    // 15/FV.
    EXPECT_EQ(d.riferimento(), "15/FV");
}

// What a kind does is a column of the kinds table, never its number: a wrong column sends a
// kind to another counter, moves stock it should not, prints it under another title or prices
// its rows wrongly.
TEST(TipiDocumento, EveryBehaviourOfAKindIsOneOfItsColumns)
{
    // Pointers to the bool members, so each case lists only its true columns and every other one
    // is checked false.
    const QList<std::pair<QString, bool TipoDocumento::*>> colonne = {
        {"magazzino", &TipoDocumento::magazzino},         {"primaNota", &TipoDocumento::primaNota},
        {"ddt", &TipoDocumento::ddt},                     {"preventivo", &TipoDocumento::preventivo},
        {"riparazione", &TipoDocumento::riparazione},     {"noleggio", &TipoDocumento::noleggio},
        {"ivaAgevolata", &TipoDocumento::ivaAgevolata},   {"prezzoAcquisto", &TipoDocumento::prezzoAcquisto},
        {"righeConsegnate", &TipoDocumento::righeConsegnate}, {"numeroFiscale", &TipoDocumento::numeroFiscale},
        {"notaAzienda", &TipoDocumento::notaAzienda},     {"prezziFacoltativi", &TipoDocumento::prezziFacoltativi},
    };
    // Numbers 3 and 12 share one set of columns.
    const QStringList ddt = {"magazzino", "ddt", "notaAzienda", "prezziFacoltativi"};
    const struct {
        int numero;
        const char* contatore;    // the NumDoc column its number comes from
        const char* titoloStampa;
        QStringList vere;         // the columns set; every other one is not
    } casi[] = {
        {0, "NumP", "PREVENTIVO", {"preventivo"}},
        {2, "NumR", "SCONTRINO FISCALE", {"magazzino", "primaNota", "numeroFiscale"}},
        {3, "NumD", "D.D.T.", ddt},
        {4, "NumF", "FATTURA VENDITA", {"magazzino", "primaNota"}},
        {5, "NumO", "ORDINE", {"magazzino", "prezzoAcquisto", "notaAzienda"}},
        {6, "NumCO", "", {"magazzino"}},
        {7, "NumC", "NOTA DI CREDITO", {"magazzino", "primaNota"}},
        {8, "NumS", "PREVENTIVO RIPARAZIONE", {"magazzino", "riparazione"}},
        {9, "NumG", "FATTURA VENDITA", {"magazzino", "primaNota"}},
        {10, "NumPC", "FATTURA VENDITA", {"magazzino", "primaNota", "ivaAgevolata"}},
        {11, "NumF", "", {"primaNota", "righeConsegnate"}}, // one series with the invoices
        {12, "NumD", "D.D.T.", ddt},
        {13, "NumN", "NOLEGGIO", {"primaNota", "noleggio"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.numero);
        const auto t = TipoDocumentoNumero(c.numero);
        ASSERT_TRUE(t);
        // Kinds 4 and 11 map to the same NumF column, so deferred invoices take numbers from the
        // invoice series.
        EXPECT_EQ(ColonnaContatore(t->contatore), c.contatore);
        EXPECT_EQ(t->titoloStampa, c.titoloStampa);
        for (const auto& [nome, colonna] : colonne)
            EXPECT_EQ((*t).*colonna, c.vere.contains(nome)) << nome.toStdString();
    }
    // Only the second argument makes a DDT a supplier's one; the same number without it is not.
    EXPECT_TRUE(TipoDocumentoNumero(3, true)->ddtFornitore());
    EXPECT_FALSE(TipoDocumentoNumero(3)->ddtFornitore());
}

// Row value holds VAT, taxable is value divided by one plus the rate: 12,35 less 10 % is 11,11,
// times 3 is 33,33, taxable 33,33 / 1,22 = 27,32 and VAT 6,01. A negative discount leaves the
// price whole, and a gift, a zero price or a 100 % discount give zero.
TEST(Ricalcola, LineValuesTaxableAndVat)
{
    const struct {
        const char* caso;
        RigaDocumento riga;
        const char* valore;
        const char* imponibile;
        const char* imposta;
    } casi[] = {
        {"12,35 scontato del 10 % = 11,11, per 3 al 22 %", riga(3, "12.35", 22, 10), "33.33", "27.32", "6.01"},
        {"senza sconto il prezzo resta intero", riga(2, "10.005", 22), "20.01", "16.40", "3.61"},
        {"uno sconto negativo non aggiunge nulla", riga(1, "10", 22, -5), "10.00", "8.20", "1.80"},
        {"aliquota zero", riga(4, "2.50", 0), "10.00", "10.00", "0.00"},
        {"al 4 %", riga(1, "104", 4), "104.00", "100.00", "4.00"},
        {"una riga a credito tiene il segno", riga(-2, "61", 22), "-122.00", "-100.00", "-22.00"},
        {"omaggio", riga(2, "30", 22, 0, true), "0", "0", "0"},
        {"prezzo nullo", riga(2, "0", 22), "0", "0", "0"},
        {"sconto totale", riga(1, "10", 22, 100), "0", "0", "0"},
    };
    for (const auto& c : casi) {
        Documento d;
        d.righe = {c.riga};
        Ricalcola(d);
        EXPECT_EQ(d.righe[0].ValP, euro(c.valore)) << c.caso;
        EXPECT_EQ(d.righe[0].Timp, euro(c.imponibile)) << c.caso;
        EXPECT_EQ(d.righe[0].Tiva, euro(c.imposta)) << c.caso;
    }
}

TEST(Ricalcola, DocumentDiscountExpensesGiftsAndTheVatSplit)
{
    Documento d;
    d.righe = {riga(3, "12.35", 22, 10), riga(1, "55", 10), riga(2, "30", 22, 0, true), riga(1, "104", 4), riga(1, "20", 22)};
    d.testata.Spese = euro("7.50");
    d.testata.Acconto = euro("50");
    TotaliDocumento senza = Ricalcola(d);
    // Pieces include the gift row: 3 + 1 + 2 + 1 + 1 = 8.
    EXPECT_EQ(senza.pezzi, 8);
    // Gross is the row values, the gift counting nothing: 33,33 + 55 + 104 + 20.
    EXPECT_EQ(senza.lordo, euro("212.33"));
    // 27,32 + 50,00 + 100,00 + 16,39 and 6,01 + 5,00 + 4,00 + 3,61
    EXPECT_EQ(senza.imponibile, euro("193.71"));
    EXPECT_EQ(senza.imposta, euro("18.62"));
    // Total adds the 7,50 expenses to taxable and VAT; the 50 deposit is not taken off here.
    EXPECT_EQ(senza.totale, euro("219.83"));

    // The discount is taken off each rate's value, and each rate's taxable and VAT come from
    // what is left: discounting taxable and VAT totals on their own would give VAT 17,69 and a
    // 22 % line of 41,52 + 9,14, whose VAT is not 22 % of its taxable.
    d.testata.Aliq = 5;
    const TotaliDocumento t = Ricalcola(d);
    EXPECT_EQ(t.lordo, euro("212.33"));      // before the document discount
    EXPECT_EQ(t.sconto, euro("10.62"));      // 5,20 + 2,75 + 2,67
    EXPECT_EQ(t.imponibile, euro("184.02"));
    EXPECT_EQ(t.imposta, euro("17.68"));
    EXPECT_EQ(t.totale, euro("209.20"));     // 184,02 + 17,68 + 7,50
    // The amount due is the total less the 50 deposit: 209,20 − 50.
    EXPECT_EQ(t.importo, euro("159.20"));
    // totali() agrees with what Ricalcola returned for the same rows.
    EXPECT_EQ(d.totali().totale, t.totale);

    // One entry per rate in ascending order; the gift's 22 % adds nothing to that rate.
    ASSERT_EQ(t.perAliquota.size(), 3);
    const struct { double aliquota; const char* imponibile; const char* imposta; } split[] = {
        {4, "95.00", "3.80"}, {10, "47.50", "4.75"}, {22, "41.52", "9.13"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.perAliquota[i].aliquota, split[i].aliquota);
        EXPECT_EQ(t.perAliquota[i].imponibile, euro(split[i].imponibile)) << split[i].aliquota;
        EXPECT_EQ(t.perAliquota[i].imposta, euro(split[i].imposta)) << split[i].aliquota;
    }
}

// Per rate a taxable in cents and its VAT, taxable × rate to the cent; the totals are the sums
// of those lines, so the summary always adds up to the boxes.
TEST(Ricalcola, TheVatSummaryAddsUpInCents)
{
    const struct {
        const char* caso;
        QList<RigaDocumento> righe;
        double sconto;
        const char* imponibile;
        const char* imposta;
        const char* totale;
    } casi[] = {
        // the price to the cent first, then its discount: 10,01 less 1,00; a discount on the
        // four-decimal price would make 9,0045 a piece and 18,01
        {"sconto di riga su un prezzo a quattro decimali", {riga(2, "10.0050", 22, 10)}, 0, "14.77", "3.25", "18.02"},
        // the line's own VAT would be 1,2325 and the total 6,8325: the summary is in cents
        {"valori di riga a quattro decimali", {riga(3, "2.2775", 22)}, 0, "5.60", "1.23", "6.83"},
        // 7 % off each rate (31,00 and 9,39) gives 25,41 + 8,54; 7 % off the taxable total gives
        // 33,94, under a split that sums to 33,95
        {"sconto del documento su due aliquote", {riga(1, "33.33", 22), riga(1, "10.10", 10)}, 7, "33.95", "6.44", "40.39"},
        {"un reso abbassa la sua aliquota", {riga(2, "61", 22), riga(-1, "61", 22)}, 0, "50.00", "11.00", "61.00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Documento d;
        d.righe = c.righe;
        d.testata.Aliq = c.sconto;
        const TotaliDocumento t = Ricalcola(d);
        EXPECT_EQ(t.imponibile, euro(c.imponibile));
        EXPECT_EQ(t.imposta, euro(c.imposta));
        EXPECT_EQ(t.totale, euro(c.totale));
        Money imponibili, imposte;
        for (const IvaAliquota& a : t.perAliquota) {
            // Each rate's taxable is whole cents, and its VAT is that taxable times the rate
            // rounded to the cent, not the sum of the rows' VAT.
            EXPECT_EQ(a.imponibile, a.imponibile.rounded(2)) << a.aliquota;
            EXPECT_EQ(a.imposta, a.imponibile.percentRounded(a.aliquota, 2)) << a.aliquota;
            imponibili += a.imponibile;
            imposte += a.imposta;
        }
        // The per-rate lines sum exactly to the totals, so the printed summary matches the boxes.
        EXPECT_EQ(imponibili, t.imponibile);
        EXPECT_EQ(imposte, t.imposta);
    }
}

TEST(Ricalcola, TotalsAreAlwaysTheRowsOfNow)
{
    Documento d;
    d.righe = {riga(1, "10", 22)};
    EXPECT_EQ(d.totali().totale, euro("10"));
    d.righe << riga(2, "5", 22); // no recomputation asked
    EXPECT_EQ(d.totali().totale, euro("20"));
    // 10 % off 20 leaves 18; the 8 deposit leaves 10 to pay.
    d.testata.Aliq = 10;
    d.testata.Acconto = euro("8");
    EXPECT_EQ(d.totali().totale, euro("18"));
    EXPECT_EQ(d.totali().importo, euro("10"));
    d.righe.removeFirst();
    // Gross is taken before the document discount, so the remaining 2 × 5 row gives 10.
    EXPECT_EQ(d.totali().lordo, euro("10"));
}

TEST(Ricalcola, AValueEnteredIsWhatTheRowIsWorth)
{
    // 199,00 typed on a 259,00 article: the percent shown (23,17) would make 198,99 a piece
    RigaDocumento netto = riga(3, "259", 22, 23.17);
    // A TotP set on the row is taken as its value over price, quantity and discount: here 597
    // rather than 3 × 198,99.
    netto.TotP = euro("597");
    // 1.234,56 less 234,56 euro, ten of them
    RigaDocumento euroScontati = riga(10, "1234.56", 22, 19);
    // 19 % off 1.234,56 is 999,99, and ten of them 9.999,90, a cent per piece short of the 10.000
    // entered.
    euroScontati.TotP = euro("10000");
    // three pieces sold at the till for 100,00 together
    RigaDocumento cassa = riga(3, "40", 22, 16.67);
    // 40 less 16,67 % is 33,33 a piece and 99,99 for three; the entered 100 wins.
    cassa.TotP = euro("100");
    const struct { const char* caso; RigaDocumento riga; const char* valore; } casi[] = {
        {"prezzo netto digitato", netto, "597"},
        {"sconto in euro", euroScontati, "10000"},
        {"riga di cassa", cassa, "100"},
    };
    for (const auto& c : casi) {
        Documento d;
        d.righe = {c.riga};
        EXPECT_EQ(Ricalcola(d).lordo, euro(c.valore)) << c.caso;
        EXPECT_EQ(d.righe[0].ValP, euro(c.valore)) << c.caso;
    }
}

TEST(Ricalcola, TheFlatRateSchemeTakesEveryRowToItsRate)
{
    Documento d;
    d.righe = {riga(1, "122", 22), riga(2, "10", 10)};
    // In the flat-rate scheme Ricalcola rewrites every row's rate to 0, so the two rates fold into
    // one 0 % entry and the total is 122 + 20 with no VAT.
    d.regimeMinimo = true;
    const TotaliDocumento t = Ricalcola(d);
    ASSERT_EQ(t.perAliquota.size(), 1);
    EXPECT_EQ(t.perAliquota[0].aliquota, 0);
    EXPECT_EQ(t.imposta, Money());
    EXPECT_EQ(t.totale, euro("142"));
    for (const RigaDocumento& r : d.righe) {
        EXPECT_EQ(r.Aiva, 0);
        EXPECT_EQ(r.Tiva, Money());
    }
}

TEST(Documento, RefusesQuantitiesAndAmountsBeyondTheBounds)
{
    const auto conRiga = [](RigaDocumento r) {
        Documento d;
        d.righe = {riga(1, "10", 22), r};
        return d;
    };
    // A 10^12 price times 1000 pieces, with TotP also at 10^12.
    RigaDocumento enorme = riga(1000, "1000000000000", 22);
    enorme.TotP = Money::fromEuro(1000000000000);
    Documento spese = conRiga(riga(1, "5", 22));
    spese.testata.Spese = Money::fromEuro(900000000000000);
    Documento scontoLungo = conRiga(riga(1, "5", 22));
    scontoLungo.testata.Aliq = 12345678901234567890.0;
    const struct { const char* caso; Documento documento; QString motivo; } casi[] = {
        {"99.999 pezzi", conRiga(riga(99999, "10", 22)), {}},
        {"un reso", conRiga(riga(-3, "10", 22)), {}},
        {"100.000 pezzi", conRiga(riga(100000, "10", 22)), AvvisoQuantitaFuoriLimite},
        {"un codice a barre nella quantita'", conRiga(riga(8001234567890, "10", 22)), AvvisoQuantitaFuoriLimite},
        {"3 miliardi", conRiga(riga(3000000000.0, "10", 22)), AvvisoQuantitaFuoriLimite},
        {"10^12 euro per 1000", conRiga(enorme), AvvisoImportoFuoriLimite},
        {"uno sconto di 20 cifre", conRiga(riga(1, "10", 22, 12345678901234567890.0)), AvvisoImportoFuoriLimite},
        {"sconto del documento di 20 cifre", scontoLungo, AvvisoImportoFuoriLimite},
        {"spese oltre il limite", spese, AvvisoImportoFuoriLimite},
    };
    for (const auto& c : casi)
        EXPECT_EQ(c.documento.fuoriLimite(), c.motivo) << c.caso;
    // The warning must be non-empty, or a refused document would compare equal to one within
    // bounds.
    EXPECT_FALSE(AvvisoQuantitaFuoriLimite.isEmpty());
}

TEST(Ricalcola, ADiscountThatLeavesNothingGivesZero)
{
    Documento d;
    d.righe = {riga(1, "10", 22)};
    // A 100 % document discount zeroes taxable and VAT, leaving only the 3 of expenses in the
    // total.
    d.testata.Aliq = 100;
    d.testata.Spese = euro("3");
    const TotaliDocumento t = Ricalcola(d);
    EXPECT_EQ(t.imponibile, Money());
    EXPECT_EQ(t.imposta, Money());
    EXPECT_EQ(t.totale, euro("3"));
}

// Each machine's reading yields three rows: the fee, then black and white and colour copies beyond
// those included.
TEST(RigheNoleggio, FeeAndCopiesBeyondTheIncludedOnesForEachMachine)
{
    LetturaNoleggio l;
    // Black and white: 13.500 less 10.000 is 3.500 copies, 3.000 included leave 500, at 0,012 a
    // copy 6,00.
    l.prima = {euro("80"), 10000, 2000, 13500, 2300, euro("0.012"), euro("0.08"), 3000, 500};
    QList<RigaDocumento> righe = RigheNoleggio(l);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].DesP, "CANONE");
    EXPECT_EQ(righe[0].UM, "PZ");
    EXPECT_EQ(righe[0].QtaP, 1);
    EXPECT_EQ(righe[0].PrezzoP, euro("80"));
    EXPECT_EQ(righe[1].DesP, "ECCEDENZA B/N");
    EXPECT_EQ(righe[1].UM, "PG");
    EXPECT_EQ(righe[1].QtaP, 500);
    EXPECT_EQ(righe[1].TotP, euro("6"));
    EXPECT_EQ(righe[2].DesP, "ECCEDENZA CLR");
    EXPECT_EQ(righe[2].QtaP, 0); // 300 copies made, 500 included: no refund
    // Every rental row carries code ! and rate 22, whatever the reading.
    for (const RigaDocumento& r : righe) {
        EXPECT_EQ(r.CodP, "!");
        EXPECT_EQ(r.Aiva, 22);
    }

    // A second machine adds three more rows: fee 40, and 1.300 − 100 = 1.200 copies less 1.000
    // included leave 200, at 0,01 worth 2.
    l.seconda = {euro("40"), 100, 0, 1300, 0, euro("0.01"), euro("0"), 1000, 0};
    righe = RigheNoleggio(l);
    ASSERT_EQ(righe.size(), 6);
    EXPECT_EQ(righe[3].PrezzoP, euro("40"));
    EXPECT_EQ(righe[4].QtaP, 200);

    Documento d;
    d.righe = righe;
    EXPECT_EQ(Ricalcola(d).totale, euro("128")); // 80 + 6 + 40 + 2
}
