/*
 * Prints three PDF reports of register rows: the movement list, a report grouped by variant and
 * the cash movements grouped by operation. Each opens a StampaAPagine with a letterhead and title,
 * the top and bottom of the body, a header callback and, for the first two, a totals callback
 * reading sums that grow as rows are printed. Rows are drawn at stampa.riga() and followed by
 * stampa.avanza, which decides where pages break. The list classifies every row through voceElenco
 * into a purchase or sale quantity and outgoing, incoming and cash amounts, and runs either over a
 * list in memory or over rows streamed by ScorriMovimenti.
 */
#include "stock/StampaMovimenti.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "pdf/Pdf.h"
#include "tables/Azienda.h"
#include "uscita/CartaIntestata.h"


#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The alignment codes PdfText takes for left and right aligned text.
const QString Sinistra = QStringLiteral("S");
const QString Destra = QStringLiteral("D");

// The dashed rule under each row spans these two x positions.
constexpr double MargineSinistro = 1;
constexpr double MargineDestro = 20.5;
// RigaTeste is the y of every report's heading line; the Corpo values are the font sizes of rows
// and headings.
constexpr double RigaTeste = 4.3;
constexpr double CorpoRighe = 7;
constexpr double CorpoTeste = 8;

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString pezzi(int q)
{
    return QString::number(q);
}

void testo(Pdf& pdf, double x, double y, const QString& t, double corpo = CorpoRighe, bool grassetto = false)
{
    PdfText(pdf, x, y, t, Sinistra, corpo, grassetto);
}

void aDestra(Pdf& pdf, double x, double y, const QString& t, double corpo = CorpoRighe, bool grassetto = false)
{
    PdfText(pdf, x, y, t, Destra, corpo, grassetto);
}

void filetto(Pdf& pdf, double y)
{
    PdfDashLine(pdf, MargineSinistro, y, MargineDestro, y);
}

// The list ------------------------------------------------------------------------------------

QString titoloElenco(const QString& tipo, const QDate& dal, const QDate& al)
{
    // A supplier return list gets a fixed title with no dates; any other type not named below
    // falls back to MOVIMENTI.
    if (tipo == QLatin1String("RESO ACQUISTI"))
        return QStringLiteral("RESO A FORNITORE");
    QString titolo = QStringLiteral("MOVIMENTI DAL: ");
    if (tipo == QLatin1String("ACQUISTO"))
        titolo = QStringLiteral(" ACQUISTI DAL: ");
    else if (tipo == QLatin1String("VENDITA"))
        titolo = QStringLiteral("  VENDITE DAL: ");
    return titolo + data(dal) + QStringLiteral(" AL ") + data(al);
}

// Right edges of the list's quantity and amount columns, shared by rows and totals so the figures
// line up.
constexpr double ColonnaAcquisti = 11.8;
constexpr double ColonnaVendite = 13;
constexpr double ColonnaUscite = 17.3;
constexpr double ColonnaEntrate = 18.8;
constexpr double ColonnaIncasso = 20.5;

void testeElenco(Pdf& pdf)
{
    const struct { double x; const char* testa; } teste[] = {
        {1, "Data"}, {2.5, "NR"}, {3.9, "Tipo"}, {4.6, "Nominativo"}, {7, "Codice"}, {11.4, "Q.A."}, {12.6, "Q.V."},
        {13.6, "Prezzo U."}, {14.8, "Sconto"}, {16.4, "Uscite"}, {17.8, "Entrate"}, {19.5, "Incasso"},
    };
    for (const auto& t : teste)
        testo(pdf, t.x, RigaTeste, QLatin1String(t.testa), CorpoTeste, true);
}

// Running totals of the list, filled by sommaElenco and printed by totaliElenco.
struct SommeElenco {
    int acquistato = 0;
    int ordinato = 0;
    int venduto = 0;
    Money uscite;
    Money entrate;
    Money incasso;
};

// Where one row of the list puts its quantity and amounts.
struct VoceElenco {
    QString tipo;
    std::optional<int> acquisti;
    std::optional<int> vendite;
    Money uscite;
    Money entrate;
    Money incasso;
};

