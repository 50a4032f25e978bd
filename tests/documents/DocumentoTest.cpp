#include "tests/support/StampaQt.h"
#include "documents/Documento.h"
#include "tables/Contatori.h"

#include <gtest/gtest.h>

namespace {

Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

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
    EXPECT_FALSE(TipoDocumentoNumero(1));
    EXPECT_FALSE(TipoDocumentoNumero(14));
    EXPECT_EQ(TipoDocumentoNumero(3, true)->codice, "DF");
    EXPECT_TRUE(TipoDocumentoNumero(12, true)->ddtFornitore());
    EXPECT_EQ(TipoDocumentoNumero(4, true)->codice, "FV");
    EXPECT_EQ(TipoDocumentoDi("NOTA DI CREDITO")->numero, 7);
    EXPECT_EQ(TipoDocumentoDi("DDT")->codice, "DD");

    Documento d;
    d.tipo = *TipoDocumentoNumero(4);
    d.testata.NrDoc = 15;
    EXPECT_EQ(d.riferimento(), "15/FV");
}

// What a kind does is a column of the kinds table, never its number: a wrong column sends a
// kind to another counter, moves stock it should not, prints it under another title or prices
// its rows wrongly.
TEST(TipiDocumento, EveryBehaviourOfAKindIsOneOfItsColumns)
{
    const QList<std::pair<QString, bool TipoDocumento::*>> colonne = {
        {"magazzino", &TipoDocumento::magazzino},         {"primaNota", &TipoDocumento::primaNota},
        {"ddt", &TipoDocumento::ddt},                     {"preventivo", &TipoDocumento::preventivo},
        {"riparazione", &TipoDocumento::riparazione},     {"noleggio", &TipoDocumento::noleggio},
        {"ivaAgevolata", &TipoDocumento::ivaAgevolata},   {"prezzoAcquisto", &TipoDocumento::prezzoAcquisto},
        {"righeConsegnate", &TipoDocumento::righeConsegnate}, {"numeroFiscale", &TipoDocumento::numeroFiscale},
        {"notaAzienda", &TipoDocumento::notaAzienda},     {"prezziFacoltativi", &TipoDocumento::prezziFacoltativi},
    };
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
        EXPECT_EQ(ColonnaContatore(t->contatore), c.contatore);
        EXPECT_EQ(t->titoloStampa, c.titoloStampa);
        for (const auto& [nome, colonna] : colonne)
            EXPECT_EQ((*t).*colonna, c.vere.contains(nome)) << nome.toStdString();
    }
    EXPECT_TRUE(TipoDocumentoNumero(3, true)->ddtFornitore());
    EXPECT_FALSE(TipoDocumentoNumero(3)->ddtFornitore());
}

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
    EXPECT_EQ(senza.pezzi, 8);
    EXPECT_EQ(senza.lordo, euro("212.33"));
    // 27,32 + 50,00 + 100,00 + 16,39 and 6,01 + 5,00 + 4,00 + 3,61
    EXPECT_EQ(senza.imponibile, euro("193.71"));
    EXPECT_EQ(senza.imposta, euro("18.62"));
    EXPECT_EQ(senza.totale, euro("219.83"));

    d.testata.Aliq = 5;
    const TotaliDocumento t = Ricalcola(d);
    EXPECT_EQ(t.lordo, euro("212.33")); // before the document discount
    EXPECT_EQ(t.imponibile, euro("184.02")); // 193,71 - 9,69
    EXPECT_EQ(t.imposta, euro("17.69"));     // 18,62 - 0,93
    EXPECT_EQ(t.totale, euro("209.21"));     // 212,33 - 10,62 + 7,50
    EXPECT_EQ(d.testata.Totale, t.totale);
    EXPECT_EQ(d.testata.Imponibile, t.imponibile);
    EXPECT_EQ(d.testata.Iva, t.imposta);
    EXPECT_EQ(d.testata.ImpLordo, t.lordo);
    EXPECT_EQ(d.testata.Importo, euro("159.21"));

    ASSERT_EQ(t.perAliquota.size(), 3);
    const struct { double aliquota; const char* imponibile; const char* imposta; } split[] = {
        {4, "95.00", "3.80"}, {10, "47.50", "4.75"}, {22, "41.52", "9.14"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.perAliquota[i].aliquota, split[i].aliquota);
        EXPECT_EQ(t.perAliquota[i].imponibile, euro(split[i].imponibile)) << split[i].aliquota;
        EXPECT_EQ(t.perAliquota[i].imposta, euro(split[i].imposta)) << split[i].aliquota;
    }
}

TEST(Ricalcola, ADiscountThatLeavesNothingGivesZero)
{
    Documento d;
    d.righe = {riga(1, "10", 22)};
    d.testata.Aliq = 100;
    d.testata.Spese = euro("3");
    const TotaliDocumento t = Ricalcola(d);
    EXPECT_EQ(t.imponibile, Money());
    EXPECT_EQ(t.imposta, Money());
    EXPECT_EQ(t.totale, euro("3"));
}

TEST(RigheNoleggio, FeeAndCopiesBeyondTheIncludedOnesForEachMachine)
{
    LetturaNoleggio l;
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
    for (const RigaDocumento& r : righe) {
        EXPECT_EQ(r.CodP, "!");
        EXPECT_EQ(r.Aiva, 22);
    }

    l.seconda = {euro("40"), 100, 0, 1300, 0, euro("0.01"), euro("0"), 1000, 0};
    righe = RigheNoleggio(l);
    ASSERT_EQ(righe.size(), 6);
    EXPECT_EQ(righe[3].PrezzoP, euro("40"));
    EXPECT_EQ(righe[4].QtaP, 200);

    Documento d;
    d.righe = righe;
    EXPECT_EQ(Ricalcola(d).totale, euro("128")); // 80 + 6 + 40 + 2
}
