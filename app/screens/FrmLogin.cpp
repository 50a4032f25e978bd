/*
 * Shows the launcher: a grid of large tool buttons with icons drawn in code, each starting one
 * part of the program. AVVIA checks the access password, opens the archive, hides the launcher and
 * shows a new FormMenu, whose terminato signal brings the launcher back. CASSA and ETICHETTE open
 * their windows with the session's access flag cleared. FINE closes the connection, removes the
 * PDF files from the app folder and emits terminato. Each button's tooltip is also its object
 * name, which is how pulsante finds it.
 */
#include "app/screens/FrmLogin.h"

#include "app/Avvio.h"
#include "ui/Apertura.h"
#include "app/Password.h"
#include "app/screens/FormMenu.h"
#include "app/screens/FrmLogin1.h"
#include "app/screens/FrmLogin2.h"
#include "core/Sessione.h"
#include "labels/screens/Form3.h"
#include "db/Database.h"
#include "ui/Dialoghi.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {

// The launcher's pictures: one set drawn here, a white sign on a coloured tile, so that all
// have the same size and weight whatever the platform's style offers.
enum class Figura { Avvia, Cassa, Etichette, Password, Aggiorna, Fine };

// Icons are drawn in a 64-unit box, and this is also the icon size set on every button.
const QSize LatoFigura(64, 64);

QPixmap disegna(Figura figura, int lato)
{
    QPixmap pixmap(lato, lato);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing coordinates stay in the 64-unit grid at any pixmap size: for lato 128 the scale is
    // 2, so the tile at (2,2,60,60) covers (4,4,120,120).
    p.scale(lato / 64.0, lato / 64.0);
    const QColor colori[] = {QColor(0x2e7d32), QColor(0x1565c0), QColor(0xef6c00), QColor(0x6a1b9a), QColor(0x00838f), QColor(0xc62828)};
    p.setPen(Qt::NoPen);
    // Colours are taken in enum order, one per Figura, so a new Figura needs both a colour here
    // and a case below.
    p.setBrush(colori[int(figura)]);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (figura) {
    case Figura::Avvia:
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(24, 17), QPointF(24, 47), QPointF(48, 32)}));
        break;
    case Figura::Cassa:
        p.drawRect(QRectF(19, 14, 22, 11));
        p.drawLine(QPointF(30, 25), QPointF(30, 31));
        p.drawRoundedRect(QRectF(12, 31, 40, 19), 3, 3);
        p.drawLine(QPointF(12, 42), QPointF(52, 42));
        break;
    case Figura::Etichette:
        p.drawPolygon(QPolygonF({QPointF(12, 21), QPointF(37, 21), QPointF(52, 32), QPointF(37, 43), QPointF(12, 43)}));
        p.drawEllipse(QPointF(20, 32), 2.5, 2.5);
        break;
    case Figura::Password:
        p.drawEllipse(QPointF(21, 32), 8, 8);
        p.drawLine(QPointF(29, 32), QPointF(52, 32));
        p.drawLine(QPointF(45, 32), QPointF(45, 40));
        p.drawLine(QPointF(52, 32), QPointF(52, 38));
        break;
    case Figura::Aggiorna:
        // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock: this arc
        // starts at the top and sweeps 270 degrees to end on the right, where the arrowhead below
        // sits.
        p.drawArc(QRectF(18, 18, 28, 28), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(38, 33), QPointF(54, 33), QPointF(46, 22)}));
        break;
    case Figura::Fine:
        // A start of 120 and a sweep of 300 degrees leave a 60-degree gap centred on the top, and
        // the vertical line from y 12 to 30 passes through it.
        p.drawArc(QRectF(18, 18, 28, 28), 120 * 16, 300 * 16);
        p.drawLine(QPointF(32, 12), QPointF(32, 30));
        break;
    }
    return pixmap;
}

QIcon icona(Figura figura)
{
    QIcon i;
    // Twice the size as well, for screens that draw two pixels per point.
    for (int lato : {LatoFigura.width(), LatoFigura.width() * 2})
        i.addPixmap(disegna(figura, lato));
    return i;
}

} // namespace

