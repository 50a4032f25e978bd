/*
 * A till dialog. It lays out the article-entry fields, the cart list with its totals, a grid of
 * buttons, the stock grid and an info box, and maps F1 to F12 onto the same actions as the
 * buttons. A barcode or code lookup fills voce_, the article being entered. The clerk's edits are
 * read back with leggiVoce, settled by voce_'s own methods and redrawn with mostraVoce. vendi
 * turns voce_ into a line of carrello_, chiudi takes the payment, and registra writes the sale and
 * runs the printouts registered with collega. Database reads go through protetto, which offers a
 * retry and refreshes the connection lamp.
 */
#include "pos/screens/RegCassa.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "pos/screens/GestioneIncassi.h"
#include "ui/GrigliaGiacenze.h"
#include "stock/RegolePrezzi.h"
#include "stock/TrovaArticolo.h"
#include "ui/screens/FiltroAnag.h"
#include "ui/Apertura.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/MisuratoreCassa.h"
#include "tables/Azienda.h"
#include "tables/TabelleTaglie.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"
#include "ui/Riconnessione.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace {

// Each caption is at once the label shown, the field's object and accessible name, and its key in
// campi_, so every lookup of a field must use these same constants.
const QString Barcode = QStringLiteral("Ric.Cod.Barre:");
const QString Codice = QStringLiteral("Ric. Cod. Art:");
const QString Descrizione = QStringLiteral("Descrizione:");
const QString Listino = QStringLiteral("Listino:");
const QString Prezzo = QStringLiteral("Prezzo:");
const QString ScontoEuro = QStringLiteral("Sconto €:");
const QString Percento = QStringLiteral("Sconto %:");
const QString SecondoPercento = QStringLiteral("+ %:");
const QString Quantita = QStringLiteral("Qtà:");
const QString Iva = QStringLiteral("Iva:");
const QString Reparto = QStringLiteral("Reparto:");
const QString ScontoFisso = QStringLiteral("Sconto Fisso:");
const QString Abbuono = QStringLiteral("Abbuono:");
const QString PercentoAbbuono = QStringLiteral("Abbuono %:");
const QString Importo = QStringLiteral("Importo:");
const QString Acconto = QStringLiteral("Acconto:");
const QString NumeroAcconto = QStringLiteral("Nr. Acconto:");
const QString Telefono = QStringLiteral("Telefono:");

// The info button is keyed in pulsanti_ once, when it is created, so it stays findable under
// InfoApri after mostraInfo changes its text to InfoChiudi.
const QString Vendi = QStringLiteral("VENDI ARTICOLO [F5]");
const QString Reso = QStringLiteral("RESO ARTICOLO [F6]");
const QString FuoriMagazzino = QStringLiteral("FUORI MAGAZZINO [F4]");
const QString InfoApri = QStringLiteral("INFO ART. [F7]");
const QString InfoChiudi = QStringLiteral("CHIUDI INFO [F7]");

// Each menu text is also the action's object name and its key in impostazioni_.
const QString AutoConsumo = QStringLiteral("AutoConsumo");
const QString ReportVendita = QStringLiteral("Report Vendita");
const QString VoceScontrinoAcconto = QStringLiteral("Scontrino Acconto");
const QString Arrotonda = QStringLiteral("Arrotonda > 50 cent");
const QString UsaListino = QStringLiteral("Usa Listino");
const QString BloccaArticolo = QStringLiteral("Blocca Articolo");

// Shown both by the size warning label and as the message for EsitoVoce::SelezionareTaglia, so the
// two read the same.
const QString TagliaDaScegliere = QStringLiteral("E' NECESSARIO SELEZIONARE TAGLIA/CLR");

// Zero shows as an empty field rather than a zero percent: testoPercento(0) gives an empty string,
// so a blank percent box means no discount; any other value goes through TestoPercento.
QString testoPercento(double p)
{
    return p == 0 ? QString() : TestoPercento(p);
}

} // namespace

// costruisci must come first: collega, apri and the rest look up widgets and maps that it fills.
// CheckpointManuale(true) here is undone by CheckpointManuale(false) in fine.
RegCassa::RegCassa(const QString& cliente, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RegCassa"));
    setWindowTitle(QStringLiteral("Gestione Cassa"));
    setAccessibleName(windowTitle());
    costruisci();
    // Register commands are stored in servizi_ under the captions of their buttons, so funzione
    // reaches them from the button grid or an F key. A caption with nothing registered ends in
    // FunzioneNonDisponibile.
    collega(QStringLiteral("Chiusura Fiscale"), [] { MisuratoreCassa().chiusuraFiscale(); });
    collega(QStringLiteral("Apre Cassetto"), [] { MisuratoreCassa().apriCassetto(); });
    collega(QStringLiteral("Annulla Scontrino"), [this] { MisuratoreCassa().annullaScontrino(this); });
    // Both receipts are built from ultima_, the last sale registra recorded, and not from
    // carrello_, which registra empties once the sale is written.
    collega(QStringLiteral("SCONTRINO FISCALE"), [this] {
        ScontrinoFiscale scontrino = ScontrinoDellaVendita(ultima_.carrello, ultima_.incasso, impostazioni_.value(VoceScontrinoAcconto)->isChecked());
        scontrino.cortesia = ultima_.cortesia;
        emettiScontrino(scontrino);
    });
    collega(QStringLiteral("SCONTRINO ACCONTO"), [this] {
        emettiScontrino(ScontrinoAcconto(ultima_.incasso.TotInc, ultima_.incasso.Moneta));
    });
    // The register of the article entered, in this store; without one, the clerk's own movements.
    collega(QStringLiteral("REGISTRO MOVIM."), [this] {
        // The code is read before protetto runs, so the choice between the clerk's movements and
        // the article register depends on the field as it was when the key was pressed.
        const QString codice = campi_.value(Codice)->text().trimmed();
        protetto([&] {
            if (codice.isEmpty())
                ApriFinestra(Finestra::MovimentiOperatore, this, operatore_->currentText().trimmed());
            else
                ApriFinestra(Finestra::RegistroArticolo, this, codice);
        });
    });
    // Paired with CheckpointManuale(false) in fine; the deferred EseguiCheckpoint in registra does
    // the actual checkpoints while the till is open.
    CheckpointManuale(true);
    // screen() can be null before the dialog is shown on a screen; the dialog then keeps its
    // default size.
    if (QScreen* schermo = screen())
        resize(schermo->availableGeometry().size());
    // apri fills the widgets with the session's store, operators, customers and settings, then
    // puts the focus on the barcode field.
    apri(cliente);
}

// A numeric field gets right alignment and the input handling of CampoNumerico. Every field
// selects its whole text when entered, so typing replaces the old value.
QLineEdit* RegCassa::nuovoCampo(const QString& etichetta, bool numerico)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(etichetta);
    c->setAccessibleName(etichetta);
    SelezionaAllIngresso(c);
    if (numerico) {
        CampoNumerico(c);
        c->setAlignment(Qt::AlignRight);
    }
    campi_.insert(etichetta, c);
    return c;
}

QPushButton* RegCassa::nuovoPulsante(const QString& didascalia, std::function<void()> azione)
{
    // Pulsante builds the button; its object name is the key used for pulsanti_ below.
    auto* b = Pulsante(didascalia, this);
    // With TabFocus a mouse click does not take the focus from the field being edited. For that
    // reason vendi settles any typed price itself, since no focus-out reaches conciliaVoce.
    b->setFocusPolicy(Qt::TabFocus);
    // Enter on a button presses it: the price hands the focus to "VENDI ARTICOLO [F5]" so
    // that a second Enter sells.
    AllInvio(b, [b] { b->click(); });
    connect(b, &QPushButton::clicked, this, std::move(azione));
    // The key is read once here; later changes to the button's text do not change where pulsanti_
    // finds it.
    pulsanti_.insert(b->objectName(), b);
    return b;
}

