/*
 * Builds the inventory, purchases and price-list prints. All three run through perPassi, which
 * opens the list, writes each pass's selection line, hands the pass to its query, then runs a
 * final step and closes. Inventory and purchases gather each pass in Somme. totalePasso prints the
 * pass total and folds it into the grand total that the final step prints. CondizioniArticoli
 * turns a Combinazione into the article-table filters, and the purchases print maps the same
 * fields onto the register's own columns.
 */
#include "reports/Inventario.h"

#include "core/Sessione.h"
#include "db/Scansione.h"
#include "reports/ArticoliMovimentati.h"
#include "reports/PagineStampe.h"
#include "stock/Magazzini.h"
#include "stock/Prezzi.h"

#include <QHash>

namespace {

const QList<ColonnaElenco> ColonneInventario = {
    {"CODICE", 1, false}, {"BARCODE", 3.8, false}, {"DESCRIZIONE", 6, false}, {"UM", 12.3, false},
    {"QTA", 14.3, true}, {"PREZZO", 16.8, true}, {"VALORE", 19.8, true},
};
// "Inventario / Vendita": the pieces sold beside the stock, the description shorter to make room.
const QList<ColonnaElenco> ColonneInventarioVendita = {
    {"CODICE", 1, false}, {"BARCODE", 3.8, false}, {"DESCRIZIONE", 6, false}, {"UM", 11.3, false},
    {"QTA", 13.4, true}, {"VENDUTI", 15.5, true}, {"PREZZO", 17.8, true}, {"VALORE", 20.3, true},
};

// Amounts go into a line as Money inside a QVariant, which keeps them apart from plain quantities.
QVariant importo(Money m)
{
    return QVariant::fromValue(m);
}

// The sum of the ten warehouse columns of a variant of t.
QString sommaMagazzini()
{
    QStringList colonne;
    // COALESCE makes a NULL warehouse column count as 0 instead of turning the whole sum NULL.
    for (int k = 0; k < NumeroColonneMagazzino; ++k)
        colonne << QStringLiteral("COALESCE(t.%1, 0)").arg(ColonnaMagazzino(k));
    return colonne.join(QStringLiteral(" + "));
}

// A list over the passes of the article conditions: each pass's rows through perRiga.
template <class PerPasso>
RisultatoStampa perPassi(ElencoStampa& elenco, const QList<Combinazione>& passi, const Avanzamento& avanzamento,
                         PerPasso perPasso, const std::function<void()>& allaFine)
{
    return EseguiStampa(
        [&]() -> RisultatoStampa {
            // When the list cannot be opened, the result has no path, only the list's error.
            if (!elenco.apri())
                return EsitoFile({{}, elenco.errore()});
            Progresso progresso(avanzamento, passi.size());
            for (const Combinazione& c : passi) {
                elenco.selezione(c.testoSelezione());
                perPasso(c, progresso);
                progresso.passo();
            }
            // allaFine runs after every pass and before chiudi, so the grand total is always the
            // list's last line.
            allaFine();
            return elenco.chiudi();
        },
        [&] { elenco.abbandona(); });
}

struct Somme {
    qlonglong righe = 0;
    qlonglong pezzi = 0;
    qlonglong venduti = 0;
    Money valore;
    // righe counts every row added, including rows with 0 pieces. totalePasso uses it to tell an
    // empty pass from one that found something.
    void aggiungi(qlonglong qta, Money v, qlonglong vendutiArticolo = 0)
    {
        ++righe;
        pezzi += qta;
        venduti += vendutiArticolo;
        valore += v;
    }
};

// A line of the inventory's columns: the pieces sold only where the report shows them.
QVariantList rigaInventario(bool vendita, const QStringList& testi, const QVariant& qta, const QVariant& venduti = {},
                            const QVariant& prezzo = {}, const QVariant& valore = {})
{
    QVariantList r;
    for (const QString& t : testi)
        r << t;
    r << qta;
    if (vendita)
        r << venduti;
    r << prezzo << valore;
    return r;
}

// "TOT: " of a pass that found something; a pass that found nothing shows only its selection.
void totalePasso(ElencoStampa& elenco, const Somme& passo, Somme& totale, bool vendita = false)
{
    // An empty pass adds nothing to the grand total.
    if (passo.righe == 0)
        return;
    // The four text columns are code, barcode, description and UM. Only the first carries the
    // label.
    elenco.riga(rigaInventario(vendita, {QStringLiteral("TOT: "), QString(), QString(), QString()}, passo.pezzi, passo.venduti,
                               QVariant(), importo(passo.valore)),
                true);
    totale.pezzi += passo.pezzi;
    totale.venduti += passo.venduti;
    totale.valore += passo.valore;
}

// The pieces sold in the period per article, counted by kind as on the moved-articles report.
QHash<QString, qlonglong> PezziVenduti(const QDate& dal, const QDate& al)
{
    // Only the date range narrows the movements, so sales of every store are counted.
    Condizioni w;
    w.dal("Data", dal).al("Data", al);
    QHash<QString, qlonglong> venduti;
    Scorri(QStringLiteral("SELECT CodArt, Tipo, SUM(Qta) FROM movimenti") + w.where() + QStringLiteral(" GROUP BY CodArt, Tipo"),
           w.valori(), [&](const Riga& r) {
               // The kind decides side and sign. For a kind on the sales side with sign −1 and a
               // SUM of 3, the article loses 3 sold pieces. Purchases and ignored kinds add
               // nothing.
               const EffettoStampa e = EffettoSuMovimentati(r.utf8(1));
               if (e.lato == Lato::Vendite)
                   venduti[r.testo(0)] += e.segno * r.intero(2);
           });
    return venduti;
}

} // namespace

