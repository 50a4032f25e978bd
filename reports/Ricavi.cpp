/*
 * Builds the "RICAVI" report. For each pass, one grouped query returns a row per article and
 * movement kind. RicaviDelPasso folds these rows into one ArticoloMovimentato per code and hands
 * each on as a RicavoArticolo, with sales net of VAT. StampaRicavi makes passes over supplier,
 * brand, category, season and month, and prints every article in bold. It sums the articles in
 * SommeRicavi and ends with a totals line whose mark-up is the plain average of the articles'
 * mark-ups.
 */
#include "reports/Ricavi.h"

#include "db/Scansione.h"
#include "reports/ArticoliMovimentati.h"
#include "reports/PagineStampe.h"
#include "stock/Prezzi.h"

#include <optional>

// The margin is rounded to two decimals before the division, and the result is rounded again: a
// margin of 20 on purchases of 80 gives 25.
double RicavoArticolo::ricarico() const
{
    return acquisti.isZero() ? 0 : DueDecimali(100.0 * double(margine().rounded(2).units()) / double(acquisti.units()));
}

void RicaviDelPasso(const Combinazione& c, const QDate& dal, const QDate& al,
                    const std::function<void(const RicavoArticolo&)>& articolo)
{
    // Only the article's supplier, brand, category and season narrow the pass, plus the dates
    // passed in, which come from the caller rather than from c.
    Condizioni w;
    w.uguale("a.F1", c.fornitore).uguale("a.Marca", c.marca).uguale("a.Categ", c.categoria).uguale("a.Stagione", c.stagione)
        .dal("m.Data", dal).al("m.Data", al);
    std::optional<ArticoloMovimentato> corrente;
    double iva = 0;
    // Articles whose bought and sold pieces together are not above zero are skipped; sales lose
    // their VAT at the article's own rate.
    const auto consegna = [&] {
        if (!corrente || corrente->qa + corrente->qv <= 0)
            return;
        articolo({corrente->codice, corrente->descrizione, corrente->qa, corrente->va, corrente->qv, Scorporo(corrente->vv, iva)});
    };
    // Summed per kind in the database: one row per article and kind reaches the program, the
    // purchases given back to the orders warehouse apart.
    Scorri(QStringLiteral("SELECT a.Codice, a.Descrizione, a.Iva, m.Tipo, SUM(m.Qta), SUM(m.Totale), SUM(COALESCE(m.Arrivi, 0)), "
                          "SUM(CASE WHEN COALESCE(m.Arrivi, 0) <> 0 THEN m.Totale ELSE 0 END), %1 "
                          "FROM anag a JOIN movimenti m ON m.CodArt = a.Codice").arg(QString::fromLatin1(SegnoAcquisto))
               + w.where() + QStringLiteral(" GROUP BY a.Codice, a.Descrizione, a.Iva, m.Tipo, %1 ORDER BY a.Codice").arg(QString::fromLatin1(SegnoAcquisto)),
           w.valori(), [&](const Riga& r) {
               // Rows arrive in code order, so a new code closes the previous article before the
               // next one starts.
               if (!corrente || corrente->codice != r.testo(0)) {
                   consegna();
                   corrente.emplace();
                   corrente->codice = r.testo(0);
                   corrente->descrizione = r.testo(1);
                   iva = r.testo(2).toDouble();
               }
               // Column 8 is the SegnoAcquisto sign, which is -1 for a purchase given back.
               const QByteArray tipo = r.testo(3).toUtf8();
               // An order's rows count by what arrived against them, each with its own value.
               const EffettoStampa effetto = EffettoSuMovimentati(tipo, r.intero(8));
               // Arrival-only rows take the arrived pieces and the value of the rows with
               // arrivals; the others take the summed quantity and total.
               if (effetto.soloArrivati)
                   corrente->aggiungi(effetto, 0, Money::fromUnits(r.intero(7)), r.intero(6));
               else
                   corrente->aggiungi(effetto, r.intero(4), Money::fromUnits(r.intero(5)), 0);
           });
    // Delivers the last article, which no following code closes.
    consegna();
}

namespace {

// The totals count each article once and add up its mark-up for an unweighted average: 10% and 30%
// make 20% whatever the amounts.
struct SommeRicavi {
    int articoli = 0;
    double ricarichi = 0;
    RicavoArticolo somme;
    void aggiungi(const RicavoArticolo& a)
    {
        ++articoli;
        ricarichi += a.ricarico();
        somme.acquistati += a.acquistati;
        somme.acquisti += a.acquisti;
        somme.venduti += a.venduti;
        somme.venditeNette += a.venditeNette;
    }
};

// The mark-up goes to a workbook as a number, onto the page followed by "%".
QVariantList cifre(const QString& codice, const QString& descrizione, const RicavoArticolo& a, double ricarico, bool excel)
{
    // The eight values follow the eight columns. Amounts go as Money so that ElencoStampa formats
    // them, and an empty percent gets no "%".
    const QString percento = Percento(ricarico);
    return {codice, descrizione, a.acquistati, QVariant::fromValue(a.acquisti), a.venduti, QVariant::fromValue(a.venditeNette),
            excel ? QVariant(ricarico) : QVariant(percento.isEmpty() ? percento : percento + u'%'), QVariant::fromValue(a.margine())};
}

// An open end of the period prints as empty text.
QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

RisultatoStampa StampaRicavi(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento)
{
    ElencoStampa elenco(QStringLiteral("RICAVI"), QStringLiteral("RICAVI"),
                        {{"CODICE", 1, false}, {"DESCRIZIONE", 3, false}, {"QTA A.", 11.2, true}, {"PREZZO A.", 12.8, true},
                         {"QTA V.", 14.1, true}, {"PREZZO V.", 15.8, true}, {"% Ric", 17.3, true}, {"TOTALE", 19.5, true}},
                        o.excel, 11);
    // The passes are fixed here so that the progress knows its total.
    const QList<Combinazione> passi = Combinazioni(s, PerFornitore | PerMarca | PerCategoria | PerStagione | PerMese);
    return EseguiStampa(
        [&]() -> RisultatoStampa {
            // A file that can't be made ends the report as NonScritto, with the reason and no
            // path.
            if (!elenco.apri())
                return EsitoFile({{}, elenco.errore()});
            Progresso progresso(avanzamento, passi.size());
            SommeRicavi totali;
            for (const Combinazione& c : passi) {
                // Empty values keep their place between the arrows.
                elenco.selezione(QStringList{c.fornitore, c.marca, c.categoria, c.stagione, data(c.dal), data(c.al)}.join(QStringLiteral(" -> ")));
                RicaviDelPasso(c, c.dal, c.al, [&](const RicavoArticolo& a) {
                    progresso.riga();
                    totali.aggiungi(a);
                    // Descriptions are cut to 40 characters.
                    elenco.riga(cifre(a.codice, a.descrizione.left(40), a, a.ricarico(), o.excel), true);
                });
                progresso.passo();
            }
            // With no articles, the mark-up is 0 rather than a division by zero.
            elenco.riga(cifre(QStringLiteral("TOTALI IVA ESCLUSA"), QString(), totali.somme,
                              totali.articoli == 0 ? 0 : DueDecimali(totali.ricarichi / totali.articoli), o.excel),
                        true);
            return elenco.chiudi();
        },
        [&] { elenco.abbandona(); });
}
