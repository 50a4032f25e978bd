/*
 * Main menu window. It holds a grid of buttons, each backed by a Voce whose builder creates the
 * screen, a header with the archive lamp, the current store and the working date, and a notes
 * list. Pressing a button goes through apri, which runs modal entries on the spot and keeps one
 * non-modal window per caption in aperte_. It builds screens through costruisci, which retries
 * after database errors. The lamp follows StatoArchivio and the notes reload whenever the menu
 * becomes active. Closing the menu first closes its open windows, then emits terminato.
 */
#include "app/screens/FormMenu.h"

#include "accounts/screens/FClienti.h"
#include "accounts/screens/REGPN.h"
#include "app/Avvio.h"
#include "app/Menu.h"
#include "core/Sessione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "documents/StampaDocumento.h"
#include "documents/screens/GestDoc.h"
#include "labels/screens/Form3.h"
#include "ui/Apertura.h"
#include "purchasing/screens/Acquisto.h"
#include "stock/screens/ListNew.h"
#include "stock/screens/Movime.h"
#include "ui/EseguitoSuArchivio.h"
#include "stock/screens/Sposta.h"
#include "tables/screens/Intest.h"
#include "tables/screens/SceltaTabella.h"
#include "ui/Applicazione.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <optional>

namespace {

template <class Finestra>
QDialog* crea(QWidget* padre)
{
    return new Finestra(padre);
}

// The till is built through the screen registry, not constructed directly.
QDialog* creaCassa(QWidget* padre)
{
    return CreaFinestra(Finestra::Cassa, padre);
}

// The first-note register, from the menu or on one partner: the one place that gives it its hooks.
REGPN* creaPrimaNota(QWidget* padre, const QString& ditta = {})
{
    auto* registro = new REGPN(padre, ditta);
    // The print runs under EseguitoSuArchivio. The print's own error is shown only when that call
    // reports completion and the result still failed.
    registro->collegaStampaDettaglio([](const VocePrimaNota& v) {
        EsitoStampaDocumento esito;
        if (EseguitoSuArchivio(QStringLiteral("LA STAMPA DEL DOCUMENTO"),
                               [&] { esito = StampaDocumentoDiPrimaNota(v.TipoIn, v.NrDoc, v.Ditta, v.DtDoc); }, true)
            && !esito.riuscita())
            ShowChoice(esito.errore);
    });
    return registro;
}

// The partner card opens the partner's account in the first-note register, modal over it.
QDialog* creaClienti(QWidget* padre)
{
    auto* clienti = new FClienti(padre);
    clienti->collegaSchedaContabile([clienti](const QString& ditta) {
        // registro stays empty when building fails, and exec runs only on success. The register is
        // modal over the partner card and is deleted when the lambda returns.
        std::unique_ptr<REGPN> registro;
        if (EseguitoSuArchivio(QStringLiteral("L'APERTURA DELLA PRIMA NOTA"),
                               [&] { registro.reset(creaPrimaNota(clienti, ditta)); }))
            registro->exec();
    });
    return clienti;
}

} // namespace

