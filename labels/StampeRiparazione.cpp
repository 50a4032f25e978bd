/*
 * Prints a repair document's receipt on an ordinary printer and its label on a roll printer.
 * LeggiDatiRicevuta gathers the shop and company texts. StampaRicevutaRiparazione resolves a
 * printer with StampanteRicevuta and hands it to StampaRicevuta, which places two copies through
 * DisegnaRicevuta. Each copy is laid out by righeRicevuta twice: first only measured, then drawn
 * at a scale that fits the page. Both passes move the same Righe cursor, so their heights agree.
 * The label goes through UscitaRotolo as a single job on the QL roll size, drawn by
 * DisegnaEtichettaRiparazione.
 */
#include "labels/StampeRiparazione.h"

#include "core/Sessione.h"
#include "labels/Code39.h"
#include "tables/Azienda.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

// Returned by StampaEtichettaRiparazione before any printer is looked up, when the technician is
// blank or only spaces.
const QString AvvisoSenzaTecnico = QStringLiteral("INDICARE IL NOME DEL TECNICO CHE RITIRA L'APPARECCHIO");

namespace {

// Where the second copy starts on a landscape A4 sheet, and where the barcode is at the earliest.
constexpr double SecondaCopiaCm = 14.8;
constexpr double BarcodeTwip = 2200;
// Counted in average widths of 6-point regular Arial: where the technician and date lines start on
// the repair label.
constexpr int ColonnaEtichetta = 30;

// Printed four points under the base size: 8 points on an A4 receipt, 6 on other pages.
const QStringList Condizioni = {
    QStringLiteral("IL PRESENTE E' VALIDO SOLO NEL PUNTO VENDITA D'EMISSIONE"),
    QStringLiteral("PER RITIRARE LA MERCE RIPARATA OCCORRE PRESENTARE LA"),
    QStringLiteral("PRESENTE RICEVUTA E RELATIVO SALDO."),
    QStringLiteral("CONDIZIONI GENERALI:"),
    QStringLiteral("LA MERCE DOVRA' ESSERE RITIRATA ENTRO LA DATA PREVISTA"),
    QStringLiteral("TRASCORSO TALE LIMITE LA DITTA NON RISPONDE IN CASO DI"),
    QStringLiteral("FURTO O SMARRIMENTO."),
    QStringLiteral("TRASCORSI 90 GG DALLA DATA DI RICONSEGNA LA DITTA SI    "),
    QStringLiteral("RITIENE AUTORIZZATA ALLA DEMOLIZIONE DELLO STESSO."),
    QStringLiteral("LA GARANZIA SULLA RIPARAZIONE DI 90 GG COPRE SOLTANTO LO"),
    QStringLiteral("STESSO GUASTO."),
    QStringLiteral("LA GARANZIA DECADE IN CASO DI MANOMISSIONE E/O USO"),
    QStringLiteral("IMPROPRIO DELL'APPARECCHIO."),
    QStringLiteral("PRIVACY: I VOSTRI DATI VENGONO TRATTATI NEL RISPETTO DEL"),
    QStringLiteral("         D.LGS. 30.06.2003 N. 196 E SUCCESSIVE MODIFICHE"),
    QStringLiteral("IL CLIENTE DICHIARA DI ACCETTARE TUTTE LE CONDIZIONI."),
};
// The conditions followed by an empty line (1st, 3rd, ... 15th and 16th).
bool vuotaDopo(int indice)
{
    // Even indices 0 to 14 give eight blank lines and index 15 a ninth, so the sixteen conditions
    // take twenty-five lines.
    return indice % 2 == 0 || indice == 15;
}

QFont carattere(double corpo, bool grassetto)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(corpo);
    f.setBold(grassetto);
    return f;
}

// Prints line after line down from a starting point, as a printer's own cursor does.
class Righe {
public:
    // With disegna false nothing is painted but the cursor still moves, so a copy's height is
    // measured by the same code that draws it.
    Righe(QPainter& p, double x, double y, bool disegna = true) : p_(p), x_(x), y_(y), disegna_(disegna) {}

