#pragma once

#include "stock/TabellaGiacenze.h"
#include "stock/SchedaArticolo.h"

#include <QString>

// "&Stampa Scheda": the article sheet, landscape, with the stock grid when the article has sizes.
// Returns the path of the PDF written, or empty when it could not be written (reason in PdfErrore).
QString StampaSchedaArticolo(const Articolo& articolo, const TabellaGiacenze& giacenze, const QString& file = {});
