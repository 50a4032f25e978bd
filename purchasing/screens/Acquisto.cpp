/*
 * Dialog for entering goods receipts. A header (operator, supplier, document, date, season, kind
 * and a warehouse button) sits over two tabs: CARICO posts one line, GRIGLIA posts a colour × size
 * grid, and a stock grid lies below them. Typing a code runs RicArt, which looks the article up,
 * makes sure it has a size table and fills the panels through mostraArticolo; salvaCarico then
 * calls SalvaCarico. The grid is opened by nuovoColore, riassortimento or adeguamento through
 * apriEntrata, and salvaGriglia sends it to SalvaGriglia or AdeguaGiacenze. These steps share
 * articolo_, variante_, tabella_, magazzino_, the entry rows and the flags grigliaSalvata_,
 * nuovoColore_ and adeguamento_. Database work runs through suArchivio.
 */
#include "purchasing/screens/Acquisto.h"

#include "core/Limiti.h"
#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "ui/GrigliaGiacenze.h"
#include "stock/ElenchiMovimenti.h"
#include "stock/Magazzini.h"
#include "stock/TrovaArticolo.h"
#include "ui/screens/FiltroAnag.h"
#include "ui/Apertura.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/Controlli.h"
#include "ui/DelegatoNumerico.h"
#include "ui/Dialoghi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString ArticoloNonTrovato = QStringLiteral("ARTICOLO NON TROVATO");
const QString IndicareOperatore = QStringLiteral("INDICARE OPERATORE");
const QString IndicareDocumento = QStringLiteral("INDICARE NUMERO DOCUMENTO");
const QString ConTaglie = QStringLiteral("ARTICOLO CON TAGLIE E COLORI UTILIZZARE: \r<< NUOVO COLORE >> O << RIASSORTIMENTO COLORI >>");
const QString NotaResi = QStringLiteral(
    "RESO ACQUISTI: (SE NON GIA' INDICATA) SELEZIONARE NELLA TABELLA SOTTOSTANTE TAGLIA E COLORE E SALVARE");
const QString SalvaGrigliaDidascalia = QStringLiteral("S A L V A   [ F2 ]");
// The size columns of the entry grid begin after the warehouse and the colour.
constexpr int PrimaTaglia = 2;

// Kept by "[ F3 ]" for the next opening within this run.
struct Tenuti {
    // The other fields are used only while this is true. DimenticaTestata clears it.
    bool tenuti = false;
    QString operatore;
    QString documento;
    QDate data;
};
Tenuti& tenuti()
{
    // A function-local static: every Acquisto of the run shares it, and it lasts until the program
    // ends.
    static Tenuti t;
    return t;
}

// The overlaid box of the entry grid: a number cell, left with the arrows (left and right only
// at the ends of its text) and, downwards, with Enter.
class DelegatoEntrata : public DelegatoNumerico {
public:
    DelegatoEntrata(QTableWidget* griglia) : DelegatoNumerico(0, griglia, QuantitaMassima), griglia_(griglia) {}

    // What is typed replaces the cell's quantity.
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        // All the text is selected, so the first key typed replaces the quantity instead of adding
        // to it.
        DelegatoNumerico::setEditorData(editor, indice);
        static_cast<QLineEdit*>(editor)->selectAll();
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* campo = qobject_cast<QLineEdit*>(oggetto);
        // Only key presses in the line editor are handled here; everything else goes to
        // DelegatoNumerico.
        if (!campo || evento->type() != QEvent::KeyPress)
            return DelegatoNumerico::eventFilter(oggetto, evento);
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        int dr = 0;
        int dc = 0;
        // Enter moves down like the Down arrow. Left leaves only when the cursor is at the start
        // and nothing is selected, so after selectAll the first Left just drops the selection.
        if (tasto == Qt::Key_Up)
            dr = -1;
        else if (tasto == Qt::Key_Down || tasto == Qt::Key_Return || tasto == Qt::Key_Enter)
            dr = 1;
        else if (tasto == Qt::Key_Left && campo->cursorPosition() == 0 && !campo->hasSelectedText())
            dc = -1;
        else if (tasto == Qt::Key_Right && campo->cursorPosition() == campo->text().size())
            dc = 1;
        // The editor stays put when the text is not a number NumeroDaCella accepts within
        // 0..QuantitaMassima, so a bad value is never committed by moving.
        if ((dr == 0 && dc == 0) || !NumeroDaCella(campo->text(), 0, QuantitaMassima))
            return DelegatoNumerico::eventFilter(oggetto, evento);
        const QModelIndex attuale = griglia_->currentIndex();
        // Moves are clamped: Up on the first row stays on that row and reopens the same cell.
        // Columns never go left of PrimaTaglia, so the store and colour texts are never edited.
        const int riga = std::clamp(attuale.row() + dr, 0, griglia_->rowCount() - 1);
        const int colonna = std::clamp(attuale.column() + dc, PrimaTaglia, griglia_->columnCount() - 1);
        // The value is committed and the editor closed before the current cell moves; otherwise
        // the typed quantity would be lost.
        emit commitData(campo);
        emit closeEditor(campo, QAbstractItemDelegate::NoHint);
        griglia_->setCurrentCell(riga, colonna);
        griglia_->edit(griglia_->currentIndex());
        return true;
    }

private:
    QTableWidget* griglia_;
};

int numeroCella(const QTableWidgetItem* item)
{
    // A missing item, or text that is not a number, counts as 0.
    return item ? item->data(Qt::EditRole).toInt() : 0;
}

} // namespace

