#pragma once

#include "reports/SelezioneStampe.h"

// "Stampa Arrivi": per order number, article, size and colour, the pieces ordered and those that
// arrived against the order, with the difference; per order number alone with "Stampa Sintesi".
// An empty order number lists every order of the period.
RisultatoStampa StampaArrivi(const SelezioneStampe& s, const OpzioniStampe& o, const QString& numeroOrdine,
                             const Avanzamento& avanzamento = {});