void RegCassa::costruisci()
{
    // The settings menu holds six checkable actions; vendi, registra, apri and impostazioni read
    // their ticks whenever they need them.
    auto* menu = new QMenuBar(this);
    QMenu* voci = menu->addMenu(QStringLiteral("Impostazioni"));
    for (const QString& v : {AutoConsumo, ReportVendita, VoceScontrinoAcconto, Arrotonda, UsaListino, BloccaArticolo}) {
        QAction* a = voci->addAction(v);
        a->setCheckable(true);
        a->setObjectName(v);
        impostazioni_.insert(v, a);
    }
    // AutoConsumo asks the password before it changes: the tick follows the answer.
    connect(impostazioni_.value(AutoConsumo), &QAction::triggered, this, &RegCassa::autoConsumo);

    // avviso_ carries the stock alarms. avvisoTaglia_ copies its red bold style and stays hidden
    // until an article needs a size and colour chosen.
    avviso_ = new QLabel(this);
    avviso_->setObjectName(QStringLiteral("Avviso"));
    avviso_->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    avvisoTaglia_ = new QLabel(TagliaDaScegliere, this);
    avvisoTaglia_->setObjectName(QStringLiteral("AvvisoTaglia"));
    avvisoTaglia_->setStyleSheet(avviso_->styleSheet());
    avvisoTaglia_->hide();
    // This label is created once and never hidden or changed again in this file.
    auto* fidelity = new QLabel(QStringLiteral("CAMPAGNA FIDELITY ATTIVA"), this);
    fidelity->setObjectName(QStringLiteral("Fidelity"));
    fidelity->setStyleSheet(QStringLiteral("QLabel { color: darkgreen; font-weight: bold; }"));
    // The stylesheet set by mostraLampada gives this 16 by 16 label a radius of 8, which turns it
    // into a round dot.
    lampada_ = new QLabel(this);
    lampada_->setObjectName(QStringLiteral("Lampada"));
    lampada_->setFixedSize(16, 16);
    lampada_->setAccessibleName(QStringLiteral("Connessione"));

    puntoVendita_ = new QLabel(this);
    puntoVendita_->setObjectName(QStringLiteral("PuntoVendita"));
    puntoVendita_->setAccessibleName(QStringLiteral("Punto Vendita:"));
    puntoVendita_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));

    auto* striscia = new QHBoxLayout;
    striscia->addWidget(lampada_);
    striscia->addWidget(puntoVendita_);
    striscia->addWidget(avviso_, 1);
    striscia->addWidget(avvisoTaglia_, 1);
    striscia->addWidget(fidelity);

    // A click on a stock grid cell goes to sceltaCella, which takes the cell's variant into the
    // entry.
    griglia_ = new GrigliaGiacenze(this);
    connect(griglia_, &QTableWidget::cellClicked, this, &RegCassa::sceltaCella);

    // The entry panel sits beside the cart; the cart takes the spare width.
    auto* alto = new QHBoxLayout;
    alto->addWidget(zonaVoce());
    alto->addWidget(zonaCarrello(), 1);
    auto* basso = new QHBoxLayout;
    basso->addWidget(griglia_, 1);
    basso->addWidget(zonaInfo());

    // The rows share the height in a ratio of 3 to 2: entry and cart above, stock grid and info
    // box below, with the buttons between them.
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(striscia);
    layout->addLayout(alto, 3);
    layout->addWidget(zonaPulsanti());
    layout->addLayout(basso, 2);

    // The F keys mostly repeat the buttons. F1 differs from the SCONTRINO [F1] button: when the
    // cart's abbuono is below zero, F1 closes without a receipt. With an abbuono of -5.00, F1 acts
    // like F2, while the button still asks for a receipt. F8 and F12 go through funzione by
    // caption, and F10 and F11 move stock with contatoreRapido.
    const QList<std::pair<Qt::Key, std::function<void()>>> tasti = {
        {Qt::Key_F1, [this] { chiudi(carrello_.abbuono() < Money() ? ModoChiusura::SenzaScontrino : ModoChiusura::Scontrino); }},
        {Qt::Key_F2, [this] { chiudi(ModoChiusura::SenzaScontrino); }},
        {Qt::Key_F3, [this] { fine(); }},
        {Qt::Key_F4, [this] { fuoriMagazzino(); }},
        {Qt::Key_F5, [this] { vendi(); }},
        {Qt::Key_F6, [this] { vendi(true); }},
        {Qt::Key_F7, [this] { mostraInfo(); }},
        {Qt::Key_F8, [this] { funzione(QStringLiteral("GESTIONE PRENOTA && SOSPESI [F8]")); }},
        {Qt::Key_F9, [this] { chiudi(ModoChiusura::Prenotazione); }},
        {Qt::Key_F10, [this] { contatoreRapido(-1); }},
        {Qt::Key_F11, [this] { contatoreRapido(1); }},
        {Qt::Key_F12, [this] { funzione(QStringLiteral("REGISTRO MOVIM.")); }},
    };
    // Each shortcut is parented to the dialog, so it is active only within it and is destroyed
    // with it.
    for (const auto& [tasto, azione] : tasti)
        connect(new QShortcut(QKeySequence(tasto), this), &QShortcut::activated, this, azione);
}

// Builds the left-hand entry panel: lookup fields, pricing fields, VAT, department and fixed
// discount, each with a label whose buddy is its field.
QWidget* RegCassa::zonaVoce()
{
    auto* zona = new QWidget(this);
    auto* g = new QGridLayout(zona);
    g->setContentsMargins(0, 0, 0, 0);
    // Puts the field's caption in column c as a label and the field in column c + 1. Rows 0 to 2
    // span three columns, so barcode, code and description take the panel's full width.
    auto riga = [&](int r, int c, QLineEdit* campo, int colonne = 1) {
        auto* l = new QLabel(campo->accessibleName(), zona);
        l->setBuddy(campo);
        g->addWidget(l, r, c);
        g->addWidget(campo, r, c + 1, 1, colonne);
    };
    auto* barcode = nuovoCampo(Barcode, false);
    // The barcode accepts letters, digits and the characters ! % * . only. A lone "!" is read by
    // cercaBarcode as a request to sell outside stock.
    barcode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9!%*.]*")), barcode));
    // textEdited fires only on typing, not on setText, so the upper-casing below cannot trigger
    // itself again. The cursor is put back because setText moves it to the end: typing "ab" at
    // position 2 gives "AB" with the cursor still at 2.
    connect(barcode, &QLineEdit::textEdited, barcode, [barcode](const QString& t) {
        if (t != t.toUpper()) {
            const int cursore = barcode->cursorPosition();
            barcode->setText(t.toUpper());
            barcode->setCursorPosition(cursore);
        }
    });
    auto* codice = nuovoCampo(Codice, false);
    codice->setToolTip(QStringLiteral("\"*\" carattere jolly"));
    auto* descrizione = nuovoCampo(Descrizione, false);
    descrizione->setMaxLength(40);
    riga(0, 0, barcode, 3);
    riga(1, 0, codice, 3);
    riga(2, 0, descrizione, 3);
    // Rows 3 to 6 hold two fields each, in columns 0-1 and 2-3.
    riga(3, 0, nuovoCampo(Listino, true));
    riga(3, 2, nuovoCampo(Prezzo, true));
    riga(4, 0, nuovoCampo(ScontoEuro, true));
    riga(4, 2, nuovoCampo(Percento, true));
    riga(5, 0, nuovoCampo(SecondoPercento, true));
    riga(5, 2, nuovoCampo(Quantita, true));
    riga(6, 0, nuovoCampo(Iva, true));
    riga(6, 2, nuovoCampo(Reparto, false));
    riga(7, 0, nuovoCampo(ScontoFisso, true));
    // The box takes no focus, so Tab skips it. When it is ticked, compila sells an article at once
    // after a lookup, unless a size must still be chosen.
    automatico_ = new QCheckBox(QStringLiteral("AUTOMATICO"), zona);
    automatico_->setObjectName(QStringLiteral("AUTOMATICO"));
    automatico_->setFocusPolicy(Qt::NoFocus);
    g->addWidget(automatico_, 7, 3);

    // Only the field columns 1 and 3 stretch; the label columns stay as wide as their captions.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    zona->setFixedWidth(360);

    // A lambda is needed because cercaBarcode takes a parameter, left here at its default.
    connect(barcode, &QLineEdit::returnPressed, this, [this] { cercaBarcode(); });
    connect(codice, &QLineEdit::returnPressed, this, &RegCassa::cercaCodice);
    connect(descrizione, &QLineEdit::returnPressed, this, &RegCassa::confermaDescrizione);
    // Enter moves through the entry in a fixed chain: description, list price, quantity, then euro
    // discount (or VAT for a generic item), percent, second percent, price, and finally the VENDI
    // button.
    connect(campi_.value(Listino), &QLineEdit::returnPressed, this, &RegCassa::confermaListino);
    connect(campi_.value(Prezzo), &QLineEdit::returnPressed, this, &RegCassa::confermaPrezzo);
    // What the clerk types in a pricing field is settled with the others however the entry ends.
    for (const auto& [etichetta, campo] : QList<std::pair<QString, CampoPrezzo>>{
             {Listino, CampoPrezzo::Listino}, {Prezzo, CampoPrezzo::Prezzo}, {ScontoEuro, CampoPrezzo::ScontoEuro},
             {Percento, CampoPrezzo::Percento}, {SecondoPercento, CampoPrezzo::SecondoPercento}}) {
        // campiPrezzo_ marks the fields that eventFilter watches for focus-out and, in Listino and
        // Prezzo, for the arrow keys.
        QLineEdit* c = campi_.value(etichetta);
        // textEdited does not fire when mostraVoce rewrites a field, so digitato_ names only a
        // field the clerk actually typed in.
        connect(c, &QLineEdit::textEdited, this, [this, campo] { digitato_ = campo; });
        c->installEventFilter(this);
        campiPrezzo_.insert(c, campo);
    }
    connect(campi_.value(Quantita), &QLineEdit::returnPressed, this, &RegCassa::confermaQuantita);
    connect(campi_.value(ScontoEuro), &QLineEdit::returnPressed, this, &RegCassa::confermaScontoEuro);
    connect(campi_.value(Percento), &QLineEdit::returnPressed, this, &RegCassa::confermaPercento);
    connect(campi_.value(SecondoPercento), &QLineEdit::returnPressed, this, &RegCassa::confermaSecondoPercento);
    // VAT and department are passed through by Enter with no check of their own; leggiVoce reads
    // them when the entry is settled.
    connect(campi_.value(Iva), &QLineEdit::returnPressed, this, [this] { MettiFuoco(campi_.value(Reparto)); });
    connect(campi_.value(Reparto), &QLineEdit::returnPressed, this, [this] { MettiFuoco(campi_.value(ScontoEuro)); });
    // The quantity starts at 1 when the clerk reaches it with nothing in it.
    campi_.value(Quantita)->installEventFilter(this);
    return zona;
}

