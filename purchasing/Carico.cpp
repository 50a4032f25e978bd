/*
 * Turns goods receipts into register rows and posts them. A single line or each cell of a colour ×
 * size grid becomes a Movimento: rigaComune fills the fields both kinds share, and magazzini picks
 * the warehouses. CalcolaImporti sets the discount and the value. SalvaCarico and SalvaGriglia
 * write inside a Transazione that RiprovaSeStallo may run again, so each attempt reads the article
 * afresh. SalvaGriglia first creates any missing variants, then moves the article counters by the
 * grid's sum, then each variant column, and numbers the rows last. AdeguaGiacenze turns counted
 * quantities into adjustments. The remaining helpers serve the screen's lookups.
 */
#include "purchasing/Carico.h"

#include "core/Limiti.h"
#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "stock/Magazzini.h"
#include "stock/RegolePrezzi.h"
#include "stock/Rettifica.h"
#include "tables/TabelleTaglie.h"

#include <QSet>
#include <QTime>
#include <cmath>

namespace {

// An order's rows are kept on the orders warehouse (see magazzini). Purchases and orders both
// count as goods arriving, so their grid rows name the supplier as Cliente.
const QString TipoAcquisto = QStringLiteral("ACQUISTO");
const QString TipoOrdine = QStringLiteral("ORDINE");

QDate dataDocumento(const TestataCarico& t)
{
    // A header without a valid date falls back to the session's working date at the moment the row
    // is built.
    return t.data.isValid() ? t.data : sessione().DataLavoro;
}

Money comeImporto(double percento)
{
    // A percent held as a double becomes Money units, rounded to the nearest unit by llround.
    return Money::fromUnits(std::llround(percento * Money::Scala));
}

// What a goods row and a grid cell share.
Movimento rigaComune(const TestataCarico& t, const ArticoloCarico& a, int qta)
{
    Movimento m;
    m.Data = dataDocumento(t);
    m.Tipo = t.tipo;
    m.orario = t.ora.toString(QStringLiteral("HH:mm"));
    m.AMPM = TurnoDi(t.ora);
    m.CodArt = a.Codice;
    m.Qta = qta;
    m.AIva = double(float(a.Iva));
    m.Oper = t.operatore;
    m.Stag = t.stagione;
    m.Marca = a.Marca;
    return m;
}

// Orders are kept on the orders warehouse, the other kinds on the warehouse the goods enter.
// The row's own warehouse (OrigPV) is the one whose column it moves, so that the recalculation
// from the register finds the stock the posting left.
void magazzini(Movimento& m, int magazzino)
{
    const QString sigla = sessione().magazzino(magazzino).Sigla;
    // Only the first two characters of the orders warehouse are kept. The other kinds post on the
    // row's own warehouse code.
    m.PuntoV = m.Tipo == TipoOrdine ? sessione().MagazzinoOrdini.left(2) : sigla;
    m.OrigPV = sigla;
}

QString testoSql(const QSqlRecord& r, const char* campo)
{
    // The field is found by name, not by position, and its text goes through TestoPulito.
    return TestoPulito(r.value(QString::fromLatin1(campo)));
}

// The variants of every colour × size of the grid, created where the article has none yet.
QMap<std::pair<int, int>, qlonglong> variantiGriglia(const QString& codice, const GrigliaCarico& g)
{
    // Variants already stored are loaded first, so CreaVariante runs only for pairs the article
    // lacks. For example, with sizes {"S","","M"}, colour 3 and a stored (0,3), only (2,3) is
    // created; size 1 has no label and gets no variant.
    QMap<std::pair<int, int>, qlonglong> barcode; // (taglia, colore)
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT CT, CC, CodBarre FROM TabTag WHERE Codice = ?"), {codice}); q.next();)
        barcode.insert({q.value(0).toInt(), q.value(1).toInt()}, q.value(2).toLongLong());
    for (auto c = g.colori.cbegin(); c != g.colori.cend(); ++c)
        for (int t = 0; t < g.taglie.size(); ++t)
            if (!g.taglie[t].isEmpty() && !barcode.contains({t, c.key()}))
                barcode.insert({t, c.key()}, CreaVariante(codice, t, g.taglie[t], c.key(), c.value()));
    return barcode;
}

} // namespace

