#pragma once

#include "core/Money.h"

#include <QString>
#include <QStringList>

#include <memory>

// The page layer every document and report draws through: positions in centimetres from the
// top-left corner of the page, the fonts of the system ("Fnt1" bold, "Fnt2" italic, "Fnt3"
// regular in the family the caller names), one logo image "Img1". Each file being drawn is a
// Pdf of its own, so that a print can be drawn while another is open; calls made on a Pdf that
// is not open do nothing.

// What the layer takes from the workstation, read by the caller: the folder where a file the
// caller does not name is written, and the family of the system's fonts.
struct ImpostazioniPdf {
    QString cartella;
    QString font;
};

// One PDF, from PdfSetup or PdfOpen to PdfClose. Dropped before PdfClose, it leaves no file.
class Pdf {
public:
    Pdf();
    ~Pdf();
    Pdf(Pdf&&) noexcept;
    Pdf& operator=(Pdf&&) noexcept;

    // Whether the file is open for drawing.
    explicit operator bool() const;

    struct Pagine;  // the writer and the page geometry, known to Pdf.cpp only

private:
    friend struct PaginePdf;
    std::unique_ptr<Pagine> pagine_;
};

// Starts a PDF. Paper "A4", "A3", "85x11", "85x12", "A4R" or "User"; orientation "O" turns the
// pages, anything else leaves them upright. An empty file name chooses one in the folder of the
// settings. The Pdf is not open when the file cannot be created (PdfErrore tells why).
Pdf PdfSetup(const QString& titolo, const ImpostazioniPdf& impostazioni, const QString& carta, double margine,
             const QString& orientamento, bool ascii85, const QString& nomeFile, const QString& fileImmagine);
// An A4 page, upright or, with "O", the landscape A4 sheet: what every report uses.
Pdf PdfOpen(const QString& titolo, const ImpostazioniPdf& impostazioni, const QString& nomeFile = {},
            const QString& fileImmagine = {}, const QString& orientamento = {});
int PdfNewPage(Pdf& pdf);
void PdfEndPage(Pdf& pdf);
// The dashed line and the two texts at the foot of the page, then the end of the page.
void PdfFooter(Pdf& pdf, const QString& sinistra, const QString& destra);

// Alignment "S" left, "D" right, "G" centred; bold in "Fnt1", else "Fnt3"; rotation in degrees.
void PdfText(Pdf& pdf, double x, double y, const QString& testo, const QString& allineamento, double corpo,
             bool grassetto, double rotazione = 0);
void PdfTextLeft(Pdf& pdf, double x, double y, const QString& testo, double rotazione, double corpo, bool grassetto);
void PdfTextRight(Pdf& pdf, double x, double y, const QString& testo, double rotazione, double corpo, bool grassetto);
// Draws the text wrapped at the given number of characters, one line spacing apart. When
// righeExtra comes in at 0 or less it goes out as the number of lines beyond the first.
void PdfTextWrap(Pdf& pdf, double x, double y, const QString& testo, double rotazione, double corpo, bool grassetto,
                 int caratteri, double interlinea, int& righeExtra);
// The lines PdfTextWrap draws.
QStringList RigheACapo(const QString& testo, int caratteri);

// An amount with its decimals aligned on x; nothing for an amount that rounds to zero. The
// column width callers pass is not needed: the amount is placed by its right edge.
void PdfAmount(Pdf& pdf, double x, double y, Money valore, double larghezza, int decimali, double corpo);
void PdfAmount(Pdf& pdf, double x, double y, double valore, double larghezza, int decimali, double corpo);

void PdfBox(Pdf& pdf, double x1, double y1, double x2, double y2, double corpo, bool ombra, const QString& didascalia,
            bool arrotondato, bool cornice, const QString& valore, bool valoreADestra);
void PdfRect(Pdf& pdf, double x1, double y1, double x2, double y2);
void PdfDashLine(Pdf& pdf, double x1, double y1, double x2, double y2);
// The logo in the box (x1, y1)-(x2, y2); nothing when the file name is empty.
void PdfImage(Pdf& pdf, const QString& file, double x1, double y1, double x2, double y2);

// A Code 39 barcode of the text (pdf/Code39.h) with its top-left corner at (x, y): black bars
// from y down to y + altezza, the narrow element stretto wide, a wide one twice as wide.
void PdfCode39(Pdf& pdf, double x, double y, const QString& testo, double stretto, double altezza);

// Completes the file and opens it with ApriDocumento. Returns the path written, or empty when
// the file could not be written (PdfErrore tells why; no incomplete file is left). The Pdf is
// closed afterwards either way.
QString PdfClose(Pdf& pdf);
QString PdfErrore(const Pdf& pdf);

// The page height used to turn top-left positions into PDF coordinates; it stays known once the
// file is closed.
double PdfAltezzaPagina(const Pdf& pdf);
