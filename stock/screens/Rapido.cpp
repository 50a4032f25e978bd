/*
 * Edits the article archive as a flat grid. ModelloRapido keeps the loaded rows plus one empty row
 * at the end, marks in cambiate_ each row the user edits, and saves a marked row only through
 * salva. Rapido calls it when the current row moves to another row, when the ordering changes and
 * when the screen closes. A save that fails is told, and the cursor is sent back to that row. The
 * tornando_ flag stops the moves Rapido makes itself, during a reload or that return, from
 * triggering another save.
 */
#include "stock/screens/Rapido.h"

#include "core/Sessione.h"
#include "db/Database.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/Controlli.h"
#include "ui/DelegatoNumerico.h"
#include "ui/Dialoghi.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// One caption per Colonna value in enum order, thirteen in all, so headerData can index the list
// by section.
const QStringList Titoli = {"Codice", "Descrizione", "UM", "Iva", "Pr.Costo", "Listino", "Pr.Ven.",
                            "Fornitore", "Marca", "Categoria", "Vest", "Stag", "Tab.Tag."};

// Points into the row itself, so setData writes through the pointer and data reads through it. It
// gives nullptr for the Iva and price columns, which the callers then try in turn.
QString* testoDi(RigaRapida& r, int colonna)
{
    switch (colonna) {
    case ModelloRapido::Codice: return &r.Codice;
    case ModelloRapido::Descrizione: return &r.Descrizione;
    case ModelloRapido::UM: return &r.UM;
    case ModelloRapido::Fornitore: return &r.F1;
    case ModelloRapido::Marca: return &r.Marca;
    case ModelloRapido::Categoria: return &r.Categ;
    case ModelloRapido::Vestibilita: return &r.UDB;
    case ModelloRapido::Stagione: return &r.Stagione;
    case ModelloRapido::TabTag: return &r.TabTag;
    default: return nullptr;
    }
}

// The three price columns as Money fields of the row; nullptr for every other column.
Money* importoDi(RigaRapida& r, int colonna)
{
    switch (colonna) {
    case ModelloRapido::Costo: return &r.Acquisto;
    case ModelloRapido::Listino: return &r.Cons;
    case ModelloRapido::Vendita: return &r.V1Iva;
    default: return nullptr;
    }
}

// The grid shows an amount as its units divided by Money::Scala. setData multiplies back and
// rounds with llround, so a typed amount keeps only whole units.
double numero(Money m)
{
    return double(m.units()) / double(Money::Scala);
}

// A row never saved (no barcode) with a blank code and description. A row typed only in the other
// columns still counts as empty, and salva drops its change without saving.
bool vuota(const RigaRapida& r)
{
    return r.CodBarre == 0 && r.Codice.trimmed().isEmpty() && r.Descrizione.trimmed().isEmpty();
}

} // namespace

ModelloRapido::ModelloRapido(QObject* padre) : QAbstractTableModel(padre)
{
    righe_ << RigaRapida{};
}

void ModelloRapido::imposta(QList<RigaRapida> righe)
{
    // After a reset the row numbers in cambiate_ no longer match, so the marks go with the old
    // rows. The new list gets its own empty line.
    beginResetModel();
    righe_ = std::move(righe);
    righe_ << RigaRapida{};
    cambiate_.clear();
    endResetModel();
}

EsitoRigaRapida ModelloRapido::salva(int r)
{
    // A row out of range or not marked has nothing pending and counts as saved.
    if (r < 0 || r >= righe_.size() || !cambiate_.contains(r))
        return EsitoRigaRapida::Salvata;
    if (vuota(righe_[r])) {
        cambiate_.remove(r);
        return EsitoRigaRapida::Salvata;
    }
    // The save works on a copy. When it fails, the row stays as typed and still marked, so the
    // user can correct it and leaving it tries again.
    RigaRapida copia = righe_[r];
    const EsitoRigaRapida esito = SalvaRigaRapida(copia);
    if (esito == EsitoRigaRapida::Salvata) {
        righe_[r] = copia;
        cambiate_.remove(r);
        // Whatever the save wrote into the copy may touch any column, so the whole row is
        // repainted.
        emit dataChanged(index(r, 0), index(r, NumeroColonne - 1));
    }
    return esito;
}

