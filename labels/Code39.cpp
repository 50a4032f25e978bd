/*
 * Draws Code 39 barcodes as filled rectangles at one of three preset sizes. DisegnaCode39 looks up
 * the preset, turns the position and sizes from 1/1440 inch into device units, and hands them to
 * DisegnaBarre. DisegnaBarre walks the element string from ElementiCode39.
 */
#include "labels/Code39.h"

#include <QPaintDevice>
#include <QPainter>

MisureCode39 Misure(FormatoCode39 formato)
{
    switch (formato) {
    case FormatoCode39::RotoloQL: return {12, 565, 0};
    case FormatoCode39::RotoloGodex: return {11.2, 300, 260};
    case FormatoCode39::Scontrino: return {32, 800, 0};
    }
    // A value outside the three cases gets all-zero sizes.
    return {};
}

double DaTwip(const QPainter& p, double twip)
{
    // Both axes are scaled by the painter's horizontal resolution: 1440 twip at 300 dpi are 300
    // device units.
    return twip * p.device()->logicalDpiX() / 1440.0;
}

double DaMillimetri(const QPainter& p, double millimetri)
{
    return millimetri * p.device()->logicalDpiX() / 25.4;
}

void DisegnaCode39(QPainter& p, double x, double y, const QString& testo, FormatoCode39 formato)
{
    const MisureCode39 m = Misure(formato);
    DisegnaBarre(p, QPointF(DaTwip(p, x + m.scostamento), DaTwip(p, y)), testo, DaTwip(p, m.stretto), DaTwip(p, m.altezza));
}

double DisegnaBarre(QPainter& p, QPointF origine, const QString& testo, double stretto, double altezza)
{
    const QString elementi = ElementiCode39(testo);
    double x = origine.x();
    for (int i = 0; i < elementi.size(); ++i) {
        // A 'w' element is twice the narrow width; every other element is one narrow width.
        const double larghezza = elementi[i] == u'w' ? 2 * stretto : stretto;
        // Elements alternate bar and gap starting with a bar, so only even positions are filled;
        // gaps just move x on.
        if (i % 2 == 0)
            p.fillRect(QRectF(x, origine.y(), larghezza, altezza), Qt::black);
        x += larghezza;
    }
    // The width includes the last element, measured from the origin.
    return x - origine.x();
}
