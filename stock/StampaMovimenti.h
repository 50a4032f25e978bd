#pragma once

#include "pdf/ApriDocumento.h"
#include "stock/CercaMovimenti.h"
#include "stock/Movimenti.h"
#include "stock/Raggruppamento.h"

#include <QDate>
#include <QList>

// The printed lists and spreadsheets of the register. Each returns the path of the file written
// and opened, or why it could not be written. The store and company headings are read before
// drawing starts.

// "&Stampa": the list "MOVIMENTI" with its running sums; the title follows the type criterion.
FileScritto StampaMovimenti(const QList<Movimento>& righe, const QString& tipo, const QDate& dal, const QDate& al);
// The same straight from the register's search, row by row as the database gives them.
FileScritto StampaMovimentiDellaRicerca(const CriteriMovimenti& criteri, const QString& tipo, const QDate& dal, const QDate& al);
// "Raggruppa && Stampa", PDF and spreadsheet.
FileScritto StampaRaggruppamento(const QList<VarianteRaggruppata>& varianti, const QDate& dal, const QDate& al);
FileScritto EsportaRaggruppamento(const QList<VarianteRaggruppata>& varianti);
// ">> &Excel": every column of the listed rows.
FileScritto EsportaMovimenti(const QList<Movimento>& righe);
// The same straight from the register's search, row by row as the database gives them.
FileScritto EsportaMovimenti(const CriteriMovimenti& criteri);
// The operator list's "&STAMPA": "MOVIMENTI DI CASSA", grouped by operation.
FileScritto StampaMovimentiCassa(const QList<Movimento>& righe);
