/*
 * Prints one article's sheet as a landscape PDF: master data, cost and the four price lists, the
 * quantity counters and, when there are stock rows, the size-by-colour grid with its totals. The
 * three upper blocks are drawn at absolute positions, each taking the y it starts at and returning
 * the y just below it. StampaSchedaArticolo then moves the page cursor by the height they used.
 * The grid rows go through StampaAPagine, whose per-page callback redraws the grid heads only once
 * the flag testeDellaPagina is set, so pages before the grid get no heads.
 */
#include "stock/StampaScheda.h"

#include "core/Sessione.h"
#include "pdf/Pdf.h"
#include "stock/RegolePrezzi.h"
#include "tables/Azienda.h"
#include "uscita/CartaIntestata.h"

#include <algorithm>

namespace {

// Positions and sizes are in the units the Pdf drawing calls take: left margin, body point size,
// line step, and the page limit handed to StampaAPagine.
constexpr double Sinistra = 1;
constexpr double Corpo = 9;
constexpr double Riga = 0.5;
constexpr double LimitePagina = 19.5;

// testo and aDestra differ only in the alignment code passed to PdfText, "S" for labels and "D"
// for the columns of figures.
void testo(Pdf& pdf, double x, double y, const QString& t, double corpo = Corpo, bool grassetto = false)
{
    PdfText(pdf, x, y, t, QStringLiteral("S"), corpo, grassetto);
}

void aDestra(Pdf& pdf, double x, double y, const QString& t, double corpo = Corpo, bool grassetto = false)
{
    PdfText(pdf, x, y, t, QStringLiteral("D"), corpo, grassetto);
}

// The value always starts 3.2 after the label's x, whatever the label's length, so the values of a
// column line up.
void voce(Pdf& pdf, double x, double y, const QString& etichetta, const QString& valore)
{
    testo(pdf, x, y, etichetta, Corpo, true);
    testo(pdf, x + 3.2, y, valore);
}

// A zero rate prints as an empty cell rather than a 0.
QString percento(double p)
{
    return p == 0 ? QString() : TestoPercento(p);
}

QString prezzo(Money m)
{
    return m.toDisplay(sessione().Decimali);
}

// What the article is: names, codes, suppliers and place, three columns of label and value.
double anagrafica(Pdf& pdf, const Articolo& a, double y)
{
    testo(pdf, Sinistra, y, a.Codice, 14, true);
    testo(pdf, 9, y, a.Descrizione, 12, true);
    y += 0.9;
    // Supplier names are trimmed, blank ones dropped and the rest joined with ", " on one line
    // under the three columns.
    QStringList fornitori;
    for (const QString& f : a.F)
        if (!f.trimmed().isEmpty())
            fornitori << f.trimmed();
    // A barcode is zero-padded to six digits (42 prints as 000042) and prints empty when it is 0;
    // an empty RepRg prints as 01.
    const QList<QList<std::pair<QString, QString>>> colonne = {
        {{QStringLiteral("Alternativo:"), a.CodAlt},
         {QStringLiteral("Codice a barre:"), a.CodBarre ? QStringLiteral("%1").arg(a.CodBarre, 6, 10, QChar(u'0')) : QString()},
         {QStringLiteral("Un. Misura:"), a.UM},
         {QStringLiteral("Marca:"), a.Marca},
         {QStringLiteral("Cat. Merceol.:"), a.Categ}},
        {{QStringLiteral("Tab.Taglia:"), a.TabTag},
         {QStringLiteral("Stagione:"), a.Stagione},
         {QStringLiteral("Vestibilità:"), a.UDB},
         {QStringLiteral("Collocazione:"), a.Colloc},
         {QStringLiteral("Rep. M/F:"), a.RepRg.isEmpty() ? QStringLiteral("01") : a.RepRg}},
        {{QStringLiteral("Scorta minima:"), QString::number(a.Scorta)},
         {QStringLiteral("Ultimo carico:"), a.DtUC.toString(QStringLiteral("dd/MM/yyyy"))},
         {QStringLiteral("Punto vendita:"), a.PuntoV},
         {QStringLiteral("Matricola:"), a.Matricola ? QStringLiteral("SI") : QStringLiteral("NO")}},
    };
    // fondo ends at the lowest of the three columns: they hold 5, 5 and 4 entries, so the
    // suppliers line falls at y + 2.5.
    double fondo = y;
    for (int c = 0; c < colonne.size(); ++c) {
        double yc = y;
        for (const auto& [etichetta, valore] : colonne[c]) {
            // Columns start 9.4 apart, at x 1, 10.4 and 19.8.
            voce(pdf, Sinistra + 9.4 * c, yc, etichetta, valore);
            yc += Riga;
        }
        fondo = std::max(fondo, yc);
    }
    voce(pdf, Sinistra, fondo, QStringLiteral("Fornitori:"), fornitori.join(QStringLiteral(", ")));
    fondo += Riga;
    if (!a.Note.trimmed().isEmpty()) {
        // The note is collapsed to single spaces and cut to 150 characters so it stays on one
        // line.
        voce(pdf, Sinistra, fondo, QStringLiteral("Note:"), a.Note.simplified().left(150));
        fondo += Riga;
    }
    return fondo + 0.3;
}

// Cost and list price on the left, the four price lists as a table on the right.
double prezzi(Pdf& pdf, const PrezziArticolo& p, double y)
{
    const int decimali = sessione().Decimali;
    // The dashed rule sits 0.35 above the first row, separating this block from the one drawn
    // above it.
    PdfDashLine(pdf, Sinistra, y - 0.35, 28.2, y - 0.35);
    const QList<std::pair<QString, QString>> costi = {
        {QStringLiteral("Prezzo di Costo:"), prezzo(p.Acquisto)},
        {QStringLiteral("Costo Iva Incl:"), prezzo(p.Acquisto + p.Acquisto.percentRounded(p.Iva, decimali))},
        {QStringLiteral("Iva %:"), percento(p.Iva)},
        {QStringLiteral("Prezzo di Listino:"), prezzo(p.Cons)},
        {QStringLiteral("% Ricarico Listino:"), percento(p.RicLis)},
        {QStringLiteral("Sconto da Listino%:"), percento(p.Sconto) + (p.TabSconti.isEmpty() ? QString() : QStringLiteral("  (") + p.TabSconti + u')')},
    };
    double yc = y;
    for (const auto& [etichetta, valore] : costi) {
        voce(pdf, Sinistra, yc, etichetta, valore);
        yc += Riga;
    }
    // Each head is right-aligned where its column's figures end (x0 + 4, 7.5, 11, 14.5), with the
    // list name left-aligned at x0.
    const double x0 = 12;
    const QStringList teste = {QStringLiteral("Ricarica %"), QStringLiteral("Imponibile"), QStringLiteral("Vendita"),
                               QStringLiteral("Sconto cassa %")};
    for (int i = 0; i < teste.size(); ++i)
        aDestra(pdf, x0 + 4 + 3.5 * i, y, teste[i], Corpo, true);
    for (int k = 0; k < 4; ++k) {
        const double yr = y + Riga * (k + 1);
        testo(pdf, x0, yr, QStringLiteral("Listino ") + QChar(u'A' + k), Corpo, true);
        aDestra(pdf, x0 + 4, yr, percento(p.RS[k]));
        aDestra(pdf, x0 + 7.5, yr, prezzo(p.V[k]));
        // Only list A's price with Iva is bold.
        aDestra(pdf, x0 + 11, yr, prezzo(p.VIva[k]), Corpo, k == 0);
        aDestra(pdf, x0 + 14.5, yr, percento(p.Sc[k]));
    }
    // The cost column has six rows (y + 3.0) and the table a head plus four rows (y + 2.5), so the
    // cost column sets the bottom, and 0.3 of gap follows.
    return std::max(yc, y + Riga * 5) + 0.3;
}

double contatori(Pdf& pdf, const Articolo& a, double y)
{
    PdfDashLine(pdf, Sinistra, y - 0.35, 28.2, y - 0.35);
    const QList<std::pair<QString, QString>> voci = {
        {QStringLiteral("Giacenza"), QString::number(a.Qta)},    {QStringLiteral("Acq"), QString::number(a.QtaA)},
        {QStringLiteral("Ven"), QString::number(a.QtaV)},        {QStringLiteral("Ord"), QString::number(a.QtaO)},
        {QStringLiteral("Reso al Banco"), QString::number(a.QtaRB)},
        {QStringLiteral("Reso a Fornitore"), QString::number(a.QtaRF)},
        {QStringLiteral("al 01/01"), QString::number(a.QtaN)}, {QStringLiteral("Prezzo Medio:"), prezzo(a.PrezM)},
    };
    // Eight label/value pairs side by side, 3.4 apart, so the last starts at x 24.8; values sit
    // 0.45 below their 8-point labels, and the block always takes 1.3.
    for (int i = 0; i < voci.size(); ++i) {
        const double x = Sinistra + 3.4 * i;
        testo(pdf, x, y, voci[i].first, 8, true);
        testo(pdf, x, y + 0.45, voci[i].second, 10);
    }
    return y + 1.3;
}

// The stock of every size and colour, a line per warehouse and colour with the totals below.
struct ColonneGriglia {
    double pv = Sinistra;
    double colore = Sinistra + 1.4;
    double primaTaglia = Sinistra + 5.4;
    // passo is replaced in StampaSchedaArticolo to fit the number of sizes.
    double passo = 1;
    // taglia(t) is the right edge of size column t: size 0 ends one step after primaTaglia, and
    // taglia(number of sizes) is the TOT column.
    double taglia(int t) const { return primaTaglia + passo * (t + 1); }
};

void testeGriglia(Pdf& pdf, const TabellaGiacenze& g, const ColonneGriglia& c, double y)
{
    testo(pdf, c.pv, y, QStringLiteral("PV"), 8, true);
    testo(pdf, c.colore, y, QStringLiteral("COLOR"), 8, true);
    for (int t = 0; t < g.taglie.size(); ++t)
        aDestra(pdf, c.taglia(t), y, g.taglie[t], 8, true);
    aDestra(pdf, c.taglia(int(g.taglie.size())), y, QStringLiteral("TOT"), 8, true);
    // A dashed rule runs just under the heads.
    PdfDashLine(pdf, Sinistra, y + 0.15, 28.2, y + 0.15);
}

void rigaGriglia(Pdf& pdf, const QString& pv, const QString& colore, const QList<int>& quantita, int totale,
                 const ColonneGriglia& c, double y, bool grassetto)
{
    testo(pdf, c.pv, y, pv, 8, grassetto);
    testo(pdf, c.colore, y, colore.left(22), 8, grassetto);
    // Zero quantities are left blank on plain rows but printed on the bold totals row; the row
    // total is always bold.
    for (int t = 0; t < quantita.size(); ++t)
        if (quantita[t] != 0 || grassetto)
            aDestra(pdf, c.taglia(t), y, QString::number(quantita[t]), 8, grassetto);
    aDestra(pdf, c.taglia(int(quantita.size())), y, QString::number(totale), 8, true);
}

} // namespace

