/*
 * Asks for the access password in a modal dialog with a masked field and an on-screen keypad.
 * accept compares the typed text with the stored password. Only on a match does it set
 * AccessoConsentito and PasswordAccesso in the session and close. On a read error or a wrong
 * password the dialog stays open. ChiediAccesso clears the flag, runs the dialog and returns the
 * flag. InstallaDomandaAccesso hands that function to ImpostaDomandaAccesso.
 */
#include "app/screens/FrmLogin1.h"

#include "app/Password.h"
#include "app/screens/Tastierino.h"
#include "core/Sessione.h"
#include "ui/Accesso.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmLogin1::FrmLogin1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin1"));
    setWindowTitle(QStringLiteral("Accesso"));
    setAccessibleName(windowTitle());

    QLabel* etichetta = nullptr;
    password_ = CampoConEtichetta(QStringLiteral("&Password:"), this, &etichetta);
    password_->setObjectName(QStringLiteral("Password"));
    MascheraPassword(password_);
    tastierino_ = new Tastierino(this);
    tastierino_->segui(password_);

    QPushButton* conferma = Pulsante(QStringLiteral("&Conferma"), this);
    QPushButton* annulla = Pulsante(QStringLiteral("&Annulla"), this);
    connect(password_, &QLineEdit::returnPressed, this, &FrmLogin1::accept);
    connect(conferma, &QPushButton::clicked, this, &FrmLogin1::accept);
    connect(annulla, &QPushButton::clicked, this, &FrmLogin1::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(etichetta, 0, 0);
    layout->addWidget(password_, 0, 1);
    layout->addWidget(tastierino_, 1, 0, 1, 2);
    layout->addWidget(conferma, 2, 0);
    layout->addWidget(annulla, 2, 1);
}

void FrmLogin1::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Each showing starts from an empty field that has the focus.
    password_->clear();
    password_->setFocus();
}

void FrmLogin1::accept()
{
    const LetturaPassword memorizzata = LeggiPassword();
    if (!memorizzata.riuscita()) {
        ShowChoice(memorizzata.errore);
        password_->setFocus();
        // Returning without QDialog::accept keeps the prompt open for another try.
        return;
    }
    if (!AccessoValido(password_->text(), memorizzata.password)) {
        ShowChoice(QStringLiteral("Password non valida. Riprovare."), QString(), QStringLiteral("Accesso"));
        password_->setFocus();
        return;
    }
    sessione().AccessoConsentito = true;
    // The session keeps the stored password with its blanks removed, not the text that was typed.
    sessione().PasswordAccesso = PasswordSenzaSpazi(memorizzata.password);
    QDialog::accept();
}

void FrmLogin1::reject()
{
    sessione().AccessoConsentito = false;
    QDialog::reject();
}

bool ChiediAccesso(QWidget* parent)
{
    // Only a confirmed entry grants access, however else the prompt goes away.
    sessione().AccessoConsentito = false;
    FrmLogin1 prompt(parent);
    prompt.exec();
    return sessione().AccessoConsentito;
}

void InstallaDomandaAccesso()
{
    ImpostaDomandaAccesso(ChiediAccesso);
}