VoceElenco voceElenco(const Movimento& m)
{
    VoceElenco v;
    // The first three letters of the type, e.g. "ACQUISTO" gives "ACQ"; both returns would give
    // "RES", so they are named RAC and RVE below.
    v.tipo = m.Tipo.left(3);
    if (m.Tipo == QLatin1String("ACQUISTO")) {
        v.acquisti = m.Qta;
        v.uscite = m.Totale;
    } else if (m.Tipo == QLatin1String("ORDINE")) {
        v.acquisti = m.Qta;
    } else if (m.Tipo == QLatin1String("RESO ACQUISTI")) {
        v.tipo = QStringLiteral("RAC");
        v.acquisti = -m.Qta;
        v.entrate = m.Totale;
    } else if (m.Tipo == QLatin1String("RESO")) {
        v.tipo = QStringLiteral("RVE");
        v.vendite = -m.Qta;
        v.uscite = m.Totale;
    } else if (m.Tipo == QLatin1String("SPOSTA")) {
        v.acquisti = m.Qta;
        v.uscite = m.Totale;
    } else if (m.Tipo == QLatin1String("TICKET")) {
        v.entrate = m.Totale;
    } else if (m.Tipo == QLatin1String("INCASSO TICKET")) {
        v.entrate = m.Acconto;
    } else {
        v.vendite = m.Qta;
        v.entrate = m.Totale;
        v.incasso = m.Contanti;
    }
    return v;
}

void sommaElenco(SommeElenco& s, const Movimento& m, const VoceElenco& v)
{
    // Orders count only as ordered, transfers not at all: ACQUISTO 10, RESO ACQUISTI 2 and a sale
    // of 3 give purchased 8, sold 3 and ESISTENZA 5.
    if (m.Tipo == QLatin1String("ORDINE"))
        s.ordinato += m.Qta;
    else if (m.Tipo != QLatin1String("SPOSTA") && v.acquisti)
        s.acquistato += *v.acquisti;
    if (v.vendite)
        s.venduto += *v.vendite;
    s.uscite += v.uscite;
    s.entrate += v.entrate;
    s.incasso += v.incasso;
}

void totaliElenco(Pdf& pdf, const SommeElenco& s, double y)
{
    testo(pdf, 1, y, QStringLiteral("TOTALI:"), CorpoTeste, true);
    // The ordered pieces are printed as a Money amount with two decimals.
    testo(pdf, 4.5, y, QStringLiteral("ORDINATO: ") + Money::fromEuro(s.ordinato).toString(2), CorpoTeste, true);
    testo(pdf, 7.5, y, QStringLiteral("ESISTENZA: ") + pezzi(s.acquistato - s.venduto), CorpoTeste, true);
    aDestra(pdf, ColonnaAcquisti, y, pezzi(s.acquistato), CorpoTeste, true);
    aDestra(pdf, ColonnaVendite, y, pezzi(s.venduto), CorpoTeste, true);
    aDestra(pdf, ColonnaUscite, y, s.uscite.toString(2), CorpoTeste, true);
    aDestra(pdf, ColonnaEntrate, y, s.entrate.toString(2), CorpoTeste, true);
    aDestra(pdf, ColonnaIncasso, y, s.incasso.toString(2), CorpoTeste, true);
    filetto(pdf, y + 0.15);
}

// The grouped report ------------------------------------------------------------------------

struct ColonnaRaggruppata {
    double x;
    const char* testa;
};

// Headings of the grouped report, right-aligned at these x positions; the figures beneath use the
// positions written in cifreRaggruppate.
const ColonnaRaggruppata TesteRaggruppate[] = {
    {7, "Gia"}, {8.2, "Acq"}, {9.4, "Ord"}, {10.6, "Res"}, {12, "Imp"}, {13.4, "TOT"},
    {15.8, "Res"}, {17, "Ven"}, {18.4, "Imp"}, {20, "TOT"},
};

void testeRaggruppate(Pdf& pdf)
{
    testo(pdf, 1, RigaTeste, QStringLiteral("Codice/Descrizione"), CorpoTeste, true);
    for (const ColonnaRaggruppata& c : TesteRaggruppate)
        aDestra(pdf, c.x, RigaTeste, QLatin1String(c.testa), CorpoTeste, true);
}

