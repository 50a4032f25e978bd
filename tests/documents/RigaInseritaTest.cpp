/*
 * Tests how an article becomes an editable row entry (VoceRiga) and how that entry becomes a
 * stored document row and back. VoceDaArticolo picks the prices that the RegoleRiga values select.
 * The Conferma functions take the one field just typed and recompute the discount, amount, net and
 * gross fields that depend on it. RigaDaVoce turns the entry into a RigaDocumento, and VoceDaRiga
 * reads one back. A last test runs on the ArchivioDiProva fixture and checks the customer saved
 * from a document header by counting rows with Valore.
 */
#include "documents/RigaInserita.h"

#include "db/Database.h"
#include "tests/support/ArchivioDiProva.h"

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so every literal passed here must be a valid amount
// in the comma form, such as "49,90".
Money euro(const char* testo) { return *Money::parse(QString::fromLatin1(testo)); }

// An article with four different list prices, a purchase price and a list price of its own.
Articolo giacca()
{
    Articolo a;
    a.Codice = QStringLiteral("GIACCA");
    a.CodBarre = 1234;
    a.Descrizione = QStringLiteral("GIACCA LANA");
    a.UM = QStringLiteral("PZ");
    a.Marca = QStringLiteral("ZEDA");
    a.Stagione = QStringLiteral("AI 2026");
    a.F[0] = QStringLiteral("LANIFICIO");
    a.prezzi.Iva = 22;
    // At the 22 % rate this purchase price becomes 24,40 with VAT, which is the gross the
    // purchase-price cases expect.
    a.prezzi.Acquisto = euro("20,00");
    // 61,00 with VAT is 50,00 without (61 / 1.22), the pair the company-at-list-price case
    // expects.
    a.prezzi.Cons = euro("61,00");
    // Each V price is the matching VIva price without 22 % VAT, e.g. 45,00 / 1.22 = 36,885 rounded
    // to 36,89.
    a.prezzi.VIva = {euro("49,90"), euro("45,00"), euro("40,00"), euro("35,00")};
    a.prezzi.V = {euro("40,90"), euro("36,89"), euro("32,79"), euro("28,69")};
    return a;
}

} // namespace

TEST(RigaInserita, PriceChosenByKindListAndCompany)
{
    // The cases use the first RegoleRiga value as the document kind number and the second as a
    // 0-based list. In the order the case names give them, the flags are: company sells at list
    // price, purchase price ticked, flat-rate scheme.
    struct Caso {
        const char* nome;
        RegoleRiga regole;
        const char* lordo;
        const char* netto;
        double iva;
    };
    // List index 2 picks the third pair (40,00 / 32,79). The purchase-price cases give 20,00 net
    // and 24,40 gross. Kind 10 keeps the first list's prices but expects a 4 % rate.
    const QList<Caso> casi = {
        {"first list", {4, 0}, "49,90", "40,90", 22},
        {"list 3 customer", {4, 2}, "40,00", "32,79", 22},
        {"list 4 customer", {4, 3}, "35,00", "28,69", 22},
        {"purchase price ticked", {4, 2, false, true}, "24,40", "20,00", 22},
        {"order uses the purchase price", {5, 1}, "24,40", "20,00", 22},
        {"company sells at list price", {4, 1, true}, "61,00", "50,00", 22},
        {"reduced-rate invoice", {10, 0}, "49,90", "40,90", 4},
    };
    // Apart from price and rate, every case expects the same fresh entry: amount equal to gross,
    // no euro discount, quantity 1, and the supplier taken from F[0].
    for (const Caso& c : casi) {
        const VoceRiga v = VoceDaArticolo(giacca(), c.regole);
        EXPECT_EQ(v.lordo, euro(c.lordo)) << c.nome;
        EXPECT_EQ(v.importo, euro(c.lordo)) << c.nome;
        EXPECT_EQ(v.netto, euro(c.netto)) << c.nome;
        EXPECT_EQ(v.scontoEuro, Money()) << c.nome;
        EXPECT_EQ(v.iva, c.iva) << c.nome;
        EXPECT_EQ(v.quantita, 1) << c.nome;
        EXPECT_EQ(v.fornitore, QStringLiteral("LANIFICIO")) << c.nome;
    }
    // When the chosen list has no price, the entry falls back to the first list's 49,90.
    Articolo senzaTerzo = giacca();
    senzaTerzo.prezzi.VIva[2] = Money();
    EXPECT_EQ(VoceDaArticolo(senzaTerzo, {4, 2}).lordo, euro("49,90"));
}

