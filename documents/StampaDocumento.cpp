/*
 * Renders a sales document into a PDF, page by page, and also finds and prints the document behind
 * a first-note entry. StampaDocumento copies the document, fills in defaults, opens the PDF, lets
 * the private Stampa class draw everything, then closes the file and returns either its path or
 * the PDF's error message. Stampa draws each page's heading, customer box and empty row table
 * first. It then draws the opening blocks and the rows, starting a new page whenever a row would
 * cross the table's bottom. It finishes with the stamp duty, the totals, the closing block and the
 * footer. Its drawing methods share a running y position, a page counter, a count of rows on the
 * current page and the running taxable amount.
 */
#include "documents/StampaDocumento.h"

#include "core/Sessione.h"
#include "documents/ArchivioDocumenti.h"
#include "pdf/Pdf.h"
#include "tables/Azienda.h"
#include "uscita/CartaIntestata.h"

#include <QMap>
#include <cmath>

// Returned as the error by StampaDocumento when the header's Ditta is blank, before any PDF is
// opened.
const QString AvvisoNessunDocumento = QStringLiteral("NON E' STATO CARICATO NESSUN DOCUMENTO");

namespace {

// Alignment codes for PdfText: testo passes S and destra passes D.
const QString S = QStringLiteral("S");
const QString D = QStringLiteral("D");

// The rows table: its vertical lines, the first row and the line past which a page is full.
constexpr double LineeTabella[] = {1, 2.95, 13.75, 14.35, 15.25, 16.55, 17.35, 18.65, 19.95, 20.5};
// Each page's rows start here; intestazionePagina resets y_ to it.
constexpr double PrimaRiga = 8.53;
// The vertical lines end here and the bottom line is drawn here; a row must end above FondoTabella
// - DiscesaRiga = 22.05.
constexpr double FondoTabella = 22.2;
// How far the last line of a row reaches below its baseline and still stays inside the table.
constexpr double DiscesaRiga = 0.15;
// Default size for testo, destra and most amounts.
constexpr double CorpoBase = 8;
// The VAT lines of the "Imposta" box start under its caption.
constexpr double PrimaAliquota = 25.95;
// With the first line at 25.95, the fourth rate prints at 26.70.
constexpr double InterlineaAliquote = 0.25;
// The legal lines sit between the totals' dashed line and the page footer's.
constexpr double PrimaRigaLegale = 27.75;
// The four legal lines print at 27.75, 28.00, 28.25 and 28.50.
constexpr double InterlineaLegale = 0.25;

// Flat-rate invoices carry the stamp duty above this taxable amount and say so above this total.
const Money SogliaBollo = Money::fromCents(7746);
// One cent above SogliaBollo; piede requires the document total to be strictly greater.
const Money SogliaX15 = Money::fromCents(7747);

// Printed in this order by piede, and only when it is called with legali true.
const QStringList RigheLegali = {
    QStringLiteral("D.Lgs.30.6.2003 n.196 I dati vengono trattati attraverso mezzi meccanici ai fini tributari,fiscali,per "
                   "attività e finalità annesse,nonchè ai fini di elaborazione statistica e per iniziative essa inerenti."),
    QStringLiteral("Vi preghiamo controllare sul DOCUMENTO l'esattezza del Vs CODICE FISCALE anche nel Vs interesse "
                   "comunicateci correzioni da apportare."),
    QStringLiteral("La merce viaggia a rischio e pericolo del committente e si intende consegnata nei ns depositi. Non si "
                   "accettano reclami oltre il 5 gg dalla dt del ricevimento della merce."),
    QStringLiteral("In caso di conroversia il Foro competente è quello del Mittente.Trascorsi 15gg dalla data e non avendo "
                   "ricevuto copertura alle condizioni convenute ci riterremo autorizzati ad emettere tratta+spese"),
};

// Trims and upper-cases the code first, so " t" gives "Trimestrale"; an unknown or empty code
// gives an empty string, because QMap::value returns a default.
QString periodoNoleggio(const QString& codice)
{
    static const QMap<QString, QString> periodi = {
        {"M", "Mensile"}, {"T", "Trimestrale"}, {"Q", "Quadrimestrale"}, {"S", "Semestrale"}, {"A", "Annuale"}};
    return periodi.value(codice.trimmed().toUpper());
}

// An invalid date, such as an unset transport date, prints as an empty string.
QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Amount text: empty for zero, else with its decimals, padded on the left to the width.
QString importo(Money valore, int larghezza, int decimali = 2)
{
    return valore.toDisplay(decimali).rightJustified(larghezza);
}

// The decimals a quantity or percent needs, up to the most the column shows.
int decimaliDi(double valore, int massimo)
{
    // Returns the first d below massimo at which value·10^d lies within 1e-6 of an integer. For
    // example, 2.5 with massimo 3 fails at d = 0 and returns 1. A value such as 1.2345 matches
    // nowhere and gets massimo.
    for (int d = 0; d < massimo; ++d) {
        const double scala = std::pow(10.0, d);
        if (std::abs(std::round(valore * scala) - valore * scala) < 1e-6)
            return d;
    }
    return massimo;
}

void numero(Pdf& pdf, double x, double y, double valore, int massimo, double corpo)
{
    // Prints the value with only the decimals it needs, so 3.0 shows as "3".
    PdfAmount(pdf, x, y, valore, 0, decimaliDi(valore, massimo), corpo);
}

// Names, streets: the longer, the smaller.
double corpoNome(const QString& testo)
{
    // Lengths 1 to 38 give size 10 and 39 to 45 give size 8; every other length, an empty string
    // included, gives 7.
    const qsizetype n = testo.size();
    if (n >= 1 && n <= 38)
        return 10;
    return n >= 39 && n <= 45 ? 8 : 7;
}

double corpoCodice(const QString& codice, bool ddt)
{
    // Measured after trimming. On a DDT, up to 10 characters get size 7, longer ones 5. Elsewhere
    // it is 8 up to 10 characters, 6 for 11 to 13, and 5 beyond.
    const qsizetype n = codice.trimmed().size();
    if (ddt)
        return n <= 10 ? 7 : 5;
    if (n <= 10)
        return 8;
    return n <= 13 ? 6 : 5;
}

QString codiceStampato(const QString& codice)
{
    // "!" prints no code; a code starting with '#' loses its first six characters, so "#12345ART"
    // prints "ART".
    if (codice == QLatin1String("!"))
        return {};
    return codice.startsWith(u'#') ? codice.mid(6) : codice;
}

// Draws one document onto a Pdf that is already open; its page and position state assume a single
// disegna call.
class Stampa {
public:
    Stampa(Pdf& pdf, Documento d, const OpzioniStampaDocumento& o, const IntestazioneDocumento& i)
        : pdf_(pdf), d_(std::move(d)), t_(d_.testata), o_(o), i_(i), ddt_(d_.tipo.ddt), prezzi_(o.prezzi),
          righePrezzate_(!d_.tipo.prezziFacoltativi || o.prezzi)
    {
    }

