/*
 * Edits one article's master data: descriptive fields, supplier and table lists, four price lists,
 * stock counters, images and a size-by-colour stock grid. The search field finds an article
 * through TrovaArticolo (with the FiltroAnag picker for ambiguous keys). mostra() copies an
 * Articolo into the widgets, and leggi() builds one back on top of articolo_, so values with no
 * widget carry over to SalvaArticolo. Price fields are recomputed by prezzo(): read all prices,
 * apply one rule, rewrite all prices. This happens on Enter (regoleDeiCampi) or when a changed
 * field is left (eventFilter). A read-only code field marks a stored or blank article; nuovo() and
 * duplica() make it writable. Grid cells are edited one at a time through the overlay editor_ and
 * written with ImpostaGiacenzaArticolo.
 */
#include "stock/screens/ListNew.h"

#include "accounts/Clienti.h"
#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "pdf/Pdf.h"
#include "ui/GrigliaGiacenze.h"
#include "stock/Magazzini.h"
#include "stock/Prezzi.h"
#include "stock/TrovaArticolo.h"
#include "stock/Ricalcolo.h"
#include "stock/StampaScheda.h"
#include "stock/TabellaGiacenze.h"
#include "ui/screens/FiltroAnag.h"
#include "stock/screens/Movime.h"
#include "ui/Apertura.h"
#include "ui/EseguitoSuArchivio.h"
#include "stock/screens/Rapido.h"
#include "stock/screens/TabTaglie.h"
#include "tables/Azienda.h"
#include "tables/Descrittori.h"
#include "tables/TabelleTaglie.h"

#include <QTime>
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// Each caption is also the field's object name and its key in campi_ or liste_. The focus-in
// defaults and regolaDiUscita compare object names against these strings.
const QString Ricerca = QStringLiteral("Ricerca >");
const QString SuggerimentoRicerca = QStringLiteral("DIGITARE CODICE E PREMERE INVIO");
const QString Codice = QStringLiteral("Codice:");
const QString Alternativo = QStringLiteral("Alternativo:");
const QString Descrizione = QStringLiteral("Descrizione:");
const QString UnitaMisura = QStringLiteral("Un. Misura:");
const QString Marca = QStringLiteral("Marca:");
const QString Categoria = QStringLiteral("Cat. Merceol.:");
const QString TabellaTaglie = QStringLiteral("Tab.Taglia:");
const QString Stagione = QStringLiteral("Stagione:");
const QString Vestibilita = QStringLiteral("Vestibilità:");
const QString Fornitori = QStringLiteral("Fornitori:");
const QString Costo = QStringLiteral("Prezzo di Costo:");
const QString CostoIvato = QStringLiteral("Costo Iva Incl:");
const QString Iva = QStringLiteral("Iva %:");
const QString Listino = QStringLiteral("Prezzo di Listino:");
const QString RicaricoListino = QStringLiteral("% Ricarico Listino:");
const QString Sconto = QStringLiteral("Sconto da Listino%:");
const QString SecondoSconto = QStringLiteral("+ Sconto %:");
const QString TabSconti = QStringLiteral("Tab. Sconti:");
const QString RicaricoVendita = QStringLiteral("Ricarica Vendita %:");
const QString Imponibile = QStringLiteral("Prezzo Imponibile:");
const QString Vendita = QStringLiteral("Prezzo di Vendita:");
const QString ScontoCassa = QStringLiteral("Sconto alla Cassa %:");
const QString Scorta = QStringLiteral("Scorta minima:");
const QString Collocazione = QStringLiteral("Collocazione:");
const QString Reparto = QStringLiteral("Rep. M/F:");
const QString Note = QStringLiteral("Note:");
const QString PrezzoMedio = QStringLiteral("Prezzo Medio:");
const QString Giacenza = QStringLiteral("Giacenza");
const QString GiacenzaCalcolata = QStringLiteral("Giacenza Calcolata");
const QString Acquistati = QStringLiteral("Acq");
const QString Venduti = QStringLiteral("Ven");
const QString Ordinati = QStringLiteral("Ord");
const QString ResoBanco = QStringLiteral("Reso al Banco");
const QString ResoFornitore = QStringLiteral("Reso a Fornitore");
const QString UltimoCarico = QStringLiteral("Ultimo carico:");
const QString Barcode = QStringLiteral("Cod. Barre:");
const QString Corrente = QStringLiteral("CORRENTE");
const QString Origine = QStringLiteral("ORIGINE");
const QString QtaIniziale = QStringLiteral("al 01/01");
const QString Spostamenti = QStringLiteral("Spostamenti:");
const QString SpostamentiMenoOrdini = QStringLiteral("Spostamenti - Ord:");
const QString BarcodeVariante = QStringLiteral("Barcode Variante:");
const QString TotaleGiacenze = QStringLiteral("Totale Taglie:");

// Button captions. pulsante(Nuovo) relies on the same string to find the button again.
const QString Salva = QStringLiteral("&Salva [F2]");
const QString Nuovo = QStringLiteral("&Nuovo [F1]");
const QString Duplica = QStringLiteral("&Duplica [F4]");
const QString Matricole = QStringLiteral("MATRICOLE");

const QString DatoObbligatorio = QStringLiteral("DATO OBBLIGATORIO");
const QString CodicePresente = QStringLiteral("CODICE GIA' PRESENTE IN ARCHIVIO");
const QString NonTrovato = QStringLiteral("ARTICOLO NON TROVATO");
const QString AvvisoEdit = QStringLiteral("!!! PREMERE \"INVIO\" PER SALVARE ED USCIRE DALLA MODALITA' EDIT !!!");
const QString TitoloFile = QStringLiteral("Seleziona il file da aprire");

// Index k in 0..3 of the price arrays is list A..D.
const QStringList Liste = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};

// diLista(Vendita, 2) gives "Prezzo di Vendita: C", the key of list C's selling price.
QString diLista(const QString& etichetta, int k)
{
    return etichetta + u' ' + Liste[k];
}

// k is 0-based but shown 1-based: fornitore(0) is "Fornitori: 1".
QString fornitore(int k)
{
    return Fornitori + u' ' + QString::number(k + 1);
}

// The code field takes what codes are made of, in capitals; the keys that move or confirm pass.
class FiltroCodice : public QObject {
public:
    using QObject::QObject;

protected:
    // Keys whose text is empty or a control character (arrows, Enter, Tab, function keys) pass
    // untouched, and so does any key on a read-only field. A disallowed character such as '-' is
    // swallowed. A lowercase 'a' is inserted as 'A' and the original key is swallowed.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const QString testo = static_cast<QKeyEvent*>(evento)->text();
        if (testo.size() != 1 || testo[0].unicode() < 32)
            return false;
        if (static_cast<QLineEdit*>(oggetto)->isReadOnly())
            return false;
        const QChar c = testo[0];
        if (!(c.isLetterOrNumber() || QStringLiteral("!%*.").contains(c)))
            return true;
        if (c.isLower()) {
            static_cast<QLineEdit*>(oggetto)->insert(c.toUpper());
            return true;
        }
        return false;
    }
};

// Refills the items but keeps the shown text, even if it is not among the new items. The index is
// set to -1 so that no added item is left selected.
void ImpostaLista(QComboBox* lista, const QStringList& voci)
{
    const QString attuale = lista->currentText();
    lista->clear();
    lista->addItems(voci);
    lista->setCurrentIndex(-1);
    lista->setEditText(attuale);
}

// "Usa Listino" of the company record: the shop prices from list prices.
bool UsaListino()
{
    const auto azienda = LeggiIntestazione();
    // False when there is no company record. True only when its Listino value converts to 1.
    return azienda && azienda->value(QStringLiteral("Listino")).toInt() == 1;
}

int Intero(const QLineEdit* campo)
{
    // The conversion to int drops the fraction toward zero: 12.7 becomes 12.
    return int(NumeroDigitato(campo->text()));
}

