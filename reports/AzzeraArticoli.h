#pragma once

#include "reports/SelezioneStampe.h"

#include <QList>

// The two archive clean-ups of the reports screen. Each counts first, so that the screen can
// say what will go, then deletes in one transaction.

struct Eliminazione {
    qlonglong articoli = 0;
    qlonglong righe = 0;  // every row that goes: variants, and for whole articles movements,
                          // transfers and the article itself
};

// "AZZERA ARTICOLI NEGATIVI": the variant rows of the articles View_2 lists.
Eliminazione ContaArticoliNegativi();
Eliminazione AzzeraArticoliNegativi();

// "AZZERA ARTICOLI SELEZ.": per pass of the selection (the inventory's), the articles it lists.
struct PassoEliminazione {
    Combinazione combinazione;
    Eliminazione conto;
};
QList<PassoEliminazione> ContaArticoliSelezionati(const SelezioneStampe& s);
// Every article of every pass with its variants, movements and transfers, all together.
Eliminazione EliminaArticoliSelezionati(const SelezioneStampe& s);
