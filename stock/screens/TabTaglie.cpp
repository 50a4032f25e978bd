/*
 * Edits the size-and-colour table in a grid backed by a QSqlTableModel that holds every change
 * until submitted. Rows are checked and submitted together when the user moves to another row,
 * before a deletion and on closing. A never-saved row is always kept at the bottom for new
 * entries; an untouched one is reverted before each save and added back after. The salvando_ flag
 * stops the row-change handler from saving again while the dialog itself moves the cursor, saves
 * or edits rows. Duplicating copies every column except the code into the bottom row, which then
 * waits for the user to type a code.
 */
#include "stock/screens/TabTaglie.h"

#include "db/Database.h"
#include "tables/TabelleTaglie.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString InserireCodice = QStringLiteral("Inserire un nuovo codice e salvare");

// The code a row is stored under, as the database has it until the row is saved.
class ModelloTaglie : public QSqlTableModel {
public:
    using QSqlTableModel::QSqlTableModel;
    // primaryValues gives the key as last read from the database, so a row whose code was edited
    // is still known by its stored code.
    QString codiceSalvato(int riga) const { return primaryValues(riga).value(0).toString(); }
};

} // namespace

TabTaglie::TabTaglie(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TabTaglie"));
    setWindowTitle(QStringLiteral("TABELLA TAGLIE E COLORI"));
    setAccessibleName(windowTitle());
    setModal(true);
    resize(1000, 500);

    modello_ = new ModelloTaglie(this, connessione());
    modello_->setTable(NomeTabellaPerModello(QStringLiteral("tagclr")));
    // Rows are saved when the user leaves them (see salva), where every refusal is told.
    modello_->setEditStrategy(QSqlTableModel::OnManualSubmit);
    modello_->setSort(0, Qt::AscendingOrder);
    Seleziona(*modello_);
    // Column 0 holds the code; the others are headed from D0, so column 3 reads "D2".
    modello_->setHeaderData(0, Qt::Horizontal, QStringLiteral("ID"));
    for (int i = 1; i < modello_->columnCount(); ++i)
        modello_->setHeaderData(i, Qt::Horizontal, QStringLiteral("D%1").arg(i - 1));

    griglia_ = new QTableView(this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    griglia_->setAccessibleName(windowTitle());
    griglia_->setModel(modello_);
    griglia_->horizontalHeader()->setDefaultSectionSize(48);
    griglia_->setColumnWidth(0, 110);

    auto* cancella = Pulsante(QStringLiteral("&Cancella"), this);
    auto* duplica = Pulsante(QStringLiteral("&Duplica"), this);
    auto* chiudi = Pulsante(QStringLiteral("CHIUDI"), this);
    connect(cancella, &QPushButton::clicked, this, &TabTaglie::cancella);
    connect(duplica, &QPushButton::clicked, this, &TabTaglie::duplica);
    connect(chiudi, &QPushButton::clicked, this, &TabTaglie::chiudi);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cancella);
    pulsanti->addWidget(duplica);
    pulsanti->addStretch();
    pulsanti->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_);
    layout->addLayout(pulsanti);

    // The save runs after the cursor has already moved, and only when the user moved it. The
    // target is clamped because reverting and re-adding the bottom row can leave fewer rows. If
    // the save fails the cursor stays where the user went, or on the row salva moved it to.
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& attuale) {
        if (salvando_)
            return;
        const int riga = attuale.row();
        const int colonna = attuale.column();
        if (salva(false))
            vaiA(std::min(riga, modello_->rowCount() - 1), colonna);
    });
    rigaVuotaInFondo();
    vaiA(0, 0);
    griglia_->setFocus();
}

bool TabTaglie::nuova(int riga) const
{
    // QSqlTableModel heads an inserted, not yet submitted row with "*".
    return modello_->headerData(riga, Qt::Vertical).toString() == QStringLiteral("*");
}

bool TabTaglie::vuota(int riga) const
{
    // Only fields marked to be generated count, so a value the model would never write does not
    // make the row non-empty.
    const QSqlRecord valori = modello_->record(riga);
    for (int i = 0; i < valori.count(); ++i)
        if (valori.isGenerated(i) && !valori.value(i).toString().trimmed().isEmpty())
            return false;
    return true;
}

void TabTaglie::rigaVuotaInFondo()
{
    // One row waiting for an entry at a time: a copy still without its code is that row.
    const int ultima = modello_->rowCount() - 1;
    if (ultima < 0 || !nuova(ultima))
        modello_->insertRow(modello_->rowCount());
}

void TabTaglie::accantonaRigaVuota()
{
    const int ultima = modello_->rowCount() - 1;
    // Reverting an inserted row removes it, so an empty pending row is never checked or submitted.
    if (ultima >= 0 && nuova(ultima) && vuota(ultima))
        modello_->revertRow(ultima);
}

void TabTaglie::vaiA(int riga, int colonna)
{
    // The previous value is restored rather than cleared, so a call nested inside salva or
    // cancella keeps their guard in place.
    const bool prima = salvando_;
    salvando_ = true;
    griglia_->setCurrentIndex(modello_->index(riga, colonna));
    salvando_ = prima;
}

