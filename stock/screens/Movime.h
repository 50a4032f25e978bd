#pragma once

#include "stock/CercaMovimenti.h"
#include "stock/Movimenti.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QMap>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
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

// A date field of a criterion: "dd/mm/yyyy" typed, or left empty when the date is not used.
void CampoData(QLineEdit* campo);
// The date the field holds; invalid when it is empty or not a date.
QDate DataDelCampo(const QLineEdit* campo);
// A register grid over its model: whole rows, read only, Tab leaves it.
QTableView* GrigliaMovimenti(ModelloMovimenti* modello, QWidget* padre);
// Runs a piece of the user's action on the archive. A database error ends the action there and
// is told the program's way (reconnecting when the archive stopped answering); false then.
// cosa names the work as a feminine noun phrase in capitals ("LA RICERCA DEI MOVIMENTI").
bool EseguitoSuArchivio(const QString& cosa, const std::function<void()>& lavoro, bool occupato = false);

// "Movimenti magazzino": the movement register searched by thirteen criteria, with the found
// rows' detail, their printouts and exports, the recomputation of their totals and their
// deletion, which undoes what each row did to the stock.
class Movime : public QDialog {
    Q_OBJECT
    // The article code handed over by the screen that opens the register on one article.
    Q_PROPERTY(QString CODICEART READ codiceArt WRITE setCodiceArt)
public:
    explicit Movime(QWidget* parent = nullptr);

    QString codiceArt() const { return codiceArt_; }
    // Lists that article's movements from 1 January of the working year to the working date:
    // at opening when set before, at once when the screen is already open.
    void setCodiceArt(const QString& codice);
    // The store the screen starts from, instead of this store: a warehouse code, or "ALL".
    void impostaNegozio(const QString& sigla);
    // What "Modifica quantità Riga" opens on the current row (a purchase or a supplier return
    // with its article); until the quantity adjustment exists it says it is not available.
    void collegaQuantita(std::function<void(const Movimento&)> azione) { quantita_ = std::move(azione); }

    // The criteria fields by caption: the text fields, the combo boxes of the lists.
    QWidget* campo(const QString& etichetta) const { return campi_.value(etichetta); }
    // The detail panel's fields by caption ("C:" and "O:" for the two stores).
    QLineEdit* dettaglio(const QString& etichetta) const { return dettagli_.value(etichetta); }
    QPushButton* pulsante(const QString& didascalia) const;
    QPushButton* negozio() const { return negozio_; }
    QLabel* conteggio() const { return conteggio_; }
    QTableView* griglia() const { return griglia_; }
    const QList<Movimento>& righe() const { return modello_->righe(); }

    // Search with the criteria on the screen; without any criterion it says so and the list stays.
    void cerca();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QLineEdit* nuovoTesto(const QString& etichetta);
    QComboBox* nuovaLista(const QString& etichetta, const QStringList& voci);
    QPushButton* nuovoPulsante(const QString& didascalia, std::function<void()> azione);
    QString testo(const QString& etichetta) const;
    CriteriMovimenti criteri() const;
    int rigaCorrente() const;

    void confermaCodice();
    void azzera();
    void prossimoNegozio();
    void mostraNegozio();
    void mostraRighe(QList<Movimento> righe, int corrente);
    // Makes the row current (within the list) and shows it in the panel and the count.
    void vaiA(int riga);
    void mostraDettaglio(int riga);
    void svuotaDettaglio();
    void documentoDellaRiga(const QModelIndex& indice);

    void elimina();
    void eliminaTutto();
    void ricalcola();
    void modificaQuantita();
    void stampa();
    void raggruppa();
    void esporta();
    void menu();

    QString codiceArt_;
    bool aperta_ = false;
    int posizioneNegozio_ = 0; // -1: every store
    std::function<void(const Movimento&)> quantita_;

    QMap<QString, QWidget*> campi_;
    QMap<QString, QLineEdit*> dettagli_;
    QMap<QString, QPushButton*> pulsanti_;
    QPushButton* negozio_ = nullptr;
    QLabel* conteggio_ = nullptr;
    QTableView* griglia_ = nullptr;
    ModelloMovimenti* modello_ = nullptr;
};
