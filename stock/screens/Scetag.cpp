/*
 * Lists the size tables and returns the one picked. Enter or a double-click stores the current
 * item's text in scelta_ and accepts, while EXIT rejects with scelta_ left empty. NUOVA TAGLIA
 * opens the size-table editor and then rebuilds the list, so a table added there can be picked at
 * once.
 */
#include "stock/screens/Scetag.h"

#include "stock/screens/TabTaglie.h"
#include "tables/TabelleTaglie.h"
#include "ui/Controlli.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Scetag::Scetag(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SCETAG"));
    setWindowTitle(QStringLiteral("SCEGLI TABELLA TAGLIE"));
    setAccessibleName(windowTitle());
    setModal(true);

    auto* avviso = new QLabel(QStringLiteral("TABELLA NON TROVATA SELEZIONARE UNA NUOVA TABELLA"), this);
    avviso->setAccessibleName(avviso->text());
    avviso->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));

    elenco_ = new QListWidget(this);
    elenco_->setObjectName(QStringLiteral("Elenco"));
    elenco_->setAccessibleName(avviso->text());
    avviso->setBuddy(elenco_);
    AllInvio(elenco_, [this] { scegli(); });
    connect(elenco_, &QListWidget::itemDoubleClicked, this, &Scetag::scegli);

    auto* nuova = Pulsante(QStringLiteral("NUOVA TAGLIA"), this);
    auto* esci = Pulsante(QStringLiteral("EXIT"), this);
    connect(nuova, &QPushButton::clicked, this, [this] {
        // Modal on top of this dialog; the list is rebuilt whatever the editor did.
        TabTaglie tabelle(this);
        tabelle.exec();
        riempi();
    });
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(nuova);
    pulsanti->addWidget(esci);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(avviso);
    layout->addWidget(elenco_);
    layout->addLayout(pulsanti);
    riempi();
    elenco_->setFocus();
}

void Scetag::riempi()
{
    elenco_->clear();
    elenco_->addItems(ElencoTabelleTaglie());
    // On an empty list there is no current item, and scegli then does nothing.
    elenco_->setCurrentRow(0);
}

void Scetag::scegli()
{
    if (const QListWidgetItem* voce = elenco_->currentItem()) {
        scelta_ = voce->text();
        accept();
    }
}
