/*
 * Reads rows of the movimenti register. condizioni turns a CriteriMovimenti into a WHERE clause
 * with bound values, Scorri streams the selected rows, and leggiRiga converts each one into a
 * Movimento. The same criteria serve the search and the grouped report. These differ in sort
 * order, in how transfers and shops are filtered, and in the report skipping category and
 * location. A criterion that can never match makes every reader return before any query. Rows can
 * also be fetched by ID, singly or in blocks, in the order the IDs were given.
 */
#include "stock/CercaMovimenti.h"

#include "db/Database.h"
#include "db/Scansione.h"

#include <QHash>

namespace {

// The columns every reader of the register gets, in the order leggiRiga takes them.
const QString Colonne = QStringLiteral(
    "ID, NR, Data, orario, AMPM, Tipo, Cliente, CodArt, CodBarre, \"desc\", Tgl, Clr, Stag, Qta, Prezzo, Sconto, "
    "Totale, AIva, Acconto, Contanti, Abbuono, Pos, Sospeso, Entrate, Uscite, Oper, Forn, Marca, Categ, Colloc, "
    "RepRg, TabTag, Prenot, Prenote, Telnote, DtPag, Promoz, RigSco, BW, Blocco, Arrivi, PuntoV, OrigPV");

QDate data(const Riga& r, int c)
{
    // An SQL NULL gives an invalid QDate. Otherwise only the first ten characters are parsed as an
    // ISO date, so a stored value with a time part after the date still reads as that date.
    return r.nullo(c) ? QDate() : QDate::fromString(r.testo(c).left(10), Qt::ISODate);
}

Money importo(const Riga& r, int c)
{
    // Amounts are stored as integers and handed to Money::fromUnits unchanged.
    return Money::fromUnits(r.intero(c));
}

// Columns are read strictly by position. The counter c must advance in the same order as the names
// in Colonne, so adding or moving a column means changing both together.
Movimento leggiRiga(const Riga& r)
{
    Movimento m;
    int c = 0;
    m.ID = r.intero(c++);
    m.NR = r.testo(c++);
    m.Data = data(r, c++);
    m.orario = r.testo(c++);
    m.AMPM = r.testo(c++);
    m.Tipo = r.testo(c++);
    m.Cliente = r.testo(c++);
    m.CodArt = r.testo(c++);
    m.CodBarre = r.intero(c++);
    m.Desc = r.testo(c++);
    m.Tgl = r.testo(c++);
    m.Clr = r.testo(c++);
    m.Stag = r.testo(c++);
    m.Qta = int(r.intero(c++));
    m.Prezzo = importo(r, c++);
    m.Sconto = importo(r, c++);
    m.Totale = importo(r, c++);
    m.AIva = r.testo(c++).toDouble();
    m.Acconto = importo(r, c++);
    m.Contanti = importo(r, c++);
    m.Abbuono = importo(r, c++);
    m.Pos = importo(r, c++);
    m.Sospeso = importo(r, c++);
    m.Entrate = importo(r, c++);
    m.Uscite = importo(r, c++);
    m.Oper = r.testo(c++);
    m.Forn = r.testo(c++);
    m.Marca = r.testo(c++);
    m.Categ = r.testo(c++);
    m.Colloc = r.testo(c++);
    m.RepRg = r.testo(c++);
    m.TabTag = r.testo(c++);
    m.Prenot = int(r.intero(c++));
    m.Prenote = r.testo(c++);
    m.Telnote = r.testo(c++);
    m.DtPag = data(r, c++);
    m.Promoz = int(r.intero(c++));
    m.RigSco = int(r.intero(c++));
    m.BW = int(r.intero(c++));
    m.Blocco = r.testo(c++);
    m.Arrivi = int(r.intero(c++));
    m.PuntoV = r.testo(c++);
    m.OrigPV = r.testo(c++);
    return m;
}

// How the grouped report reads the same criteria differently from the search.
enum class Uso { Ricerca, Raggruppamento };

// The WHERE clause of the criteria with its values; nothing when the criteria can match no row.
struct Condizioni {
    // The condition fragments, later joined with AND. valori holds their placeholders' values in
    // the same order.
    QStringList testo;
    QVariantList valori;
    // Set when a criterion can never match; every reader then skips its query entirely.
    bool nessunaRiga = false;

