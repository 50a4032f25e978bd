#include "core/Sessione.h"

Magazzino Sessione::magazzino(int posizione) const
{
    if (posizione < 0 || posizione >= ElencoMagazzini.size())
        return {};
    return ElencoMagazzini[posizione];
}

Sessione& sessione()
{
    static Sessione s;
    return s;
}