FormMenu::FormMenu(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormMenu"));

    // Each later screen is wired here by giving its entry a builder.
    voci_ = {
        {"AZIENDA", false, crea<Intest>, nullptr},
        {"CLIENTI &&  FORNITORI", true, creaClienti, nullptr},
        {"DOCUMENTI", true, crea<GestDoc>, nullptr},
        {"&PRIMA NOTA", false, [](QWidget* padre) -> QDialog* { return creaPrimaNota(padre); }, nullptr},
        {"FATTURA &DIFFERITA", false, nullptr, nullptr},
        {"RIEPILOGO DOCUMENTI", true, nullptr, nullptr},
        {"ARTICOLI", true, crea<ListNew>, nullptr},
        {"ACQUISTI", false, crea<Acquisto>, nullptr},
        {"SPOSTA", true, crea<Sposta>, nullptr},
        {"REGISTRO MOVIMENTI", false, crea<Movime>, nullptr},
        {"ESTRATTO", true, nullptr, nullptr},
        {"ETICHETTE", false, crea<Form3>, nullptr},
        {"VENDITA", false, creaCassa, nullptr},
        {"TABELLE", false, crea<SceltaTabella>, nullptr},
        {"POST IT", true, nullptr, [this] { caricaNote(); }},
        {"STAMPE", false, [](QWidget* padre) { return CreaFinestra(Finestra::Stampe, padre); }, nullptr},
        {"CALENDARIO", true, nullptr, [this] { mostraData(); }},
        {"AGENDA LAVORO", true, nullptr, nullptr},
    };

    // Buttons fill three columns row by row, so the seventh entry (posto 6) lands at row 2, column
    // 0. Entries without a builder still get a button.
    auto* pulsanti = new QGridLayout;
    int posto = 0;
    for (const Voce& voce : voci_) {
        QPushButton* b = Pulsante(voce.didascalia, this);
        b->setMinimumSize(170, 44);
        // The entry is captured by copy. The button's object name is passed on as the name used in
        // messages.
        connect(b, &QPushButton::clicked, this, [this, voce, b] { apri(voce, b->objectName()); });
        pulsanti->addWidget(b, posto / 3, posto % 3);
        ++posto;
    }
    // A button of the shop's habits that has never had a screen behind it.
    QPushButton* appuntamenti = Pulsante(QStringLiteral("APPUNTAMENTI "), this);
    appuntamenti->setEnabled(false);
    // After the 18 entries posto is 18, so this disabled button sits at row 6, column 0.
    pulsanti->addWidget(appuntamenti, posto / 3, posto % 3);
    QPushButton* fine = Pulsante(QStringLiteral("F I N E"), this);
    fine->setMinimumHeight(44);
    connect(fine, &QPushButton::clicked, this, &FormMenu::close);

    spia_ = new QLabel(this);
    spia_->setObjectName(QStringLiteral("Collegamento"));
    spia_->setAccessibleName(QStringLiteral("Collegamento all'archivio"));
    spia_->setFixedSize(22, 22);
    puntoVendita_ = new QPushButton(this);
    puntoVendita_->setObjectName(QStringLiteral("PuntoVendita"));
    puntoVendita_->setAutoDefault(false);
    puntoVendita_->setMinimumSize(90, 44);
    connect(puntoVendita_, &QPushButton::clicked, this, &FormMenu::avanzaPuntoVendita);
    data_ = new QLabel(this);
    data_->setObjectName(QStringLiteral("DataLavoro"));
    QFont grande = data_->font();
    // The working date is drawn at twice the default point size, in bold.
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    data_->setFont(grande);
    note_ = new QListWidget(this);
    note_->setObjectName(QStringLiteral("Note"));
    auto* etichettaNote = new QLabel(QStringLiteral("&Note"), this);
    // Lets the &Note mnemonic move focus to the list.
    etichettaNote->setBuddy(note_);
    note_->setAccessibleName(QStringLiteral("Note"));

    auto* testa = new QHBoxLayout;
    testa->addWidget(spia_);
    testa->addWidget(puntoVendita_);
    testa->addWidget(data_, 1, Qt::AlignCenter);
    auto* layout = new QGridLayout(this);
    // The header spans both columns, the buttons take rows 1–2 on the left, the notes sit on the
    // right, and FINE spans the bottom row.
    layout->addLayout(testa, 0, 0, 1, 2);
    layout->addLayout(pulsanti, 1, 0, 2, 1);
    layout->addWidget(etichettaNote, 1, 1);
    layout->addWidget(note_, 2, 1);
    layout->addWidget(fine, 3, 0, 1, 2);

    // A database error met anywhere while the menu is open turns its lamp red until the archive answers.
    connect(StatoArchivio::istanza(), &StatoArchivio::cambiato, this,
            [this](bool raggiungibile, const QString& dettaglio) { mostraCollegamento(raggiungibile, dettaglio); });

    // Runs last because it writes into every widget created above.
    prepara();
}

QPushButton* FormMenu::pulsante(const QString& nome) const
{
    return findChild<QPushButton*>(nome);
}

void FormMenu::prepara()
{
    Sessione& s = sessione();
    puntoVendita_->setToolTip(s.archivio.Catalogo);
    puntoVendita_->setAccessibleDescription(s.archivio.Catalogo);
    mostraPuntoVendita();
    mostraData();
    // The lamp is set from the connection first, and turned red below if reading then fails.
    mostraCollegamento(ConnessioneAperta(), s.StringaConnessione);
    if (ConnessioneAperta()) {
        try {
            leggiAzienda();
            // Runs after leggiAzienda, so an error there skips loading the stores too.
            CaricaMagazzini(s);
        } catch (const ErroreDatabase& e) {
            mostraCollegamento(false, e.testo);
            ShowChoice(QStringLiteral("ERRORE NELLA LETTURA DELL'ARCHIVIO: ") + e.testo);
        }
    }
    setWindowTitle(TitoloMenu(s));
    setAccessibleName(windowTitle());
    caricaNote();
}