    // Appends a condition and its values together, so placeholders and values stay aligned.
    void aggiungi(const QString& condizione, const QVariantList& v = {})
    {
        testo << condizione;
        valori << v;
    }
    // An empty value adds no condition.
    void contiene(const QString& colonna, const QString& valore)
    {
        if (!valore.isEmpty())
            aggiungi(SimileA(colonna), {ModelloContiene(valore)});
    }
    // With no conditions this returns an empty string, so the SELECT reads the whole register.
    QString where() const { return testo.isEmpty() ? QString() : QStringLiteral(" WHERE ") + testo.join(QStringLiteral(" AND ")); }
};

Condizioni condizioni(const CriteriMovimenti& c, Uso uso)
{
    Condizioni w;
    const QString codice = c.codice.trimmed();
    // A "*" turns the code into a prefix match on CodArt with all stars removed, so "AB*" matches
    // codes beginning with "AB". A code without stars must match exactly.
    if (codice.contains(u'*'))
        w.aggiungi(SimileA(QStringLiteral("CodArt")), {ModelloInizia(QString(codice).remove(u'*'))});
    else if (!codice.isEmpty())
        w.aggiungi(QStringLiteral("CodArt = ?"), {codice});

    // A barcode that does not parse as a whole number, such as "12A", makes the whole search
    // return no rows instead of being ignored.
    if (const QString barcode = c.barcode.trimmed(); !barcode.isEmpty()) {
        bool numero = false;
        const qlonglong valore = barcode.toLongLong(&numero);
        if (numero)
            w.aggiungi(QStringLiteral("CodBarre = ?"), {valore});
        else
            w.nessunaRiga = true;
    }

    // Both bounds count the day itself: a report "from the 1st to the 31st" includes them both.
    if (c.dal.isValid())
        w.aggiungi(QStringLiteral("Data >= ?"), {c.dal});
    if (c.al.isValid())
        w.aggiungi(QStringLiteral("Data <= ?"), {c.al});

    if (const QString numero = c.numero.trimmed(); !numero.isEmpty())
        w.aggiungi(QStringLiteral("NR = ?"), {numero});

    // The type is trimmed and upper-cased. TipoNonAcquisti selects rows by excluding types; any
    // other type is matched exactly.
    const QString tipo = c.tipo.trimmed().toUpper();
    if (tipo == TipoNonAcquisti) {
        // The grouped report keeps transfers: it skips them itself, variant by variant.
        w.aggiungi(uso == Uso::Ricerca
                       ? QStringLiteral("Tipo NOT LIKE '%ACQUISTO%' AND Tipo NOT LIKE '%SPOSTA%' AND "
                                        "Tipo NOT LIKE '%RESO ACQUISTI%' AND Tipo NOT LIKE '%GIACENZA INIZIALE%'")
                       : QStringLiteral("Tipo NOT LIKE '%ACQUISTO%' AND Tipo NOT LIKE '%RESO ACQUISTI%' AND "
                                        "Tipo NOT LIKE '%GIACENZA INIZIALE%'"));
    } else if (!tipo.isEmpty()) {
        w.aggiungi(QStringLiteral("Tipo = ?"), {tipo});
    }

    // TuttiINegozi means no shop filter. Otherwise the search accepts any PuntoV containing the
    // text, while the grouped report requires an exact match.
    if (const QString negozio = c.negozio.trimmed(); !negozio.isEmpty() && negozio != TuttiINegozi) {
        if (uso == Uso::Ricerca)
            w.contiene(QStringLiteral("PuntoV"), negozio);
        else
            w.aggiungi(QStringLiteral("PuntoV = ?"), {negozio});
    }

    // The name is searched in both supplier and customer. The parentheses keep the OR from mixing
    // with the surrounding ANDs, and the pattern is bound once for each column.
    if (const QString nominativo = c.nominativo.trimmed(); !nominativo.isEmpty())
        w.aggiungi(u'(' + SimileA(QStringLiteral("Forn")) + QStringLiteral(" OR ") + SimileA(QStringLiteral("Cliente")) + u')',
                   {ModelloContiene(nominativo), ModelloContiene(nominativo)});
    w.contiene(QStringLiteral("Stag"), c.stagione.trimmed());
    w.contiene(QStringLiteral("Oper"), c.operatore.trimmed());
    w.contiene(QStringLiteral("Marca"), c.marca.trimmed());
    // Category and location narrow only the search; the grouped report ignores them.
    if (uso == Uso::Ricerca) {
        w.contiene(QStringLiteral("Categ"), c.categoria.trimmed());
        w.contiene(QStringLiteral("Colloc"), c.collocazione.trimmed());
    } else {
        // A row of no article and no variant (a ticket, a cash withdrawal) groups into nothing.
        w.aggiungi(QStringLiteral("(COALESCE(CodBarre, 0) <> 0 OR COALESCE(CodArt, '') <> '')"));
    }
    return w;
}

} // namespace

// True when any criterion would add a condition: a non-blank text field, either date, or a shop
// other than TuttiINegozi. A non-numeric barcode counts too, since it empties the result.
bool CriteriMovimenti::qualcuno() const
{
    const QString n = negozio.trimmed();
    for (const QString* t : {&codice, &barcode, &numero, &tipo, &nominativo, &stagione, &operatore, &marca, &categoria, &collocazione})
        if (!t->trimmed().isEmpty())
            return true;
    return dal.isValid() || al.isValid() || (!n.isEmpty() && n != TuttiINegozi);
}