    // The baseline goes at y plus the ascent, so y is the top of the line. Empty text draws
    // nothing yet still advances by its size's line spacing, which gives blank lines of different
    // heights.
    void riga(const QString& testo, double corpo, bool grassetto = true, double rientro = 0)
    {
        const QFont f = carattere(corpo, grassetto);
        const QFontMetricsF m(f, p_.device());
        if (disegna_ && !testo.isEmpty()) {
            p_.setFont(f);
            p_.setPen(Qt::black);
            p_.drawText(QPointF(x_ + rientro, y_ + m.ascent()), testo);
        }
        y_ += m.lineSpacing();
    }
    double colonna(int n, double corpo) const
    {
        return n * QFontMetricsF(carattere(corpo, false), p_.device()).averageCharWidth();
    }
    double y() const { return y_; }
    void scendi(double y) { y_ = y; }

private:
    QPainter& p_;
    double x_;
    double y_;
    bool disegna_;
};

// Padded with zeros to four digits, so 27 gives "0027"; longer numbers stay whole. The same text
// is both the barcode and the line printed under it.
QString numero(const Documento& d)
{
    return QStringLiteral("%1").arg(d.testata.NrDoc, 4, 10, QChar(u'0'));
}

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Always returns exactly quante pieces of larghezza characters. A 90-character fault cut by 40
// into 5 gives 40, 40, 10 and two empty pieces, and anything past 200 characters is dropped. Empty
// pieces still take a line, so the fault's space is the same for every document.
QStringList parti(const QString& testo, int larghezza, int quante)
{
    QStringList p;
    for (int i = 0; i < quante; ++i)
        p << testo.mid(i * larghezza, larghezza);
    return p;
}

bool a4(const QPrinter& stampante)
{
    return stampante.pageLayout().pageSize().id() == QPageSize::A4;
}

} // namespace

DatiRicevuta LeggiDatiRicevuta()
{
    const Sessione& s = sessione();
    const Magazzino negozio = s.magazzino(s.posizionePV());
    const auto azienda = LeggiIntestazione();
    const auto campo = [&azienda](const char* nome) { return CampoIntestazione(azienda, nome); };
    DatiRicevuta d;
    d.negozio = negozio.Descrizione;
    d.siglaNegozio = negozio.Sigla;
    d.telNegozio = negozio.Tel;
    d.indirizzoNegozio = negozio.Indirizzo;
    d.Titol = campo("Titol");
    d.Indiriz = campo("Indiriz");
    d.Cap = campo("Cap");
    d.Citta = campo("Citta");
    d.Prov = campo("Prov");
    d.Piva = campo("Piva");
    d.Tel = campo("Tel");
    return d;
}

// The requested name is trimmed and must match an installed printer exactly. Failing that the
// default is used if installed, then the first installed one. With {"A", "B"}: " B " gives "B";
// "C" with a default "X" that is not installed gives "A"; an empty list gives empty.
QString StampanteRicevuta(const QStringList& installate, const QString& nome, const QString& predefinita)
{
    if (!nome.trimmed().isEmpty() && installate.contains(nome.trimmed()))
        return nome.trimmed();
    return installate.contains(predefinita) ? predefinita : installate.value(0);
}

