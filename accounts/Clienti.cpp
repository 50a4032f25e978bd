/*
 * Reads and writes the partners' table through one shared list of its 43 non-ID columns. The
 * reader takes a row by position in that order after the ID, the value builder yields the same
 * count in the same order, and the save pairs the two index by index, so all three must change
 * together. Listing, lookup by name and the search window run their queries through Scorri, which
 * hands each result row to a callback. A save is checked against column widths, then runs in a
 * transaction that updates by ID and falls back to an insert.
 */
#include "accounts/Clienti.h"

#include "db/Database.h"
#include "db/Scansione.h"

#include <algorithm>

namespace {

// Every column of the row but the ID, in the table's order: the reader's positions and the
// writer's fields, so that the two never drift apart.
const QStringList& colonne()
{
    // Built once on first call and shared by every query. Its count, 43, must equal what valori()
    // returns, because SalvaCliente reads v[i] for each name here.
    static const QStringList nomi = {
        QStringLiteral("Tipo"),     QStringLiteral("Nominativo"), QStringLiteral("Titol"),    QStringLiteral("Via"),
        QStringLiteral("Cap"),      QStringLiteral("Citta"),      QStringLiteral("Prov"),     QStringLiteral("List"),
        QStringLiteral("PIva"),     QStringLiteral("CodFisc"),    QStringLiteral("Tel"),      QStringLiteral("Tel2"),
        QStringLiteral("Tel3"),     QStringLiteral("Cell"),       QStringLiteral("Cell2"),    QStringLiteral("Fax"),
        QStringLiteral("Fidelity"), QStringLiteral("Dest"),       QStringLiteral("Dest2"),    QStringLiteral("Sito"),
        QStringLiteral("EMail"),    QStringLiteral("Note"),       QStringLiteral("Sconto1"),  QStringLiteral("Sconto2"),
        QStringLiteral("Pagam"),    QStringLiteral("Banca"),      QStringLiteral("Noleggio"), QStringLiteral("DataLettura"),
        QStringLiteral("Periodo"),  QStringLiteral("Canon"),      QStringLiteral("CostoB"),   QStringLiteral("CostoC"),
        QStringLiteral("ContatB"),  QStringLiteral("ContatC"),    QStringLiteral("CopieB"),   QStringLiteral("CopieC"),
        QStringLiteral("Canon1"),   QStringLiteral("CostoB1"),    QStringLiteral("CostoC1"),  QStringLiteral("ContatB1"),
        QStringLiteral("ContatC1"), QStringLiteral("CopieB1"),    QStringLiteral("CopieC1"),
    };
    return nomi;
}

// Texts go out trimmed; the price list, discounts and meters go as they are; the rental flag goes
// as 0 or 1; money goes through toDb(). An invalid reading date becomes a null of date type, so
// the column receives NULL rather than a value.
QVariantList valori(const Cliente& c)
{
    const auto t = [](const QString& s) { return QVariant(s.trimmed()); };
    return {t(c.Tipo),     t(c.Nominativo), t(c.Titol),      t(c.Via),
            t(c.Cap),      t(c.Citta),      t(c.Prov),       c.List,
            t(c.PIva),     t(c.CodFisc),    t(c.Tel),        t(c.Tel2),
            t(c.Tel3),     t(c.Cell),       t(c.Cell2),      t(c.Fax),
            t(c.Fidelity), t(c.Dest),       t(c.Dest2),      t(c.Sito),
            t(c.EMail),    t(c.Note),       c.Sconto1,       c.Sconto2,
            t(c.Pagam),    t(c.Banca),      int(c.Noleggio),
            c.DataLettura.isValid() ? QVariant(c.DataLettura) : QVariant(QMetaType(QMetaType::QDate)),
            t(c.Periodo),  c.Canon.toDb(),  c.CostoB.toDb(), c.CostoC.toDb(),
            c.ContatB,     c.ContatC,       c.CopieB,        c.CopieC,
            c.Canon1.toDb(), c.CostoB1.toDb(), c.CostoC1.toDb(), c.ContatB1,
            c.ContatC1,    c.CopieB1,       c.CopieC1};
}

// Each lambda reads the column at i and then advances i. The order of the assignments below is
// therefore the column order of "SELECT ID, " followed by colonne(), and moving one line shifts
// every field after it.
Cliente leggi(const Riga& r)
{
    int i = 0;
    const auto testo = [&] { return r.testo(i++); };
    const auto intero = [&] { return int(r.intero(i++)); };
    const auto soldi = [&] { return Money::fromUnits(r.intero(i++)); };
    Cliente c;
    c.ID = r.intero(i++);
    c.Tipo = testo();
    c.Nominativo = testo();
    c.Titol = testo();
    c.Via = testo();
    c.Cap = testo();
    c.Citta = testo();
    c.Prov = testo();
    c.List = intero();
    c.PIva = testo();
    c.CodFisc = testo();
    c.Tel = testo();
    c.Tel2 = testo();
    c.Tel3 = testo();
    c.Cell = testo();
    c.Cell2 = testo();
    c.Fax = testo();
    c.Fidelity = testo();
    c.Dest = testo();
    c.Dest2 = testo();
    c.Sito = testo();
    c.EMail = testo();
    c.Note = testo();
    // Discounts are read as text and converted; a text that is not a number gives 0.
    c.Sconto1 = testo().toDouble();
    c.Sconto2 = testo().toDouble();
    c.Pagam = testo();
    c.Banca = testo();
    // Any nonzero stored value counts as a rental.
    c.Noleggio = intero() != 0;
    // Only the first ten characters are parsed, so a stored value with a time after the day still
    // yields the day, and NULL gives an invalid date. This column is read without a lambda, hence
    // the explicit step below.
    c.DataLettura = r.nullo(i) ? QDate() : QDate::fromString(r.testo(i).left(10), Qt::ISODate);
    ++i;
    c.Periodo = testo();
    c.Canon = soldi();
    c.CostoB = soldi();
    c.CostoC = soldi();
    c.ContatB = intero();
    c.ContatC = intero();
    c.CopieB = intero();
    c.CopieC = intero();
    c.Canon1 = soldi();
    c.CostoB1 = soldi();
    c.CostoC1 = soldi();
    c.ContatB1 = intero();
    c.ContatC1 = intero();
    c.CopieB1 = intero();
    c.CopieC1 = intero();
    return c;
}

// Only ASCII 0 to 9 count. An empty text passes, which CercaNellElenco rules out before calling.
bool soloCifre(const QString& testo)
{
    return std::all_of(testo.begin(), testo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Blank entries are skipped; the kept ones stay untrimmed, in query order.
QStringList primaColonnaNonVuota(const QString& sql)
{
    QStringList voci;
    Scorri(sql, {}, [&](const Riga& r) {
        const QString voce = r.testo(0);
        if (!voce.trimmed().isEmpty())
            voci << voce;
    });
    return voci;
}

} // namespace

// With Tutti there is no WHERE. Otherwise Tipo must be exactly "C" or "F", so a partner stored as
// "X" shows only under Tutti. ID breaks ties between equal names.
QList<Cliente> ElencoClienti(TipiClienti tipi)
{
    QString sql = QStringLiteral("SELECT ID, ") + colonne().join(QStringLiteral(", ")) + QStringLiteral(" FROM Clienti");
    QVariantList filtro;
    if (tipi != TipiClienti::Tutti) {
        sql += QStringLiteral(" WHERE Tipo = ?");
        filtro << (tipi == TipiClienti::Clienti ? QStringLiteral("C") : QStringLiteral("F"));
    }
    sql += QStringLiteral(" ORDER BY Nominativo, ID");
    QList<Cliente> elenco;
    Scorri(sql, filtro, [&](const Riga& r) { elenco << leggi(r); });
    return elenco;
}

// Returns the index of the first partner that matches, scanning in list order. For example "0042"
// is compared whole with Fidelity, so it finds a card "0042" but not "42"; "ross" finds any name
// containing it, in any case.
int CercaNellElenco(const QList<Cliente>& elenco, const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return -1;
    const bool tessera = soloCifre(t);
    for (int i = 0; i < elenco.size(); ++i)
        if (tessera ? elenco[i].Fidelity == t : elenco[i].Nominativo.contains(t, Qt::CaseInsensitive))
            return i;
    return -1;
}

// When several options are set, the first one wins: customer over supplier over both. A blank
// current type becomes "X".
QString TipoDalleOpzioni(bool cliente, bool fornitore, bool entrambi, const QString& tipoAttuale)
{
    if (cliente)
        return QStringLiteral("C");
    if (fornitore)
        return QStringLiteral("F");
    if (entrambi)
        return QStringLiteral("X");
    return tipoAttuale.trimmed().isEmpty() ? QStringLiteral("X") : tipoAttuale;
}

// Built once; each code is what Periodo stores for that option.
const QList<PeriodoNoleggio>& PeriodiNoleggio()
{
    static const QList<PeriodoNoleggio> periodi = {
        {QStringLiteral("M"), QStringLiteral("Mensile")},
        {QStringLiteral("T"), QStringLiteral("Trimestrale")},
        {QStringLiteral("Q"), QStringLiteral("Quadrimestrale")},
        {QStringLiteral("S"), QStringLiteral("Semestrale")},
        {QStringLiteral("A"), QStringLiteral("Annuale")},
    };
    return periodi;
}

// Every field is checked against its column width before the transaction opens, so a refusal
// writes nothing and returns ID 0 with the field's name.
EsitoSalvaCliente SalvaCliente(const Cliente& cliente)
{
    const QStringList& nomi = colonne();
    const QVariantList v = valori(cliente);
    Campi campi;
    for (int i = 0; i < nomi.size(); ++i)
        campi.append({nomi[i], v[i]});
    if (const auto campo = CampoTroppoLungo(QStringLiteral("Clienti"), campi))
        return {0, *campo};

    Transazione t;
    // A new partner (ID 0) skips the UPDATE. An existing one is updated by ID, which is appended
    // after the 43 values to fill the last placeholder.
    qlonglong id = cliente.ID;
    // A partner another workstation deleted meanwhile comes back as a new row rather than the
    // clerk's typing being lost.
    if (id == 0
        || Esegui(QStringLiteral("UPDATE Clienti SET ") + nomi.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE ID = ?"),
                  QVariantList(v) << id)
                   .numRowsAffected()
               == 0)
        id = Inserisci(QStringLiteral("Clienti"), campi);
    // The commit follows the fallback insert as well, so the update attempt and the insert land
    // together.
    t.conferma();
    return {id, {}};
}

// The partner is found by name, so every row carrying that name is updated. Values follow the
// placeholders' order: the two meters, the date only when valid, the second machine's meters only
// with conSeconda, and the name last.
void AggiornaContatoriNoleggio(const QString& nominativo, const ContatoriNoleggio& c)
{
    QString sql = QStringLiteral("UPDATE Clienti SET ContatB = ?, ContatC = ?");
    QVariantList valori = {c.ContatB, c.ContatC};
    if (c.DataLettura.isValid()) {
        sql += QStringLiteral(", DataLettura = ?");
        valori << c.DataLettura;
    }
    if (c.conSeconda) {
        sql += QStringLiteral(", ContatB1 = ?, ContatC1 = ?");
        valori << c.ContatB1 << c.ContatC1;
    }
    Esegui(sql + QStringLiteral(" WHERE Nominativo = ?"), valori << nominativo);
}

// Reads at most one row, the lowest ID with exactly that name. The optional stays empty when no
// row matches.
std::optional<Cliente> ClienteNominato(const QString& nominativo)
{
    std::optional<Cliente> trovato;
    Scorri(QStringLiteral("SELECT ID, ") + colonne().join(QStringLiteral(", "))
               + QStringLiteral(" FROM Clienti WHERE Nominativo = ? ORDER BY ID LIMIT 1"),
           {nominativo}, [&](const Riga& r) { trovato = leggi(r); });
    return trovato;
}

// Removes by ID only; other partners sharing the name stay.
void EliminaCliente(qlonglong id)
{
    Esegui(QStringLiteral("DELETE FROM Clienti WHERE ID = ?"), {id});
}

// Each of the six searched columns gets one SimileA condition, joined by OR. The same
// ModelloContiene pattern is bound six times, once per placeholder.
QList<RigaRicercaCliente> RicercaClienti(const QString& chiave, OrdineRicercaClienti ordine)
{
    static const QStringList cercate = {QStringLiteral("Nominativo"), QStringLiteral("Titol"), QStringLiteral("Citta"),
                                        QStringLiteral("Prov"),       QStringLiteral("PIva"),  QStringLiteral("CodFisc")};
    QStringList condizioni;
    for (const QString& colonna : cercate)
        condizioni << SimileA(colonna);
    // An order not listed falls back to the name; Nominativo then ID settle ties.
    const QString perOrdine = ordine == OrdineRicercaClienti::Titolare ? QStringLiteral("Titol")
        : ordine == OrdineRicercaClienti::Citta                        ? QStringLiteral("Citta")
        : ordine == OrdineRicercaClienti::Provincia                    ? QStringLiteral("Prov")
                                                                       : QStringLiteral("Nominativo");
    // The window reloads on every key typed, and every row is matched anyway. Sorting on an
    // expression keeps SQLite from walking the name index to spare the sort, which jumps to the
    // table for each partner and costs several times reading it once and sorting what matched.
    const QString sql = QStringLiteral("SELECT Nominativo, Titol, Citta, Prov, PIva, CodFisc FROM Clienti WHERE ")
        + condizioni.join(QStringLiteral(" OR ")) + QStringLiteral(" ORDER BY ") + perOrdine
        + QStringLiteral(" || '', Nominativo, ID");
    QList<RigaRicercaCliente> righe;
    // Columns are read by position, in the SELECT's order.
    Scorri(sql, QVariantList(cercate.size(), ModelloContiene(chiave)), [&](const Riga& r) {
        righe.append({r.testo(0), r.testo(1), r.testo(2), r.testo(3), r.testo(4), r.testo(5)});
    });
    return righe;
}

QStringList ElencoPagamenti()
{
    // Shared by both lists: first column only, blank rows dropped, in table order by ID.
    return primaColonnaNonVuota(QStringLiteral("SELECT Descr FROM pagam ORDER BY ID"));
}

QStringList ElencoBanche()
{
    return primaColonnaNonVuota(QStringLiteral("SELECT Codice FROM banca ORDER BY ID"));
}