const QStringList& TipiCarico()
{
    // The first kind is the default: the screen checks it on opening and falls back to it.
    static const QStringList tipi = {TipoAcquisto, TipoOrdine, QStringLiteral("RESO ACQUISTI"), QStringLiteral("MERCE DIFETTOSA")};
    return tipi;
}

ImportiCarico CalcolaImporti(Money prezzo, int quantita, Money sconto1, Money sconto2)
{
    ImportiCarico i;
    // Discounts arrive as Money and are turned back into plain percents before they are combined.
    const double s1 = double(sconto1.units()) / Money::Scala;
    const double s2 = double(sconto2.units()) / Money::Scala;
    // ComponiPercento runs only for a positive second discount, so a negative second discount is
    // ignored rather than added.
    i.sconto = s2 <= 0 ? s1 : ComponiPercento(s1, s2);
    i.lordo = prezzo * quantita;
    i.importoSconto = i.lordo.percent(i.sconto);
    return i;
}

std::optional<ArticoloCarico> LeggiArticoloCarico(const QString& codice)
{
    // Iva, Acquisto and CodBarre are read by position (2, 3, 5), so the column order of this
    // SELECT must stay as it is.
    const auto r = PrimaRiga(QStringLiteral("SELECT Codice, Descrizione, Iva, Acquisto, TabTag, CodBarre, F1, PuntoV, Marca, "
                                            "Categ, Colloc FROM anag WHERE Codice = ?"),
                             {codice});
    // No anag row gives nullopt, and the callers read that as "article not found".
    if (!r)
        return std::nullopt;
    ArticoloCarico a;
    a.Codice = testoSql(*r, "Codice");
    a.Descrizione = testoSql(*r, "Descrizione");
    a.Iva = r->value(2).toDouble();
    a.Acquisto = Money::fromDb(r->value(3));
    a.TabTag = testoSql(*r, "TabTag");
    a.CodBarre = r->value(5).toLongLong();
    a.F1 = testoSql(*r, "F1");
    a.PuntoV = testoSql(*r, "PuntoV");
    a.Marca = testoSql(*r, "Marca");
    a.Categ = testoSql(*r, "Categ");
    a.Colloc = testoSql(*r, "Colloc");
    return a;
}

Movimento MovimentoCarico(const TestataCarico& t, const ArticoloCarico& a, const RigaCarico& r)
{
    const ImportiCarico i = CalcolaImporti(r.prezzo, r.quantita, t.sconto1, t.sconto2);
    Movimento m = rigaComune(t, a, r.quantita);
    m.NR = t.numeroDocumento;
    m.Forn = t.fornitore.trimmed();
    // An article without a size table posts its own barcode. A sized one posts the chosen
    // variant's barcode, size and colour.
    m.CodBarre = a.TabTag.isEmpty() ? a.CodBarre : r.barcode;
    m.Prezzo = r.prezzo;
    m.Sconto = comeImporto(i.sconto);
    m.Totale = i.totale();
    m.Desc = a.Descrizione.left(15);
    if (!a.TabTag.isEmpty()) {
        m.Tgl = r.taglia;
        m.Clr = r.colore;
    }
    m.Categ = a.Categ;
    m.Colloc = a.Colloc;
    magazzini(m, r.magazzino);
    return m;
}

int GrigliaCarico::totale() const
{
    int n = 0;
    // Only postable cells count, so negative quantities and cells in unlabelled sizes are left out
    // of the total.
    for (const CellaCarico& c : celle)
        if (postabile(c))
            n += c.quantita;
    return n;
}

bool GrigliaCarico::postabile(const CellaCarico& c) const
{
    // QStringList::value returns an empty label for an out-of-range size index, so such a cell is
    // never postable.
    return c.quantita > 0 && !taglie.value(c.taglia).isEmpty() && colori.contains(c.colore);
}

