/*
 * Implements the page layer on top of clsPDFCreator. Each Pdf owns a Pagine, which holds the
 * writer, the sheet size in centimetres, the colours and the last error; the free functions reach
 * it through PaginePdf. A position given from the top-left in centimetres is sent to the writer
 * with its y subtracted from altezza, because the writer is set to centimetres with PDF's upward
 * y. PdfSetup or PdfOpen creates the file and loads the fonts and the logo before any page exists.
 * After that, pages run from PdfNewPage to PdfEndPage or PdfFooter, and PdfClose commits the file
 * and opens it. Calls on a Pdf without a writer return without drawing.
 */
#include "pdf/Pdf.h"

#include "pdf/ApriDocumento.h"
#include "pdf/Code39.h"
#include "pdf/clsPDFCreator.h"

#include <cmath>
#include <memory>

namespace {

// A PDF point is 1/72 inch, so this turns the writer's sheet sizes, which are in points, into
// centimetres.
constexpr double CentimetriPerPunto = 2.54 / 72.0;
// These sizes are centimetres on the page, like every position of this layer. The last two place
// the decimals of an amount in PdfAmount.
constexpr double RaggioBox = 0.12;
constexpr double CorniceBox = 0.015;
constexpr double SpostamentoOmbra = 0.05;
constexpr double SpazioPerDecimale = 0.13;
constexpr double AbbassamentoDecimali = 0.0145;

} // namespace

// Created with the Pdf and kept after PdfClose, which resets only the writer, so the error and the
// page height can still be read.
struct Pdf::Pagine {
    std::unique_ptr<clsPDFCreator> scrittore;  // while the file is open
    // Top-left positions become PDF ones against this height: a millimetre short of the sheet,
    // as every layout of the system has been measured on it.
    double altezza = 29.6;
    // Replaced in PdfSetup by the sheet width rounded to the millimetre, with nothing taken off.
    double larghezza = 21.0;
    // Colour 0 becomes "0 g" in SetColorFill, which is black.
    int coloreTesto = 0;
    // The fill that PdfBox and PdfRect use for the body of a box.
    int coloreBox = ColoreRGB(239, 239, 239);
    // Set when the file cannot be created or written; a successful PdfClose clears it.
    QString errore;

    // Turns a distance from the top into one from the bottom: y 2 on the 29.6 height gives 27.6.
    double yPdf(double y) const { return altezza - y; }
};

// The routines of the page layer reach the state of the Pdf they are given through here.
struct PaginePdf {
    // Dereferences pagine_ without a check. The constructor always sets it; only a moved-from Pdf
    // lacks it.
    static Pdf::Pagine& di(Pdf& pdf) { return *pdf.pagine_; }
    static const Pdf::Pagine& di(const Pdf& pdf) { return *pdf.pagine_; }
    // The writer of an open Pdf; nullptr for one not open (or moved from).
    static clsPDFCreator* scrittore(const Pdf& pdf) { return pdf.pagine_ ? pdf.pagine_->scrittore.get() : nullptr; }
};

