#include "pos/screens/GestioneIncassi.h"

#include "core/Sessione.h"
#include "db/Database.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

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
    conto_.lordo = a.lordo;
    conto_.scontiRiga = a.scontiRiga;
    conto_.abbuono = a.abbuono;
    conto_.acconto = a.acconto;
    conto_.daPagare = a.daPagare;

    auto* operatore = new QLabel(a.operatore, this);
    operatore->setObjectName(QStringLiteral("Operatore"));

    auto* importi = new QGridLayout;
    int r = 0;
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
    for (int i = 0; i < 3; ++i) {
        ++r;
        riga(QStringLiteral("TICKET NR."), nuovoCampo(numeroTicket(i)));
        riga(QStringLiteral("€."), nuovoCampo(valoreTicket(i), true), 2);
        riga(QStringLiteral("RESIDUO"), nuovoCampo(residuoTicket(i), true), 4);
        connect(campi_.value(numeroTicket(i)), &QLineEdit::returnPressed, this, [this, i] { confermaTicket(i); });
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
    cliente_->setInsertPolicy(QComboBox::NoInsert);
    cliente_->addItems(NomiClienti());
    cliente_->setCurrentText(a.cliente);
    ++r;
    riga(QStringLiteral("CLIENTE:"), cliente_);
    auto* telefono = nuovoCampo(Telefono);
    telefono->setMaxLength(12);
    telefono->setText(a.telefono);
    riga(Telefono, telefono, 2);
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(QStringLiteral("Note"));
    note_->setAccessibleName(QStringLiteral("NOTE:"));
    note_->setMaximumHeight(60);
    note_->setTabChangesFocus(true);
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
    for (int i = 0; i < tagli.size(); ++i) {
        const Money valore = tagli[i].second;
        banconote->addWidget(nuovoPulsante(QStringLiteral("€ ") + QString::fromLatin1(tagli[i].first), [this, valore] {
            leggi();
            conto_.aggiungiMoneta(valore);
            mostra();
        }), i / 4, i % 4);
    }
    misto->addLayout(banconote, 3, 0, 1, 3);
    auto* pannelloMisto = new QGroupBox(QStringLiteral("PAGAMENTO MISTO E/O CON RESTO:"), this);
    pannelloMisto->setLayout(misto);

    auto* automatico = new QHBoxLayout;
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
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &GestioneIncassi::conferma);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, cortesia_, &QCheckBox::toggle);
    connect(campi_.value(Abbuono), &QLineEdit::returnPressed, this, &GestioneIncassi::confermaAbbuono);
    connect(campi_.value(DaPagare), &QLineEdit::returnPressed, this, [this] {
        leggi();
        conto_.confermaDaPagare();
        mostra();
        campi_.value(Sospeso)->setFocus();
    });
    connect(campi_.value(Sospeso), &QLineEdit::returnPressed, this, [this] {
        leggi();
        conto_.confermaSospeso();
        mostra();
        cliente_->setFocus();
    });
    connect(campi_.value(Moneta), &QLineEdit::returnPressed, this, &GestioneIncassi::confermaMoneta);
    connect(campi_.value(Pos), &QLineEdit::returnPressed, this, [this] {
        leggi();
        conto_.ricalcolaResto();
        mostra();
        pulsanti_.value(QStringLiteral("CONFERMA [F1]"))->setFocus();
    });
    connect(cliente_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (const auto c = CercaClienteCassa(cliente_->currentText())) {
            cliente_->setCurrentText(c->nome);
            campi_.value(Telefono)->setText(c->telefono.left(12));
        }
        campi_.value(Telefono)->setFocus();
    });
    connect(campi_.value(Telefono), &QLineEdit::returnPressed, note_, qOverload<>(&QWidget::setFocus));
    campi_.value(NumeroAcconto)->setText(a.numeroAcconto);
    mostra();
    campi_.value(numeroTicket(0))->setFocus();
}

QLineEdit* GestioneIncassi::nuovoCampo(const QString& etichetta, bool soloLettura)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(etichetta);
    c->setAccessibleName(etichetta);
    c->setReadOnly(soloLettura);
    if (etichetta != Telefono && !etichetta.startsWith(QStringLiteral("TICKET"))) {
        c->setAlignment(Qt::AlignRight);
        CampoNumerico(c);
    }
    if (soloLettura)
        c->setFocusPolicy(Qt::NoFocus);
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
            conto_.proponiMoneta();
            mostra();
        } else if (oggetto == campi_.value(Pos)) {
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
}