Movimento MovimentoTaglia(const TestataCarico& t, const ArticoloCarico& a, const GrigliaCarico& g, const CellaCarico& c,
                          qlonglong barcode, const QString& nr)
{
    // A grid with no typed price posts at the article's cost.
    const Money prezzo = g.prezzo.value_or(a.Acquisto);
    const double sconto = CalcolaImporti(prezzo, c.quantita, t.sconto1, t.sconto2).sconto;
    Movimento m = rigaComune(t, a, c.quantita);
    m.NR = nr;
    const bool merceInArrivo = t.tipo == TipoAcquisto || t.tipo == TipoOrdine;
    // An empty supplier falls back to the article's first supplier, F1. Kinds other than purchase
    // and order write the kind's name as Cliente.
    const QString fornitore = t.fornitore.trimmed().isEmpty() ? a.F1 : t.fornitore.trimmed();
    m.Cliente = (merceInArrivo ? fornitore : t.tipo).left(25);
    m.Forn = a.F1.left(15);
    m.CodBarre = barcode;
    m.Prezzo = prezzo;
    m.Sconto = comeImporto(sconto);
    m.Totale = TotalePerUnita(prezzo, c.quantita, sconto);
    m.Desc = a.Descrizione.left(30);
    m.Tgl = g.taglie.value(c.taglia);
    m.Clr = g.colori.value(c.colore).left(16);
    magazzini(m, c.magazzino);
    return m;
}

QList<Movimento> MovimentiGriglia(const TestataCarico& t, const ArticoloCarico& a, const GrigliaCarico& g,
                                  const QMap<std::pair<int, int>, qlonglong>& barcode, const QString& nr)
{
    QList<Movimento> righe;
    for (const CellaCarico& c : g.celle)
        if (g.postabile(c))
            righe << MovimentoTaglia(t, a, g, c, barcode.value({c.taglia, c.colore}), nr);
    return righe;
}

bool TabellaTaglieMancante(const ArticoloCarico& a)
{
    // True only when the article names a table, that table is missing from tagclr, and the article
    // has no TabTag rows yet.
    return !a.TabTag.isEmpty() && !Valore(QStringLiteral("SELECT 1 FROM tagclr WHERE TRIM(ID) = ?"), {a.TabTag}).isValid()
           && !Valore(QStringLiteral("SELECT 1 FROM TabTag WHERE Codice = ? LIMIT 1"), {a.Codice}).isValid();
}

QStringList TaglieCarico(const QString& tabTag, const MatriceVarianti& varianti)
{
    const QStringList etichette = EtichetteTaglie(tabTag);
    // The variants' last size counts only when they have at least one colour. Otherwise the
    // columns stop at the table's last label.
    int ultima = varianti.ultimoColore >= 0 ? varianti.ultimaTaglia : -1;
    for (int t = 0; t < etichette.size(); ++t)
        if (!etichette[t].isEmpty())
            ultima = std::max(ultima, t);
    QStringList taglie;
    for (int t = 0; t <= ultima; ++t)
        taglie << (etichette.value(t).isEmpty() ? varianti.taglie.value(t).trimmed() : etichette[t]);
    return taglie;
}

EsitoCarico SalvaCarico(const TestataCarico& t, const QString& codice, const RigaCarico& r)
{
    // The checks run before the transaction. Zero is refused here, while a negative quantity goes
    // on to LimiteRiga.
    if (r.quantita == 0)
        return EsitoCarico::QuantitaZero;
    if (!LimiteRiga(r.quantita, r.prezzo).isEmpty())
        return EsitoCarico::FuoriLimite;
    // The whole lambda may run more than once on a stall, so the article is read inside it and
    // each attempt posts on current data.
    return RiprovaSeStallo([&] {
        Transazione tx;
        const auto a = LeggiArticoloCarico(codice);
        if (!a)
            return EsitoCarico::ArticoloAssente;
        RegistraMovimento(MovimentoCarico(t, *a, r));
        tx.conferma();
        return EsitoCarico::Registrato;
    });
}

