#pragma once

#include "purchasing/Carico.h"
#include "stock/Spostamenti.h"

#include <QDialog>
#include <QMap>
#include <functional>

class GrigliaGiacenze;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Gestione Spostamenti di Magazzino": the stock of one article passes, colour by colour and size
// by size, from an origin warehouse to a destination warehouse; out of the orders warehouse this
// is the arrival of ordered goods. The grids edit a GrigliaSpostamento; "SALVA" posts what changed
// through SalvaSpostamento. The second tab reads the transfer journal back and exports a day of it.
class Sposta : public QDialog {
    Q_OBJECT
public:
    explicit Sposta(QWidget* parent = nullptr);

    // Enter in "R I C E R C A :": looks the article up and loads its grids.
    void cerca(const QString& testo);

    // "SI" to "ARTICOLO NON TROVATO: LO VUOI INSERIRE": the article screen on a new article.
    void collegaNuovoArticolo(std::function<void(const QString& codice)> azione) { nuovoArticolo_ = std::move(azione); }
    // Asked when a code matches several articles (the picker, unless replaced).
    void impostaSceltaArticolo(SceltaArticolo scelta) { sceltaArticolo_ = std::move(scelta); }

    // The controls by the caption the user reads.
    QWidget* campo(const QString& etichetta) const { return campi_.value(etichetta); }
    QPushButton* pulsante(const QString& didascalia) const { return pulsanti_.value(didascalia); }
    QString dettaglio(const QString& etichetta) const;
    QTabWidget* schede() const { return schede_; }
    QTableWidget* origine() const { return origine_; }
    QTableWidget* destinazione() const { return destinazione_; }
    GrigliaGiacenze* giacenze() const { return giacenze_; }
    QLabel* posizioneArrivi() const { return posizioneArrivi_; }
    QTableWidget* giornale() const { return giornale_; }
    QLabel* totaleGiornale() const { return totaleGiornale_; }
    const GrigliaSpostamento& griglia() const { return griglia_; }

    // The first size column of the grids, after the warehouse and the colour.
    static constexpr int PrimaTaglia = 2;

protected:
    void reject() override;

private:
    QWidget* schedaSpostamento();
    QWidget* schedaGiornale();
    QWidget* zonaDettaglio(QWidget* padre);
    QComboBox* nuovaLista(const QString& etichetta, bool modificabile, QWidget* padre);
    QPushButton* nuovoPulsante(const QString& didascalia, QWidget* padre, std::function<void()> azione);
    void etichetta(const QString& testo, QWidget* campo, QGridLayout* g, int riga, int colonna);
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void apri();

    void confermaOperatore();
    void controllaDestinazione();
    bool magazziniScelti() const;
    bool trova(const QString& testo, QString& codice);
    void mostraArticolo(const QString& codice);
    void svuota();
    void mostraGriglie();
    void aggiornaGriglie();
    void cellaOrigine(int riga, int colonna);
    void cellaDestinazione(int riga, int colonna);
    void chiudiEditor();

    void salva();
    void caricoArrivi();
    void muoviArrivi(bool avanti);
    void movimenti();

    void filtra();
    void esporta();

    std::function<void(const QString&)> nuovoArticolo_;
    SceltaArticolo sceltaArticolo_;

    QList<OperatoreCarico> operatori_;
    QString codice_;              // the article shown, empty when none
    GrigliaSpostamento griglia_;
    ArriviDaOrdine arrivi_;
    bool aggiornando_ = false;    // the program is filling the destination grid

    QMap<QString, QWidget*> campi_;
    QMap<QString, QPushButton*> pulsanti_;
    QMap<QString, QLabel*> dettagli_;
    QTabWidget* schede_ = nullptr;
    QComboBox* magOrigine_ = nullptr;
    QComboBox* magDestinazione_ = nullptr;
    QComboBox* operatore_ = nullptr;
    QLineEdit* documento_ = nullptr;
    QDateEdit* data_ = nullptr;
    QLineEdit* ricerca_ = nullptr;
    QTableWidget* origine_ = nullptr;
    QTableWidget* destinazione_ = nullptr;
    GrigliaGiacenze* giacenze_ = nullptr;
    QLabel* posizioneArrivi_ = nullptr;
    QTableWidget* giornale_ = nullptr;
    QLineEdit* filtroCodice_ = nullptr;
    QLineEdit* filtroTaglia_ = nullptr;
    QLineEdit* filtroColore_ = nullptr;
    QLabel* totaleGiornale_ = nullptr;
    QLineEdit* dataGiornale_ = nullptr;
};
