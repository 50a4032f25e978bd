#include "ui/GrigliaMovimenti.h"

#include "ui/Controlli.h"

#include <QHeaderView>
#include <QTableView>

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
    if (righe.size() != righe_.size())
        return imposta(std::move(righe));
    righe_ = std::move(righe);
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
    const ColonnaMovimenti& c = colonne_[indice.column()];
    if (ruolo == Qt::TextAlignmentRole)
        return c.aDestra ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (ruolo != Qt::DisplayRole)
        return {};
    return c.testo(righe_[indice.row()]);
}

QVariant ModelloMovimenti::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 || sezione >= columnCount())
        return QAbstractTableModel::headerData(sezione, verso, ruolo);
    return colonne_[sezione].titolo;
}

QTableView* GrigliaMovimenti(ModelloMovimenti* modello, QWidget* padre)
{
    QTableView* g = GrigliaElenco(modello, padre);
    g->horizontalHeader()->setDefaultSectionSize(80);
    return g;
}

