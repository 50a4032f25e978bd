/*
 * Tests the cart's arithmetic and the text of its lines: running totals over sales and returns,
 * the limit on lines, the allowance set as an amount, a percent or a total to pay, sub-cent
 * rounding, and the printed line. Each test builds lines with riga and checks the derived values
 * after every change.
 */
#include "pos/Carrello.h"
#include "stock/RegolePrezzi.h"

#include <gtest/gtest.h>

namespace {

Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

// The discount field holds the per-piece discount times the quantity. The percent comes from the
// per-piece prices, and is 0 when PercentoSconto yields nothing. A return gets type R and a
// negated listing price, but its percent is still worked out from the positive prices.
RigaCarrello riga(const char* codice, double quantita, const char* listino, const char* scontoUnitario = "0", bool reso = false)
{
    RigaCarrello r;
    r.tipo = reso ? QStringLiteral("R") : QStringLiteral(" ");
    r.codice = QString::fromLatin1(codice);
    r.descrizioneBreve = QStringLiteral("MAGLIA").leftJustified(15);
    r.quantita = quantita;
    r.listino = reso ? -euro(listino) : euro(listino);
    r.sconto = euro(scontoUnitario).times(quantita);
    r.percento = PercentoSconto(euro(listino) - euro(scontoUnitario), euro(listino)).value_or(0);
    return r;
}

} // namespace

TEST(Carrello, SalesAndReturnsMakeTheRunningTotals)
{
    Carrello c;
    ASSERT_TRUE(c.aggiungi(riga("MAGLIA", 2, "25", "2,50")));
    ASSERT_TRUE(c.aggiungi(riga("CAMICIA", 1, "10", "0", true)));
    // Gross is 2 × 25 − 10 = 40, discounts are 2 × 2,50 = 5, and pieces are 2 + 1 = 3 because the
    // returned piece counts too.
    EXPECT_EQ(c.totaleLordo(), euro("40"));
    EXPECT_EQ(c.totaleSconti(), euro("5"));
    EXPECT_DOUBLE_EQ(c.pezzi(), 3);
    // the return lowers the total to pay by its net
    EXPECT_EQ(c.daPagare(), euro("35"));
    EXPECT_EQ(c.righe()[1].netto(), -euro("10"));

    // Only the return is left, so the total to pay is −10 and one piece remains.
    c.elimina({0});
    EXPECT_EQ(c.daPagare(), -euro("10"));
    EXPECT_DOUBLE_EQ(c.pezzi(), 1);
    c.elimina({0});
    EXPECT_TRUE(c.vuoto());
    EXPECT_EQ(c.daPagare(), Money());
}

TEST(Carrello, AHundredLinesAtMost)
{
    Carrello c;
    // Every line is worth 1, so a full cart totals 100. The extra line is refused and leaves the
    // cart as it was.
    for (int i = 0; i < Carrello::MassimoRighe; ++i)
        ASSERT_TRUE(c.aggiungi(riga("A", 1, "1")));
    EXPECT_TRUE(c.pieno());
    EXPECT_FALSE(c.aggiungi(riga("B", 1, "1")));
    EXPECT_EQ(c.righe().size(), Carrello::MassimoRighe);
    EXPECT_EQ(c.daPagare(), euro("100"));
}

