/*
 * Prints label rows either on A4 sheets in one of six formats or one row per job on roll printers
 * found by name. On sheets, StampaFogli sorts the rows by code and expands each into its copies.
 * DisegnaFogli then places every label in its cell, after skipping the cells already used, and
 * clips and shifts the painter so DisegnaEtichettaFoglio can draw in millimetres from the label
 * corner. BarcodeNonStampabile can reject a format before anything prints. FogliDellaStampa and
 * DomandaFogli tell how many sheets to load. On rolls, stampaRotolo finds a printer whose name
 * contains the model family and sends each row with its copy count through UscitaRotolo. Roll
 * layouts are drawn in 1/1440 inch.
 */
#include "labels/StampaEtichette.h"

#include "core/Testo.h"
#include "db/Database.h"
#include "labels/Code39.h"
#include "stock/Prezzi.h"
#include "tables/Azienda.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace {

const QString Euro = QStringLiteral("€");
// Equal to the first sheet format's caption. DisegnaRotoloQL compares the format caption with it
// to print only the barcode and prices.
const QString FormatoStretto = QStringLiteral("17 x 54");
// The widest narrow bar a sheet barcode gets; narrow labels get less.
constexpr double ModuloFoglio = 0.23; // mm: the sheet component's module factor 2.3
// mm: the narrowest bar a label printer of 300 dots per inch lays down cleanly, and what a
// reader needs to tell a narrow bar from a wide one.
constexpr double ModuloMinimo = 0.19;
// mm: the barcode's distance from the label's left and right edges, its quiet zone.
constexpr double MargineBarcode = 0.75;
// mm: the room kept between two texts, or a text and the bars.
constexpr double Stacco = 0.5;
// Descriptions are cut or space-padded to this many characters on QL rolls, and to the next count
// on Godex rolls.
constexpr int DescrizioneQL = 40;
constexpr int DescrizioneGodex = 46;

QFont carattere(double corpo, bool grassetto, bool barrato = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(corpo);
    f.setBold(grassetto);
    f.setStrikeOut(barrato);
    return f;
}

// A text with its top-left corner at a point in device units; returns the height of its line.
double scrivi(QPainter& p, QPointF punto, const QString& testo, double corpo, bool grassetto, bool barrato = false)
{
    const QFont f = carattere(corpo, grassetto, barrato);
    p.setFont(f);
    p.setPen(Qt::black);
    // The metrics come from the device, so ascent and line spacing are in device units. drawText
    // places the baseline, so the ascent is added to put the top at the point.
    const QFontMetricsF m(f, p.device());
    p.drawText(QPointF(punto.x(), punto.y() + m.ascent()), testo);
    return m.lineSpacing();
}

// Positions of the sheets: millimetres down and across from the label's corner.
double scriviMm(QPainter& p, double giu, double destra, const QString& testo, double corpo, bool grassetto, bool barrato = false)
{
    // Down and across are swapped into x and y here.
    return scrivi(p, QPointF(DaMillimetri(p, destra), DaMillimetri(p, giu)), testo, corpo, grassetto, barrato);
}

// Positions of the rolls: 1/1440 inch across and down from the label's corner.
double scriviTwip(QPainter& p, double x, double y, const QString& testo, double corpo, bool grassetto = true, bool barrato = false)
{
    return scrivi(p, QPointF(DaTwip(p, x), DaTwip(p, y)), testo, corpo, grassetto, barrato);
}

QString dueDecimali(Money m)
{
    return m.toPlain(2);
}

QString adattato(const QString& testo, int larghezza)
{
    // Cut and then padded to exactly that many characters: "ABC" at 5 gives "ABC  ".
    return testo.left(larghezza).leftJustified(larghezza);
}

// The price a label prints: the list price with the list-price option.
Money prezzoStampato(const RigaEtichetta& r, const ImpostazioniEtichette& i)
{
    return i.listino == OpzioneListino ? r.listino : r.prezzo;
}

