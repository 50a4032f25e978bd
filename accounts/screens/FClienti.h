#pragma once

#include "accounts/Clienti.h"
#include "ui/Legami.h"

#include <QDialog>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QGridLayout;
class QTableView;
class ModelloClienti;
struct CampoCliente; // a row of the form's table (FClienti.cpp)
// The groups of a partner's fields on the form: the master data, the rental contract's head
// and the two machines' rows.
enum class ZonaCliente { Anagrafica, Contratto, Macchina1, Macchina2 };

// "Clienti/Fornitori": the partners of the shop browsed, searched, created, changed and
// deleted, with the privacy form and the way into the partner's account card.
class FClienti : public QDialog {
    Q_OBJECT
public:
    explicit FClienti(QWidget* parent = nullptr);
    ~FClienti() override;

    // The controls by the caption the user reads, as a screen reader finds them: the fields by
    // their label ("Ditta:", "Cap:", "Canone 2"...), the lists "Pagam.:" and "Banca:", the
    // buttons by caption (the picture button by its tooltip), the type options "C", "F", "C/F",
    // the periods "Mensile".."Annuale" and "Noleggio".
    QLineEdit* campo(const QString& etichetta) const;
    QComboBox* lista(const QString& etichetta) const;
    QPushButton* pulsante(const QString& didascalia) const;
    QAbstractButton* opzione(const QString& didascalia) const;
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
    QGroupBox* contratto();
    QWidget* nuovoCampo(const CampoCliente& c);
    void campiCliente(ZonaCliente zona, QWidget* padre, QGridLayout* griglia);
    QPushButton* nuovoPulsante(const QString& didascalia, std::function<void()> azione);
    // The control of a Clienti column, as a refused save names it.
    QWidget* controlloDellaColonna(const QString& colonna) const;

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

    // Every field of the partner, bound to its member by the form's table; the ones the screen
    // works with besides.
    Legami<CampoCliente> legami_;
    QLineEdit* ditta_ = nullptr;
    QLineEdit* piva_ = nullptr;
    QLineEdit* cap_ = nullptr;
    QLineEdit* citta_ = nullptr;
    QLineEdit* prov_ = nullptr;
    QLineEdit* listino_ = nullptr;
    QComboBox* pagamento_ = nullptr;
    QComboBox* banca_ = nullptr;
    QButtonGroup* tipi_ = nullptr;   // "C", "F", "C/F", in the order TipoDalleOpzioni takes them
    QButtonGroup* periodi_ = nullptr;
    QLineEdit* ricerca_ = nullptr;
    QTableView* griglia_ = nullptr;
    ModelloClienti* modello_ = nullptr;

    TipiClienti filtro_ = TipiClienti::Tutti;
    int corrente_ = -1;
    Cliente cliente_; // the partner on screen as last read or saved
    std::function<void(const QString&)> schedaContabile_;
};