namespace {

using Pagine = Pdf::Pagine;

struct Carta {
    const char* nome;
    int codice;
};

// Matched without case. The codes are the PaperSize values that foglio in clsPDFCreator turns into
// sheet sizes, and an unknown name gives 0, the same sheet as "A4".
int codiceCarta(const QString& nome)
{
    static const Carta carte[] = {{"A4", 0}, {"A3", 1}, {"85x11", 2}, {"85x12", 3}, {"A4R", 4}, {"User", 255}};
    for (const Carta& c : carte)
        if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return c.codice;
    return 0;
}

clsPDFCreator* scrittore(const Pdf& pdf)
{
    return PaginePdf::scrittore(pdf);
}

// A filled rectangle given by its top-left and bottom-right corners, on an open Pdf.
void riempi(Pdf& pdf, double x1, double y1, double x2, double y2, int colore, double raggio)
{
    // The writer is used without a check, so every caller tests the Pdf first. The PDF rectangle
    // starts at its lower edge, y2 turned around: y1 1 and y2 3 on a 29.6 page give a box from
    // 26.6 rising 2 cm.
    clsPDFCreator* w = scrittore(pdf);
    w->SetColorFill(colore);
    w->Rectangle(x1, PaginePdf::di(pdf).yPdf(y2), x2 - x1, y2 - y1, clsPDFCreator::Riempi, raggio);
}

// The whole part and the decimals of an amount as "1.234" and "50"; no decimals with 0.
std::pair<QString, QString> partiImporto(Money valore, int decimali)
{
    // The text is split at its first comma, and a text without one is all whole part. "1.234,50"
    // gives "1.234" and "50". Decimals made only of zeros, such as "12,000", or nothing after the
    // comma, become "00".
    const QString testo = valore.toString(decimali);
    const qsizetype virgola = testo.indexOf(u',');
    if (virgola < 0)
        return {testo, QString()};
    QString decimaliTesto = testo.mid(virgola + 1);
    if (decimaliTesto.count(u'0') == decimaliTesto.size())
        decimaliTesto = QStringLiteral("00");
    return {testo.left(virgola), decimaliTesto};
}

} // namespace

// Pagine always exists, even when PdfSetup fails, so PdfErrore and PdfAltezzaPagina have something
// to read.
Pdf::Pdf() : pagine_(std::make_unique<Pagine>())
{
}

Pdf::~Pdf() = default;
Pdf::Pdf(Pdf&&) noexcept = default;
Pdf& Pdf::operator=(Pdf&&) noexcept = default;

// A writer is present only after InitPDFFile succeeded in PdfSetup, and until PdfClose resets it.
Pdf::operator bool() const
{
    return scrittore(*this) != nullptr;
}

double PdfAltezzaPagina(const Pdf& pdf)
{
    return PaginePdf::di(pdf).altezza;
}

QString PdfErrore(const Pdf& pdf)
{
    return PaginePdf::di(pdf).errore;
}

Pdf PdfSetup(const QString& titolo, const ImpostazioniPdf& impostazioni, const QString& carta, double margine,
             const QString& orientamento, bool ascii85, const QString& nomeFile, const QString& fileImmagine)
{
    Pdf pdf;
    Pagine& p = PaginePdf::di(pdf);
    // The writer is built aside and moved into the Pdf only at the end, so a failed setup returns
    // a Pdf that is not open.
    auto w = std::make_unique<clsPDFCreator>();
    w->Title = titolo;
    // ScaleMode 3 makes clsPDFCreator::punti read every size as centimetres.
    w->ScaleMode = 3;
    w->PaperSize = codiceCarta(carta);
    w->Margin = margine;
    // Orientation 1 adds /Rotate 90 to the pages when the file is closed.
    w->Orientation = orientamento == QLatin1String("O") ? 1 : 0;
    w->EncodeASCII85 = ascii85;
    w->Cartella = impostazioni.cartella;
    // On failure the writer is dropped here, and the error stays readable through PdfErrore.
    if (!w->InitPDFFile(nomeFile)) {
        p.errore = w->Errore();
        return pdf;
    }
    const QString& famiglia = impostazioni.font;
    // The fonts must be loaded before the first page, because LoadFont refuses while a page is
    // open. The styles index MetricheDi: 1 bold, 2 italic, 0 plain.
    w->LoadFont(QStringLiteral("Fnt1"), famiglia, 1);
    w->LoadFont(QStringLiteral("Fnt2"), famiglia, 2);
    w->LoadFont(QStringLiteral("Fnt3"), famiglia, 0);
    // Fnt4 is a Type1 reference by name, with no widths or descriptor of its own.
    w->LoadFontStandard(QStringLiteral("Fnt4"), famiglia, 0);
    if (!fileImmagine.isEmpty())
        w->LoadImgFromBMPFile(QStringLiteral("Img1"), fileImmagine);
    // The sheet to the millimetre, less one: A4 29.6 upright and 20.9 across.
    p.altezza = std::round(w->AltezzaCarta() * CentimetriPerPunto * 10) / 10 - 0.1;
    // A4 upright: 595.2 points * 2.54 / 72 = 20.997, which rounds to 21.0.
    p.larghezza = std::round(w->LarghezzaCarta() * CentimetriPerPunto * 10) / 10;
    p.scrittore = std::move(w);
    return pdf;
}

