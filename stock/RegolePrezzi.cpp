#include "stock/RegolePrezzi.h"

#include <cmath>

double ArrotondaPercento(double percento)
{
    return std::round(percento * 100.0) / 100.0;
}

std::optional<double> PercentoSconto(Money prezzo, Money listino, double quantita)
{
    if (listino.isZero() || prezzo == listino.times(quantita).rounded())
        return std::nullopt;
    return 100.0 - ArrotondaPercento(100.0 * double(prezzo.units()) / double(listino.units()));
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
