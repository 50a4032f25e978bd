/*
 * Runs the payment dialog of a till sale. The amounts handed over in Apertura are copied into a
 * ContoIncasso, which does the arithmetic, and the dialog only moves values between its fields and
 * that account. Every action follows the same order: leggi() copies the typed amounts into conto_,
 * a ContoIncasso method updates them, and mostra() rewrites every field from conto_, so an action
 * that skipped leggi() would lose what was typed. Enter steps through tickets, allowance, amount
 * to pay, account, customer, phone, note, cash and card, and each field's handler chooses the next
 * focus. Confirming checks the account with ContoIncasso::verifica and, if it passes, stores the
 * Incasso and accepts the dialog.
 */
#include "pos/screens/GestioneIncassi.h"

#include "core/Sessione.h"
#include "db/Database.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"
#include "ui/Riconnessione.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Each label text is also its field's key in campi_, its object name and its accessible name, so
// changing a text changes the lookup key as well.
const QString Totale = QStringLiteral("TOTALE VENDITA €.");
const QString ScontoArticoli = QStringLiteral("SCONTO/ART.€.");
const QString ScontoTotale = QStringLiteral("SCONTO TOT. €.");
const QString NumeroAcconto = QStringLiteral("ACCONTO NR.");
const QString ImportoAcconto = QStringLiteral("ACCONTO €.");
const QString Abbuono = QStringLiteral("ABBUONO €.");
const QString DaPagare = QStringLiteral("DA PAGARE €.");
const QString Sospeso = QStringLiteral("SOSPESO €.");
const QString Telefono = QStringLiteral("TELEFONO:");
const QString Moneta = QStringLiteral("MONETA");
const QString Pos = QStringLiteral("POS");
const QString Resto = QStringLiteral("RESTO");

// Keys for the three ticket rows, numbered from 1: row 0 gives "TICKET NR. (1)", "€. (1)" and
// "RESIDUO (1)". The labels on screen stay unnumbered.
QString numeroTicket(int i) { return QStringLiteral("TICKET NR. (%1)").arg(i + 1); }
QString valoreTicket(int i) { return QStringLiteral("€. (%1)").arg(i + 1); }
QString residuoTicket(int i) { return QStringLiteral("RESIDUO (%1)").arg(i + 1); }

} // namespace