FileScritto StampaSchedaArticolo(const Articolo& articolo, const TabellaGiacenze& giacenze, const QString& file)
{
    // With passo set just below, 10 sizes give (28.2 - 6.4) / 11 ≈ 1.98, capped to 1.4; 26 sizes
    // give 21.8 / 27 ≈ 0.81, and then the TOT column ends exactly at 28.2.
    ColonneGriglia colonne;
    // Up to 26 sizes share what the colour column leaves of the landscape sheet.
    colonne.passo = std::min(1.4, (28.2 - colonne.primaTaglia) / double(giacenze.taglie.size() + 1));
    const bool conGriglia = !giacenze.righe.isEmpty();
    // Starts false so the per-page callback draws no grid heads on pages before the grid; the
    // callback captures it by reference and sees it turn true.
    bool testeDellaPagina = false;
    StampaAPagine stampa(LeggiCartaIntestata(QStringLiteral("SCHEDA ARTICOLO"), QStringLiteral("SCHEDA ARTICOLO")),
                         5, LimitePagina,
                         [&](Pdf& pdf) {
                             // Each page the grid runs on repeats its heads.
                             if (testeDellaPagina)
                                 testeGriglia(pdf, giacenze, colonne, 4.4);
                         },
                         {}, StampaAPagine::Verso::Orizzontale);
    // When the file cannot be opened, the result carries no path and the error text.
    if (!stampa.apri(file))
        return {{}, stampa.errore()};
    Pdf& pdf = stampa.pdf();
    // Each block starts 0.3 below the previous one's returned bottom.
    double y = anagrafica(pdf, articolo, stampa.riga());
    y = prezzi(pdf, articolo.prezzi, y + 0.3);
    y = contatori(pdf, articolo, y + 0.3);
    // The upper blocks were drawn outside the cursor, so it is moved down by the height they used
    // before the grid starts.
    stampa.avanza(y - stampa.y());
    if (conGriglia) {
        stampa.avanza(0.4);
        testeGriglia(pdf, giacenze, colonne, stampa.riga());
        // Set only after the first heads are drawn by hand.
        testeDellaPagina = true;
        stampa.avanza(0.55);
        // riga() is read again after each avanza, so every row is drawn where the cursor now
        // stands.
        for (const RigaGiacenze& r : giacenze.righe) {
            rigaGriglia(pdf, r.sigla, r.descrizioneColore, r.quantita, r.totale, colonne, stampa.riga(), false);
            stampa.avanza(0.42);
        }
        const double yt = stampa.riga();
        PdfDashLine(pdf, Sinistra, yt - 0.3, 28.2, yt - 0.3);
        // The totals row uses the per-size totals and the grand total, under a dashed rule 0.3
        // above it.
        rigaGriglia(pdf, QStringLiteral("TOT"), QString(), giacenze.totaliTaglie, giacenze.totaleRighe, colonne, yt, true);
        stampa.avanza(0.5);
        // This line shows qta, which leaves out the orders warehouse, so it can differ from the
        // grid's grand total.
        testo(pdf, Sinistra, stampa.riga(), QStringLiteral("Giacenza nei punti vendita: %1").arg(giacenze.qta), 9, true);
    }
    return stampa.chiudi();
}
