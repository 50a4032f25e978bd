#pragma once

#include "accounts/PrimaNota.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QMap>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// A column of a first-note grid: its caption and how an entry shows in it.
struct ColonnaPrimaNota {
    QString titolo;
    std::function<QString(const VocePrimaNota&)> testo;
    bool aDestra = false;
};

// The entries a screen of the book lists, as a grid.
class ModelloPrimaNota : public QAbstractTableModel {
public:
    ModelloPrimaNota(QList<ColonnaPrimaNota> colonne, QObject* padre);

    void imposta(QList<VocePrimaNota> voci);
    void rimuovi(int riga);
    const QList<VocePrimaNota>& voci() const { return voci_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override;

private:
    QList<ColonnaPrimaNota> colonne_;
    QList<VocePrimaNota> voci_;
};

// How the book's screens show an amount: three decimals, nothing for zero.
QString ImportoPrimaNota(Money m);
// A total of a first-note screen: its caption as a label and the amount read-only beside it.
QLineEdit* CampoTotale(const QString& didascalia, QWidget* padre, QWidget** etichetta);

// "REGISTRO DI PRIMA NOTA": the book's entries by partner, reason, document number and dates,
// with their totals and balance, the entry screen for new ones, the register, open items and
// reminder printouts.
class REGPN : public QDialog {
    Q_OBJECT
public:
    // With a partner handed over (the partner card's "SCHEDA CONTABILE") its entries are listed.
    explicit REGPN(QWidget* parent = nullptr, const QString& ditta = {});

    // The filters by caption: "Ditta:" and "Tipo Movimento:" are combo boxes, the others fields.
    QWidget* campo(const QString& etichetta) const { return campi_.value(etichetta); }
    // The totals by caption ("TOT. CREDITI" ... "SALDO").
    QLineEdit* totale(const QString& didascalia) const { return totali_.value(didascalia); }
    // The buttons by caption, the filter button by its tooltip "FILTRA".
    QPushButton* pulsante(const QString& didascalia) const { return pulsanti_.value(didascalia); }
    // "EXCEL" and "LEGALE".
    QCheckBox* opzione(const QString& didascalia) const { return opzioni_.value(didascalia); }
    QTableView* griglia() const { return griglia_; }
    const QList<VocePrimaNota>& voci() const { return modello_->voci(); }

    // What "STAMPA DETTAGLIO" and a double click print for an entry: the document behind it.
    // Until documents can be printed it says so.
    void collegaStampaDettaglio(std::function<void(const VocePrimaNota&)> azione) { dettaglio_ = std::move(azione); }

    // Lists the entries of the filters on screen and their totals.
    void cerca();

private:
    QLineEdit* nuovoTesto();
    QPushButton* nuovoPulsante(const QString& didascalia, std::function<void()> azione);
    FiltriPrimaNota filtri() const;
    QString ditta() const;
    int rigaCorrente() const;
    void mostraTotali(const TotaliPrimaNota& t);

    void ricerca();
    void nuovaRegistrazione();
    void elimina();
    void stampaDettaglio();
    void stampa();
    void sollecito();
    void partiteAperte();
    void esci();

    QMap<QString, QWidget*> campi_;
    QMap<QString, QLineEdit*> totali_;
    QMap<QString, QPushButton*> pulsanti_;
    QMap<QString, QCheckBox*> opzioni_;
    QComboBox* ditta_ = nullptr;
    QComboBox* tipo_ = nullptr;
    QTableView* griglia_ = nullptr;
    ModelloPrimaNota* modello_ = nullptr;
    QString dittaConsegnata_;
    std::function<void(const VocePrimaNota&)> dettaglio_;
};
