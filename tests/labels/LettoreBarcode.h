#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// A real barcode reader (zbarimg of zbar-tools) reading what our drawers drew.

// The Code 39 texts zbarimg finds in a picture file, sorted; empty when it finds none.
QStringList LeggiBarcode(const QString& immagine);
// The same for a picture in memory, saved as PNG first.
QStringList LeggiBarcode(const QImage& immagine);
// Every page of a PDF rendered by pdftoppm at the resolution, then read: the texts of each page.
QList<QStringList> LeggiBarcodePdf(const QString& pdf, int dpi = 300);

// The rendered pages of a PDF (pdftoppm, grey) at the resolution.
QList<QImage> PaginePdf(const QString& pdf, int dpi = 300);
// Each label of a sheet read on its own, so that identical labels all count: per page, the text of
// every place of the grid in order (empty where nothing was read). Places in millimetres.
QList<QStringList> LeggiEtichette(const QString& pdf, double larghezza, double altezza, int colonne, int righe, int dpi = 300);

// A white picture of the given size in millimetres at 300 dpi, as a label printer would print it.
QImage EtichettaBianca(double larghezzaMm, double altezzaMm, int dpi = 300);
