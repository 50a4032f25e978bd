/*
 * Implements the shared picker. ModelloFiltro keeps the column titles and moves the "=>" arrow
 * between rows, and FinestraFiltro lays out the key field, record count, order radios, grid and
 * buttons from an Aspetto. A key change, an order change or a RICERCA click each run ricarica,
 * which calls the subclass's cerca, updates the count and either answers at once or selects the
 * first row. Enter or a double click goes through scegliRiga and termina, which store the answer,
 * call chiusura and close the dialog.
 */
#include "ui/screens/FinestraFiltro.h"

#include "ui/Controlli.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

ModelloFiltro::ModelloFiltro(QStringList titoli, QObject* padre) : QAbstractTableModel(padre), titoli_(std::move(titoli)) {}

void ModelloFiltro::impostaCorrente(int riga)
{
    // Repaints only the arrow cells of the old and new rows: moving from row 2 to row 5 refreshes
    // (2,0) and (5,0), and -1 or rows past the end are skipped.
    const int precedente = std::exchange(corrente_, riga);
    for (int r : {precedente, corrente_})
        if (r >= 0 && r < rowCount())
            emit dataChanged(index(r, Marcatore), index(r, Marcatore), {Qt::DisplayRole});
}

QVariant ModelloFiltro::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 || sezione >= titoli_.size())
        return QAbstractTableModel::headerData(sezione, verso, ruolo);
    return titoli_[sezione];
}

namespace {

QLabel* etichetta(const QString& testo, QWidget* padre, QWidget* campo = nullptr)
{
    auto* l = new QLabel(testo, padre);
    l->setAccessibleName(testo);
    if (campo) {
        // The buddy links the label to the field, and the field takes the label's text as its
        // accessible name.
        l->setBuddy(campo);
        campo->setAccessibleName(testo);
    }
    return l;
}

QPushButton* pulsante(const QString& didascalia, QWidget* padre, bool autoDefault)
{
    auto* b = new QPushButton(didascalia, padre);
    // The caption doubles as the object name.
    b->setObjectName(didascalia);
    b->setAccessibleName(didascalia);
    // Only ever switched off: left unset, a dialog's button takes the Enter no other control uses.
    if (!autoDefault)
        b->setAutoDefault(false);
    return b;
}

} // namespace

FinestraFiltro::FinestraFiltro(const QString& scelto, QWidget* parent) : QDialog(parent), scelto_(scelto) {}