GestioneIncassi::GestioneIncassi(const Apertura& a, QWidget* parent) : QDialog(parent), apertura_(a)
{
    setObjectName(QStringLiteral("GestioneIncassi"));
    setWindowTitle(QStringLiteral("GESTIONE INCASSI"));
    setAccessibleName(windowTitle());
    setModal(true);
    // The dialog keeps its own copy of the sale amounts; conto_ is what every later step reads and
    // changes.
    conto_.lordo = a.lordo;
    conto_.scontiRiga = a.scontiRiga;
    conto_.abbuono = a.abbuono;
    conto_.acconto = a.acconto;
    conto_.daPagare = a.daPagare;

    auto* operatore = new QLabel(a.operatore, this);
    operatore->setObjectName(QStringLiteral("Operatore"));

    auto* importi = new QGridLayout;
    int r = 0;
    // Places a label and its field on the current row r, which is captured by reference, at
    // columns colonna and colonna+1. For a booking the amount-to-pay label reads "O ACCONTO €."
    // instead.
    auto riga = [&](const QString& etichetta, QWidget* w, int colonna = 0) {
        auto* l = new QLabel(etichetta == DaPagare && a.prenotazione ? QStringLiteral("O ACCONTO €.") : etichetta, this);
        l->setBuddy(w);
        importi->addWidget(l, r, colonna);
        importi->addWidget(w, r, colonna + 1);
    };
    riga(Totale, nuovoCampo(Totale, true));
    ++r;
    riga(ScontoArticoli, nuovoCampo(ScontoArticoli, true));
    riga(ScontoTotale, nuovoCampo(ScontoTotale, true), 2);
    ++r;
    riga(NumeroAcconto, nuovoCampo(NumeroAcconto, true));
    riga(ImportoAcconto, nuovoCampo(ImportoAcconto, true), 2);
    // Three ticket rows: only the number is typed, while value and remainder are read-only and
    // filled from the ticket found.
    for (int i = 0; i < 3; ++i) {
        ++r;
        riga(QStringLiteral("TICKET NR."), nuovoCampo(numeroTicket(i)));
        riga(QStringLiteral("€."), nuovoCampo(valoreTicket(i), true), 2);
        riga(QStringLiteral("RESIDUO"), nuovoCampo(residuoTicket(i), true), 4);
        AllInvio(campi_.value(numeroTicket(i)), [this, i] { confermaTicket(i); });
    }
    ++r;
    riga(Abbuono, nuovoCampo(Abbuono));
    ++r;
    riga(DaPagare, nuovoCampo(DaPagare));
    riga(Sospeso, nuovoCampo(Sospeso), 2);

    cliente_ = new QComboBox(this);
    cliente_->setObjectName(QStringLiteral("Cliente"));
    cliente_->setAccessibleName(QStringLiteral("CLIENTE:"));
    cliente_->setEditable(true);
    // The customer can be typed freely, but a typed name is never added to the list.
    cliente_->setInsertPolicy(QComboBox::NoInsert);
    cliente_->addItems(NomiClienti());
    cliente_->setCurrentText(a.cliente);
    SelezionaAllIngresso(cliente_);
    ++r;
    riga(QStringLiteral("CLIENTE:"), cliente_);
    auto* telefono = nuovoCampo(Telefono);
    // Twelve characters at most, the same cut applied when a customer or a ticket fills the phone.
    telefono->setMaxLength(12);
    telefono->setText(a.telefono);
    riga(Telefono, telefono, 2);
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(QStringLiteral("Note"));
    note_->setAccessibleName(QStringLiteral("NOTE:"));
    note_->setMaximumHeight(60);
    note_->setTabChangesFocus(true);
    // Cuts the note to 160 characters. setPlainText raises textChanged again, but the text then
    // fits, and the cursor goes back to the end so typing continues.
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        if (note_->toPlainText().size() > 160) {
            note_->setPlainText(note_->toPlainText().left(160));
            note_->moveCursor(QTextCursor::End);
        }
    });
    ++r;
    riga(QStringLiteral("NOTE:"), note_);
    importi->addWidget(note_, r, 1, 1, 5);

    auto* misto = new QGridLayout;
    misto->addWidget(new QLabel(Moneta, this), 0, 0);
    misto->addWidget(nuovoCampo(Moneta), 0, 1);
    // Clearing the cash also clears the change, while clearing the card recomputes the change from
    // what is left.
    misto->addWidget(nuovoPulsante(QStringLiteral("X MONETA"), [this] {
        leggi();
        conto_.moneta = conto_.resto = Money();
        mostra();
    }), 0, 2);
    misto->addWidget(new QLabel(Pos, this), 1, 0);
    misto->addWidget(nuovoCampo(Pos), 1, 1);
    misto->addWidget(nuovoPulsante(QStringLiteral("X POS"), [this] {
        leggi();
        conto_.pos = Money();
        conto_.ricalcolaResto();
        mostra();
    }), 1, 2);
    misto->addWidget(new QLabel(Resto, this), 2, 0);
    misto->addWidget(nuovoCampo(Resto, true), 2, 1);
    const QList<std::pair<const char*, Money>> tagli = {
        {"500", Money::fromEuro(500)}, {"200", Money::fromEuro(200)}, {"100", Money::fromEuro(100)}, {"50", Money::fromEuro(50)},
        {"20", Money::fromEuro(20)}, {"10", Money::fromEuro(10)}, {"5", Money::fromEuro(5)}, {"2", Money::fromEuro(2)},
        {"1", Money::fromEuro(1)}, {"0,5", Money::fromCents(50)}, {"0,2", Money::fromCents(20)}, {"0,1", Money::fromCents(10)},
    };
    auto* banconote = new QGridLayout;
    // Twelve coin and note buttons, four to a row: i / 4 is the row and i % 4 the column, so 0,5
    // (i = 9) sits in row 2, column 1. Each button adds its value to the cash counted.
    for (int i = 0; i < tagli.size(); ++i) {
        const Money valore = tagli[i].second;
        QPushButton* b = nuovoPulsante(QStringLiteral("€ ") + QString::fromLatin1(tagli[i].first), [this, valore] {
            leggi();
            conto_.aggiungiMoneta(valore);
            mostra();
        });
        // Counting notes on the screen leaves the focus where the clerk is typing.
        b->setFocusPolicy(Qt::NoFocus);
        banconote->addWidget(b, i / 4, i % 4);
    }
    misto->addLayout(banconote, 3, 0, 1, 3);
    auto* pannelloMisto = new QGroupBox(QStringLiteral("PAGAMENTO MISTO E/O CON RESTO:"), this);
    pannelloMisto->setLayout(misto);

    auto* automatico = new QHBoxLayout;
    // Pays the whole amount with one method and confirms at once.
    automatico->addWidget(nuovoPulsante(QStringLiteral("POS"), [this] {
        leggi();
        conto_.pagaConPos();
        mostra();
        conferma();
    }));
    automatico->addWidget(nuovoPulsante(QStringLiteral("CONTANTI"), [this] {
        leggi();
        conto_.pagaInContanti();
        mostra();
        conferma();
    }));
    auto* pannelloAutomatico = new QGroupBox(QStringLiteral("AUTOMATICO (SENZA RESTO)"), this);
    pannelloAutomatico->setLayout(automatico);

    cortesia_ = new QCheckBox(QStringLiteral("SCONTRINO DI CORTESIA [F9]"), this);
    cortesia_->setObjectName(QStringLiteral("Cortesia"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cortesia_);
    pulsanti->addStretch();
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("CONFERMA [F1]"), [this] { conferma(); }));
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("ANNULLA [F3]"), [this] { QDialog::reject(); }));

    auto* destra = new QVBoxLayout;
    destra->addWidget(pannelloMisto);
    destra->addWidget(pannelloAutomatico);
    destra->addStretch();
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(importi, 1);
    corpo->addLayout(destra);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operatore);
    layout->addLayout(corpo);
    layout->addLayout(pulsanti);

    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &GestioneIncassi::conferma);
    // F1 and F2 both confirm.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &GestioneIncassi::conferma);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, cortesia_, &QCheckBox::toggle);
    // Enter moves exactly one step, in the order of the payment; each field's rule decides where.
    AllInvio(campi_.value(Abbuono), [this] { confermaAbbuono(); });
    AllInvio(campi_.value(DaPagare), [this] {
        leggi();
        conto_.confermaDaPagare();
        mostra();
        MettiFuoco(campi_.value(Sospeso));
    });
    AllInvio(campi_.value(Sospeso), [this] {
        leggi();
        conto_.confermaSospeso();
        mostra();
        MettiFuoco(cliente_);
    });
    // A customer found by the typed text replaces it with the stored name and fills the phone. An
    // unknown text stays as typed, and the focus moves on either way. The handler is bound to both
    // the combo and its line edit, so Enter is caught wherever it arrives.
    auto confermaCliente = [this] {
        if (const auto c = CercaClienteCassa(cliente_->currentText())) {
            cliente_->setCurrentText(c->nome);
            campi_.value(Telefono)->setText(c->telefono.left(12));
        }
        MettiFuoco(campi_.value(Telefono));
    };
    AllInvio(cliente_, confermaCliente);
    AllInvio(cliente_->lineEdit(), confermaCliente);
    AllInvio(campi_.value(Telefono), [this] { note_->setFocus(); });
    // The register keeps the note on one line: Enter moves on instead of breaking it.
    AllInvio(note_, [this] { MettiFuoco(campi_.value(Moneta)); });
    AllInvio(campi_.value(Moneta), [this] { confermaMoneta(); });
    AllInvio(campi_.value(Pos), [this] {
        leggi();
        conto_.ricalcolaResto();
        mostra();
        pulsanti_.value(QStringLiteral("CONFERMA [F1]"))->setFocus();
    });
    // The deposit number is set once here; mostra() never rewrites it.
    campi_.value(NumeroAcconto)->setText(a.numeroAcconto);
    mostra();
    // The payment starts at the first ticket number.
    MettiFuoco(campi_.value(numeroTicket(0)));
}