Acquisto::Acquisto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Acquisto"));
    setWindowTitle(QStringLiteral("Gestione Carico Magazzino"));
    setAccessibleName(windowTitle());
    // The default callbacks: a new article opens the article card, and the document summary only
    // reports that it is not available.
    nuovoArticolo_ = [this](const QString& codice) { ApriFinestra(Finestra::SchedaArticolo, this, codice); };
    riepilogo_ = [](const QString&, const QString&) { FunzioneNonDisponibile(QStringLiteral("RIEPILOGO DOCUMENTO")); };
    sceltaArticolo_ = ScegliConFiltroAnag(this);

    auto* contenuto = new QWidget(this);
    auto* principale = new QVBoxLayout(contenuto);
    principale->addWidget(zonaTestata());
    schede_ = new QTabWidget(this);
    schede_->setAccessibleName(QStringLiteral("Schede"));
    auto* carico = new QWidget(schede_);
    auto* caricoLayout = new QHBoxLayout(carico);
    caricoLayout->addWidget(zonaRiga());
    caricoLayout->addWidget(zonaDettaglio());
    schede_->addTab(carico, QStringLiteral("CARICO"));
    schede_->addTab(zonaGriglia(), QStringLiteral("GRIGLIA"));
    principale->addWidget(schede_);
    principale->addWidget(zonaPulsanti());
    auto* nota = new QLabel(NotaResi, this);
    nota->setWordWrap(true);
    principale->addWidget(nota);
    giacenze_ = new GrigliaGiacenze(this);
    giacenze_->impostaRigheMinime(20);
    // Four stores of three colours and their total in view without scrolling the grid.
    giacenze_->setMinimumHeight(giacenze_->horizontalHeader()->sizeHint().height() + 13 * giacenze_->verticalHeader()->defaultSectionSize()
                                + 2 * giacenze_->frameWidth() + giacenze_->horizontalScrollBar()->sizeHint().height());
    connect(giacenze_, &QTableWidget::cellClicked, this, &Acquisto::sceltaCella);
    principale->addWidget(giacenze_, 1);
    ContenutoScorrevole(this, contenuto);

    // F2 saves the current tab and F3 closes with reject. The "[ F3 ]" button, by contrast, keeps
    // the header through chiudiTenendo. F10 and F11 move QtaN by plus or minus the quantity.
    const QList<std::pair<int, std::function<void()>>> tasti = {
        {Qt::Key_F2, [this] { salva(); }},
        {Qt::Key_F3, [this] { reject(); }},
        {Qt::Key_F10, [this] { qtaN(1); }},
        {Qt::Key_F11, [this] { qtaN(-1); }},
    };
    for (const auto& [tasto, azione] : tasti)
        connect(new QShortcut(tasto, this), &QShortcut::activated, this, azione);

    // A screen that cannot read its lists is not opened: whoever opens it tells the error.
    apri();
}

QWidget* Acquisto::zonaTestata()
{
    auto* zona = new QWidget(this);
    auto* g = new QGridLayout(zona);
    // Each field is filed in campi_ under its label text, is named for accessibility by that
    // label, and sits in the column to the right of it.
    auto etichetta = [&](const QString& testo, QWidget* campo, int riga, int colonna) {
        auto* l = new QLabel(testo, zona);
        l->setBuddy(campo);
        campo->setAccessibleName(testo);
        campi_.insert(testo, campo);
        g->addWidget(l, riga, colonna);
        g->addWidget(campo, riga, colonna + 1);
    };
    operatore_ = nuovaLista(QStringLiteral("Operatore:"), zona);
    etichetta(QStringLiteral("Operatore:"), operatore_, 0, 0);
    // Enter on the combo and on its editor both confirm the operator, so focus moves on only when
    // the name is accepted.
    for (QWidget* w : {static_cast<QWidget*>(operatore_), static_cast<QWidget*>(operatore_->lineEdit())})
        AllInvio(w, [this] { confermaOperatore(); });
    fornitore_ = nuovaLista(QStringLiteral("Fornitore:"), zona);
    etichetta(QStringLiteral("Fornitore:"), fornitore_, 0, 2);
    // Picking a supplier from the list fills its discounts at once.
    connect(fornitore_, &QComboBox::activated, this, [this] { confermaFornitore(); });
    for (QWidget* w : {static_cast<QWidget*>(fornitore_), static_cast<QWidget*>(fornitore_->lineEdit())})
        AllInvio(w, [this] {
            confermaFornitore();
            focusNextChild();
        });
    documento_ = new QLineEdit(zona);
    CampoDaModulo(documento_);
    etichetta(QStringLiteral("Nr. Doc:"), documento_, 1, 0);
    data_ = new QDateEdit(zona);
    data_->setCalendarPopup(true);
    data_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    etichetta(QStringLiteral("Data:"), data_, 1, 2);
    AllInvio(data_, [this] { focusNextChild(); });
    stagione_ = nuovaLista(QStringLiteral("Stagione:"), zona);
    etichetta(QStringLiteral("Stagione:"), stagione_, 2, 0);
    for (QWidget* w : {static_cast<QWidget*>(stagione_), static_cast<QWidget*>(stagione_->lineEdit())})
        AllInvio(w, [this] { focusNextChild(); });

    auto* tipi = new QHBoxLayout;
    // One radio button per kind, keyed by the kind's text in tipi_. Enter on any of them jumps to
    // the article code.
    for (const QString& t : TipiCarico()) {
        auto* r = new QRadioButton(t, zona);
        r->setAccessibleName(t);
        AllInvio(r, [this] { MettiFuoco(codice_); });
        tipi_.insert(t, r);
        tipi->addWidget(r);
    }
    tipi_.value(TipiCarico().first())->setChecked(true);
    g->addLayout(tipi, 2, 2, 1, 2);
    magazzinoPulsante_ = Pulsante(QStringLiteral("00"), zona);
    magazzinoPulsante_->setObjectName(QStringLiteral("MAGAZZINO"));
    magazzinoPulsante_->setMinimumSize(90, 50);
    QFont f = magazzinoPulsante_->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    magazzinoPulsante_->setFont(f);
    // Each click steps to the next warehouse (prossimoMagazzino).
    connect(magazzinoPulsante_, &QPushButton::clicked, this, &Acquisto::prossimoMagazzino);
    g->addWidget(magazzinoPulsante_, 0, 4, 3, 1);
    return zona;
}

