#pragma once

#include "core/Sessione.h"
#include "stock/Articoli.h"

#include <QList>
#include <QString>
#include <QStringList>

// The stock of an article with sizes laid out as its grids show it: one row per warehouse and
// colour, one column per size, with row, column and grand totals.
struct RigaGiacenze {
    int magazzino = 0;          // warehouse position
    QString sigla;              // "PV"
    int colore = 0;
    QString descrizioneColore;  // "COLOR"
    QList<int> quantita;        // one per size column
    int totale = 0;             // "TOT"
    bool alternata = false;     // odd warehouses take the other background
};

struct TabellaGiacenze {
    QString codice;
    QStringList taglie;         // the headings of the size columns, size index 0 up
    QList<RigaGiacenze> righe;
    QList<int> totaliTaglie;    // the "TOT" row, one per size
    int totaleRighe = 0;        // the "TOT" row's own "TOT": every row
    int qta = 0;                // the rows' total without the orders warehouse
    MatriceVarianti varianti;

    // The variant barcode of a cell; 0 when the article has no variant in that size and colour.
    qlonglong barcode(int riga, int taglia) const;
};

// Lays the stock out for the warehouses at the given positions, each with every colour of the
// article; one size column per label. Rows of the orders warehouse do not count in qta.
TabellaGiacenze ComponiGiacenze(const QString& codice, const MatriceVarianti& varianti, const QStringList& taglie,
                                const QList<int>& magazzini, const QString& magazzinoOrdini);

// CaricaList: the article master's grid as the database holds it now, every warehouse of the
// session (0..UltimoMagazzino), one column for each size index up to the highest the variants use,
// headed by the labels of the size table.
TabellaGiacenze CaricaList(const QString& codice, const QString& tabTag);