FrmLogin::FrmLogin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("ZEDA 2.0"));
    setAccessibleName(windowTitle());

    auto* versione = new QLabel(QStringLiteral("V. 2.3"), this);
    versione->setObjectName(QStringLiteral("lblVersione"));
    versione->setAccessibleName(versione->text());

    auto* avvia = aggiungiPulsante(QStringLiteral("AVVIA"), icona(Figura::Avvia), true);
    auto* cassa = aggiungiPulsante(QStringLiteral("CASSA"), icona(Figura::Cassa), true);
    auto* etichette = aggiungiPulsante(QStringLiteral("ETICHETTE"), icona(Figura::Etichette), true);
    auto* password = aggiungiPulsante(QStringLiteral("PASSWORD"), icona(Figura::Password), true);
    auto* aggiorna = aggiungiPulsante(QStringLiteral("AGGIORNA"), icona(Figura::Aggiorna), true);
    // A picture of the top row that carries the exit's tooltip but does nothing.
    auto* figuraFine = aggiungiPulsante(QStringLiteral("FINE"), icona(Figura::Fine), false);
    // aggiungiPulsante gave both exit buttons the name "FINE"; renaming the picture leaves only
    // the working button for pulsante("FINE"), and NoFocus keeps the picture out of keyboard
    // focus.
    figuraFine->setObjectName(QStringLiteral("figuraFine"));
    figuraFine->setFocusPolicy(Qt::NoFocus);
    auto* fine = aggiungiPulsante(QStringLiteral("FINE"), icona(Figura::Fine), true);
    fine->setObjectName(QStringLiteral("FINE"));

    connect(avvia, &QToolButton::clicked, this, &FrmLogin::avvia);
    connect(cassa, &QToolButton::clicked, this, &FrmLogin::cassa);
    connect(etichette, &QToolButton::clicked, this, &FrmLogin::etichette);
    connect(password, &QToolButton::clicked, this, [this] { CambiaPassword(this); });
    connect(aggiorna, &QToolButton::clicked, this, [] { FunzioneNonDisponibile(QStringLiteral("AGGIORNA")); });
    connect(fine, &QToolButton::clicked, this, &FrmLogin::fine);

    // The top row holds the five icons, with the inactive exit picture last; the bottom row holds
    // AGGIORNA, the version label across columns 1 to 3, and the working exit under the picture.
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
    // The menu has no parent, so the launcher deletes it; if the menu already deleted itself on
    // close, the QPointer is null and this delete does nothing.
    delete menu_;
}

QToolButton* FrmLogin::aggiungiPulsante(const QString& suggerimento, const QIcon& figura, bool didascalia)
{
    auto* b = new QToolButton(this);
    b->setObjectName(suggerimento);
    b->setIcon(figura);
    b->setIconSize(LatoFigura);
    b->setMinimumSize(110, 110);
    b->setToolTip(suggerimento);
    b->setAccessibleName(suggerimento);
    // Without a caption the button keeps the default icon-only style.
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
    // Otherwise the prompt decides; it sets AccessoConsentito itself, and its result is returned.
    return ChiediAccesso(this);
}

void FrmLogin::avvia()
{
    // The launcher stays when the database cannot be opened, so the user can try again.
    if (!accessoAvvio() || !ApriArchivio())
        return;
    // The launcher hides only after both checks pass, and because || stops early, a refused
    // password leaves the archive unopened.
    hide();
    menu_ = new FormMenu;
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu_, &FormMenu::terminato, this, &FrmLogin::show);
    menu_->show();
}

void FrmLogin::cassa()
{
    // Whatever an earlier login granted, the session flag is false while the till opens.
    sessione().AccessoConsentito = false;
    if (!ApriArchivio())
        return;
    ApriFinestra(Finestra::Cassa, nullptr);
}

void FrmLogin::etichette()
{
    sessione().AccessoConsentito = false;
    if (!ApriArchivio())
        return;
    auto* etichette = new Form3;
    etichette->setAttribute(Qt::WA_DeleteOnClose);
    etichette->show();
}

void FrmLogin::fine()
{
    // The connection closes and the PDF files are removed before terminato goes out and the window
    // closes.
    ChiudiConnessione();
    EliminaFilePdf(sessione().CartellaApp);
    emit terminato();
    close();
}