    void disegna()
    {
        // The first heading comes before the opening blocks, which write at y_ from PrimaRiga.
        intestazionePagina();
        blocchiIniziali();
        for (const RigaDocumento& r : d_.righe) {
            // a row that would cross the table's bottom starts the next page whole
            if (righePagina_ > 0 && y_ + altezzaRiga(r) > FondoTabella - DiscesaRiga)
                nuovaPagina();
            riga(r);
            ++righePagina_;
        }
        // Runs after every row, so imponibilePagine_ holds the whole document's taxable amount.
        bollo();
        // When prices are optional and off, neither totals nor legal lines print. Priced rows get
        // the legal lines always, but the totals only when the prezzi option is on.
        if (!righePrezzate_) {
            piede(false);
        } else {
            if (prezzi_)
                totali();
            piede(true);
        }
        // The last page's footer; earlier pages get theirs in nuovaPagina.
        PdfFooter(pdf_, i_.Sito, i_.Mail);
    }

private:
    void testo(double x, double y, const QString& t, double corpo = CorpoBase, bool grassetto = true)
    {
        PdfText(pdf_, x, y, t, S, corpo, grassetto);
    }
    void destra(double x, double y, const QString& t, double corpo = CorpoBase, bool grassetto = true)
    {
        PdfText(pdf_, x, y, t, D, corpo, grassetto);
    }
    // Wrapped text; the number of lines beyond the first.
    int aCapo(double x, double y, const QString& t, int caratteri, double interlinea, double corpo = CorpoBase)
    {
        int extra = 0;
        // PdfTextWrap writes into extra how many lines it printed beyond the first.
        PdfTextWrap(pdf_, x, y, t, 0, corpo, true, caratteri, interlinea, extra);
        return extra;
    }