TEST(RigaInserita, DiscountFieldsFollowOneAnother)
{
    // 10 % of 49,90 is 4,99, so the amount is 44,91 and the net is 44,91 / 1.22 = 36,81.
    VoceRiga v = VoceDaArticolo(giacca(), {4, 0});
    v.scontoPercento = 10;
    ConfermaScontoPercento(v);
    EXPECT_EQ(v.scontoEuro, euro("4,99"));
    EXPECT_EQ(v.importo, euro("44,91"));
    EXPECT_EQ(v.netto, euro("36,81"));

    // The reverse path: 4,99 off 49,90 gives back exactly 10 %.
    VoceRiga e = VoceDaArticolo(giacca(), {4, 0});
    e.scontoEuro = euro("4,99");
    ConfermaScontoEuro(e);
    EXPECT_DOUBLE_EQ(e.scontoPercento, 10);
    EXPECT_EQ(e.importo, euro("44,91"));
    EXPECT_EQ(e.netto, euro("36,81"));

    // Typing the amount sets the discount: 49,90 - 39,92 = 9,98, which is 20 %. The net is 39,92 /
    // 1.22 = 32,72.
    VoceRiga i = VoceDaArticolo(giacca(), {4, 0});
    i.importo = euro("39,92");
    ConfermaImporto(i);
    EXPECT_DOUBLE_EQ(i.scontoPercento, 20);
    EXPECT_EQ(i.scontoEuro, euro("9,98"));
    EXPECT_EQ(i.netto, euro("32,72"));

    // a discount in euro on a third keeps three decimals of percent
    VoceRiga t;
    t.lordo = euro("30,00");
    t.iva = 22;
    t.scontoEuro = euro("10,00");
    ConfermaScontoEuro(t);
    EXPECT_DOUBLE_EQ(t.scontoPercento, 33.333);

    // ConfermaNetto adds the rate back, 10,00 × 1.22 = 12,20, and fills both gross and amount.
    VoceRiga n;
    n.iva = 22;
    n.netto = euro("10,00");
    ConfermaNetto(n);
    EXPECT_EQ(n.lordo, euro("12,20"));
    EXPECT_EQ(n.importo, euro("12,20"));

    // ConfermaLordo strips the rate: 11,00 / 1.10 = 10,00.
    VoceRiga l;
    l.iva = 10;
    l.lordo = euro("11,00");
    ConfermaLordo(l);
    EXPECT_EQ(l.netto, euro("10,00"));
}

TEST(RigaInserita, InsertedRowCarriesRateUnitTaxAndLineValue)
{
    // Three pieces at 44,91 after the 10 % discount. TotP is the line value, 3 × 44,91 = 134,73.
    // The expected Timp and Tiva are those of one piece: 44,91 / 1.22 = 36,81 and 22 % of that is
    // 8,10. At 4 % they are 43,18 and 1,73. Under the flat-rate flag they are 44,91 and 0.
    VoceRiga v = VoceDaArticolo(giacca(), {4, 0});
    v.quantita = 3;
    v.scontoPercento = 10;
    ConfermaScontoPercento(v);
    struct Caso {
        const char* nome;
        RegoleRiga regole;
        double aliquota;
        const char* imponibile;
        const char* imposta;
    };
    for (const Caso& c : QList<Caso>{{"ordinary", {4, 0}, 22, "36,81", "8,10"},
                                     {"reduced-rate invoice", {10, 0}, 4, "43,18", "1,73"},
                                     {"flat-rate scheme", {4, 0, false, false, true}, 0, "44,91", "0,00"}}) {
        // PrezzoP keeps the list price and Sconto keeps the percent, whatever the rate.
        const RigaDocumento r = RigaDaVoce(v, c.regole);
        EXPECT_EQ(r.Aiva, c.aliquota) << c.nome;
        EXPECT_EQ(r.Timp, euro(c.imponibile)) << c.nome;
        EXPECT_EQ(r.Tiva, euro(c.imposta)) << c.nome;
        EXPECT_EQ(r.TotP, euro("134,73")) << c.nome;
        EXPECT_EQ(r.PrezzoP, euro("49,90")) << c.nome;
        EXPECT_DOUBLE_EQ(r.Sconto, 10) << c.nome;
        EXPECT_FALSE(r.Scaricato) << c.nome;
    }
    // a flat-rate document values its rows without VAT
    Documento d;
    d.righe << RigaDaVoce(v, {4, 0, false, false, true});
    // Ricalcola finds no tax on the flat-rate row, so the total equals the line value.
    const TotaliDocumento t = Ricalcola(d);
    EXPECT_EQ(t.imposta, Money());
    EXPECT_EQ(t.totale, euro("134,73"));

    // A 300-character description is cut to 250. A free "!" row with no price has a zero line
    // value.
    VoceRiga lunga;
    lunga.codice = QStringLiteral("!");
    lunga.descrizione = QString(300, u'X');
    EXPECT_EQ(RigaDaVoce(lunga, {4, 0}).DesP.size(), 250);
    EXPECT_EQ(RigaDaVoce(lunga, {4, 0}).TotP, Money());

    // recalling a row gives back what was typed
    const VoceRiga richiamata = VoceDaRiga(RigaDaVoce(v, {4, 0}));
    // VoceDaRiga restores the typed amount, euro discount, quantity and the article's brand from
    // the stored row.
    EXPECT_EQ(richiamata.importo, v.importo);
    EXPECT_EQ(richiamata.scontoEuro, v.scontoEuro);
    EXPECT_EQ(richiamata.quantita, 3);
    EXPECT_EQ(richiamata.marca, QStringLiteral("ZEDA"));
}