bool TabTaglie::salva(bool obbligatorio)
{
    const bool prima = salvando_;
    salvando_ = true;
    accantonaRigaVuota();
    bool salvata = true;
    try {
        QStringList codici;
        // Codes come from the edited values of every row, so two unsaved rows both given the same
        // code (say "44") are caught even if each passes VerificaTabellaTaglie alone.
        for (int riga = 0; riga < modello_->rowCount(); ++riga)
            codici << modello_->record(riga).value(0).toString();
        for (int riga = 0; riga < modello_->rowCount() && salvata; ++riga) {
            bool cambiata = false;
            for (int c = 0; c < modello_->columnCount() && !cambiata; ++c)
                cambiata = modello_->isDirty(modello_->index(riga, c));
            if (!cambiata)
                continue;
            const QSqlRecord valori = modello_->record(riga);
            // A new row passes an empty stored code; a saved row passes the code it has in the
            // database.
            EsitoTabellaTaglie esito = VerificaTabellaTaglie(nuova(riga) ? QString() : static_cast<ModelloTaglie*>(modello_)->codiceSalvato(riga), valori);
            if (esito == EsitoTabellaTaglie::Valida && codici.count(valori.value(0).toString()) > 1)
                esito = EsitoTabellaTaglie::CodiceEsistente;
            switch (esito) {
            case EsitoTabellaTaglie::Valida:
                continue;
            // Only when closing or deleting does a copy without a code stop the user; on a row
            // change it is left as it is and the save fails.
            case EsitoTabellaTaglie::SenzaCodice:
                // A copy waits for its code while the user looks elsewhere; it is never stored without one.
                if (obbligatorio) {
                    ShowChoice(InserireCodice);
                    vaiA(riga, 0);
                }
                break;
            case EsitoTabellaTaglie::CodiceEsistente:
                ShowChoice(QStringLiteral("IL CODICE %1 ESISTE GIA': INSERIRE UN ALTRO CODICE").arg(valori.value(0).toString()));
                vaiA(riga, 0);
                break;
            case EsitoTabellaTaglie::TroppoLunga:
                ShowChoice(AvvisoCampoTroppoLungo);
                vaiA(riga, modello_->fieldIndex(CampoTroppoLungo(QStringLiteral("tagclr"), valori).value_or(QStringLiteral("ID"))));
                break;
            }
            // Every outcome except Valida ends here, so checking stops at the first refused row
            // and nothing is submitted.
            salvata = false;
        }
        if (salvata && modello_->isDirty() && !modello_->submitAll()) {
            ShowChoice(QStringLiteral("IMPOSSIBILE SALVARE LA TABELLA TAGLIE: ") + modello_->lastError().text());
            salvata = false;
        }
    } catch (const ErroreDatabase& e) {
        ShowChoice(QStringLiteral("IMPOSSIBILE SALVARE LA TABELLA TAGLIE: ") + e.testo);
        salvata = false;
    }
    // The bottom row is added back whatever the outcome.
    rigaVuotaInFondo();
    salvando_ = prima;
    return salvata;
}

void TabTaglie::cancella()
{
    const int riga = griglia_->currentIndex().row();
    if (riga < 0)
        return;
    const int colonna = griglia_->currentIndex().column();
    salvando_ = true;
    if (nuova(riga)) {
        // Never stored: the row simply goes (the empty row comes back at the end).
        modello_->revertRow(riga);
    } else if (salva(true)) {
        accantonaRigaVuota();
        modello_->removeRow(riga);
        if (!modello_->submitAll())
            ShowChoice(QStringLiteral("IMPOSSIBILE CANCELLARE LA TABELLA TAGLIE: ") + modello_->lastError().text());
        // The table is read again so the grid shows what the database now holds.
        Seleziona(*modello_);
    }
    rigaVuotaInFondo();
    salvando_ = false;
    vaiA(std::min(riga, modello_->rowCount() - 1), colonna);
}

void TabTaglie::duplica()
{
    const int riga = griglia_->currentIndex().row();
    // A missing selection, or the untouched bottom row, leaves nothing to copy.
    if (riga < 0 || (nuova(riga) && vuota(riga))) {
        // A shop without size tables writes its first one in the empty row.
        ShowChoice(QStringLiteral("NESSUNA TABELLA DA DUPLICARE: SCRIVERE CODICE E TAGLIE NELLA RIGA VUOTA IN FONDO"));
        vaiA(modello_->rowCount() - 1, 0);
        griglia_->setFocus();
        return;
    }
    const QSqlRecord origine = modello_->record(riga);
    salvando_ = true;
    // The copy takes the place of the empty row at the end.
    int copia = modello_->rowCount() - 1;
    if (copia < 0 || !nuova(copia) || !vuota(copia)) {
        copia = modello_->rowCount();
        modello_->insertRow(copia);
    }
    // Column 0 stays empty, so the copy fails the check as SenzaCodice until the user gives it a
    // code.
    for (int c = 1; c < modello_->columnCount(); ++c)
        modello_->setData(modello_->index(copia, c), origine.value(c));
    salvando_ = false;
    ShowChoice(InserireCodice);
    vaiA(copia, 0);
    griglia_->setFocus();
}

void TabTaglie::chiudi()
{
    // Closing is refused while any row fails its check or cannot be submitted.
    if (!salva(true))
        return;
    Seleziona(*modello_);
    accept();
}
