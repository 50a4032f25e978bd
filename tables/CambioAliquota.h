#pragma once

#include <QtGlobal>

// Moves every article and category from one VAT rate to another. With aggiornaPrezzi the
// VAT-inclusive prices of the four price lists are worked out again from the net ones at the
// new rate; without, they keep their values. All in one transaction. Returns the articles changed.
qlonglong CambiaAliquotaIva(double vecchia, double nuova, bool aggiornaPrezzi);
