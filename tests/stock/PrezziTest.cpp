/*
 * Tests the price arithmetic of Prezzi: the markup chain of Maggiora, the markup and discount
 * percentages, VAT extraction, rounding up to the half unit and the PrezziArticolo engine, where
 * confirming one field recomputes the others. Amounts are written in comma-decimal text, parsed by
 * `euro` and compared by `t` as four-decimal text. An expected nullptr stands for an empty
 * optional, read back as "nulla".
 */
#include "tests/support/StampaQt.h"
#include "stock/Prezzi.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Dereferences the parse result without a check, so every amount in the tables must parse.
Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

// Amounts compared as text with every decimal, so a failure shows both values.
QString t(Money m)
{
    return m.toPlain(4);
}

// An empty result becomes "nulla", the same text `t(nullptr)` gives, so an empty expectation
// compares equal.
QString t(std::optional<Money> m)
{
    return m ? m->toPlain(4) : QStringLiteral("nulla");
}

QString t(const char* testo)
{
    return testo ? euro(testo).toPlain(4) : QStringLiteral("nulla");
}

// Sets only cost, VAT percent and list price (Cons); every other field keeps its default.
PrezziArticolo articolo(const char* costo, double iva, const char* listino)
{
    PrezziArticolo p;
    p.Acquisto = euro(costo);
    p.Iva = iva;
    p.Cons = euro(listino);
    return p;
}

} // namespace

