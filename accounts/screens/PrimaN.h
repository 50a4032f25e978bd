#pragma once

#include "accounts/PrimaNota.h"

#include <QDialog>
#include <QMap>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ModelloPrimaNota;

// "Prima Nota Cassa": a registration typed by hand for a partner, with the partner's entries
// and balance beside it, and the frame "EFFETTI" that splits a bill into instalments.
class PrimaN : public QDialog {
    Q_OBJECT
public:
    explicit PrimaN(const QString& ditta = {}, QWidget* parent = nullptr);

    // The registration number shown (only a save takes one).
    QLineEdit* numero() const { return numero_; }
    // The fields by caption: "Ditta:" and "Tipo Movimento:" are combo boxes, "Note:" a text
    // box, the others (the frame's too: "Tipo:", "Numero Rate:" ...) line fields.
    QWidget* campo(const QString& etichetta) const { return campi_.value(etichetta); }
    QLineEdit* totale(const QString& didascalia) const { return totali_.value(didascalia); }
    // "NUOVA REG.NE", "SALVA", "ELIMINA", "EXIT"; the frame's own save is salvaEffetti().
    QPushButton* pulsante(const QString& didascalia) const { return pulsanti_.value(didascalia); }
    QPushButton* salvaEffetti() const { return salvaEffetti_; }
    QGroupBox* effetti() const { return effetti_; }
    QTableView* griglia() const { return griglia_; }
    const QList<VocePrimaNota>& voci() const;

private:
    QLineEdit* nuovoCampo(const QString& etichetta, QWidget* padre);
    QPushButton* nuovoPulsante(const QString& didascalia, std::function<void()> azione);
    QLineEdit* testo(const QString& etichetta) const;
    CausalePrimaNota causale() const;
    RegistrazionePrimaNota registrazione() const;
    Effetti rate() const;

    void nuovaRegistrazione();
    void caricaScheda();
    void saldaDocumento(int riga);
    void entraInImporto();
    void proponiRata();
    void salva();
    void salvaRate();
    void elimina();
    void svuota();

    QMap<QString, QWidget*> campi_;
    QMap<QString, QLineEdit*> totali_;
    QMap<QString, QPushButton*> pulsanti_;
    QList<CausalePrimaNota> causali_;
    QLineEdit* numero_ = nullptr;
    QComboBox* ditta_ = nullptr;
    QComboBox* tipo_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QGroupBox* effetti_ = nullptr;
    QPushButton* salvaEffetti_ = nullptr;
    QTableView* griglia_ = nullptr;
    ModelloPrimaNota* modello_ = nullptr;
};