QWidget* Acquisto::zonaRiga()
{
    auto* zona = new QWidget(this);
    auto* g = new QGridLayout(zona);
    int riga = 0;
    auto aggiungi = [&](QLineEdit* c, const QString& testo) {
        auto* l = new QLabel(testo, zona);
        l->setBuddy(c);
        c->setAccessibleName(testo);
        campi_.insert(testo, c);
        g->addWidget(l, riga, 0);
        g->addWidget(c, riga++, 1, 1, 3);
    };
    codice_ = new QLineEdit(zona);
    // The code field accepts only letters, digits and the characters ! % * .
    codice_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L}\\p{N}!%*.]*")), codice_));
    SelezionaAllIngresso(codice_);
    AllInvio(codice_, [this] { RicArt(codice_->text()); });
    aggiungi(codice_, QStringLiteral("Articolo:"));
    prezzo_ = new QLineEdit(zona);
    aggiungi(prezzo_, QStringLiteral("Prezzo Unitario:"));
    sconto1_ = new QLineEdit(zona);
    sconto2_ = new QLineEdit(zona);
    auto* l = new QLabel(QStringLiteral("Sconto:"), zona);
    l->setBuddy(sconto1_);
    sconto1_->setAccessibleName(QStringLiteral("Sconto:"));
    sconto2_->setAccessibleName(QStringLiteral("+"));
    campi_.insert(QStringLiteral("Sconto:"), sconto1_);
    campi_.insert(QStringLiteral("+"), sconto2_);
    auto* piu = new QLabel(QStringLiteral("+"), zona);
    piu->setBuddy(sconto2_);
    g->addWidget(l, riga, 0);
    g->addWidget(sconto1_, riga, 1);
    g->addWidget(piu, riga, 2);
    g->addWidget(sconto2_, riga++, 3);
    quantita_ = new QLineEdit(zona);
    aggiungi(quantita_, QStringLiteral("Quantità:"));
    for (QLineEdit* c : {prezzo_, sconto1_, sconto2_})
        CampoCifre(c, true);
    CampoCifre(quantita_, false);
    for (QLineEdit* c : {prezzo_, sconto1_, sconto2_}) {
        CampoDaModulo(c);
        // Price and discount edits recompute the line total, as quantity edits do below.
        connect(c, &QLineEdit::textChanged, this, &Acquisto::aggiornaTotale);
    }
    SelezionaAllIngresso(quantita_);
    AllInvio(quantita_, [this] { invioQuantita(); });
    connect(quantita_, &QLineEdit::textChanged, this, &Acquisto::aggiornaTotale);

    g->addWidget(new QLabel(QStringLiteral("T O T A L E :"), zona), riga, 0);
    totale_ = new QLabel(zona);
    totale_->setAccessibleName(QStringLiteral("T O T A L E :"));
    totale_->setFont(QFont(QStringLiteral("Courier New"), 14, QFont::Bold));
    g->addWidget(totale_, riga++, 1, 1, 3);
    boxQtaN_ = new QLabel(zona);
    boxQtaN_->setAccessibleName(QStringLiteral("QtaN"));
    boxQtaN_->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold; padding: 4px"));
    // Hidden until qtaN shows a result. The next qtaN call hides it again and clears the line.
    boxQtaN_->hide();
    g->addWidget(boxQtaN_, riga++, 0, 1, 4);
    return zona;
}

QWidget* Acquisto::zonaDettaglio()
{
    auto* zona = new QWidget(this);
    auto* g = new QGridLayout(zona);
    g->addWidget(new QLabel(QStringLiteral("Dettaglio Articolo: "), zona), 0, 0, 1, 4);
    const QStringList voci = {QStringLiteral("Descrizione:"), QStringLiteral("Codice a Barre:"), QStringLiteral("Codice Altern.:"),
                              QStringLiteral("Tabella Taglie:"), QStringLiteral("Prezzo Listino:"), QStringLiteral("Stagione:"),
                              QStringLiteral("Marca:"), QStringLiteral("Categoria:"), QStringLiteral("Scorta min:"),
                              QStringLiteral("Giacenza:"), QStringLiteral("Giacenza Iniziale:"), QStringLiteral("Acquisti:"),
                              QStringLiteral("Vendite:"), QStringLiteral("Codice a Barre T:"), QStringLiteral("Taglia:"),
                              QStringLiteral("Colore:"), QStringLiteral("Giacenza Taglia:")};
    // Two columns: the panel stays as low as the line beside it.
    int n = 0;
    for (const QString& v : voci) {
        auto* valore = new QLabel(zona);
        valore->setAccessibleName(v);
        auto* l = new QLabel(v, zona);
        l->setBuddy(valore);
        // Two values per row: n = 0 goes to row 1, columns 0–1; n = 1 to row 1, columns 2–3; n = 2
        // to row 2.
        g->addWidget(l, 1 + n / 2, (n % 2) * 2);
        g->addWidget(valore, 1 + n / 2, (n % 2) * 2 + 1);
        dettagli_.insert(v, valore);
        ++n;
    }
    return zona;
}

QWidget* Acquisto::zonaGriglia()
{
    auto* zona = new QWidget(this);
    auto* v = new QVBoxLayout(zona);
    entrata_ = new QTableWidget(zona);
    entrata_->setAccessibleName(QStringLiteral("Griglia di carico"));
    // The numeric delegate serves the size columns. The first PrimaTaglia columns are overridden
    // just below.
    entrata_->setItemDelegate(new DelegatoEntrata(entrata_));
    // The store and the colour are texts: "00" stays "00".
    for (int c = 0; c < PrimaTaglia; ++c)
        entrata_->setItemDelegateForColumn(c, new QStyledItemDelegate(entrata_));
    // CurrentChanged opens the editor as soon as a cell becomes current, which DelegatoEntrata's
    // arrow moves rely on.
    entrata_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    entrata_->setSelectionMode(QAbstractItemView::SingleSelection);
    entrata_->verticalHeader()->hide();
    entrata_->horizontalHeader()->setDefaultSectionSize(48);
    // Every cell change refreshes the pieces and value totals. apriEntrata blocks this while it
    // fills the grid.
    connect(entrata_, &QTableWidget::itemChanged, this, &Acquisto::aggiornaTotaliEntrata);
    v->addWidget(entrata_, 1);
    auto* totali = new QHBoxLayout;
    totalePezzi_ = new QLabel(zona);
    totalePezzi_->setAccessibleName(QStringLiteral("TOTALE PEZZI"));
    totaleValore_ = new QLabel(zona);
    totaleValore_->setAccessibleName(QStringLiteral("TOTALE VALORE"));
    totali->addWidget(new QLabel(QStringLiteral("TOTALE PEZZI"), zona));
    totali->addWidget(totalePezzi_);
    totali->addWidget(new QLabel(QStringLiteral("TOTALE VALORE"), zona));
    totali->addWidget(totaleValore_);
    totali->addWidget(nuovoPulsante(SalvaGrigliaDidascalia, zona, [this] { salvaGriglia(); }));
    v->addLayout(totali);
    return zona;
}

