#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// A workbook as a spreadsheet application reads it, through openpyxl: per cell the Python type
// of the value ("datetime", "time", "bool", "number", "text"), the value and the number format.
struct Libro {
    int fogli = 0;
    QJsonArray righe; // of the first worksheet
    QJsonArray tuttiIFogli; // the rows of every worksheet, in order
    QString errore;   // why it could not be read; empty when it was

    // Row and column from 1; an empty object for an empty cell or one past the written ones.
    QJsonObject cella(int riga, int colonna) const;
    // The values of a row as text ("" for an empty cell), numbers as the shortest decimal.
    QStringList testiRiga(int riga) const;
    // The same in worksheet foglio, from 1.
    QStringList testiRiga(int foglio, int riga) const;
    int numeroRighe(int foglio) const { return int(tuttiIFogli.at(foglio - 1).toArray().size()); }
    int numeroRighe() const { return int(righe.size()); }

private:
    static QStringList testiRiga(const QJsonArray& righe, int riga);
};

Libro LeggiLibro(const QString& percorso);
