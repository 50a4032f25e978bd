// A 1,000-page report (codes, descriptions, amounts, boxes, dashed lines) written by our PDF
// writer and the same pages drawn with Qt's QPdfWriter: time per report and size of the file.
#include "pdf/Pdf.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 1,000 pages of 45 rows give 45,000 report rows per file.
constexpr int Pagine = 1000;
constexpr int RighePerPagina = 45;

struct Riga {
    QString codice;
    QString descrizione;
    Money importi[4];
};

// Every field follows from n. The fourth amount is never positive, and zero amounts occur (n % 50
// = 0 gives 0 euro), which PaginaQt::importo leaves blank. For example, n = 100 gives 3700 cents,
// 101300 cents, 0 euro and -700 cents.
Riga riga(int n)
{
    return {QStringLiteral("ART%1").arg(n, 6, 10, QChar(u'0')),
            QStringLiteral("Maglia girocollo cotone (taglia %1) - colore %2").arg(40 + n % 12).arg(n % 7),
            {Money::fromCents(n * 37 % 100000), Money::fromCents(n * 1013 % 1000000), Money::fromEuro(n % 50),
             Money::fromCents(-(n * 7 % 5000))}};
}

constexpr double ColonneImporti[4] = {14.2, 16.4, 18.6, 20.8};

// Rows of page p are numbered p × 45 + r and sit 0.52 cm apart from y = 3.8, so the 45th row is at
// 26.68 cm. The page number is padded to five digits.
void paginaPdf(Pdf& pdf, int pagina)
{
    PdfNewPage(pdf);
    PdfText(pdf, 1, 1, QStringLiteral("NEGOZIO DI PROVA S.R.L."), QStringLiteral("S"), 12, true);
    PdfText(pdf, 1, 1.5, QStringLiteral("Via Roma 1 - 55100 Lucca (LU)"), QStringLiteral("S"), 8, false);
    PdfText(pdf, 14, 1, QStringLiteral("SITUAZIONE MAGAZZINO:"), QStringLiteral("S"), 12, true);
    PdfText(pdf, 14, 2, QStringLiteral("Foglio : %1").arg(pagina, 5, 10, QChar(u'0')), QStringLiteral("S"), 8, true);
    PdfBox(pdf, 14, 2.3, 20.8, 3.1, 10, true, QStringLiteral("TOTALE PAGINA"), true, true, QStringLiteral("12.345,67"), true);
    PdfDashLine(pdf, 1, 3.2, 20.8, 3.2);
    for (int r = 0; r < RighePerPagina; ++r) {
        const Riga dati = riga(pagina * RighePerPagina + r);
        const double y = 3.8 + r * 0.52;
        PdfText(pdf, 1, y - 0.2, dati.codice, QStringLiteral("S"), 6, true);
        PdfText(pdf, 1, y + 0.1, dati.descrizione, QStringLiteral("S"), 8, false);
        for (int c = 0; c < 4; ++c)
            PdfAmount(pdf, ColonneImporti[c], y, dati.importi[c], 2, 2, 8);
        PdfDashLine(pdf, 1, y + 0.2, 20.8, y + 0.2);
    }
    PdfFooter(pdf, QStringLiteral("www.negozio.it"), QStringLiteral("posta@negozio.it"));
}

// The same drawing in Qt's painter, one unit a point, y from the top.
class PaginaQt {
public:
    explicit PaginaQt(QPainter& p) : p_(p) {}

