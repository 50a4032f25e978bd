#include "stock/RegolePrezzi.h"

#include <cmath>

namespace {

// n ÷ d rounded to a whole number, halves away from zero, in integers: no binary fraction
// decides a half.
qint64 quozienteArrotondato(__int128 n, __int128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const __int128 q = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return qint64(n < 0 ? -q : q);
}

} // namespace

double ArrotondaPercento(double percento)
{
    // Percents reach here with at most six decimals (two of two-decimal percents multiplied);
    // read as the decimal they stand for, they round as written.
    return double(quozienteArrotondato(std::llround(percento * 1e6), 10000)) / 100.0;
}

double PercentoDi(qint64 parte, qint64 intero)
{
    return double(quozienteArrotondato(__int128(parte) * 10000, intero)) / 100.0;
}

std::optional<double> PercentoSconto(Money prezzo, Money listino, double quantita)
{
    if (listino.isZero() || prezzo == listino.times(quantita).rounded())
        return std::nullopt;
    return double(10000 - quozienteArrotondato(__int128(prezzo.units()) * 10000, listino.units())) / 100.0;
}

Money PrezzoDaPercento(Money listino, double percento)
{
    const Money p = listino.rounded();
    // A negative percent is a surcharge: the same one rounding, added.
    const Money prezzo = p - p.percentRounded(percento);
    return prezzo > Money() ? prezzo : Money();
}

double ComponiPercento(double primo, double secondo)
{
    return primo + secondo - primo * secondo / 100.0;
}

Money ArrotondaPrezzo(Money prezzo, bool arrotonda)
{
    return arrotonda ? prezzo.roundedUpToHalfEuro() : prezzo;
}

QString TestoPercento(double percento)
{
    return QString::number(percento, 'f', 2).replace(u'.', u',');
}
