#include "app/screens/FrmLogin.h"

#include "app/Avvio.h"
#include "pos/screens/RegCassa.h"
#include "app/Password.h"
#include "app/screens/FormMenu.h"
#include "app/screens/FrmLogin1.h"
#include "app/screens/FrmLogin2.h"
#include "core/Sessione.h"
#include "db/Database.h"
#include "ui/Dialoghi.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

FrmLogin::FrmLogin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("ZEDA 2.0"));
    setAccessibleName(windowTitle());

    auto* versione = new QLabel(QStringLiteral("V. 2.3"), this);
    versione->setObjectName(QStringLiteral("lblVersione"));
    versione->setAccessibleName(versione->text());

    auto* avvia = aggiungiPulsante(QStringLiteral("AVVIA"), QStyle::SP_MediaPlay, true);
    auto* cassa = aggiungiPulsante(QStringLiteral("CASSA"), QStyle::SP_DriveFDIcon, true);
    auto* etichette = aggiungiPulsante(QStringLiteral("ETICHETTE"), QStyle::SP_FileDialogDetailedView, true);
    auto* password = aggiungiPulsante(QStringLiteral("PASSWORD"), QStyle::SP_DialogApplyButton, true);
    auto* aggiorna = aggiungiPulsante(QStringLiteral("AGGIORNA"), QStyle::SP_BrowserReload, true);
    // A picture of the top row that carries the exit's tooltip but does nothing.
    auto* figuraFine = aggiungiPulsante(QStringLiteral("FINE"), QStyle::SP_TitleBarCloseButton, false);
    figuraFine->setObjectName(QStringLiteral("figuraFine"));
    figuraFine->setFocusPolicy(Qt::NoFocus);
    auto* fine = aggiungiPulsante(QStringLiteral("FINE"), QStyle::SP_DialogCloseButton, true);
    fine->setObjectName(QStringLiteral("FINE"));

    connect(avvia, &QToolButton::clicked, this, &FrmLogin::avvia);
    connect(cassa, &QToolButton::clicked, this, &FrmLogin::cassa);
    connect(etichette, &QToolButton::clicked, this, &FrmLogin::etichette);
    connect(password, &QToolButton::clicked, this, [this] { CambiaPassword(this); });
    connect(aggiorna, &QToolButton::clicked, this, [] { FunzioneNonDisponibile(QStringLiteral("AGGIORNA")); });
    connect(fine, &QToolButton::clicked, this, &FrmLogin::fine);

    auto* layout = new QGridLayout(this);
    layout->addWidget(avvia, 0, 0);
    layout->addWidget(cassa, 0, 1);
    layout->addWidget(etichette, 0, 2);
    layout->addWidget(password, 0, 3);
    layout->addWidget(figuraFine, 0, 4);
    layout->addWidget(aggiorna, 1, 0);
    layout->addWidget(versione, 1, 1, 1, 3, Qt::AlignCenter);
    layout->addWidget(fine, 1, 4);
    avvia->setFocus();
}

FrmLogin::~FrmLogin()
{
    delete menu_;
}

QToolButton* FrmLogin::aggiungiPulsante(const QString& suggerimento, int figura, bool didascalia)
{
    auto* b = new QToolButton(this);
    b->setObjectName(suggerimento);
    b->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(figura)));
    b->setIconSize(QSize(64, 64));
    b->setMinimumSize(110, 110);
    b->setToolTip(suggerimento);
    b->setAccessibleName(suggerimento);
    if (didascalia) {
        b->setText(suggerimento);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    return b;
}

FormMenu* FrmLogin::menu() const
{
    return menu_;
}

QToolButton* FrmLogin::pulsante(const QString& suggerimento) const
{
    return findChild<QToolButton*>(suggerimento);
}

// No stored password lets the user straight in; a file that cannot be read lets nobody in.
bool FrmLogin::accessoAvvio()
{
    const LetturaPassword memorizzata = LeggiPassword();
    if (!memorizzata.riuscita()) {
        sessione().AccessoConsentito = false;
        ShowChoice(memorizzata.errore);
        return false;
    }
    if (PasswordSenzaSpazi(memorizzata.password).isEmpty()) {
        sessione().AccessoConsentito = true;
        return true;
    }
    return ChiediAccesso(this);
}

void FrmLogin::avvia()
{
    // The launcher stays when the database cannot be opened, so the user can try again.
    if (!accessoAvvio() || !ApriArchivio())
        return;
    hide();
    menu_ = new FormMenu;
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu_, &FormMenu::terminato, this, &FrmLogin::show);
    menu_->show();
}

void FrmLogin::cassa()
{
    sessione().AccessoConsentito = false;
    if (!ApriArchivio())
        return;
    RegCassa cassa;
    cassa.exec();
}

void FrmLogin::etichette()
{
    sessione().AccessoConsentito = false;
    if (ApriArchivio())
        FunzioneNonDisponibile(QStringLiteral("ETICHETTE"));
}

void FrmLogin::fine()
{
    ChiudiConnessione();
    EliminaFilePdf(sessione().CartellaApp);
    emit terminato();
    close();
}
