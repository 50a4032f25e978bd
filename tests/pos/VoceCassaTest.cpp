/*
 * Tests VoceCassa, the till's line for one article. Each case builds an article record from a full
 * set of default fields plus overrides, fills a line with svuota then compilaDaArticolo, and then
 * changes price, percent, euro discount, list price or quantity as the clerk would. concilia and
 * the conferma methods keep list price, price, percent and euro discount in agreement, and
 * controllaTetto checks the percent against the till and season ceilings. preparaRiga either
 * refuses the line with an EsitoVoce or fills a RigaCarrello. Amounts are written with a comma as
 * the decimal separator.
 */
#include "pos/VoceCassa.h"

#include <QSqlField>
#include <gtest/gtest.h>

namespace {

// Turns a literal such as "12,20" into Money; only literals that parse are passed here.
Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

// Starts from every field the line reads: the four sale prices 30, 28, 26 and 24, cost 10 and 22 %
// VAT. It then overwrites the fields a case names; setValue on a name outside this base adds no
// field.
QSqlRecord articolo(const QList<std::pair<QString, QVariant>>& campi)
{
    QSqlRecord r;
    const QList<std::pair<QString, QVariant>> base = {
        {"Codice", "MAGLIA"}, {"Descrizione", "MAGLIA GIROCOLLO IN LANA MERINO EXTRAFINE BLU"}, {"Iva", 22.0},
        {"Acquisto", euro("10").toDb()}, {"V1Iva", euro("30").toDb()}, {"V2Iva", euro("28").toDb()},
        {"V3Iva", euro("26").toDb()}, {"V4Iva", euro("24").toDb()}, {"Cons", euro("0").toDb()}, {"Sc1", 0.0},
        {"RepRg", ""}, {"TabTag", "FALSE"}, {"Qta", 5}, {"QtaN", 0}, {"Scorta", 0}, {"Stagione", "AI26"},
    };
    for (const auto& [nome, valore] : base) {
        // Each field is typed from its default value before the value is set.
        r.append(QSqlField(nome, valore.metaType()));
        r.setValue(nome, valore);
    }
    for (const auto& [nome, valore] : campi)
        r.setValue(nome, valore);
    return r;
}

VoceCassa voce(const QSqlRecord& a, const ImpostazioniVoce& imp = {})
{
    VoceCassa v;
    // The line is cleared for warehouse "00", which a later test finds again as the cart line's
    // magazzinoOrigine.
    v.svuota(QStringLiteral("00"));
    v.compilaDaArticolo(ArticoloDaRiga(a), imp);
    return v;
}

} // namespace