// Builds the grid of buttons. Many entries only call funzione with their caption, so what they do
// is whatever collega registered under that exact text.
QWidget* RegCassa::zonaPulsanti()
{
    auto* zona = new QWidget(this);
    auto* g = new QGridLayout(zona);
    g->setContentsMargins(0, 0, 0, 0);
    // A caption written with "&&" shows a single "&" on the button. funzione looks the caption up
    // in servizi_ as written, so collega must register those actions in the "&&" form.
    const QList<std::pair<QString, std::function<void()>>> voci = {
        {Vendi, [this] { vendi(); }},
        {Reso, [this] { vendi(true); }},
        {FuoriMagazzino, [this] { fuoriMagazzino(); }},
        {InfoApri, [this] { mostraInfo(); }},
        {QStringLiteral("ELIMINA RIGA"), [this] { eliminaRighe(); }},
        {QStringLiteral("RICHIAMA RIGA"), [this] { richiamaRiga(); }},
        {QStringLiteral("SVUOTA CARRELLO"), [this] { svuotaCarrello(); }},
        {QStringLiteral("BUSTA SPESA"), [this] { bustaSpesa(); }},
        {QStringLiteral("TUTTI I PUNTI VENDITA"), [this] { tuttiIPuntiVendita(); }},
        {QStringLiteral("STORICO ARTICOLO"), [this] { if (operatoreScelto()) funzione(QStringLiteral("STORICO ARTICOLO")); }},
        {QStringLiteral("REGISTRO MOVIM."), [this] { funzione(QStringLiteral("REGISTRO MOVIM.")); }},
        {QStringLiteral("SCONTRINO [F1]"), [this] { chiudi(ModoChiusura::Scontrino); }},
        {QStringLiteral("CHIUDI CONTO [F2]"), [this] { chiudi(ModoChiusura::SenzaScontrino); }},
        {QStringLiteral("PRENOTA MERCE [F9]"), [this] { chiudi(ModoChiusura::Prenotazione); }},
        {QStringLiteral("GESTIONE PRENOTA && SOSPESI [F8]"), [this] { funzione(QStringLiteral("GESTIONE PRENOTA && SOSPESI [F8]")); }},
        {QStringLiteral("INCASSO ACCONTO"), [this] { funzione(QStringLiteral("INCASSO ACCONTO")); }},
        {QStringLiteral("RISTAMPA TICKET /  ACCONTO"), [this] { funzione(QStringLiteral("RISTAMPA TICKET /  ACCONTO")); }},
        {QStringLiteral("EMMETTI FATTURA"), [this] { documentoDaCarrello(DocumentoCarrello::Fattura); }},
        {QStringLiteral("EMETTI REPORT "), [this] { documentoDaCarrello(DocumentoCarrello::Report); }},
        {QStringLiteral("PRELIEVO CONTANTI"), [this] { funzione(QStringLiteral("PRELIEVO CONTANTI")); }},
        {QStringLiteral("Apre Cassetto"), [this] { funzione(QStringLiteral("Apre Cassetto")); }},
        {QStringLiteral("ESTRATTO CASSA"), [this] { estrattoCassa(); }},
        {QStringLiteral("Chiusura Fiscale"), [this] { funzione(QStringLiteral("Chiusura Fiscale")); }},
        {QStringLiteral("Annulla Scontrino"), [this] { funzione(QStringLiteral("Annulla Scontrino")); }},
        {QStringLiteral("FINE [F3]"), [this] { fine(); }},
    };
    // Button i goes to row i / 6 and column i % 6: PRENOTA MERCE, at index 13, lands in row 2,
    // column 1. The 25 entries fill four full rows and one button in a fifth.
    const int colonne = 6;
    for (int i = 0; i < voci.size(); ++i)
        g->addWidget(nuovoPulsante(voci[i].first, voci[i].second), i / colonne, i % colonne);
    return zona;
}

// Builds the cart side: operator, customer and phone on one row, the cart list, then the read-only
// totals and the editable abbuono, deposit and amount fields.
QWidget* RegCassa::zonaCarrello()
{
    auto* zona = new QWidget(this);
    auto* v = new QVBoxLayout(zona);
    v->setContentsMargins(0, 0, 0, 0);
    operatore_ = new QComboBox(zona);
    operatore_->setObjectName(QStringLiteral("Operatore"));
    operatore_->setAccessibleName(QStringLiteral("Operatore:"));
    // Editable combo boxes with NoInsert let the clerk type or scan a name, but typed text is
    // never added to the list.
    operatore_->setEditable(true);
    operatore_->setInsertPolicy(QComboBox::NoInsert);
    cliente_ = new QComboBox(zona);
    cliente_->setObjectName(QStringLiteral("Cliente"));
    cliente_->setAccessibleName(QStringLiteral("Cliente:"));
    cliente_->setEditable(true);
    cliente_->setInsertPolicy(QComboBox::NoInsert);
    auto* telefono = nuovoCampo(Telefono, false);
    auto* chi = new QGridLayout;
    int r = 0;
    // The three caption and widget pairs share a single row, in columns 0 to 5; only the widget
    // columns stretch.
    for (QWidget* w : std::initializer_list<QWidget*>{operatore_, cliente_, telefono}) {
        auto* l = new QLabel(w->accessibleName(), zona);
        l->setBuddy(w);
        chi->addWidget(l, 0, r * 2);
        chi->addWidget(w, 0, r * 2 + 1);
        chi->setColumnStretch(r * 2 + 1, 1);
        ++r;
    }
    v->addLayout(chi);
    elenco_ = new QListWidget(zona);
    elenco_->setObjectName(QStringLiteral("Carrello"));
    elenco_->setAccessibleName(QStringLiteral("Carrello"));
    // Extended selection lets ELIMINA RIGA remove several lines at once. ClickFocus keeps the list
    // out of the Tab chain.
    elenco_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    elenco_->setFont(QFont(QStringLiteral("Monospace"), 8));
    elenco_->setFocusPolicy(Qt::ClickFocus);
    v->addWidget(elenco_, 1);

    auto* g = new QGridLayout;
    r = 0;
    // Three totals per row, at row r / 3 and column (r % 3) * 2. Ultimo Resto:, with r = 3, goes
    // to row 1, column 0.
    for (const QString& nome : {QStringLiteral("Totale Lordo:"), QStringLiteral("Totale Sconti:"), QStringLiteral("PZ:"),
                                QStringLiteral("Ultimo Resto:"), QStringLiteral("T:")}) {
        auto* valore = new QLabel(zona);
        valore->setObjectName(nome);
        valore->setAccessibleName(nome);
        valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valore->setMinimumWidth(80);
        totali_.insert(nome, valore);
        g->addWidget(new QLabel(nome, zona), r / 3, (r % 3) * 2);
        g->addWidget(valore, r / 3, (r % 3) * 2 + 1);
        ++r;
    }
    // The editable fields start under the totals, two per row. Abbuono and Abbuono % are on row 2;
    // the deposit number and the deposit are on row 3; Importo is on row 4. Every field but the
    // deposit number is numeric.
    const QList<QString> sotto = {Abbuono, PercentoAbbuono, NumeroAcconto, Acconto, Importo};
    for (int i = 0; i < sotto.size(); ++i) {
        auto* c = nuovoCampo(sotto[i], sotto[i] != NumeroAcconto);
        auto* l = new QLabel(sotto[i], zona);
        l->setBuddy(c);
        g->addWidget(l, 2 + i / 2, (i % 2) * 2);
        g->addWidget(c, 2 + i / 2, (i % 2) * 2 + 1);
    }
    // The amount to pay is drawn 6 points larger and in bold.
    QFont grande = campi_.value(Importo)->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    campi_.value(Importo)->setFont(grande);
    v->addLayout(g);
    SelezionaAllIngresso(operatore_);
    SelezionaAllIngresso(cliente_);
    // The operator is confirmed both by Enter on typed text and by picking an entry from the list.
    connect(operatore_->lineEdit(), &QLineEdit::returnPressed, this, &RegCassa::confermaOperatore);
    connect(operatore_, &QComboBox::activated, this, &RegCassa::confermaOperatore);
    // Both ways of choosing a customer go through scegliCliente with the text shown.
    connect(cliente_->lineEdit(), &QLineEdit::returnPressed, this, [this] { scegliCliente(cliente_->currentText()); });
    connect(cliente_, &QComboBox::activated, this, [this](int i) { scegliCliente(cliente_->itemText(i)); });
    connect(campi_.value(Abbuono), &QLineEdit::returnPressed, this, &RegCassa::confermaAbbuono);
    connect(campi_.value(PercentoAbbuono), &QLineEdit::returnPressed, this, &RegCassa::confermaPercentoAbbuono);
    connect(campi_.value(Importo), &QLineEdit::returnPressed, this, &RegCassa::confermaImporto);
    connect(campi_.value(Acconto), &QLineEdit::returnPressed, this, &RegCassa::confermaAcconto);
    connect(campi_.value(NumeroAcconto), &QLineEdit::returnPressed, this, &RegCassa::confermaNumeroAcconto);
    return zona;
}

// Builds the info box shown by F7. valoriInfo_ is keyed by the untrimmed captions, so a lookup
// must include the trailing spaces of "Tot.Taglie: " and "Qta Articolo: ". Object and accessible
// names use the trimmed text.
QGroupBox* RegCassa::zonaInfo()
{
    info_ = new QGroupBox(QStringLiteral(" Info Articolo "), this);
    info_->setObjectName(QStringLiteral("InfoArticolo"));
    auto* g = new QGridLayout(info_);
    const QStringList voci = {"Tabella:", "Taglia:", "Colore:", "Listino:", "Fornitore:", "Marca:", "Stag.:", "Cat.:",
                              "Prezzo 1:", "Prezzo 2:", "Prezzo 3:", "Prezzo 4:", "Qta Taglia:", "Tot.Taglie: ", "Qta Articolo: "};
    for (int i = 0; i < voci.size(); ++i) {
        auto* valore = new QLabel(info_);
        valore->setObjectName(QStringLiteral("Info ") + voci[i].trimmed());
        valore->setAccessibleName(voci[i].trimmed());
        valoriInfo_.insert(voci[i], valore);
        g->addWidget(new QLabel(voci[i], info_), i / 2, (i % 2) * 2);
        g->addWidget(valore, i / 2, (i % 2) * 2 + 1);
    }
    rigaCosto_ = new QLabel(info_);
    rigaCosto_->setObjectName(QStringLiteral("RigaCosto"));
    // The 15 captions take rows 0 to 7, two per row, with a single pair on row 7. The cost line
    // goes on row (15 + 1) / 2 = 8, across all four columns.
    g->addWidget(rigaCosto_, int(voci.size() + 1) / 2, 0, 1, 4);
    info_->hide();
    return info_;
}