void FormMenu::leggiAzienda()
{
    std::optional<int> decimali = DecimaliAzienda();
    // With no company stored, the first entry (AZIENDA) is copied and forced modal, so Intest runs
    // to completion before the value is read again. If there is still no company, Decimali keeps
    // its previous value.
    if (!decimali) {
        ShowChoice(QStringLiteral("NON E' STATA INSERITA NESSUNA INTESTAZIONE AZIENDA"));
        Voce azienda = voci_.first();
        azienda.modale = true;
        apri(azienda, azienda.didascalia);
        // The company may have been entered meanwhile.
        decimali = DecimaliAzienda();
    }
    if (decimali)
        sessione().Decimali = *decimali;
}

// dopo runs in every branch, even when the function is unavailable or building was abandoned. For
// example, CALENDARIO has no builder, so it reports unavailability and then refreshes the date.
void FormMenu::apri(const Voce& voce, const QString& nome)
{
    if (!voce.crea) {
        FunzioneNonDisponibile(nome);
    } else if (voce.modale) {
        // The unique_ptr deletes the modal dialog after exec. It is null when building was given
        // up.
        std::unique_ptr<QDialog> finestra(costruisci(voce, nome));
        if (finestra)
            finestra->exec();
    } else if (QDialog* aperta = aperte_.value(voce.didascalia)) {
        // One window per button: pressing it again brings the open one forward.
        mostraDavanti(aperta);
    } else if (QDialog* nuova = costruisci(voce, nome)) {
        // Deleting on close is what empties the aperte_ slot for the next press.
        nuova->setAttribute(Qt::WA_DeleteOnClose);
        aperte_.insert(voce.didascalia, nuova);
        mostraDavanti(nuova);
    }
    if (voce.dopo)
        voce.dopo();
}

QDialog* FormMenu::costruisci(const Voce& voce, const QString& nome)
{
    // A screen that could not read what it shows is never shown half-built: it is built again
    // once the archive answers, or not at all.
    for (;;) {
        // The error is copied out of the handler and dealt with after it. The loop builds again
        // until RiprendiDopoErrore declines, then returns null.
        std::optional<ErroreDatabase> errore;
        try {
            return voce.crea(this);
        } catch (const ErroreDatabase& e) {
            errore = e;
        }
        if (!RiprendiDopoErrore(*errore, QStringLiteral("L'APERTURA DI ") + nome))
            return nullptr;
    }
}

void FormMenu::mostraDavanti(QDialog* finestra)
{
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

void FormMenu::avanzaPuntoVendita()
{
    AvanzaPuntoVendita(sessione());
    mostraPuntoVendita();
    // The title names the store the menu now works for.
    setWindowTitle(TitoloMenu(sessione()));
    setAccessibleName(windowTitle());
}

void FormMenu::mostraPuntoVendita()
{
    puntoVendita_->setText(sessione().SiglaPV);
    puntoVendita_->setAccessibleName(QStringLiteral("Punto vendita ") + sessione().SiglaPV);
}

void FormMenu::mostraData()
{
    data_->setText(DataMenu(sessione().DataLavoro));
    data_->setAccessibleName(data_->text());
}

void FormMenu::caricaNote()
{
    note_->clear();
    // Without a connection the list is left empty.
    if (!ConnessioneAperta())
        return;
    // No message here: the menu refills the list each time it comes forward, and a message
    // would bring it forward again.
    try {
        note_->addItems(RigheNote());
    } catch (const ErroreDatabase& e) {
        mostraCollegamento(false, e.testo);
    }
}

void FormMenu::mostraCollegamento(bool aperto, const QString& dettaglio)
{
    // A 22-pixel label with an 11-pixel radius draws as a round green or red lamp.
    spia_->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid black; border-radius: 11px; }")
                             .arg(aperto ? QStringLiteral("limegreen") : QStringLiteral("red")));
    spia_->setAccessibleDescription(aperto ? QStringLiteral("collegato") : QStringLiteral("non collegato"));
    spia_->setToolTip(dettaglio);
}

void FormMenu::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // Every time the menu becomes the active window, the notes are read again.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        caricaNote();
}

void FormMenu::closeEvent(QCloseEvent* evento)
{
    // The screens opened beside the menu go with it; one that refuses keeps the menu open.
    for (const QPointer<QDialog>& aperta : std::as_const(aperte_)) {
        // Deleted and hidden windows are skipped. A close() that returns false cancels the whole
        // close.
        if (aperta && aperta->isVisible() && !aperta->close()) {
            evento->ignore();
            return;
        }
    }
    QWidget::closeEvent(evento);
    // terminato is emitted only once the close has been accepted.
    emit terminato();
}