QList<RigaEtichetta> perCodice(QList<RigaEtichetta> righe)
{
    // A stable sort keeps rows with the same code in layout order.
    std::stable_sort(righe.begin(), righe.end(), [](const RigaEtichetta& a, const RigaEtichetta& b) { return a.codice < b.codice; });
    return righe;
}

QString nessunaStampante(const QString& famiglia)
{
    return QStringLiteral("NESSUNA STAMPANTE PER ETICHETTE %1 INSTALLATA: LE ETICHETTE NON SONO STATE STAMPATE").arg(famiglia);
}

QString stampaRotolo(const QList<RigaEtichetta>& righe, const OpzioniStampa& opzioni, UscitaRotolo& uscita, const QString& parte,
                     const QString& famiglia, QSizeF misura, void (*disegna)(QPainter&, const RigaEtichetta&, const OpzioniStampa&))
{
    // An empty list succeeds without looking for a printer.
    if (righe.isEmpty())
        return {};
    const QString stampante = StampanteRotolo(uscita.stampanti(), parte);
    if (stampante.isEmpty())
        return nessunaStampante(famiglia);
    // Stops at the first failing row; the rows before it have already been sent.
    for (const RigaEtichetta& r : righe)
        if (!uscita.stampa(stampante, r.etichette(), misura, [&](QPainter& p) { disegna(p, r, opzioni); }))
            return QStringLiteral("STAMPA NON RIUSCITA SULLA STAMPANTE ") + stampante;
    // An empty string means success; every other return is a message for the user.
    return {};
}

} // namespace

const QList<FormatoFoglio>& FormatiFoglio()
{
    static const QList<FormatoFoglio> formati = {
        {QStringLiteral("17 x 54"), 24, 17, 6, 6},          {QStringLiteral("40 x 16"), 40, 16, 6, 8},
        {QStringLiteral("52,5 x 29,7"), 52, 29.3, 8, 10},   {QStringLiteral("47 x 25"), 47, 25, 7, 9},
        {QStringLiteral("67 x 36"), 67, 36, 10, 12},        {QStringLiteral("52,5 x 27"), 52.5, 27, 8, 8},
    };
    return formati;
}

const FormatoFoglio& FormatoPredefinito()
{
    // The "52,5 x 29,7" entry.
    return FormatiFoglio()[2];
}

const FormatoFoglio& FormatoDi(const QString& didascalia)
{
    for (const FormatoFoglio& f : FormatiFoglio())
        if (f.didascalia == didascalia)
            return f;
    // An unknown caption gets the default format.
    return FormatoPredefinito();
}

int EtichettePerFoglio(const FormatoFoglio& formato)
{
    // A hair of tolerance: 4 × 52,5 mm is the whole width of the sheet.
    const int colonne = int(std::floor(LarghezzaFoglio / formato.larghezza + 1e-9));
    const int righe = int(std::floor(AltezzaFoglio / formato.altezza + 1e-9));
    // A label larger than the sheet still counts one per sheet.
    return std::max(1, colonne) * std::max(1, righe);
}

int EtichetteDaStampare(const QList<RigaEtichetta>& righe)
{
    int n = 0;
    for (const RigaEtichetta& r : righe)
        n += r.etichette();
    return n;
}

int FogliNecessari(int etichette, const FormatoFoglio& formato)
{
    const int perFoglio = EtichettePerFoglio(formato);
    // Rounds up: 25 labels at 24 per sheet need 2 sheets. 0 labels still asks for 1.
    return std::max(1, (etichette + perFoglio - 1) / perFoglio);
}

QString DomandaFogli(int etichette, int fogli, const QString& stampante)
{
    return QStringLiteral("ETICHETTE DA STAMPARE: %1\n INSERIRE: \n>>> %2 <<<\nFOGLI PER ETICHETTE NELLA STAMPANTE: \n%3")
        .arg(etichette)
        .arg(fogli)
        .arg(stampante);
}

