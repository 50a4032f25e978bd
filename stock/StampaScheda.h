#pragma once

#include "pdf/ApriDocumento.h"
#include "stock/TabellaGiacenze.h"
#include "stock/SchedaArticolo.h"

#include <QString>

// "&Stampa Scheda": the article sheet, landscape, with the stock grid when the article has sizes.
// Returns the path of the PDF written, or why it could not be written.
FileScritto StampaSchedaArticolo(const Articolo& articolo, const TabellaGiacenze& giacenze, const QString& file = {});
