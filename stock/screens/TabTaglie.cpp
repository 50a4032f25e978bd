#include "stock/screens/TabTaglie.h"

#include "db/Database.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

bool entraNelleColonne(const QSqlRecord& valori)
{
    if (!CampoTroppoLungo(QStringLiteral("tagclr"), valori))
        return true;
    ShowChoice(AvvisoCampoTroppoLungo);
    return false;
}

// A size table is stored only once it has a code: a duplicated row waits in the grid until then.
class ModelloTaglie : public QSqlTableModel {
public:
    using QSqlTableModel::QSqlTableModel;

protected:
    bool insertRowIntoTable(const QSqlRecord& valori) override
    {
        return !valori.value(0).toString().trimmed().isEmpty() && entraNelleColonne(valori)
            && QSqlTableModel::insertRowIntoTable(valori);
    }
    bool updateRowInTable(int riga, const QSqlRecord& valori) override
    {
        if (valori.isGenerated(0) && valori.value(0).toString().trimmed().isEmpty())
            return false;
        return entraNelleColonne(valori) && QSqlTableModel::updateRowInTable(riga, valori);
    }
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
    modello_->setEditStrategy(QSqlTableModel::OnRowChange);
    modello_->select();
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
    griglia_->setFocus();
}

void TabTaglie::cancella()
{
    const int riga = griglia_->currentIndex().row();
    if (riga < 0)
        return;
    modello_->removeRow(riga);
    modello_->select();
}

void TabTaglie::duplica()
{
    const int riga = griglia_->currentIndex().row();
    if (riga < 0)
        return;
    modello_->submit();
    const QSqlRecord origine = modello_->record(riga);
    const int nuova = modello_->rowCount();
    modello_->insertRow(nuova);
    for (int c = 1; c < modello_->columnCount(); ++c)
        modello_->setData(modello_->index(nuova, c), origine.value(c));
    ShowChoice(QStringLiteral("Inserire un nuovo codice e salvare"));
    griglia_->setCurrentIndex(modello_->index(nuova, 0));
    griglia_->setFocus();
}

void TabTaglie::chiudi()
{
    modello_->submit();
    modello_->select();
    accept();
}