Condizioni CondizioniArticoli(const Combinazione& c)
{
    Condizioni w;
    // These are the article table's column names. StampaAcquisti applies the same fields to the
    // register's columns instead.
    w.uguale("PuntoV", c.puntoV).uguale("F1", c.fornitore).uguale("Stagione", c.stagione).uguale("Marca", c.marca)
        .uguale("Categ", c.categoria).uguale("UDB", c.vestibilita).uguale("Colloc", c.collocazione);
    return w;
}

RisultatoStampa StampaInventario(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento)
{
    const bool vendita = o.inventarioVendita;
    ElencoStampa elenco(QStringLiteral("INVENTARIO"), QStringLiteral("INVENTARIO"), vendita ? ColonneInventarioVendita : ColonneInventario,
                        o.excel);
    Somme totale;
    // Sold pieces are read only when the report shows them, and an article missing from the hash
    // reads as 0.
    const QHash<QString, qlonglong> venduti = vendita ? PezziVenduti(s.dal, s.al) : QHash<QString, qlonglong>();
    return perPassi(
        elenco, Combinazioni(s, DimensioniArticoli), avanzamento,
        [&](const Combinazione& c, Progresso& progresso) {
            const Condizioni w = CondizioniArticoli(c);
            // Size rows are joined only in detail mode, never in a summary.
            const bool taglie = o.dettaglioTaglie && !o.sintesi;
            // With the sizes, one row per variant of an article that has a size table, in one statement.
            const QString sql = QStringLiteral("SELECT a.Codice, a.CodBarre, a.Descrizione, a.UM, a.Qta, a.%1, ")
                                    .arg(o.prezzoVendita ? QStringLiteral("V1Iva") : QStringLiteral("Acquisto"))
                + (taglie ? QStringLiteral("t.DT, t.DC, %1, t.CodBarre, a.Scorta FROM anag a LEFT JOIN TabTag t ON t.Codice = a.Codice "
                                           "AND COALESCE(a.TabTag, '') <> ''").arg(sommaMagazzini())
                          : QStringLiteral("NULL, NULL, 0, NULL, a.Scorta FROM anag a"))
                + w.where() + QStringLiteral(" ORDER BY a.Codice") + (taglie ? QStringLiteral(", t.CC, t.CT") : QString());
            // Row indexes: 0 code, 1 barcode, 2 description, 3 UM, 4 stock, 5 price, 6 DT, 7 DC, 8
            // warehouse sum, 9 variant barcode, 10 minimum stock.
            Somme passo;
            QString ultimo;
            bool escluso = false;
            Scorri(sql, w.valori(), [&](const Riga& r) {
                progresso.riga();
                // Rows come ordered by code, so a new code marks an article's first row. Testing
                // isNull lets an empty code still start its article.
                if (ultimo.isNull() || r.testo(0) != ultimo) {
                    ultimo = r.testo(0);
                    const qlonglong qta = r.intero(4);
                    // escluso is kept so that the variant rows following an excluded article are
                    // skipped too.
                    escluso = EsclusoPerEsistenza(o, qta) || EsclusoPerScorta(o, qta, r.intero(10));
                    if (escluso)
                        return;
                    const Money prezzo = Money::fromUnits(r.intero(5));
                    // The value is price × stock, for example 12.50 × 4 = 50.00, priced at V1Iva
                    // or Acquisto as the options choose.
                    const Money valore = prezzo * qta;
                    const qlonglong pezziVenduti = venduti.value(ultimo);
                    passo.aggiungi(qta, valore, pezziVenduti);
                    // In summary mode the articles are still summed, but only the totals are
                    // printed.
                    if (!o.sintesi)
                        elenco.riga(rigaInventario(vendita, {r.testo(0), r.testo(1), r.testo(2).left(vendita ? 30 : 40), r.testo(3)}, qta,
                                                   pezziVenduti, importo(prezzo), importo(valore)));
                }
                // A variant line needs a joined size row (a non-NULL variant barcode) and a
                // non-zero warehouse sum. It has five cells, with the pieces under QTA.
                if (!escluso && !r.nullo(9) && r.intero(8) != 0)
                    elenco.riga({QString(), QString(), QStringLiteral("   ") + r.testo(6) + u' ' + r.testo(7), QString(), r.intero(8)});
            });
            totalePasso(elenco, passo, totale, vendita);
        },
        [&] {
            elenco.riga(rigaInventario(vendita, {QStringLiteral("TOTALE"), QString(), QString(), QString()}, totale.pezzi, totale.venduti,
                                       QVariant(), importo(totale.valore)),
                        true);
        });
}