    void intestazionePagina()
    {
        // Incremented before drawing, so the first page prints "0001".
        ++pagina_;
        PdfNewPage(pdf_);
        if (o_.logo && !i_.logo.isEmpty())
            PdfImage(pdf_, i_.logo, 1, 0.1, 11, 3.4);
        negozio();
        PdfDashLine(pdf_, 1, 3.8, 20.4, 3.8);
        PdfDashLine(pdf_, 1, 3.83, 20.4, 3.83);

        double y = 4.33;
        testo(1, y, d_.tipo.titoloStampa, 16);
        if (d_.tipo.numeroFiscale) {
            y += 0.38;
            // The fiscal number is padded to five digits, so 42 prints "00042". A zero number
            // prints blank lines to fill in by hand.
            testo(1, y, t_.NrFat != 0 ? QStringLiteral("FISCALE NR: %1 DEL %2").arg(t_.NrFat, 5, 10, QChar(u'0')).arg(data(t_.DatFat))
                                      : QStringLiteral("FISCALE NR: _______ DEL ____/____/_______"));
        }
        y += 0.5;
        testo(1, y, QStringLiteral("Nr:"), 10, false);
        testo(1.6, y, NumeroStampato(d_), 10);
        testo(4.15, y, QStringLiteral("del:"), 10, false);
        testo(4.75, y, data(t_.DatDoc), 10);
        testo(6.6, y, QStringLiteral("Pagina:"), 10, false);
        testo(7.8, y, QStringLiteral("%1").arg(pagina_, 4, 10, QChar(u'0')), 10);
        y += 0.3;
        PdfDashLine(pdf_, 1, y, 8.5, y);
        // Kinds with a company note print it, wrapped at 56 characters, in place of the payment
        // and bank lines.
        if (d_.tipo.notaAzienda) {
            aCapo(1, y + 0.5, i_.Note, 56, 0.5);
        } else {
            testo(1, y += 0.8, QStringLiteral("Modalità di pagamento....: "), 10, false);
            testo(1, y += 0.4, t_.Pagam, 10);
            testo(1, y += 0.6, QStringLiteral("Banca d'appoggio.........: "), 10, false);
            testo(1, y += 0.4, t_.Banca, 10);
        }
        cliente();
        tabella();
        y_ = PrimaRiga;
    }

    void negozio()
    {
        double y = 0.7;
        // Every line is right-aligned at 20.4; optional lines are skipped without leaving a gap,
        // and each present line moves down by its own step.
        destra(20.4, y, i_.negozio.toUpper(), 14);
        if (!i_.Titol.isEmpty())
            destra(20.4, y += 0.45, i_.Titol, 11);
        destra(20.4, y += 0.4, i_.Indiriz, 9);
        // Blank parts still add their separating space.
        destra(20.4, y += 0.38, QStringList{i_.Cap, i_.Citta, i_.Prov}.join(u' '), 9);
        QStringList telefoni;
        if (!i_.Tel.trimmed().isEmpty())
            telefoni << QStringLiteral("Tel: ") + i_.Tel;
        if (!i_.Fax.trimmed().isEmpty())
            telefoni << QStringLiteral("Fax: ") + i_.Fax;
        // Tel and Fax share one line joined by " - ", printed only if at least one is not blank.
        if (!telefoni.isEmpty())
            destra(20.4, y += 0.38, telefoni.join(QStringLiteral(" - ")), 9);
        if (!i_.Piva.isEmpty())
            destra(20.4, y += 0.38, QStringLiteral("Partita Iva: ") + i_.Piva, 9);
        if (!i_.CodFisc.isEmpty())
            destra(20.4, y += 0.38, QStringLiteral("Codice Fisc: ") + i_.CodFisc, 9);
        if (!i_.sedeOperativa.isEmpty())
            destra(20.4, y += 0.34, i_.sedeOperativa, 6);
        if (!i_.DocFisc.isEmpty())
            destra(20.4, y += 0.32, QStringLiteral("LCDF: ") + i_.DocFisc, 6);
    }

    void cliente()
    {
        PdfBox(pdf_, 10.5, 3.93, 20.5, 7.43, 10, true, QStringLiteral("SPETT.LE"), true, false, {}, false);
        double y = 4.53;
        testo(10.8, y, t_.Ditta, corpoNome(t_.Ditta));
        // The title line is optional and the later lines move up when it is absent; names are
        // sized by corpoNome.
        if (!t_.Titol.isEmpty())
            testo(10.8, y += 0.5, t_.Titol, corpoNome(t_.Titol));
        testo(10.8, y += 0.5, t_.Via, corpoNome(t_.Via));
        testo(10.8, y += 0.5, QStringList{t_.Cap, t_.Citta, t_.Prov}.join(u' '), 10);
        testo(10.8, y += 0.5, QStringLiteral("Partita Iva : ") + t_.Piva, 10);
        testo(15.6, y, QStringLiteral("C.F.: ") + t_.CodFisc, 10);
        testo(10.8, y += 0.45, QStringLiteral("Destinazione: "), CorpoBase, false);
        testo(12.8, y, t_.Dest);
        // The second destination line prints 0.35 below the first.
        testo(12.8, y + 0.35, t_.Dest2);
    }

