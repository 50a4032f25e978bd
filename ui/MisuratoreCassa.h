#pragma once

#include "fiscal/ScontrinoFiscale.h"

#include <functional>

class QWidget;

// What the till asks of the fiscal printer, each with the prompts of the printer's own screens
// (the clerk answering when it keeps silent). The program hands them over at start-up; until then
// nothing reaches a printer and a receipt counts as not issued.
struct FunzioniMisuratore {
    std::function<bool(const ScontrinoFiscale&)> emettiScontrino;
    std::function<void()> chiusuraFiscale;
    std::function<void()> apriCassetto;
    std::function<void(QWidget* padre)> annullaScontrino;
};

void ImpostaMisuratoreCassa(FunzioniMisuratore funzioni);
const FunzioniMisuratore& MisuratoreCassa();
