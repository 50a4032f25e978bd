#pragma once

#include "stock/CercaMovimenti.h"
#include "stock/Movimenti.h"
#include "ui/GrigliaMovimenti.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QMap>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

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
    // The listed rows as they stand now, read again: the list itself holds only their IDs.
    QList<Movimento> righe() const;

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
    void mostraRighe(QList<qlonglong> id, int corrente);
    QList<Movimento> leggiBlocco(const QList<qlonglong>& id);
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
    ModelloMovimentiPerId* modello_ = nullptr;
    bool avvisoLettura_ = false; // a failed block read is told once, after the painting
    std::optional<CriteriMovimenti> cercati_;  // the search the list comes from
};
