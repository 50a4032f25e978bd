/*
 * Shows a modal search over customers and gives back the Nominativo of the row the user picks. The
 * constructor builds the key field, the sort radios and a table on ModelloFiltroCli, then runs
 * ricarica once with the caller's key. ricarica calls RicercaClienti and reloads the model. When
 * exactly one row comes back, it goes through scegliRiga to termina, which stores the choice, sets
 * concluso_ and ends the dialog, possibly before it is ever shown. ScegliCliente therefore calls
 * exec only when construction did not already finish. Once concluso_ is set, later reloads are
 * ignored.
 */
#include "accounts/screens/FiltroCli.h"

#include "accounts/Clienti.h"
#include "stock/screens/Movime.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <utility>

// Read-only table over the search rows: column 0 holds only the "=>" marker of the current row,
// and the other columns come from RigaRicercaCliente fields.
class ModelloFiltroCli : public QAbstractTableModel {
public:
    enum Colonna { Marcatore, Ditta, Titolare, Citta, Prov, PIva, CodFisc, NumeroColonne };

    using QAbstractTableModel::QAbstractTableModel;

    // The marker is reset to -1 together with the rows, because an old row index would point into
    // the new list.
    void imposta(QList<RigaRicercaCliente> righe)
    {
        beginResetModel();
        righe_ = std::move(righe);
        corrente_ = -1;
        endResetModel();
    }

    void impostaCorrente(int riga)
    {
        // Repaints only the marker cells of the old and the new row, skipping -1 and rows out of
        // range. For example, moving from row 2 to row 5 refreshes rows 2 and 5, and moving from
        // -1 refreshes row 5 alone.
        const int precedente = std::exchange(corrente_, riga);
        for (int r : {precedente, corrente_})
            if (r >= 0 && r < rowCount())
                emit dataChanged(index(r, Marcatore), index(r, Marcatore), {Qt::DisplayRole});
    }

    // Does no bounds check; scegliRiga checks the row before calling it.
    const RigaRicercaCliente& riga(int r) const { return righe_[r]; }

    // A flat table: any valid parent has no children.
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(righe_.size()); }
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : NumeroColonne; }

    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        // Only the display role is served; rows past the list give an empty value.
        if (!indice.isValid() || indice.row() >= rowCount() || ruolo != Qt::DisplayRole)
            return {};
        const RigaRicercaCliente& r = righe_[indice.row()];
        switch (indice.column()) {
        case Marcatore: return indice.row() == corrente_ ? QStringLiteral("=>") : QString();
        case Ditta: return r.Nominativo;
        case Titolare: return r.Titol;
        case Citta: return r.Citta;
        case Prov: return r.Prov;
        case PIva: return r.PIva;
        case CodFisc: return r.CodFisc;
        default: return {};
        }
    }

    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override
    {
        // Titles follow the Colonna enum order and the array is sized by NumeroColonne, so adding
        // a column means adding a title here too.
        static const char* const titoli[NumeroColonne] = {"=>", "DITTA", "TITOLARE", "CITTA'", "PROV", "P.IVA", "C.F."};
        if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 || sezione >= NumeroColonne)
            return QAbstractTableModel::headerData(sezione, verso, ruolo);
        return QString::fromLatin1(titoli[sezione]);
    }

private:
    QList<RigaRicercaCliente> righe_;
    // -1 means no row carries the marker.
    int corrente_ = -1;
};

namespace {

// Makes an accessible label; when a field is given, the label becomes its buddy for mnemonic focus
// and the field takes the same accessible name.
QLabel* etichetta(const QString& testo, QWidget* padre, QWidget* campo = nullptr)
{
    auto* l = new QLabel(testo, padre);
    l->setAccessibleName(testo);
    if (campo) {
        l->setBuddy(campo);
        campo->setAccessibleName(testo);
    }
    return l;
}

QPushButton* pulsante(const QString& didascalia, QWidget* padre)
{
    auto* b = new QPushButton(didascalia, padre);
    b->setObjectName(didascalia);
    b->setAccessibleName(didascalia);
    // Not auto-default, so Enter never presses it; Enter is handled by eventFilter.
    b->setAutoDefault(false);
    return b;
}

} // namespace