Pdf PdfOpen(const QString& titolo, const ImpostazioniPdf& impostazioni, const QString& nomeFile,
            const QString& fileImmagine, const QString& orientamento)
{
    const bool orizzontale = orientamento == QLatin1String("O");
    // Landscape comes from the A4R sheet itself (842 by 595.2 points), not from the /Rotate that
    // orientation "O" would add. The margin is always 0 and images are always ASCII85.
    return PdfSetup(titolo, impostazioni, orizzontale ? QStringLiteral("A4R") : QStringLiteral("A4"), 0,
                    QStringLiteral("V"), true, nomeFile, fileImmagine);
}

int PdfNewPage(Pdf& pdf)
{
    clsPDFCreator* w = scrittore(pdf);
    // Returns the page count after BeginPage, 1 for the first page, or 0 when the file is not
    // open. BeginPage ends a page left open.
    return w ? w->BeginPage() : 0;
}

void PdfEndPage(Pdf& pdf)
{
    if (clsPDFCreator* w = scrittore(pdf))
        w->EndPage();
}

void PdfFooter(Pdf& pdf, const QString& sinistra, const QString& destra)
{
    if (!pdf)
        return;
    const Pagine& p = PaginePdf::di(pdf);
    // With the 29.6 A4 height, the dashed line sits at 28.7 and the texts at 29.1. Both texts are
    // bold and in body 8.
    const double linea = p.altezza - 0.9;
    const double testi = p.altezza - 0.5;
    const double margineDestro = p.larghezza - 0.2;
    PdfDashLine(pdf, 1, linea, margineDestro, linea);
    PdfText(pdf, 1, testi, sinistra, QStringLiteral("S"), 8, true);
    PdfText(pdf, margineDestro, testi, destra, QStringLiteral("D"), 8, true);
    PdfEndPage(pdf);
}

void PdfText(Pdf& pdf, double x, double y, const QString& testo, const QString& allineamento, double corpo,
             bool grassetto, double rotazione)
{
    clsPDFCreator* w = scrittore(pdf);
    if (!w)
        return;
    // Any alignment other than "S", "D" or "G" draws nothing.
    int allinea = 0;
    if (allineamento == QLatin1String("S"))
        allinea = clsPDFCreator::Sinistra;
    else if (allineamento == QLatin1String("D"))
        allinea = clsPDFCreator::Destra;
    else if (allineamento == QLatin1String("G"))
        allinea = clsPDFCreator::Centro;
    else
        return;
    // Boxes change the fill colour, which is also the colour of text.
    const Pagine& p = PaginePdf::di(pdf);
    // SetColorFill writes only when the colour changes, so this costs nothing after other text.
    w->SetColorFill(p.coloreTesto);
    w->DrawText(x, p.yPdf(y), testo, grassetto ? QStringLiteral("Fnt1") : QStringLiteral("Fnt3"), corpo, allinea,
                rotazione);
}

void PdfTextLeft(Pdf& pdf, double x, double y, const QString& testo, double rotazione, double corpo, bool grassetto)
{
    PdfText(pdf, x, y, testo, QStringLiteral("S"), corpo, grassetto, rotazione);
}

void PdfTextRight(Pdf& pdf, double x, double y, const QString& testo, double rotazione, double corpo, bool grassetto)
{
    PdfText(pdf, x, y, testo, QStringLiteral("D"), corpo, grassetto, rotazione);
}

