/*
 * Reads back the Code 39 barcodes the program drew by running the external zbarimg reader on
 * picture files. A picture in memory is first saved as a PNG in a temporary folder and passed to
 * the file reader. A PDF is rendered by pdftoppm into grey PNG pages, and each page is either read
 * whole or cut into a grid of labels, each padded with white and read on its own. Tool failures
 * are reported as test expectations rather than thrown, so callers get whatever partial result
 * came back.
 */
#include "tests/labels/LettoreBarcode.h"

#include "tests/pdf/StrumentiPdf.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

QStringList LeggiBarcode(const QString& immagine)
{
    // Standard output only: zbarimg may complain on its error output about a missing D-Bus.
    QProcess zbar;
    // -Sdisable turns every symbology off and -Scode39.enable turns only Code 39 back on, so no
    // other kind of code is reported. --raw prints each decoded text alone on its own line.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                           QStringLiteral("-Scode39.enable"), immagine});
    EXPECT_TRUE(zbar.waitForFinished(60000)) << "zbarimg non risponde";
    QStringList testi = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (QString& t : testi)
        t = t.trimmed();
    // Sorted so that a caller can compare against a fixed list whatever order the reader found the
    // codes in.
    testi.sort();
    return testi;
}

QStringList LeggiBarcode(const QImage& immagine)
{
    // The folder and the PNG in it are removed when dir goes out of scope, which happens after the
    // reader has finished with the file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("etichetta.png"));
    EXPECT_TRUE(immagine.save(file));
    return LeggiBarcode(file);
}

QList<QImage> PaginePdf(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    const Uscita u = Esegui(QStringLiteral("pdftoppm"),
                            QStringList{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"), pdf,
                                        dir.filePath(QStringLiteral("pagina"))});
    EXPECT_EQ(u.codice, 0) << u.testo.toStdString();
    QList<QImage> pagine;
    for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("pagina*.png")}, QDir::Files, QDir::Name))
        pagine << QImage(dir.filePath(f));
    return pagine;
}

QList<QStringList> LeggiBarcodePdf(const QString& pdf, int dpi)
{
    QList<QStringList> pagine;
    for (const QImage& p : PaginePdf(pdf, dpi))
        pagine << LeggiBarcode(p);
    return pagine;
}

QList<QStringList> LeggiEtichette(const QString& pdf, double larghezza, double altezza, int colonne, int righe, int dpi)
{
    // Pixels per millimetre. At 300 dpi, 300 / 25.4 ≈ 11.81, so the 5 mm margin is int(59.05) = 59
    // pixels.
    const double px = dpi / 25.4;
    const int margine = int(5 * px);
    QList<QStringList> pagine;
    for (const QImage& pagina : PaginePdf(pdf, dpi)) {
        QStringList posti;
        for (int r = 0; r < righe; ++r)
            for (int c = 0; c < colonne; ++c) {
                // Places run from the top left of the page and are cut at whole pixels. A 62 mm
                // wide label at 300 dpi spans int(62 × 11.81) = 732 pixels.
                const QRect posto(int(c * larghezza * px), int(r * altezza * px), int(larghezza * px), int(altezza * px));
                // The label alone on white, with the quiet zone a reader wants around a code.
                QImage sola(posto.width() + 2 * margine, posto.height() + 2 * margine, QImage::Format_Grayscale8);
                sola.fill(Qt::white);
                QPainter p(&sola);
                p.drawImage(QPoint(margine, margine), pagina.copy(posto));
                p.end();
                // Several codes in one place are joined by spaces, and a place with none gives an
                // empty string, so the list keeps exactly one entry per place.
                posti << LeggiBarcode(sola).join(u' ');
            }
        pagine << posti;
    }
    return pagine;
}

QImage EtichettaBianca(double larghezzaMm, double altezzaMm, int dpi)
{
    // Millimetres become pixels through 25.4 mm per inch. The dots per metre keep the physical
    // size; at 300 dpi that is int(300 / 0.0254) = 11811.
    QImage immagine(int(larghezzaMm * dpi / 25.4), int(altezzaMm * dpi / 25.4), QImage::Format_RGB32);
    immagine.setDotsPerMeterX(int(dpi / 0.0254));
    immagine.setDotsPerMeterY(int(dpi / 0.0254));
    immagine.fill(Qt::white);
    return immagine;
}