FiltroCli::FiltroCli(const QString& chiave, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FiltroCli"));
    setWindowTitle(QStringLiteral("RICERCA CLIENTI"));
    setAccessibleName(windowTitle());
    setModal(true);
    resize(980, 520);

    chiave_ = new QLineEdit(chiave, this);
    chiave_->setObjectName(QStringLiteral("Chiave"));
    // Filtered for Enter, which picks the current grid row, and for Down, which moves to the grid.
    chiave_->installEventFilter(this);
    auto* lblChiave = etichetta(QStringLiteral("CHIAVE:"), this, chiave_);
    auto* ricercaIn = etichetta(QStringLiteral("RICERCA IN: NOMINATIVO, TITOLARE, CITTA', PROV, P. IVA, CODICE FISCALE"), this);
    chiave_->setAccessibleDescription(ricercaIn->text());

    record_ = new QLineEdit(this);
    record_->setObjectName(QStringLiteral("Record"));
    record_->setReadOnly(true);
    // Shows only the count of rows found and never takes focus.
    record_->setFocusPolicy(Qt::NoFocus);
    record_->setAlignment(Qt::AlignRight);
    record_->setMaximumWidth(90);
    auto* lblRecord = etichetta(QStringLiteral("RECORD:"), this, record_);

    auto* gruppo = new QGroupBox(QStringLiteral("ORDINA PER:"), this);
    gruppo->setAccessibleName(gruppo->title());
    ordine_ = new QButtonGroup(this);
    auto* opzioni = new QHBoxLayout(gruppo);
    const std::pair<const char*, OrdineRicercaClienti> ordini[] = {
        {"NOMINATIVO", OrdineRicercaClienti::Nominativo},
        {"TITOLARE", OrdineRicercaClienti::Titolare},
        {"CITTA", OrdineRicercaClienti::Citta},
        {"PROVINCIA", OrdineRicercaClienti::Provincia},
    };
    QList<QWidget*> radio;
    for (const auto& [didascalia, ordine] : ordini) {
        auto* r = new QRadioButton(QString::fromLatin1(didascalia), gruppo);
        r->setObjectName(r->text());
        r->setAccessibleName(r->text());
        // The button id is the enum value, so ricarica turns checkedId() straight back into an
        // OrdineRicercaClienti.
        ordine_->addButton(r, int(ordine));
        opzioni->addWidget(r);
        radio << r;
    }
    // Checked before the signals are connected below, so this default does not start a search of
    // its own.
    ordine_->button(int(OrdineRicercaClienti::Nominativo))->setChecked(true);

    griglia_ = new QTableView(this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    // Parented to the view, so it is deleted with it.
    modello_ = new ModelloFiltroCli(griglia_);
    griglia_->setModel(modello_);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of walking its cells, which keeps the tab chain set below.
    griglia_->setTabKeyNavigation(false);
    griglia_->setWordWrap(false);
    griglia_->setAlternatingRowColors(true);
    griglia_->verticalHeader()->hide();
    griglia_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height of the font height plus 8 pixels.
    griglia_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Widths in Colonna order; the Ditta column is then stretched to take the spare width.
    const int larghezze[ModelloFiltroCli::NumeroColonne] = {30, 260, 180, 150, 50, 110, 150};
    for (int c = 0; c < ModelloFiltroCli::NumeroColonne; ++c)
        griglia_->setColumnWidth(c, larghezze[c]);
    griglia_->horizontalHeader()->setSectionResizeMode(ModelloFiltroCli::Ditta, QHeaderView::Stretch);
    griglia_->installEventFilter(this);
    auto* suggerimento = etichetta(QStringLiteral(" INVIO O DOPPIO CLIC DEL MOUSE SELEZIONA CODICE "), this, griglia_);

    auto* ricerca = pulsante(QStringLiteral("RICERCA"), this);
    auto* annulla = pulsante(QStringLiteral("ANNULLA"), this);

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

    // Tab order: key, grid, each sort radio in turn, RICERCA, ANNULLA.
    const QList<QWidget*> ordineTab = QList<QWidget*>{chiave_, griglia_} + radio + QList<QWidget*>{ricerca, annulla};
    for (qsizetype i = 1; i < ordineTab.size(); ++i)
        setTabOrder(ordineTab[i - 1], ordineTab[i]);

    // Only what the clerk types reloads: the caller's key is searched once, below.
    connect(chiave_, &QLineEdit::textEdited, this, &FiltroCli::ricarica);
    // idToggled fires for the button turned off as well as for the one turned on; only the latter
    // reloads, so a switch runs one search.
    connect(ordine_, &QButtonGroup::idToggled, this, [this](int, bool scelta) {
        if (scelta)
            ricarica();
    });
    connect(ricerca, &QPushButton::clicked, this, &FiltroCli::ricarica);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(griglia_, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) { scegliRiga(indice.row()); });
    // The grid's current row moves the "=>" marker.
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& attuale) { modello_->impostaCorrente(attuale.row()); });

    // The first search uses the caller's key and may already close the dialog when it finds one
    // customer.
    ricarica();
    chiave_->setFocus();
}

