/*
 * Implements the parts of Money that are not inline: reading text and database values, rounding,
 * percentages, division and formatting. Every value is an int64 count of ten-thousandths. The
 * helpers round by integer division with halves away from zero, and products that could leave the
 * int64 range are computed in __int128 and passed through entro, which throws ImportoFuoriLimite
 * rather than wrapping.
 */
#include "core/Money.h"

#include <algorithm>
#include <cmath>

const QString AvvisoImportoFuoriLimite =
    QStringLiteral("IMPORTO TROPPO GRANDE: IL VALORE SUPERA IL MASSIMO CHE IL PROGRAMMA PUO' GESTIRE");

ImportoFuoriLimite::ImportoFuoriLimite() : std::overflow_error(AvvisoImportoFuoriLimite.toStdString()) {}

namespace {

std::int64_t dividiArrotondando(std::int64_t valore, std::int64_t divisore)
{
    // C++ division truncates toward zero and the remainder has the dividend's sign, so comparing
    // twice the absolute remainder with the divisor rounds halves away from zero: 25/10 gives 3,
    // -25/10 gives -3, 24/10 gives 2. The divisor must be positive; every caller passes a power of
    // ten.
    const std::int64_t q = valore / divisore;
    const std::int64_t r = valore % divisore;
    if (2 * (r < 0 ? -r : r) >= divisore)
        return q + (valore < 0 ? -1 : 1);
    return q;
}

std::int64_t entro(__int128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw ImportoFuoriLimite();
    return static_cast<std::int64_t>(v);
}

std::int64_t potenzaDieci(int n)
{
    // n is at most 4 at every call in this file, so the power never exceeds 10000.
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<Money> Money::parse(const QString& testo)
{
    QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t = t.mid(1);
    }
    // A comma is the decimal separator and points before it group thousands; without a
    // comma a single point is a decimal point (as numbers are written in files and SQL).
    int separatore = t.lastIndexOf(u',');
    if (separatore < 0 && t.count(u'.') == 1)
        separatore = t.indexOf(u'.');
    QString intera = separatore >= 0 ? t.left(separatore) : t;
    QString decimali = separatore >= 0 ? t.mid(separatore + 1) : QString();
    intera.remove(u'.');
    // A bare sign or separator such as "-" or "," has no digits and is refused; ",5" reads as 0,5.
    if (intera.isEmpty() && decimali.isEmpty())
        return std::nullopt;
    // More than four decimals cannot be held exactly, so they are refused rather than rounded.
    if (decimali.size() > 4)
        return std::nullopt;
    // QChar::isDigit also accepts digits of other scripts; the test against 127 keeps only ASCII
    // 0-9, which toLongLong reads.
    for (QChar c : intera + decimali)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    // With at most 14 integer digits, 99999999999999 × 10000 plus any fraction stays below
    // INT64_MAX, so the sum below cannot overflow.
    if (intera.size() > 14)
        return std::nullopt;
    const std::int64_t euro = intera.isEmpty() ? 0 : intera.toLongLong();
    // The fraction is scaled to four places: "5" becomes 5000 and "05" becomes 500.
    const std::int64_t frazione = decimali.isEmpty() ? 0 : decimali.toLongLong() * potenzaDieci(4 - int(decimali.size()));
    const std::int64_t v = euro * Scala + frazione;
    return fromUnits(negativo ? -v : v);
}

Money Money::fromDb(const QVariant& valore)
{
    if (valore.isNull() || !valore.isValid())
        return {};
    bool ok = false;
    const qlonglong v = valore.toLongLong(&ok);
    // Integer storage is taken as it is; anything else is read as floating point and rounded to
    // the nearest unit.
    if (ok)
        return fromUnits(v);
    return fromUnits(std::llround(valore.toDouble()));
}

Money Money::rounded(int decimali) const
{
    decimali = std::clamp(decimali, 0, 4);
    const std::int64_t passo = potenzaDieci(4 - decimali);
    // With 2 decimals the step is 100 units: 12,3450 (123450 units) gives 1234,5, rounded to 1235,
    // then 123500, which is 12,35. The multiplication back goes through __int128, since a value
    // rounded up near INT64_MAX can exceed it.
    return fromUnits(entro(static_cast<__int128>(dividiArrotondando(v_, passo)) * passo));
}

Money Money::percent(double percentuale) const
{
    return percentRounded(percentuale, 4);
}

Money Money::percentRounded(double percentuale, int decimali) const
{
    // The percent carries at most a few decimals: scale it to an integer of millionths
    // so the product stays exact before the single rounding.
    if (!std::isfinite(percentuale) || std::fabs(percentuale) > 1e12)
        throw ImportoFuoriLimite();
    // The 1e12 bound keeps p below about 1e18, inside int64. For example, 22% of 10,00 (100000
    // units) to 2 decimals: p = 22000000, the product is 2.2e12, the divisor is 100 × 1e6 × 100 =
    // 1e10, the quotient is 220, and times the step of 100 this gives 22000 units, which is 2,20.
    const std::int64_t p = std::llround(percentuale * 1000000.0);
    const std::int64_t passo = potenzaDieci(4 - std::clamp(decimali, 0, 4));
    const __int128 prodotto = static_cast<__int128>(v_) * p;
    const __int128 divisore = static_cast<__int128>(100) * 1000000 * passo;
    __int128 q = prodotto / divisore;
    const __int128 r = prodotto % divisore;
    if (2 * (r < 0 ? -r : r) >= divisore)
        q += prodotto < 0 ? -1 : 1;
    return fromUnits(entro(q * passo));
}

QString Money::toPlain(int decimali) const
{
    // The points in toString's output are only thousands separators, so removing them leaves the
    // decimal comma.
    return toString(decimali).remove(u'.');
}

Money Money::roundedUpToHalfEuro() const
{
    constexpr std::int64_t mezzoEuro = Scala / 2;
    // Division truncates toward zero and only a positive remainder adds a step, so a negative
    // amount moves toward zero: 1,20 gives 1,50, but -1,20 gives -1,00.
    std::int64_t q = v_ / mezzoEuro;
    if (v_ % mezzoEuro > 0)
        ++q;
    return fromUnits(entro(static_cast<__int128>(q) * mezzoEuro));
}

Money Money::divided(std::int64_t divisore) const
{
    if (divisore == 0)
        return {};
    const bool negativo = (v_ < 0) != (divisore < 0);
    // The magnitudes are taken as unsigned so the sign is dealt with once; (2a + b) / (2b) is a /
    // b rounded half up, so 5 units divided by 2 gives (10 + 2) / 4 = 3, and the sign is applied
    // afterwards.
    const std::uint64_t a = v_ < 0 ? std::uint64_t(0) - std::uint64_t(v_) : std::uint64_t(v_);
    const std::uint64_t b = divisore < 0 ? std::uint64_t(-divisore) : std::uint64_t(divisore);
    const auto q = std::int64_t((2 * a + b) / (2 * b));
    return fromUnits(negativo ? -q : q);
}

QString Money::toString(int decimali) const
{
    decimali = std::clamp(decimali, 0, 4);
    const std::int64_t passo = potenzaDieci(4 - decimali);
    // Rounds first, then splits the rounded count into whole euro and decimals: 12345678 units
    // with 2 decimals gives 123457, printed as "1.234,57".
    const std::int64_t arrotondato = dividiArrotondando(v_, passo);
    const bool negativo = arrotondato < 0;
    const std::uint64_t assoluto = negativo ? std::uint64_t(-arrotondato) : std::uint64_t(arrotondato);
    const std::uint64_t scala = std::uint64_t(potenzaDieci(decimali));
    QString intera = QString::number(assoluto / scala);
    // A point is inserted every three digits from the right, and the loop stops before index 0 so
    // none leads: "1234567" becomes "1.234.567".
    for (int i = int(intera.size()) - 3; i > 0; i -= 3)
        intera.insert(i, u'.');
    QString risultato = negativo ? u'-' + intera : intera;
    if (decimali > 0)
        risultato += u',' + QString::number(assoluto % scala).rightJustified(decimali, u'0');
    return risultato;
}
