/*
 * Builds the editing dialog for one lookup table from its descriptor. A QSqlTableModel in
 * manual-submit mode feeds a grid, and the descriptor's column list sets which columns are
 * visible, their captions, their order and their numeric delegates. Edits are stored when the
 * current row changes, through salva. It first sets aside the trailing empty row, checks text
 * lengths and submits, then puts an empty row back at the end. The salvando_ flag keeps the
 * row-change handler from saving again while salva, elimina or chiudi move the cursor themselves.
 */
#include "ui/screens/TabellaAnagrafica.h"

#include "db/Database.h"
#include "ui/Controlli.h"
#include "ui/DelegatoNumerico.h"
#include "ui/Dialoghi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid's model: a number column takes numbers only, whoever sets it, so that no text is
// stored where the till reads a number.
class ModelloTabella : public QSqlTableModel {
public:
    ModelloTabella(const QList<ColonnaTabella>& colonne, QObject* padre) : QSqlTableModel(padre, connessione()), colonne_(colonne) {}

    // Only text edited into a column the descriptor gives decimals for is converted; other roles,
    // columns and value types go straight to the base model. Text that does not parse returns
    // false, so the cell keeps its previous value. With 0 decimals the parsed number is truncated
    // to a qlonglong, otherwise it is stored as a double.
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override
    {
        const int decimali = decimaliDi(indice.column());
        if (ruolo != Qt::EditRole || decimali < 0 || valore.typeId() != QMetaType::QString)
            return QSqlTableModel::setData(indice, valore, ruolo);
        const std::optional<double> numero = NumeroDaCella(valore.toString(), decimali);
        if (!numero)
            return false;
        return QSqlTableModel::setData(indice, decimali == 0 ? QVariant(qlonglong(*numero)) : QVariant(*numero), ruolo);
    }

    // Matches the model's field name against the descriptor's fields ignoring case; -1 means the
    // column is not numeric or not in the descriptor.
    int decimaliDi(int colonna) const
    {
        const QString campo = record().fieldName(colonna);
        for (const ColonnaTabella& c : colonne_)
            if (c.campo.compare(campo, Qt::CaseInsensitive) == 0)
                return c.decimali;
        return -1;
    }

private:
    QList<ColonnaTabella> colonne_;
};

// Nothing typed into a row: the model marks the fields the user set as generated.
bool vuota(const QSqlTableModel& m, int riga)
{
    const QSqlRecord valori = m.record(riga);
    // A cell holding only spaces counts as empty.
    for (int i = 0; i < valori.count(); ++i)
        if (valori.isGenerated(i) && !valori.value(i).toString().trimmed().isEmpty())
            return false;
    return true;
}

// A row added in the grid and not stored yet: the model marks it with "*".
bool nuova(const QSqlTableModel& m, int riga)
{
    return m.headerData(riga, Qt::Vertical).toString() == QStringLiteral("*");
}

} // namespace

