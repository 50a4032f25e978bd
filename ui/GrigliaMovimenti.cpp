/*
 * Provides two table models over register rows that share one set of column definitions.
 * ModelloMovimenti holds the rows the screen hands it. ModelloMovimentiPerId holds only IDs and
 * fetches rows through its Lettura function, a block of RigheBlocco at a time, as the view asks
 * for cells. Both answer cells through valore and captions through titolo. The blocks fetched are
 * cached in blocchi_ by block number, with usati_ listing them least recently used first, up to
 * BlocchiTenuti blocks. imposta, aggiorna and rimuovi discard any block that no longer lines up
 * with id_.
 */
#include "ui/GrigliaMovimenti.h"

#include "ui/Controlli.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// Only the alignment and display roles get an answer; every other role returns an empty QVariant.
QVariant valore(const ColonnaMovimenti& c, const Movimento& m, int ruolo)
{
    if (ruolo == Qt::TextAlignmentRole)
        return c.aDestra ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (ruolo != Qt::DisplayRole)
        return {};
    return c.testo(m);
}

QVariant titolo(const QList<ColonnaMovimenti>& colonne, int sezione, Qt::Orientation verso, int ruolo)
{
    if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 || sezione >= colonne.size())
        return {};
    return colonne[sezione].titolo;
}

} // namespace

ModelloMovimenti::ModelloMovimenti(QList<ColonnaMovimenti> colonne, QObject* padre)
    : QAbstractTableModel(padre), colonne_(std::move(colonne))
{
}

void ModelloMovimenti::imposta(QList<Movimento> righe)
{
    beginResetModel();
    righe_ = std::move(righe);
    endResetModel();
}

void ModelloMovimenti::aggiorna(QList<Movimento> righe)
{
    // A change in row count needs a full reset, because dataChanged cannot report rows added or
    // removed.
    if (righe.size() != righe_.size())
        return imposta(std::move(righe));
    righe_ = std::move(righe);
    // Announcing a change over the whole grid instead of resetting lets the view keep its current
    // row. An empty list is skipped because index(-1, …) would be invalid.
    if (!righe_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void ModelloMovimenti::rimuovi(int riga)
{
    if (riga < 0 || riga >= rowCount())
        return;
    beginRemoveRows({}, riga, riga);
    righe_.removeAt(riga);
    endRemoveRows();
}

int ModelloMovimenti::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(righe_.size());
}

int ModelloMovimenti::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(colonne_.size());
}

QVariant ModelloMovimenti::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount())
        return {};
    return valore(colonne_[indice.column()], righe_[indice.row()], ruolo);
}

QVariant ModelloMovimenti::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    const QVariant t = titolo(colonne_, sezione, verso, ruolo);
    return t.isValid() ? t : QAbstractTableModel::headerData(sezione, verso, ruolo);
}

ModelloMovimentiPerId::ModelloMovimentiPerId(QList<ColonnaMovimenti> colonne, Lettura leggi, QObject* padre)
    : QAbstractTableModel(padre), colonne_(std::move(colonne)), leggi_(std::move(leggi))
{
}

void ModelloMovimentiPerId::imposta(QList<qlonglong> id)
{
    beginResetModel();
    id_ = std::move(id);
    // The cache is cleared inside the reset, so no block built from the old IDs is ever served.
    dimentica();
    endResetModel();
}

void ModelloMovimentiPerId::aggiorna()
{
    // Once the cache is empty, the next data call fetches every visible block again through
    // leggi_.
    dimentica();
    if (!id_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void ModelloMovimentiPerId::rimuovi(int riga)
{
    if (riga < 0 || riga >= rowCount())
        return;
    beginRemoveRows({}, riga, riga);
    id_.removeAt(riga);
    // The rows after it move up a place: every block from its own on begins elsewhere now.
    const int primo = riga / RigheBlocco;
    for (auto i = blocchi_.begin(); i != blocchi_.end();)
        i = i.key() >= primo ? blocchi_.erase(i) : std::next(i);
    usati_.removeIf([primo](int b) { return b >= primo; });
    endRemoveRows();
}

Movimento ModelloMovimentiPerId::riga(int riga) const
{
    if (riga < 0 || riga >= rowCount())
        return {};
    // QList::value returns an empty Movimento if the block turns out shorter than expected.
    return blocco(riga / RigheBlocco).value(riga % RigheBlocco);
}

const QList<Movimento>& ModelloMovimentiPerId::blocco(int numero) const
{
    if (auto trovato = blocchi_.constFind(numero); trovato != blocchi_.cend()) {
        // A cache hit moves the block to the end of usati_, marking it the most recently used.
        usati_.removeOne(numero);
        usati_ << numero;
        return *trovato;
    }
    // mid stops at the end of id_, so the last block can be shorter. With 450 IDs, block 2 covers
    // IDs 400 to 449, which is 50 rows.
    const QList<qlonglong> id = id_.mid(qsizetype(numero) * RigheBlocco, RigheBlocco);
    QHash<qlonglong, Movimento> letti;
    // Keying the fetched rows by ID lets leggi_ return them in any order; if it returns one ID
    // twice, the later row wins.
    for (Movimento& m : leggi_(id)) {
        const qlonglong chiave = m.ID;
        letti.insert(chiave, std::move(m));
    }
    // A row gone since the search (deleted at another workstation) keeps its place, empty.
    QList<Movimento> righe;
    righe.reserve(id.size());
    for (qlonglong n : id) {
        // A missing row comes out as a default Movimento with its ID filled back in, so the row
        // keeps its place and its identity.
        Movimento m = letti.value(n);
        m.ID = n;
        righe << std::move(m);
    }
    // When the cache is full, the least recently used block is evicted before the new one goes in,
    // keeping at most BlocchiTenuti blocks.
    if (usati_.size() >= BlocchiTenuti)
        blocchi_.remove(usati_.takeFirst());
    usati_ << numero;
    return *blocchi_.insert(numero, std::move(righe));
}

void ModelloMovimentiPerId::dimentica()
{
    blocchi_.clear();
    usati_.clear();
}

int ModelloMovimentiPerId::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(id_.size());
}

int ModelloMovimentiPerId::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(colonne_.size());
}

QVariant ModelloMovimentiPerId::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount())
        return {};
    // Alignment depends only on the column, so it is answered with an empty row and never triggers
    // a fetch.
    if (ruolo == Qt::TextAlignmentRole)
        return valore(colonne_[indice.column()], {}, ruolo);
    if (ruolo != Qt::DisplayRole)
        return {};
    // Only the display role fetches a block, and it fetches the block that contains the asked row.
    return valore(colonne_[indice.column()], blocco(indice.row() / RigheBlocco)[indice.row() % RigheBlocco], ruolo);
}

QVariant ModelloMovimentiPerId::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    const QVariant t = titolo(colonne_, sezione, verso, ruolo);
    return t.isValid() ? t : QAbstractTableModel::headerData(sezione, verso, ruolo);
}

QTableView* GrigliaMovimenti(QAbstractTableModel* modello, QWidget* padre)
{
    QTableView* g = GrigliaElenco(modello, padre);
    // After GrigliaElenco builds the view, the default column width is set to 80.
    g->horizontalHeader()->setDefaultSectionSize(80);
    return g;
}