PostoEtichetta PostoSulFoglio(int posizione, const OpzioniStampa& opzioni)
{
    const FormatoFoglio& f = opzioni.formato;
    const int perFoglio = EtichettePerFoglio(f);
    const int colonne = std::max(1, int(std::floor(LarghezzaFoglio / f.larghezza + 1e-9)));
    // The skipped cells are clamped below one sheet, and k counts cells from the first cell of the
    // first sheet. With 3 columns and 24 per sheet, 5 skipped and position 20 give k 25: sheet 1,
    // cell 1, column 1, row 0.
    const int k = std::clamp(opzioni.vuote, 0, perFoglio - 1) + posizione;
    const int sulFoglio = k % perFoglio;
    return {k / perFoglio, QRectF(opzioni.origineX + (sulFoglio % colonne) * f.larghezza,
                                  opzioni.origineY + (sulFoglio / colonne) * f.altezza, f.larghezza, f.altezza)};
}

int FogliDellaStampa(int etichette, const OpzioniStampa& opzioni)
{
    // The sheet of the last label, plus one. No labels give 1.
    return etichette > 0 ? PostoSulFoglio(etichette - 1, opzioni).foglio + 1 : 1;
}

double ModuloBarcodeFoglio(const QString& codice, double larghezzaEtichetta)
{
    const int moduli = ModuliCode39(ElementiCode39(codice));
    // The narrow bar is sized so the whole code fits the label width minus both margins, but never
    // wider than 0.23 mm. For 100 modules on a 24 mm label, (24 − 1.5) / 100 gives 0.225 mm.
    return std::min(ModuloFoglio, (larghezzaEtichetta - 2 * MargineBarcode) / moduli);
}

QString BarcodeNonStampabile(const QList<RigaEtichetta>& righe, const FormatoFoglio& formato)
{
    for (const RigaEtichetta& r : righe)
        if (ModuloBarcodeFoglio(r.codBarre, formato.larghezza) < ModuloMinimo - 1e-9)
            return QStringLiteral("IL CODICE A BARRE %1 (ARTICOLO %2) NON ENTRA LEGGIBILE NELL'ETICHETTA \"%3\": "
                                  "SCEGLIERE UN FORMATO PIU' LARGO. NESSUNA ETICHETTA E' STATA STAMPATA")
                .arg(r.codBarre, r.codice, formato.didascalia);
    return {};
}

double DisegnaBarcodeFoglio(QPainter& p, const QString& codice, double altezza, double larghezzaEtichetta)
{
    const double stretto = ModuloBarcodeFoglio(codice, larghezzaEtichetta);
    // The bars start 1 mm down. The width drawn is converted back to millimetres and added to the
    // margin, giving the x where the bars end.
    return MargineBarcode
           + DisegnaBarre(p, QPointF(DaMillimetri(p, MargineBarcode), DaMillimetri(p, 1)), codice, DaMillimetri(p, stretto),
                          DaMillimetri(p, altezza))
                 / DaMillimetri(p, 1);
}

namespace {

// Millimetres of a text's width at the painter's resolution.
double larghezzaMm(const QPainter& p, const QString& testo, double corpo, bool grassetto)
{
    // Device units divided by the device units in one millimetre.
    return QFontMetricsF(carattere(corpo, grassetto), p.device()).horizontalAdvance(testo) / DaMillimetri(p, 1);
}

// The size a text takes so that it fits a width: its own, or smaller, down to 5 points.
double corpoPerLarghezza(const QPainter& p, const QString& testo, double corpo, bool grassetto, double larghezza)
{
    // Shrinks in half-point steps and stops at 5 points even if the text is still too wide. A size
    // already at 5 or below is kept.
    while (corpo > 5 && larghezzaMm(p, testo, corpo, grassetto) > larghezza)
        corpo -= 0.5;
    return corpo;
}

// A price at its place across the label, moved left so as to end inside it and right so as to
// stay clear of the bars; its size shrinks only where the room between them is less than the text.
double scriviPrezzo(QPainter& p, double giu, double destra, double daX, double finoAX, const QString& testo, double corpo, bool grassetto,
                    bool barrato)
{
    const double c = corpoPerLarghezza(p, testo, corpo, grassetto, finoAX - daX);
    // Starts at destra and moves left just enough to end at finoAX, but never left of daX. For
    // destra 30, a 12 mm text and finoAX 40, x becomes 28.
    const double x = std::max(daX, std::min(destra, finoAX - larghezzaMm(p, testo, c, grassetto)));
    return scriviMm(p, giu, x, testo, c, grassetto, barrato);
}

} // namespace