TabellaAnagrafica::TabellaAnagrafica(const DescrittoreTabella& descrittore, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), descrittore_(descrittore)
{
    setObjectName(descrittore_.nome);
    setWindowTitle(descrittore_.titoloFinestra.isEmpty() ? descrittore_.titoloGriglia : descrittore_.titoloFinestra);
    setAccessibleName(windowTitle());
    resize(760, 480);

    auto* titolo = new QLabel(descrittore_.titoloGriglia, this);
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));

    modello_ = new ModelloTabella(descrittore_.colonne, this);
    modello_->setTable(NomeTabellaPerModello(descrittore_.tabella));
    // Rows in the order they were entered, as the rest of the program reads them (the
    // warehouses' order is their number), whatever order the engine keeps them in after an edit.
    if (const int id = modello_->fieldIndex(QStringLiteral("ID")); id >= 0)
        modello_->setSort(id, Qt::AscendingOrder);
    // Rows are saved when the user leaves them (see salva), not each time a cell changes.
    modello_->setEditStrategy(QSqlTableModel::OnManualSubmit);
    Seleziona(*modello_);

    griglia_ = new QTableView(this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    griglia_->setModel(modello_);
    griglia_->setAccessibleName(descrittore_.titoloGriglia);
    titolo->setBuddy(griglia_);
    griglia_->verticalHeader()->hide();
    // Every model column starts hidden, so table fields the descriptor does not list never show;
    // only descriptor fields found in the table are revealed below.
    for (int c = 0; c < modello_->columnCount(); ++c)
        griglia_->setColumnHidden(c, true);
    for (int i = 0; i < descrittore_.colonne.size(); ++i) {
        const int c = colonna(descrittore_.colonne[i].campo);
        if (c < 0)
            continue;
        modello_->setHeaderData(c, Qt::Horizontal, descrittore_.colonne[i].didascalia);
        griglia_->setColumnHidden(c, false);
        if (descrittore_.colonne[i].numerica())
            griglia_->setItemDelegateForColumn(c, new DelegatoNumerico(descrittore_.colonne[i].decimali, griglia_));
        // Moving each revealed section to visual position i lays the columns out in the
        // descriptor's order rather than the table's.
        griglia_->horizontalHeader()->moveSection(griglia_->horizontalHeader()->visualIndex(c), i);
    }
    griglia_->horizontalHeader()->setStretchLastSection(true);

    auto* elimina = Pulsante(QStringLiteral("&ELIMINA"), this);
    auto* chiudi = Pulsante(descrittore_.didascaliaChiudi, this);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    connect(elimina, &QPushButton::clicked, this, &TabellaAnagrafica::elimina);
    connect(chiudi, &QPushButton::clicked, this, &TabellaAnagrafica::chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titolo);
    layout->addWidget(griglia_);
    if (!descrittore_.campoDettaglio.isEmpty()) {
        dettaglio_ = new QPlainTextEdit(this);
        dettaglio_->setObjectName(QStringLiteral("Dettaglio"));
        dettaglio_->setReadOnly(true);
        dettaglio_->setMaximumHeight(90);
        dettaglio_->setAccessibleName(descrittore_.campoDettaglio);
        layout->addWidget(dettaglio_);
    }
    zonaExtra_ = new QVBoxLayout;
    layout->addLayout(zonaExtra_);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(elimina);
    pulsanti->addStretch();
    pulsanti->addWidget(chiudi);
    layout->addLayout(pulsanti);

    // Saving can drop and re-add rows, so afterwards the cursor goes back to the same row number
    // and column, clamped to the last row. salvando_ stops that setCurrentIndex from entering the
    // save again. The detail box is refreshed in every case.
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& attuale) {
        if (!salvando_) {
            salvando_ = true;
            const int riga = attuale.row();
            const int colonnaAttuale = attuale.column();
            salva();
            griglia_->setCurrentIndex(modello_->index(std::min(riga, modello_->rowCount() - 1), colonnaAttuale));
            salvando_ = false;
        }
        mostraDettaglio();
    });
    rigaVuotaInFondo();
    // The last row is the empty entry row, so rowCount() - 2 is the last stored one. For example,
    // 5 stored rows plus the empty one give 6, and the grid opens on row 4. With no stored rows,
    // max gives row 0.
    const int riga = descrittore_.apreSullUltima ? std::max(0, modello_->rowCount() - 2) : 0;
    griglia_->setCurrentIndex(modello_->index(riga, colonna(descrittore_.colonne.value(0).campo)));
    griglia_->setFocus();
}

int TabellaAnagrafica::colonna(const QString& campo) const
{
    return modello_->fieldIndex(campo);
}

bool TabellaAnagrafica::ultimaNuovaEVuota() const
{
    const int ultima = modello_->rowCount() - 1;
    // True only when a last row exists, has never been stored and has nothing typed in it.
    return ultima >= 0 && nuova(*modello_, ultima) && vuota(*modello_, ultima);
}

