#include "tests/support/StampaQt.h"
#include "fiscal/ScontrinoFiscale.h"

#include <gtest/gtest.h>

namespace {

Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

RigaCarrello riga(const char* codice, const char* listino)
{
    RigaCarrello r;
    r.codice = QString::fromLatin1(codice);
    r.descrizione = QStringLiteral("MAGLIA");
    r.quantita = 1;
    r.listino = euro(listino);
    r.iva = 22;
    return r;
}

} // namespace

// The receipt deducts what the sale used: the allowance, the deposit with its number, and of
// each credit ticket only the part spent (a ticket of 30,00 with 10,00 left counts 20,00).
TEST(ScontrinoDellaVendita, AllowanceDepositAndTicketsAsUsed)
{
    Carrello c;
    c.aggiungi(riga("MAGLIA", "80"));
    c.aggiungi(riga("!", "40"));
    c.confermaPercentoAbbuono(5);
    Incasso i;
    i.TotAbbuono = euro("6");
    i.Acconto = euro("20");
    i.numeroAcconto = QStringLiteral("12");
    i.ticket = {{QStringLiteral("T1"), euro("30"), euro("10")}, {QStringLiteral("T2"), euro("15"), Money()}};
    i.TotInc = euro("59");
    const ScontrinoFiscale s = ScontrinoDellaVendita(c, i, true);
    ASSERT_EQ(s.righe.size(), 2);
    EXPECT_EQ(s.righe[0].codice, QStringLiteral("MAGLIA"));
    EXPECT_EQ(s.righe[1].listino, euro("40"));
    EXPECT_EQ(s.abbuono, euro("6"));
    EXPECT_EQ(s.acconto, euro("20"));
    EXPECT_EQ(s.numeroAcconto, QStringLiteral("12"));
    EXPECT_EQ(s.ticket, euro("35"));
    EXPECT_EQ(s.incassato, euro("59"));
    EXPECT_EQ(s.percentoAbbuono, QStringLiteral("5,00"));
    EXPECT_TRUE(s.scontrinoAcconto);

    // no allowance percent, no deposit, no ticket
    const ScontrinoFiscale semplice = ScontrinoDellaVendita(Carrello(), Incasso(), false);
    EXPECT_EQ(semplice.percentoAbbuono, QString());
    EXPECT_EQ(semplice.ticket, Money());
    EXPECT_FALSE(semplice.scontrinoAcconto);
}