void FiltroCli::ricarica()
{
    // After termina no search runs again, so the stored choice cannot be replaced.
    if (concluso_)
        return;
    QList<RigaRicercaCliente> righe;
    // When the search fails, righe stays empty, so the list is cleared and RECORD shows 0.
    EseguitoSuArchivio(QStringLiteral("LA RICERCA DEI CLIENTI"), [&] {
        righe = RicercaClienti(chiave_->text(), OrdineRicercaClienti(ordine_->checkedId()));
    });
    modello_->imposta(std::move(righe));
    record_->setText(QString::number(modello_->rowCount()));
    // A single match is taken at once without asking.
    if (modello_->rowCount() == 1) {
        scegliRiga(0);
        return;
    }
    if (modello_->rowCount() > 0) {
        // With several rows, the first becomes current on the Ditta column. With none, nothing is
        // current and Enter finds row -1, which scegliRiga ignores.
        griglia_->selectionModel()->setCurrentIndex(modello_->index(0, ModelloFiltroCli::Ditta),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        griglia_->scrollToTop();
    }
}

void FiltroCli::scegliRiga(int riga)
{
    // The range check also covers -1 from an invalid index.
    if (riga >= 0 && riga < modello_->rowCount())
        termina(modello_->riga(riga).Nominativo, Accepted);
}

void FiltroCli::termina(const QString& scelto, DialogCode esito)
{
    // The choice is stored before done(), so ScegliCliente can read it after exec returns.
    // concluso_ blocks further reloads.
    scelto_ = scelto;
    concluso_ = true;
    done(esito);
}

bool FiltroCli::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Only key presses on the key field or the grid are handled. Enter takes the grid's current
    // row even when the focus is in the key field.
    if (evento->type() == QEvent::KeyPress && (oggetto == chiave_ || oggetto == griglia_)) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
        // Consumed even on an empty list, so that Enter never reaches a button.
        if (invio) {
            scegliRiga(griglia_->currentIndex().row());
            return true;
        }
        // Down in the key field moves the focus into the grid.
        if (oggetto == chiave_ && tasto == Qt::Key_Down) {
            griglia_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

QString ScegliCliente(const QString& chiave, QWidget* parent)
{
    // A new dialog on each call. When cancelled, termina never runs and scelto() stays empty.
    FiltroCli filtro(chiave, parent);
    // exec is skipped when the constructor's own search has already chosen.
    if (!filtro.concluso())
        filtro.exec();
    return filtro.scelto();
}
