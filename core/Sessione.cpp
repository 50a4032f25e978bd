/*
 * Looks up warehouses and the point-of-sale position in the session record, and keeps the one
 * process-wide Sessione, which is built on the first call to sessione().
 */
#include "core/Sessione.h"

#include "core/Testo.h"

#include <cmath>

Magazzino Sessione::magazzino(int posizione) const
{
    if (posizione < 0 || posizione >= ElencoMagazzini.size())
        return {};
    return ElencoMagazzini[posizione];
}

int Sessione::posizionePV() const
{
    // Text that is not a number reads as 0, so it gives position 0.
    const double valore = ValoreNumerico(NumeroPV);
    if (valore < 0 || valore > 1000 || std::floor(valore) != valore)
        return -1;
    return int(valore);
}

Sessione& sessione()
{
    static Sessione s;
    return s;
}
