/*
 * Changes the access password in a modal dialog whose old and new masked fields share one keypad.
 * accept reads the stored password, checks the old one with VecchiaPasswordValida and writes the
 * new one with ScriviPassword. Only when all three succeed does it set AccessoConsentito and
 * PasswordAccesso and close. Any failure shows a message and keeps the dialog open. reject and
 * CambiaPassword both clear the flag, so afterwards it is true only if the change went through.
 */
#include "app/screens/FrmLogin2.h"

#include "app/Password.h"
#include "app/screens/Tastierino.h"
#include "core/Sessione.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmLogin2::FrmLogin2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin2"));
    setWindowTitle(QStringLiteral("Cambio Password"));
    setAccessibleName(windowTitle());

    QLabel* etichettaVecchia = nullptr;
    QLabel* etichettaNuova = nullptr;
    vecchia_ = CampoConEtichetta(QStringLiteral("Vecchia &Password:"), this, &etichettaVecchia);
    vecchia_->setObjectName(QStringLiteral("VecchiaPassword"));
    nuova_ = CampoConEtichetta(QStringLiteral("Nuova &Password:"), this, &etichettaNuova);
    nuova_->setObjectName(QStringLiteral("NuovaPassword"));
    CampoDaModulo(vecchia_);
    tastierino_ = new Tastierino(this);
    for (QLineEdit* campo : {vecchia_, nuova_}) {
        MascheraPassword(campo);
        tastierino_->segui(campo);
    }

    QPushButton* conferma = Pulsante(QStringLiteral("&Conferma"), this);
    QPushButton* annulla = Pulsante(QStringLiteral("&Annulla"), this);
    connect(nuova_, &QLineEdit::returnPressed, this, &FrmLogin2::accept);
    connect(conferma, &QPushButton::clicked, this, &FrmLogin2::accept);
    connect(annulla, &QPushButton::clicked, this, &FrmLogin2::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(etichettaVecchia, 0, 0);
    layout->addWidget(vecchia_, 0, 1);
    layout->addWidget(etichettaNuova, 1, 0);
    layout->addWidget(nuova_, 1, 1);
    layout->addWidget(tastierino_, 2, 0, 1, 2);
    layout->addWidget(conferma, 3, 0);
    layout->addWidget(annulla, 3, 1);
}

void FrmLogin2::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    vecchia_->clear();
    nuova_->clear();
    // segui makes only the first field it is given the keypad's target, and a previous showing may
    // have left the keypad on the new field, so it is pointed back at the old one.
    tastierino_->puntaA(vecchia_);
    vecchia_->setFocus();
}

void FrmLogin2::accept()
{
    const LetturaPassword memorizzata = LeggiPassword();
    if (!memorizzata.riuscita()) {
        ShowChoice(memorizzata.errore);
        return;
    }
    if (!VecchiaPasswordValida(vecchia_->text(), memorizzata.password)) {
        ShowChoice(QStringLiteral("Password non valida. Riprovare."), QString(), QStringLiteral("Accesso"));
        nuova_->setFocus();
        return;
    }
    // The new password is stored as typed; a failed write changes nothing and grants nothing.
    const QString errore = ScriviPassword(nuova_->text());
    // An empty string from ScriviPassword is taken as success; any text is the message to show.
    if (!errore.isEmpty()) {
        ShowChoice(errore);
        return;
    }
    sessione().AccessoConsentito = true;
    // The session's copy is the new password as typed, with its blanks stripped.
    sessione().PasswordAccesso = PasswordSenzaSpazi(nuova_->text());
    QDialog::accept();
}

void FrmLogin2::reject()
{
    sessione().AccessoConsentito = false;
    QDialog::reject();
}

void CambiaPassword(QWidget* parent)
{
    sessione().AccessoConsentito = false;
    FrmLogin2 dialogo(parent);
    dialogo.exec();
}