void FinestraFiltro::costruisci(const QString& chiave, const Aspetto& aspetto, ModelloFiltro* modello)
{
    setObjectName(aspetto.nome);
    setWindowTitle(aspetto.titolo);
    setAccessibleName(windowTitle());
    setModal(true);
    resize(aspetto.dimensioni);
    sceltaSingola_ = aspetto.sceltaSingola;

    chiave_ = new QLineEdit(chiave, this);
    chiave_->setObjectName(QStringLiteral("Chiave"));
    chiave_->installEventFilter(this);
    auto* lblChiave = etichetta(QStringLiteral("CHIAVE:"), this, chiave_);
    auto* ricercaIn = etichetta(aspetto.ricercaIn, this);
    chiave_->setAccessibleDescription(ricercaIn->text());

    record_ = new QLineEdit(this);
    record_->setObjectName(QStringLiteral("Record"));
    record_->setReadOnly(true);
    record_->setFocusPolicy(Qt::NoFocus);
    record_->setAlignment(Qt::AlignRight);
    record_->setMaximumWidth(aspetto.larghezzaRecord);
    auto* lblRecord = etichetta(QStringLiteral("RECORD:"), this, record_);

    auto* gruppo = new QGroupBox(aspetto.titoloOrdine, this);
    gruppo->setAccessibleName(gruppo->title());
    ordine_ = new QButtonGroup(this);
    auto* opzioni = new QHBoxLayout(gruppo);
    QList<QWidget*> radio;
    for (const auto& [didascalia, ordine] : aspetto.ordini) {
        auto* r = new QRadioButton(didascalia, gruppo);
        r->setObjectName(r->text());
        r->setAccessibleName(r->text());
        ordine_->addButton(r, ordine);
        opzioni->addWidget(r);
        radio << r;
    }
    // ordineIniziale has to be one of the ids in ordini, or button() returns null. The radio is
    // checked before idToggled is connected, so no search runs here.
    ordine_->button(aspetto.ordineIniziale)->setChecked(true);

    modello_ = modello;
    griglia_ = GrigliaElenco(modello_, this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    // Fixed widths: measuring contents would read every row of a long list.
    for (int c = 0; c < aspetto.larghezze.size(); ++c)
        griglia_->setColumnWidth(c, aspetto.larghezze[c]);
    // The colonnaLarga column stretches to fill whatever width the fixed columns leave.
    griglia_->horizontalHeader()->setSectionResizeMode(aspetto.colonnaLarga, QHeaderView::Stretch);
    griglia_->installEventFilter(this);
    auto* suggerimento = etichetta(QStringLiteral(" INVIO O DOPPIO CLIC DEL MOUSE SELEZIONA CODICE "), this, griglia_);

    auto* ricerca = pulsante(QStringLiteral("RICERCA"), this, aspetto.pulsantiAutoDefault);
    auto* annulla = pulsante(QStringLiteral("ANNULLA"), this, aspetto.pulsantiAutoDefault);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblChiave, 0, 0);
    layout->addWidget(chiave_, 0, 1);
    layout->addWidget(lblRecord, 0, 2, Qt::AlignRight);
    layout->addWidget(record_, 0, 3);
    layout->addWidget(ricercaIn, 1, 1);
    layout->addWidget(gruppo, 1, 2, 1, 2);
    layout->addWidget(suggerimento, 2, 0, 1, 4);
    layout->addWidget(griglia_, 3, 0, 1, 4);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ricerca);
    pulsanti->addWidget(annulla);
    layout->addLayout(pulsanti, 4, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);

    // Tab order runs from the key to the grid, then through each order radio in turn, then RICERCA
    // and ANNULLA.
    const QList<QWidget*> ordineTab = QList<QWidget*>{chiave_, griglia_} + radio + QList<QWidget*>{ricerca, annulla};
    for (qsizetype i = 1; i < ordineTab.size(); ++i)
        setTabOrder(ordineTab[i - 1], ordineTab[i]);

    // The default, textChanged, searches on every change including setText; textEdited searches
    // only when the user types.
    connect(chiave_, aspetto.cambioChiave, this, &FinestraFiltro::ricarica);
    // idToggled fires for both the button turned off and the one turned on, so only the second one
    // searches.
    connect(ordine_, &QButtonGroup::idToggled, this, [this](int, bool scelta) {
        if (scelta)
            ricarica();
    });
    connect(ricerca, &QPushButton::clicked, this, &FinestraFiltro::ricarica);
    // Goes through the virtual annulla, so a subclass can answer differently from reject.
    connect(annulla, &QPushButton::clicked, this, [this] { this->annulla(); });
    connect(griglia_, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) { scegliRiga(indice.row()); });
    // Keeps the arrow on the grid's current row as it moves by keyboard or mouse.
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& attuale) { modello_->impostaCorrente(attuale.row()); });

    // This is the first search; with sceltaSingola and a single hit, the window has already
    // answered by the time the constructor returns.
    ricarica();
    chiave_->setFocus();
}

void FinestraFiltro::ricarica()
{
    // When cerca returns false, the count and the selection stay as they were.
    if (!cerca(chiave_->text(), ordine_->checkedId()))
        return;
    record_->setText(QString::number(modello_->rowCount()));
    // Example: a one-row result with sceltaSingola answers with row 0 at once, without selecting
    // it.
    if (sceltaSingola_ && modello_->rowCount() == 1) {
        scegliRiga(0);
        return;
    }
    if (modello_->rowCount() > 0) {
        // Sets the current index on the first column after the arrow and selects the whole row;
        // this fires currentRowChanged, which puts the arrow on row 0. An empty list leaves
        // nothing selected, and the model reset has already cleared the arrow.
        griglia_->selectionModel()->setCurrentIndex(modello_->index(0, ModelloFiltro::Marcatore + 1),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        griglia_->scrollToTop();
    }
}

void FinestraFiltro::scegliRiga(int riga)
{
    // A -1 from a grid with no current row, or a stale row, is ignored.
    if (riga >= 0 && riga < modello_->rowCount())
        termina(codiceRiga(riga), Accepted);
}

void FinestraFiltro::termina(const QString& scelto, DialogCode esito)
{
    // The answer and concluso are set before chiusura and done run, so both already see the window
    // as answered.
    scelto_ = scelto;
    concluso_ = true;
    chiusura();
    done(esito);
}

bool FinestraFiltro::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
        // Returning true keeps Enter and Down from reaching the field, the dialog or its default
        // button.
        if (oggetto == chiave_ && invio) {
            invioSuChiave();
            return true;
        }
        // Down moves from the key field to the grid without needing Tab.
        if (oggetto == chiave_ && tasto == Qt::Key_Down) {
            griglia_->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Consumed even on an empty list, so that Enter never reaches a button.
        if (oggetto == griglia_ && invio) {
            scegliRiga(griglia_->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}