namespace {

// The copy's lines from the top; their height, drawn or only measured.
double righeRicevuta(QPainter& p, const Documento& d, const DatiRicevuta& n, int b, bool disegna)
{
    const TestataDocumento& t = d.testata;
    Righe r(p, 0, 0, disegna);
    r.riga(n.negozio, b);
    if (!n.Titol.isEmpty())
        r.riga(n.Titol, b);
    r.riga(n.Indiriz, b - 2);
    r.riga(n.Cap + u' ' + n.Citta + u' ' + n.Prov, b - 2);
    r.riga(QStringLiteral("P.Iva: ") + n.Piva + QStringLiteral(" Tel: ") + n.Tel, b - 2);
    r.riga({}, b - 4);
    r.riga(QStringLiteral("Documento emesso dalla Sede Operativa: "), b - 2);
    r.riga(n.siglaNegozio + QStringLiteral(": TEL. ") + n.telNegozio, b - 2);
    r.riga(n.indirizzoNegozio, b - 2);
    r.riga({}, b - 2);
    r.riga(QStringLiteral("RICEVUTA PER LA RICONSEGNA"), b - 2);
    // The barcode never covers the lines above it: below them when they run past its place.
    const double yBarcode = std::max(DaTwip(p, BarcodeTwip), r.y());
    // While measuring no bars are drawn, but their height is still counted when the cursor jumps
    // below them.
    if (disegna)
        DisegnaBarre(p, QPointF(0, yBarcode), numero(d), DaTwip(p, Misure(FormatoCode39::Scontrino).stretto),
                     DaTwip(p, Misure(FormatoCode39::Scontrino).altezza));
    r.scendi(yBarcode + DaTwip(p, Misure(FormatoCode39::Scontrino).altezza));
    r.riga(numero(d) + QStringLiteral(" DEL: ") + data(t.DatDoc) + u' ' + t.Ora, b + 2);
    r.riga({}, b);
    r.riga(QStringLiteral("Spett.le"), b);
    r.riga(t.Ditta, b);
    r.riga(t.Tel + u' ' + t.Cell, b);
    r.riga({}, b - 2, false);
    r.riga(QStringLiteral("APPARECCHIO:"), b - 2, false);
    r.riga({}, b - 2, false);
    r.riga(QStringLiteral("DIFETTO:"), b - 2, false);
    for (const QString& parte : parti(t.Difetto, 40, 5))
        r.riga(parte, b - 2, false);
    r.riga({}, b - 2, false);
    r.riga(QStringLiteral("Riconsegna prevista il: ") + data(t.DtRes)
               + (t.GARANZIA ? QStringLiteral(" - Garanzia: SI") : QStringLiteral(" - Garanzia: NO")),
           b - 2, false);
    r.riga({}, b - 2, false);
    for (int i = 0; i < Condizioni.size(); ++i) {
        r.riga(Condizioni[i], b - 4);
        if (vuotaDopo(i))
            r.riga({}, b - 4);
    }
    r.riga({}, b - 2);
    r.riga({}, b - 2);
    r.riga(QStringLiteral("FIRMA: ____________________________________"), b - 2);
    for (int i = 0; i < 3; ++i)
        r.riga({}, b - 2);
    r.riga(QStringLiteral("."), b - 2);
    return r.y();
}

} // namespace

// Measured first with nothing drawn, then drawn under a uniform scale. A copy 9000 units tall on a
// 7000-unit page is drawn at 7000 / 9000 ≈ 0.78 in both directions, so it also gets narrower. An
// altezza of 0 or less leaves the size alone. save and restore keep the translation and scale from
// reaching the next copy.
void DisegnaRicevuta(QPainter& p, double x, const Documento& d, const DatiRicevuta& n, int b, double altezza)
{
    // A copy longer than the sheet is made smaller, so that it is never cut at the foot.
    const double intera = righeRicevuta(p, d, n, b, false);
    const double scala = intera > altezza && altezza > 0 ? altezza / intera : 1.0;
    p.save();
    p.translate(x, 0);
    p.scale(scala, scala);
    righeRicevuta(p, d, n, b, true);
    p.restore();
}

// The orientation is set before the painter opens the printer, so the first page already has it.
// On A4 the copies sit side by side in base size 12, the second 148 mm from the left. On any other
// page each copy gets a page of its own in base size 10.
void StampaRicevuta(QPrinter& stampante, const Documento& d, const DatiRicevuta& dati)
{
    const bool foglioA4 = a4(stampante);
    stampante.setPageOrientation(foglioA4 ? QPageLayout::Landscape : QPageLayout::Portrait);
    stampante.setDocName(QStringLiteral("Ricevuta riparazione"));
    QPainter p(&stampante);
    const double altezza = p.viewport().height();
    if (foglioA4) {
        DisegnaRicevuta(p, 0, d, dati, 12, altezza);
        DisegnaRicevuta(p, DaMillimetri(p, SecondaCopiaCm * 10), d, dati, 12, altezza);
        return;
    }
    DisegnaRicevuta(p, 0, d, dati, 10, altezza);
    stampante.newPage();
    DisegnaRicevuta(p, 0, d, dati, 10, altezza);
}