void DisegnaEtichettaFoglio(QPainter& p, const RigaEtichetta& r, const OpzioniStampa& opzioni)
{
    const ImpostazioniEtichette& i = opzioni.impostazioni;
    const int corpo = opzioni.formato.corpo;
    const double larghezza = opzioni.formato.larghezza;
    // The barcode is drawn first because where it ends decides where the prices go.
    const double fineBarre = DisegnaBarcodeFoglio(p, r.codBarre, opzioni.formato.altezzaBarcode, larghezza);
    const QString listino = Euro + u' ' + dueDecimali(r.listino);
    const QString prezzo = Euro + dueDecimali(prezzoStampato(r, i));
    const double fine = larghezza - Stacco;
    // Beside the bars where a price fits there; on a narrow label under them, the list price
    // on the left and the price on the right.
    const bool accanto = fine - (fineBarre + Stacco) >= larghezzaMm(p, prezzo, 7, true);
    if (accanto) {
        if (i.listinoBarrato)
            scriviPrezzo(p, 2, 29, fineBarre + Stacco, fine, listino, 10, false, true);
        if (i.prezzoInEtichetta)
            scriviPrezzo(p, 6, 30, fineBarre + Stacco, fine, prezzo, 9, true, false);
    }
    // The lines below move down by what the prices under the bars take.
    double giu = 0;
    if (!accanto && (i.listinoBarrato || i.prezzoInEtichetta)) {
        // 1 mm top offset, plus the bar height, plus 0.3 mm gap.
        const double sotto = 1 + opzioni.formato.altezzaBarcode + 0.3;
        // With both prices, the list price takes the left half and the price starts at the middle.
        // With one price, it may start at 1 mm.
        const double meta = i.listinoBarrato && i.prezzoInEtichetta ? larghezza / 2 : 1;
        double riga = 0;
        if (i.listinoBarrato)
            riga = std::max(riga, scriviPrezzo(p, sotto, 1, 1, i.prezzoInEtichetta ? meta - Stacco : fine, listino, 10, false, true));
        if (i.prezzoInEtichetta)
            riga = std::max(riga, scriviPrezzo(p, sotto, fine, meta, fine, prezzo, 9, true, false));
        // How far the price line's bottom passes 11 mm, or 0. With 8 mm bars and a 4 mm line: 9.3
        // + 4 − 11 = 2.3 mm.
        giu = std::max(0.0, sotto + riga / DaMillimetri(p, 1) - 11);
    }
    scriviMm(p, 11 + giu, 1, u' ' + r.codBarre + r.camuf + u' ' + r.codice, 7, false);
    scriviMm(p, 14 + giu, 1, r.descr.left(27), corpo, false);
    const QString taglia = QStringLiteral("TGL:") + r.desTag + QStringLiteral(" CLR:") + r.desClr.left(12);
    // The season is put before the size and colour only when it is turned on.
    scriviMm(p, 17 + giu, 1, i.stagione ? r.stag + u' ' + taglia : taglia, corpo, false);
    scriviMm(p, 20 + giu, 1, r.agg, 5, false);
    // The shop header takes precedence over the supplier on the same line.
    if (i.intestazione)
        scriviMm(p, 22 + giu, 1, opzioni.intestazione, corpo, true);
    else if (i.fornitore)
        scriviMm(p, 22 + giu, 1, r.forn, corpo, true);
}

