#pragma once

#include "reports/SelezioneStampe.h"

// "EXPORT": a workbook with one row per warehouse holding stock of every variant of the
// selected articles, under a "SELEZIONE" row per pass.
RisultatoStampa EsportaArticoli(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento = {});
