#pragma once

#include "accounts/Clienti.h"

#include <QDialog>
#include <QMap>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTableView;
class ModelloClienti;

// "Clienti/Fornitori": the partners of the shop browsed, searched, created, changed and
// deleted, with the privacy form and the way into the partner's account card.
class FClienti : public QDialog {
    Q_OBJECT
public:
    explicit FClienti(QWidget* parent = nullptr);
    ~FClienti() override;

    // The fields by the caption of their label ("Ditta:", "Cap:", "Canone 2"...).
    QLineEdit* campo(const QString& etichetta) const { return campi_.value(etichetta); }
    // "Pagam.:" and "Banca:".
    QComboBox* lista(const QString& etichetta) const { return liste_.value(etichetta); }
    // The buttons by caption, the picture button by its tooltip.
    QPushButton* pulsante(const QString& didascalia) const;
    // The type options "C", "F", "C/F", the periods "Mensile".."Annuale" and "Noleggio".
    QAbstractButton* opzione(const QString& didascalia) const { return opzioni_.value(didascalia); }
    QTableView* griglia() const { return griglia_; }
    const QList<Cliente>& elenco() const;
    // The row of the list on screen; -1 for a new partner or an empty list.
    int corrente() const { return corrente_; }

    // The picture of the window on one page of the printer; false when the printer cannot start.
    bool stampaSu(QPrinter& stampante);
    // What "SCHEDA CONTABILE" opens with the partner's name: the menu points it at the first-note
    // register; left unset it says it is not available.
    void collegaSchedaContabile(std::function<void(const QString&)> azione) { schedaContabile_ = std::move(azione); }

private:
    void costruisci();
    QLineEdit* nuovoCampo(const QString& etichetta, const QString& colonna = {});
    QPushButton* nuovoPulsante(const QString& didascalia, std::function<void()> azione);

    // Reloads the list; the partner on screen keeps its row when the new list holds it.
    bool carica(TipiClienti tipi);
    void vaiA(int riga);
    void mostra();
    Cliente leggi() const;
    void svuota();

    void cercaTesto();
    void ricerca();
    void nuovo();
    void salva();
    void elimina();
    void stampa();
    void privacy();
    void schedaContabile();
    void offriComuni(bool perCap);

    QMap<QString, QLineEdit*> campi_;
    QMap<QString, QComboBox*> liste_;
    QMap<QString, QAbstractButton*> opzioni_;
    QMap<QString, QPushButton*> pulsanti_;
    QMap<QString, QWidget*> perColonna_;
    QButtonGroup* tipi_ = nullptr;
    QButtonGroup* periodi_ = nullptr;
    QCheckBox* noleggio_ = nullptr;
    QLineEdit* ricerca_ = nullptr;
    QTableView* griglia_ = nullptr;
    ModelloClienti* modello_ = nullptr;

    TipiClienti filtro_ = TipiClienti::Tutti;
    int corrente_ = -1;
    Cliente cliente_; // the partner on screen as last read or saved
    std::function<void(const QString&)> schedaContabile_;
};