int ModelloRapido::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(righe_.size());
}

QVariant ModelloRapido::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= rowCount() || (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole))
        return {};
    // A copy, because testoDi and importoDi take a non-const row and this method is const.
    RigaRapida r = righe_[indice.row()];
    const int c = indice.column();
    if (const QString* t = testoDi(r, c))
        return *t;
    if (c == Iva)
        return r.Iva;
    if (const Money* m = importoDi(r, c))
        return numero(*m);
    return {};
}

bool ModelloRapido::setData(const QModelIndex& indice, const QVariant& valore, int ruolo)
{
    if (!indice.isValid() || ruolo != Qt::EditRole || indice.row() >= rowCount())
        return false;
    const int r = indice.row();
    RigaRapida& riga = righe_[r];
    const int c = indice.column();
    if (QString* t = testoDi(riga, c)) {
        // Retyping the same text is no change and leaves the row unmarked. The Iva and price
        // columns mark the row whatever the value.
        if (*t == valore.toString())
            return false;
        *t = valore.toString();
    } else if (c == Iva) {
        riga.Iva = valore.toDouble();
    } else if (Money* m = importoDi(riga, c)) {
        *m = Money::fromUnits(std::llround(valore.toDouble() * double(Money::Scala)));
    } else {
        return false;
    }
    cambiate_.insert(r);
    emit dataChanged(indice, indice);
    // The empty line took an entry: a new empty one waits below it.
    if (r == righe_.size() - 1) {
        beginInsertRows({}, r + 1, r + 1);
        righe_ << RigaRapida{};
        endInsertRows();
    }
    return true;
}

Qt::ItemFlags ModelloRapido::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // A saved article keeps its code: its variants and movements are filed under it.
    if (indice.column() == Codice && righe_[indice.row()].CodBarre != 0)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant ModelloRapido::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    if (verso == Qt::Horizontal && ruolo == Qt::DisplayRole && sezione >= 0 && sezione < Titoli.size())
        return Titoli[sezione];
    return QAbstractTableModel::headerData(sezione, verso, ruolo);
}

Rapido::Rapido(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Rapido"));
    setWindowTitle(QStringLiteral("INSERIMENTO RAPIDO"));
    setAccessibleName(windowTitle());

    auto* titolo = new QLabel(QStringLiteral("LISTA ARTICOLI"), this);
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    modello_ = new ModelloRapido(this);
    griglia_ = new QTableView(this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    griglia_->setAccessibleName(titolo->text());
    griglia_->setModel(modello_);
    titolo->setBuddy(griglia_);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing, so the user types straight over a cell.
    griglia_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    griglia_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    griglia_->verticalHeader()->setDefaultSectionSize(griglia_->fontMetrics().height() + 8);
    griglia_->setColumnWidth(ModelloRapido::Descrizione, 260);
    // VAT with two decimals, the three prices with the session's decimals.
    griglia_->setItemDelegateForColumn(ModelloRapido::Iva, new DelegatoNumerico(2, griglia_));
    for (int c : {ModelloRapido::Costo, ModelloRapido::Listino, ModelloRapido::Vendita})
        griglia_->setItemDelegateForColumn(c, new DelegatoNumerico(sessione().Decimali, griglia_));
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& attuale, const QModelIndex& precedente) {
                // Only a change of row saves: moving across the columns of the same line does not,
                // and the moves Rapido makes itself are skipped.
                if (!tornando_ && precedente.isValid() && attuale.row() != precedente.row())
                    salvaRiga(precedente.row());
            });

    auto* gruppo = new QGroupBox(QStringLiteral(" ORDINA PER:"), this);
    gruppo->setAccessibleName(gruppo->title());
    auto* opzioni = new QHBoxLayout(gruppo);
    ordine_ = new QButtonGroup(this);
    const QList<std::pair<QString, OrdineFiltro>> voci = {{QStringLiteral("CODICE"), OrdineFiltro::Codice},
                                                          {QStringLiteral("DESCRIZIONE"), OrdineFiltro::Descrizione},
                                                          {QStringLiteral("MARCA"), OrdineFiltro::Marca},
                                                          {QStringLiteral("CATEGORIA"), OrdineFiltro::Categoria}};
    for (const auto& [didascalia, ordine] : voci) {
        auto* b = new QRadioButton(didascalia, gruppo);
        b->setObjectName(didascalia);
        b->setAccessibleName(didascalia);
        ordine_->addButton(b, int(ordine));
        opzioni->addWidget(b);
    }
    ordine_->button(int(OrdineFiltro::Descrizione))->setChecked(true);
    connect(ordine_, &QButtonGroup::idClicked, this, [this] {
        // The pending row is saved before the reload, which would otherwise discard its mark. When
        // the save fails, the list stays in the old order even though the new option is already
        // checked.
        const int r = griglia_->currentIndex().row();
        if (salvaRiga(r))
            carica();
    });

    QPushButton* fine = Pulsante(QStringLiteral("F I N E"), this);
    fine->setMinimumHeight(36);
    connect(fine, &QPushButton::clicked, this, &Rapido::fine);
    auto* basso = new QHBoxLayout;
    basso->addWidget(gruppo, 1);
    basso->addWidget(fine);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titolo);
    layout->addWidget(griglia_, 1);
    layout->addLayout(basso);
    if (QScreen* schermo = screen())
        resize(schermo->availableGeometry().size() * 0.85);
    carica();
}