TEST(Carrello, TheAllowanceInEuroPercentOrAsTheTotalToPay)
{
    Carrello c;
    c.aggiungi(riga("A", 1, "100"));
    c.aggiungi(riga("B", 2, "25", "5"));
    // 100 + 2 × 25 − 2 × 5 = 140 is the base that every allowance below is measured against.
    ASSERT_EQ(c.daPagare(), euro("140"));

    // 14 / 140 = 10 %, leaving 126. A 5 % allowance then gives 7 and 133. A typed total of 130
    // gives back 10, and 10 / 140 = 7.142… is kept as 7.14.
    c.confermaAbbuono(euro("14"));
    EXPECT_NEAR(c.percentoAbbuono(), 10.0, 1e-9);
    EXPECT_EQ(c.daPagare(), euro("126"));

    c.confermaPercentoAbbuono(5);
    EXPECT_EQ(c.abbuono(), euro("7"));
    EXPECT_EQ(c.daPagare(), euro("133"));

    c.confermaDaPagare(euro("130"));
    EXPECT_EQ(c.abbuono(), euro("10"));
    EXPECT_NEAR(c.percentoAbbuono(), 7.14, 1e-9);

    // the deposit leaves the base alone until the sale is closed
    c.confermaAcconto(euro("40"));
    EXPECT_EQ(c.restoDopoAcconto(), c.daPagare() - euro("40"));
    // With no allowance, the total to pay becomes 140 less the 40 deposit, which is 100.
    c.confermaAbbuono(euro("0"), true);
    EXPECT_EQ(c.daPagare(), euro("100"));

    // deleting a line keeps the allowance
    c.confermaAbbuono(euro("10"));
    // Removing B, whose net is 40, leaves 100. The 10 allowance stays, giving 90, and the deposit
    // is not taken off here.
    c.elimina({1});
    EXPECT_EQ(c.daPagare(), euro("90"));

    // a negative percent is no allowance, never a surcharge on the sale
    c.confermaPercentoAbbuono(-5);
    EXPECT_EQ(c.abbuono(), Money());
    EXPECT_EQ(c.daPagare(), euro("100"));

    // an allowance above what the sale is worth is refused and changes nothing
    EXPECT_FALSE(c.confermaAbbuono(euro("100,01")));
    EXPECT_FALSE(c.confermaDaPagare(euro("-1")));
    EXPECT_EQ(c.abbuono(), Money());
    EXPECT_EQ(c.daPagare(), euro("100"));
}

TEST(Carrello, PartsOfACentNeverMakeANegativeAllowance)
{
    Carrello c;
    // Typing 12,35 over a price of 12,3456 would mean a negative allowance, so the allowance stays
    // zero. An amount of 0,004 is under a cent and gives none either.
    c.aggiungi(riga("A", 1, "12,3456"));
    // The clerk types the total as the screen shows it.
    ASSERT_TRUE(c.confermaDaPagare(euro("12,35")));
    EXPECT_EQ(c.abbuono(), Money());
    EXPECT_EQ(c.daPagare(), euro("12,35"));
    ASSERT_TRUE(c.confermaAbbuono(euro("0,004")));
    EXPECT_EQ(c.abbuono(), Money());
}

TEST(Carrello, TheLineTextOfTheCartList)
{
    RigaCarrello r = riga("MAGLIA-ROSSA-LUNGA-XL", 2, "25", "2,50");
    r.taglia = QStringLiteral("XL");
    r.colore = QStringLiteral("ROSSO");
    r.stagione = QStringLiteral("AI26");
    r.bloccato = true;
    // The layout is: the count before ')', an R in front for a return, the code cut to 18
    // characters, the 15-character description, gross 2 × 25 = 50, the percent, the discount
    // padded to two integer digits, the net, then size, colour, an X when blocked, and season.
    EXPECT_EQ(r.testo(), QStringLiteral("  2) MAGLIA-ROSSA-LUNGA MAGLIA           €  50,00  10,00%  € 05,00  €  45,00  T:XL  C:ROSSO  B:X  S:AI26"));
    const RigaCarrello reso = riga("CAMICIA", 1, "10", "0", true);
    EXPECT_EQ(reso.testo(), QStringLiteral("R 1) CAMICIA            MAGLIA           € -10,00  00,00%  € 00,00  € -10,00  T:  C:  B:  S:"));
    RigaCarrello maggiorata = riga("CAMICIA", 1, "30");
    maggiorata.percento = -5;
    maggiorata.sconto = -euro("1,50");
    EXPECT_EQ(maggiorata.testo(), QStringLiteral("  1) CAMICIA            MAGLIA           €  30,00  -05,00%  € -01,50  €  31,50  T:  C:  B:  S:"));
    // A discount of 123,455 shows as 123,46. The net 1234,56 − 123,455 = 1111,105 shows as
    // 1111,11.
    const RigaCarrello cara = riga("CAPPOTTO", 1, "1234,56", "123,455");
    EXPECT_EQ(cara.testo(), QStringLiteral("  1) CAPPOTTO           MAGLIA           € 1234,56  10,00%  € 123,46  € 1111,11  T:  C:  B:  S:"));
}
