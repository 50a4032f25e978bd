/*
 * A modal picker that lists the articles matching a key and returns the chosen code. The list is
 * refreshed on each keystroke, change of ordering or RICERCA press. ModelloFiltroAnag holds the
 * rows and which row carries the "=>" marker, which follows the view's current row. Enter or
 * double-click picks that row; ANNULLA ends with an empty choice, while Esc or closing goes
 * through reject and ends with "-1". Every ending passes through termina, which also calls
 * articoliCorrenti().chiudi(); ScegliConFiltroAnag wraps the dialog as a SceltaArticolo callback.
 */
#include "stock/screens/FiltroAnag.h"

#include "core/Money.h"
#include "db/Database.h"
#include "ui/Dialoghi.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <utility>

// An empty search lists the whole archive, so the rows stay plain values and the view
// draws only those on screen.
class ModelloFiltroAnag : public QAbstractTableModel {
public:
    enum Colonna { Marcatore, Codice, Descrizione, Marca, Categoria, Quantita, Tgl, Prezzo, PuntoVendita, NumeroColonne };

    using QAbstractTableModel::QAbstractTableModel;

    // The marker is cleared because the old row number may not exist in the new list.
    void imposta(QList<RigaFiltro> righe)
    {
        beginResetModel();
        righe_ = std::move(righe);
        corrente_ = -1;
        endResetModel();
    }

    // Repaints the marker cell of both the old and the new row, skipping -1 and rows past the end.
    void impostaCorrente(int riga)
    {
        const int precedente = std::exchange(corrente_, riga);
        for (int r : {precedente, corrente_})
            if (r >= 0 && r < rowCount())
                emit dataChanged(index(r, Marcatore), index(r, Marcatore), {Qt::DisplayRole});
    }

    const RigaFiltro& riga(int r) const { return righe_[r]; }

    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(righe_.size()); }
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : NumeroColonne; }

    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        if (!indice.isValid() || indice.row() >= rowCount())
            return {};
        const int colonna = indice.column();
        if (ruolo == Qt::TextAlignmentRole)
            return colonna == Quantita || colonna == Prezzo ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        if (ruolo != Qt::DisplayRole)
            return {};
        const RigaFiltro& r = righe_[indice.row()];
        switch (colonna) {
        case Marcatore: return indice.row() == corrente_ ? QStringLiteral("=>") : QString();
        case Codice: return r.codice;
        case Descrizione: return r.descrizione;
        case Marca: return r.marca;
        case Categoria: return r.categoria;
        case Quantita: return QString::number(r.quantita);
        // Shows "0" for a zero quantity and "#0" otherwise.
        case Tgl: return r.quantita == 0 ? QStringLiteral("0") : QStringLiteral("#0");
        // The price is held in units and shown with 2 decimals.
        case Prezzo: return Money::fromUnits(r.prezzo).toString(2);
        case PuntoVendita: return r.puntoVendita;
        default: return {};
        }
    }

    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override
    {
        // Indexed by Colonna, so the order must match the enum.
        static const char* const titoli[NumeroColonne] = {"=>", "CODICE", "DESCRIZIONE", "MARCA", "CATEGORIA", "QTA", "TGL", "PREZZO", "P.V."};
        if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 || sezione >= NumeroColonne)
            return QAbstractTableModel::headerData(sezione, verso, ruolo);
        return QString::fromLatin1(titoli[sezione]);
    }

private:
    QList<RigaFiltro> righe_;
    int corrente_ = -1;
};

namespace {

// Gives a label an accessible name and, when a field is given, makes it the label's buddy and
// gives the field the same name.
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

} // namespace