QWidget* Acquisto::zonaPulsanti()
{
    auto* zona = new QWidget(this);
    auto* g = new QGridLayout(zona);
    const QList<std::pair<QString, std::function<void()>>> pulsanti = {
        {QStringLiteral("[ F2 ]"), [this] { salva(); }},
        {QStringLiteral("[ F3 ]"), [this] { chiudiTenendo(); }},
        {QStringLiteral("RIEPILOGO DOCUMENTO"),
         [this] {
             if (!documento_->text().trimmed().isEmpty())
                 riepilogo_(fornitore_->currentText().trimmed(), documento_->text().trimmed());
         }},
        {QStringLiteral("REGISTRO MOVIMENTI"),
         [this] { ApriFinestra(Finestra::RegistroMovimenti, this, codice_->text().trimmed()); }},
        {QStringLiteral("NUOVO &COLORE"), [this] { nuovoColore(); }},
        {QStringLiteral("RIASSORTIMENTO TAGLIA/COLORE"), [this] { riassortimento(); }},
        {QStringLiteral("ADEGUAMENTO"), [this] { adeguamento(); }},
        {QStringLiteral("ELIMINA COLORE CON CONSISTENZA ZERO"), [this] { eliminaColore(); }},
    };
    int n = 0;
    for (const auto& [didascalia, azione] : pulsanti) {
        // Four buttons per row, in the list's order.
        g->addWidget(nuovoPulsante(didascalia, zona, azione), n / 4, n % 4);
        ++n;
    }
    // The grid buttons stay off until a sized article is shown. Deleting a colour is enabled only
    // by adeguamento.
    for (const char* p : {"NUOVO &COLORE", "RIASSORTIMENTO TAGLIA/COLORE", "ADEGUAMENTO", "ELIMINA COLORE CON CONSISTENZA ZERO"})
        pulsante(QString::fromUtf8(p))->setEnabled(false);
    return zona;
}

QComboBox* Acquisto::nuovaLista(const QString& etichetta, QWidget* padre)
{
    auto* l = new QComboBox(padre);
    l->setEditable(true);
    // NoInsert: Enter does not add the typed text to the list, so suppliers and operators are
    // matched only against what apri loaded.
    l->setInsertPolicy(QComboBox::NoInsert);
    l->setAccessibleName(etichetta);
    SelezionaAllIngresso(l);
    return l;
}

QPushButton* Acquisto::nuovoPulsante(const QString& didascalia, QWidget* padre, std::function<void()> azione)
{
    QPushButton* b = Pulsante(didascalia, padre);
    connect(b, &QPushButton::clicked, this, std::move(azione));
    pulsanti_.insert(b->objectName(), b);
    return b;
}

QPushButton* Acquisto::pulsante(const QString& didascalia) const
{
    QString nome = didascalia;
    // Buttons are looked up by caption with '&' removed, so "NUOVO &COLORE" can be passed with or
    // without its mnemonic.
    return pulsanti_.value(nome.remove(u'&'));
}

QString Acquisto::dettaglio(const QString& etichetta) const
{
    const QLabel* l = dettagli_.value(etichetta);
    // An unknown label gives an empty text instead of a null dereference.
    return l ? l->text() : QString();
}

void Acquisto::apri()
{
    const Sessione& s = sessione();
    operatori_ = OperatoriCarico();
    for (const OperatoreCarico& o : operatori_)
        operatore_->addItem(o.Nome);
    fornitori_ = ElencoClienti(TipiClienti::Tutti);
    for (const Cliente& c : fornitori_)
        fornitore_->addItem(c.Nominativo);
    stagione_->addItems(LeggiElenchiMovimenti().stagioni);
    // No item is preselected. Either the text stays empty or it is set from the default operator
    // or the kept header.
    operatore_->setCurrentIndex(-1);
    fornitore_->setCurrentIndex(-1);
    stagione_->setCurrentIndex(-1);
    if (!s.OperatorePredefinito.isEmpty()) {
        operatore_->setEditText(s.OperatorePredefinito);
        // With a default operator, Tab skips the operator field; it can still be reached by
        // clicking.
        operatore_->setFocusPolicy(Qt::ClickFocus);
    }
    // A header kept by "[ F3 ]" overrides the default operator and also restores the document
    // number and date.
    if (tenuti().tenuti) {
        operatore_->setEditText(tenuti().operatore);
        documento_->setText(tenuti().documento);
        data_->setDate(tenuti().data);
    } else {
        data_->setDate(s.DataLavoro.isValid() ? s.DataLavoro : QDate::currentDate());
    }
    // The store's position is clamped into the warehouse columns, so an out-of-range position
    // still gives a valid column.
    magazzino_ = std::clamp(s.posizionePV(), 0, NumeroColonneMagazzino - 1);
    mostraMagazzino();
    // No grid is open yet: F2 on the grid tab does nothing until one of the grid buttons opens
    // one.
    grigliaSalvata_ = true;
    aggiornaTotale();
}

bool Acquisto::suArchivio(const QString& cosa, const std::function<void()>& lavoro)
{
    // Returns false when the work did not complete, and every caller stops there.
    return EseguitoSuArchivio(cosa, lavoro, true);
}

// --- header ---

void Acquisto::confermaOperatore()
{
    // With no operator list, any text is accepted as the operator.
    if (!operatori_.isEmpty()) {
        const QString nome = OperatoreDigitato(operatori_, operatore_->currentText(), sessione().SiglaPV);
        operatore_->setEditText(nome);
        // An unknown badge or name empties the field and keeps focus on it, so the clerk cannot
        // move on without an operator.
        if (nome.isEmpty()) {
            ShowChoice(QStringLiteral("DATO OBBLIGATORIO"));
            MettiFuoco(operatore_);
            return;
        }
    }
    focusNextChild();
}

void Acquisto::confermaFornitore()
{
    const QString nome = fornitore_->currentText().trimmed();
    // The supplier is matched by exact name. No match leaves the discount fields as they were.
    for (const Cliente& c : fornitori_)
        if (c.Nominativo == nome) {
            // A discount of zero leaves the field empty, so CalcolaImporti sees no discount.
            sconto1_->setText(c.Sconto1 == 0 ? QString() : Money::fromUnits(std::llround(c.Sconto1 * Money::Scala)).toPlain(2));
            sconto2_->setText(c.Sconto2 == 0 ? QString() : Money::fromUnits(std::llround(c.Sconto2 * Money::Scala)).toPlain(2));
            return;
        }
}

