/*
 * Builds the arrivals report. Each selection step from Combinazioni runs one grouped query that
 * sums ordered and arrived pieces per order, article, size and colour. In detail mode each group
 * becomes one row. In summary mode the groups add up in an optional Ordine, which is written out
 * whenever the order number changes and once more at the end of each step; this relies on the
 * query's ORDER BY Nr. Opening, writing and closing the list run inside EseguiStampa, with
 * elenco.abbandona() passed as its second callback.
 */
#include "reports/StampaArrivi.h"

#include "db/Scansione.h"
#include "reports/PagineStampe.h"

namespace {

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString dataDi(const QString& iso)
{
    // Only the first ten characters, the yyyy-MM-dd part, are parsed, so a time after the date
    // cannot make the ISO parse fail.
    return data(QDate::fromString(iso.left(10), Qt::ISODate));
}

// Running totals of one order number, used only in summary mode.
struct Ordine {
    QString nr;
    QString fornitore;
    qlonglong ordinati = 0;
    qlonglong arrivati = 0;
    Money valore;
};

QVariantList rigaSintesi(const Ordine& o)
{
    // The values follow the order of the summary columns. DIFF is ordered minus arrived: 10
    // ordered and 7 arrived give 3.
    return {o.nr, o.fornitore, o.ordinati, o.arrivati, o.ordinati - o.arrivati, QVariant::fromValue(o.valore)};
}

} // namespace

RisultatoStampa StampaArrivi(const SelezioneStampe& s, const OpzioniStampe& o, const QString& numeroOrdine,
                             const Avanzamento& avanzamento)
{
    const QString titolo = QStringLiteral("ARRIVI IN MAGAZZINO: DAL: ") + data(s.dal) + QStringLiteral(" AL: ") + data(s.al);
    // The boolean is true exactly on the quantity and value columns.
    const QList<ColonnaElenco> dettaglio = {
        {"NR", 1, false}, {"DT ORDINE", 1.9, false}, {"DT ARRIVO", 3.8, false}, {"CODICE", 5.7, false}, {"DESCRIZIONE", 7.9, false},
        {"STAGIONE", 11, false}, {"TAGLIA", 12.7, false}, {"COLORE", 14, false}, {"ORDINATI", 16.7, true},
        {"ARRIVATI", 18.2, true}, {"DIFF", 19.1, true}, {"VALORE", 20.5, true}};
    const QList<ColonnaElenco> sintesi = {{"NR", 1, false}, {"FORNITORE", 4, false}, {"ORDIN", 14, true},
                                          {"ARRIV", 16, true}, {"DIFF", 18, true}, {"VALORE", 20.5, true}};
    // The chosen column set must match the rows built below: twelve values in detail mode, six in
    // summary mode.
    ElencoStampa elenco(QStringLiteral("ARRIVI"), titolo, o.sintesi ? sintesi : dettaglio, o.excel, 9);
    // Each combination is one pass of the query, with its own filters and its own selection
    // heading.
    const QList<Combinazione> passi = Combinazioni(s, PerPuntoV | PerFornitore | PerStagione | PerMarca | PerOperatore | PerMese);
    return EseguiStampa(
        [&]() -> RisultatoStampa {
            // If the list cannot be opened, the error goes back as a file result before any query
            // runs.
            if (!elenco.apri())
                return EsitoFile({{}, elenco.errore()});
            Progresso progresso(avanzamento, passi.size());
            for (const Combinazione& c : passi) {
                elenco.selezione(c.testoSelezione());
                Condizioni w;
                w.dal("Data", c.dal).al("Data", c.al).uguale("Nr", numeroOrdine.trimmed()).uguale(NegozioDellaRiga, c.puntoV)
                    .uguale("Forn", c.fornitore).uguale("Stag", c.stagione).uguale("Marca", c.marca).uguale("Oper", c.operatore);
                std::optional<Ordine> ordine;
                // Writes only in summary mode, and only when an order is pending.
                const auto chiudiOrdine = [&] {
                    if (ordine && o.sintesi)
                        elenco.riga(rigaSintesi(*ordine));
                };
                const QString segno = QString::fromLatin1(SegnoAcquisto);
                // Result columns: 0 Nr, 1 CodArt, 2 description, 3 season, 4 size, 5 colour, 6
                // supplier, 7 first order date, 8 latest purchase date, 9 ordered pieces, 10
                // purchased pieces times SegnoAcquisto, 11 purchase total times SegnoAcquisto.
                Scorri(QStringLiteral("SELECT Nr, CodArt, MAX(\"desc\"), MAX(Stag), Taglia, Colore, MAX(Forn), "
                                      "MIN(CASE WHEN Tipo = 'ORDINE' THEN Data END), MAX(CASE WHEN Tipo = 'ACQUISTO' THEN Data END), "
                                      "SUM(CASE WHEN Tipo = 'ORDINE' THEN Qta ELSE 0 END), SUM(CASE WHEN Tipo = 'ACQUISTO' THEN %1 * Qta ELSE 0 END), "
                                      "SUM(CASE WHEN Tipo = 'ACQUISTO' THEN %1 * Totale ELSE 0 END) "
                                      "FROM (SELECT v.*, m.Arrivi FROM Arrivi v JOIN movimenti m ON m.ID = v.ID) r").arg(segno)
                           + w.where() + QStringLiteral(" GROUP BY Nr, CodArt, Taglia, Colore ORDER BY Nr, CodArt, Taglia, Colore"),
                       w.valori(), [&](const Riga& r) {
                           progresso.riga();
                           const qlonglong ordinati = r.intero(9);
                           const qlonglong arrivati = r.intero(10);
                           const Money valore = Money::fromUnits(r.intero(11));
                           if (!o.sintesi) {
                               // A group with no ORDINE row has a null order date, and one with no
                               // ACQUISTO row has a null arrival date; both print as empty. The
                               // description is cut to 18 characters.
                               elenco.riga({r.testo(0), r.nullo(7) ? QString() : dataDi(r.testo(7)),
                                            r.nullo(8) ? QString() : dataDi(r.testo(8)), r.testo(1), r.testo(2).left(18),
                                            r.testo(3), r.testo(4), r.testo(5), ordinati, arrivati, ordinati - arrivati,
                                            QVariant::fromValue(valore)});
                               return;
                           }
                           // Rows come sorted by Nr, so a new number closes the previous order.
                           // With rows for A, A, B, the second A adds to the first, and B writes A
                           // out.
                           if (!ordine || ordine->nr != r.testo(0)) {
                               chiudiOrdine();
                               ordine.emplace();
                               ordine->nr = r.testo(0);
                               // The supplier is taken from the first group of the order.
                               ordine->fornitore = r.testo(6);
                           }
                           ordine->ordinati += ordinati;
                           ordine->arrivati += arrivati;
                           ordine->valore += valore;
                       });
                // The last order of the step is still pending here. Writing it out before the next
                // step keeps orders from different steps apart.
                chiudiOrdine();
                progresso.passo();
            }
            return elenco.chiudi();
        },
        [&] { elenco.abbandona(); });
}
