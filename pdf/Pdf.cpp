#include "pdf/Pdf.h"

#include "core/Sessione.h"
#include "pdf/ApriDocumento.h"
#include "pdf/Code39.h"
#include "pdf/clsPDFCreator.h"

#include <cmath>
#include <memory>

namespace {

constexpr double CentimetriPerPunto = 2.54 / 72.0;
constexpr double RaggioBox = 0.12;
constexpr double CorniceBox = 0.015;
constexpr double SpostamentoOmbra = 0.05;
constexpr double SpazioPerDecimale = 0.13;
constexpr double AbbassamentoDecimali = 0.0145;

struct Pagine {
    std::unique_ptr<clsPDFCreator> pdf;
    // Top-left positions become PDF ones against this height: a millimetre short of the sheet,
    // as every layout of the system has been measured on it.
    double altezza = 29.6;
    double larghezza = 21.0;
    int coloreTesto = 0;
    int coloreBox = ColoreRGB(239, 239, 239);
    QString errore;
};

Pagine& pagine()
{
    static Pagine stato;
    return stato;
}

clsPDFCreator* pdf()
{
    return pagine().pdf.get();
}

double yPdf(double y)
{
    return pagine().altezza - y;
}

struct Carta {
    const char* nome;
    int codice;
};

int codiceCarta(const QString& nome)
{
    static const Carta carte[] = {{"A4", 0}, {"A3", 1}, {"85x11", 2}, {"85x12", 3}, {"A4R", 4}, {"User", 255}};
    for (const Carta& c : carte)
        if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return c.codice;
    return 0;
}

// A filled rectangle given by its top-left and bottom-right corners.
void riempi(double x1, double y1, double x2, double y2, int colore, double raggio)
{
    pdf()->SetColorFill(colore);
    pdf()->Rectangle(x1, yPdf(y2), x2 - x1, y2 - y1, clsPDFCreator::Riempi, raggio);
}

// The whole part and the decimals of an amount as "1.234" and "50"; no decimals with 0.
std::pair<QString, QString> partiImporto(Money valore, int decimali)
{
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

clsPDFCreator* PdfCorrente()
{
    return pdf();
}

double PdfAltezzaPagina()
{
    return pagine().altezza;
}

QString PdfErrore()
{
    return pagine().errore;
}

bool PdfSetup(const QString& titolo, const QString& carta, double margine, const QString& orientamento,
              bool ascii85, const QString& nomeFile, const QString& fileImmagine)
{
    Pagine& p = pagine();
    p.pdf = std::make_unique<clsPDFCreator>();
    p.pdf->Title = titolo;
    p.pdf->ScaleMode = 3;
    p.pdf->PaperSize = codiceCarta(carta);
    p.pdf->Margin = margine;
    p.pdf->Orientation = orientamento == QLatin1String("O") ? 1 : 0;
    p.pdf->EncodeASCII85 = ascii85;
    if (!p.pdf->InitPDFFile(nomeFile)) {
        p.errore = p.pdf->Errore();
        p.pdf.reset();
        return false;
    }
    p.errore.clear();
    const QString famiglia = sessione().FontBase;
    p.pdf->LoadFont(QStringLiteral("Fnt1"), famiglia, 1);
    p.pdf->LoadFont(QStringLiteral("Fnt2"), famiglia, 2);
    p.pdf->LoadFont(QStringLiteral("Fnt3"), famiglia, 0);
    p.pdf->LoadFontStandard(QStringLiteral("Fnt4"), famiglia, 0);
    if (!fileImmagine.isEmpty())
        p.pdf->LoadImgFromBMPFile(QStringLiteral("Img1"), fileImmagine);
    // The sheet to the millimetre, less one: A4 29.6 upright and 20.9 across.
    p.altezza = std::round(p.pdf->AltezzaCarta() * CentimetriPerPunto * 10) / 10 - 0.1;
    p.larghezza = std::round(p.pdf->LarghezzaCarta() * CentimetriPerPunto * 10) / 10;
    return true;
}

bool PdfOpen(const QString& titolo, const QString& nomeFile, const QString& fileImmagine, const QString& orientamento)
{
    const bool orizzontale = orientamento == QLatin1String("O");
    if (!PdfSetup(titolo, orizzontale ? QStringLiteral("A4R") : QStringLiteral("A4"), 0, QStringLiteral("V"), true,
                  nomeFile, fileImmagine))
        return false;
    pagine().coloreTesto = 0;
    pagine().coloreBox = ColoreRGB(239, 239, 239);
    return true;
}

int PdfNewPage()
{
    return pdf() ? pdf()->BeginPage() : 0;
}

void PdfEndPage()
{
    if (pdf())
        pdf()->EndPage();
}

void PdfFooter(const QString& sinistra, const QString& destra)
{
    if (!pdf())
        return;
    const Pagine& p = pagine();
    const double linea = p.altezza - 0.9;
    const double testi = p.altezza - 0.5;
    const double margineDestro = p.larghezza - 0.2;
    PdfDashLine(1, linea, margineDestro, linea);
    PdfText(1, testi, sinistra, QStringLiteral("S"), 8, true);
    PdfText(margineDestro, testi, destra, QStringLiteral("D"), 8, true);
    PdfEndPage();
}

void PdfText(double x, double y, const QString& testo, const QString& allineamento, double corpo, bool grassetto,
             double rotazione)
{
    if (!pdf())
        return;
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
    pdf()->SetColorFill(pagine().coloreTesto);
    pdf()->DrawText(x, yPdf(y), testo, grassetto ? QStringLiteral("Fnt1") : QStringLiteral("Fnt3"), corpo, allinea,
                    rotazione);
}

void PdfTextLeft(double x, double y, const QString& testo, double rotazione, double corpo, bool grassetto)
{
    PdfText(x, y, testo, QStringLiteral("S"), corpo, grassetto, rotazione);
}

void PdfTextRight(double x, double y, const QString& testo, double rotazione, double corpo, bool grassetto)
{
    PdfText(x, y, testo, QStringLiteral("D"), corpo, grassetto, rotazione);
}

// A full line that would split a word is cut after its last blank, which it keeps; a full line
// followed by a blank stays as it is and the blank starts the next one. Then each short line gets
// one more blank after each of its blanks, from the left, until it is as long as the others.
QStringList RigheACapo(const QString& testo, int caratteri)
{
    const QString pulito = testo.trimmed();
    if (caratteri <= 0)
        return pulito.isEmpty() ? QStringList() : QStringList{pulito};
    QStringList righe;
    QString riga;
    for (QChar c : pulito) {
        if (riga.size() == caratteri) {
            const qsizetype spazio = c == u' ' ? -1 : riga.lastIndexOf(u' ');
            righe << riga.left(spazio < 0 ? riga.size() : spazio + 1);
            riga = spazio < 0 ? QString() : riga.mid(spazio + 1);
        }
        riga += c;
    }
    if (!riga.isEmpty())
        righe << riga;
    for (QString& r : righe)
        for (qsizetype i = 0; i < r.size() && r.size() < caratteri; ++i)
            if (r[i] == u' ')
                r.insert(++i, u' ');
    return righe;
}

void PdfTextWrap(double x, double y, const QString& testo, double rotazione, double corpo, bool grassetto,
                 int caratteri, double interlinea, int& righeExtra)
{
    const QStringList righe = RigheACapo(testo, caratteri);
    for (qsizetype i = 0; i < righe.size(); ++i)
        PdfTextLeft(x, y + double(i) * interlinea, righe[i], rotazione, corpo, grassetto);
    if (righeExtra <= 0)
        righeExtra = int(std::max<qsizetype>(righe.size() - 1, 0));
}

void PdfAmount(double x, double y, Money valore, double /*larghezza*/, int decimali, double corpo)
{
    decimali = std::clamp(decimali, 0, 4);
    if (!pdf() || valore.rounded(decimali).isZero())
        return;
    const auto [intera, frazione] = partiImporto(valore, decimali);
    PdfText(x - decimali * SpazioPerDecimale, y, intera, QStringLiteral("D"), corpo, true);
    if (!frazione.isEmpty())
        PdfText(x, y + AbbassamentoDecimali, u',' + frazione, QStringLiteral("D"), corpo - 2, false);
}

void PdfAmount(double x, double y, double valore, double larghezza, int decimali, double corpo)
{
    PdfAmount(x, y, Money::fromUnits(std::llround(valore * double(Money::Scala))), larghezza, decimali, corpo);
}

void PdfBox(double x1, double y1, double x2, double y2, double corpo, bool ombra, const QString& didascalia,
            bool arrotondato, bool cornice, const QString& valore, bool valoreADestra)
{
    if (!pdf())
        return;
    const double raggio = arrotondato ? RaggioBox : 0;
    if (ombra)
        riempi(x1 + SpostamentoOmbra, y1 + SpostamentoOmbra, x2 + 2 * SpostamentoOmbra, y2 + 2 * SpostamentoOmbra,
               ColoreRGB(171, 205, 239), raggio);
    if (cornice)
        riempi(x1 - CorniceBox, y1 - CorniceBox, x2 + CorniceBox, y2 + CorniceBox, 0, raggio);
    riempi(x1, y1, x2, y2, pagine().coloreBox, raggio);
    if (!didascalia.isEmpty())
        PdfText(x1 + 0.15, y1 + corpo / 48.0, didascalia, QStringLiteral("S"), corpo - 4, true);
    if (!valore.isEmpty())
        PdfText(valoreADestra ? x2 - 0.1 : x1 + 0.1, y2 - 0.1, valore, valoreADestra ? QStringLiteral("D") : QStringLiteral("S"),
                corpo, true);
}

void PdfRect(double x1, double y1, double x2, double y2)
{
    if (pdf())
        riempi(x1, y1, x2, y2, pagine().coloreBox, 0);
}

void PdfDashLine(double x1, double y1, double x2, double y2)
{
    if (!pdf())
        return;
    pdf()->SetDash(0.5, 0.3);
    pdf()->MoveTo(x1, yPdf(y1));
    pdf()->LineTo(x2, yPdf(y2), clsPDFCreator::Traccia);
}

void PdfImage(const QString& file, double x1, double y1, double x2, double y2)
{
    if (pdf() && !file.isEmpty())
        pdf()->DrawImg(QStringLiteral("Img1"), x1, yPdf(y1), x2 - x1, y2 - y1);
}

void PdfCode39(double x, double y, const QString& testo, double stretto, double altezza)
{
    if (!pdf())
        return;
    const QString elementi = ElementiCode39(testo);
    double sinistra = x;
    for (int i = 0; i < elementi.size(); ++i) {
        const double larghezza = elementi[i] == u'w' ? 2 * stretto : stretto;
        if (i % 2 == 0)
            riempi(sinistra, y, sinistra + larghezza, y + altezza, ColoreRGB(0, 0, 0), 0);
        sinistra += larghezza;
    }
}

QString PdfClose()
{
    Pagine& p = pagine();
    if (!p.pdf)
        return {};
    const bool scritto = p.pdf->ClosePDFFile();
    const QString percorso = p.pdf->FileName();
    p.errore = scritto ? QString() : p.pdf->Errore();
    p.pdf.reset();
    if (!scritto)
        return {};
    ApriDocumento(percorso);
    return percorso;
}
