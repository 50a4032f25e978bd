/*
 * Implements a modal dialog that lists the serial numbers of one article. The list is loaded once
 * in the constructor into matricole_, and grid row i shows the IMEI of entry i. Enter on the
 * current row first marks that serial as used in the database and then picks it; a double click
 * picks it without marking it. Both paths end in scegli, which stores the IMEI in scelta_ and
 * accepts the dialog. If marking fails, the error is shown and the dialog stays open. Cancel
 * rejects and leaves scelta_ empty.
 */
#include "tables/screens/GestMatr.h"

#include "db/Database.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

GestMatr::GestMatr(const QString& articolo, QWidget* parent) : QDialog(parent), matricole_(MatricoleDi(articolo))
{
    setObjectName(QStringLiteral("GestMatr"));
    setWindowTitle(QStringLiteral("GESTIONE MATRICOLE"));
    setAccessibleName(windowTitle());
    setModal(true);

    auto* suggerimento = new QLabel(QStringLiteral(" INVIO O DOPPIO CLIC DEL MOUSE SELEZIONA IMEI"), this);
    suggerimento->setAccessibleName(suggerimento->text());
    // The row count is taken from the list, so grid row indices and matricole_ indices match,
    // which scegli depends on.
    griglia_ = new QTableWidget(int(matricole_.size()), 1, this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    griglia_->setAccessibleName(suggerimento->text());
    suggerimento->setBuddy(griglia_);
    griglia_->setHorizontalHeaderLabels({QStringLiteral("IMEI")});
    griglia_->horizontalHeader()->setStretchLastSection(true);
    griglia_->verticalHeader()->hide();
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With this off, Tab leaves the grid instead of moving between cells.
    griglia_->setTabKeyNavigation(false);
    for (int i = 0; i < matricole_.size(); ++i)
        griglia_->setItem(i, 0, new QTableWidgetItem(matricole_[i].imei));
    // When the list is empty, any row fails the range check in scegli, so Enter does nothing.
    griglia_->setCurrentCell(0, 0);
    AllInvio(griglia_, [this] { scegli(griglia_->currentRow(), true); });
    connect(griglia_, &QTableWidget::cellDoubleClicked, this, [this](int riga) { scegli(riga, false); });

    auto* annulla = Pulsante(QStringLiteral("ANNULLA"), this);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(suggerimento);
    layout->addWidget(griglia_);
    layout->addWidget(annulla, 0, Qt::AlignRight);
    griglia_->setFocus();
}

void GestMatr::scegli(int riga, bool segnaUsata)
{
    // Guards against -1, which the grid reports when there is no current row, and against any
    // index past the end of the list.
    if (riga < 0 || riga >= matricole_.size())
        return;
    if (segnaUsata) {
        try {
            SegnaMatricolaUsata(matricole_[riga].id);
        } catch (const ErroreDatabase& e) {
            ShowChoice(QStringLiteral("IMPOSSIBILE AGGIORNARE LA MATRICOLA: ") + e.testo);
            // Returning before scelta_ is set leaves nothing chosen and keeps the dialog open, so
            // the user can retry or cancel.
            return;
        }
    }
    scelta_ = matricole_[riga].imei;
    accept();
}