// What the grouped report's second line and its totals print of a variant; the averages are
// left out of the totals.
void cifreRaggruppate(Pdf& pdf, const VarianteRaggruppata& v, double y, double corpo, bool grassetto, bool medie)
{
    aDestra(pdf, 7, y, pezzi(v.giacenza()), corpo, grassetto);
    aDestra(pdf, 8.2, y, pezzi(v.acquistato), corpo, grassetto);
    aDestra(pdf, 9.4, y, pezzi(v.ordinato), corpo, grassetto);
    aDestra(pdf, 10.6, y, pezzi(v.resoFornitore), corpo, grassetto);
    // medie is false for the totals, so the two average columns stay blank there.
    if (medie)
        aDestra(pdf, 12, y, v.prezzoMedioAcquisto().toDisplay(2), corpo, grassetto);
    aDestra(pdf, 13.6, y, v.importoAcquisti.toDisplay(2), corpo, grassetto);
    aDestra(pdf, 15.8, y, pezzi(v.resoCliente), corpo, grassetto);
    aDestra(pdf, 17, y, pezzi(v.venduto), corpo, grassetto);
    if (medie)
        aDestra(pdf, 18.6, y, v.prezzoMedioVendita().toDisplay(2), corpo, grassetto);
    aDestra(pdf, 20.2, y, v.importoVendite.toDisplay(2), corpo, grassetto);
}

void totaliRaggruppati(Pdf& pdf, const VarianteRaggruppata& somme, double y)
{
    testo(pdf, 1, y, QStringLiteral("TOTALI :"), CorpoTeste, true);
    cifreRaggruppate(pdf, somme, y, CorpoTeste, true, false);
    filetto(pdf, y + 0.15);
}

// The cash movements ----------------------------------------------------------------------------

void testeCassa(Pdf& pdf)
{
    testo(pdf, 1, RigaTeste, QStringLiteral("Operazione"), CorpoTeste, true);
    testo(pdf, 6, RigaTeste, QStringLiteral("Tipo"), CorpoTeste, true);
    testo(pdf, 8, RigaTeste, QStringLiteral("Codice"), CorpoTeste, true);
    testo(pdf, 9.6, RigaTeste, QStringLiteral("Descrizione"), CorpoTeste, true);
    testo(pdf, 12, RigaTeste, QStringLiteral("Tg"), CorpoTeste, true);
    testo(pdf, 12.8, RigaTeste, QStringLiteral("Col"), CorpoTeste, true);
    aDestra(pdf, 14.3, RigaTeste, QStringLiteral("Q.tà"), CorpoTeste, true);
    aDestra(pdf, 16, RigaTeste, QStringLiteral("Prezzo"), CorpoTeste, true);
    aDestra(pdf, 17, RigaTeste, QStringLiteral("Sconto"), CorpoTeste, true);
    aDestra(pdf, 18, RigaTeste, QStringLiteral("Totale"), CorpoTeste, true);
    aDestra(pdf, 19, RigaTeste, QStringLiteral("Acc."), CorpoTeste, true);
    aDestra(pdf, 20.5, RigaTeste, QStringLiteral("PV"), CorpoTeste, true);
}

struct SommeCassa {
    Money totale;
    Money contanti;
    Money abbuono;
    Money pos;

    // A customer return subtracts its total: a sale of 50 and a RESO of 20 give 30; a STORNO's
    // cash is left out, discount and card always added.
    void aggiungi(const Movimento& m)
    {
        totale += m.Tipo == QLatin1String("RESO") ? -m.Totale : m.Totale;
        if (m.Tipo != QLatin1String("STORNO"))
            contanti += m.Contanti;
        abbuono += m.Abbuono;
        pos += m.Pos;
    }
    // Folds one operation's sums into the grand totals.
    SommeCassa& operator+=(const SommeCassa& o)
    {
        totale += o.totale;
        contanti += o.contanti;
        abbuono += o.abbuono;
        pos += o.pos;
        return *this;
    }
};

void sommeCassa(Pdf& pdf, const QString& etichetta, const SommeCassa& s, double y, double corpo)
{
    testo(pdf, 1, y, etichetta, corpo, true);
    testo(pdf, 6, y, QStringLiteral("Totale: ") + s.totale.toString(2), corpo, true);
    testo(pdf, 9.6, y, QStringLiteral("Contanti: ") + s.contanti.toString(2), corpo, true);
    testo(pdf, 13, y, QStringLiteral("Abbuono: ") + s.abbuono.toString(2), corpo, true);
    testo(pdf, 16.4, y, QStringLiteral("Pos: ") + s.pos.toString(2), corpo, true);
}