void Acquisto::mostraMagazzino()
{
    const QString sigla = sessione().magazzino(magazzino_).Sigla;
    // A warehouse without a code shows its index on two digits, so 3 becomes "03".
    magazzinoPulsante_->setText(sigla.isEmpty() ? QStringLiteral("%1").arg(magazzino_, 2, 10, QChar(u'0')) : sigla);
    magazzinoPulsante_->setAccessibleName(QStringLiteral("MAGAZZINO ") + magazzinoPulsante_->text());
}

void Acquisto::prossimoMagazzino()
{
    ++magazzino_;
    // Wraps to 0 after the last warehouse in use: with UltimoMagazzino 2 it cycles 0, 1, 2, 0.
    if (magazzino_ > sessione().UltimoMagazzino || magazzino_ >= NumeroColonneMagazzino)
        magazzino_ = 0;
    mostraMagazzino();
}

QString Acquisto::tipoScelto() const
{
    for (auto t = tipi_.cbegin(); t != tipi_.cend(); ++t)
        if (t.value()->isChecked())
            return t.key();
    // Reached only if no button is checked, which cannot happen once apri has checked the first
    // kind.
    return TipiCarico().first();
}

TestataCarico Acquisto::testata() const
{
    TestataCarico t;
    t.tipo = tipoScelto();
    t.operatore = operatore_->currentText().trimmed();
    t.fornitore = fornitore_->currentText().trimmed();
    t.numeroDocumento = documento_->text().trimmed();
    t.data = data_->date();
    t.stagione = stagione_->currentText().trimmed();
    // The time is read on each call, so every posting is stamped with its own time.
    t.ora = QTime::currentTime();
    t.sconto1 = ImportoDigitato(sconto1_);
    t.sconto2 = ImportoDigitato(sconto2_);
    return t;
}

int Acquisto::quantita() const
{
    // The quantity is typed like an amount and converted to whole pieces; the integer division
    // drops any fraction.
    return int(ImportoDigitato(quantita_).units() / Money::Scala);
}

bool Acquisto::testataCompleta()
{
    // The operator is required only when there is a list to pick from. The document number is
    // always required.
    if (!operatori_.isEmpty() && operatore_->currentText().trimmed().isEmpty()) {
        ShowChoice(IndicareOperatore, QStringLiteral("OK"));
        MettiFuoco(operatore_);
        return false;
    }
    if (documento_->text().trimmed().isEmpty()) {
        ShowChoice(IndicareDocumento, QStringLiteral("OK"));
        MettiFuoco(documento_);
        return false;
    }
    return true;
}

// --- article ---

void Acquisto::RicArt(const QString& testo)
{
    // The previous variant and details are cleared before anything else, so a failed search leaves
    // nothing of the old article on screen.
    svuotaArticolo();
    QString codice = testo.trimmed();
    if (codice.isEmpty())
        return;
    // The loop repeats until the code is found or the clerk cancels. After "NUOVO ARTICOLO" opens
    // the card, the same code is searched again.
    while (true) {
        bool trovato = false;
        // A database failure stops the search without asking whether to create the article.
        if (!suArchivio(QStringLiteral("LA RICERCA DELL'ARTICOLO"), [&] { trovato = cerca(codice); }))
            return;
        if (trovato)
            break;
        if (ShowChoice(ArticoloNonTrovato, QStringLiteral("NUOVO ARTICOLO"), QStringLiteral("ANNULLA")) != 1) {
            MettiFuoco(codice_);
            return;
        }
        nuovoArticolo_(codice);
    }
    // An article that cannot get a size table is dropped, so nothing can be posted on it.
    if (!tabellaTaglie()) {
        articolo_.reset();
        MettiFuoco(codice_);
        return;
    }
    mostraArticolo(true);
    if (articolo_)
        MettiFuoco(prezzo_);
}

bool Acquisto::cerca(const QString& codice)
{
    // The search may return a variant when the code is a variant's barcode. The article is then
    // read again by its own code.
    const auto trovato = TrovaArticolo(codice, OrdineRicerca::Magazzino, sceltaArticolo_);
    if (!trovato)
        return false;
    variante_ = trovato->variante;
    articolo_ = LeggiArticoloCarico(trovato->articolo.Codice);
    return articolo_.has_value();
}

// An article whose size table is gone and that has no variant yet would have no size column to
// receive it in: the clerk gives it a table first, and the article keeps it.
bool Acquisto::tabellaTaglie()
{
    // If the check itself fails, the article is refused, just as when no table is chosen.
    bool manca = false;
    if (!suArchivio(QStringLiteral("LA LETTURA DELLA TABELLA TAGLIE"), [&] { manca = TabellaTaglieMancante(*articolo_); }))
        return false;
    if (!manca)
        return true;
    // An empty choice means the clerk cancelled.
    const QString scelta = ApriFinestra(Finestra::SceltaTabellaTaglie, this).trimmed();
    if (scelta.isEmpty()) {
        ShowChoice(QStringLiteral("LA TABELLA TAGLIE %1 NON ESISTE: SENZA UNA TABELLA TAGLIE L'ARTICOLO NON SI PUO' CARICARE")
                       .arg(articolo_->TabTag));
        return false;
    }
    const QString codice = articolo_->Codice;
    if (!suArchivio(QStringLiteral("IL CAMBIO DELLA TABELLA TAGLIE"), [&] { ImpostaTabellaTaglie(codice, scelta); }))
        return false;
    // The local copy takes the new table only after the database has it, so mostraArticolo builds
    // the size columns from it.
    articolo_->TabTag = scelta;
    return true;
}

void Acquisto::svuotaArticolo()
{
    variante_.reset();
    for (QLabel* l : dettagli_)
        l->clear();
}

void Acquisto::mostraDettaglio(const QString& etichetta, const QString& valore)
{
    if (QLabel* l = dettagli_.value(etichetta))
        l->setText(valore);
}

