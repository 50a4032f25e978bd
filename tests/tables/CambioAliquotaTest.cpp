/*
 * Tests CambiaAliquotaIva, which moves the articles and categories at one VAT rate to another. The
 * fixture holds articles at 21 %, 0 % and 10 % and categories at 21 % and 4 %, so each test checks
 * both what moves and what stays. With the third argument true the VAT-inclusive prices are
 * recomputed from the net ones; with false they are kept.
 */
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
        // A V2 of 33,33 makes a new inclusive price that needs four decimals.
        Inserisci("anag", {{"Codice", "A21"}, {"Iva", 21.0}, {"V1", Money::fromEuro(100).toDb()}, {"V1Iva", Money::fromEuro(121).toDb()},
                           {"V2", Money::fromCents(3333).toDb()}, {"V2Iva", Money::fromCents(4033).toDb()}}, "CodBarre");
        Inserisci("anag", {{"Codice", "A0"}, {"Iva", 0.0}, {"V1", Money::fromEuro(50).toDb()}, {"V1Iva", Money::fromEuro(50).toDb()}}, "CodBarre");
        Inserisci("anag", {{"Codice", "A10"}, {"Iva", 10.0}, {"V1", Money::fromEuro(100).toDb()}, {"V1Iva", Money::fromEuro(110).toDb()}}, "CodBarre");
        Inserisci("categ", {{"Codice", "MAG"}, {"Aiva", 21.0}});
        Inserisci("categ", {{"Codice", "LIB"}, {"Aiva", 4.0}});
    }
    // The column name goes into the SQL text; only the article code is bound.
    Money prezzo(const char* codice, const char* colonna)
    {
        return Money::fromDb(Valore(QStringLiteral("SELECT %1 FROM anag WHERE Codice = ?").arg(QString::fromLatin1(colonna)), {codice}));
    }
};

} // namespace

TEST_F(CambioAliquota, WithNewPrices)
{
    // Only A21 is at 21 %, so one article is counted. Category MAG changes too but is not part of
    // the count.
    EXPECT_EQ(CambiaAliquotaIva(21, 22, true), 1);
    EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag WHERE Codice = 'A21'").toDouble(), 22.0);
    // 100 net × 1,22 = 122. A21 has no V3, so its empty V3Iva stays empty.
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
    // With prices kept, 121 stays although the rate is now 22 %.
    EXPECT_EQ(prezzo("A21", "V1Iva"), Money::fromEuro(121));
    EXPECT_DOUBLE_EQ(Valore("SELECT Aiva FROM categ WHERE Codice = 'MAG'").toDouble(), 22.0);
}

TEST_F(CambioAliquota, RatesAreReadAsTypedAndARateThatIsNoNumberChangesNothing)
{
    // Read as zero, "abc" would move every 0 % article to the new rate, with no way back.
    const struct {
        const char* vecchia;
        const char* nuova;
        EsitoCambioAliquota esito;
    } rifiutati[] = {
        {"abc", "22", EsitoCambioAliquota::VecchiaNonValida},
        {"", "22", EsitoCambioAliquota::VecchiaNonValida},
        {"-21", "22", EsitoCambioAliquota::VecchiaNonValida},
        {"2,1,0", "22", EsitoCambioAliquota::VecchiaNonValida},
        {"0", "dieci", EsitoCambioAliquota::NuovaNonValida},
        {"21", " ", EsitoCambioAliquota::NuovaNonValida},
    };
    for (const auto& caso : rifiutati) {
        SCOPED_TRACE(std::string(caso.vecchia) + " -> " + caso.nuova);
        // Starting at -1 shows that the count is left untouched when a rate is refused.
        qlonglong articoli = -1;
        EXPECT_EQ(CambiaAliquotaIva(QString::fromLatin1(caso.vecchia), QString::fromLatin1(caso.nuova), true, &articoli), caso.esito);
        EXPECT_EQ(articoli, -1);
        EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag WHERE Codice = 'A0'").toDouble(), 0.0);
        EXPECT_EQ(prezzo("A0", "V1Iva"), Money::fromEuro(50));
        EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag WHERE Codice = 'A21'").toDouble(), 21.0);
        EXPECT_DOUBLE_EQ(Valore("SELECT Aiva FROM categ WHERE Codice = 'MAG'").toDouble(), 21.0);
    }

    qlonglong articoli = -1;
    // Spaces around the old rate are ignored and the decimal comma is read: 100 net × 1,225 =
    // 122,50.
    EXPECT_EQ(CambiaAliquotaIva(QStringLiteral(" 21 "), QStringLiteral("22,5"), true, &articoli), EsitoCambioAliquota::Fatto);
    EXPECT_EQ(articoli, 1);
    EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag WHERE Codice = 'A21'").toDouble(), 22.5);
    EXPECT_EQ(prezzo("A21", "V1Iva"), Money::fromCents(12250));
    EXPECT_DOUBLE_EQ(Valore("SELECT Aiva FROM categ WHERE Codice = 'MAG'").toDouble(), 22.5);
    // a real 0 % rate is a rate like any other
    EXPECT_EQ(CambiaAliquotaIva(QStringLiteral("0"), QStringLiteral("4"), false, &articoli), EsitoCambioAliquota::Fatto);
    // By now only A0 is at 0 %. With prices kept, its 50 stays while its rate becomes 4.
    EXPECT_EQ(articoli, 1);
    EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag WHERE Codice = 'A0'").toDouble(), 4.0);
    EXPECT_EQ(prezzo("A0", "V1Iva"), Money::fromEuro(50));
}
