#pragma once

#include <QString>
#include <QVariant>

// The spreadsheet every list can be sent to instead of paper: an .xlsx workbook written in the
// program folder, cell by cell, then opened with the desktop's spreadsheet application. One
// workbook is open at a time. Rows are written in order (row 1 first): a workbook of any size
// is written without holding its cells in memory, so a cell of a row already left is ignored.

// The number format of a cell.
enum FormatoCella {
    FormatoImporto = 0,  // "###,###.00"
    FormatoAliquota = 1, // "0.00"
    FormatoTesto = 2,    // general
    FormatoData = 3,     // "dd/mm/yyyy"
    FormatoOra = 4,      // "hh:mm:ss"
};

// Starts a workbook with one worksheet; the file is named after nome with the date and time,
// in the program folder. A workbook still open is abandoned. False when it cannot be created
// (ErroreFoglio tells why).
bool ApriFoglio(const QString& nome);

// Writes one cell of worksheet 1 (the only one), row and column counted from 1, and gives it
// the format. Numbers (Money, integers, doubles) become spreadsheet numbers, QDate and
// QDateTime dates, QTime times, everything else text; a null or empty value leaves the cell empty.
// A date or time given a format that is neither FormatoData nor FormatoOra keeps its own.
void ScriviCella(int foglio, int riga, int colonna, const QVariant& valore, int formato);

// Completes the file and returns its path; empty when it could not be written (ErroreFoglio).
QString ChiudiFoglio();
// ChiudiFoglio, then the file is opened with ApriDocumento, as a PDF is.
QString MostraFoglio();
// Drops the open workbook without writing it (an export interrupted by an error).
void AbbandonaFoglio();
QString ErroreFoglio();
