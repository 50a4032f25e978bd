#pragma once

#include "reports/SelezioneStampe.h"

// The article lists of the reports screen, printed or sent to a workbook: one pass per
// combination of the selection, each under its "SELEZIONE" line.

// "INVENTARIO": every article with its stock, valued at V1Iva or, without prezzoVendita, at
// Acquisto; "TOT: " per pass and "TOTALE" at the end.
RisultatoStampa StampaInventario(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento = {});
// "ACQUISTI": the purchase rows of the register in the period.
RisultatoStampa StampaAcquisti(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento = {});
// "Listino": the chosen price with and without VAT and the VAT part.
RisultatoStampa StampaListino(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento = {});

// The lists that select articles by the article's own columns.
constexpr unsigned DimensioniArticoli = PerPuntoV | PerFornitore | PerStagione | PerMarca | PerCategoria | PerVestibilita | PerCollocazione;
// The article conditions of a pass: PuntoV, F1, Stagione, Marca, Categ, UDB, Colloc.
Condizioni CondizioniArticoli(const Combinazione& c);