    void tabella()
    {
        // The grid is drawn down to FondoTabella on every page, however few rows follow.
        PdfDashLine(pdf_, 1, 7.55, 20.5, 7.55);
        PdfDashLine(pdf_, 1, 7.58, 20.5, 7.58);
        for (double x : LineeTabella)
            PdfDashLine(pdf_, x, 7.6, x, FondoTabella);
        PdfDashLine(pdf_, 1, FondoTabella, 20.5, FondoTabella);
        const double y = 7.98;
        testo(1, y, QStringLiteral("Codice"), CorpoBase, false);
        testo(3, y, QStringLiteral("Descrizione"), CorpoBase, false);
        testo(13.85, y, QStringLiteral("UM"), CorpoBase, false);
        testo(14.6, y, ddt_ ? QStringLiteral("Qta ") : QStringLiteral("Qta"), CorpoBase, false);
        // The price column headings appear only when rows show prices.
        if (righePrezzate_) {
            testo(15.3, y, QStringLiteral("Prezzo U"), CorpoBase, false);
            testo(16.6, y, QStringLiteral("Sconto"), 6, false);
            testo(17.6, y, QStringLiteral("Imp.Sc."), CorpoBase, false);
            testo(18.8, y, QStringLiteral("Tot.Imp."), CorpoBase, false);
            testo(20, y, QStringLiteral("Iva"), CorpoBase, false);
        }
        PdfDashLine(pdf_, 1, 8.18, 20.5, 8.18);
    }

    void blocchiIniziali()
    {
        // These blocks print once, on the first page only, at y_. They push the first row down.
        if (d_.tipo.riparazione)
            riparazione();
        // This needs both the kind's flag and a meter reading attached to the document.
        if (d_.tipo.noleggio && d_.noleggio)
            noleggio(*d_.noleggio);
        if (!ddt_ && !t_.Sede.trimmed().isEmpty()) {
            testo(3, y_, QStringLiteral(" >>>> SEDE: ") + t_.Sede);
            y_ += 0.5;
            // After y_ advances by 0.5, the dashed line falls 0.15 below the SEDE baseline.
            PdfDashLine(pdf_, 1, y_ - 0.35, 20.4, y_ - 0.35);
        }
    }

    void riparazione()
    {
        if (t_.Esterno) {
            const int extra = aCapo(3, y_, QStringLiteral(" >> INTERVENTO: ") + t_.Tecnico, 52, 0.3);
            destra(11.4, y_, QStringLiteral("Dalle _________"));
            destra(13.6, y_, QStringLiteral("Alle  _________"));
            // Moves 0.5 for the line plus 0.3 per extra wrapped line; two extra lines give 1.1.
            y_ += 0.5 + 0.3 * extra;
        }
        if (!t_.Difetto.trimmed().isEmpty())
            y_ += 0.5 + 0.3 * aCapo(3, y_, t_.Difetto, 52, 0.3);
        const std::pair<bool, const char*> flag[] = {
            {t_.Pronto, " >>>>> PRONTO PER LA RICONSEGNA"},
            {t_.GARANZIA, " >>>>> PRODOTTO IN GARANZIA"},
            {t_.Salvataggio, " >>>>> SALVATAGGIO DATI"},
            {t_.Recupero, " >>>>> RECUPERO DATI"},
        };
        // Each set flag takes its own line, in the fixed order of the table.
        for (const auto& [attivo, riga] : flag)
            if (attivo) {
                testo(3, y_, QString::fromUtf8(riga));
                y_ += 0.5;
            }
    }

    void noleggio(const LetturaNoleggio& l)
    {
        // Only the first machine of the reading is printed.
        const MacchinaNoleggio& m = l.prima;
        const QList<std::pair<const char*, QString>> voci = {
            {"NOLEGGIO OPERATIVO: ", periodoNoleggio(l.Periodo)},
            {"      DATA LETTURA: ", data(l.DataLettura)},
            {"        COPIE NERO: ", QString::number(m.ContNewB)},
            {"        PRECEDENTE: ", QString::number(m.ContatB)},
            {"    COPIE COMPRESE: ", QString::number(m.CopieB)},
            {"  DIFFERENZA COPIE: ", QString::number(m.eccedenzaB())},
            {nullptr, {}},
            {"         COPIE CLR: ", QString::number(m.ContNewC)},
            {"        PRECEDENTE: ", QString::number(m.ContatC)},
            {"    COPIE COMPRESE: ", QString::number(m.CopieC)},
            {"  DIFFERENZA COPIE: ", QString::number(m.eccedenzaC())},
        };
        for (const auto& [etichetta, valore] : voci) {
            if (etichetta) {
                destra(6.6, y_, QString::fromLatin1(etichetta));
                testo(6.9, y_, valore);
            }
            y_ += 0.5;
        }
    }