TEST(VoceCassa, TheArticleProposesListPriceAndPrice)
{
    struct Caso {
        const char* nome;
        ImpostazioniVoce imp;
        QList<std::pair<QString, QVariant>> campi;
        const char* listino;
        const char* prezzo;
        double percento;
    };
    // A card list price (Cons) of 40, above the first price 30, stays the list price and gives (40
    // − 30) / 40 = 25 %. On the second list the price is 28 and the card's 20 is below the first
    // price, so the list price is 30 and the percent 2 / 30, held to two decimals as 6,67. Own
    // consumption is cost 10 plus 22 % VAT, so 12,20. The larger of the fixed discount and Sc1 is
    // taken: 30 less 10 % is 27, and less 20 % is 24.
    const Caso casi[] = {
        {"first price list", {}, {}, "30", "30", 0},
        {"the customer's third list", {.indiceListino = 2}, {}, "26", "26", 0},
        {"card list price above the price", {.usaListino = true}, {{"Cons", euro("40").toDb()}}, "40", "30", 25},
        {"card list price below the first price", {.usaListino = true, .indiceListino = 1}, {{"Cons", euro("20").toDb()}}, "30", "28", 6.67},
        {"own consumption at cost with VAT", {.autoConsumo = true}, {}, "12,20", "12,20", 0},
        {"fixed discount above the article's", {.scontoFisso = 10}, {{"Sc1", 5.0}}, "30", "27", 10},
        {"article's discount above the fixed one", {.scontoFisso = 10}, {{"Sc1", 20.0}}, "30", "24", 20},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const VoceCassa v = voce(articolo(c.campi), c.imp);
        EXPECT_EQ(v.listino, euro(c.listino));
        EXPECT_EQ(v.prezzo, euro(c.prezzo));
        EXPECT_NEAR(v.percento, c.percento, 1e-9);
        // In every case the euro discount is exactly the list price less the price.
        EXPECT_EQ(v.scontoEuro, v.listino - v.prezzo);
    }
    // A second article with its cost, VAT, QtaN and size table overridden, checked on the fields
    // filled besides the prices.
    const VoceCassa v = voce(articolo({{"Acquisto", euro("10").toDb()}, {"Iva", 25.0}, {"QtaN", 3}, {"TabTag", "LETTERE"}}));
    // The 45-character description is cut to its first 40 characters.
    EXPECT_EQ(v.descrizione, QStringLiteral("MAGLIA GIROCOLLO IN LANA MERINO EXTRAFIN"));
    EXPECT_EQ(v.rigaCosto(), QStringLiteral("F10*3I* *1250*I"));
    // An empty RepRg gives department "01".
    EXPECT_EQ(v.reparto, QStringLiteral("01"));
    EXPECT_EQ(v.tabellaTaglie, QStringLiteral("LETTERE"));
    // A freshly filled line proposes one piece.
    EXPECT_DOUBLE_EQ(v.quantita, 1);
}

TEST(VoceCassa, DiscountsTypedAsPercentSecondPercentOrEuro)
{
    VoceCassa v = voce(articolo({{"V1Iva", euro("20").toDb()}}));
    v.percento = 10;
    // 10 % off list price 20 gives price 18 and a discount of 2.
    v.applicaPercento();
    EXPECT_EQ(v.prezzo, euro("18"));
    EXPECT_EQ(v.scontoEuro, euro("2"));
    v.secondoPercento = 10;
    // The second percent is folded into the first before it is applied: 1 − 0,9 × 0,9 = 19 %, so
    // 20 becomes 16,20, and secondoPercento is reset to 0.
    v.confermaSecondoPercento();
    v.applicaPercento();
    EXPECT_DOUBLE_EQ(v.percento, 19);
    EXPECT_EQ(v.secondoPercento, 0);
    EXPECT_EQ(v.prezzo, euro("16,20"));

    // a euro discount becomes the percent, and the line takes it off the list price once
    v = voce(articolo({{"V1Iva", euro("20").toDb()}}));
    v.scontoEuro = euro("5");
    // concilia is told which field was typed last; here 5 euro off 20 becomes 25 %.
    v.concilia(CampoPrezzo::ScontoEuro);
    EXPECT_DOUBLE_EQ(v.percento, 25);
    EXPECT_EQ(v.prezzo, euro("15"));
    RigaCarrello r;
    // The first argument is false for a sale. The discount reaches the cart line only once: net
    // 15, discount 5.
    ASSERT_EQ(v.preparaRiga(false, "ANNA", {}, r), EsitoVoce::Aggiunta);
    EXPECT_EQ(r.netto(), euro("15"));
    EXPECT_EQ(r.sconto, euro("5"));

    // a typed price works the percent out
    v = voce(articolo({{"V1Iva", euro("40").toDb()}}));
    v.quantita = 2;
    v.prezzo = euro("30");
    // The typed 30 on list price 40 works out to 25 % and 10 off per piece.
    v.confermaPrezzo(false);
    EXPECT_DOUBLE_EQ(v.percento, 25);
    EXPECT_EQ(v.scontoEuro, euro("10"));
    ASSERT_EQ(v.preparaRiga(false, "ANNA", {}, r), EsitoVoce::Aggiunta);
    // The cart line multiplies the per-piece values by the quantity: a discount of 2 × 10 and a
    // net of 2 × 30.
    EXPECT_EQ(r.sconto, euro("20"));
    EXPECT_EQ(r.netto(), euro("60"));

    v.prezzo = euro("12,01");
    // With the flag set, a typed 12,01 is raised to 12,50.
    v.confermaPrezzo(true);
    EXPECT_EQ(v.prezzo, euro("12,50"));
}