// Gathers everything ScorriMovimenti streams, so the whole result is held in memory at once.
QList<Movimento> CercaMovimenti(const CriteriMovimenti& criteri)
{
    QList<Movimento> righe;
    ScorriMovimenti(criteri, [&righe](const Movimento& m) { righe << m; });
    return righe;
}

void ScorriMovimenti(const CriteriMovimenti& criteri, const std::function<void(const Movimento&)>& perRiga)
{
    const Condizioni w = condizioni(criteri, Uso::Ricerca);
    if (w.nessunaRiga)
        return;
    // Ordering by Data, orario and then ID gives a fixed order even for rows of the same moment.
    Scorri(QStringLiteral("SELECT ") + Colonne + QStringLiteral(" FROM movimenti") + w.where() +
               QStringLiteral(" ORDER BY Data, orario, ID"),
           w.valori, [&perRiga](const Riga& r) { perRiga(leggiRiga(r)); });
}

void ScorriPerRaggruppamento(const CriteriMovimenti& criteri, const std::function<void(const Movimento&)>& perRiga)
{
    const Condizioni w = condizioni(criteri, Uso::Raggruppamento);
    if (w.nessunaRiga)
        return;
    // Sorting by CodBarre first keeps each variant's rows together, in date order within it.
    Scorri(QStringLiteral("SELECT ") + Colonne + QStringLiteral(" FROM movimenti") + w.where() +
               QStringLiteral(" ORDER BY CodBarre, Data, orario, ID"),
           w.valori, [&perRiga](const Riga& r) { perRiga(leggiRiga(r)); });
}

// Same filter and order as ScorriMovimenti, but reading only the ID column.
QList<qlonglong> CercaIdMovimenti(const CriteriMovimenti& criteri)
{
    QList<qlonglong> id;
    const Condizioni w = condizioni(criteri, Uso::Ricerca);
    if (w.nessunaRiga)
        return id;
    Scorri(QStringLiteral("SELECT ID FROM movimenti") + w.where() + QStringLiteral(" ORDER BY Data, orario, ID"), w.valori,
           [&id](const Riga& r) { id << r.intero(0); });
    return id;
}

QList<Movimento> LeggiMovimenti(const QList<qlonglong>& id)
{
    // A few hundred values a statement: well within what either engine binds at once.
    constexpr qsizetype Blocco = 500;
    // Rows come back in no set order, so they are gathered in a hash by ID. They are then emitted
    // in the order of id: an ID with no row is left out, and a repeated ID appears each time it is
    // listed.
    QHash<qlonglong, Movimento> letti;
    for (qsizetype inizio = 0; inizio < id.size(); inizio += Blocco) {
        const QList<qlonglong> parte = id.mid(inizio, Blocco);
        QVariantList valori;
        for (qlonglong n : parte)
            valori << n;
        // One "?" per ID in the slice: three IDs give "?,?,?".
        const QString segnaposti = QStringList(parte.size(), QStringLiteral("?")).join(u',');
        Scorri(QStringLiteral("SELECT ") + Colonne + QStringLiteral(" FROM movimenti WHERE ID IN (") + segnaposti + u')',
               valori, [&letti](const Riga& r) {
                   Movimento m = leggiRiga(r);
                   letti.insert(m.ID, std::move(m));
               });
    }
    QList<Movimento> righe;
    righe.reserve(letti.size());
    for (qlonglong n : id)
        if (auto trovato = letti.constFind(n); trovato != letti.cend())
            righe << *trovato;
    return righe;
}

// Returns nullopt when no row has that ID.
std::optional<Movimento> LeggiMovimento(qlonglong id)
{
    std::optional<Movimento> riga;
    Scorri(QStringLiteral("SELECT ") + Colonne + QStringLiteral(" FROM movimenti WHERE ID = ?"), {id},
           [&riga](const Riga& r) { riga = leggiRiga(r); });
    return riga;
}

// A function-local static list built once, on the first call. It is kept in alphabetical order and
// upper case, the form condizioni compares types in.
const QStringList& TipiMovimento()
{
    static const QStringList tipi = {
        "ABBUONO", "ACCONTO", "ACQUISTO", "AUTOCONSUMO", "DDT", "EVADI", "FATTURA", "GIACENZA INIZIALE",
        "INCASSO PRENOTA", "INCASSO SU RITIRO", "INCASSO TICKET", "MERCE DIFETTOSA", "NOTA DI CONSEGNA", "ORDINE",
        "PRELIEVO ACCONTO", "PRELIEVO CONTANTI", "PRENOTA", "PREVENTIVO RIPARAZIONE", "RESO", "RESO ACQUISTI",
        "RETTIFICA CARICO", "RETTIFICA SCARICO", "RICEVUTA", "SCHEDA DI RIPARAZIONE", "SCONTRINO", "SOSPESO", "TICKET", "VENDITA",
        "VENDITA PRENOTA",
    };
    return tipi;
}