    QString descrizioneStampata(const RigaDocumento& r) const
    {
        // The product text is upper-cased; the variant is appended as " : TGL-CLR" in its own
        // case, even if only one of the two parts is set.
        QString descrizione = r.DesP.toUpper();
        // A line without a variant does not print an empty " : -".
        if (!r.TGL.trimmed().isEmpty() || !r.CLR.trimmed().isEmpty())
            descrizione += QStringLiteral(" : ") + r.TGL + u'-' + r.CLR;
        return descrizione;
    }

    // From the row's baseline to the baseline of its last printed line.
    double altezzaRiga(const RigaDocumento& r) const
    {
        // The wrap widths, 54 for the description and 50 for the note, match riga's, so the
        // page-break check foresees the lines riga will print. Empty text counts as zero extra
        // lines. For example, a description that wraps into three lines with no note measures 0.6.
        const auto extra = [](const QString& t, int caratteri) { return std::max<qsizetype>(RigheACapo(t, caratteri).size() - 1, 0); };
        const qsizetype descrizione = extra(descrizioneStampata(r), 54);
        if (d_.tipo.preventivo && !r.Note.trimmed().isEmpty())
            return 0.5 + 0.4 * double(descrizione) + 0.3 * double(extra(r.Note, 50));
        return 0.3 * double(descrizione);
    }

    void riga(const RigaDocumento& r)
    {
        if (r.Omaggio) {
            // Gift rows stay out of the running taxable amount and switch on the footer's gift
            // note.
            omaggio_ = true;
        } else {
            imponibilePagine_ += r.Timp;
        }
        const QString codice = codiceStampato(r.CodP);
        if (!codice.isEmpty())
            testo(1, y_, codice, corpoCodice(codice, ddt_));
        int extra = aCapo(3, y_, descrizioneStampata(r), 54, 0.3);
        testo(13.8, y_, r.UM);
        // On a DDT, quantities print with two fixed decimals, prices only for priced rows, and a
        // discount of size 6. Other kinds show up to three needed decimals and always print
        // prices, with a discount of size 7.
        if (ddt_) {
            PdfAmount(pdf_, 15.2, y_, r.QtaP, 0, 2, CorpoBase);
            if (r.Omaggio)
                destra(19.9, y_, QStringLiteral("*"));
            if (righePrezzate_) {
                importi(r, 6);
                if (!r.Omaggio)
                    PdfAmount(pdf_, 19.9, y_, r.Timp, 0, 2, CorpoBase);
            }
        } else {
            numero(pdf_, 15.2, y_, r.QtaP, 3, CorpoBase);
            importi(r, 7);
            // A gift row prints "*" in place of its total.
            if (r.Omaggio)
                destra(19.9, y_, QStringLiteral("*"));
            else
                PdfAmount(pdf_, 19.9, y_, r.Timp, 0, 2, CorpoBase);
        }
        if (d_.tipo.preventivo && !r.Note.trimmed().isEmpty()) {
            // With a note, the description lines are stepped at 0.4 each before the note prints at
            // size 6.
            y_ += 0.5 + 0.4 * extra;
            // The note's own lines decide how far the next row goes.
            extra = aCapo(1, y_, r.Note, 50, 0.3, 6);
        }
        // Moves to the next row: 0.5 plus 0.32 for each extra line of the block printed last.
        y_ += 0.5 + 0.32 * extra;
    }

    void importi(const RigaDocumento& r, double corpoSconto)
    {
        // The price shows three decimals only if it needs three; 1.2 needs one and prints with 2,
        // while 1.235 prints with 3.
        PdfAmount(pdf_, 16.5, y_, r.PrezzoP, 0, decimaliDi(r.PrezzoP.units() / double(Money::Scala), 3) < 3 ? 2 : 3, CorpoBase);
        numero(pdf_, 17.3, y_, r.Sconto, 2, corpoSconto);
        PdfAmount(pdf_, 18.6, y_, r.ValP, 0, 2, CorpoBase);
        // Under the flat-rate scheme the VAT column shows "Es" for a zero total and "E98"
        // otherwise. Else it shows the rate rounded to an integer, so 22.0 prints "22".
        if (i_.RegimeMin)
            destra(20.4, y_, r.Timp.isZero() ? QStringLiteral("Es") : QStringLiteral("E98"), 7);
        else
            destra(20.4, y_, QString::number(std::llround(r.Aiva)));
    }

