#pragma once

#include "stock/Movimenti.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <functional>

class QTableView;

// A column of a register grid: its caption and how a row shows in it.
struct ColonnaMovimenti {
    QString titolo;
    std::function<QString(const Movimento&)> testo;
    bool aDestra = false;
};

// The rows a screen found in the register, as a grid. The screen keeps its own rows: it
// removes the ones it deleted and takes back the ones it recomputed.
class ModelloMovimenti : public QAbstractTableModel {
public:
    ModelloMovimenti(QList<ColonnaMovimenti> colonne, QObject* padre);

    void imposta(QList<Movimento> righe);
    // The same rows with new values (recomputed totals): the view keeps its current row.
    void aggiorna(QList<Movimento> righe);
    void rimuovi(int riga);
    const QList<Movimento>& righe() const { return righe_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override;

private:
    QList<ColonnaMovimenti> colonne_;
    QList<Movimento> righe_;
};

// The rows of a search that may list a year of a chain: the model holds their IDs only and reads
// the rows a block at a time as the view shows them, keeping a few blocks in hand.
class ModelloMovimentiPerId : public QAbstractTableModel {
public:
    // Reads the rows of these IDs as they stand now; the ones it cannot give show empty.
    using Lettura = std::function<QList<Movimento>(const QList<qlonglong>& id)>;

    ModelloMovimentiPerId(QList<ColonnaMovimenti> colonne, Lettura leggi, QObject* padre);

    void imposta(QList<qlonglong> id);
    // The same rows read again (recomputed totals): the view keeps its current row.
    void aggiorna();
    void rimuovi(int riga);
    const QList<qlonglong>& id() const { return id_; }
    // The row as last read, reading its block when it is not in hand; an empty row out of range.
    Movimento riga(int riga) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override;

    // Rows a block holds, and how many blocks are kept: a few screens' worth around the view.
    static constexpr int RigheBlocco = 200;
    static constexpr int BlocchiTenuti = 6;

private:
    const QList<Movimento>& blocco(int numero) const;
    void dimentica();

    QList<ColonnaMovimenti> colonne_;
    Lettura leggi_;
    QList<qlonglong> id_;
    mutable QHash<int, QList<Movimento>> blocchi_;
    mutable QList<int> usati_; // the blocks in hand, the last used last
};

// A register grid over its model: whole rows, read only, Tab leaves it.
QTableView* GrigliaMovimenti(QAbstractTableModel* modello, QWidget* padre);