void Acquisto::mostraArticolo(bool daArticolo)
{
    if (!articolo_)
        return;
    const QString codice = articolo_->Codice;
    Articolo scheda;
    MatriceVarianti varianti;
    QStringList taglie;
    // Whether the article has sizes is decided from the copy already held, before the fresh read
    // below.
    const bool conTaglie = !articolo_->TabTag.isEmpty();
    if (!suArchivio(QStringLiteral("LA LETTURA DELL'ARTICOLO"), [&] {
            // If the fresh read finds nothing, the article already shown is kept.
            if (const auto a = LeggiArticoloCarico(codice))
                articolo_ = a;
            scheda = LeggiArticolo(codice).value_or(Articolo{});
            if (conTaglie) {
                varianti = CaricaVarianti(codice);
                taglie = TaglieCarico(articolo_->TabTag, varianti);
            }
        }))
        return;
    codice_->setText(codice);
    prezzo_->setText(articolo_->Acquisto.toPlain(4));
    if (conTaglie) {
        QList<int> magazzini;
        // The grid shows warehouses 0..UltimoMagazzino, capped at the number of stock columns.
        for (int m = 0; m <= std::min(sessione().UltimoMagazzino, NumeroColonneMagazzino - 1); ++m)
            magazzini << m;
        tabella_ = ComponiGiacenze(codice, varianti, taglie, magazzini, sessione().MagazzinoOrdini);
        giacenze_->mostra(tabella_);
    } else {
        tabella_ = {};
        giacenze_->svuota();
    }
    // Deleting a colour is left out here: only adeguamento enables it.
    for (const char* p : {"NUOVO &COLORE", "RIASSORTIMENTO TAGLIA/COLORE", "ADEGUAMENTO"})
        pulsante(QString::fromUtf8(p))->setEnabled(conTaglie);

    mostraDettaglio(QStringLiteral("Descrizione:"), articolo_->Descrizione);
    mostraDettaglio(QStringLiteral("Giacenza:"), QString::number(scheda.Qta));
    mostraDettaglio(QStringLiteral("Scorta min:"), QString::number(scheda.Scorta));
    mostraDettaglio(QStringLiteral("Marca:"), articolo_->Marca);
    mostraDettaglio(QStringLiteral("Categoria:"), articolo_->Categ);
    mostraDettaglio(QStringLiteral("Stagione:"), scheda.Stagione.trimmed());
    mostraDettaglio(QStringLiteral("Prezzo Listino:"), scheda.prezzi.Cons.toString(2));
    mostraDettaglio(QStringLiteral("Giacenza Iniziale:"), QString::number(scheda.QtaG));
    mostraDettaglio(QStringLiteral("Acquisti:"), QString::number(scheda.QtaA));
    mostraDettaglio(QStringLiteral("Vendite:"), QString::number(scheda.QtaV));
    mostraDettaglio(QStringLiteral("Codice Altern.:"), scheda.CodAlt.trimmed());
    mostraDettaglio(QStringLiteral("Codice a Barre:"), QString::number(articolo_->CodBarre));
    mostraDettaglio(QStringLiteral("Tabella Taglie:"), articolo_->TabTag);
    int giacenzaTaglia = 0;
    // Without a chosen variant, the size details stay empty and the quantity field shows 0.
    if (variante_) {
        giacenzaTaglia = variante_->quantita[std::size_t(std::clamp(magazzino_, 0, NumeroColonneMagazzino - 1))];
        mostraDettaglio(QStringLiteral("Codice a Barre T:"), QString::number(variante_->barcode));
        mostraDettaglio(QStringLiteral("Taglia:"), variante_->descrizioneTaglia);
        mostraDettaglio(QStringLiteral("Colore:"), variante_->descrizioneColore);
        mostraDettaglio(QStringLiteral("Giacenza Taglia:"), QString::number(giacenzaTaglia));
    }
    // Supplier and season are taken from the article only on a fresh lookup. Refreshing after a
    // grid post keeps what the clerk typed.
    if (daArticolo) {
        fornitore_->setEditText(articolo_->F1);
        stagione_->setEditText(scheda.Stagione.trimmed());
    }
    // The quantity field starts at the variant's current stock in the chosen warehouse.
    quantita_->setText(QString::number(giacenzaTaglia));
    if (!fornitore_->currentText().trimmed().isEmpty())
        confermaFornitore();
    aggiornaTotale();
}

void Acquisto::aggiornaTotale()
{
    const ImportiCarico i = CalcolaImporti(ImportoDigitato(prezzo_), quantita(), ImportoDigitato(sconto1_), ImportoDigitato(sconto2_));
    totale_->setText(i.totale().toPlain(2).rightJustified(9));
}

void Acquisto::invioQuantita()
{
    // A line is ready when the article has no sizes or a variant is chosen. Enter then goes back
    // to the price.
    if (articolo_ && (articolo_->TabTag.isEmpty() || variante_)) {
        // A price the clerk typed is the price of this line: only an empty one takes the cost.
        if (prezzo_->text().trimmed().isEmpty())
            prezzo_->setText(articolo_->Acquisto.toPlain(4));
        MettiFuoco(prezzo_);
        return;
    }
    // A sized article without a variant goes to entering a new colour, which still needs a
    // complete header.
    if (articolo_)
        nuovoColore();
}

void Acquisto::sceltaCella(int riga, int colonna)
{
    const auto scelta = giacenze_->sceltaIn(riga, colonna);
    // A cell without a variant (barcode 0) is ignored.
    if (!scelta || scelta->barcode == 0)
        return;
    Variante v;
    v.codice = tabella_.codice;
    v.barcode = scelta->barcode;
    v.descrizioneTaglia = scelta->taglia;
    // The size index is the column's offset from the stock grid's own first size column, not the
    // entry grid's.
    v.taglia = colonna - GrigliaGiacenze::PrimaTaglia;
    v.descrizioneColore = scelta->colore;
    v.colore = tabella_.righe[riga].colore;
    for (int m = 0; m < NumeroColonneMagazzino; ++m)
        v.quantita[std::size_t(m)] = tabella_.varianti.quantita.value({v.taglia, m, v.colore});
    variante_ = v;
    // Choosing a cell also switches the warehouse to that row's warehouse.
    magazzino_ = tabella_.righe[riga].magazzino;
    mostraMagazzino();
    mostraDettaglio(QStringLiteral("Codice a Barre T:"), QString::number(v.barcode));
    mostraDettaglio(QStringLiteral("Taglia:"), v.descrizioneTaglia);
    mostraDettaglio(QStringLiteral("Colore:"), v.descrizioneColore);
    mostraDettaglio(QStringLiteral("Giacenza Taglia:"), QString::number(scelta->quantita));
    quantita_->setText(QString::number(scelta->quantita));
    MettiFuoco(quantita_);
}

// --- postings ---

void Acquisto::salva()
{
    // Index 1 is the GRIGLIA tab.
    if (schede_->currentIndex() == 1)
        salvaGriglia();
    else
        salvaCarico();
}