// A full line that would split a word is cut after its last blank, which it keeps; a full line
// followed by a blank stays as it is and the blank starts the next one. Then each short line gets
// one more blank after each of its blanks, from the left, until it is as long as the others.
QStringList RigheACapo(const QString& testo, int caratteri)
{
    // Blanks at both ends are dropped before counting.
    const QString pulito = testo.trimmed();
    // A width of zero or less does not wrap: the whole text is one line, or no line when it is
    // empty.
    if (caratteri <= 0)
        return pulito.isEmpty() ? QStringList() : QStringList{pulito};
    QStringList righe;
    QString riga;
    for (QChar c : pulito) {
        if (riga.size() == caratteri) {
            // When the line is full and the next character is a blank, the line goes out whole.
            // Otherwise it is cut after its last blank, or at full length when it has none, which
            // splits a longer word.
            const qsizetype spazio = c == u' ' ? -1 : riga.lastIndexOf(u' ');
            // Example with 5 characters: "abc def" reaches "abc d" at 'e', so "abc " goes out and
            // "d" carries on, ending as "def".
            righe << riga.left(spazio < 0 ? riga.size() : spazio + 1);
            riga = spazio < 0 ? QString() : riga.mid(spazio + 1);
        }
        riga += c;
    }
    if (!riga.isEmpty())
        righe << riga;
    // Padding inserts a blank after a blank and skips past it. For example, "abc " at width 5
    // becomes "abc  ", while a line without blanks stays short.
    for (QString& r : righe)
        for (qsizetype i = 0; i < r.size() && r.size() < caratteri; ++i)
            if (r[i] == u' ')
                r.insert(++i, u' ');
    return righe;
}

void PdfTextWrap(Pdf& pdf, double x, double y, const QString& testo, double rotazione, double corpo, bool grassetto,
                 int caratteri, double interlinea, int& righeExtra)
{
    const QStringList righe = RigheACapo(testo, caratteri);
    for (qsizetype i = 0; i < righe.size(); ++i)
        PdfTextLeft(pdf, x, y + double(i) * interlinea, righe[i], rotazione, corpo, grassetto);
    // The count is written only when the caller passes 0 or less. Three lines give 2, and an empty
    // text gives 0.
    if (righeExtra <= 0)
        righeExtra = int(std::max<qsizetype>(righe.size() - 1, 0));
}

void PdfAmount(Pdf& pdf, double x, double y, Money valore, double /*larghezza*/, int decimali, double corpo)
{
    // The decimals are kept between 0 and 4, both for rounding and for the shift below.
    decimali = std::clamp(decimali, 0, 4);
    if (!pdf || valore.rounded(decimali).isZero())
        return;
    const auto [intera, frazione] = partiImporto(valore, decimali);
    // The whole part is bold and right-aligned short of x by the room of the decimals. With 2
    // decimals it ends 0.26 cm left of x.
    PdfText(pdf, x - decimali * SpazioPerDecimale, y, intera, QStringLiteral("D"), corpo, true);
    if (!frazione.isEmpty())
        PdfText(pdf, x, y + AbbassamentoDecimali, u',' + frazione, QStringLiteral("D"), corpo - 2, false);
}

void PdfAmount(Pdf& pdf, double x, double y, double valore, double larghezza, int decimali, double corpo)
{
    // The double is turned into Money units by scaling with Money::Scala and rounding to the
    // nearest unit.
    PdfAmount(pdf, x, y, Money::fromUnits(std::llround(valore * double(Money::Scala))), larghezza, decimali, corpo);
}