void TabellaAnagrafica::rigaVuotaInFondo()
{
    // The check keeps repeated calls from stacking several empty rows at the end.
    if (!ultimaNuovaEVuota())
        modello_->insertRow(modello_->rowCount());
}

void TabellaAnagrafica::accantonaRigaVuota()
{
    // The empty row at the end is no entry: it is set aside while the others are stored.
    if (ultimaNuovaEVuota())
        modello_->revertRow(modello_->rowCount() - 1);
}

bool TabellaAnagrafica::testoTroppoLungo() const
{
    // A row with at least one changed cell is checked once, on its whole record; the break skips
    // its other columns.
    for (int riga = 0; riga < modello_->rowCount(); ++riga)
        for (int c = 0; c < modello_->columnCount(); ++c)
            if (modello_->isDirty(modello_->index(riga, c))) {
                if (CampoTroppoLungo(descrittore_.tabella, modello_->record(riga)))
                    return true;
                break;
            }
    return false;
}

bool TabellaAnagrafica::salva()
{
    // Reverting the empty new row removes it, so submitAll does not insert a blank record and
    // isDirty ignores it.
    accantonaRigaVuota();
    bool salvata = true;
    if (modello_->isDirty()) {
        // The edits stay in the grid, so that the user can shorten the text and leave the row again.
        if (testoTroppoLungo()) {
            ShowChoice(AvvisoCampoTroppoLungo);
            salvata = false;
        } else if (!modello_->submitAll()) {
            ShowChoice(QStringLiteral("IMPOSSIBILE SALVARE LA RIGA: ") + modello_->lastError().text());
            salvata = false;
        }
    }
    // The empty row is put back whether or not the save succeeded.
    rigaVuotaInFondo();
    return salvata;
}

void TabellaAnagrafica::mostraDettaglio()
{
    if (dettaglio_)
        dettaglio_->setPlainText(modello_->index(griglia_->currentIndex().row(), colonna(descrittore_.campoDettaglio)).data().toString());
}

void TabellaAnagrafica::elimina()
{
    const int riga = griglia_->currentIndex().row();
    // Nothing happens without a current row or unless ShowChoice returns 1.
    if (riga < 0 || ShowChoice(descrittore_.messaggioElimina, QStringLiteral("ELIMINO RECORD"), QStringLiteral("ANNULLA")) != 1)
        return;
    const bool maiSalvata = nuova(*modello_, riga);
    salvando_ = true;
    // A row never stored exists only in the model, so reverting it is enough. A stored row first
    // has the pending edits saved. The empty row that salva adds back is then set aside again, so
    // the submitAll after removeRow carries only the deletion.
    if (maiSalvata) {
        modello_->revertRow(riga);
    } else {
        salva();
        accantonaRigaVuota();
        modello_->removeRow(riga);
        if (!modello_->submitAll())
            ShowChoice(QStringLiteral("IMPOSSIBILE ELIMINARE LA RIGA: ") + modello_->lastError().text());
    }
    // The rows are read again, then the empty entry row is restored before the guard is lifted.
    Seleziona(*modello_);
    rigaVuotaInFondo();
    salvando_ = false;
    // reali counts the rows without the empty one. With dopoEliminaLaSeguente the cursor keeps the
    // deleted row's index, which now holds the following row, clamped to the last real row.
    // Deleting row 3 of 4 leaves reali 3, and the cursor lands on min(3, 2) = 2.
    const int reali = modello_->rowCount() - 1;
    const int nuova = descrittore_.dopoEliminaLaSeguente ? std::min(riga, std::max(0, reali - 1)) : 0;
    griglia_->setCurrentIndex(modello_->index(nuova, colonna(descrittore_.colonne.value(0).campo)));
}

void TabellaAnagrafica::chiudi()
{
    // Guarded so that any row change during the save does not save a second time. If the save
    // fails, the dialog stays open with the edits still in the grid.
    salvando_ = true;
    const bool salvata = salva();
    salvando_ = false;
    if (!salvata)
        return;
    if (descrittore_.rileggiChiudendo)
        Seleziona(*modello_);
    accept();
}