TEST(VoceCassa, AListPriceThatDiffersFromTheCardIsConfirmed)
{
    VoceCassa v = voce(articolo({}));
    // A line filled from the card needs no confirmation until its list price is changed.
    EXPECT_FALSE(v.listinoDaConfermare());
    v.listino = euro("35");
    ASSERT_TRUE(v.listinoDaConfermare());
    // Confirming with both flags false puts back the card's 30.
    v.confermaListino(false, false);
    EXPECT_EQ(v.listino, euro("30"));
    v.listino = euro("35,20");
    // With both flags set, the typed 35,20 is kept as listinoScheda and the list price is raised
    // to 35,50.
    v.confermaListino(true, true);
    EXPECT_EQ(v.listino, euro("35,50"));
    EXPECT_EQ(v.listinoScheda, euro("35,20"));

    VoceCassa generica;
    // A generic line has code "!" and 22 % VAT. With no card to differ from, its typed 9 does not
    // wait for confirmation, and confirming copies it into listinoScheda.
    generica.iniziaGenerica();
    generica.listino = euro("9");
    EXPECT_FALSE(generica.listinoDaConfermare());
    generica.confermaListino(false, false);
    EXPECT_EQ(generica.listinoScheda, euro("9"));
    EXPECT_EQ(generica.codice, QStringLiteral("!"));
    EXPECT_DOUBLE_EQ(generica.iva, 22);
}

