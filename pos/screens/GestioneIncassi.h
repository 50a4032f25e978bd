/*
 * Declares the payment dialog. It opens with an Apertura holding the sale's amounts and customer,
 * and once it is accepted the caller reads the result from incasso() and conto().
 */
#pragma once

#include "pos/Cassa.h"
#include "pos/ContoIncasso.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "GESTIONE INCASSI": how the customer pays the sale — cash with change, card, credit tickets,
// a deposit, an allowance and what is left on account.
class GestioneIncassi : public QDialog {
    Q_OBJECT
public:
    // The sale as the caller hands it over. Only the amounts go into the account; the rest fills
    // the fields, the labels and the final payment.
    struct Apertura {
        Money lordo;
        Money scontiRiga;
        Money abbuono;
        Money daPagare;
        QString numeroAcconto;
        Money acconto;
        QString cliente;
        QString telefono;
        QString operatore;
        bool prenotazione = false;
    };
    explicit GestioneIncassi(const Apertura& apertura, QWidget* parent = nullptr);

    // The payment values once confirmed.
    const Incasso& incasso() const { return incasso_; }
    const ContoIncasso& conto() const { return conto_; }

    // Reach the widgets by their label or caption, or get nullptr when none matches.
    QLineEdit* campo(const QString& etichetta) const;
    QPushButton* pulsante(const QString& didascalia) const;
    QComboBox* cliente() const { return cliente_; }
    QCheckBox* cortesia() const { return cortesia_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QLineEdit* nuovoCampo(const QString& etichetta, bool soloLettura = false);
    QPushButton* nuovoPulsante(const QString& didascalia, std::function<void()> azione);
    void leggi();
    void mostra();
    void confermaAbbuono();
    void confermaTicket(int riga);
    void confermaMoneta();
    void conferma();

    Apertura apertura_;
    ContoIncasso conto_;
    Incasso incasso_;
    // Fields are keyed by their label text, buttons by their object name.
    QMap<QString, QLineEdit*> campi_;
    QMap<QString, QPushButton*> pulsanti_;
    QComboBox* cliente_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QCheckBox* cortesia_ = nullptr;
};
