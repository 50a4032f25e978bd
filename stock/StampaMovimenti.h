#pragma once

#include "stock/Movimenti.h"
#include "stock/Raggruppamento.h"

#include <QDate>
#include <QList>

// The printed lists and spreadsheets of the register. Each returns the path of the file written
// and opened, or empty when it could not be written (the reason in PdfErrore / ErroreFoglio).
// The store and company headings are read before drawing starts.

// "&Stampa": the list "MOVIMENTI" with its running sums; the title follows the type criterion.
QString StampaMovimenti(const QList<Movimento>& righe, const QString& tipo, const QDate& dal, const QDate& al);
// "Raggruppa && Stampa", PDF and spreadsheet.
QString StampaRaggruppamento(const QList<VarianteRaggruppata>& varianti, const QDate& dal, const QDate& al);
QString EsportaRaggruppamento(const QList<VarianteRaggruppata>& varianti);
// ">> &Excel": every column of the listed rows.
QString EsportaMovimenti(const QList<Movimento>& righe);
// The operator list's "&STAMPA": "MOVIMENTI DI CASSA", grouped by operation.
QString StampaMovimentiCassa(const QList<Movimento>& righe);