    void nuovaPagina()
    {
        // Only priced, non-DDT documents carry the running taxable box and the "segue" mark at a
        // page break.
        if (!ddt_ && prezzi_) {
            PdfBox(pdf_, 17.5, 25.5, 20.5, 27.4, 12, false, QStringLiteral("IMPONIBILE"), true, false,
                   QStringLiteral("€. ") + imponibilePagine_.toString(2), false);
            destra(20, 26.3, QStringLiteral("*** segue ***"));
        }
        PdfFooter(pdf_, i_.Sito, i_.Mail);
        intestazionePagina();
        // Reset after the new heading, so the next row is always accepted on the fresh page.
        righePagina_ = 0;
    }

    void bollo()
    {
        // Applies only under the flat-rate scheme with a taxable amount strictly above 77.46:
        // 77.46 gets no stamp line and 77.47 does.
        if (!i_.RegimeMin || imponibilePagine_ <= SogliaBollo)
            return;
        // If the last row left no room, the stamp line goes to a new page.
        if (y_ > FondoTabella - DiscesaRiga)
            nuovaPagina();
        imponibilePagine_ += i_.ImpBol;
        testo(3, y_, QStringLiteral("BOLLI IN FATTURA"));
        PdfAmount(pdf_, 19.8, y_, i_.ImpBol, 0, 2, CorpoBase);
        destra(20.4, y_, QStringLiteral("X15"), 7);
        PdfDashLine(pdf_, 1, y_ + 0.15, 20.5, y_ + 0.15);
        y_ += 0.5;
    }

    // Eight boxes run left to right between 25.5 and 27.4. Spese and Acconto come from the header;
    // every other value comes from d_.totali().
    void totali()
    {
        const auto box = [this](double x1, double x2, const QString& titolo, const QString& valore, double corpo) {
            PdfBox(pdf_, x1, 25.5, x2, 27.4, corpo, false, titolo, true, false, valore, false);
        };
        const QString euro = QStringLiteral("€. ");
        box(1, 2.6, QStringLiteral("Spese"), euro + importo(t_.Spese, 8), 9);
        // What the document says, worked out from its rows: the summary and the totals agree.
        const TotaliDocumento tot = d_.totali();
        box(2.8, 5, QStringLiteral("Lordo"), euro + importo(tot.lordo, 10), 10);
        // The discount percentage goes through Money so it prints with Money's formatting, rounded
        // to Money's unit.
        const Money aliq = Money::fromUnits(std::llround(t_.Aliq * double(Money::Scala)));
        box(5.2, 7.2, QStringLiteral("Sconto ") + importo(aliq, 5) + u'%', QStringLiteral("€.") + importo(tot.sconto, 10), 10);
        box(7.4, 9.5, QStringLiteral("Imponibile"), euro + importo(tot.imponibile, 9), 10);
        box(9.7, 12.9, QStringLiteral("Imposta"), euro + importo(tot.imposta, 21), 10);
        box(13.1, 15.1, QStringLiteral("Acconto"), euro + importo(t_.Acconto, 9), 10);
        box(15.3, 17.3, QStringLiteral("A Saldo"), euro + importo(tot.importo, 9), 10);
        box(17.5, 20.5, QStringLiteral("TOTALE"), euro + importo(tot.totale, 10), 14);
        double y = PrimaAliquota;
        for (const IvaAliquota& a : tot.perAliquota) {
            // Rates with no taxable amount, or outside 0 to 50, get no line.
            if (a.imponibile.isZero() || a.aliquota < 0 || a.aliquota > 50)
                continue;
            // A zero rate is labelled "E98" under the flat-rate scheme and "ESENTE" otherwise.
            const QString etichetta = a.aliquota != 0
                ? Money::fromUnits(std::llround(a.aliquota * double(Money::Scala))).toString(2) + u'%'
                : (i_.RegimeMin ? QStringLiteral("E98") : QStringLiteral("ESENTE"));
            testo(9.75, y, etichetta, 5, false);
            destra(11.7, y, a.imponibile.toString(3), 6);
            destra(12.85, y, a.imposta.toString(3), 6);
            y += InterlineaAliquote;
        }
    }

