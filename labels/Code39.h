#pragma once

#include "pdf/Code39.h"

#include <QPointF>
#include <QString>

class QPainter;

// The three sizes a Code 39 barcode is drawn in, in units of 1/1440 inch.
enum class FormatoCode39 {
    RotoloQL,    // roll labels of the "QL-" printers and the article screen
    RotoloGodex, // roll labels of the "Godex" printers
    Scontrino,   // till receipts and deposit documents
};

struct MisureCode39 {
    double stretto = 0;     // the narrow element
    double altezza = 0;     // the bars
    double scostamento = 0; // from the x asked to the first bar
};
MisureCode39 Misure(FormatoCode39 formato);

// The device units of a length in 1/1440 inch and in millimetres, at the painter's resolution.
double DaTwip(const QPainter& p, double twip);
double DaMillimetri(const QPainter& p, double millimetri);

// DisegnaCode39: the barcode of the text at (x, y), in 1/1440 inch from the top-left corner of
// the painter's page, in one of the three sizes.
void DisegnaCode39(QPainter& p, double x, double y, const QString& testo, FormatoCode39 formato);

// The barcode of the text in device units: the top-left corner, the narrow element and the
// height. Each element is one filled black rectangle: the thin strokes a printer driver would
// lay side by side come out as the same bar at every resolution. Returns the width drawn.
double DisegnaBarre(QPainter& p, QPointF origine, const QString& testo, double stretto, double altezza);