TEST(RigaInserita, SmallRules)
{
    // The expected text wraps the price's digits, without the decimal comma, between fixed
    // markers.
    EXPECT_EQ(AcquistoCamuffato(euro("15,50")), QStringLiteral("*I1550I*"));
    EXPECT_EQ(AcquistoIvato(giacca().prezzi), euro("24,40"));
    // List positions wrap around four lists: stepping back from 0 gives 3, and stepping on from 3
    // gives 0.
    EXPECT_EQ(PosizioneListino(0, 1), 1);
    EXPECT_EQ(PosizioneListino(1, -1), 0);
    EXPECT_EQ(PosizioneListino(0, -1), 3);
    EXPECT_EQ(PosizioneListino(3, 1), 0);
    // Stock 1 below the minimum of 2 raises the alarm, unless the second argument is true.
    Articolo a = giacca();
    a.Qta = 1;
    a.Scorta = 2;
    EXPECT_EQ(AvvisoScorta(a, false), QStringLiteral("!!! ALLARME: ARTICOLO SOTTO SCORTA MINIMA !!!"));
    EXPECT_EQ(AvvisoScorta(a, true), QString());
    EXPECT_EQ(AvvisoQuantita(0), QStringLiteral("!!! ALLARME: QUANTITA'  MINORE DI  1 !!!"));
    EXPECT_EQ(AvvisoQuantita(1), QString());

    // Customer discounts of 10 % and 5 % chain to 1 - 0.90 × 0.95 = 14,5 %. The list number is
    // copied as it is.
    Cliente c;
    c.Nominativo = QStringLiteral("ROSSI SRL");
    c.Sconto1 = 10;
    c.Sconto2 = 5;
    c.List = 2;
    TestataDocumento t;
    IntestaDocumento(t, c);
    EXPECT_DOUBLE_EQ(t.Aliq, 14.5);
    EXPECT_EQ(t.NrList, 2);
    EXPECT_EQ(t.Ditta, QStringLiteral("ROSSI SRL"));
}

using RigaInseritaArchivio = ArchivioDiProva;

// The lower-case lookup finds the upper-case name. Saving the same header again returns id 0 and
// still leaves one customer.
TEST_F(RigaInseritaArchivio, NewCustomerStoredOnceWithWidthChecks)
{
    TestataDocumento t;
    t.Ditta = QStringLiteral("L'OFFICINA DI ANNA");
    t.Titol = QStringLiteral("ANNA BIANCHI");
    t.Citta = QStringLiteral("TORINO");
    t.Cap = QStringLiteral("10100");
    const EsitoSalvaCliente primo = SalvaClienteDaTestata(t, QStringLiteral("anna@example.com"));
    EXPECT_GT(primo.id, 0);
    const auto letto = ClienteDiNome(QStringLiteral("l'officina di anna"));
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->Titol, QStringLiteral("ANNA BIANCHI"));
    EXPECT_EQ(letto->EMail, QStringLiteral("anna@example.com"));
    EXPECT_EQ(SalvaClienteDaTestata(t, {}).id, 0);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM Clienti").toInt(), 1);

    // A province wider than its column is refused with the field named, and nothing is stored.
    TestataDocumento largo = t;
    largo.Ditta = QStringLiteral("ALTRO");
    largo.Prov = QStringLiteral("TORINO CITTA METROPOLITANA");
    const EsitoSalvaCliente rifiutato = SalvaClienteDaTestata(largo, {});
    EXPECT_EQ(rifiutato.id, 0);
    EXPECT_FALSE(rifiutato.campoTroppoLungo.isEmpty());
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM Clienti").toInt(), 1);
}