// The base is multiplied by each positive percentage and rounded once. For example, 10,01 × 1,125
// × 1,22 = 13,738725, giving 13,74. The result is empty only when both base and p1 are 0.
TEST(Prezzi, MaggioraRoundsOnceAndSkipsMarkUpsNotAboveZero)
{
    const struct { const char* base; double p1; double p2; int decimali; const char* atteso; } casi[] = {
        {"10", 50, 0, 2, "15,00"},
        {"15", 22, 0, 2, "18,30"},
        {"10", 50, 22, 2, "18,30"},
        {"10", -5, 22, 2, "12,20"},      // a negative p is skipped
        {"10", 0, 0, 2, "10,00"},
        {"0", 10, 0, 2, "0"},
        {"0", 0, 22, 2, nullptr},         // base and p1 both 0: empty
        {"10", 25, 0, 0, "13"},           // 12,5 to whole units, half away from zero
        {"0,0333", 50, 0, 4, "0,05"},     // 0,04995: one rounding to the ten-thousandth
        {"10,01", 12.5, 22, 2, "13,74"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(t(Maggiora(euro(c.base), c.p1, c.p2, c.decimali)), t(c.atteso)) << c.base << " " << c.p1 << " " << c.p2;
}

// Ricarico is (price - cost) / cost in percent, to two decimals: 10 to 15,16 gives 51.6, and 200
// to 202,01 gives 1.005, expected as 1.01. ScontoListino is (list - price) / list: 18,30 against
// 20 gives 8.5. A zero price or list gives no value.
TEST(Prezzi, PercentHelpers)
{
    const struct { const char* costo; const char* prezzo; std::optional<double> atteso; } ricarichi[] = {
        {"10", "15,16", 51.6}, {"10", "8", -20}, {"3", "4", 33.33}, {"0", "5", -100}, {"10", "0", std::nullopt},
        // halves exact in decimal, just under them in binary
        {"200", "202,01", 1.01}, {"200", "197,99", -1.01},
    };
    for (const auto& c : ricarichi) {
        const auto r = Ricarico(euro(c.costo), euro(c.prezzo));
        ASSERT_EQ(r.has_value(), c.atteso.has_value()) << c.costo << " " << c.prezzo;
        if (r)
            EXPECT_DOUBLE_EQ(*r, *c.atteso) << c.costo << " " << c.prezzo;
    }

    const struct { const char* prezzo; const char* listino; std::optional<double> atteso; } sconti[] = {
        {"18,30", "20", 8.5}, {"20", "20", 0}, {"25", "20", -25}, {"0", "20", std::nullopt}, {"18,30", "0", std::nullopt},
        {"2,01", "200", 98.99}, {"202,01", "200", -1.01},
    };
    for (const auto& c : sconti) {
        const auto s = ScontoListino(euro(c.prezzo), euro(c.listino));
        ASSERT_EQ(s.has_value(), c.atteso.has_value()) << c.prezzo << " " << c.listino;
        if (s)
            EXPECT_DOUBLE_EQ(*s, *c.atteso) << c.prezzo << " " << c.listino;
    }

    // Zero gives empty text, and other values get two comma decimals.
    EXPECT_EQ(TestoPercentuale(0), QString());
    EXPECT_EQ(TestoPercentuale(12.5), QStringLiteral("12,50"));
}

// Scorporo divides by 1 + VAT/100 and rounds to cents: 18 / 1,22 = 14,754, giving 14,75.
// ArrotondaSu raises to the next half unit: 18,30 gives 18,50 and 18,51 gives 19.
TEST(Prezzi, ScorporoAndArrotondaSu)
{
    const struct { const char* lordo; double iva; const char* atteso; } scorpori[] = {
        {"18", 22, "14,75"},
        {"18,50", 22, "15,16"},
        {"15,0609", 22, "12,35"}, // exactly 12,345: the half goes up, which a binary factor misses
        {"0,0061", 22, "0,01"},   // exactly 0,005
        {"18,30", 0, "18,30"},    // no VAT: unchanged
        {"-5", 22, "-5"},
        {"0", 22, "0"},
    };
    for (const auto& c : scorpori)
        EXPECT_EQ(t(Scorporo(euro(c.lordo), c.iva)), t(c.atteso)) << c.lordo << " " << c.iva;

    const struct { const char* valore; const char* atteso; } arrotondati[] = {
        {"18,30", "18,50"}, {"18,50", "18,50"}, {"18,51", "19"}, {"19", "19"}, {"0", "0"},
    };
    for (const auto& c : arrotondati)
        EXPECT_EQ(t(ArrotondaSu(euro(c.valore))), t(c.atteso)) << c.valore;
}

// Each case applies one confirmation to a fresh article and checks net price, gross price, markup
// and discount. For example, with RS1 at -10 and a list of 20, the gross becomes 18, the net 18 /
// 1,22 = 14,75 and the markup is recomputed to 47.5. Without a list the prices stay 0.
TEST(Prezzi, TheEngineFollowsTheConfirmedField)
{
    struct Atteso {
        const char* v1;
        const char* v1Iva;
        double rs1;
        double sconto;
    };
    const struct {
        const char* nome;
        PrezziArticolo prezzi;
        std::function<void(PrezziArticolo&)> conferma;
        Atteso atteso;
    } casi[] = {
        {"RS1 50", articolo("10", 22, "20"), [](PrezziArticolo& p) { p.RS[0] = 50; ConfermaRicarico(p, 0, 2); },
         {"15", "18,30", 50, 8.5}},
        {"RS1 50 senza listino", articolo("10", 22, "0"), [](PrezziArticolo& p) { p.RS[0] = 50; ConfermaRicarico(p, 0, 2); },
         {"15", "18,30", 50, 0}},
        {"RS1 -10", articolo("10", 22, "20"), [](PrezziArticolo& p) { p.RS[0] = -10; ConfermaRicarico(p, 0, 2); },
         {"14,75", "18", 47.5, 0}},
        {"RS1 -10 senza listino", articolo("10", 22, "0"), [](PrezziArticolo& p) { p.RS[0] = -10; ConfermaRicarico(p, 0, 2); },
         {"0", "0", -10, 0}},
        {"V1", articolo("10", 22, "20"), [](PrezziArticolo& p) { p.V[0] = euro("15"); ConfermaNetto(p, 2); },
         {"15", "18,30", 50, 8.5}},
        {"V1Iva", articolo("10", 22, "20"), [](PrezziArticolo& p) { p.VIva[0] = euro("18,30"); ConfermaLordo(p, 0); },
         {"15", "18,30", 50, 0}},
        {"Usa Arrotonda", articolo("10", 22, "20"),
         [](PrezziArticolo& p) {
             // Saving with rounding raises 18,30 to 18,50, so the net is 15,16, the markup 51.6
             // and the discount from 20 is 7.5.
             p.VIva[0] = euro("18,30");
             EXPECT_EQ(PrezziDaSalvare(p, true, false), EsitoPrezzi::Salvabile);
         },
         {"15,16", "18,50", 51.6, 7.5}},
        {"V1Iva vuoto al salvataggio", articolo("10", 22, "20"),
         [](PrezziArticolo& p) { EXPECT_EQ(PrezziDaSalvare(p, false, false), EsitoPrezzi::Salvabile); },
         {"0", "20", 0, 0}},
        // The list price and cost as they stand: whole units would give 17,10.
        {"sconto su listino con decimali", articolo("0", 22, "19,90"),
         [](PrezziArticolo& p) { p.Sconto = 14.5; ConfermaSconto(p, 2); },
         {"13,94", "17,01", -18.05, 14.5}},
    };
    for (const auto& c : casi) {
        PrezziArticolo p = c.prezzi;
        c.conferma(p);
        EXPECT_EQ(t(p.V[0]), t(c.atteso.v1)) << c.nome;
        EXPECT_EQ(t(p.VIva[0]), t(c.atteso.v1Iva)) << c.nome;
        EXPECT_DOUBLE_EQ(p.RS[0], c.atteso.rs1) << c.nome;
        EXPECT_DOUBLE_EQ(p.Sconto, c.atteso.sconto) << c.nome;
    }
}

// A gross of 18,30 above a list price of 0 is refused. With the third argument true it is saved
// and the list price is raised to 18,30, and a list equal to the gross saves as is.
TEST(Prezzi, ListPriceCheckAtSave)
{
    PrezziArticolo p = articolo("10", 22, "0");
    p.VIva[0] = euro("18,30");
    PrezziArticolo conListino = p;
    EXPECT_EQ(PrezziDaSalvare(p, false, false), EsitoPrezzi::ListinoInferiore);
    EXPECT_EQ(PrezziDaSalvare(conListino, false, true), EsitoPrezzi::Salvabile);
    EXPECT_EQ(t(conListino.Cons), t("18,30"));

    PrezziArticolo pari = articolo("10", 22, "18,30");
    pari.VIva[0] = euro("18,30");
    EXPECT_EQ(PrezziDaSalvare(pari, false, false), EsitoPrezzi::Salvabile);
}

// Discounts compound: 0,90 × 0,95 = 0,855, a total of 14.5%, and 20 × 0,855 = 17,10 as cost and
// gross. The net is 17,10 / 1,22 = 14,02, giving a markup of (14,02 - 17,10) / 17,10 = -18.01.
TEST(Prezzi, TwoDiscountsFromTheListPrice)
{
    PrezziArticolo p = articolo("0", 22, "20");
    p.Sconto = 10;
    ConfermaSconto(p, 2);
    EXPECT_EQ(p.TabSconti, QStringLiteral("10"));
    EXPECT_EQ(t(p.Acquisto), t("18"));
    EXPECT_EQ(t(p.VIva[0]), t("18"));

    ConfermaSecondoSconto(p, 5, 2);
    EXPECT_EQ(p.TabSconti, QStringLiteral("10+5"));
    EXPECT_DOUBLE_EQ(p.Sconto, 14.5);
    EXPECT_EQ(t(p.Acquisto), t("17,10"));
    EXPECT_EQ(t(p.VIva[0]), t("17,10"));
    EXPECT_EQ(t(p.V[0]), t("14,02"));
    EXPECT_DOUBLE_EQ(p.RS[0], -18.01);

    // Without a first discount the second one changes nothing.
    PrezziArticolo senza = articolo("12", 22, "20");
    ConfermaSecondoSconto(senza, 5, 2);
    EXPECT_EQ(senza.TabSconti, QString());
    EXPECT_EQ(t(senza.Acquisto), t("12"));
}

// A cost of 10 and a list price of 20 give a list markup of 100. Setting it to 80 yields 10 × 1,8
// = 18. Price lists 1 and 2 work like list 0: a markup of 100 gives 20 net and 24,40 gross, and a
// gross of 18 gives 14,75 net and a markup of 47.5.
TEST(Prezzi, ListPriceCostAndOtherLists)
{
    PrezziArticolo p = articolo("10", 22, "20");
    ConfermaListino(p);
    EXPECT_DOUBLE_EQ(p.RicLis, 100);
    p.RicLis = 80;
    ConfermaRicaricoListino(p, 2);
    EXPECT_EQ(t(p.Cons), t("18"));
    EXPECT_EQ(t(p.costoIvaInclusa(2)), t("12,20"));

    p.RS[1] = 100;
    ConfermaRicarico(p, 1, 2);
    EXPECT_EQ(t(p.V[1]), t("20"));
    EXPECT_EQ(t(p.VIva[1]), t("24,40"));
    p.VIva[2] = euro("18");
    ConfermaLordo(p, 2);
    EXPECT_EQ(t(p.V[2]), t("14,75"));
    EXPECT_DOUBLE_EQ(p.RS[2], 47.5);

    PrezziArticolo lordo = articolo("12,20", 22, "0");
    ScorporaCosto(lordo);
    EXPECT_EQ(t(lordo.Acquisto), t("10"));
}

// RicaricoStandard prices every list from the cost: 10 × 1,4 = 14 net and 17,08 gross. With a cost
// of 0 the gross is 0.
TEST(Prezzi, RicStandardAndRecalculationFromNetPrices)
{
    PrezziArticolo p = articolo("10", 22, "20");
    RicaricoStandard(p, {50, 40, 30, 0}, 2);
    EXPECT_EQ(p.RS, (std::array<double, 4>{50, 40, 30, 0}));
    const char* netti[] = {"15", "14", "13", "10"};
    const char* lordi[] = {"18,30", "17,08", "15,86", "12,20"};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(t(p.V[k]), t(netti[k])) << k;
        EXPECT_EQ(t(p.VIva[k]), t(lordi[k])) << k;
    }
    PrezziArticolo senzaCosto = articolo("0", 22, "20");
    RicaricoStandard(senzaCosto, {50, 40, 30, 0}, 2);
    EXPECT_EQ(t(senzaCosto.VIva[0]), t("0"));

    const struct { bool arrotonda; std::array<const char*, 4> lordi; } casi[] = {
        {false, {"18,30", "18", "0", "12,21"}},
        {true, {"18,50", "18", "0", "12,50"}},
    };
    // Recomputing from net prices: 10,01 × 1,22 = 12,2122 gives 12,21, or 12,50 when rounded up.
    // An empty net gives 0 with a markup of 0, and 10,01 against a cost of 10 gives a markup of
    // 0.1.
    for (const auto& c : casi) {
        PrezziArticolo r = articolo("10", 22, "20");
        r.V = {euro("15"), euro("14,75"), Money(), euro("10,01")};
        RicalcolaDaPercentuali(r, c.arrotonda);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(t(r.VIva[k]), t(c.lordi[k])) << k << " " << c.arrotonda;
        EXPECT_EQ(r.RS, (std::array<double, 4>{50, 47.5, 0, 0.1}));
        EXPECT_DOUBLE_EQ(r.RicLis, 100);
    }
}