// The operation's heading line, taken from its first row.
void testaOperazione(Pdf& pdf, const Movimento& m, double y)
{
    testo(pdf, 1, y, QStringLiteral("Nr. ") + m.NR, CorpoRighe, true);
    testo(pdf, 2.6, y, data(m.Data), CorpoRighe, true);
    testo(pdf, 4.2, y, m.orario.isEmpty() ? QString() : OraTesto(m.orario), CorpoRighe, true);
    testo(pdf, 5.1, y, m.AMPM, CorpoRighe, true);
    testo(pdf, 6, y, m.Oper, CorpoRighe, true);
    testo(pdf, 9.6, y, m.Cliente, CorpoRighe, true);
}

void rigaCassa(Pdf& pdf, const Movimento& m, double y)
{
    testo(pdf, 6, y, m.Tipo.left(12));
    testo(pdf, 8, y, m.CodArt.left(10));
    testo(pdf, 9.6, y, m.Desc.left(15));
    testo(pdf, 12, y, m.Tgl.left(4));
    testo(pdf, 12.8, y, m.Clr.left(6));
    // A zero quantity is left blank; Acconto is shown only for reversals and ticket takings.
    if (m.Qta != 0)
        aDestra(pdf, 14.3, y, pezzi(m.Qta));
    aDestra(pdf, 16, y, m.Prezzo.toDisplay(2));
    aDestra(pdf, 17, y, m.Sconto.toDisplay(2));
    aDestra(pdf, 18, y, m.Totale.toDisplay(2));
    if (m.Tipo == QLatin1String("STORNO") || m.Tipo == QLatin1String("INCASSO TICKET"))
        aDestra(pdf, 19, y, m.Acconto.toDisplay(2));
    aDestra(pdf, 20.5, y, m.PuntoV);
}

// The list over rows handed one at a time by scorri, so that a whole register needs no memory of them.
FileScritto stampaElenco(const std::function<void(const std::function<void(const Movimento&)>&)>& scorri,
                         const QString& tipo, const QDate& dal, const QDate& al)
{
    SommeElenco somme;
    // The body runs from 5 to 28; the totals callback reads somme by reference, so it prints
    // whatever has been summed when StampaAPagine calls it.
    StampaAPagine stampa(LeggiCartaIntestata(QStringLiteral("MOVIMENTI"), titoloElenco(tipo, dal, al)), 5, 28, testeElenco,
                  [&somme](Pdf& pdf, double y) { totaliElenco(pdf, somme, y); });
    // A letterhead that cannot be opened returns its error with no path.
    if (!stampa.apri())
        return {{}, stampa.errore()};
    Pdf& pdf = stampa.pdf();
    scorri([&](const Movimento& m) {
        // Taking back a deposit is the other half of a row already listed.
        if (m.Tipo == QLatin1String("PRELIEVO ACCONTO"))
            return;
        const VoceElenco v = voceElenco(m);
        const double y = stampa.riga();
        testo(pdf, 1, y, data(m.Data));
        testo(pdf, 2.2, y, m.NR);
        testo(pdf, 3.9, y, v.tipo);
        testo(pdf, 4.6, y, m.Cliente.left(15));
        testo(pdf, 7, y, m.CodArt.left(20));
        // Size and colour print as "size-colour" when either is present.
        if (!m.Tgl.isEmpty() || !m.Clr.isEmpty())
            testo(pdf, 9.5, y, m.Tgl + u'-' + m.Clr);
        if (v.acquisti && *v.acquisti != 0)
            aDestra(pdf, ColonnaAcquisti, y, pezzi(*v.acquisti));
        if (v.vendite && *v.vendite != 0)
            aDestra(pdf, ColonnaVendite, y, pezzi(*v.vendite));
        aDestra(pdf, 14.5, y, m.Prezzo.toDisplay(2));
        aDestra(pdf, 15.8, y, m.Sconto.toDisplay(2));
        aDestra(pdf, ColonnaUscite, y, v.uscite.toDisplay(2));
        aDestra(pdf, ColonnaEntrate, y, v.entrate.toDisplay(2));
        aDestra(pdf, ColonnaIncasso, y, v.incasso.toDisplay(2));
        filetto(pdf, y + 0.12);
        // Summed after the row is drawn, with the same classification it was printed with.
        sommaElenco(somme, m, v);
        stampa.avanza(0.5);
    });
    return stampa.chiudi();
}

} // namespace

