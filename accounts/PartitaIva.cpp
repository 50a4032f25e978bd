/*
 * Computes the check characters of Italian VAT numbers and tax codes and turns them into the
 * warning shown before a save. The VAT check digit comes from doubling every second digit; the
 * tax-code letter comes from per-position character values summed modulo 26.
 */
#include "accounts/PartitaIva.h"

#include "core/Testo.h"

#include <array>

namespace {

// Value of a character in an odd position (1st, 3rd, ...) of a tax code.
int valoreDispari(QChar c)
{
    static constexpr std::array<int, 10> cifre = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
    static constexpr std::array<int, 26> lettere = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    if (c >= u'0' && c <= u'9')
        return cifre[std::size_t(c.unicode() - u'0')];
    if (c >= u'A' && c <= u'Z')
        return lettere[std::size_t(c.unicode() - u'A')];
    return 0;
}

// Value of a character in an even position: digits and letters by their order.
int valorePari(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'Z')
        return c.unicode() - u'A';
    return 0;
}

} // namespace

std::optional<int> CifraControlloPartitaIva(const QString& primeDieci)
{
    // Needs at least ten characters, the first ten all digits; later characters are ignored.
    if (primeDieci.size() < 10 || !SoloCifre(primeDieci.left(10)))
        return std::nullopt;
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        int cifra = primeDieci[i].unicode() - u'0';
        // Doubled digits above 9 lose 9. For 0123456789 the sum is 43, so the digit is 7; the
        // outer modulo turns a sum ending in 0 into digit 0 rather than 10.
        if (i % 2 == 1) {
            cifra *= 2;
            if (cifra > 9)
                cifra -= 9;
        }
        somma += cifra;
    }
    return (10 - somma % 10) % 10;
}

QChar CarattereControlloCodiceFiscale(const QString& primiQuindici)
{
    int somma = 0;
    for (int i = 0; i < 15; ++i) {
        // A shorter text is padded with blanks, each worth 0. Even indices are the 1st, 3rd and
        // following characters.
        const QChar c = i < primiQuindici.size() ? primiQuindici[i] : QChar(u' ');
        somma += i % 2 == 0 ? valoreDispari(c) : valorePari(c);
    }
    return QChar(u'A' + somma % 26);
}

QString AvvisoPartitaIva(const QString& campo)
{
    // The field as typed may keep blanks around the code: they are no part of it.
    const QString testo = campo.trimmed();
    // Up to eleven characters the text is treated as a VAT number, and only exactly eleven digits
    // are checked.
    if (testo.size() < 12) {
        if (testo.size() != 11 || !SoloCifre(testo))
            return QStringLiteral("Il numero dei caratteri della Partita IVA non corrisponde (11 caratteri), forzo la scrittura...");
        const int attesa = *CifraControlloPartitaIva(testo);
        if (testo[10].unicode() - u'0' == attesa)
            return {};
        return QStringLiteral("La partita I.V.A. è sbagliata.\nL'ultimo carattere dovrebbe essere: %1, forzo la scrittura...").arg(attesa);
    }
    // Upper-cased and padded or cut to sixteen characters. A shorter code keeps a blank as its
    // last character, which no computed letter equals.
    const QString codice = testo.toUpper().leftJustified(16, u' ', true);
    if (codice[15] == CarattereControlloCodiceFiscale(codice.left(15)))
        return {};
    return QStringLiteral("Il codice fiscale è sbagliato, forzo la scrittura...");
}