void ImpostaFoglio(QPrinter& stampante)
{
    // Full page with zero margins, so coordinates count from the sheet's physical corner.
    stampante.setFullPage(true);
    stampante.setPageSize(QPageSize(QSizeF(LarghezzaFoglio, AltezzaFoglio), QPageSize::Millimeter, QStringLiteral("Etichette A4")));
    stampante.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void DisegnaFogli(QPrinter& stampante, int etichette, const OpzioniStampa& opzioni, const std::function<void(QPainter&, int)>& disegna)
{
    // With no labels the printer is never touched: no painter and no page.
    if (etichette <= 0)
        return;
    ImpostaFoglio(stampante);
    QPainter p(&stampante);
    int foglio = 0;
    for (int i = 0; i < etichette; ++i) {
        const PostoEtichetta posto = PostoSulFoglio(i, opzioni);
        // Positions only grow, so pages are only ever added forward, one per sheet passed.
        for (; foglio < posto.foglio; ++foglio)
            stampante.newPage();
        const QRectF rettangolo(DaMillimetri(p, posto.millimetri.x()), DaMillimetri(p, posto.millimetri.y()),
                                DaMillimetri(p, posto.millimetri.width()), DaMillimetri(p, posto.millimetri.height()));
        p.save();
        // A long text stops at the label's edge instead of running onto the next label.
        p.setClipRect(rettangolo);
        // The drawing functions work from (0,0) at the label's corner.
        p.translate(rettangolo.topLeft());
        disegna(p, i);
        // Restores the clip and transform before the next label.
        p.restore();
    }
}

void StampaFogli(QPrinter& stampante, const QList<RigaEtichetta>& righe, const OpzioniStampa& opzioni)
{
    // Pointers into ordinate, which outlives DisegnaFogli. One entry per copy, so index i is the
    // i-th label printed.
    QList<const RigaEtichetta*> etichette;
    const QList<RigaEtichetta> ordinate = perCodice(righe);
    for (const RigaEtichetta& r : ordinate)
        for (int copia = 0; copia < r.etichette(); ++copia)
            etichette << &r;
    DisegnaFogli(stampante, int(etichette.size()), opzioni,
                 [&](QPainter& p, int i) { DisegnaEtichettaFoglio(p, *etichette[i], opzioni); });
}

QStringList UscitaRotolo::stampanti() const
{
    return QPrinterInfo::availablePrinterNames();
}

bool UscitaRotolo::stampa(const QString& stampante, int copie, QSizeF millimetri, const std::function<void(QPainter&)>& disegna)
{
    // An unknown or unusable printer name gives false before any page is started.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(stampante);
    if (!printer.isValid())
        return false;
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(millimetri, QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // All copies of one row go in a single job.
    printer.setCopyCount(copie);
    printer.setDocName(QStringLiteral("Etichette"));
    QPainter p;
    if (!p.begin(&printer))
        return false;
    disegna(p);
    // The job's result is what end() reports.
    return p.end();
}

UscitaRotolo& UscitaPredefinita()
{
    // One shared output object for the whole program.
    static UscitaRotolo uscita;
    return uscita;
}

QString StampanteRotolo(const QStringList& stampanti, const QString& famiglia)
{
    // A case-insensitive substring match; the first match in the list wins.
    for (const QString& s : stampanti)
        if (s.contains(famiglia, Qt::CaseInsensitive))
            return s;
    return {};
}

void DisegnaRotoloQL(QPainter& p, const RigaEtichetta& r, const OpzioniStampa& opzioni)
{
    const ImpostazioniEtichette& i = opzioni.impostazioni;
    const bool stretto = opzioni.formato.didascalia == FormatoStretto;
    DisegnaCode39(p, 0, 0, r.codBarre, FormatoCode39::RotoloQL);
    const auto twip = [&p](const QString& testo, double corpo) {
        // Width in 1/1440 inch, measured at bold as scriviTwip draws.
        return QFontMetricsF(carattere(corpo, true), p.device()).horizontalAdvance(testo) / DaTwip(p, 1);
    };
    constexpr double stacco = 60;
    const double fineEtichetta = RotoloQL.width() * 1440 / 25.4 - stacco;
    // A long barcode pushes the prices right: they never lie over the bars.
    const double fineBarre = ModuliCode39(ElementiCode39(r.codBarre)) * Misure(FormatoCode39::RotoloQL).stretto + stacco;
    // The list price stays at 1450 and the price at 2000 twips unless the bars reach further.
    const double xListino = std::max(1450.0, fineBarre);
    const QString prezzo = Euro + u' ' + dueDecimali(prezzoStampato(r, i));
    double xPrezzo = std::max(2000.0, fineBarre);
    QString sconto;
    // A discount needs the struck list price, a non-narrow format, the discount setting and a list
    // price above the price. 12.5 prints as "12,50%".
    if (i.listinoBarrato && !stretto && i.sconto && r.listino > r.prezzo)
        if (const auto percento = ScontoListino(r.prezzo, r.listino))
            sconto = QString::number(*percento, 'f', 2).replace(u'.', u',') + u'%';
    // The discount sits on the price's line, before it.
    if (!sconto.isEmpty() && i.prezzoInEtichetta)
        xPrezzo = std::min(std::max(xPrezzo, xListino + twip(sconto, 8) + stacco), fineEtichetta - twip(prezzo, 12));
    if (i.listinoBarrato && !stretto) {
        scriviTwip(p, xListino, 0, Euro + u' ' + dueDecimali(r.listino), 10, true, true);
        if (!sconto.isEmpty())
            scriviTwip(p, i.prezzoInEtichetta ? std::min(xListino, xPrezzo - stacco - twip(sconto, 8)) : xListino, 260, sconto, 8);
    }
    if (i.prezzoInEtichetta)
        scriviTwip(p, xPrezzo, 260, prezzo, 12);
    // The narrow format prints only the barcode and prices.
    if (stretto)
        return;
    QString numero = r.codBarre;
    if (i.prezzoCamuffato)
        numero += u' ' + r.camuf;
    scriviTwip(p, 0, 600, numero + QStringLiteral(" - ") + r.codice, 8);
    scriviTwip(p, 0, 790, adattato(r.descr, DescrizioneQL), 7);
    if (opzioni.abbigliamento)
        scriviTwip(p, 0, 935, QStringLiteral("CL:") + adattato(r.desClr, 12) + QStringLiteral(" TG:") + adattato(r.desTag, 12), 10);
    // The supplier replaces the added line when turned on.
    scriviTwip(p, 0, 1155, i.fornitore ? r.forn : r.agg, 6);
}

void DisegnaRotoloGodex(QPainter& p, const RigaEtichetta& r, const OpzioniStampa& opzioni)
{
    // The origin is typed in millimetres, as for the sheets.
    const double x = opzioni.origineX * 1440.0 / 25.4;
    const double y = opzioni.origineY * 1440.0 / 25.4;
    DisegnaCode39(p, 2 + x, 30 + y, r.codBarre, FormatoCode39::RotoloGodex);
    scriviTwip(p, 400 + x, 340 + y, r.codBarre, 5);
    scriviTwip(p, 1650 + x, 20 + y, r.codice + u' ' + r.camuf, 5);
    scriviTwip(p, 1650 + x, 140 + y, adattato(r.descr, DescrizioneGodex), 4);
    // Always the row's own price, whatever the list option.
    scriviTwip(p, 1900 + x, 240 + y, Euro + u' ' + dueDecimali(r.prezzo), 8);
}

QString StampaRotoloQL(const QList<RigaEtichetta>& righe, const OpzioniStampa& opzioni, UscitaRotolo& uscita)
{
    // Looks for "QL-" in printer names; the second text only names the model in the message.
    return stampaRotolo(righe, opzioni, uscita, QStringLiteral("QL-"), QStringLiteral("BROTHER \"QL-\""), RotoloQL, DisegnaRotoloQL);
}

QString StampaRotoloGodex(const QList<RigaEtichetta>& righe, const OpzioniStampa& opzioni, UscitaRotolo& uscita)
{
    return stampaRotolo(righe, opzioni, uscita, QStringLiteral("Godex"), QStringLiteral("GODEX"), RotoloGodex, DisegnaRotoloGodex);
}

void DisegnaEtichettaArticoloQL(QPainter& p, const QSqlRecord& a, bool listinoAzienda)
{
    const Money listino = Money::fromDb(a.value(QStringLiteral("Cons")));
    const Money prezzo = Money::fromDb(a.value(QStringLiteral("V1Iva")));
    const QString codice = TestoPulito(a.value(QStringLiteral("Codice")));
    const QString alternativo = TestoPulito(a.value(QStringLiteral("CodAlt")));
    const QString barcode = BarcodeEtichetta(TestoPulito(a.value(QStringLiteral("CodBarre"))));
    const QString gruppo = (TestoPulito(a.value(QStringLiteral("Marca"))) + QStringLiteral(" - ") + TestoPulito(a.value(QStringLiteral("Categ")))
                            + QStringLiteral(" - ") + TestoPulito(a.value(QStringLiteral("Stagione"))))
                               .left(42);
    DisegnaCode39(p, 0, 0, barcode, FormatoCode39::RotoloQL);
    // The list price is struck by three slanting lines from 1450 to 2650 twips, each rising 20
    // twips, only when the company setting is on and the price shows as text.
    if (!listino.toDisplay().isEmpty() && listinoAzienda) {
        p.setPen(QPen(Qt::black, DaTwip(p, 8)));
        for (int k = 0; k < 3; ++k)
            p.drawLine(QPointF(DaTwip(p, 1450), DaTwip(p, 120 + 10 * k)), QPointF(DaTwip(p, 2650), DaTwip(p, 100 + 10 * k)));
        scriviTwip(p, 1550, 0, Euro + u' ' + listino.toDisplay(), 11);
        // The markup prints only with the list price above the price and when Ricarico gives a
        // value.
        if (listino > prezzo)
            if (const auto ricarico = Ricarico(listino, prezzo))
                scriviTwip(p, 1350, 260, QString::number(*ricarico, 'f', 2).replace(u'.', u',') + u'%', 8);
    }
    if (prezzo > Money())
        scriviTwip(p, 2000, 260, Euro + u' ' + prezzo.toDisplay(), 14);
    // Each line below the one before, by the height of its own font.
    const double twipPerPunto = 1440.0 / p.device()->logicalDpiY();
    double y = 600;
    y += scriviTwip(p, 0, y, barcode.left(42) + QStringLiteral(" - ") + codice + QStringLiteral(" - ") + alternativo, 9) * twipPerPunto;
    y += scriviTwip(p, 0, y, alternativo.left(42) + u' ' + TestoPulito(a.value(QStringLiteral("Descrizione"))).left(42), 7) * twipPerPunto;
    scriviTwip(p, 0, y, gruppo, 9);
}

QString StampaEtichetteArticoloQL(const QString& codice, int copie, UscitaRotolo& uscita)
{
    // No copies or an unknown code return an empty string, the same as success.
    if (copie <= 0)
        return {};
    const auto articolo = PrimaRiga(QStringLiteral("SELECT * FROM anag WHERE Codice = ?"), {codice.trimmed()});
    if (!articolo)
        return {};
    const QString stampante = StampanteRotolo(uscita.stampanti(), QStringLiteral("QL-"));
    if (stampante.isEmpty())
        return nessunaStampante(QStringLiteral("BROTHER \"QL-\""));
    const auto azienda = LeggiIntestazione();
    // A company record whose Listino is nonzero turns on the struck list price; no record leaves
    // it off.
    const bool listinoAzienda = azienda && azienda->value(QStringLiteral("Listino")).toInt() != 0;
    if (!uscita.stampa(stampante, copie, RotoloQL, [&](QPainter& p) { DisegnaEtichettaArticoloQL(p, *articolo, listinoAzienda); }))
        return QStringLiteral("STAMPA NON RIUSCITA SULLA STAMPANTE ") + stampante;
    return {};
}