TEST(VoceCassa, TheDiscountCeilings)
{
    struct Caso {
        const char* nome;
        int massimo;
        const char* password;
        double massimoStagione;
        QStringList risposte;
        bool passa;
        int domande;
        QStringList messaggi;
    };
    // Every case asks for 40 %. Without a till password, the till ceiling of 30 lets it through,
    // but a season ceiling of 35 refuses it with a message and no question. With a password, each
    // ceiling exceeded asks once, and a season maximum of 0 adds no question.
    const Caso casi[] = {
        {"no password: the till ceiling does not stop", 30, "", 0, {}, true, 0, {}},
        {"no password: the season ceiling does", 30, "", 35, {}, false, 0, {"SUPERATO IL TETTO MASSIMO DI SCONTO RIMODULARE"}},
        {"below both", 50, "1234", 45, {}, true, 0, {}},
        {"the right password", 30, "1234", 0, {"1234"}, true, 1, {}},
        {"a wrong password", 30, "1234", 0, {"4321"}, false, 1, {}},
        {"both ceilings ask", 30, "1234", 35, {"1234", "1234"}, true, 2, {}},
        {"the season's answer is wrong", 30, "1234", 35, {"1234", "x"}, false, 2, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        VoceCassa v;
        v.percento = 40;
        int domande = 0;
        QStringList messaggi;
        // The first callback hands out the scripted answers in order and counts the questions,
        // giving an empty answer past the end of the list; the second collects the messages shown.
        const bool passa = v.controllaTetto(c.massimo, QString::fromLatin1(c.password), c.massimoStagione,
                                            [&] { return c.risposte.value(domande++); },
                                            [&](const QString& m) { messaggi << m; });
        EXPECT_EQ(passa, c.passa);
        EXPECT_EQ(domande, c.domande);
        EXPECT_EQ(messaggi, c.messaggi);
        // A refused percent is reset to 0.
        EXPECT_DOUBLE_EQ(v.percento, c.passa ? 40 : 0);
    }
}

TEST(VoceCassa, ALineIsRefusedUntilItIsComplete)
{
    RigaCarrello r;
    VoceCassa v = voce(articolo({{"TabTag", "LETTERE"}}));
    // An article with a size table is refused here; setting a barcode below is what gets the line
    // past this check.
    EXPECT_EQ(v.preparaRiga(false, "", {}, r), EsitoVoce::SelezionareTaglia);
    v.barcode = 4294967396LL; // a scanned code beyond 32 bits stays whole on the line
    v.quantita = 0;
    // The checks come in order: size, then quantity, then amount.
    EXPECT_EQ(v.preparaRiga(false, "", {}, r), EsitoVoce::Quantita);
    v.quantita = 1;
    v.prezzo = Money();
    EXPECT_EQ(v.preparaRiga(false, "", {}, r), EsitoVoce::ImportoZero);
    // prezzoCancelletto lets a zero price through.
    v.prezzoCancelletto = true;
    ASSERT_EQ(v.preparaRiga(false, "", {}, r), EsitoVoce::Aggiunta);
    EXPECT_EQ(r.barcode, 4294967396LL);

    // a negative euro discount is dropped: the line is sold at its price
    v = voce(articolo({}));
    v.prezzo = euro("35");
    v.scontoEuro = euro("-5");
    // true marks a return, so the list price and net turn negative. With modelloRegistratore 5,
    // the short description holds 25 characters.
    ASSERT_EQ(v.preparaRiga(true, "ANNA", {.modelloRegistratore = 5}, r), EsitoVoce::Aggiunta);
    EXPECT_TRUE(r.reso());
    EXPECT_EQ(r.listino, -euro("35"));
    EXPECT_EQ(r.netto(), -euro("35"));
    EXPECT_EQ(r.descrizioneBreve.size(), 25);
    EXPECT_EQ(r.operatore, QStringLiteral("ANNA"));
    // The operator passed in and the warehouse given to svuota are carried onto the line.
    EXPECT_EQ(r.magazzinoOrigine, QStringLiteral("00"));
}

TEST(VoceCassa, WhatWasTypedLastSettlesTheOtherFieldsAndTheLine)
{
    struct Caso {
        const char* nome;
        CampoPrezzo campo;
        const char* valore;
        const char* prezzo;
        const char* scontoEuro;
        double percento;
    };
    // A list price of 20,00 with a fixed discount of 10 % already proposed (price 18,00).
    const Caso casi[] = {
        {"a price", CampoPrezzo::Prezzo, "15", "15", "5", 25},
        {"a euro discount over a proposed percent", CampoPrezzo::ScontoEuro, "5", "15", "5", 25},
        {"a percent", CampoPrezzo::Percento, "14,5", "17,10", "2,90", 14.5},
        {"a surcharge", CampoPrezzo::Percento, "-5", "21", "-1", -5},
        {"a second percent", CampoPrezzo::SecondoPercento, "10", "16,20", "3,80", 19},
        {"a euro discount above the price", CampoPrezzo::ScontoEuro, "25", "0", "25", 100},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // All cases start from 20 less the proposed 10 %. A percent of 14,5 gives 20 × 0,855 =
        // 17,10. −5 is a surcharge to 21 with a discount of −1. A second 10 % compounds with the
        // proposed one to 19 % and 16,20. A euro discount of 25 exceeds the list price, so the
        // price stops at 0 and the percent at 100.
        VoceCassa v = voce(articolo({{"V1Iva", euro("20").toDb()}}), {.scontoFisso = 10});
        ASSERT_EQ(v.prezzo, euro("18"));
        // The percent fields are doubles, so the comma is turned into a point before converting.
        const double numero = QString::fromLatin1(c.valore).replace(',', '.').toDouble();
        switch (c.campo) {
        case CampoPrezzo::Prezzo: v.prezzo = euro(c.valore); break;
        case CampoPrezzo::ScontoEuro: v.scontoEuro = euro(c.valore); break;
        case CampoPrezzo::Percento: v.percento = numero; break;
        case CampoPrezzo::SecondoPercento: v.secondoPercento = numero; break;
        default: break;
        }
        v.concilia(c.campo);
        EXPECT_EQ(v.prezzo, euro(c.prezzo));
        EXPECT_EQ(v.scontoEuro, euro(c.scontoEuro));
        EXPECT_NEAR(v.percento, c.percento, 1e-9);
        RigaCarrello r;
        // A zero price is refused as ImportoZero, so this case ends here.
        if (v.prezzo.isZero()) {
            EXPECT_EQ(v.preparaRiga(false, "ANNA", {}, r), EsitoVoce::ImportoZero);
            continue;
        }
        // With two pieces, the line's net and discount must be twice the fields.
        v.quantita = 2;
        ASSERT_EQ(v.preparaRiga(false, "ANNA", {}, r), EsitoVoce::Aggiunta);
        // The line is what the fields showed: list price, discount and net agree.
        EXPECT_EQ(r.listino, euro("20"));
        EXPECT_EQ(r.netto(), euro(c.prezzo) * 2);
        EXPECT_EQ(r.sconto, euro(c.scontoEuro) * 2);
        EXPECT_NEAR(r.percento, c.percento, 1e-9);
    }

    // A price typed above the list price is the new list price, not a surcharge.
    VoceCassa v = voce(articolo({{"V1Iva", euro("20").toDb()}}));
    v.prezzo = euro("25");
    v.concilia(CampoPrezzo::Prezzo);
    RigaCarrello r;
    ASSERT_EQ(v.preparaRiga(false, "ANNA", {}, r), EsitoVoce::Aggiunta);
    EXPECT_EQ(r.listino, euro("25"));
    EXPECT_EQ(r.sconto, Money());
    EXPECT_DOUBLE_EQ(r.percento, 0);

    // Up and Down in the price fields run through the four sale prices, list price and price alike.
    v = voce(articolo({}), {.indiceListino = 3});
    // From the fourth price, 24, a step of 1 wraps to the first, 30, and two steps of −1 go back
    // past 24 to the third, 26. Each step sets list price and price together, so the discount
    // stays zero.
    v.scorriPrezziVendita(1);
    EXPECT_EQ(v.prezzo, euro("30"));
    v.scorriPrezziVendita(-1);
    v.scorriPrezziVendita(-1);
    EXPECT_EQ(v.listino, euro("26"));
    EXPECT_EQ(v.prezzo, euro("26"));
    EXPECT_EQ(v.scontoEuro, Money());
}

TEST(VoceCassa, OnlyWholePositiveQuantitiesAreSold)
{
    // Zero, negative and fractional quantities each have their own refusal.
    const std::pair<double, EsitoVoce> casi[] = {
        {1, EsitoVoce::Aggiunta}, {12, EsitoVoce::Aggiunta}, {0, EsitoVoce::Quantita},
        {-1, EsitoVoce::QuantitaNegativa}, {1.5, EsitoVoce::QuantitaNonIntera}, {0.25, EsitoVoce::QuantitaNonIntera},
    };
    for (const auto& [quantita, esito] : casi) {
        SCOPED_TRACE(quantita);
        VoceCassa v = voce(articolo({}));
        v.quantita = quantita;
        RigaCarrello r;
        EXPECT_EQ(v.preparaRiga(false, "ANNA", {}, r), esito);
    }
}

TEST(VoceCassa, APercentAboveTheLastOneLetThroughIsCheckedAgain)
{
    // Sc1 20, above the fixed 10, proposes 24 from 30. That discount comes from the article, so
    // nothing waits for the ceiling.
    VoceCassa v = voce(articolo({{"Sc1", 20.0}}), {.scontoFisso = 10});
    EXPECT_FALSE(v.tettoDaControllare()) << "the shop's own discount is not the clerk's";
    v.prezzo = euro("15");
    // The typed 15 is 50 % off 30; the clerk chose it, so it must pass the ceiling.
    v.concilia(CampoPrezzo::Prezzo);
    EXPECT_TRUE(v.tettoDaControllare());
    EXPECT_TRUE(v.controllaTetto(30, "1234", 0, [] { return QStringLiteral("1234"); }, [](const QString&) {}));
    // Once let through, the same percent is not checked again.
    EXPECT_FALSE(v.tettoDaControllare());
}