void Rapido::carica()
{
    QList<RigaRapida> righe;
    if (!EseguitoSuArchivio(QStringLiteral("LA LETTURA DEGLI ARTICOLI"),
                            [&] { righe = ElencoRapido(OrdineFiltro(ordine_->checkedId())); }, true))
        return;
    // The reset moves the current row. Without the flag, the old row number would be saved against
    // the new list.
    tornando_ = true;
    modello_->imposta(std::move(righe));
    tornando_ = false;
    // Starts on the first cell, which is the empty line when the archive has no articles.
    griglia_->setCurrentIndex(modello_->index(0, 0));
}

bool Rapido::salvaRiga(int riga)
{
    // A negative row (no current cell) or an unmarked one has nothing to save.
    if (riga < 0 || !modello_->cambiata(riga))
        return true;
    EsitoRigaRapida esito = EsitoRigaRapida::Salvata;
    const bool fatto = EseguitoSuArchivio(QStringLiteral("IL SALVATAGGIO DELL'ARTICOLO"), [&] { esito = modello_->salva(riga); });
    if (fatto && esito == EsitoRigaRapida::Salvata)
        return true;
    // When the archive call itself failed, no message is added here. An outcome other than
    // CodiceEsistente is taken as a missing code.
    if (fatto)
        ShowChoice(esito == EsitoRigaRapida::CodiceEsistente
                       ? QStringLiteral("CODICE GIA' PRESENTE IN ARCHIVIO: CORREGGERE IL CODICE DELLA RIGA")
                       : QStringLiteral("MANCA IL CODICE DELL'ARTICOLO: INDICARLO NELLA RIGA"));
    // The line stays to be corrected: back to it once the view has finished moving.
    QTimer::singleShot(0, this, [this, riga] {
        // The flag keeps this move from saving the row the user had gone to.
        tornando_ = true;
        griglia_->setCurrentIndex(modello_->index(riga, ModelloRapido::Codice));
        tornando_ = false;
        griglia_->setFocus();
    });
    return false;
}

void Rapido::fine()
{
    // The cell being typed in counts as entered: its editor hands its text over as it loses the focus.
    griglia_->setFocus();
    // A row that cannot be saved keeps the dialog open.
    if (!salvaRiga(griglia_->currentIndex().row()))
        return;
    accept();
}

void Rapido::reject()
{
    // Escape and the close button go through the same save as F I N E, so the dialog never closes
    // over a row that failed to save.
    fine();
}