// Builds a field registered in campi_ under its label. Amount fields, meaning every field but the
// phone and the ticket numbers, are right-aligned, numeric and wide enough for 99.999,99.
// Read-only fields take no focus, so Tab and Enter skip them. The event filter catches the focus
// entering the cash and card fields.
QLineEdit* GestioneIncassi::nuovoCampo(const QString& etichetta, bool soloLettura)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(etichetta);
    c->setAccessibleName(etichetta);
    c->setReadOnly(soloLettura);
    SelezionaAllIngresso(c);
    if (etichetta != Telefono && !etichetta.startsWith(QStringLiteral("TICKET"))) {
        c->setAlignment(Qt::AlignRight);
        CampoNumerico(c);
    }
    if (soloLettura)
        c->setFocusPolicy(Qt::NoFocus);
    if (etichetta != Telefono && !etichetta.startsWith(QStringLiteral("TICKET")))
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("99.999,99")) + 16);
    c->installEventFilter(this);
    campi_.insert(etichetta, c);
    return c;
}

QPushButton* GestioneIncassi::nuovoPulsante(const QString& didascalia, std::function<void()> azione)
{
    auto* b = Pulsante(didascalia, this);
    connect(b, &QPushButton::clicked, this, std::move(azione));
    pulsanti_.insert(b->objectName(), b);
    return b;
}

