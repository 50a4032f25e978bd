/*
 * Tests the warning text that AvvisoPartitaIva returns for a VAT number or tax code, where an
 * empty result means accepted. The cases cover trimming, upper-casing, length and check
 * characters. It also tests the two helpers that compute a check digit and a check letter.
 */
#include "tests/support/StampaQt.h"
#include "accounts/PartitaIva.h"

#include <gtest/gtest.h>

TEST(PartitaIva, WarningsForVatNumbersAndTaxCodes)
{
    const QString lunghezza = QStringLiteral("Il numero dei caratteri della Partita IVA non corrisponde (11 caratteri), forzo la scrittura...");
    const QString fiscale = QStringLiteral("Il codice fiscale è sbagliato, forzo la scrittura...");
    // An empty QString means the code is accepted. Eleven characters with a letter, as in
    // 0123456046A, still get the length message, while twelve letters and digits get the tax-code
    // message.
    const struct { const char* testo; QString avviso; } casi[] = {
        {"01234560462", {}},
        {"01234560463", QStringLiteral("La partita I.V.A. è sbagliata.\nL'ultimo carattere dovrebbe essere: 2, forzo la scrittura...")},
        {"12345678903", {}},
        {"12345678900", QStringLiteral("La partita I.V.A. è sbagliata.\nL'ultimo carattere dovrebbe essere: 3, forzo la scrittura...")},
        {"", lunghezza},
        {"0123456046", lunghezza},
        {"0123456046A", lunghezza},
        {"RSSMRA80A01H501U", {}},
        {"rssmra80a01h501u", {}},   // upper-cased before the check
        {"BNCGNN75C41F205H", {}},
        {"RSSMRA80A01H501X", fiscale},
        // Blanks around the code, as a field may keep them, are not part of it.
        {"01234560462 ", {}},
        {"  01234560462", {}},
        {" 01234560463 ", QStringLiteral("La partita I.V.A. è sbagliata.\nL'ultimo carattere dovrebbe essere: 2, forzo la scrittura...")},
        {" RSSMRA80A01H501U ", {}},
        {"RSSMRA80A01H", fiscale},  // padded to sixteen
    };
    for (const auto& c : casi)
        EXPECT_EQ(AvvisoPartitaIva(QString::fromUtf8(c.testo)), c.avviso) << c.testo;
}

TEST(PartitaIva, CheckCharacters)
{
    // Ten zero digits give check digit 0. Nine digits, or a letter among them, give no digit at
    // all.
    EXPECT_EQ(CifraControlloPartitaIva("0000000000"), 0);
    EXPECT_EQ(CifraControlloPartitaIva("123456789"), std::nullopt);
    EXPECT_EQ(CifraControlloPartitaIva("12345678x0"), std::nullopt);
    // The fifteen characters of the valid code above yield its sixteenth character, U.
    EXPECT_EQ(CarattereControlloCodiceFiscale("RSSMRA80A01H501"), QChar(u'U'));
}
