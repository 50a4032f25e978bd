#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>

class QButtonGroup;
class QTableView;

// The grid model of a picker: column 0 carries the "=>" arrow on the current row, the
// others belong to the subclass. An empty search may list a whole archive, so the rows
// stay plain values and the view draws only those on screen.
class ModelloFiltro : public QAbstractTableModel {
public:
    static constexpr int Marcatore = 0;

    explicit ModelloFiltro(QStringList titoli, QObject* padre = nullptr);

    void impostaCorrente(int riga);

    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(titoli_.size()); }
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override;

protected:
    QString marcatore(int riga) const { return riga == corrente_ ? QStringLiteral("=>") : QString(); }
    // Only between beginResetModel and endResetModel.
    void azzeraCorrente() { corrente_ = -1; }

private:
    QStringList titoli_;
    int corrente_ = -1;
};

template <typename Riga>
class ModelloFiltroRighe : public ModelloFiltro {
public:
    using ModelloFiltro::ModelloFiltro;

    void imposta(QList<Riga> righe)
    {
        beginResetModel();
        righe_ = std::move(righe);
        azzeraCorrente();
        endResetModel();
    }

    const Riga& riga(int r) const { return righe_[r]; }

    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(righe_.size()); }

private:
    QList<Riga> righe_;
};

// A picker window: a key, a choice of order, the matching rows in a grid; Enter or a double
// click on a row answers with that row's code. The subclass gives its texts and columns,
// runs the search and says what a row answers; it calls costruisci from its own constructor,
// so that the first search already reaches its overrides.
class FinestraFiltro : public QDialog {
    Q_OBJECT
public:
    QString scelto() const { return scelto_; }

protected:
    struct Aspetto {
        QString nome;
        QString titolo;
        QSize dimensioni;
        QString ricercaIn;
        int larghezzaRecord = 0;
        QString titoloOrdine;
        QList<std::pair<QString, int>> ordini;
        int ordineIniziale = 0;
        QList<int> larghezze;
        int colonnaLarga = 1;
        // The key's signal that searches again: textEdited leaves the caller's key to the first search.
        void (QLineEdit::*cambioChiave)(const QString&) = &QLineEdit::textChanged;
        // Whether RICERCA and ANNULLA keep the dialog's habit of taking an Enter nobody else uses.
        bool pulsantiAutoDefault = true;
        // Whether a search that finds one row alone answers with it at once.
        bool sceltaSingola = false;
    };

    // scelto: the answer of a window closed before it answered.
    FinestraFiltro(const QString& scelto, QWidget* parent);

    // The grid takes modello, made without a parent.
    void costruisci(const QString& chiave, const Aspetto& aspetto, ModelloFiltro* modello);

    // Fills the model for the key and the order id; false when nothing was searched.
    virtual bool cerca(const QString& chiave, int ordine) = 0;
    virtual QString codiceRiga(int riga) const = 0;
    virtual void invioSuChiave() = 0;
    virtual void annulla() { reject(); }
    // Called as the window answers, before it closes.
    virtual void chiusura() {}

    void ricarica();
    void scegliRiga(int riga);
    void termina(const QString& scelto, DialogCode esito);
    bool concluso() const { return concluso_; }

    QTableView* griglia() const { return griglia_; }

    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QLineEdit* chiave_ = nullptr;
    QLineEdit* record_ = nullptr;
    QButtonGroup* ordine_ = nullptr;
    QTableView* griglia_ = nullptr;
    ModelloFiltro* modello_ = nullptr;
    bool sceltaSingola_ = false;
    QString scelto_;
    bool concluso_ = false;
};