RisultatoStampa StampaAcquisti(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento)
{
    ElencoStampa elenco(QStringLiteral("ACQUISTI"), QStringLiteral("ACQUISTI"), ColonneInventario, o.excel);
    Somme totale;
    const bool taglie = o.dettaglioTaglie && !o.sintesi;
    return perPassi(
        elenco, Combinazioni(s, DimensioniArticoli | PerMese), avanzamento,
        [&](const Combinazione& c, Progresso& progresso) {
            // The fit is the article's: the register's rows do not carry it.
            Condizioni w;
            // Only ACQUISTO rows dated within the pass's period are read.
            w.aggiungi(QStringLiteral("Tipo = 'ACQUISTO'")).dal("Data", c.dal).al("Data", c.al);
            w.uguale(NegozioDellaRiga, c.puntoV).uguale("Forn", c.fornitore).uguale("Stag", c.stagione).uguale("Marca", c.marca)
                .uguale("Categ", c.categoria).uguale("UDB", c.vestibilita).uguale("Colloc", c.collocazione);
            Somme passo;
            // Pieces and value are read with SegnoAcquisto applied in the query, so the sums carry
            // that sign. Indexes 6 and 7 are size and colour.
            Scorri(QStringLiteral("SELECT CodArt, CodBarre, \"desc\", %1 * Qta, Prezzo, %1 * Totale, Tgl, Clr FROM QMovim").arg(QString::fromLatin1(SegnoAcquisto))
                       + w.where() + QStringLiteral(" ORDER BY CodArt, Data, ID"),
                   w.valori(), [&](const Riga& r) {
                       progresso.riga();
                       const Money valore = Money::fromUnits(r.intero(5));
                       passo.aggiungi(r.intero(3), valore);
                       if (!o.sintesi)
                           elenco.riga({r.testo(0), r.testo(1), r.testo(2).left(40), QString(), r.intero(3),
                                        importo(Money::fromUnits(r.intero(4))), importo(valore)});
                       // The size and colour the row brought in, under it as on the inventory.
                       if (taglie && !(r.testo(6).trimmed().isEmpty() && r.testo(7).trimmed().isEmpty()))
                           elenco.riga({QString(), QString(), QStringLiteral("   ") + r.testo(6) + u' ' + r.testo(7), QString(), r.intero(3)});
                   });
            // The purchases print has no sold column, so the pass total uses the plain column
            // layout.
            totalePasso(elenco, passo, totale);
        },
        [&] { elenco.riga({QStringLiteral("TOTALE"), QString(), QString(), QString(), totale.pezzi, QVariant(), importo(totale.valore)}, true); });
}

