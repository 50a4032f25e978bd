#pragma once

#include "stock/InserimentoRapido.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QSet>

class QButtonGroup;
class QTableView;

// The articles as the quick-insert grid edits them, with an empty line at the end for a new
// one. A line the user changed waits to be saved until he leaves it.
class ModelloRapido : public QAbstractTableModel {
public:
    enum Colonna { Codice, Descrizione, UM, Iva, Costo, Listino, Vendita, Fornitore, Marca, Categoria, Vestibilita,
                   Stagione, TabTag, NumeroColonne };

    explicit ModelloRapido(QObject* padre = nullptr);

    void imposta(QList<RigaRapida> righe);
    const RigaRapida& riga(int r) const { return righe_[r]; }
    bool cambiata(int r) const { return cambiate_.contains(r); }
    // Saves the line when it changed; a new line nobody filled in is no article.
    EsitoRigaRapida salva(int r);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : NumeroColonne; }
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override;

private:
    QList<RigaRapida> righe_; // the last one is the empty line
    QSet<int> cambiate_;
};

// "INSERIMENTO RAPIDO": every article in an editable grid, saved line by line as the user
// leaves a line; no price is recomputed and no check of the article screen applies.
class Rapido : public QDialog {
    Q_OBJECT
public:
    explicit Rapido(QWidget* parent = nullptr);

    QTableView* griglia() const { return griglia_; }
    ModelloRapido* modello() const { return modello_; }
    QButtonGroup* ordine() const { return ordine_; }

    void reject() override;

private:
    void carica();
    // Saves the line left behind; false (told, and the line current again) when it cannot be.
    bool salvaRiga(int riga);
    void fine();

    ModelloRapido* modello_;
    QTableView* griglia_;
    QButtonGroup* ordine_;
    bool tornando_ = false;
};