QString SalvaGriglia(const TestataCarico& t, const QString& codice, const GrigliaCarico& g)
{
    // No postable quantity means nothing is posted and the result is empty, which is the same as
    // an absent article.
    if (g.totale() == 0)
        return {};
    for (const CellaCarico& c : g.celle)
        if (!LimiteRiga(c.quantita, Money()).isEmpty())
            return {};
    return RiprovaSeStallo([&] {
        Transazione tx;
        const auto a = LeggiArticoloCarico(codice);
        if (!a)
            return QString();
        const EffettoStock effetto = EffettoDi(t.tipo);
        // The article row first, then its variants: the order the till takes them in, so that a
        // sale of the same article waits instead of deadlocking. The counters move once for the
        // whole grid, by what its rows add up to.
        Movimento tutte = rigaComune(t, *a, 0);
        // This first pass only adds up quantities and totals, and its barcodes are all 0. Variants
        // are created later, after the article row has been moved.
        for (const Movimento& m : MovimentiGriglia(t, *a, g, {}, QString())) {
            tutte.Qta += m.Qta;
            tutte.Totale += m.Totale;
        }
        EffettoStock contatori = effetto;
        // Without the variant part, the effect moves the article counters alone, once for the
        // whole grid.
        contatori.variante.clear();
        MuoviMerce(tutte, contatori);
        QList<Movimento> righe = MovimentiGriglia(t, *a, g, variantiGriglia(codice, g), QString());
        // Each variant row then moves only its own column, so the article counters are not moved a
        // second time.
        const EffettoStock soloVariante{effetto.variante};
        for (const Movimento& m : righe)
            MuoviMerce(m, soloVariante);
        // The registration number last: the counter is held for the shortest time.
        const QString nr = t.numeroDocumento.isEmpty() ? QString::number(NuovoNrMov()) : t.numeroDocumento.left(16);
        for (Movimento& m : righe) {
            m.NR = nr;
            ScriviMovimento(m);
        }
        tx.conferma();
        return nr;
    });
}

void AdeguaGiacenze(const QString& codice, const GrigliaCarico& g)
{
    RiprovaSeStallo([&] {
        Transazione tx;
        const QMap<std::pair<int, int>, qlonglong> barcode = variantiGriglia(codice, g);
        QList<GiacenzaContata> contate;
        for (const CellaCarico& c : g.celle)
            if (const qlonglong b = barcode.value({c.taglia, c.colore}))
                contate << GiacenzaContata{b, c.magazzino, c.quantita};
        // Each adjustment carries the working date, the current time and the session's default
        // operator, not the receipt header.
        RettificaGiacenze(codice, contate, {sessione().DataLavoro, QTime::currentTime(), sessione().OperatorePredefinito});
        tx.conferma();
    });
}

std::optional<QString> ColoreSenzaGiacenza(const QString& codice)
{
    QMap<int, QString> colori;
    QSet<int> conGiacenza;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT CC, DC, %1 FROM TabTag WHERE Codice = ? ORDER BY CC").arg(ColonneGiacenza()), {codice});
         q.next();) {
        const int cc = q.value(0).toInt();
        colori.insert(cc, TestoPulito(q.value(1)));
        for (int n = 0; n < NumeroColonneMagazzino; ++n)
            if (q.value(2 + n).toInt() != 0)
                conGiacenza.insert(cc);
    }
    // QMap keeps colours in CC order, so the lowest colour index without stock is returned.
    for (auto c = colori.cbegin(); c != colori.cend(); ++c)
        if (!conGiacenza.contains(c.key()))
            return c.value();
    return std::nullopt;
}

QList<OperatoreCarico> OperatoriCarico()
{
    QList<OperatoreCarico> elenco;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT ID, Nome, PV FROM venditore ORDER BY ID")); q.next();)
        elenco << OperatoreCarico{q.value(0).toLongLong(), TestoPulito(q.value(1)), TestoPulito(q.value(2))};
    return elenco;
}

QString OperatoreDigitato(const QList<OperatoreCarico>& operatori, const QString& testo, const QString& siglaPV)
{
    // Text that is not a badge is returned as typed, only trimmed and upper-cased.
    const QString t = testo.trimmed().toUpper();
    if (!t.startsWith(QStringLiteral("OP0")))
        return t;
    // The number is read from the last four characters: "op0012" becomes "OP0012", "0012", and so
    // 12. A badge that fails to parse gives 0.
    const qlonglong id = t.right(4).toLongLong();
    // The operator must match both the ID and this store's code. Otherwise the result is empty and
    // the caller treats it as missing.
    for (const OperatoreCarico& o : operatori)
        if (o.PV == siglaPV && o.ID == id)
            return o.Nome;
    return {};
}
