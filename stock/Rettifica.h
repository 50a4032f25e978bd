#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// One cell of a count: the pieces a variant holds in one warehouse, as counted by hand.
struct GiacenzaContata {
    qlonglong barcode = 0;
    int magazzino = 0;  // warehouse position 0..9
    int quantita = 0;
};

// Who counted, and when: the adjustment rows' date, time and operator.
struct ContestoRettifica {
    QDate data;
    QTime ora;
    QString operatore;
};

// Sets the counted cells through the register: each cell whose count differs from what its
// variant holds gets an adjustment row ("RETTIFICA CARICO" or "RETTIFICA SCARICO") carrying the
// difference, on its warehouse, and posted as the register posts it; then the article's stock
// (Qta) is brought to what its variants hold in the warehouses that count, the rest written as
// an adjustment row without a size. All of it in one unit of work, under one registration
// number, so that recalculating from the register finds the stock as counted. Returns the
// article's stock after.
int RettificaGiacenze(const QString& codice, const QList<GiacenzaContata>& celle, const ContestoRettifica& c);