void Acquisto::salvaCarico()
{
    if (!testataCompleta())
        return;
    const QString codice = codice_->text().trimmed();
    // An empty code only moves focus on to the season field.
    if (!codice.isEmpty()) {
        // A code typed and not yet looked up is shown first: nothing is posted on an article
        // the clerk has not seen.
        if (!articolo_ || articolo_->Codice != codice) {
            RicArt(codice);
            return;
        }
        // A sized article can be posted one line at a time only on a chosen variant.
        if (!articolo_->TabTag.isEmpty() && !variante_) {
            ShowChoice(ConTaglie);
            return;
        }
        RigaCarico riga;
        if (variante_) {
            riga.barcode = variante_->barcode;
            riga.taglia = variante_->descrizioneTaglia;
            riga.colore = variante_->descrizioneColore;
        }
        riga.magazzino = magazzino_;
        riga.prezzo = ImportoDigitato(prezzo_);
        // Read whole before it becomes a count: a barcode scanned here would wrap around.
        const double pezzi = double(ImportoDigitato(quantita_).units()) / double(Money::Scala);
        // The limit is checked on the quantity as typed, fractions included, before it is
        // truncated to whole pieces.
        if (const QString limite = LimiteRiga(pezzi, riga.prezzo); !limite.isEmpty()) {
            ShowChoice(limite);
            MettiFuoco(quantita_);
            return;
        }
        riga.quantita = quantita();
        if (!suArchivio(QStringLiteral("LA REGISTRAZIONE DEL CARICO"), [&] { SalvaCarico(testata(), codice, riga); }))
            return;
        // After posting, the article is looked up again, which clears the variant and refreshes
        // stock and details.
        RicArt(codice);
    }
    MettiFuoco(stagione_);
}

void Acquisto::nuovoColore()
{
    // Refused when a variant is chosen: a new colour is entered for the article, not for one of
    // its variants.
    if (!testataCompleta() || !articolo_ || articolo_->TabTag.isEmpty() || variante_)
        return;
    const QString colore =
        AskValue(QStringLiteral("NUOVO COLORE"), QStringLiteral("DIGITARE L'IDENTIFICATIVO DEL COLORE DA AGGIUNGERE (max 8 caratteri)"), {})
            .trimmed();
    if (colore.isEmpty())
        return;
    // Colours are compared by exact text after trimming.
    if (tabella_.varianti.colori.values().contains(colore)) {
        ShowChoice(QStringLiteral("COLORE ESISTENTE, UTILIZZARE TASTO RIASSORTIMENTO"));
        return;
    }
    // The new colour takes the index after the highest in use: colours {0, 2} give 3, and an
    // article with no colours starts at 0.
    const int indice = tabella_.varianti.colori.isEmpty() ? 0 : tabella_.varianti.colori.lastKey() + 1;
    QList<RigaEntrata> righe;
    // One entry row per warehouse in use, all for the new colour.
    for (int m = 0; m <= std::min(sessione().UltimoMagazzino, NumeroColonneMagazzino - 1); ++m)
        righe << RigaEntrata{m, indice};
    nuovoColore_ = true;
    adeguamento_ = false;
    grigliaSalvata_ = false;
    apriEntrata(righe, {{indice, colore}}, false);
}

void Acquisto::riassortimento()
{
    if (!articolo_ || articolo_->TabTag.isEmpty())
        return;
    // Refused before the header check: restocking needs at least one colour already on the
    // article.
    if (tabella_.varianti.colori.isEmpty()) {
        ShowChoice(QStringLiteral("BISOGNA CARICARE ALMENO UN COLORE"));
        return;
    }
    if (!testataCompleta())
        return;
    QList<RigaEntrata> righe;
    // One entry row per row of the stock grid, so the same warehouse and colour pairs.
    for (const RigaGiacenze& r : tabella_.righe)
        righe << RigaEntrata{r.magazzino, r.colore};
    nuovoColore_ = false;
    adeguamento_ = false;
    grigliaSalvata_ = false;
    apriEntrata(righe, tabella_.varianti.colori, false);
}

void Acquisto::adeguamento()
{
    // Unlike a receipt, an adjustment does not need a complete header.
    if (!articolo_ || articolo_->TabTag.isEmpty())
        return;
    QList<RigaEntrata> righe;
    for (const RigaGiacenze& r : tabella_.righe)
        righe << RigaEntrata{r.magazzino, r.colore};
    nuovoColore_ = false;
    adeguamento_ = true;
    grigliaSalvata_ = false;
    // true: the grid opens filled with current stock, so the clerk corrects counts instead of
    // typing them all.
    apriEntrata(righe, tabella_.varianti.colori, true);
    pulsante(QStringLiteral("ELIMINA COLORE CON CONSISTENZA ZERO"))->setEnabled(true);
}

void Acquisto::eliminaColore()
{
    if (!articolo_)
        return;
    const QString codice = articolo_->Codice;
    std::optional<QString> colore;
    // Nothing happens when every colour has stock or the lookup fails.
    if (!suArchivio(QStringLiteral("LA RICERCA DEL COLORE"), [&] { colore = ColoreSenzaGiacenza(codice); }) || !colore)
        return;
    if (ShowChoice(QStringLiteral("IL COLORE NON UTILIZZATO E' IL %1: LO VUOI ELIMINARE ?").arg(*colore), QStringLiteral("SI"),
                   QStringLiteral("NO")) != 1)
        return;
    bool eliminato = false;
    if (!suArchivio(QStringLiteral("L'ELIMINAZIONE DEL COLORE"), [&] { eliminato = EliminaColore(codice, *colore); }))
        return;
    // The colour gained stock between the lookup and the deletion, so it was kept.
    if (!eliminato)
        ShowChoice(QStringLiteral("IL COLORE %1 HA ORA UNA GIACENZA: NON E' STATO ELIMINATO").arg(*colore));
    // Any open grid is dropped and the article is reloaded as if just looked up.
    adeguamento_ = false;
    grigliaSalvata_ = true;
    pulsante(QStringLiteral("ELIMINA COLORE CON CONSISTENZA ZERO"))->setEnabled(false);
    entrata_->setRowCount(0);
    schede_->setCurrentIndex(0);
    variante_.reset();
    mostraArticolo(true);
}