    // The closing block; the legal lines only where prices are printed.
    void piede(bool legali)
    {
        // The fixed-position notes sit between the table's bottom at 22.2 and the NOTE box at
        // 22.7.
        if (omaggio_)
            testo(1.2, 22.5, QStringLiteral("* Beni ceduti a titolo di sconto - Art. 15-I-2"), 6);
        if (i_.RegimeMin) {
            testo(1, 22.3, QStringLiteral("E98: Operazione effettuata senza applicazione di IVA ai sensi art. 1 c 196-117 L. "
                                          "244/07 come modificato ed integrato dall'art. 27 c. 1-2 D.L. 98/11"), 6);
            // The totals are worked out again from the rows; the total must be strictly above
            // SogliaX15.
            if (d_.totali().totale > SogliaX15)
                testo(1, 22.6, QStringLiteral("X15: Escluso Art. 15 DPR 633/72"), 6);
        }
        PdfBox(pdf_, 1, 22.7, 20.5, 23.4, 10, false, QStringLiteral("NOTE"), true, false, {}, false);
        testo(1.1, 23.2, t_.Note, 6);
        // The transport boxes appear only with the accompagnatoria option, whatever the kind.
        if (o_.accompagnatoria)
            trasporto();
        if (!legali)
            return;
        // Legal lines are drawn after the totals boxes, below their bottom at 27.4.
        PdfDashLine(pdf_, 1, 27.5, 20.5, 27.5);
        for (int i = 0; i < RigheLegali.size(); ++i)
            testo(1, PrimaRigaLegale + InterlineaLegale * i, RigheLegali[i], 6);
    }

    void trasporto()
    {
        const auto box = [this](double x1, double y1, double x2, double y2, const char* titolo, const QString& valore, double corpo) {
            PdfBox(pdf_, x1, y1, x2, y2, corpo, false, QString::fromUtf8(titolo), true, false, valore, false);
        };
        double pezzi = 0;
        for (const RigaDocumento& r : d_.righe)
            pezzi += r.QtaP;
        // Reasons of 36 characters or more drop to size 7.
        box(1, 23.6, 6.3, 24.4, "Causale del trasporto", t_.Causale, t_.Causale.size() >= 36 ? 7 : 8);
        box(6.5, 23.6, 7.3, 24.4, "Colli", t_.Colli, CorpoBase);
        box(7.5, 23.6, 9, 24.4, "PZ", QString::number(pezzi).replace(u'.', u','), CorpoBase);
        box(9.2, 23.6, 12.2, 24.4, "Porto", t_.Porto, CorpoBase);
        // a time alone says nothing of when the goods left
        const QString partenza = t_.DatTra.isValid() ? (data(t_.DatTra) + u' ' + t_.OraTra).trimmed() : QString();
        box(12.4, 23.6, 15.4, 24.4, "Data", partenza, CorpoBase);
        box(15.6, 23.6, 20.5, 24.4, "Aspetto dei beni", t_.Aspetto, CorpoBase);
        const bool preventivo = d_.tipo.preventivo;
        box(1, 24.55, 7.3, 25.35, "A mezzo", t_.Corriere, CorpoBase);
        // Estimates get proposer and acceptance signatures; every other kind gets driver and
        // receipt ones.
        box(7.5, 24.55, 13.8, 25.35, preventivo ? "Firma Proponente" : "Firma Conducente", {}, CorpoBase);
        box(14, 24.55, 20.5, 25.35, preventivo ? "Firma Accettazione" : "Firma per Ricevuta", {}, CorpoBase);
    }

    // Stampa neither opens nor closes the Pdf; StampaDocumento does both around disegna.
    Pdf& pdf_;
    Documento d_;
    // Not const, and bound to Stampa's own copy of the document.
    TestataDocumento& t_;
    const OpzioniStampaDocumento& o_;
    const IntestazioneDocumento& i_;
    const bool ddt_;
    const bool prezzi_;        // "STAMPO PREZZI SUL DDT"
    const bool righePrezzate_; // the rows show their prices
    int pagina_ = 0;
    int righePagina_ = 0;       // the rows printed on this page
    double y_ = PrimaRiga;
    Money imponibilePagine_;        // the taxable of the rows printed so far
    bool omaggio_ = false;
};

} // namespace

// The document's reference, a slash, and the year of DatDoc.
QString NumeroStampato(const Documento& documento)
{
    return documento.riferimento() + u'/' + QString::number(documento.testata.DatDoc.year());
}

