#pragma once

#include "stock/Movimenti.h"

#include <QAbstractTableModel>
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

// A register grid over its model: whole rows, read only, Tab leaves it.
QTableView* GrigliaMovimenti(ModelloMovimenti* modello, QWidget* padre);