namespace {

QString colonnaPrezzo(PrezzoStampato p)
{
    // Each choice maps to a price column of anag. A value not listed falls back to V1Iva.
    switch (p) {
    case PrezzoStampato::Listino1: return QStringLiteral("V1Iva");
    case PrezzoStampato::Listino2: return QStringLiteral("V2Iva");
    case PrezzoStampato::Listino3: return QStringLiteral("V3Iva");
    case PrezzoStampato::Listino4: return QStringLiteral("V4Iva");
    case PrezzoStampato::Ufficiale: return QStringLiteral("Cons");
    case PrezzoStampato::Acquisto: return QStringLiteral("Acquisto");
    }
    return QStringLiteral("V1Iva");
}

} // namespace

RisultatoStampa StampaListino(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento)
{
    // A purchase price is taken without VAT, so the second column adds the VAT. List prices
    // include VAT, so the second column removes it.
    const bool acquisto = o.prezzo == PrezzoStampato::Acquisto;
    ElencoStampa elenco(QStringLiteral("LISTINO"), QStringLiteral("LISTINO"),
                        {{"CODICE", 1, false}, {"DESCRIZIONE", 4.5, false}, {"UM", 12, false}, {"PREZZO", 14.8, true},
                         {acquisto ? "CON IVA" : "SENZA IVA", 17.3, true}, {"IVA", 19.8, true}},
                        o.excel);
    return perPassi(
        elenco, Combinazioni(s, DimensioniArticoli), avanzamento,
        [&](const Combinazione& c, Progresso& progresso) {
            const Condizioni w = CondizioniArticoli(c);
            Scorri(QStringLiteral("SELECT Codice, Descrizione, UM, %1, Iva FROM anag").arg(colonnaPrezzo(o.prezzo)) + w.where()
                       + QStringLiteral(" ORDER BY Codice"),
                   w.valori(), [&](const Riga& r) {
                       progresso.riga();
                       const Money prezzo = Money::fromUnits(r.intero(3));
                       const double iva = r.testo(4).toDouble();
                       // For a purchase price of 100.00 at 22 VAT, the code takes 122 percent,
                       // rounded to the session's decimals, giving a difference of 22.00. A list
                       // price goes through Scorporo, and the difference is price minus that
                       // result.
                       const Money altro = acquisto ? prezzo.percentRounded(100.0 + iva, sessione().Decimali) : Scorporo(prezzo, iva);
                       const Money differenza = acquisto ? altro - prezzo : prezzo - altro;
                       // Every article gets a line. The price list has no sums, so its final step
                       // does nothing.
                       elenco.riga({r.testo(0), r.testo(1).left(45), r.testo(2), importo(prezzo), importo(altro), importo(differenza)});
                   });
        },
        [] {});
}