// Both lookups return nullptr for a label or caption that is not registered.
QLineEdit* GestioneIncassi::campo(const QString& etichetta) const
{
    return campi_.value(etichetta);
}

QPushButton* GestioneIncassi::pulsante(const QString& didascalia) const
{
    return pulsanti_.value(didascalia);
}

bool GestioneIncassi::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Reaching the cash or the card field proposes what is still missing.
    if (evento->type() == QEvent::FocusIn) {
        if (oggetto == campi_.value(Moneta)) {
            leggi();
            // The cash already counted stays; an empty field proposes what is missing.
            if (conto_.moneta.isZero())
                conto_.proponiMoneta();
            mostra();
        } else if (oggetto == campi_.value(Pos)) {
            // The card field proposes its amount on every entry, whatever was typed there before.
            leggi();
            conto_.proponiPos();
            mostra();
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void GestioneIncassi::keyPressEvent(QKeyEvent* evento)
{
    // Enter in a field without a rule of its own moves on, as Tab does.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // A focused button is pressed; otherwise the focus moves on. Returning without calling the
        // base handler keeps Enter from reaching QDialog's default-button handling.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
            b->click();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void GestioneIncassi::leggi()
{
    // Only the five editable amounts are read back; the totals, the deposit and the tickets live
    // in conto_ alone.
    conto_.abbuono = ImportoDigitato(campi_.value(Abbuono));
    conto_.daPagare = ImportoDigitato(campi_.value(DaPagare));
    conto_.sospeso = ImportoDigitato(campi_.value(Sospeso));
    conto_.moneta = ImportoDigitato(campi_.value(Moneta));
    conto_.pos = ImportoDigitato(campi_.value(Pos));
}

void GestioneIncassi::mostra()
{
    campi_.value(Totale)->setText(conto_.lordo.toDisplay());
    campi_.value(ScontoArticoli)->setText(conto_.scontiRiga.toDisplay());
    // The total discount is line discounts plus allowance: 5,00 and 2,00 show 7,00.
    campi_.value(ScontoTotale)->setText((conto_.scontiRiga + conto_.abbuono).toDisplay());
    campi_.value(ImportoAcconto)->setText(conto_.acconto.toDisplay());
    for (int i = 0; i < 3; ++i) {
        const TicketUsato& t = conto_.ticket[std::size_t(i)];
        campi_.value(numeroTicket(i))->setText(t.numero);
        campi_.value(valoreTicket(i))->setText(t.valore.toDisplay());
        campi_.value(residuoTicket(i))->setText(t.residuo.toDisplay());
    }
    campi_.value(Abbuono)->setText(conto_.abbuono.toDisplay());
    campi_.value(DaPagare)->setText(conto_.daPagare.toDisplay());
    campi_.value(Sospeso)->setText(conto_.sospeso.toDisplay());
    campi_.value(Moneta)->setText(conto_.moneta.toDisplay());
    campi_.value(Pos)->setText(conto_.pos.toDisplay());
    campi_.value(Resto)->setText(conto_.resto.toDisplay());
    // Reselects the focused field's new text, so the next keystroke replaces it.
    RiselezionaSeAttivo(qobject_cast<QLineEdit*>(focusWidget()));
}

void GestioneIncassi::confermaAbbuono()
{
    leggi();
    // A refused allowance keeps the focus on its own field after the message.
    if (!conto_.confermaAbbuono()) {
        ShowChoice(QStringLiteral("ABBUONO ECCESSIVO !!!"));
        conto_.confermaAbbuono();
        mostra();
        MettiFuoco(campi_.value(Abbuono));
        return;
    }
    mostra();
    // When nothing is left to pay, the amount field is skipped: it is emptied and Confirm takes
    // the focus.
    if (conto_.daPagare > Money()) {
        MettiFuoco(campi_.value(DaPagare));
    } else {
        campi_.value(DaPagare)->clear();
        pulsanti_.value(QStringLiteral("CONFERMA [F1]"))->setFocus();
    }
}

void GestioneIncassi::confermaTicket(int riga)
{
    leggi();
    QLineEdit* campo = campi_.value(numeroTicket(riga));
    const QString numero = campo->text().trimmed();
    // An emptied number removes that row's ticket and moves to the allowance.
    if (numero.isEmpty()) {
        conto_.togliTicket(riga);
        mostra();
        MettiFuoco(campi_.value(Abbuono));
        return;
    }
    // Every refusal shows its message, removes the ticket from this row and leaves the focus on
    // its number.
    auto rifiuta = [&](const QString& messaggio) {
        ShowChoice(messaggio);
        conto_.togliTicket(riga);
        mostra();
        MettiFuoco(campo);
    };
    // The same number in another row of this sale is refused.
    for (int altra = 0; altra < 3; ++altra)
        if (altra != riga && conto_.ticket[std::size_t(altra)].numero == numero)
            return rifiuta(QStringLiteral("IL TICKET NR %1 E' GIA' USATO IN QUESTA VENDITA").arg(numero));
    std::optional<Buono> buono;
    try {
        buono = CercaTicket(numero);
    } catch (const ErroreDatabase& e) {
        ShowChoice(QStringLiteral("ERRORE NELLA LETTURA DEL TICKET: ") + e.testo);
        MettiFuoco(campo);
        return;
    }
    if (!buono)
        return rifiuta(QStringLiteral("TICKET DI CREDITO NON TROVATO"));
    // The phone is taken from the ticket before its value is checked, so a spent ticket fills it
    // too.
    campi_.value(Telefono)->setText(buono->telefono.left(12));
    // A value of zero or less means the ticket was already cashed; the message shows the payment
    // date as dd/MM/yyyy.
    if (buono->valore <= Money())
        return rifiuta(QStringLiteral("TICKET INCASSATO IN DATA: ") + buono->pagato.toString(QStringLiteral("dd/MM/yyyy")));
    conto_.usaTicket(riga, *buono);
    mostra();
    // A remainder left on the ticket, or the third row, moves to the allowance; a ticket used up
    // moves to the next row's number.
    if (!conto_.ticket[std::size_t(riga)].residuo.isZero() || riga == 2)
        MettiFuoco(campi_.value(Abbuono));
    else
        MettiFuoco(campi_.value(numeroTicket(riga + 1)));
}

void GestioneIncassi::confermaMoneta()
{
    leggi();
    // Both refusals fall through to show the account and keep the focus on the cash; only Avanti
    // moves to the card.
    switch (conto_.confermaMoneta()) {
    case ContoIncasso::EsitoMoneta::Obbligatorio:
        ShowChoice(QStringLiteral("CAMPO OBBLIGATORIO"));
        break;
    case ContoIncasso::EsitoMoneta::Errato:
        ShowChoice(QStringLiteral("HAI DIGITATO IMPORTO CONTANTI ERRATO"));
        break;
    case ContoIncasso::EsitoMoneta::Avanti:
        mostra();
        MettiFuoco(campi_.value(Pos));
        return;
    }
    mostra();
    MettiFuoco(campi_.value(Moneta));
}

void GestioneIncassi::conferma()
{
    leggi();
    // A lost connection is tried again while the clerk waits; going back to the cart keeps the sale.
    if (!ArchivioRaggiungibile(QStringLiteral("TORNA AL CARRELLO")))
        return;
    // Any non-blank text counts as a customer, whether or not it is in the list.
    const bool conCliente = !cliente_->currentText().trimmed().isEmpty();
    // Each refusal shows its message and puts the focus on the field to correct; nothing is stored
    // and the dialog stays open.
    switch (conto_.verifica(apertura_.prenotazione, conCliente)) {
    case ContoIncasso::EsitoConferma::ClienteMancante:
        ShowChoice(QStringLiteral("BISOGNA INDICARE IL CLIENTE"));
        MettiFuoco(cliente_);
        return;
    case ContoIncasso::EsitoConferma::ContantiObbligatori:
        ShowChoice(QStringLiteral("CAMPO CONTANTI OBBLIGATORIO"));
        mostra();
        MettiFuoco(campi_.value(Moneta));
        return;
    case ContoIncasso::EsitoConferma::ImportiErrati:
        ShowChoice(QStringLiteral("IMPORTI ERRATI CONTROLLARE IL CONTO"));
        mostra();
        MettiFuoco(campi_.value(numeroTicket(0)));
        return;
    case ContoIncasso::EsitoConferma::TotaleNonTorna:
        ShowChoice(QStringLiteral("IL CONTO NON TORNA: DA PAGARE + SOSPESO DEVONO FARE € %1").arg(conto_.calcolato().toString(2)));
        mostra();
        MettiFuoco(campi_.value(DaPagare));
        return;
    case ContoIncasso::EsitoConferma::PagamentoNonTorna:
        ShowChoice(QStringLiteral("IL PAGAMENTO NON TORNA: MONETA + POS - RESTO DEVONO FARE € %1").arg(conto_.daPagare.toString(2)));
        mostra();
        // The focus goes to the cash, or to the card when no cash was given.
        MettiFuoco(campi_.value(conto_.moneta.isZero() ? Pos : Moneta));
        return;
    case ContoIncasso::EsitoConferma::Ok:
        break;
    }
    // The payment gets the values that conto_ does not hold: the courtesy receipt, the customer
    // and the phone trimmed, and the note as typed.
    incasso_ = conto_.incasso(apertura_.prenotazione, apertura_.numeroAcconto);
    incasso_.CORTESIA = cortesia_->isChecked();
    incasso_.NOMCLIENTE = cliente_->currentText().trimmed();
    incasso_.TelNote = campi_.value(Telefono)->text().trimmed();
    incasso_.PreNote = note_->toPlainText();
    accept();
}