IntestazioneDocumento LeggiIntestazioneDocumento()
{
    // Store data, site, mail and logo come from the letterhead; the rest comes from the company
    // record's fields.
    const CartaIntestata carta = LeggiCartaIntestata({}, {});
    IntestazioneDocumento i;
    i.negozio = carta.negozio;
    i.sedeOperativa = carta.sedeOperativa;
    i.logo = carta.logo;
    i.Sito = carta.sito;
    i.Mail = carta.mail;
    const auto azienda = LeggiIntestazione();
    const auto campo = [&azienda](const char* nome) { return CampoIntestazione(azienda, nome); };
    i.Titol = campo("Titol");
    i.Indiriz = campo("Indiriz");
    i.Cap = campo("Cap");
    i.Citta = campo("Citta");
    i.Prov = campo("Prov");
    i.Tel = campo("Tel");
    i.Fax = campo("Fax");
    i.Piva = campo("Piva");
    i.CodFisc = campo("CodFisc");
    i.DocFisc = campo("DocFisc");
    i.Note = campo("Note");
    // RegimeMin is false when there is no company record or the field is zero.
    i.RegimeMin = azienda && azienda->value(QStringLiteral("RegimeMin")).toInt() != 0;
    // An ImpBol that cannot be parsed becomes a default Money.
    i.ImpBol = Money::parse(campo("ImpBol")).value_or(Money());
    i.dataLavoro = sessione().DataLavoro;
    return i;
}

EsitoStampaDocumento StampaDocumento(const Documento& documento, const OpzioniStampaDocumento& opzioni,
                                     const IntestazioneDocumento& intestazione, const QString& nomeFile, const QTime& ora)
{
    // A blank customer name stops printing before anything is copied or opened.
    if (documento.testata.Ditta.trimmed().isEmpty())
        return {{}, AvvisoNessunDocumento};
    Documento d = documento;
    // The blank packages field becomes "0" on the copy only; the caller's document stays
    // unchanged.
    if (d.testata.Colli.trimmed().isEmpty())
        d.testata.Colli = QStringLiteral("0");
    // With the date and time option, the transport start is overwritten by the working date and
    // the given time as hh:mm.
    if (opzioni.dataOra) {
        d.testata.DatTra = intestazione.dataLavoro;
        d.testata.OraTra = ora.toString(QStringLiteral("hh:mm"));
    }
    // The logo is passed to PdfOpen only when the option asks for it.
    const QString logo = opzioni.logo ? intestazione.logo : QString();
    Pdf pdf = PdfOpen(d.tipo.tipo, ImpostazioniPdfPostazione(), nomeFile, logo);
    // A failed open returns PdfErrore's text and no file.
    if (!pdf)
        return {{}, PdfErrore(pdf)};
    Stampa(pdf, std::move(d), opzioni, intestazione).disegna();
    // An empty path from PdfClose means the file was not written; the error is read from the same
    // Pdf.
    const QString file = PdfClose(pdf);
    if (file.isEmpty())
        return {{}, PdfErrore(pdf)};
    return {file, {}};
}

std::optional<DocumentoDellaVoce> DocumentoDiPrimaNota(const QString& tipoIn, const QString& nrDoc)
{
    // "15/FV" gives the number 15 and the code "FV"; the code is upper-cased, so "15/fv" matches
    // as well. "15" alone and "15/FV/2024" are refused because they do not split into exactly two
    // parts.
    const QStringList parti = nrDoc.trimmed().split(u'/');
    bool numerico = false;
    const qlonglong numero = parti.value(0).trimmed().toLongLong(&numerico);
    if (parti.size() != 2 || !numerico)
        return std::nullopt;
    const QString codice = parti[1].trimmed().toUpper();
    for (const TipoDocumento& t : TipiDocumento()) {
        if (t.titolo != tipoIn.trimmed())
            continue;
        // For DDT kinds, the code "DF" selects the matching variant of the kind. The first kind
        // whose title and code both match wins.
        const auto tipo = TipoDocumentoNumero(t.numero, t.ddt && codice == QLatin1String("DF"));
        if (tipo && tipo->codice == codice)
            return DocumentoDellaVoce{*tipo, numero};
    }
    return std::nullopt;
}

EsitoStampaDocumento StampaDocumentoDiPrimaNota(const QString& tipoIn, const QString& nrDoc, const QString& ditta,
                                                const QDate& dtDoc, const OpzioniStampaDocumento& opzioni)
{
    // The same message covers a reference that cannot be read and a document missing from the
    // database.
    const QString nonTrovato = QStringLiteral("DOCUMENTO NON TROVATO: ") + tipoIn.trimmed() + u' ' + nrDoc.trimmed();
    const auto voce = DocumentoDiPrimaNota(tipoIn, nrDoc);
    if (!voce)
        return {{}, nonTrovato};
    const auto documento = ApriDiPrimaNota(voce->tipo, voce->numero, ditta, dtDoc);
    if (!documento)
        return {{}, nonTrovato};
    // The heading is read fresh for each print.
    return StampaDocumento(*documento, opzioni, LeggiIntestazioneDocumento());
}