// Loads the session into the empty screen: store label, company settings, this store's operators
// and the customer list.
void RegCassa::apri(const QString& cliente)
{
    const Sessione& s = sessione();
    mostraLampada();
    puntoVendita_->setText(QStringLiteral("PV: ") + s.SiglaPV);
    puntoVendita_->setAccessibleDescription(s.SiglaPV);

    QSqlRecord azienda;
    QStringList clienti;
    // All three reads share one protetto. If the clerk gives up, azienda stays an empty record and
    // clienti an empty list: each setting below then reads as 0, so no fixed discount and every
    // setting unticked except Arrotonda, which comes from the session.
    protetto([&] {
        azienda = LeggiIntestazione().value_or(QSqlRecord());
        operatori_ = OperatoriCassa(s.SiglaPV);
        clienti = NomiClienti();
    });
    campi_.value(ScontoFisso)->setText(testoPercento(azienda.value(QStringLiteral("ScontoFisso")).toDouble()));
    automatico_->setChecked(azienda.value(QStringLiteral("Automatico")).toInt() == 1);
    impostazioni_.value(Arrotonda)->setChecked(s.UsaArrotonda);
    impostazioni_.value(VoceScontrinoAcconto)->setChecked(azienda.value(QStringLiteral("FiscAcc")).toInt() == 1);
    impostazioni_.value(UsaListino)->setChecked(azienda.value(QStringLiteral("Listino")).toInt() == 1);

    for (const OperatoreCassa& o : operatori_)
        operatore_->addItem(o.nome);
    // Sets the default operator as the confirmed one and puts it in the window title.
    mostraOperatore(s.OperatorePredefinito);
    cliente_->addItems(clienti);
    // The customer text is set even when empty. A lookup runs only for a non-empty one, and if it
    // finds nothing the text stays as passed.
    cliente_->setCurrentText(cliente);
    if (!cliente.isEmpty())
        scegliCliente(cliente);
    svuotaVoce();
    mostraTotali();
    MettiFuoco(campi_.value(Barcode));
}

// Stores the action under its caption in servizi_. funzione and servizio look it up there, and
// nothing runs until one of them does.
void RegCassa::collega(const QString& didascalia, std::function<void()> azione)
{
    servizi_.insert(didascalia, std::move(azione));
}

QLineEdit* RegCassa::campo(const QString& etichetta) const
{
    return campi_.value(etichetta);
}

// pulsanti_ is looked up with a single "&", so a caption written with "&&", as in the button list,
// is turned into that form first.
QPushButton* RegCassa::pulsante(const QString& didascalia) const
{
    QString nome = didascalia;
    return pulsanti_.value(nome.replace(QStringLiteral("&&"), QStringLiteral("&")));
}

QAction* RegCassa::impostazione(const QString& voce) const
{
    return impostazioni_.value(voce);
}

QLabel* RegCassa::totale(const QString& nome) const
{
    return totali_.value(nome);
}

// Escape would otherwise reach QDialog and reject the dialog.
void RegCassa::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        // Escape clears the article being entered, never the sale.
        svuotaVoce();
        MettiFuoco(campi_.value(Barcode));
        return;
    }
    // Enter left over by a field presses no button.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(evento);
}