void GestioneIncassi::confermaAbbuono()
{
    leggi();
    if (!conto_.confermaAbbuono()) {
        ShowChoice(QStringLiteral("ABBUONO ECCESSIVO !!!"));
        conto_.confermaAbbuono();
    }
    mostra();
    if (conto_.daPagare > Money()) {
        campi_.value(DaPagare)->setFocus();
    } else {
        campi_.value(DaPagare)->clear();
        pulsanti_.value(QStringLiteral("CONFERMA [F1]"))->setFocus();
    }
}

void GestioneIncassi::confermaTicket(int riga)
{
    leggi();
    const QString numero = campi_.value(numeroTicket(riga))->text().trimmed();
    if (numero.isEmpty()) {
        conto_.togliTicket(riga);
        mostra();
        campi_.value(Abbuono)->setFocus();
        return;
    }
    std::optional<Buono> buono;
    try {
        buono = CercaTicket(numero);
    } catch (const ErroreDatabase& e) {
        ShowChoice(QStringLiteral("ERRORE NELLA LETTURA DEL TICKET: ") + e.testo);
        return;
    }
    if (!buono) {
        ShowChoice(QStringLiteral("TICKET DI CREDITO NON TROVATO"));
        return;
    }
    campi_.value(Telefono)->setText(buono->telefono.left(12));
    if (buono->valore <= Money()) {
        ShowChoice(QStringLiteral("TICKET INCASSATO IN DATA: ") + buono->pagato.toString(QStringLiteral("dd/MM/yyyy")));
        conto_.togliTicket(riga);
        mostra();
        return;
    }
    conto_.usaTicket(riga, *buono);
    mostra();
    if (!conto_.ticket[std::size_t(riga)].residuo.isZero() || riga == 2)
        campi_.value(Abbuono)->setFocus();
    else
        campi_.value(numeroTicket(riga + 1))->setFocus();
}

void GestioneIncassi::confermaMoneta()
{
    leggi();
    switch (conto_.confermaMoneta()) {
    case ContoIncasso::EsitoMoneta::Obbligatorio:
        ShowChoice(QStringLiteral("CAMPO OBBLIGATORIO"));
        break;
    case ContoIncasso::EsitoMoneta::Errato:
        ShowChoice(QStringLiteral("HAI DIGITATO IMPORTO CONTANTI ERRATO"));
        break;
    case ContoIncasso::EsitoMoneta::Avanti:
        mostra();
        campi_.value(Pos)->setFocus();
        return;
    }
    mostra();
    campi_.value(Moneta)->setFocus();
}

bool GestioneIncassi::archivioRaggiungibile()
{
    // A lost connection is tried again while the clerk waits; going back to the cart keeps the sale.
    while (!ConnessioneViva()) {
        const QString errore = ApriConnessione(sessione());
        if (errore.isEmpty())
            return true;
        if (ShowChoice(QStringLiteral("PROBLEMI DI CONNESSIONE !!!!\nATTENDERE: ") + errore, QStringLiteral("RIPROVA"),
                       QStringLiteral("TORNA AL CARRELLO")) != 1)
            return false;
    }
    return true;
}

void GestioneIncassi::conferma()
{
    leggi();
    if (!archivioRaggiungibile())
        return;
    const bool conCliente = !cliente_->currentText().trimmed().isEmpty();
    switch (conto_.verifica(apertura_.prenotazione, conCliente)) {
    case ContoIncasso::EsitoConferma::ClienteMancante:
        ShowChoice(QStringLiteral("BISOGNA INDICARE IL CLIENTE"));
        cliente_->setFocus();
        return;
    case ContoIncasso::EsitoConferma::ContantiObbligatori:
        ShowChoice(QStringLiteral("CAMPO CONTANTI OBBLIGATORIO"));
        mostra();
        campi_.value(Moneta)->setFocus();
        return;
    case ContoIncasso::EsitoConferma::ImportiErrati:
        ShowChoice(QStringLiteral("IMPORTI ERRATI CONTROLLARE IL CONTO"));
        mostra();
        campi_.value(numeroTicket(0))->setFocus();
        return;
    case ContoIncasso::EsitoConferma::Ok:
        break;
    }
    incasso_ = conto_.incasso(apertura_.prenotazione, apertura_.numeroAcconto);
    incasso_.CORTESIA = cortesia_->isChecked();
    incasso_.NOMCLIENTE = cliente_->currentText().trimmed();
    incasso_.TelNote = campi_.value(Telefono)->text().trimmed();
    incasso_.PreNote = note_->toPlainText();
    accept();
}