FiltroAnag::FiltroAnag(const QString& chiave, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FiltroAnag"));
    setWindowTitle(QStringLiteral("Articolo non Univico - Selezionare"));
    setAccessibleName(windowTitle());
    setModal(true);
    resize(1000, 560);

    chiave_ = new QLineEdit(chiave, this);
    chiave_->setObjectName(QStringLiteral("Chiave"));
    // The filter turns Enter and Down in the key field into a move to the grid (see eventFilter).
    chiave_->installEventFilter(this);
    auto* lblChiave = etichetta(QStringLiteral("CHIAVE:"), this, chiave_);
    auto* ricercaIn = etichetta(QStringLiteral("RICERCA IN: CODICE, DESCRIZIONE, MARCA, CATEGORIA"), this);
    chiave_->setAccessibleDescription(ricercaIn->text());

    // Shows the row count; read-only and never focused.
    record_ = new QLineEdit(this);
    record_->setObjectName(QStringLiteral("Record"));
    record_->setReadOnly(true);
    record_->setFocusPolicy(Qt::NoFocus);
    record_->setAlignment(Qt::AlignRight);
    record_->setMaximumWidth(110);
    auto* lblRecord = etichetta(QStringLiteral("RECORD:"), this, record_);

    auto* gruppo = new QGroupBox(QStringLiteral(" ORDINA PER:"), this);
    gruppo->setAccessibleName(gruppo->title());
    ordine_ = new QButtonGroup(this);
    auto* opzioni = new QHBoxLayout(gruppo);
    const std::pair<const char*, OrdineFiltro> ordini[] = {
        {"CODICE", OrdineFiltro::Codice},
        {"DESCRIZIONE", OrdineFiltro::Descrizione},
        {"MARCA", OrdineFiltro::Marca},
        {"CATEGORIA", OrdineFiltro::Categoria},
    };
    QList<QRadioButton*> radio;
    for (const auto& [didascalia, ordine] : ordini) {
        auto* r = new QRadioButton(QString::fromLatin1(didascalia), gruppo);
        r->setObjectName(r->text());
        r->setAccessibleName(r->text());
        // The button id is the OrdineFiltro value, so checkedId() converts back in ricarica.
        ordine_->addButton(r, int(ordine));
        opzioni->addWidget(r);
        radio << r;
    }
    // Checked before the toggle signal is connected, so this default causes no extra reload.
    ordine_->button(int(OrdineFiltro::Descrizione))->setChecked(true);

    griglia_ = new QTableView(this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    modello_ = new ModelloFiltroAnag(griglia_);
    griglia_->setModel(modello_);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid, as it leaves every other control.
    griglia_->setTabKeyNavigation(false);
    griglia_->setWordWrap(false);
    griglia_->setAlternatingRowColors(true);
    griglia_->verticalHeader()->hide();
    // Fixed heights and widths: measuring contents would read every row of a long list.
    griglia_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    griglia_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Widths follow the Colonna order; Descrizione then stretches to take the spare width.
    const int larghezze[ModelloFiltroAnag::NumeroColonne] = {30, 130, 300, 120, 120, 60, 50, 90, 50};
    for (int c = 0; c < ModelloFiltroAnag::NumeroColonne; ++c)
        griglia_->setColumnWidth(c, larghezze[c]);
    griglia_->horizontalHeader()->setSectionResizeMode(ModelloFiltroAnag::Descrizione, QHeaderView::Stretch);
    griglia_->installEventFilter(this);
    auto* suggerimento = etichetta(QStringLiteral(" INVIO O DOPPIO CLIC DEL MOUSE SELEZIONA CODICE "), this, griglia_);

    auto* ricerca = new QPushButton(QStringLiteral("RICERCA"), this);
    ricerca->setObjectName(ricerca->text());
    ricerca->setAccessibleName(ricerca->text());
    auto* annulla = new QPushButton(QStringLiteral("ANNULLA"), this);
    annulla->setObjectName(annulla->text());
    annulla->setAccessibleName(annulla->text());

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

    // Tab goes key, grid, the four orderings, then the buttons.
    const QList<QWidget*> ordineTab = QList<QWidget*>{chiave_, griglia_} + QList<QWidget*>(radio.begin(), radio.end())
                                      + QList<QWidget*>{ricerca, annulla};
    for (qsizetype i = 1; i < ordineTab.size(); ++i)
        setTabOrder(ordineTab[i - 1], ordineTab[i]);

    connect(chiave_, &QLineEdit::textChanged, this, &FiltroAnag::ricarica);
    // idToggled fires for the button turned off and the one turned on; only the latter reloads, so
    // a change reloads once.
    connect(ordine_, &QButtonGroup::idToggled, this, [this](int, bool scelta) {
        if (scelta)
            ricarica();
    });
    connect(ricerca, &QPushButton::clicked, this, &FiltroAnag::ricarica);
    connect(annulla, &QPushButton::clicked, this, [this] { termina(QString(), Rejected); });
    connect(griglia_, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) { scegliRiga(indice.row()); });
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& attuale) { modello_->impostaCorrente(attuale.row()); });

    // The first load runs before the dialog is shown, with the key passed in.
    ricarica();
    chiave_->setFocus();
}

void FiltroAnag::ricarica()
{
    QList<RigaFiltro> righe;
    try {
        // On a database error the message is shown and the list comes out empty.
        righe = ElencoFiltroAnag(chiave_->text(), OrdineFiltro(ordine_->checkedId()));
    } catch (const ErroreDatabase& e) {
        ShowChoice(e.testo);
    }
    modello_->imposta(std::move(righe));
    record_->setText(QString::number(modello_->rowCount()));
    // The first row becomes current and selected, which also moves the marker; an empty list
    // leaves no current row.
    if (modello_->rowCount() > 0) {
        griglia_->selectionModel()->setCurrentIndex(modello_->index(0, ModelloFiltroAnag::Codice),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        griglia_->scrollToTop();
    }
}

void FiltroAnag::scegliRiga(int riga)
{
    // An invalid row, such as -1 with no current row, is ignored and the dialog stays open.
    if (riga >= 0 && riga < modello_->rowCount())
        termina(modello_->riga(riga).codice, Accepted);
}

void FiltroAnag::termina(const QString& scelto, DialogCode esito)
{
    scelto_ = scelto;
    articoliCorrenti().chiudi();
    done(esito);
}

void FiltroAnag::reject()
{
    // Esc and closing the window end with "-1", unlike ANNULLA's empty string.
    termina(QStringLiteral("-1"), Rejected);
}

bool FiltroAnag::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
        // Down only moves to the grid; Enter reloads first.
        if (oggetto == chiave_ && (invio || tasto == Qt::Key_Down)) {
            if (invio)
                ricarica();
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

SceltaArticolo ScegliConFiltroAnag(QWidget* padre)
{
    // A QPointer gives a null parent if the widget is gone by the time the picker is asked.
    return [padre = QPointer<QWidget>(padre)](const QString& chiave) {
        FiltroAnag filtro(chiave, padre.data());
        // Blocks until termina ends the dialog, which has set scelto beforehand.
        filtro.exec();
        return filtro.scelto();
    };
}