// Three jobs share this filter. A quantity field that reads as zero is set to 1 on focus-in. A
// pricing field that loses the focus settles through conciliaVoce. Up and Down in Listino or
// Prezzo step through the article's sale prices, and the key is consumed so the field never sees
// it.
bool RegCassa::eventFilter(QObject* oggetto, QEvent* evento)
{
    QLineEdit* quantita = campi_.value(Quantita);
    if (oggetto == quantita && evento->type() == QEvent::FocusIn && NumeroDigitato(quantita->text()) == 0)
        quantita->setText(QStringLiteral("1"));
    auto* campo = qobject_cast<QLineEdit*>(oggetto);
    if (campo && campiPrezzo_.contains(campo)) {
        if (evento->type() == QEvent::FocusOut) {
            conciliaVoce();
        } else if (evento->type() == QEvent::KeyPress
                   && (campo == campi_.value(Listino) || campo == campi_.value(Prezzo))) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (tasto == Qt::Key_Up || tasto == Qt::Key_Down) {
                // Down steps forward (+1) and Up steps back (-1) through voce_'s four sale prices.
                scorriPrezzi(tasto == Qt::Key_Down ? 1 : -1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Closing the window reaches reject and goes through the same check of an open cart as FINE.
void RegCassa::reject()
{
    fine();
}

// ShowChoice returns 1 for the first choice, SI; any other answer keeps the dialog open with the
// cart as it is.
void RegCassa::fine()
{
    // A cart still open is a sale the customer is waiting for: leaving drops it only on a clear yes.
    if (!carrello_.vuoto()
        && ShowChoice(QStringLiteral("IL CARRELLO CONTIENE UNA VENDITA NON CHIUSA: USCIRE E ANNULLARLA ?"),
                      QStringLiteral("SI"), QStringLiteral("NO")) != 1)
        return;
    CheckpointManuale(false);
    QDialog::accept();
}

// Collects the settings that voce_'s methods need. The fixed discount is read from its field on
// every call, so an edit there counts from the next computation on. The price list index comes
// from the chosen customer.
ImpostazioniVoce RegCassa::impostazioni() const
{
    ImpostazioniVoce i;
    i.autoConsumo = impostazioni_.value(AutoConsumo)->isChecked();
    i.usaListino = impostazioni_.value(UsaListino)->isChecked();
    i.arrotonda = impostazioni_.value(Arrotonda)->isChecked();
    i.indiceListino = clienteScelto_.indiceListino;
    i.scontoFisso = NumeroDigitato(campi_.value(ScontoFisso)->text());
    i.modelloRegistratore = sessione().ModelloRegistratore;
    return i;
}

// Copies the editable fields into voce_. Code, barcode, size and colour are not read back: only
// lookups and the stock grid set them. A "#" typed as the price sets prezzoCancelletto.
void RegCassa::leggiVoce()
{
    voce_.descrizione = campi_.value(Descrizione)->text();
    voce_.listino = ImportoDigitato(campi_.value(Listino));
    voce_.prezzoCancelletto = campi_.value(Prezzo)->text().trimmed() == QStringLiteral("#");
    voce_.prezzo = ImportoDigitato(campi_.value(Prezzo));
    voce_.scontoEuro = ImportoDigitato(campi_.value(ScontoEuro));
    voce_.percento = NumeroDigitato(campi_.value(Percento)->text());
    voce_.secondoPercento = NumeroDigitato(campi_.value(SecondoPercento)->text());
    voce_.quantita = NumeroDigitato(campi_.value(Quantita)->text());
    voce_.iva = NumeroDigitato(campi_.value(Iva)->text());
    voce_.reparto = campi_.value(Reparto)->text().trimmed();
}

// The reverse of leggiVoce. A generic item shows no code, a zero quantity or VAT shows blank, and
// a flagged price shows "#". Then the info box is filled, and each info value is copied into its
// label's accessible description.
void RegCassa::mostraVoce()
{
    campi_.value(Codice)->setText(voce_.generica ? QString() : voce_.codice);
    campi_.value(Descrizione)->setText(voce_.descrizione);
    campi_.value(Listino)->setText(voce_.listino.toDisplay());
    campi_.value(Prezzo)->setText(voce_.prezzoCancelletto ? QStringLiteral("#") : voce_.prezzo.toDisplay());
    campi_.value(ScontoEuro)->setText(voce_.scontoEuro.toDisplay());
    campi_.value(Percento)->setText(testoPercento(voce_.percento));
    campi_.value(SecondoPercento)->setText(testoPercento(voce_.secondoPercento));
    campi_.value(Quantita)->setText(voce_.quantita == 0 ? QString() : TestoNumero(voce_.quantita));
    campi_.value(Iva)->setText(voce_.iva == 0 ? QString() : TestoNumero(voce_.iva));
    campi_.value(Reparto)->setText(voce_.reparto);

    valoriInfo_.value("Tabella:")->setText(voce_.tabellaTaglie);
    valoriInfo_.value("Taglia:")->setText(voce_.taglia);
    valoriInfo_.value("Colore:")->setText(voce_.colore);
    valoriInfo_.value("Listino:")->setText(voce_.cons.toString(2));
    valoriInfo_.value("Fornitore:")->setText(voce_.fornitore);
    valoriInfo_.value("Marca:")->setText(voce_.marca);
    valoriInfo_.value("Stag.:")->setText(voce_.stagione);
    valoriInfo_.value("Cat.:")->setText(voce_.categoria);
    // The four sale prices are prezziVendita[0] to [3], shown as Prezzo 1: to Prezzo 4:.
    for (int k = 0; k < 4; ++k)
        valoriInfo_.value(QStringLiteral("Prezzo %1:").arg(k + 1))->setText(voce_.prezziVendita[std::size_t(k)].toString(2));
    valoriInfo_.value("Qta Articolo: ")->setText(TestoNumero(voce_.qta));
    // No cost line when nothing was looked up or the item is generic.
    rigaCosto_->setText(voce_.codice.isEmpty() || voce_.generica ? QString() : voce_.rigaCosto());
    for (QLabel* l : valoriInfo_)
        l->setAccessibleDescription(l->text());
    // The program rewrote the field being edited: the clerk still types over the whole value.
    RiselezionaSeAttivo(qobject_cast<QLineEdit*>(focusWidget()));
}

// Resets the entry for this store and clears the barcode field, the stock grid, the warnings and
// the per-size quantities. mostraVoce then redraws every entry field from the reset voce_.
void RegCassa::svuotaVoce()
{
    voce_.svuota(sessione().SiglaPV);
    campi_.value(Barcode)->clear();
    griglia_->svuota();
    avviso_->clear();
    avvisoTaglia_->hide();
    valoriInfo_.value("Qta Taglia:")->clear();
    valoriInfo_.value("Tot.Taglie: ")->clear();
    mostraVoce();
}

// Redraws every total from carrello_; "T:" shows what is left to pay after the deposit.
void RegCassa::mostraTotali()
{
    const QList<std::pair<const char*, QString>> valori = {
        {"Totale Lordo:", carrello_.totaleLordo().toString(2)}, {"Totale Sconti:", carrello_.totaleSconti().toString(2)},
        {"PZ:", TestoNumero(carrello_.pezzi())}, {"Ultimo Resto:", ultimoResto_.toString(2)},
        {"T:", carrello_.restoDopoAcconto().toString(2)},
    };
    for (const auto& [nome, testo] : valori) {
        QLabel* l = totali_.value(QString::fromUtf8(nome));
        l->setText(testo);
        // Screen readers and outside tools read the value under the label's caption.
        l->setAccessibleDescription(testo);
    }
    // The editable totals are rewritten from the cart, so a value the cart refused is replaced by
    // the one it kept.
    campi_.value(Abbuono)->setText(carrello_.abbuono().toDisplay());
    campi_.value(PercentoAbbuono)->setText(testoPercento(carrello_.percentoAbbuono()));
    campi_.value(Acconto)->setText(carrello_.acconto().toDisplay());
    campi_.value(NumeroAcconto)->setText(numeroAcconto_);
    campi_.value(Importo)->setText(carrello_.daPagare().toString(2));
    RiselezionaSeAttivo(qobject_cast<QLineEdit*>(focusWidget()));
}

void RegCassa::segnala(const QString& testo)
{
    ShowChoice(testo);
}

// The text is trimmed and upper-cased before use. svuotaVoce clears the barcode field, so the text
// is written back before the lookup. The sale prices are reset even when the field is empty.
void RegCassa::cercaBarcode(bool automatico)
{
    QLineEdit* campoBarcode = campi_.value(Barcode);
    const QString testo = campoBarcode->text().trimmed().toUpper();
    voce_.prezziVendita = {};
    if (testo.isEmpty())
        return;
    if (testo == QStringLiteral("!")) {
        fuoriMagazzino();
        return;
    }
    svuotaVoce();
    campoBarcode->setText(testo);
    std::optional<ArticoloTrovato> trovato;
    if (!protetto([&] { trovato = TrovaArticolo(testo, OrdineRicerca::Cassa, ScegliConFiltroAnag(this)); })) {
        // The scan is read again once the database is back: the next one replaces it.
        MettiFuoco(campoBarcode);
        return;
    }
    if (!trovato) {
        segnala(QStringLiteral("ATTENZIONE: ARTICOLO NON TROVATO"));
        MettiFuoco(campoBarcode);
        return;
    }
    // A hit on a variant sets size and colour before compila, which keeps them. barcodeCella
    // starts as the scanned barcode.
    if (trovato->variante) {
        voce_.taglia = trovato->variante->descrizioneTaglia.trimmed();
        voce_.colore = trovato->variante->descrizioneColore.trimmed();
    }
    voce_.barcode = trovato->barcode;
    voce_.barcodeCella = trovato->barcode;
    compila(trovato->articolo, automatico);
}

// Same flow as cercaBarcode, but searching by article code; a "!" here is ignored. compila is
// always called with automatico true, so a ticked AUTOMATICO sells the article found by code
// straight away.
void RegCassa::cercaCodice()
{
    const QString chiave = campi_.value(Codice)->text().trimmed();
    if (chiave.isEmpty() || chiave == QStringLiteral("!"))
        return;
    svuotaVoce();
    std::optional<ArticoloTrovato> trovato;
    if (!protetto([&] { trovato = TrovaArticolo(chiave, OrdineRicerca::Chiave, ScegliConFiltroAnag(this)); })) {
        MettiFuoco(campi_.value(Codice));
        return;
    }
    if (!trovato) {
        segnala(QStringLiteral("ATTENZIONE: ARTICOLO NON TROVATO"));
        MettiFuoco(campi_.value(Codice));
        return;
    }
    voce_.barcode = trovato->barcode;
    voce_.barcodeCella = voce_.barcode;
    // The barcode field shows the variant's barcode when the lookup found one and is blank
    // otherwise.
    campi_.value(Barcode)->setText(voce_.barcode ? QString::number(voce_.barcode) : QString());
    compila(trovato->articolo, true);
}

// Fills the entry from the article, loads the stock grid when the session is set for clothing, and
// raises the size and minimum-stock warnings.
void RegCassa::compila(const Articolo& articolo, bool automatico)
{
    // The variant's barcode, size and colour, set by the lookup, stay: the article adds the rest.
    voce_.compilaDaArticolo(articolo, impostazioni());
    if (voce_.barcode)
        campi_.value(Barcode)->setText(QString::number(voce_.barcode));
    if (sessione().Abbigliamento)
        caricaGriglia();
    // A size must be chosen when the article has a size table but no variant barcode was found:
    // for example, when an article with sizes is looked up by its bare code.
    const bool sceltaTaglia = !voce_.tabellaTaglie.isEmpty() && voce_.barcode == 0;
    avvisoTaglia_->setVisible(sceltaTaglia);
    if (voce_.sottoScorta())
        avviso_->setText(QStringLiteral("!!! ALLARME: ARTICOLO SOTTO SCORTA MINIMA !!!"));
    mostraVoce();

    // An automatic sale is held back while a size is pending. Otherwise the focus goes to the
    // barcode for a size, to the quantity when the list price is above zero, or to the list price
    // when it must be typed.
    if (automatico && automatico_->isChecked() && !sceltaTaglia) {
        vendi();
        return;
    }
    if (sceltaTaglia)
        MettiFuoco(campi_.value(Barcode));
    else if (voce_.listino > Money())
        MettiFuoco(campi_.value(Quantita));
    else
        MettiFuoco(campi_.value(Listino));
}

// Without a size table there is nothing to lay out, so the grid is just emptied.
void RegCassa::caricaGriglia()
{
    if (voce_.tabellaTaglie.isEmpty()) {
        griglia_->svuota();
        return;
    }
    // A negative store position is taken as 0. tuttiPV_ switches the grid between this store and
    // every store.
    const int corrente = std::max(0, sessione().posizionePV());
    if (!protetto([&] { griglia_->mostra(CaricaVarianti(voce_.codice), EtichetteTaglie(voce_.tabellaTaglie), corrente, tuttiPV_); }))
        return;
    // The grand total of the grid feeds the Tot.Taglie value; a total of 0 or less raises the
    // quantity alarm.
    valoriInfo_.value("Tot.Taglie: ")->setText(QString::number(griglia_->totale()));
    if (griglia_->totale() <= 0)
        avviso_->setText(QStringLiteral("!!! ALLARME: QUANTITA'  MINORE DI  1 !!!"));
}

// Header, total and store/colour cells give no choice and only lose their selection.
void RegCassa::sceltaCella(int riga, int colonna)
{
    const auto scelta = griglia_->sceltaIn(riga, colonna);
    if (!scelta) {
        griglia_->clearSelection();
        return;
    }
    // The typed fields are read before mostraVoce redraws them, so prices and quantity the clerk
    // entered survive the cell choice.
    leggiVoce();
    // A cell whose size and colour match no variant has barcode 0. It changes nothing in the entry
    // but still sends the focus to the quantity.
    if (scelta->barcode) {
        voce_.barcode = voce_.barcodeCella = scelta->barcode;
        voce_.taglia = scelta->taglia;
        voce_.colore = scelta->colore;
        // The row's store becomes the store the goods leave from, which matters when the grid
        // shows every store.
        voce_.magazzinoOrigine = scelta->magazzino;
        campi_.value(Barcode)->setText(QString::number(scelta->barcode));
        valoriInfo_.value("Qta Taglia:")->setText(QString::number(scelta->quantita));
        avvisoTaglia_->hide();
        if (scelta->quantita < 1)
            avviso_->setText(QStringLiteral("!!! ALLARME: QUANTITA' !!!"));
    }
    mostraVoce();
    MettiFuoco(campi_.value(Quantita));
}

void RegCassa::confermaDescrizione()
{
    MettiFuoco(campi_.value(Listino));
}

// If the list price typed differs from the article card, the clerk must confirm forcing it. The
// price and discounts are then settled from the list price. The focus moves on to the quantity
// only when the list price is above zero.
void RegCassa::confermaListino()
{
    leggiVoce();
    digitato_ = CampoPrezzo::Nessuno;
    bool forza = false;
    if (voce_.listinoDaConfermare())
        forza = ShowChoice(QStringLiteral("PREZZO DI LISTINO DIVERSO A SCHEDA ARTICOLO, CONFERMI FORZATURA ?"),
                           QStringLiteral("SI"), QStringLiteral("NO")) == 1;
    voce_.confermaListino(forza, impostazioni_.value(Arrotonda)->isChecked());
    voce_.concilia(CampoPrezzo::Listino);
    mostraVoce();
    if (voce_.listino > Money())
        MettiFuoco(campi_.value(Quantita));
}

// Confirms the price with the rounding setting and sends the focus to VENDI ARTICOLO, so a second
// Enter sells.
void RegCassa::confermaPrezzo()
{
    leggiVoce();
    digitato_ = CampoPrezzo::Nessuno;
    voce_.confermaPrezzo(impostazioni_.value(Arrotonda)->isChecked());
    mostraVoce();
    MettiFuoco(pulsanti_.value(Vendi));
}

// An empty or zero quantity just keeps the focus there, with no message; any other refused
// quantity is reported. A generic item goes on to its VAT, any other to the euro discount.
void RegCassa::confermaQuantita()
{
    leggiVoce();
    if (const auto errore = erroreQuantita(voce_.quantita)) {
        if (voce_.quantita != 0)
            segnala(*errore);
        MettiFuoco(campi_.value(Quantita));
        return;
    }
    MettiFuoco(campi_.value(voce_.generica ? Iva : ScontoEuro));
}

void RegCassa::confermaScontoEuro()
{
    // Leaving the field settles the price and the percent with the euro discount typed.
    MettiFuoco(campi_.value(Percento));
}

// Checks the discount against the session's maximum and the season's maximum, which controllaTetto
// may lift with the till password. A database failure while reading the season counts as a
// refusal.
bool RegCassa::tettoSconto()
{
    const Sessione& s = sessione();
    double massimoStagione = 0;
    if (!protetto([&] { massimoStagione = MassimoScontoStagione(voce_.stagione); }))
        return false;
    return voce_.controllaTetto(
        s.ScontoMassimo, s.PasswordCassa, massimoStagione,
        [] { return AskMasked(QStringLiteral("SUPERATO IL TETTO MASSIMO DI SCONTO DIGITARE PASSWORD"), QStringLiteral("PASSWORD")); },
        [this](const QString& m) { segnala(m); });
}

// A refused percent leaves the focus on it, with the entry redrawn; an accepted one is applied and
// the focus moves to the second percent.
void RegCassa::confermaPercento()
{
    leggiVoce();
    digitato_ = CampoPrezzo::Nessuno;
    if (!tettoSconto()) {
        mostraVoce();
        MettiFuoco(campi_.value(Percento));
        return;
    }
    voce_.applicaPercento();
    mostraVoce();
    MettiFuoco(campi_.value(SecondoPercento));
}

// A second percent of zero changes nothing. Otherwise it is confirmed, and applied only if the
// discount cap allows it. Either way the focus moves on to the price.
void RegCassa::confermaSecondoPercento()
{
    leggiVoce();
    digitato_ = CampoPrezzo::Nessuno;
    if (voce_.secondoPercento != 0) {
        voce_.confermaSecondoPercento();
        if (tettoSconto())
            voce_.applicaPercento();
    }
    mostraVoce();
    MettiFuoco(campi_.value(Prezzo));
}

// std::exchange hands over the typed field and clears digitato_ in one step, so a later focus-out
// with no new typing returns at once.
void RegCassa::conciliaVoce()
{
    if (digitato_ == CampoPrezzo::Nessuno)
        return;
    leggiVoce();
    voce_.concilia(std::exchange(digitato_, CampoPrezzo::Nessuno));
    mostraVoce();
}

// Any typing pending in the fields is dropped from digitato_, as the price picked from the list
// replaces it.
void RegCassa::scorriPrezzi(int passo)
{
    leggiVoce();
    digitato_ = CampoPrezzo::Nessuno;
    voce_.scorriPrezziVendita(passo);
    mostraVoce();
}

// A store with no operators skips the check. Otherwise the combo text must match one of them; on
// success it is replaced by the name OperatoreValido returns.
bool RegCassa::operatoreScelto(const QString& messaggio)
{
    if (operatori_.isEmpty())
        return true;
    // Only an operator of this store sells: a text typed and never confirmed is not one.
    if (const auto nome = OperatoreValido(operatore_->currentText(), operatori_)) {
        operatore_->setCurrentText(*nome);
        return true;
    }
    segnala(messaggio);
    MettiFuoco(operatore_);
    return false;
}

// Does nothing when the store has no operators. A valid name becomes operatoreConfermato_ and goes
// into the window title with the working date and the register's model and port.
void RegCassa::confermaOperatore()
{
    if (operatori_.isEmpty())
        return;
    const QString testo = operatore_->currentText().trimmed();
    if (testo.isEmpty()) {
        segnala(QStringLiteral("DATO OBBLIGATORIO"));
        MettiFuoco(operatore_);
        return;
    }
    const auto nome = OperatoreValido(testo, operatori_);
    if (!nome) {
        // A barcode scanned here by mistake must not become the operator of the next sale.
        segnala(QStringLiteral("OPERATORE NON TROVATO: ") + testo);
        operatore_->setCurrentText(operatoreConfermato_);
        MettiFuoco(campi_.value(Barcode));
        return;
    }
    operatoreConfermato_ = *nome;
    operatore_->setCurrentText(*nome);
    const Sessione& s = sessione();
    setWindowTitle(TitoloCassa(s.DataLavoro.toString(QStringLiteral("dd/MM/yyyy")), s.ModelloRegistratore, s.PortaRegistratore, *nome));
    MettiFuoco(campi_.value(Barcode));
}

// A failed or empty lookup keeps the previous customer. The customer found supplies the price list
// index that impostazioni passes to voce_.
void RegCassa::scegliCliente(const QString& testo)
{
    std::optional<ClienteCassa> trovato;
    if (!protetto([&] { trovato = CercaClienteCassa(testo); }))
        return;
    if (!trovato)
        return;
    clienteScelto_ = *trovato;
    cliente_->setCurrentText(trovato->nome);
    campi_.value(Telefono)->setText(trovato->telefono);
    MettiFuoco(campi_.value(Barcode));
}

// Aggiunta means the line was added, so it has no message and gives an empty string.
QString RegCassa::testoEsito(EsitoVoce esito)
{
    switch (esito) {
    case EsitoVoce::Quantita:
        return QStringLiteral("E' NECESSARIO INDICARE LA QUANTITA'");
    case EsitoVoce::QuantitaNegativa:
        return QStringLiteral("LA QUANTITA' DEVE ESSERE MAGGIORE DI ZERO: PER UN RESO USARE RESO ARTICOLO [F6]");
    case EsitoVoce::QuantitaNonIntera:
        return QStringLiteral("LA QUANTITA' DEVE ESSERE UN NUMERO INTERO DI PEZZI");
    case EsitoVoce::ImportoZero:
        return QStringLiteral("IMPORTO ZERO CONTROLLARE");
    case EsitoVoce::SelezionareTaglia:
        return TagliaDaScegliere;
    case EsitoVoce::Aggiunta:
        break;
    }
    return {};
}

// ControllaQuantita decides; only an outcome other than Aggiunta gives a message.
std::optional<QString> RegCassa::erroreQuantita(double quantita)
{
    const EsitoVoce esito = ControllaQuantita(quantita);
    return esito == EsitoVoce::Aggiunta ? std::nullopt : std::optional(testoEsito(esito));
}

// reso marks the line as a return. The steps run in order: settle typed prices, require a size,
// require an operator, refuse a full cart, check the discount cap, then build the line. Any
// failure stops before the cart changes.
void RegCassa::vendi(bool reso)
{
    leggiVoce();
    // What was typed in a pricing field counts even when F5 or a click ends the entry.
    voce_.concilia(std::exchange(digitato_, CampoPrezzo::Nessuno));
    mostraVoce();
    // A size is required only for an article with a code and a size table; generic items pass.
    if (!voce_.tabellaTaglie.isEmpty() && voce_.barcode == 0 && !voce_.codice.isEmpty()) {
        avvisoTaglia_->show();
        return;
    }
    if (!operatoreScelto())
        return;
    if (carrello_.pieno()) {
        segnala(QStringLiteral("IL CARRELLO HA GIA' %1 RIGHE: CHIUDERE QUESTA VENDITA E CONTINUARE CON UNA NUOVA").arg(Carrello::MassimoRighe));
        return;
    }
    if (voce_.tettoDaControllare() && !tettoSconto()) {
        mostraVoce();
        MettiFuoco(campi_.value(Percento));
        return;
    }
    // BloccaArticolo applies to this line only: it is unticked again once the line is added.
    voce_.bloccato = impostazioni_.value(BloccaArticolo)->isChecked();
    RigaCarrello riga;
    const EsitoVoce esito = voce_.preparaRiga(reso, operatore_->currentText().trimmed(), impostazioni(), riga);
    if (esito == EsitoVoce::SelezionareTaglia) {
        avvisoTaglia_->show();
        return;
    }
    // A zero amount sends the focus to the price; every other refusal sends it to the quantity.
    if (esito != EsitoVoce::Aggiunta) {
        segnala(testoEsito(esito));
        MettiFuoco(campi_.value(esito == EsitoVoce::ImportoZero ? Prezzo : Quantita));
        return;
    }
    aggiungiRiga(riga);
    svuotaVoce();
    impostazioni_.value(BloccaArticolo)->setChecked(false);
    // After a sale the focus goes to the operator if the store has operators and none is set,
    // otherwise back to the barcode.
    if (!operatori_.isEmpty() && operatore_->currentText().trimmed().isEmpty())
        MettiFuoco(operatore_);
    else
        MettiFuoco(campi_.value(Barcode));
}

// The cart may refuse the line, and the list is then left alone. Each list row mirrors the cart
// line at the same position, which eliminaRighe and richiamaRiga rely on.
bool RegCassa::aggiungiRiga(const RigaCarrello& riga)
{
    if (!carrello_.aggiungi(riga))
        return false;
    elenco_->addItem(riga.testo());
    // The new line alone is selected: "ELIMINA RIGA" right after removes just that line.
    elenco_->setCurrentRow(elenco_->count() - 1, QItemSelectionModel::ClearAndSelect);
    mostraTotali();
    return true;
}

// The selected rows give the cart positions to delete. The list is then rebuilt from the cart so
// row numbers match again. A cart left empty is reset in full, customer and deposit included.
void RegCassa::eliminaRighe()
{
    QList<int> posizioni;
    for (const QListWidgetItem* item : elenco_->selectedItems())
        posizioni << elenco_->row(item);
    if (posizioni.isEmpty())
        return;
    carrello_.elimina(posizioni);
    if (carrello_.vuoto()) {
        svuotaCarrello();
        return;
    }
    elenco_->clear();
    for (const RigaCarrello& r : carrello_.righe())
        elenco_->addItem(r.testo());
    mostraTotali();
    MettiFuoco(campi_.value(Barcode));
}

// The line is copied before eliminaRighe removes the selection. A line with no code, or with code
// "!" or "#", has no article to look up again. cercaBarcode(false) keeps AUTOMATICO from selling
// the recalled line back at once.
void RegCassa::richiamaRiga()
{
    const int posizione = elenco_->currentRow();
    if (posizione < 0 || posizione >= carrello_.righe().size())
        return;
    const RigaCarrello riga = carrello_.righe()[posizione];
    if (riga.codice.isEmpty() || riga.codice == QStringLiteral("!") || riga.codice == QStringLiteral("#")) {
        segnala(QStringLiteral("RIGA NON RICHIAMABILE"));
        return;
    }
    eliminaRighe();
    campi_.value(Barcode)->setText(riga.barcode ? QString::number(riga.barcode) : riga.codice);
    cercaBarcode(false);
}

// Resets the whole sale: cart, customer and phone, deposit number and the preset sale number.
// AutoConsumo is turned off and the fixed discount made editable again, and the operator returns
// to the session default.
void RegCassa::svuotaCarrello()
{
    carrello_.svuota();
    elenco_->clear();
    clienteScelto_ = ClienteCassa();
    cliente_->setCurrentText(QString());
    campi_.value(Telefono)->clear();
    if (impostazioni_.value(AutoConsumo)->isChecked()) {
        impostazioni_.value(AutoConsumo)->setChecked(false);
        campi_.value(ScontoFisso)->setReadOnly(false);
    }
    numeroAcconto_.clear();
    numeroVendita_ = 0;
    mostraOperatore(sessione().OperatorePredefinito);
    svuotaVoce();
    mostraTotali();
    // The focus goes to the operator when the store has operators and the session names no
    // default, otherwise to the barcode.
    if (!operatori_.isEmpty() && sessione().OperatorePredefinito.isEmpty())
        MettiFuoco(operatore_);
    else
        MettiFuoco(campi_.value(Barcode));
}

// Sets both the confirmed operator and the window title, with no check against operatori_.
void RegCassa::mostraOperatore(const QString& nome)
{
    operatoreConfermato_ = nome;
    operatore_->setCurrentText(nome);
    const Sessione& s = sessione();
    setWindowTitle(TitoloCassa(s.DataLavoro.toString(QStringLiteral("dd/MM/yyyy")), s.ModelloRegistratore, s.PortaRegistratore, nome));
}

// Runs a database read through EseguitoSuArchivio; on failure the clerk can retry or go back with
// TORNA AL CARRELLO. The lamp is refreshed afterwards either way. The result is false when the
// read did not complete.
bool RegCassa::protetto(const std::function<void()>& lettura)
{
    // Back only on the clerk's word; giving up leaves the cart as it is.
    ModoArchivio modo;
    modo.rinunciaRiprova = QStringLiteral("TORNA AL CARRELLO");
    modo.segnala = [this](const QString& avviso) { segnala(avviso); };
    const bool fatto = EseguitoSuArchivio(QStringLiteral("L'OPERAZIONE"), lettura, modo);
    mostraLampada();
    return fatto;
}

void RegCassa::mostraLampada()
{
    // Green with COLLEGATO when the connection is open, red with NON COLLEGATO otherwise; the
    // accessible description lets tools read the state.
    const bool aperta = ConnessioneAperta();
    lampada_->setStyleSheet(aperta ? QStringLiteral("background: limegreen; border-radius: 8px;")
                                   : QStringLiteral("background: red; border-radius: 8px;"));
    lampada_->setAccessibleDescription(aperta ? QStringLiteral("COLLEGATO") : QStringLiteral("NON COLLEGATO"));
}

// An empty number clears the deposit without a message. A number not found, or a deposit worth
// zero or less, is reported and the deposit is cleared. A valid one sets its whole value as the
// deposit: one worth 30.00 puts 30.00 in the Acconto field.
void RegCassa::confermaNumeroAcconto()
{
    QLineEdit* campo = campi_.value(NumeroAcconto);
    const QString numero = campo->text().trimmed();
    std::optional<Buono> acconto;
    // A failed read leaves the deposit as it was.
    if (!numero.isEmpty() && !protetto([&] { acconto = CercaAcconto(numero); }))
        return;
    if (numero.isEmpty() || !acconto || acconto->valore <= Money()) {
        if (!numero.isEmpty())
            segnala(acconto ? QStringLiteral("ACCONTO GIA' SCONTATO") : QStringLiteral("ACCONTO NON TROVATO"));
        numeroAcconto_.clear();
        carrello_.confermaAcconto(Money());
        mostraTotali();
        MettiFuoco(campo);
        return;
    }
    numeroAcconto_ = numero;
    if (!acconto->telefono.isEmpty())
        campi_.value(Telefono)->setText(acconto->telefono);
    carrello_.confermaAcconto(acconto->valore);
    mostraTotali();
    MettiFuoco(campi_.value(Barcode));
}

// The bag amount falls back to one cent when the session's is zero. The euro discount is set equal
// to the list price, the price is flagged with "#", and the line is sold at once through vendi.
void RegCassa::bustaSpesa()
{
    const Sessione& s = sessione();
    const Money importo = s.BustaImporto.isZero() ? Money::fromCents(1) : s.BustaImporto;
    svuotaVoce();
    voce_.iniziaGenerica();
    voce_.codice = QStringLiteral("#");
    voce_.descrizione = s.BustaDescrizione.isEmpty() ? QStringLiteral("SACCO RIUTIL.USO N/ALIM.") : s.BustaDescrizione;
    voce_.listino = importo;
    voce_.listinoScheda = importo;
    voce_.quantita = 1;
    voce_.reparto = QStringLiteral("1");
    voce_.scontoEuro = importo;
    voce_.prezzoCancelletto = true;
    campi_.value(Barcode)->setText(QStringLiteral("!"));
    mostraVoce();
    vendi();
}

// Starts a generic item marked by "!" in the barcode field; the clerk types the description and
// the rest.
void RegCassa::fuoriMagazzino()
{
    svuotaVoce();
    voce_.iniziaGenerica();
    campi_.value(Barcode)->setText(QStringLiteral("!"));
    mostraVoce();
    MettiFuoco(campi_.value(Descrizione));
}

// The box does not open when neither barcode nor code has text, but it can always be closed. The
// button caption follows its state.
void RegCassa::mostraInfo()
{
    if (!info_->isVisible() && campi_.value(Barcode)->text().isEmpty() && campi_.value(Codice)->text().isEmpty())
        return;
    info_->setVisible(!info_->isVisible());
    pulsanti_.value(InfoApri)->setText(info_->isVisible() ? InfoChiudi : InfoApri);
}

// Needs a code; each press switches between this store and every store and redraws the grid.
void RegCassa::tuttiIPuntiVendita()
{
    if (campi_.value(Codice)->text().trimmed().isEmpty())
        return;
    tuttiPV_ = !tuttiPV_;
    caricaGriglia();
}

// segno is -1 for F10 and +1 for F11, times the quantity typed: a quantity of 2 with F10 moves -2.
// llround turns a fractional quantity into whole units. Generic items and an empty code are
// skipped.
void RegCassa::contatoreRapido(int segno)
{
    leggiVoce();
    const QString codice = campi_.value(Codice)->text().trimmed();
    if (voce_.generica || codice.isEmpty())
        return;
    try {
        MuoviQtaN(codice, int(std::llround(segno * voce_.quantita)));
    } catch (const ErroreDatabase& e) {
        segnala(QStringLiteral("IMPOSSIBILE AGGIORNARE L'ARTICOLO: ") + e.testo);
        return;
    }
    svuotaVoce();
    MettiFuoco(campi_.value(Barcode));
}

// Any answer but the access password leaves AutoConsumo off, whether the clerk was turning it on
// or off. The right password flips it. When it is on, the fixed discount is blanked and made
// read-only.
void RegCassa::autoConsumo()
{
    QAction* voce = impostazioni_.value(AutoConsumo);
    const bool eraAttivo = !voce->isChecked(); // the click has already flipped the tick
    const QString risposta = AskValue(QString(), QStringLiteral("DIGITARE PASSWORD:"), QString());
    const bool attivo = risposta == sessione().PasswordAccesso ? !eraAttivo : false;
    voce->setChecked(attivo);
    if (attivo)
        campi_.value(ScontoFisso)->setText(QString());
    campi_.value(ScontoFisso)->setReadOnly(attivo);
    svuotaVoce();
}

// The cart decides whether the abbuono is allowed; mostraTotali then shows whatever it kept.
void RegCassa::confermaAbbuono()
{
    if (!carrello_.confermaAbbuono(ImportoDigitato(campi_.value(Abbuono))))
        segnala(QStringLiteral("ABBUONO ECCESSIVO !!!"));
    mostraTotali();
}

void RegCassa::confermaPercentoAbbuono()
{
    carrello_.confermaPercentoAbbuono(NumeroDigitato(campi_.value(PercentoAbbuono)->text()));
    mostraTotali();
}

// The clerk may type the amount to pay directly; the cart refuses it with the same excess-abbuono
// message.
void RegCassa::confermaImporto()
{
    if (!carrello_.confermaDaPagare(ImportoDigitato(campi_.value(Importo))))
        segnala(QStringLiteral("ABBUONO ECCESSIVO !!!"));
    mostraTotali();
}

void RegCassa::confermaAcconto()
{
    // A deposit taken off the sale must be one the register knows, and only what it still has.
    const Money importo = ImportoDigitato(campi_.value(Acconto)).rounded();
    std::optional<Buono> acconto;
    if (importo > Money() && !numeroAcconto_.isEmpty() && !protetto([&] { acconto = CercaAcconto(numeroAcconto_); }))
        return;
    QString rifiuto;
    if (importo < Money())
        rifiuto = QStringLiteral("L'ACCONTO NON PUO' ESSERE NEGATIVO");
    else if (importo > Money() && numeroAcconto_.isEmpty())
        rifiuto = QStringLiteral("INDICARE PRIMA IL NUMERO DELL'ACCONTO");
    else if (importo > Money() && (!acconto || importo > acconto->valore))
        rifiuto = QStringLiteral("L'ACCONTO NR %1 HA DISPONIBILI SOLO € %2")
                      .arg(numeroAcconto_, (acconto ? acconto->valore : Money()).toString(2));
    // On refusal the focus goes to the deposit number when none is set, otherwise back to the
    // amount. An amount of zero is accepted and clears the deposit.
    if (!rifiuto.isEmpty()) {
        segnala(rifiuto);
        mostraTotali();
        MettiFuoco(campi_.value(numeroAcconto_.isEmpty() ? NumeroAcconto : Acconto));
        return;
    }
    carrello_.confermaAcconto(importo);
    mostraTotali();
}

// Needs a non-empty cart and a valid operator. ChiusuraVendita checks the amounts and decides
// whether this is a payment or a refund; the amounts shown in GestioneIncassi come from
// chusura.carrello().
void RegCassa::chiudi(ModoChiusura modo)
{
    if (carrello_.vuoto() || !operatoreScelto())
        return;
    ChiusuraVendita chiusura(carrello_, modo, sessione().ModelloRegistratore);
    switch (chiusura.avvia()) {
    case ChiusuraVendita::Avvio::CarrelloVuoto:
        return;
    case ChiusuraVendita::Avvio::ImportiErrati:
        segnala(QStringLiteral("ATTENZIONE: IMPORTI ERRATI RICONTROLLARE LA VENDITA"));
        return;
    // Without a refund procedure set by collegaRimborso, the refund is reported as not available.
    case ChiusuraVendita::Avvio::Rimborso:
        // More handed back than sold: the refund is its own procedure, and the till empties
        // only when it says it was completed.
        if (!rimborso_)
            FunzioneNonDisponibile(QStringLiteral("RIMBORSO RESO"));
        else if (rimborso_(chiusura.carrello()))
            svuotaCarrello();
        return;
    case ChiusuraVendita::Avvio::Pagamento:
        break;
    }
    GestioneIncassi::Apertura apertura;
    apertura.lordo = chiusura.carrello().totaleLordo();
    apertura.scontiRiga = chiusura.carrello().totaleSconti();
    apertura.abbuono = chiusura.carrello().abbuono();
    apertura.daPagare = chiusura.carrello().daPagare();
    apertura.numeroAcconto = numeroAcconto_;
    apertura.acconto = chiusura.carrello().acconto();
    apertura.cliente = cliente_->currentText().trimmed();
    apertura.telefono = campi_.value(Telefono)->text().trimmed();
    apertura.operatore = operatore_->currentText().trimmed();
    apertura.prenotazione = chiusura.prenotazione();
    GestioneIncassi incassi(apertura, this);
    // Cancelling the payment dialog leaves the cart untouched.
    if (incassi.exec() != QDialog::Accepted)
        return;
    registra(chiusura, incassi.incasso());
}

// Writes the sale with the working date, the current time, store, operator and AutoConsumo.
// numeroVendita_ comes from registraConNumero and is 0 otherwise. The resto shown in Ultimo Resto:
// is taken from the payment before the write.
bool RegCassa::registra(ChiusuraVendita& chiusura, const Incasso& incasso)
{
    const Sessione& s = sessione();
    ContestoVendita contesto;
    contesto.data = s.DataLavoro;
    contesto.ora = QTime::currentTime();
    contesto.siglaPV = s.SiglaPV;
    contesto.operatore = operatore_->currentText().trimmed();
    contesto.autoConsumo = impostazioni_.value(AutoConsumo)->isChecked();
    contesto.modo = chiusura.modo();
    ultimoResto_ = incasso.Resto;
    Registrazione esito;
    try {
        esito = chiusura.registra(incasso, contesto, numeroVendita_);
    } catch (const ErroreDatabase& e) {
        // Nothing of the sale was written: the cart stays for another try.
        segnala(QStringLiteral("LA VENDITA NON E' STATA REGISTRATA, IL CARRELLO E' INTATTO: ") + e.testo);
        mostraTotali();
        return false;
    }
    if (!esito.registrata()) {
        segnala(TestoRifiuto(esito));
        mostraTotali();
        return false;
    }
    // ultima_ keeps the last sale for the receipt and deposit actions in the constructor, which
    // run after the cart is emptied.
    ultima_ = {chiusura.carrello(), incasso, contesto, esito.numero, {}};
    const QString giornale = FileGiornale(s.CartellaApp, s.DataLavoro);
    // A journal file that cannot be written is reported but does not undo the sale.
    if (!AccodaGiornale(giornale, chiusura.righeGiornale()))
        segnala(QStringLiteral("VENDITA NR %1 REGISTRATA, MA IMPOSSIBILE SCRIVERE IL GIORNALE %2").arg(esito.numero).arg(giornale));
    const QList<Stampa> stampe = chiusura.stampe(impostazioni_.value(ReportVendita)->isChecked(),
                                                 impostazioni_.value(VoceScontrinoAcconto)->isChecked());
    // Each printout runs the action registered under its name; a name with nothing registered is
    // skipped.
    for (Stampa stampa : stampe)
        servizio(nomeStampa(stampa));
    svuotaCarrello();
    // The clerk has the empty till before the log is copied back into the database file.
    QTimer::singleShot(0, this, [] { EseguiCheckpoint(); });
    return true;
}

// Maps each printout to its caption in servizi_, such as the SCONTRINO FISCALE and SCONTRINO
// ACCONTO actions set up in the constructor.
QString RegCassa::nomeStampa(Stampa stampa)
{
    switch (stampa) {
    case Stampa::ReportVendita:
        return QStringLiteral("REPORT VENDITA");
    case Stampa::Prenotazione:
        return QStringLiteral("STAMPA PRENOTAZIONE");
    case Stampa::TicketResiduo:
        return QStringLiteral("RISTAMPA TICKET RESIDUO");
    case Stampa::Cortesia:
        return QStringLiteral("SCONTRINO CORTESIA");
    case Stampa::ScontrinoAcconto:
        return QStringLiteral("SCONTRINO ACCONTO");
    case Stampa::ScontrinoFiscale:
        return QStringLiteral("SCONTRINO FISCALE");
    }
    return {};
}

// The refund procedure returns true when completed, and chiudi then empties the cart.
void RegCassa::collegaRimborso(std::function<bool(const Carrello&)> rimborso)
{
    rimborso_ = std::move(rimborso);
}

// Presets the number for the next registra; svuotaCarrello sets it back to 0.
void RegCassa::registraConNumero(qlonglong numero)
{
    numeroVendita_ = numero;
}

void RegCassa::emettiScontrino(const ScontrinoFiscale& scontrino)
{
    // The sale is already recorded: only the receipt is sent again, never the sale posted twice.
    while (!MisuratoreCassa().emettiScontrino(scontrino)
           && ShowChoice(QStringLiteral("LA VENDITA NR %1 E' REGISTRATA MA LO SCONTRINO NON E' STATO EMESSO: RIPROVO A INVIARLO ?")
                             .arg(ultima_.numero),
                         QStringLiteral("SI"), QStringLiteral("NO")) == 1) {
    }
}

void RegCassa::servizio(const QString& nome)
{
    // The printouts come with their own screens; a sale closes without them meanwhile.
    if (const auto azione = servizi_.constFind(nome); azione != servizi_.cend())
        (*azione)();
}

// Needs a customer and a non-empty cart. The cart is emptied only once the document is created.
// The documento_ callback, if set, gets the type's number and the new document's number.
void RegCassa::documentoDaCarrello(DocumentoCarrello tipo)
{
    const QString cliente = cliente_->currentText().trimmed();
    if (cliente.isEmpty()) {
        segnala(QStringLiteral("ATTENZIONE: SELEZIONARE IL CLIENTE"));
        return;
    }
    if (carrello_.vuoto())
        return;
    qlonglong numero = 0;
    try {
        numero = CreaDocumentoDaCarrello(carrello_, tipo, cliente, campi_.value(Telefono)->text().trimmed(), sessione().DataLavoro);
    } catch (const ErroreDatabase& e) {
        segnala(QStringLiteral("IMPOSSIBILE CREARE IL DOCUMENTO: ") + e.testo);
        return;
    }
    if (tipo == DocumentoCarrello::Fattura)
        segnala(QStringLiteral("LA FATTURA NR %1 E' STATA CREATA IN: \n''FATTURA VENDITA'' PROCEDURA: ''DOCUMENTI'' DA SALVARE E STAMPARE ").arg(numero));
    else
        segnala(QStringLiteral("IL DOCUMENTO NR %1 E' STATO CREATO IN: \n''SCONTRINO FISCALE'' PROCEDURA: ''DOCUMENTI'' DA SALVARE E STAMPARE ").arg(numero));
    svuotaCarrello();
    if (documento_)
        documento_(TipoDocumentoCarrello(tipo).numero, numero);
}

void RegCassa::estrattoCassa()
{
    // Needs a valid operator and, when the session has a till password, that password before the
    // action runs.
    if (!operatoreScelto(QStringLiteral("INDICARE OPERATORE")))
        return;
    const QString password = sessione().PasswordCassa;
    if (!password.isEmpty() && AskMasked(QStringLiteral("PASSWORD"), QStringLiteral("PASSWORD")) != password)
        return;
    funzione(QStringLiteral("ESTRATTO CASSA"));
}

// Runs the action registered under the caption. Otherwise it reports the function as not
// available, showing "&&" as a single "&".
void RegCassa::funzione(const QString& didascalia)
{
    const auto azione = servizi_.constFind(didascalia);
    if (azione != servizi_.cend())
        (*azione)();
    else
        FunzioneNonDisponibile(QString(didascalia).replace(QStringLiteral("&&"), QStringLiteral("&")));
}
