#pragma once

#include "core/Money.h"
#include "reports/SelezioneStampe.h"

#include <functional>

// "Ricavi": per article, what was bought and sold in the period net of VAT and the margin.
struct RicavoArticolo {
    QString codice;
    QString descrizione;
    qlonglong acquistati = 0;
    Money acquisti;
    qlonglong venduti = 0;
    Money venditeNette;
    Money margine() const { return venditeNette - acquisti; }
    // 100 × the margin ÷ the purchases; 0 without purchases.
    double ricarico() const;
};

// The listed articles of one pass (supplier, brand, category and season of the article), in
// code order. The movement kinds count as on the moved-articles report.
void RicaviDelPasso(const Combinazione& c, const QDate& dal, const QDate& al,
                    const std::function<void(const RicavoArticolo&)>& articolo);

RisultatoStampa StampaRicavi(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento = {});
