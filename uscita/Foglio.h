#pragma once

#include <QString>
#include <QVariant>

#include <memory>

// The spreadsheet every list can be sent to instead of paper: an .xlsx workbook written cell by
// cell in the folder the caller names, then opened with the desktop's spreadsheet application.
// Each workbook being written is a Foglio of its own, so that several can be open at once. Rows
// are written in order (row 1 first): a workbook of any size is written without holding its
// cells in memory, so a cell of a row already left is ignored.

// The number format of a cell.
enum FormatoCella {
    FormatoImporto = 0,  // "###,###.00"
    FormatoAliquota = 1, // "0.00"
    FormatoTesto = 2,    // general
    FormatoData = 3,     // "dd/mm/yyyy"
    FormatoOra = 4,      // "hh:mm:ss"
};

// One workbook, from ApriFoglio to ChiudiFoglio. Dropped before it is closed, it is abandoned
// and leaves no file.
class Foglio {
public:
    Foglio();
    ~Foglio();
    Foglio(Foglio&&) noexcept;
    Foglio& operator=(Foglio&&) noexcept;

    // Whether the workbook is open for writing.
    explicit operator bool() const;

    struct Libro;  // the library's workbook and its formats, known to Foglio.cpp only

private:
    friend struct LibroFoglio;
    std::unique_ptr<Libro> libro_;
};

// Starts a workbook with one worksheet; the file is named after nome with the date and time, in
// the folder given. The Foglio is not open when it cannot be created (ErroreFoglio tells why).
Foglio ApriFoglio(const QString& nome, const QString& cartella);

// Writes one cell of worksheet 1, row and column counted from 1, and gives it the format. A list
// longer than a worksheet's 1.048.576 rows goes on in a second worksheet, and so on, each headed
// by a copy of row 1. A cell the workbook cannot hold makes the whole workbook fail: ChiudiFoglio
// then writes nothing and ErroreFoglio tells which cell. Numbers (Money, integers, doubles) become spreadsheet numbers, QDate and
// QDateTime dates, QTime times, everything else text; a null or empty value leaves the cell empty.
// A date or time given a format that is neither FormatoData nor FormatoOra keeps its own.
void ScriviCella(Foglio& libro, int foglio, int riga, int colonna, const QVariant& valore, int formato);

// Completes the file and returns its path; empty when it could not be written (ErroreFoglio).
// The Foglio is closed afterwards either way.
QString ChiudiFoglio(Foglio& libro);
// ChiudiFoglio, then the file is opened with ApriDocumento, as a PDF is.
QString MostraFoglio(Foglio& libro);
// Drops the workbook without writing it (an export interrupted by an error).
void AbbandonaFoglio(Foglio& libro);
QString ErroreFoglio(const Foglio& libro);

// The rows per worksheet of the workbooks opened from now on (2 up to 1.048.576; anything else
// restores the full worksheet): tests see the split without writing a million rows.
void ImpostaRighePerFoglio(int righe);