    // A QFont is built on every call. With destra, the text's advance, measured on the painter's
    // device, is subtracted from x so the text ends at x; y is the baseline.
    void testo(double x, double y, const QString& testo, double corpo, bool grassetto, bool destra = false)
    {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(corpo);
        font.setBold(grassetto);
        p_.setFont(font);
        double px = cm(x);
        if (destra)
            px -= QFontMetricsF(font, p_.device()).horizontalAdvance(testo);
        p_.drawText(QPointF(px, cm(y)), testo);
    }
    // A zero value draws nothing. Otherwise the formatted value is split: its last three
    // characters go in 6 pt, ending at x and slightly lower, and the rest in 8 pt bold, ending
    // 0.26 cm to their left.
    void importo(double x, double y, Money valore)
    {
        if (valore.isZero())
            return;
        const QString t = valore.toString(2);
        testo(x - 0.26, y, t.left(t.size() - 3), 8, true, true);
        testo(x, y + 0.0145, t.right(3), 6, false, true);
    }
    // QPen dash lengths are measured in pen widths, and at width 1 they are points, so the line
    // has dashes of 0.5 cm and gaps of 0.3 cm.
    void tratteggio(double x1, double y1, double x2, double y2)
    {
        QPen penna(Qt::black, 1);
        penna.setDashPattern({cm(0.5), cm(0.3)});
        p_.setPen(penna);
        p_.drawLine(QPointF(cm(x1), cm(y1)), QPointF(cm(x2), cm(y2)));
    }
    // Draws three rounded rectangles in order: a light blue one offset 0.05 cm right and down, a
    // black one 0.015 cm larger on each side, then the grey face on top. The pen is off while
    // filling and is left black afterwards, and so is the brush.
    void box(double x1, double y1, double x2, double y2)
    {
        p_.setPen(Qt::NoPen);
        const double r = cm(0.12);
        p_.setBrush(QColor(171, 205, 239));
        p_.drawRoundedRect(QRectF(cm(x1 + 0.05), cm(y1 + 0.05), cm(x2 - x1 + 0.05), cm(y2 - y1 + 0.05)), r, r);
        p_.setBrush(Qt::black);
        p_.drawRoundedRect(QRectF(cm(x1 - 0.015), cm(y1 - 0.015), cm(x2 - x1 + 0.03), cm(y2 - y1 + 0.03)), r, r);
        p_.setBrush(QColor(239, 239, 239));
        p_.drawRoundedRect(QRectF(cm(x1), cm(y1), cm(x2 - x1), cm(y2 - y1)), r, r);
        p_.setPen(Qt::black);
    }

private:
    // Uses 72 points per inch over 2.54 cm, so 1 cm ≈ 28.35 pt and 20.8 cm ≈ 589.6 pt.
    static double cm(double v) { return v * 72 / 2.54; }
    QPainter& p_;
};

void paginaQt(PaginaQt& q, int pagina)
{
    q.testo(1, 1, QStringLiteral("NEGOZIO DI PROVA S.R.L."), 12, true);
    q.testo(1, 1.5, QStringLiteral("Via Roma 1 - 55100 Lucca (LU)"), 8, false);
    q.testo(14, 1, QStringLiteral("SITUAZIONE MAGAZZINO:"), 12, true);
    q.testo(14, 2, QStringLiteral("Foglio : %1").arg(pagina, 5, 10, QChar(u'0')), 8, true);
    q.box(14, 2.3, 20.8, 3.1);
    q.testo(14.15, 2.5, QStringLiteral("TOTALE PAGINA"), 6, true);
    q.testo(20.7, 3.0, QStringLiteral("12.345,67"), 10, true, true);
    q.tratteggio(1, 3.2, 20.8, 3.2);
    for (int r = 0; r < RighePerPagina; ++r) {
        const Riga dati = riga(pagina * RighePerPagina + r);
        const double y = 3.8 + r * 0.52;
        q.testo(1, y - 0.2, dati.codice, 6, true);
        q.testo(1, y + 0.1, dati.descrizione, 8, false);
        for (int c = 0; c < 4; ++c)
            q.importo(ColonneImporti[c], y, dati.importi[c]);
        q.tratteggio(1, y + 0.2, 20.8, y + 0.2);
    }
    q.tratteggio(1, 28.7, 20.8, 28.7);
    q.testo(1, 29.2, QStringLiteral("www.negozio.it"), 8, true);
    q.testo(20.8, 29.2, QStringLiteral("posta@negozio.it"), 8, true, true);
}

void ReportPdfZeda(benchmark::State& stato)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : stato) {
        Pdf pdf = PdfOpen(QStringLiteral("REPORT"), {dir.path(), QStringLiteral("Times New Roman")}, percorso);
        for (int pagina = 1; pagina <= Pagine; ++pagina)
            paginaPdf(pdf, pagina);
        // An empty result from PdfClose is taken as failure, and PdfErrore supplies the message.
        if (PdfClose(pdf).isEmpty())
            stato.SkipWithError(qPrintable(PdfErrore(pdf)));
    }
    stato.counters["byte"] = double(QFileInfo(percorso).size());
    stato.counters["pagine"] = Pagine;
}
BENCHMARK(ReportPdfZeda)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReportQPdfWriter(benchmark::State& stato)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : stato) {
        QPdfWriter scrittore(percorso);
        scrittore.setPageSize(QPageSize(QPageSize::A4));
        scrittore.setPageMargins(QMarginsF(0, 0, 0, 0));
        // setResolution(72) is what makes one painter unit equal one point for cm(), and zero
        // margins keep the origin at the page corner.
        scrittore.setResolution(72);
        QPainter pittore(&scrittore);
        PaginaQt q(pittore);
        for (int pagina = 1; pagina <= Pagine; ++pagina) {
            // The writer starts with a page already open, so newPage is called only from page 2
            // onward.
            if (pagina > 1)
                scrittore.newPage();
            paginaQt(q, pagina);
        }
        // end() inside the loop completes the file within the timed iteration, before the painter
        // and writer go out of scope.
        pittore.end();
    }
    stato.counters["byte"] = double(QFileInfo(percorso).size());
    stato.counters["pagine"] = Pagine;
}
BENCHMARK(ReportQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