void PdfBox(Pdf& pdf, double x1, double y1, double x2, double y2, double corpo, bool ombra, const QString& didascalia,
            bool arrotondato, bool cornice, const QString& valore, bool valoreADestra)
{
    if (!pdf)
        return;
    // The radius is ignored by Rectangle beyond half the smaller side of the box.
    const double raggio = arrotondato ? RaggioBox : 0;
    // The fills are drawn in order (shadow, then black frame, then body), each covering the one
    // before. The shadow is offset 0.05 and reaches 0.1 beyond the right and bottom edges.
    if (ombra)
        riempi(pdf, x1 + SpostamentoOmbra, y1 + SpostamentoOmbra, x2 + 2 * SpostamentoOmbra, y2 + 2 * SpostamentoOmbra,
               ColoreRGB(171, 205, 239), raggio);
    if (cornice)
        riempi(pdf, x1 - CorniceBox, y1 - CorniceBox, x2 + CorniceBox, y2 + CorniceBox, 0, raggio);
    riempi(pdf, x1, y1, x2, y2, PaginePdf::di(pdf).coloreBox, raggio);
    if (!didascalia.isEmpty())
        PdfText(pdf, x1 + 0.15, y1 + corpo / 48.0, didascalia, QStringLiteral("S"), corpo - 4, true);
    if (!valore.isEmpty())
        PdfText(pdf, valoreADestra ? x2 - 0.1 : x1 + 0.1, y2 - 0.1, valore, valoreADestra ? QStringLiteral("D") : QStringLiteral("S"),
                corpo, true);
}

void PdfRect(Pdf& pdf, double x1, double y1, double x2, double y2)
{
    if (pdf)
        riempi(pdf, x1, y1, x2, y2, PaginePdf::di(pdf).coloreBox, 0);
}

void PdfDashLine(Pdf& pdf, double x1, double y1, double x2, double y2)
{
    clsPDFCreator* w = scrittore(pdf);
    if (!w)
        return;
    const Pagine& p = PaginePdf::di(pdf);
    // The dash pattern is in centimetres, 0.5 on and 0.3 off, and stays set for later strokes on
    // the page.
    w->SetDash(0.5, 0.3);
    w->MoveTo(x1, p.yPdf(y1));
    w->LineTo(x2, p.yPdf(y2), clsPDFCreator::Traccia);
}

void PdfImage(Pdf& pdf, const QString& file, double x1, double y1, double x2, double y2)
{
    clsPDFCreator* w = scrittore(pdf);
    // The file name only decides whether anything is drawn; the picture is the one PdfSetup loaded
    // as "Img1". DrawImg takes the top edge and draws downward.
    if (w && !file.isEmpty())
        w->DrawImg(QStringLiteral("Img1"), x1, PaginePdf::di(pdf).yPdf(y1), x2 - x1, y2 - y1);
}

void PdfCode39(Pdf& pdf, double x, double y, const QString& testo, double stretto, double altezza)
{
    if (!pdf)
        return;
    // Elements alternate bar and space, starting with a bar: even positions are filled black,
    // while odd ones only move x on.
    const QString elementi = ElementiCode39(testo);
    double sinistra = x;
    for (int i = 0; i < elementi.size(); ++i) {
        // 'w' marks a wide element. For example, with stretto 0.03 a wide bar is 0.06 cm.
        const double larghezza = elementi[i] == u'w' ? 2 * stretto : stretto;
        if (i % 2 == 0)
            riempi(pdf, sinistra, y, sinistra + larghezza, y + altezza, ColoreRGB(0, 0, 0), 0);
        sinistra += larghezza;
    }
}

QString PdfClose(Pdf& pdf)
{
    if (!pdf)
        return {};
    Pagine& p = PaginePdf::di(pdf);
    // ClosePDFFile ends a page left open before writing the trailer.
    const bool scritto = p.scrittore->ClosePDFFile();
    // The path is read before the writer is reset, because the path lives in the writer.
    const QString percorso = p.scrittore->FileName();
    p.errore = scritto ? QString() : p.scrittore->Errore();
    // After this the Pdf is not open, whether or not the file was written.
    p.scrittore.reset();
    if (!scritto)
        return {};
    // The file is opened only when it was committed.
    ApriDocumento(percorso);
    return percorso;
}