QString StampaRicevutaRiparazione(const Documento& d, const DatiRicevuta& dati, const QString& stampanteTicket)
{
    const QString nome = StampanteRicevuta(QPrinterInfo::availablePrinterNames(), stampanteTicket,
                                           QPrinterInfo::defaultPrinterName());
    if (nome.isEmpty())
        return QStringLiteral("NESSUNA STAMPANTE INSTALLATA: LA RICEVUTA NON E' STATA STAMPATA");
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setPrinterName(nome);
    if (!stampante.isValid())
        return QStringLiteral("STAMPA NON RIUSCITA SULLA STAMPANTE ") + nome;
    StampaRicevuta(stampante, d, dati);
    return {};
}

// Lines go down from the corner: the number in 16 points, then technician and date/time indented
// by ColonnaEtichetta, a 4-point gap, customer, phones, the fault in three 45-character lines, and
// the flags. Garanzia and Recupero give "Garanzia/Recupero Dati"; no flag gives an empty line.
void DisegnaEtichettaRiparazione(QPainter& p, const Documento& d, const QTime& ora)
{
    const TestataDocumento& t = d.testata;
    Righe r(p, 0, 0);
    r.riga(QString::number(t.NrDoc), 16);
    const double colonna = r.colonna(ColonnaEtichetta, 6);
    r.riga(t.Tecnico, 6, true, colonna);
    r.riga(data(t.DatDoc) + u' ' + ora.toString(QStringLiteral("hh:mm")), 6, true, colonna);
    r.riga({}, 4);
    r.riga(t.Ditta, 6);
    r.riga(t.Tel + u' ' + t.Cell, 6);
    for (const QString& parte : parti(t.Difetto, 45, 3))
        r.riga(parte, 6);
    QString flag;
    if (t.Esterno)
        flag += QStringLiteral("Intervento Esterno/");
    if (t.GARANZIA)
        flag += QStringLiteral("Garanzia/");
    if (t.Salvataggio)
        flag += QStringLiteral("Salvataggio Dati/");
    if (t.Recupero)
        flag += QStringLiteral("Recupero Dati");
    r.riga(flag, 6);
}

QString StampaEtichettaRiparazione(const Documento& d, const QString& stampante, UscitaRotolo& uscita, const QTime& adesso)
{
    if (d.testata.Tecnico.trimmed().isEmpty())
        return AvvisoSenzaTecnico;
    // The entry time is read as "hh:mm": "14:30" is kept, while an unreadable time or midnight
    // falls back to adesso, which tests can fix.
    const QTime entrata = QTime::fromString(d.testata.Ora, QStringLiteral("hh:mm"));
    const QTime ora = !entrata.isValid() || entrata == QTime(0, 0) ? adesso : entrata;
    const QString famiglia = stampante.trimmed().isEmpty() ? QStringLiteral("QL-") : stampante.trimmed();
    const QString nome = StampanteRotolo(uscita.stampanti(), famiglia);
    if (nome.isEmpty())
        return QStringLiteral("NESSUNA STAMPANTE PER ETICHETTE \"%1\" INSTALLATA: L'ETICHETTA NON E' STATA STAMPATA").arg(famiglia);
    if (!uscita.stampa(nome, 1, RotoloQL, [&](QPainter& p) { DisegnaEtichettaRiparazione(p, d, ora); }))
        return QStringLiteral("STAMPA NON RIUSCITA SULLA STAMPANTE ") + nome;
    return {};
}