// Enter moves on like Tab, over the fields only: the "+" and other buttons on the way are for Tab.
void Avanti(QWidget* campo)
{
    // Starting from a combo's inner line edit, the walk begins at the combo, so the combo's own
    // children are skipped as descendants.
    QWidget* da = campo;
    if (auto* lista = qobject_cast<QComboBox*>(campo->parentWidget()))
        da = lista;
    // Walks the focus chain once around. If no field qualifies before the start is reached again,
    // focus stays where it was.
    for (QWidget* w = da->nextInFocusChain(); w && w != da; w = w->nextInFocusChain()) {
        const bool dentro = da->isAncestorOf(w);
        if (dentro || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QPushButton*>(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

} // namespace

ListNew::ListNew(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ListNew"));
    setWindowTitle(QStringLiteral("GESTIONE ARTICOLI DI MAGAZZINO"));
    setAccessibleName(windowTitle());
    // The outside actions go through these members, so each button calls whatever function is held
    // here.
    carico_ = [this](const QString& codice) { ApriFinestra(Finestra::CaricoArticolo, this, codice); };
    importazione_ = [] { FunzioneNonDisponibile(QStringLiteral("CARICA DA FILE EXCEL")); };
    etichette_ = [this](const QString& codice) { ApriFinestra(Finestra::EtichetteArticolo, this, codice); };
    sceltaFile_ = [this](const QString& titolo) {
        return QFileDialog::getOpenFileName(this, titolo, {},
                                            QStringLiteral("Immagini (*.png *.jpg *.jpeg *.bmp *.gif);;Tutti i file (*)"));
    };
    // The picker TrovaArticolo uses in cerca() when a key matches several articles.
    sceltaArticolo_ = ScegliConFiltroAnag(this);

    auto* ricerca = new QHBoxLayout;
    QLabel* etichettaRicerca = nullptr;
    ricerca_ = CampoConEtichetta(Ricerca, this, &etichettaRicerca);
    ricerca_->setObjectName(Ricerca);
    ricerca_->setPlaceholderText(SuggerimentoRicerca);
    // This screen's filter handles the search field's focus: the hand-over of a passed code on
    // focus-in, and clearing the field on focus-out.
    ricerca_->installEventFilter(this);
    SelezionaAllIngresso(ricerca_);
    AllInvio(ricerca_, [this] { cercaDaCampo(); });
    campi_.insert(Ricerca, ricerca_);
    ricerca->addWidget(etichettaRicerca);
    ricerca->addWidget(ricerca_, 1);

    schede_ = new QTabWidget(this);
    schede_->setAccessibleName(QStringLiteral("Schede"));
    auto* scheda = new QWidget(schede_);
    auto* colonne = new QHBoxLayout(scheda);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(zonaArticolo());
    sinistra->addWidget(zonaPrezzi());
    sinistra->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addWidget(zonaContatori());
    griglia_ = new GrigliaGiacenze(scheda);
    griglia_->setObjectName(QStringLiteral("Giacenze"));
    griglia_->impostaRigheMinime(31);
    connect(griglia_, &QTableWidget::cellClicked, this, &ListNew::apriCella);
    // Enter on the grid opens the current cell the same way a click does.
    AllInvio(griglia_, [this] { apriCella(griglia_->currentRow(), griglia_->currentColumn()); });
    destra->addWidget(griglia_, 1);
    auto* sottoGriglia = new QHBoxLayout;
    QLabel* l = nullptr;
    totale_ = CampoConEtichetta(TotaleGiacenze, scheda, &l);
    totale_->setObjectName(TotaleGiacenze);
    totale_->setReadOnly(true);
    campi_.insert(TotaleGiacenze, totale_);
    sottoGriglia->addWidget(l);
    sottoGriglia->addWidget(totale_);
    QLineEdit* variante = CampoConEtichetta(BarcodeVariante, scheda, &l);
    variante->setObjectName(BarcodeVariante);
    variante->setReadOnly(true);
    campi_.insert(BarcodeVariante, variante);
    sottoGriglia->addWidget(l);
    sottoGriglia->addWidget(variante);
    destra->addLayout(sottoGriglia);
    avvisoEdit_ = new QLabel(AvvisoEdit, scheda);
    avvisoEdit_->setObjectName(QStringLiteral("AvvisoEdit"));
    avvisoEdit_->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    avvisoEdit_->hide();
    destra->addWidget(avvisoEdit_);
    colonne->addLayout(sinistra, 3);
    colonne->addLayout(destra, 2);
    schede_->addTab(scheda, QStringLiteral("ARTICOLO"));
    schede_->addTab(zonaImmagini(), QStringLiteral("IMMAGINI"));

    // The editor is a child of the viewport, so the cell rectangles from visualItemRect position
    // it directly over the cell.
    editor_ = new QLineEdit(griglia_->viewport());
    editor_->setObjectName(QStringLiteral("EditorCella"));
    editor_->setAccessibleName(QStringLiteral("Quantità della cella"));
    CampoNumerico(editor_);
    // Every key typed in the editor goes to tastoCella first, through eventFilter.
    editor_->installEventFilter(this);
    editor_->hide();
    // textEdited fires only for user typing, not for setText, so opening a cell does not rewrite
    // the item.
    connect(editor_, &QLineEdit::textEdited, this, &ListNew::copiaInCella);

    auto* contenuto = new QWidget(this);
    auto* layout = new QVBoxLayout(contenuto);
    layout->addLayout(ricerca);
    layout->addWidget(schede_, 1);
    layout->addWidget(zonaPulsanti());
    ContenutoScorrevole(this, contenuto);

    // F1 works only when the code is read-only, that is, while no new code is being typed.
    const QList<std::pair<QKeySequence, std::function<void()>>> tasti = {
        {Qt::Key_F1, [this] { if (codice_->isReadOnly()) nuovo(); }},
        {Qt::Key_F2, [this] { salva(); }},
        {Qt::Key_F3, [this] { carico(); }},
        {Qt::Key_F4, [this] { duplica(); }},
        {Qt::Key_F5, [this] { ricaricoStandard(); }},
        {Qt::Key_F9, [this] { menu(); }},
        {Qt::Key_F10, [this] { qtaN(); }},
    };
    for (const auto& [tasto, azione] : tasti)
        connect(new QShortcut(tasto, this), &QShortcut::activated, this, azione);

    // regoleDeiCampi must run after all fields exist, because it walks campi_. Corrente is set
    // once here because mostra() and svuota() never rewrite it.
    regoleDeiCampi();
    caricaListe();
    modoAbbigliamento();
    campi_.value(Corrente)->setText(sessione().SiglaPV);
    svuota();
    if (QScreen* schermo = screen())
        resize(schermo->availableGeometry().size() * 0.9);
}

QLineEdit* ListNew::nuovoCampo(const QString& etichetta, QLabel** creata)
{
    QLabel* l = nullptr;
    QLineEdit* c = CampoConEtichetta(etichetta, this, &l);
    c->setObjectName(etichetta);
    // Gives every such field the focus-in defaults and the rules run on leaving it.
    c->installEventFilter(this);
    SelezionaAllIngresso(c);
    campi_.insert(etichetta, c);
    if (creata)
        *creata = l;
    return c;
}

QComboBox* ListNew::nuovaLista(const QString& etichetta)
{
    auto* c = new QComboBox(this);
    c->setObjectName(etichetta);
    c->setAccessibleName(etichetta);
    c->setEditable(true);
    // Typed text is not added as an item; it stays only as currentText, which leggi() reads.
    c->setInsertPolicy(QComboBox::NoInsert);
    SelezionaAllIngresso(c);
    liste_.insert(etichetta, c);
    return c;
}

QPushButton* ListNew::nuovoPulsante(const QString& didascalia, std::function<void()> azione)
{
    QPushButton* b = Pulsante(didascalia, this);
    connect(b, &QPushButton::clicked, this, std::move(azione));
    pulsanti_.insert(b->objectName(), b);
    return b;
}

QPushButton* ListNew::piu(const QString& lista, std::function<void()> apri)
{
    // After the table screen closes, every list is reloaded, so an entry just added can be picked.
    // The typed texts are kept.
    QPushButton* b = nuovoPulsante(QStringLiteral("+ ") + lista, [this, apri = std::move(apri)] {
        apri();
        caricaListe();
    });
    // The lookup key was stored before the text became "+", so pulsante("+ Marca:") still finds
    // the button.
    b->setText(QStringLiteral("+"));
    b->setToolTip(QStringLiteral("Apre la tabella ") + lista);
    b->setMaximumWidth(32);
    return b;
}

QPushButton* ListNew::pulsante(const QString& didascalia) const
{
    QString nome = didascalia;
    // In Qt captions "&&" is a literal ampersand. It is parked as \x01 so that only mnemonic
    // markers are dropped: "&Salva [F2]" becomes "Salva [F2]" and "A&&B" becomes "A&B".
    nome.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return pulsanti_.value(nome);
}

QWidget* ListNew::zonaArticolo()
{
    auto* zona = new QGroupBox(QStringLiteral("Articolo"), this);
    auto* g = new QGridLayout(zona);
    int riga = 0;
    // Caption at the given column of the current row, field right after it, spanning larghezza
    // columns.
    auto testo = [&](const QString& etichetta, int colonna, int larghezza = 1) {
        QLabel* l = nullptr;
        QLineEdit* c = nuovoCampo(etichetta, &l);
        g->addWidget(l, riga, colonna);
        g->addWidget(c, riga, colonna + 1, 1, larghezza);
        return c;
    };
    codice_ = testo(Codice, 0);
    // Parented to codice_, so it goes away with the field. It is installed after this screen's
    // filter, so Qt runs it first.
    codice_->installEventFilter(new FiltroCodice(codice_));
    testo(Alternativo, 2);
    QLineEdit* barcode = testo(Barcode, 4);
    barcode->setReadOnly(true);
    // The barcode comes from the archive: it is shown, never typed, and not reached with Tab.
    barcode->setFocusPolicy(Qt::ClickFocus);
    ++riga;
    testo(Descrizione, 0, 3);
    testo(UnitaMisura, 4);
    ++riga;
    // A list with a "+" button that opens its table. Items flagged soloAbbigliamento are shown
    // only in clothing mode.
    auto elenco = [&](const QString& etichetta, int colonna, std::function<void()> apri, bool soloAbbigliamento) {
        auto* l = new QLabel(etichetta, zona);
        QComboBox* c = nuovaLista(etichetta);
        l->setBuddy(c);
        QPushButton* b = piu(etichetta, std::move(apri));
        auto* h = new QHBoxLayout;
        h->addWidget(c, 1);
        h->addWidget(b);
        g->addWidget(l, riga, colonna);
        g->addLayout(h, riga, colonna + 1);
        if (soloAbbigliamento)
            soloAbbigliamento_ << l << c << b;
    };
    auto tabella = [this](const QString& nome) {
        // Opens the code table with the given name.
        return [this, nome] { ApriFinestra(Finestra::TabellaCodici, this, nome); };
    };
    elenco(Marca, 0, tabella(QStringLiteral("Marc")), false);
    elenco(Categoria, 2, [this] { ApriFinestra(Finestra::Categorie, this); }, false);
    elenco(TabellaTaglie, 4, [this] { TabTaglie(this).exec(); }, true);
    ++riga;
    elenco(Stagione, 0, tabella(QStringLiteral("Stagione")), true);
    elenco(Vestibilita, 2, tabella(QStringLiteral("UDB")), true);
    ++riga;
    auto* etichettaFornitori = new QLabel(Fornitori, zona);
    g->addWidget(etichettaFornitori, riga, 0);
    auto* h = new QHBoxLayout;
    for (int k = 0; k < 4; ++k) {
        QComboBox* c = nuovaLista(fornitore(k));
        h->addWidget(c, 1);
        if (k == 0)
            etichettaFornitori->setBuddy(c);
    }
    // A single "+" serves all four supplier lists and opens the client register.
    h->addWidget(piu(Fornitori, [this] { ApriFinestra(Finestra::Clienti, this); }));
    g->addLayout(h, riga, 1, 1, 5);
    ++riga;
    testo(Scorta, 0);
    testo(Collocazione, 2);
    testo(Reparto, 4);
    ++riga;
    testo(Note, 0, 3);
    matricola_ = new QCheckBox(QStringLiteral("Soggetto a Matricola"), zona);
    matricola_->setObjectName(matricola_->text());
    matricola_->setAccessibleName(matricola_->text());
    g->addWidget(matricola_, riga, 4);
    QPushButton* matricole = nuovoPulsante(Matricole, [this] { this->matricole(); });
    g->addWidget(matricole, riga, 5);
    // The MATRICOLE button follows the checkbox. It starts hidden to match the unchecked box,
    // since toggled fires only on a change.
    connect(matricola_, &QCheckBox::toggled, matricole, &QWidget::setVisible);
    matricole->hide();
    return zona;
}

QWidget* ListNew::zonaPrezzi()
{
    auto* zona = new QGroupBox(QStringLiteral("Prezzi"), this);
    auto* g = new QGridLayout(zona);
    auto metti = [&](const QString& etichetta, int riga, int colonna) {
        QLabel* l = nullptr;
        QLineEdit* c = nuovoCampo(etichetta, &l);
        g->addWidget(l, riga, colonna);
        g->addWidget(c, riga, colonna + 1);
        return c;
    };
    metti(Costo, 0, 0);
    metti(Iva, 0, 2);
    QLineEdit* ivato = metti(CostoIvato, 0, 4);
    ivato->setReadOnly(true);
    ivato->setFocusPolicy(Qt::ClickFocus);
    // The End key in the cost field runs ScorporaCosto (see eventFilter).
    g->addWidget(new QLabel(QStringLiteral("Tasto \"FINE\" = SCORPORO IVA"), zona), 1, 0, 1, 2);
    metti(Listino, 2, 0);
    metti(RicaricoListino, 2, 2);
    metti(Sconto, 3, 0);
    metti(SecondoSconto, 3, 2);
    metti(TabSconti, 3, 4);

    // Lists A..D side by side, each column entered from top to bottom.
    const QStringList righe = {RicaricoVendita, Imponibile, Vendita, ScontoCassa};
    const QStringList didascalie = {QStringLiteral("Ricarica Vendita %:  Negativo= Sconto da Listino"), Imponibile, Vendita,
                                    ScontoCassa};
    QList<QLabel*> etichette;
    for (int r = 0; r < righe.size(); ++r) {
        auto* l = new QLabel(didascalie[r], zona);
        etichette << l;
        g->addWidget(l, 5 + r, 0, 1, 2);
    }
    for (int k = 0; k < 4; ++k) {
        auto* intestazione = new QLabel(QStringLiteral("Listino ") + Liste[k], zona);
        intestazione->setAlignment(Qt::AlignCenter);
        g->addWidget(intestazione, 4, 2 + k);
        if (k > 0)
            fuoriAbbigliamento_ << intestazione;
        for (int r = 0; r < righe.size(); ++r) {
            QLineEdit* c = new QLineEdit(zona);
            const QString nome = diLista(righe[r], k);
            c->setObjectName(nome);
            c->setAccessibleName(nome);
            // These fields are not built by nuovoCampo, so the filter and the campi_ key are added
            // here by hand.
            c->installEventFilter(this);
            SelezionaAllIngresso(c);
            campi_.insert(nome, c);
            if (k == 0)
                etichette[r]->setBuddy(c);
            else
                fuoriAbbigliamento_ << c;
            g->addWidget(c, 5 + r, 2 + k);
        }
    }
    return zona;
}

QWidget* ListNew::zonaContatori()
{
    auto* zona = new QGroupBox(QStringLiteral("Giacenze"), this);
    auto* g = new QGridLayout(zona);
    auto contatore = [&](const QString& etichetta, int riga, int colonna, QLabel** creata = nullptr) {
        QLabel* l = nullptr;
        QLineEdit* c = nuovoCampo(etichetta, &l);
        // The counters change only by postings, the recalculation and the grid: shown, never typed.
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::ClickFocus);
        g->addWidget(l, riga, colonna);
        g->addWidget(c, riga, colonna + 1);
        if (creata)
            *creata = l;
        return c;
    };
    contatore(Giacenza, 0, 0);
    contatore(GiacenzaCalcolata, 0, 2);
    contatore(Acquistati, 1, 0);
    contatore(Venduti, 1, 2);
    contatore(Ordinati, 2, 0);
    contatore(ResoBanco, 3, 0, &resoBanco_);
    contatore(ResoFornitore, 3, 2, &resoFornitore_);
    // In clothing mode the two returns sit under one caption, in the place of the first one's.
    resi_ = new QLabel(QStringLiteral("Resi:"), zona);
    g->addWidget(resi_, 3, 0);
    contatore(PrezzoMedio, 5, 0);
    contatore(UltimoCarico, 5, 2);
    contatore(Spostamenti, 6, 0);
    contatore(SpostamentiMenoOrdini, 6, 2);
    g->addWidget(new QLabel(QStringLiteral("PUNTO VENDITA:"), zona), 7, 0);
    contatore(Corrente, 8, 0);
    contatore(Origine, 8, 2);

    // The quantity at 01/01 stays hidden until qtaN() (F10). Its Enter writes it straight away, so
    // regoleDeiCampi skips this field.
    zonaQtaN_ = new QWidget(zona);
    auto* h = new QHBoxLayout(zonaQtaN_);
    h->setContentsMargins(0, 0, 0, 0);
    QLabel* l = nullptr;
    QLineEdit* qtaN = CampoConEtichetta(QtaIniziale, zonaQtaN_, &l);
    qtaN->setObjectName(QtaIniziale);
    CampoNumerico(qtaN);
    SelezionaAllIngresso(qtaN);
    AllInvio(qtaN, [this] { confermaQtaN(); });
    campi_.insert(QtaIniziale, qtaN);
    h->addWidget(l);
    h->addWidget(qtaN);
    g->addWidget(zonaQtaN_, 9, 0, 1, 4);
    zonaQtaN_->hide();
    return zona;
}

QWidget* ListNew::zonaImmagini()
{
    auto* zona = new QWidget(this);
    auto* g = new QGridLayout(zona);
    // Five buttons, rows 0 and 2 of a three-column grid: n/3*2 puts images 1 to 3 on row 0 and
    // images 4 and 5 on row 2, with row 1 left for the X button.
    for (int n = 0; n < 5; ++n) {
        QPushButton* b = nuovoPulsante(QStringLiteral("Immagine %1").arg(n + 1), [this, n] { scegliImmagine(n); });
        b->setMinimumSize(160, 160);
        b->setIconSize(QSize(150, 150));
        immagini_ << b;
        g->addWidget(b, n / 3 * 2, n % 3);
    }
    // Clears only the first image, whichever button was last chosen.
    QPushButton* x = nuovoPulsante(QStringLiteral("X"), [this] { togliImmagine(); });
    x->setToolTip(QStringLiteral("Toglie la prima immagine"));
    x->setMaximumWidth(32);
    g->addWidget(x, 1, 0, Qt::AlignLeft);
    return zona;
}

QWidget* ListNew::zonaPulsanti()
{
    auto* zona = new QWidget(this);
    auto* g = new QGridLayout(zona);
    g->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<QString, std::function<void()>>> azioni = {
        {Nuovo, [this] { nuovo(); }},
        {Salva, [this] { salva(); }},
        {QStringLiteral("&Carico Articolo [F3]"), [this] { carico(); }},
        {Duplica, [this] { duplica(); }},
        {QStringLiteral("&Ric standard [F5]"), [this] { ricaricoStandard(); }},
        {QStringLiteral("&Elimina"), [this] { elimina(); }},
        {QStringLiteral("&Stampa Scheda"), [this] { stampa(); }},
        {QStringLiteral("&Movimenti Articolo"), [this] { movimenti(); }},
        {QStringLiteral("Calcola Giacenza da Movimenti"), [this] { calcolaGiacenza(); }},
        {QStringLiteral("Inserimento Rapido"), [this] { rapido(); }},
        {QStringLiteral("Ricalcola Percentuali articolo"), [this] { ricalcolaPrezzi(); }},
        {QStringLiteral("Ricalcola Prezzi in base alle percentuali"), [this] { ricalcolaPrezzi(); }},
        {QStringLiteral("ETICHETTE QL-560"), [this] { etichette_(articolo_.Codice); }},
        {QStringLiteral("CARICA DA FILE EXCEL"), [this] { importazione_(); }},
        {QStringLiteral("PULISCE TGL/CLR"), [this] { pulisci(); }},
        {QStringLiteral("ELIMINA TAGLIE/COLORI"), [this] { eliminaTaglie(); }},
        {QStringLiteral("AGGIORNA"), [this] { aggiorna(); }},
        {QStringLiteral("MEN&U' [F9]"), [this] { menu(); }},
    };
    // Nine buttons per row: button 9 (i/9 = 1, i%9 = 0) starts the second row.
    for (int i = 0; i < azioni.size(); ++i) {
        QPushButton* b = nuovoPulsante(azioni[i].first, azioni[i].second);
        b->setMinimumHeight(34);
        g->addWidget(b, i / 9, i % 9);
    }
    return zona;
}

void ListNew::regoleDeiCampi()
{
    // Enter runs the field's own rule, then moves on like Tab; the price rules of the fields
    // that act "on leaving" run in eventFilter when the user changed them.
    auto allInvio = [](QWidget* campo, std::function<bool()> regola) {
        AllInvio(campo, [campo, regola] {
            if (!regola || regola())
                Avanti(campo);
        });
    };
    allInvio(matricola_, {});
    // The plain move goes on every editable field. Read-only counters, the search field and the
    // 01/01 field get none.
    for (QLineEdit* c : std::as_const(campi_)) {
        if (c == ricerca_ || c == campi_.value(QtaIniziale) || c->isReadOnly())
            continue;
        allInvio(c, {});
    }
    for (const QString& numerico : {Costo, Iva, Listino, RicaricoListino, Sconto, SecondoSconto, Scorta})
        CampoNumerico(campi_.value(numerico));
    for (int k = 0; k < 4; ++k)
        for (const QString& e : {RicaricoVendita, Imponibile, Vendita, ScontoCassa})
            CampoNumerico(campi_.value(diLista(e, k)));

    // Read once, here, so these rules use the decimals the session had when the screen was built.
    const int dec = sessione().Decimali;
    // The later filter runs first: these take Enter before the plain move installed above.
    allInvio(codice_, [this] { return confermaCodice(); });
    allInvio(campi_.value(Listino), [this] { return confermaListino(true); });
    allInvio(campi_.value(RicaricoListino), [this, dec] {
        prezzo([dec](PrezziArticolo& p) { ConfermaRicaricoListino(p, dec); });
        return true;
    });
    allInvio(campi_.value(Sconto), [this, dec] {
        prezzo([dec](PrezziArticolo& p) { ConfermaSconto(p, dec); });
        return true;
    });
    allInvio(campi_.value(SecondoSconto), [this, dec] {
        // The extra discount is read before the rule and the field is emptied afterwards, so it is
        // applied once and leaves nothing shown.
        const double secondo = NumeroDigitato(campi_.value(SecondoSconto)->text());
        prezzo([dec, secondo](PrezziArticolo& p) { ConfermaSecondoSconto(p, secondo, dec); });
        campi_.value(SecondoSconto)->clear();
        return true;
    });
    allInvio(campi_.value(diLista(Imponibile, 0)), [this, dec] {
        prezzo([dec](PrezziArticolo& p) { ConfermaNetto(p, dec); });
        return true;
    });
    allInvio(campi_.value(diLista(Vendita, 0)), [this] {
        // List A's selling price must not be empty when Enter is pressed on it.
        if (campi_.value(diLista(Vendita, 0))->text().trimmed().isEmpty()) {
            ShowChoice(DatoObbligatorio);
            MettiFuoco(campi_.value(diLista(Vendita, 0)));
            return false;
        }
        return true;
    });

    // Only the first supplier is required. The rule goes on both the combo and its line edit, so
    // Enter is caught whichever holds focus.
    for (const QString& e : {Marca, Categoria, TabellaTaglie, Stagione, Vestibilita, fornitore(0)}) {
        QComboBox* c = liste_.value(e);
        auto regola = [this, c] {
            if (!c->currentText().trimmed().isEmpty())
                return true;
            ShowChoice(DatoObbligatorio);
            MettiFuoco(c);
            return false;
        };
        allInvio(c, regola);
        allInvio(c->lineEdit(), regola);
    }
    for (int k = 1; k < 4; ++k) {
        QComboBox* c = liste_.value(fornitore(k));
        allInvio(c, {});
        allInvio(c->lineEdit(), {});
    }
}

void ListNew::caricaListe()
{
    // Every list is refilled inside one archive call. The supplier lists offer the names of all
    // clients.
    suArchivio(QStringLiteral("LA LETTURA DELLE TABELLE"), [this] {
        ImpostaLista(liste_.value(Marca), CodiciTabella(QStringLiteral("Marc")));
        ImpostaLista(liste_.value(Categoria), CodiciTabella(QStringLiteral("Catego")));
        ImpostaLista(liste_.value(Stagione), CodiciTabella(QStringLiteral("Stagione")));
        ImpostaLista(liste_.value(Vestibilita), CodiciTabella(QStringLiteral("UDB")));
        ImpostaLista(liste_.value(TabellaTaglie), ElencoTabelleTaglie());
        QStringList nominativi;
        for (const Cliente& c : ElencoClienti(TipiClienti::Tutti))
            nominativi << c.Nominativo;
        for (int k = 0; k < 4; ++k)
            ImpostaLista(liste_.value(fornitore(k)), nominativi);
    });
}

void ListNew::modoAbbigliamento()
{
    // Clothing mode shows the size, season and fit lists and the combined returns caption. It
    // hides lists B to D and the two separate return captions.
    const bool abbigliamento = sessione().Abbigliamento;
    for (QWidget* w : std::as_const(soloAbbigliamento_))
        w->setVisible(abbigliamento);
    for (QWidget* w : std::as_const(fuoriAbbigliamento_))
        w->setVisible(!abbigliamento);
    resi_->setVisible(abbigliamento);
    resoBanco_->setVisible(!abbigliamento);
    resoFornitore_->setVisible(!abbigliamento);
}

bool ListNew::suArchivio(const QString& cosa, const std::function<void()>& lavoro)
{
    return EseguitoSuArchivio(cosa, lavoro, true);
}

PrezziArticolo ListNew::leggiPrezzi() const
{
    // Unparsed text is turned into numbers here. mostraPrezzi writes the same fields back in the
    // same order of lists.
    PrezziArticolo p;
    p.Acquisto = ImportoDigitato(campi_.value(Costo));
    p.Iva = NumeroDigitato(campi_.value(Iva)->text());
    p.Cons = ImportoDigitato(campi_.value(Listino));
    p.RicLis = NumeroDigitato(campi_.value(RicaricoListino)->text());
    p.Sconto = NumeroDigitato(campi_.value(Sconto)->text());
    p.TabSconti = campi_.value(TabSconti)->text().trimmed();
    for (int k = 0; k < 4; ++k) {
        p.RS[k] = NumeroDigitato(campi_.value(diLista(RicaricoVendita, k))->text());
        p.V[k] = ImportoDigitato(campi_.value(diLista(Imponibile, k)));
        p.VIva[k] = ImportoDigitato(campi_.value(diLista(Vendita, k)));
        p.Sc[k] = NumeroDigitato(campi_.value(diLista(ScontoCassa, k))->text());
    }
    return p;
}

void ListNew::mostraPrezzi(const PrezziArticolo& p)
{
    const int dec = sessione().Decimali;
    // Empty stands for nothing typed yet: the fields that take a default when entered empty need it.
    campi_.value(Costo)->setText(p.Acquisto.toDisplay(dec));
    // A zero rate is shown empty, so that entering the field fills in the usual 22.
    campi_.value(Iva)->setText(p.Iva == 0 ? QString() : TestoNumero(p.Iva));
    // The cost with VAT included is always derived, never typed.
    campi_.value(CostoIvato)->setText(p.costoIvaInclusa(dec).toDisplay(dec));
    campi_.value(Listino)->setText(p.Cons.toDisplay(dec));
    campi_.value(RicaricoListino)->setText(TestoPercentuale(p.RicLis));
    campi_.value(Sconto)->setText(TestoPercentuale(p.Sconto));
    campi_.value(TabSconti)->setText(p.TabSconti);
    for (int k = 0; k < 4; ++k) {
        campi_.value(diLista(RicaricoVendita, k))->setText(TestoPercentuale(p.RS[k]));
        campi_.value(diLista(Imponibile, k))->setText(p.V[k].toDisplay(dec));
        campi_.value(diLista(Vendita, k))->setText(p.VIva[k].toDisplay(dec));
        campi_.value(diLista(ScontoCassa, k))->setText(TestoPercentuale(p.Sc[k]));
    }
    // The focused field's new text is selected again, so the next typing replaces it.
    if (auto* attivo = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        RiselezionaSeAttivo(attivo);
}

Articolo ListNew::leggi() const
{
    // Starts from the shown article, so the counters, barcode, images and store, which have no
    // editable field here, are saved unchanged.
    Articolo a = articolo_;
    a.Codice = codice_->text().trimmed();
    a.CodAlt = campi_.value(Alternativo)->text().trimmed();
    a.Descrizione = campi_.value(Descrizione)->text().trimmed();
    a.UM = campi_.value(UnitaMisura)->text().trimmed();
    a.Marca = liste_.value(Marca)->currentText().trimmed();
    a.Categ = liste_.value(Categoria)->currentText().trimmed();
    a.TabTag = liste_.value(TabellaTaglie)->currentText().trimmed();
    a.Stagione = liste_.value(Stagione)->currentText().trimmed();
    a.UDB = liste_.value(Vestibilita)->currentText().trimmed();
    for (int k = 0; k < 4; ++k)
        a.F[k] = liste_.value(fornitore(k))->currentText().trimmed();
    a.prezzi = leggiPrezzi();
    a.Scorta = Intero(campi_.value(Scorta));
    a.Colloc = campi_.value(Collocazione)->text().trimmed();
    a.RepRg = campi_.value(Reparto)->text().trimmed();
    a.Note = campi_.value(Note)->text().trimmed();
    a.Matricola = matricola_->isChecked();
    return a;
}

void ListNew::mostra(const Articolo& a)
{
    // Any open cell is closed without writing, since the grid is about to be reloaded for another
    // article.
    chiudiCella(false);
    articolo_ = a;
    codice_->setText(a.Codice);
    // A stored article locks its code. Otherwise the field keeps whatever read-only state it had.
    if (a.CodBarre != 0)
        codice_->setReadOnly(true);
    campi_.value(Alternativo)->setText(a.CodAlt);
    campi_.value(Descrizione)->setText(a.Descrizione);
    campi_.value(UnitaMisura)->setText(a.UM);
    liste_.value(Marca)->setEditText(a.Marca);
    liste_.value(Categoria)->setEditText(a.Categ);
    liste_.value(TabellaTaglie)->setEditText(a.TabTag);
    liste_.value(Stagione)->setEditText(a.Stagione);
    liste_.value(Vestibilita)->setEditText(a.UDB);
    for (int k = 0; k < 4; ++k)
        liste_.value(fornitore(k))->setEditText(a.F[k]);
    mostraPrezzi(a.prezzi);
    campi_.value(Scorta)->setText(QString::number(a.Scorta));
    campi_.value(Collocazione)->setText(a.Colloc);
    // A missing department shows as "01".
    campi_.value(Reparto)->setText(a.RepRg.isEmpty() ? QStringLiteral("01") : a.RepRg);
    campi_.value(Note)->setText(a.Note);
    matricola_->setChecked(a.Matricola);
    campi_.value(Barcode)->setText(a.CodBarre ? QStringLiteral("%1").arg(a.CodBarre, 6, 10, QLatin1Char('0')) : QString());
    campi_.value(Origine)->setText(MagazzinoDiOrigine(a.PuntoV));
    mostraContatori(a);
    mostraImmagini();
    caricaGriglia();
}

void ListNew::mostraContatori(const Articolo& a)
{
    const QList<std::pair<QString, int>> contatori = {{Giacenza, a.Qta},    {GiacenzaCalcolata, a.QtaG}, {Acquistati, a.QtaA},
                                                      {Venduti, a.QtaV},    {Ordinati, a.QtaO},          {ResoBanco, a.QtaRB},
                                                      {ResoFornitore, a.QtaRF}, {QtaIniziale, a.QtaN}};
    for (const auto& [etichetta, valore] : contatori)
        campi_.value(etichetta)->setText(QString::number(valore));
    campi_.value(PrezzoMedio)->setText(a.PrezM.toString(sessione().Decimali));
    campi_.value(UltimoCarico)->setText(a.DtUC.isValid() ? a.DtUC.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // Transfers are read only for stored articles. The second field subtracts the ordered
    // quantity: 10 moved and 3 ordered shows 7.
    qlonglong spostati = 0;
    if (a.CodBarre != 0)
        suArchivio(QStringLiteral("LA LETTURA DEGLI SPOSTAMENTI"), [&] { spostati = TotaleSpostamenti(a.Codice); });
    campi_.value(Spostamenti)->setText(QString::number(spostati));
    campi_.value(SpostamentiMenoOrdini)->setText(QString::number(spostati - a.QtaO));
}

void ListNew::mostraImmagini()
{
    for (int n = 0; n < immagini_.size(); ++n) {
        QPushButton* b = immagini_[n];
        const QString file = articolo_.IMG[n];
        // The icon appears when the file loads. A path that does not load shows as the button's
        // text, and an empty path leaves the button blank.
        const QPixmap figura(file);
        b->setIcon(figura.isNull() ? QIcon() : QIcon(figura));
        b->setText(file.isEmpty() || !figura.isNull() ? QString() : file);
        b->setToolTip(file.isEmpty() ? QStringLiteral("Nessuna immagine: clic per sceglierla") : file);
        b->setAccessibleDescription(file);
    }
}

void ListNew::svuota()
{
    // mostra() of an empty article fills in defaults ("01" department, "0" stock). These are
    // cleared again below so the blank card shows empty fields.
    mostra(Articolo{});
    codice_->clear();
    codice_->setReadOnly(true);
    campi_.value(Reparto)->clear();
    campi_.value(Scorta)->clear();
    campi_.value(BarcodeVariante)->clear();
    for (int k = 0; k < 4; ++k)
        liste_.value(fornitore(k))->setEditText({});
}

bool ListNew::articoloMostrato() const
{
    // A stored article: it has both a barcode and a code. Most actions do nothing without one.
    return articolo_.CodBarre != 0 && !articolo_.Codice.isEmpty();
}

void ListNew::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Only the first show resets the tab and focuses the search field. That focus-in is what
    // triggers the hand-over of a passed code.
    if (std::exchange(aperta_, true))
        return;
    schede_->setCurrentIndex(0);
    MettiFuoco(ricerca_);
}

void ListNew::keyPressEvent(QKeyEvent* evento)
{
    // Escape leaves as the menu button does; Enter never closes the screen.
    if (evento->key() == Qt::Key_Escape) {
        menu();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(evento);
}

bool ListNew::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Every key in the cell editor goes to tastoCella, which decides whether it is consumed.
    if (oggetto == editor_ && evento->type() == QEvent::KeyPress)
        return tastoCella(static_cast<QKeyEvent*>(evento));
    auto* campo = qobject_cast<QLineEdit*>(oggetto);
    if (!campo)
        return false;
    if (evento->type() == QEvent::FocusIn) {
        // The hand-over is taken once: afterwards the search field searches again.
        if (campo == ricerca_ && !codicePassato_.isEmpty() && !passatoUsato_) {
            passatoUsato_ = true;
            const QString passato = codicePassato_;
            nuovo();
            codice_->setText(passato);
            MettiFuoco(codice_);
            return false;
        }
        // Fields entered empty take the shop's usual value.
        const QMap<QString, QString> predefiniti = {{UnitaMisura, QStringLiteral("PZ")},
                                                    {Iva, QStringLiteral("22")},
                                                    {Reparto, QStringLiteral("01")}};
        // The default is added only when the field is empty. It is marked modified so that leaving
        // the field still runs its price rule (Iva at 22 recomputes the prices).
        if (const QString v = predefiniti.value(campo->objectName()); !v.isEmpty() && campo->text().trimmed().isEmpty()) {
            campo->setText(v);
            campo->setModified(true);
            campo->selectAll();
        }
        return false;
    }
    // End in the cost field works out the cost without VAT. The key is consumed so the cursor does
    // not move.
    if (evento->type() == QEvent::KeyPress && campo == campi_.value(Costo)
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_End) {
        prezzo([](PrezziArticolo& p) { ScorporaCosto(p); });
        return true;
    }
    if (evento->type() != QEvent::FocusOut)
        return false;
    // A message or a list opening over the field is no leaving it.
    const Qt::FocusReason perche = static_cast<QFocusEvent*>(evento)->reason();
    if (perche == Qt::PopupFocusReason || perche == Qt::ActiveWindowFocusReason)
        return false;
    if (campo == ricerca_)
        ricerca_->clear(); // the hint shows again
    else
        regolaDiUscita(campo);
    return false;
}

void ListNew::regolaDiUscita(QLineEdit* campo)
{
    // Only a field the user changed since its last rule runs one. The flag is reset first, so
    // leaving again without typing does nothing.
    if (!campo->isModified())
        return;
    campo->setModified(false);
    const int dec = sessione().Decimali;
    const QString nome = campo->objectName();
    if (nome == Listino)
        confermaListino(false);
    else if (nome == Costo || nome == Iva)
        prezzo([](PrezziArticolo&) {});
    for (int k = 0; k < 4; ++k) {
        if (nome == diLista(RicaricoVendita, k))
            prezzo([k, dec](PrezziArticolo& p) { ConfermaRicarico(p, k, dec); });
        else if (nome == diLista(Vendita, k))
            prezzo([k](PrezziArticolo& p) { ConfermaLordo(p, k); });
    }
}

void ListNew::prezzo(const std::function<void(PrezziArticolo&)>& regola)
{
    // The rule sees and may change the whole set of prices. Every price field is rewritten
    // afterwards, not only the one left.
    PrezziArticolo p = leggiPrezzi();
    regola(p);
    mostraPrezzi(p);
}

bool ListNew::confermaListino(bool invio)
{
    QLineEdit* listino = campi_.value(Listino);
    // A positive list price derives the others from it. Zero or text that does not parse goes on
    // to the checks below.
    if (ImportoDigitato(listino) > Money()) {
        prezzo([](PrezziArticolo& p) { ConfermaListino(p); });
        return true;
    }
    // Leaving the field, or a list price that is non-empty but not positive, passes. Only an empty
    // list price on Enter is checked against the company setting.
    if (!invio || !listino->text().trimmed().isEmpty())
        return true;
    bool obbligatorio = false;
    // If the company read fails, the flag stays false and the empty list price passes.
    suArchivio(QStringLiteral("LA LETTURA DELL'AZIENDA"), [&] { obbligatorio = UsaListino(); });
    if (!obbligatorio)
        return true;
    ShowChoice(DatoObbligatorio);
    MettiFuoco(listino);
    return false;
}

bool ListNew::confermaCodice()
{
    const QString codice = codice_->text().trimmed();
    // A locked (stored) code or an empty code is not checked.
    if (codice_->isReadOnly() || codice.isEmpty())
        return true;
    bool esiste = false;
    suArchivio(QStringLiteral("LA RICERCA DEL CODICE"), [&] { esiste = EsisteArticolo(codice); });
    // The code already loaded passes even though it exists. A failed read leaves esiste false, so
    // the code passes.
    if (!esiste || codice == articolo_.Codice)
        return true;
    ShowChoice(CodicePresente);
    MettiFuoco(codice_);
    return false;
}

void ListNew::cercaDaCampo()
{
    cerca(ricerca_->text());
    RiselezionaSeAttivo(ricerca_);
}

bool ListNew::cerca(const QString& testo)
{
    const QString chiave = testo.trimmed();
    // A lone "!" is not searched.
    if (chiave.isEmpty() || chiave == QStringLiteral("!"))
        return false;
    // The card is cleared first, so a failed or empty search leaves nothing of the previous
    // article.
    svuota();
    std::optional<Articolo> trovato;
    const bool letto = suArchivio(QStringLiteral("LA RICERCA DELL'ARTICOLO"), [&] {
        if (auto t = TrovaArticolo(chiave, OrdineRicerca::Magazzino, sceltaArticolo_))
            trovato = std::move(t->articolo);
    });
    if (!letto)
        return false;
    if (trovato) {
        mostra(*trovato);
        ricerca_->setText(trovato->Codice);
        return true;
    }
    // Answering SI starts a blank new article. The searched key is not copied into the code.
    if (ShowChoice(QStringLiteral("ARTICOLO NON TROVATO: LO VUOI INSERIRE"), QStringLiteral("SI"), QStringLiteral("NO")) == 1)
        nuovo();
    else
        ricerca_->clear();
    return false;
}

void ListNew::salva()
{
    // A price field the user changed and did not leave yet counts as left.
    if (auto* attivo = qobject_cast<QLineEdit*>(QApplication::focusWidget()); attivo && campi_.key(attivo) != Ricerca)
        regolaDiUscita(attivo);
    codicePassato_.clear();
    const Sessione& s = sessione();
    // Clothing mode needs all six lists filled before anything is read or written.
    if (s.Abbigliamento) {
        for (const QString& e : {Marca, Categoria, TabellaTaglie, Stagione, fornitore(0), Vestibilita})
            if (liste_.value(e)->currentText().trimmed().isEmpty()) {
                ShowChoice(QStringLiteral("MANCANO DATI OBBLIGATORI"));
                return;
            }
    }
    Articolo a = leggi();
    if (a.Codice.isEmpty())
        return;
    // The article is stamped with this session's store on every save.
    a.PuntoV = s.SiglaPV;
    bool usaListino = false;
    if (!suArchivio(QStringLiteral("IL SALVATAGGIO DELL'ARTICOLO"), [&] { usaListino = UsaListino(); }))
        return;
    // The prices are shown as PrezziDaSalvare left them, even when the save stops on a list price
    // that is too low.
    const EsitoPrezzi prezzi = PrezziDaSalvare(a.prezzi, s.UsaArrotonda, usaListino);
    mostraPrezzi(a.prezzi);
    if (prezzi == EsitoPrezzi::ListinoInferiore) {
        ShowChoice(QStringLiteral("Articolo con prezzo di listino inferiore al prezzo di vendita, correggi prezzo di listino"));
        MettiFuoco(campi_.value(Listino));
        return;
    }
    EsitoSalvaArticolo esito = EsitoSalvaArticolo::CodiceVuoto;
    std::optional<Articolo> salvato;
    if (!suArchivio(QStringLiteral("IL SALVATAGGIO DELL'ARTICOLO"), [&] {
            esito = SalvaArticolo(a);
            if (esito == EsitoSalvaArticolo::Salvato)
                salvato = LeggiArticolo(a.Codice);
        })) {
        // If the archive work fails, the code is made writable again so it can be corrected and
        // saved again.
        codice_->setReadOnly(false);
        return;
    }
    switch (esito) {
    case EsitoSalvaArticolo::Salvato:
        codice_->setReadOnly(true);
        pulsante(Nuovo)->setEnabled(true);
        // If the reread finds nothing, the card shows the article as it was sent.
        mostra(salvato.value_or(a));
        ricerca_->setText(a.Codice);
        MettiFuoco(ricerca_);
        break;
    case EsitoSalvaArticolo::CodiceEsistente:
        ShowChoice(CodicePresente);
        codice_->setReadOnly(false);
        MettiFuoco(codice_);
        break;
    case EsitoSalvaArticolo::CodiceVuoto:
        break;
    }
}

void ListNew::nuovo()
{
    svuota();
    codice_->setReadOnly(false);
    // Nuovo stays disabled until a save succeeds.
    pulsante(Nuovo)->setEnabled(false);
    MettiFuoco(codice_);
}

void ListNew::duplica()
{
    if (!articoloMostrato())
        return;
    // Copies the fields as they stand, unsaved edits included. The code is unlocked after
    // mostra(), which locks it when the copy has a barcode.
    mostra(DuplicaArticolo(leggi()));
    codice_->setReadOnly(false);
    MettiFuoco(codice_);
}

void ListNew::elimina()
{
    if (!articoloMostrato())
        return;
    if (ShowChoice(QStringLiteral("Elimino l'articolo ?"), QStringLiteral("SI"), QStringLiteral("NO")) != 1)
        return;
    EsitoEliminaArticolo esito = EsitoEliminaArticolo::NonTrovato;
    if (!suArchivio(QStringLiteral("L'ELIMINAZIONE DELL'ARTICOLO"), [&] { esito = EliminaArticolo(articolo_.Codice); }))
        return;
    // An article with stock is refused. Any other outcome, including not found, clears the card.
    if (esito == EsitoEliminaArticolo::ConEsistenza) {
        ShowChoice(QStringLiteral("Non si possono eliminare articoli con esistenza maggiore di zero"));
        return;
    }
    svuota();
    codice_->setReadOnly(true);
    ricerca_->clear();
    MettiFuoco(ricerca_);
}

void ListNew::ricaricoStandard()
{
    if (!articoloMostrato())
        return;
    std::array<double, 4> standard{};
    if (!suArchivio(QStringLiteral("LA LETTURA DELL'AZIENDA"), [&] {
            // The standard markups are the company's R1 to R4. Without a company record they stay
            // 0. The new prices are saved at once.
            if (const auto azienda = LeggiIntestazione())
                for (int k = 0; k < 4; ++k)
                    standard[k] = azienda->value(QStringLiteral("R%1").arg(k + 1)).toDouble();
        }))
        return;
    const int dec = sessione().Decimali;
    prezzo([&](PrezziArticolo& p) { RicaricoStandard(p, standard, dec); });
    codice_->setReadOnly(true);
    salva();
}

void ListNew::ricalcolaPrezzi()
{
    // Recalculates every article, then rereads the one shown.
    if (suArchivio(QStringLiteral("IL RICALCOLO DEI PREZZI"), [] { RicalcolaPrezziArticoli(sessione().UsaArrotonda); }))
        aggiorna();
}

void ListNew::carico()
{
    // The code is taken before the load screen opens. The card is refreshed only if an article
    // code was there.
    const QString codice = articolo_.Codice;
    carico_(codice);
    if (!codice.isEmpty())
        aggiorna();
}

void ListNew::movimenti()
{
    Movime registro(this);
    registro.setCodiceArt(articolo_.Codice);
    registro.exec();
}

void ListNew::calcolaGiacenza()
{
    // Without a stored article an empty code is passed.
    const QString codice = articoloMostrato() ? articolo_.Codice : QString();
    if (suArchivio(QStringLiteral("IL RICALCOLO DELLE GIACENZE"), [&] { RicalcolaGiacenze(codice); }))
        aggiorna();
}

void ListNew::rapido()
{
    Rapido finestra(this);
    finestra.exec();
    aggiorna();
}

void ListNew::matricole()
{
    suArchivio(QStringLiteral("LA LETTURA DELLE MATRICOLE"), [&] { ApriFinestra(Finestra::Matricole, this, articolo_.Codice); });
}

void ListNew::stampa()
{
    if (!articoloMostrato())
        return;
    FileScritto file;
    if (!suArchivio(QStringLiteral("LA STAMPA DELLA SCHEDA"), [&] {
            // The stock table is read only for an article that has a size table.
            const TabellaGiacenze giacenze = articolo_.TabTag.isEmpty() ? TabellaGiacenze{} : CaricaList(articolo_.Codice, articolo_.TabTag);
            file = StampaSchedaArticolo(articolo_, giacenze);
        }))
        return;
    if (!file.scritto())
        ShowChoice(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE: ") + file.errore);
}

void ListNew::pulisci()
{
    const QString domanda = QStringLiteral("ATTENZIONE: QUESTA PROCEDURA ELIMINA TAGLIE E COLORI DEGLI ARTICOLI "
                                           "CHE NON ESISTONO PIU' O NON HANNO PIU' UNA TABELLA TAGLIE");
    if (ShowChoice(domanda, QStringLiteral("CONTINUO"), QStringLiteral("ANNULLO")) != 1)
        return;
    int eliminate = 0;
    if (suArchivio(QStringLiteral("LA PULIZIA DI TAGLIE E COLORI"), [&] { eliminate = PulisciTaglieColori(); }))
        ShowChoice(QStringLiteral("RIGHE TAGLIE/COLORI ELIMINATE: %1").arg(eliminate));
}

void ListNew::eliminaTaglie()
{
    if (!articoloMostrato())
        return;
    if (ShowChoice(QStringLiteral("ATTENZIONE: QUESTA PROCEDURA ELIMINA LA TABELLA TAGLIE E COLORI DELL'ARTICOLO"),
                   QStringLiteral("CONTINUO"), QStringLiteral("ANNULLO"))
        != 1)
        return;
    if (suArchivio(QStringLiteral("L'ELIMINAZIONE DI TAGLIE E COLORI"), [&] { EliminaTaglieColori(articolo_.Codice); }))
        aggiorna();
}

void ListNew::aggiorna()
{
    if (!articoloMostrato())
        return;
    const QString codice = articolo_.Codice;
    std::optional<Articolo> letto;
    if (!suArchivio(QStringLiteral("LA LETTURA DELL'ARTICOLO"), [&] { letto = LeggiArticolo(codice); }))
        return;
    // An article removed in the meantime clears the card, with a message.
    if (!letto) {
        svuota();
        ShowChoice(NonTrovato);
        return;
    }
    mostra(*letto);
}

void ListNew::qtaN()
{
    // F10 toggles the section. It also hides it when no stored article is shown.
    if (zonaQtaN_->isVisible() || !articoloMostrato()) {
        zonaQtaN_->hide();
        return;
    }
    zonaQtaN_->show();
    campi_.value(QtaIniziale)->setText(QString::number(articolo_.QtaN));
    MettiFuoco(campi_.value(QtaIniziale));
}

void ListNew::confermaQtaN()
{
    if (!articoloMostrato())
        return;
    const int quantita = Intero(campi_.value(QtaIniziale));
    // Written straight to the archive. articolo_ is updated only after the write succeeds.
    if (!suArchivio(QStringLiteral("IL SALVATAGGIO DELLA GIACENZA AL 01/01"), [&] { ImpostaQtaN(articolo_.Codice, quantita); }))
        return;
    articolo_.QtaN = quantita;
    MettiFuoco(ricerca_);
}

void ListNew::scegliImmagine(int n)
{
    // A cancelled choice returns an empty path and changes nothing. The path is stored only in
    // articolo_ until salva() writes it through leggi().
    const QString file = sceltaFile_(TitoloFile);
    if (file.isEmpty())
        return;
    articolo_.IMG[n] = file;
    mostraImmagini();
}

void ListNew::togliImmagine()
{
    articolo_.IMG[0].clear();
    mostraImmagini();
}

void ListNew::menu()
{
    // The hand-over is dropped, so reopening the screen does not start a new article again.
    codicePassato_.clear();
    Avvisa(Avviso::RitornoAlMenu);
    accept();
}

void ListNew::caricaGriglia()
{
    // No size table or no stored article leaves the grid and its total empty.
    if (articolo_.TabTag.isEmpty() || articolo_.CodBarre == 0) {
        griglia_->svuota();
        mostraTotale();
        return;
    }
    TabellaGiacenze tabella;
    if (suArchivio(QStringLiteral("LA LETTURA DELLE GIACENZE"), [&] { tabella = CaricaList(articolo_.Codice, articolo_.TabTag); }))
        griglia_->mostra(tabella);
    else
        griglia_->svuota();
    mostraTotale();
}

void ListNew::mostraTotale()
{
    if (griglia_->tabella().codice.isEmpty()) {
        totale_->clear();
        totale_->setStyleSheet({});
        totale_->setAccessibleDescription({});
        return;
    }
    // Green when the grid's total matches the article's stock, red otherwise: 12 against 12 is
    // green, 12 against 10 is red. The accessible description names the colour.
    const int qta = griglia_->tabella().qta;
    const bool pari = qta == articolo_.Qta;
    totale_->setText(QString::number(qta));
    totale_->setStyleSheet(pari ? QStringLiteral("QLineEdit { background: #7CFC00; }") : QStringLiteral("QLineEdit { background: #FF4040; color: white; }"));
    totale_->setAccessibleDescription(pari ? QStringLiteral("VERDE") : QStringLiteral("ROSSO"));
}

void ListNew::apriCella(int riga, int colonna)
{
    // Only quantity cells open. A click on a caption or colour cell does nothing.
    if (!griglia_->cellaQuantita(riga, colonna))
        return;
    // A click on another cell while one is open moves there as the arrows do.
    if (rigaCella_ >= 0 && !scriviCella())
        return;
    const TabellaGiacenze& t = griglia_->tabella();
    // Grid columns before PrimaTaglia are not sizes, so size 0 is column PrimaTaglia.
    const int taglia = colonna - GrigliaGiacenze::PrimaTaglia;
    rigaCella_ = riga;
    colonnaCella_ = colonna;
    // The value read on opening. scriviCella writes only when the typed number differs from it.
    valoreCella_ = t.righe[riga].quantita.value(taglia);
    griglia_->setCurrentCell(riga, colonna);
    griglia_->scrollToItem(griglia_->item(riga, colonna));
    editor_->setGeometry(griglia_->visualItemRect(griglia_->item(riga, colonna)));
    editor_->setText(QString::number(valoreCella_));
    editor_->show();
    editor_->raise();
    MettiFuoco(editor_);
    avvisoEdit_->show();
    // The barcode of this size and colour, shown empty when it is 0.
    const qlonglong barcode = t.barcode(riga, taglia);
    campi_.value(BarcodeVariante)->setText(barcode ? QString::number(barcode) : QString());
}

void ListNew::copiaInCella(const QString& testo)
{
    // The typed number is mirrored into the cell as it is typed, so the grid shows it before it is
    // written.
    if (QTableWidgetItem* item = griglia_->item(rigaCella_, colonnaCella_))
        item->setText(QString::number(int(NumeroDigitato(testo))));
}

bool ListNew::scriviCella()
{
    const int quantita = int(NumeroDigitato(editor_->text()));
    // No open cell, or an unchanged number, counts as written without any archive call.
    if (rigaCella_ < 0 || quantita == valoreCella_)
        return true;
    const TabellaGiacenze& t = griglia_->tabella();
    const RigaGiacenze& riga = t.righe[rigaCella_];
    CellaGiacenza cella;
    cella.codice = articolo_.Codice;
    cella.taglia = colonnaCella_ - GrigliaGiacenze::PrimaTaglia;
    cella.descrizioneTaglia = t.taglie.value(cella.taglia);
    cella.colore = riga.colore;
    cella.descrizioneColore = riga.descrizioneColore;
    cella.magazzino = riga.magazzino;
    int qta = 0;
    if (!suArchivio(QStringLiteral("IL SALVATAGGIO DELLA GIACENZA"), [&] {
            // Stamped with the working day, the current time and the default operator. The
            // returned quantity is the article's new total stock.
            qta = ImpostaGiacenzaArticolo(cella, quantita, {sessione().DataLavoro, QTime::currentTime(), sessione().OperatorePredefinito});
        }))
        return false;
    articolo_.Qta = qta;
    valoreCella_ = quantita;
    campi_.value(Giacenza)->setText(QString::number(qta));
    // The totals as the database now holds them, another workstation's postings included.
    const int r = rigaCella_;
    const int c = colonnaCella_;
    caricaGriglia();
    rigaCella_ = r;
    colonnaCella_ = c;
    return true;
}

void ListNew::spostaCella(int riga, int colonna)
{
    if (!griglia_->cellaQuantita(riga, colonna))
        return;
    if (scriviCella())
        apriCella(riga, colonna);
}

void ListNew::chiudiCella(bool scrivi)
{
    if (rigaCella_ < 0)
        return;
    // The cell is cleared before the grid is reloaded. A failed or unwanted write just redraws the
    // grid from its table, dropping the typed number.
    const bool scritta = scrivi && scriviCella();
    rigaCella_ = colonnaCella_ = -1;
    editor_->hide();
    avvisoEdit_->hide();
    if (scritta) {
        // The article as the write left it: its counters and the grid.
        std::optional<Articolo> letto;
        // Only the two stock counters are taken from the reread, so other fields edited on the
        // card stay as they are.
        if (suArchivio(QStringLiteral("LA LETTURA DELL'ARTICOLO"), [&] { letto = LeggiArticolo(articolo_.Codice); }) && letto) {
            articolo_.Qta = letto->Qta;
            articolo_.QtaG = letto->QtaG;
            mostraContatori(articolo_);
        }
        caricaGriglia();
    } else {
        griglia_->mostra(griglia_->tabella());
    }
    griglia_->setFocus();
}

bool ListNew::tastoCella(QKeyEvent* evento)
{
    const int r = rigaCella_;
    const int c = colonnaCella_;
    // Enter writes and closes, Escape closes without writing, and Up/Down write and move. A move
    // to a non-quantity cell does nothing.
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chiudiCella(true);
        return true;
    case Qt::Key_Escape:
        chiudiCella(false);
        return true;
    case Qt::Key_Up:
        spostaCella(r - 1, c);
        return true;
    case Qt::Key_Down:
        spostaCella(r + 1, c);
        return true;
    case Qt::Key_Right:
        // Right moves to the next cell only when the caret is at the end of the text or text is
        // selected. With "12" and the caret after "1", it just moves the caret.
        if (editor_->cursorPosition() < editor_->text().size() && !editor_->hasSelectedText())
            return false;
        spostaCella(r, c + 1);
        return true;
    case Qt::Key_Left:
        if (editor_->cursorPosition() > 0 && !editor_->hasSelectedText())
            return false;
        spostaCella(r, c - 1);
        return true;
    default:
        return false;
    }
}
