#include "tests/support/StampaQt.h"
#include "core/Money.h"
#include "db/Database.h"
#include "tables/CambioAliquota.h"
#include "tests/support/ArchivioDiProva.h"

namespace {

class CambioAliquota : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        Inserisci("anag", {{"Codice", "A21"}, {"Iva", 21.0}, {"V1", Money::fromEuro(100).toDb()}, {"V1Iva", Money::fromEuro(121).toDb()},
                           {"V2", Money::fromCents(3333).toDb()}, {"V2Iva", Money::fromCents(4033).toDb()}}, "CodBarre");
        Inserisci("anag", {{"Codice", "A10"}, {"Iva", 10.0}, {"V1", Money::fromEuro(100).toDb()}, {"V1Iva", Money::fromEuro(110).toDb()}}, "CodBarre");
        Inserisci("categ", {{"Codice", "MAG"}, {"Aiva", 21.0}});
        Inserisci("categ", {{"Codice", "LIB"}, {"Aiva", 4.0}});
    }
    Money prezzo(const char* codice, const char* colonna)
    {
        return Money::fromDb(Valore(QStringLiteral("SELECT %1 FROM anag WHERE Codice = ?").arg(QString::fromLatin1(colonna)), {codice}));
    }
};

} // namespace

TEST_F(CambioAliquota, WithNewPrices)
{
    EXPECT_EQ(CambiaAliquotaIva(21, 22, true), 1);
    EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag WHERE Codice = 'A21'").toDouble(), 22.0);
    EXPECT_EQ(prezzo("A21", "V1Iva"), Money::fromEuro(122));
    EXPECT_EQ(prezzo("A21", "V2Iva"), Money::fromUnits(406626));  // 33,33 × 1,22 to the ten-thousandth
    EXPECT_EQ(prezzo("A21", "V3Iva"), Money());
    EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag WHERE Codice = 'A10'").toDouble(), 10.0);
    EXPECT_EQ(prezzo("A10", "V1Iva"), Money::fromEuro(110));
    EXPECT_DOUBLE_EQ(Valore("SELECT Aiva FROM categ WHERE Codice = 'MAG'").toDouble(), 22.0);
    EXPECT_DOUBLE_EQ(Valore("SELECT Aiva FROM categ WHERE Codice = 'LIB'").toDouble(), 4.0);
}

TEST_F(CambioAliquota, KeepingThePrices)
{
    EXPECT_EQ(CambiaAliquotaIva(21, 22, false), 1);
    EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag WHERE Codice = 'A21'").toDouble(), 22.0);
    EXPECT_EQ(prezzo("A21", "V1Iva"), Money::fromEuro(121));
    EXPECT_DOUBLE_EQ(Valore("SELECT Aiva FROM categ WHERE Codice = 'MAG'").toDouble(), 22.0);
}
