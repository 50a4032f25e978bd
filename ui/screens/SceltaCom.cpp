/*
 * Shows a modal list of towns, one fixed-width line per Comune. Choosing a line writes its
 * postcode, name and province into the three fields the caller passed, then accepts the dialog.
 * The dialog does not own those fields, so they must outlive it; Escape leaves them untouched.
 */
#include "ui/screens/SceltaCom.h"

#include "ui/Controlli.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

SceltaCom::SceltaCom(const QList<Comune>& comuni, QLineEdit* cap, QLineEdit* citta, QLineEdit* provincia, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      comuni_(comuni), cap_(cap), citta_(citta), provincia_(provincia)
{
    setObjectName(QStringLiteral("SceltaCom"));
    setWindowTitle(QStringLiteral("Selezionare il comune:"));
    setAccessibleName(windowTitle());
    setModal(true);

    auto* suggerimento = new QLabel(QStringLiteral("INVIO PER SELEZIONARE     -     ESC PER ANNULLARE"), this);
    elenco_ = new QListWidget(this);
    elenco_->setObjectName(QStringLiteral("Elenco"));
    elenco_->setAccessibleName(windowTitle());
    // A fixed-pitch font makes the padded columns line up.
    elenco_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const Comune& c : comuni_)
        elenco_->addItem(Riga(c));
    // Row 0 is made current so Enter picks the first town without any movement.
    elenco_->setCurrentRow(0);
    AllInvio(elenco_, [this] { scegli(); });
    suggerimento->setBuddy(elenco_);
    connect(elenco_, &QListWidget::itemDoubleClicked, this, &SceltaCom::scegli);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(elenco_);
    layout->addWidget(suggerimento);
    resize(520, 360);
    elenco_->setFocus();
}

QString SceltaCom::Riga(const Comune& comune)
{
    // Each part is padded or cut to 5, 40 and 2 characters: cap "10100", nome "Torino" and
    // provincia "TO" give a line of 5+1+40+1+2 = 49 characters.
    return comune.cap.leftJustified(5, u' ', true) + u' ' + comune.nome.leftJustified(40, u' ', true) + u' '
        + comune.provincia.leftJustified(2, u' ', true);
}

void SceltaCom::scegli()
{
    const int riga = elenco_->currentRow();
    // List rows match the comuni_ indices because they were added in the same order; on an empty
    // list the row is -1 and the method returns here.
    if (riga < 0 || riga >= comuni_.size())
        return;
    const Comune& c = comuni_[riga];
    cap_->setText(c.cap.left(5));
    // left(40) matches the width shown in the list, and trimmed drops spaces around the name.
    citta_->setText(c.nome.left(40).trimmed());
    provincia_->setText(c.provincia.left(2));
    accept();
}
