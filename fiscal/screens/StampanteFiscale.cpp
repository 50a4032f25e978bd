/*
 * Offers the driver printer's fiscal closing, cash drawer and receipt cancellation, and hands the
 * till its entry points. The dialog's document group stays hidden until a cancellation is asked
 * for. SALVA checks the date, closing and receipt numbers and sends the cancellation to the
 * driver. Only when that succeeds does it hide the group again and signal documentoChiuso. Each
 * action reads the printer settings from the session when it runs.
 */
#include "fiscal/screens/StampanteFiscale.h"

#include "ui/MisuratoreCassa.h"

#include "core/Sessione.h"
#include "fiscal/EmettiScontrino.h"
#include "fiscal/FileComandi.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// Shows what went wrong; true when nothing did.
bool riuscito(const QString& errore)
{
    if (errore.isEmpty())
        return true;
    ShowChoice(errore);
    return false;
}

QLineEdit* campo(const QString& etichetta, QWidget* padre, QFormLayout* modulo)
{
    QLabel* l = nullptr;
    // The label comes back through the pointer, so the form row pairs it with its field.
    QLineEdit* c = CampoConEtichetta(etichetta, padre, &l);
    CampoDaModulo(c);
    CampoNumerico(c);
    modulo->addRow(l, c);
    return c;
}

} // namespace

StampanteFiscale::StampanteFiscale(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StampanteFiscale"));
    setWindowTitle(QStringLiteral("Stampante Fiscale PRINTF"));
    setAccessibleName(windowTitle());

    auto* pulsanti = new QHBoxLayout;
    // Each caption is paired with its action, so the buttons are built in one loop.
    const QList<std::pair<QString, std::function<void()>>> voci = {
        {QStringLiteral("Chiusura Fiscale"), [] { ChiusuraFiscale(); }},
        {QStringLiteral("Apre Cassetto"), [] { ApreCassetto(); }},
        {QStringLiteral("Annulla Scontrino"), [this] { annullaScontrino(); }},
    };
    for (const auto& [didascalia, azione] : voci) {
        QPushButton* b = Pulsante(didascalia, this);
        connect(b, &QPushButton::clicked, this, azione);
        pulsanti->addWidget(b);
    }

    documento_ = new QGroupBox(QStringLiteral("Documento di Vendita: "), this);
    documento_->setAccessibleName(documento_->title());
    auto* modulo = new QFormLayout;
    data_ = campo(QStringLiteral("Data (ggmmaa):"), documento_, modulo);
    // Six digits: day, month and year as ggmmaa.
    data_->setMaxLength(6);
    chiusura_ = campo(QStringLiteral("Chiusura:"), documento_, modulo);
    scontrino_ = campo(QStringLiteral("Scontrino:"), documento_, modulo);
    auto* salva = Pulsante(QStringLiteral("SALVA"), documento_);
    auto* rinuncia = Pulsante(QStringLiteral("ANNULA RESO"), documento_);
    connect(salva, &QPushButton::clicked, this, &StampanteFiscale::salva);
    // Hides the document group without sending anything.
    connect(rinuncia, &QPushButton::clicked, this, &StampanteFiscale::chiudiDocumento);
    auto* azioni = new QHBoxLayout;
    azioni->addWidget(salva);
    azioni->addWidget(rinuncia);
    auto* interno = new QVBoxLayout(documento_);
    interno->addLayout(modulo);
    interno->addLayout(azioni);
    documento_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pulsanti);
    layout->addWidget(documento_);
}

void StampanteFiscale::annullaScontrino()
{
    documento_->show();
    data_->setFocus();
}

void StampanteFiscale::salva()
{
    const DocumentoVendita d{data_->text(), chiusura_->text(), scontrino_->text()};
    if (!riuscito(ControllaDocumento(d)))
        return;
    const ImpostazioniMisuratore imp = LeggiImpostazioniMisuratore(sessione());
    // On failure the group stays open with the values typed, ready for another try.
    if (riuscito(InviaAlDriver(imp, ComandiAnnullaScontrino(imp, d))))
        chiudiDocumento();
}

void StampanteFiscale::chiudiDocumento()
{
    documento_->hide();
    emit documentoChiuso();
}

void ChiusuraFiscale()
{
    // Nothing is sent unless the answer equals CodiceChiusuraFiscale.
    if (AskValue(QStringLiteral("ATTENZIONE"), QStringLiteral("Inserire ''80492'' per procedere"), QString()) != CodiceChiusuraFiscale)
        return;
    const ImpostazioniMisuratore imp = LeggiImpostazioniMisuratore(sessione());
    riuscito(InviaAlDriver(imp, ComandiChiusuraFiscale(imp)));
}

void ApreCassetto()
{
    const ImpostazioniMisuratore imp = LeggiImpostazioniMisuratore(sessione());
    riuscito(InviaAlDriver(imp, ComandiApreCassetto(imp)));
}

void AnnullaScontrino(QWidget* padre)
{
    StampanteFiscale pannello(padre);
    // Closing the document ends the modal loop through accept.
    QObject::connect(&pannello, &StampanteFiscale::documentoChiuso, &pannello, &QDialog::accept);
    // Shows the document group before exec, so the panel opens ready for the date.
    pannello.annullaScontrino();
    pannello.exec();
}

bool EmettiScontrinoDallaCassa(const ScontrinoFiscale& scontrino)
{
    // The question for a printer that does not answer: true only when ShowChoice returns 1.
    const auto continua = [] { return ShowChoice(NonRisponde, QStringLiteral("SI"), QStringLiteral("NO")) == 1; };
    return riuscito(EmettiScontrino(scontrino, LeggiImpostazioniMisuratore(sessione()), continua));
}

void CollegaMisuratoreCassa()
{
    // Registers the four actions with the till, in the order ImpostaMisuratoreCassa takes them.
    ImpostaMisuratoreCassa({EmettiScontrinoDallaCassa, ChiusuraFiscale, ApreCassetto, AnnullaScontrino});
}