FileScritto StampaMovimenti(const QList<Movimento>& righe, const QString& tipo, const QDate& dal, const QDate& al)
{
    // The list over rows already in memory.
    return stampaElenco([&righe](const auto& perRiga) { std::for_each(righe.cbegin(), righe.cend(), perRiga); }, tipo, dal, al);
}

FileScritto StampaMovimentiDellaRicerca(const CriteriMovimenti& criteri, const QString& tipo, const QDate& dal, const QDate& al)
{
    // The list over the search's rows, streamed one at a time by ScorriMovimenti.
    return stampaElenco([&criteri](const auto& perRiga) { ScorriMovimenti(criteri, perRiga); }, tipo, dal, al);
}

FileScritto StampaRaggruppamento(const QList<VarianteRaggruppata>& varianti, const QDate& dal, const QDate& al)
{
    VarianteRaggruppata somme;
    StampaAPagine stampa(LeggiCartaIntestata(QStringLiteral("MOVIMENTI"),
                                      QStringLiteral("MOVIMENTI DAL: ") + data(dal) + QStringLiteral(" AL ") + data(al)),
                  4.8, 28, testeRaggruppate, [&somme](Pdf& pdf, double y) { totaliRaggruppati(pdf, somme, y); });
    if (!stampa.apri())
        return {{}, stampa.errore()};
    Pdf& pdf = stampa.pdf();
    for (const VarianteRaggruppata& v : varianti) {
        const double y = stampa.riga();
        // Two lines per variant: code, barcode, size and colour in bold, then description and
        // figures 0.4 lower.
        testo(pdf, 1, y, v.CodArt + u' ' + QString::number(v.CodBarre) + u' ' + v.Tgl + u'/' + v.Clr, CorpoRighe, true);
        testo(pdf, 1, y + 0.4, v.Desc.left(28));
        cifreRaggruppate(pdf, v, y + 0.4, CorpoRighe, false, true);
        filetto(pdf, y + 0.52);
        // Only counts and amounts are summed; the averages are not, and the totals line leaves
        // them out.
        somme.acquistato += v.acquistato;
        somme.ordinato += v.ordinato;
        somme.resoFornitore += v.resoFornitore;
        somme.resoCliente += v.resoCliente;
        somme.venduto += v.venduto;
        somme.importoAcquisti += v.importoAcquisti;
        somme.importoVendite += v.importoVendite;
        stampa.avanza(0.8);
    }
    return stampa.chiudi();
}

FileScritto StampaMovimentiCassa(const QList<Movimento>& righe)
{
    StampaAPagine stampa(LeggiCartaIntestata(QStringLiteral("MOVIMENTI DI CASSA"), QStringLiteral("MOVIMENTI DI CASSA")), 5, 27.5,
                  testeCassa);
    if (!stampa.apri())
        return {{}, stampa.errore()};
    Pdf& pdf = stampa.pdf();
    SommeCassa operazione;
    SommeCassa totali;
    // Prints the finished operation's sums, adds them to the grand totals and resets them for the
    // next NR.
    const auto chiudiOperazione = [&](const QString& nr) {
        sommeCassa(pdf, QStringLiteral("Tot. operazione ") + nr, operazione, stampa.riga(), CorpoRighe);
        stampa.avanza(0.6);
        totali += operazione;
        operazione = {};
    };
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const Movimento& m = righe[i];
        // Rows are grouped only where consecutive NRs match: NR 7, 7, 8 prints heading 7, its two
        // rows, the sums of 7 when 8 arrives, then heading 8 and its row.
        if (i == 0 || m.NR != righe[i - 1].NR) {
            if (i > 0)
                chiudiOperazione(righe[i - 1].NR);
            const double y = stampa.riga();
            filetto(pdf, y - 0.35);
            testaOperazione(pdf, m, y);
            stampa.avanza(0.45);
        }
        rigaCassa(pdf, m, stampa.riga());
        operazione.aggiungi(m);
        stampa.avanza(0.45);
    }
    // The last operation is closed after the loop; an empty list skips it but still prints grand
    // totals of zero.
    if (!righe.isEmpty())
        chiudiOperazione(righe.constLast().NR);
    const double y = stampa.riga();
    filetto(pdf, y - 0.35);
    sommeCassa(pdf, QStringLiteral("TOTALI:"), totali, y, CorpoTeste);
    return stampa.chiudi();
}
