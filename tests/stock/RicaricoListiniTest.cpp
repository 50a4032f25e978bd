/*
 * Tests list-price recalculation from the purchase cost and a mark-up for each of the four price
 * lists, and how it works with a later VAT rate change. The fixture writes MAGLIA and ALTRO with
 * 22% VAT and a cost of 10. Each test loads only MAGLIA with CaricaArticolo, then passes the found
 * articles to RicalcolaListini. A mark-up of 0 leaves that list untouched.
 */
#include "tests/support/StampaQt.h"
#include "core/Money.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "tables/CambioAliquota.h"
#include "stock/RicaricoListini.h"
#include "tests/support/ArchivioDiProva.h"

namespace {

class RicaricoListini : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        Inserisci("anag", {{"Codice", "MAGLIA"}, {"Iva", 22.0}, {"Acquisto", Money::fromEuro(10).toDb()},
                           {"V1Iva", Money::fromEuro(20).toDb()}, {"V2Iva", Money::fromEuro(30).toDb()}, {"RS2", 7.0}}, "CodBarre");
        Inserisci("anag", {{"Codice", "ALTRO"}, {"Iva", 22.0}, {"Acquisto", Money::fromEuro(10).toDb()}, {"V1Iva", Money::fromEuro(20).toDb()}}, "CodBarre");
    }
    Money prezzo(const char* colonna, const char* codice = "MAGLIA")
    {
        return Money::fromDb(Valore(QStringLiteral("SELECT %1 FROM anag WHERE Codice = ?").arg(QString::fromLatin1(colonna)), {codice}));
    }
};

} // namespace

TEST_F(RicaricoListini, StandardMarkUpsOnTheCurrentArticles)
{
    CaricaArticolo("MAGLIA");
    // A mark-up of 100 on list 1 gives 10 × 2 × 1,22 = 24,40. The call returns 1 because only
    // MAGLIA was loaded, which is why ALTRO keeps 20.
    EXPECT_EQ(RicalcolaListini(RigheArticoli(ArticoliTrovati()), {100, 0, 0, 0}, false), 1);
    EXPECT_EQ(prezzo("V1Iva"), Money::fromCents(2440));
    EXPECT_NEAR(Valore("SELECT RS1 FROM anag WHERE Codice = 'MAGLIA'").toDouble(), 39.0, 1e-9);
    EXPECT_EQ(prezzo("V2Iva"), Money::fromEuro(30));
    EXPECT_DOUBLE_EQ(Valore("SELECT RS2 FROM anag WHERE Codice = 'MAGLIA'").toDouble(), 7.0);
    EXPECT_EQ(prezzo("V1Iva", "ALTRO"), Money::fromEuro(20));

    CaricaArticolo("MAGLIA");
    // With the flag set, 24,40 is rounded to 24,50, the half-euro step ArrotondaPrezzo applies.
    RicalcolaListini(RigheArticoli(ArticoliTrovati()), {100, 0, 0, 0}, true);
    EXPECT_EQ(prezzo("V1Iva"), Money::fromCents(2450));

    DimenticaArticoliTrovati();
    // With no articles loaded, even four mark-ups of 100 change nothing and the count is 0.
    EXPECT_EQ(RicalcolaListini(RigheArticoli(ArticoliTrovati()), {100, 100, 100, 100}, true), 0);
}

TEST_F(RicaricoListini, TheNetPriceComesFromTheOldPriceSoThatALaterVatChangeWorksFromIt)
{
    // Gives list 3 an old net and gross price, while list 4 has none.
    Esegui("UPDATE anag SET V3 = ?, V3Iva = ? WHERE Codice = 'MAGLIA'", {Money::fromEuro(5).toDb(), Money::fromCents(610).toDb()});
    CaricaArticolo("MAGLIA");
    RicalcolaListini(RigheArticoli(ArticoliTrovati()), {100, 0, 50, 10}, false);
    const struct {
        const char* netto;
        const char* lordo;
        Money attesoNetto;
        Money attesoLordo;
    } listini[] = {
        {"V1", "V1Iva", Money::fromUnits(163934), Money::fromCents(2440)},  // 20,00 / 1,22; 10 × 2 × 1,22
        {"V2", "V2Iva", Money(), Money::fromEuro(30)},                      // mark-up 0: untouched
        {"V3", "V3Iva", Money::fromEuro(5), Money::fromCents(1830)},        // 6,10 / 1,22; 10 × 1,5 × 1,22
        {"V4", "V4Iva", Money(), Money::fromCents(1342)},                   // no old price: net 0; 10 × 1,1 × 1,22
    };
    for (const auto& l : listini) {
        SCOPED_TRACE(l.netto);
        EXPECT_EQ(prezzo(l.netto), l.attesoNetto);
        EXPECT_EQ(prezzo(l.lordo), l.attesoLordo);
    }

    // The new gross prices come from the stored net prices, so each list needs the net value
    // written by the recalculation above.
    EXPECT_EQ(CambiaAliquotaIva(22, 23, true), 2);
    EXPECT_EQ(prezzo("V1Iva"), Money::fromUnits(201639));  // 16,3934 × 1,23, not 0
    EXPECT_EQ(prezzo("V3Iva"), Money::fromCents(615));
}