void Acquisto::apriEntrata(const QList<RigaEntrata>& righe, const QMap<int, QString>& colori, bool conGiacenze)
{
    righeEntrata_ = righe;
    coloriEntrata_ = colori;
    // Signals are blocked while the grid is filled, so the totals are computed once at the end
    // rather than per cell.
    const QSignalBlocker blocco(entrata_);
    entrata_->clear();
    entrata_->setRowCount(int(righe.size()));
    entrata_->setColumnCount(PrimaTaglia + int(tabella_.taglie.size()));
    entrata_->setHorizontalHeaderLabels(QStringList{QStringLiteral("PV"), QStringLiteral("COLORE")} + tabella_.taglie);
    for (int r = 0; r < righe.size(); ++r) {
        const RigaEntrata& re = righe[r];
        for (int c = 0; c < PrimaTaglia; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? sessione().magazzino(re.magazzino).Sigla : colori.value(re.colore));
            // Store and colour cells are enabled but neither editable nor selectable.
            item->setFlags(Qt::ItemIsEnabled);
            entrata_->setItem(r, c, item);
        }
        for (int t = 0; t < tabella_.taglie.size(); ++t) {
            auto* item = new QTableWidgetItem;
            // A size with no label has no variant, so its cells cannot be edited.
            if (tabella_.taglie[t].isEmpty())
                item->setFlags(Qt::ItemIsEnabled);
            const int q = tabella_.varianti.quantita.value({t, re.magazzino, re.colore});
            // Only non-zero stock is written. Blank cells read as 0 through numeroCella.
            if (conGiacenze && q != 0)
                item->setData(Qt::EditRole, q);
            entrata_->setItem(r, PrimaTaglia + t, item);
        }
    }
    aggiornaTotaliEntrata();
    schede_->setCurrentIndex(1);
    entrata_->setFocus();
    // Because of the CurrentChanged trigger, this also opens the editor on the first size cell of
    // the first row.
    entrata_->setCurrentCell(0, PrimaTaglia);
}

void Acquisto::chiudiEditorEntrata()
{
    // The open editor's value is committed first; otherwise a quantity typed but not yet confirmed
    // would be missing from the post.
    if (QWidget* editor = entrata_->indexWidget(entrata_->currentIndex())) {
        emit entrata_->itemDelegate()->commitData(editor);
        emit entrata_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void Acquisto::aggiornaTotaliEntrata()
{
    int pezzi = 0;
    // Every size cell counts here, negative ones included, although a receipt posts only positive
    // quantities.
    for (int r = 0; r < entrata_->rowCount(); ++r)
        for (int c = PrimaTaglia; c < entrata_->columnCount(); ++c)
            pezzi += numeroCella(entrata_->item(r, c));
    totalePezzi_->setText(QString::number(pezzi) + QStringLiteral(",00"));
    totaleValore_->setText((prezzoGriglia() * pezzi).toPlain(2));
}

// The grid is received at the price in "Prezzo Unitario:"; left empty, at the article's cost.
Money Acquisto::prezzoGriglia() const
{
    // Returns Money() when no article is loaded and no price is typed.
    if (prezzo_->text().trimmed().isEmpty())
        return articolo_ ? articolo_->Acquisto : Money();
    return ImportoDigitato(prezzo_);
}

GrigliaCarico Acquisto::grigliaDigitata() const
{
    GrigliaCarico g;
    g.taglie = tabella_.taglie;
    g.colori = coloriEntrata_;
    g.prezzo = prezzoGriglia();
    // One cell per row and size, zeros and unlabelled sizes included. GrigliaCarico::postabile
    // filters them at posting.
    for (int r = 0; r < righeEntrata_.size(); ++r)
        for (int t = 0; t < g.taglie.size(); ++t)
            g.celle << CellaCarico{righeEntrata_[r].magazzino, righeEntrata_[r].colore, t,
                                   numeroCella(entrata_->item(r, PrimaTaglia + t))};
    return g;
}

void Acquisto::salvaGriglia()
{
    // grigliaSalvata_ stops a second post of the same grid and any post when no grid is open.
    if (grigliaSalvata_ || !articolo_)
        return;
    chiudiEditorEntrata();
    const GrigliaCarico g = grigliaDigitata();
    const QString codice = articolo_->Codice;
    // A failure leaves the grid as typed, to be posted again.
    const bool fatto = adeguamento_
                           ? suArchivio(QStringLiteral("L'ADEGUAMENTO DELLE GIACENZE"), [&] { AdeguaGiacenze(codice, g); })
                           : suArchivio(QStringLiteral("LA REGISTRAZIONE DELLA GRIGLIA"), [&] { SalvaGriglia(testata(), codice, g); });
    // On failure every flag stays as it was, so F2 can post the same grid again.
    if (!fatto)
        return;
    grigliaSalvata_ = true;
    nuovoColore_ = false;
    adeguamento_ = false;
    pulsante(QStringLiteral("ELIMINA COLORE CON CONSISTENZA ZERO"))->setEnabled(false);
    // The grid is emptied and closed, and the article reloaded without changing supplier or
    // season.
    entrata_->setRowCount(0);
    aggiornaTotaliEntrata();
    schede_->setCurrentIndex(0);
    variante_.reset();
    mostraArticolo(false);
    MettiFuoco(codice_);
}

void Acquisto::qtaN(int segno)
{
    // A second press with the result shown hides it and clears the whole line, the article
    // included.
    if (boxQtaN_->isVisible()) {
        boxQtaN_->hide();
        for (QLineEdit* c : {codice_, prezzo_, quantita_, sconto1_, sconto2_})
            c->clear();
        totale_->clear();
        articolo_.reset();
        svuotaArticolo();
        return;
    }
    const QString codice = codice_->text().trimmed();
    if (codice.isEmpty())
        return;
    std::optional<int> qta;
    // The move is plus or minus the quantity typed, by the sign of the key. A missing result
    // leaves the box hidden.
    if (!suArchivio(QStringLiteral("L'AGGIORNAMENTO DI QTAN"), [&] { qta = MuoviQtaN(codice, segno * quantita()); }) || !qta)
        return;
    boxQtaN_->setText(QString::number(*qta));
    boxQtaN_->show();
}

void Acquisto::chiudiTenendo()
{
    // Kept for the next opening of this screen in the same run; apri reads it back.
    tenuti() = {true, operatore_->currentText().trimmed(), documento_->text().trimmed(), data_->date()};
    accept();
}

void Acquisto::DimenticaTestata()
{
    // Clears the kept header, so the next opening starts from the defaults.
    tenuti() = {};
}
