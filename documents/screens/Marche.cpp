/*
 * A dialog of two tick lists, brands and seasons, built from the texts the caller passes.
 * "INSERISCI" emits the ticked texts of both lists through the inserisci signal and leaves the
 * dialog open, so it can be pressed again with other ticks. "SELEZIONA TUTTO" ticks every entry of
 * both lists, and "FINE" closes the dialog with accept.
 */
#include "documents/screens/Marche.h"

#include "ui/Controlli.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// A flat list with one unticked top-level item per text, in the given order; the title is both
// header and accessible name, so the list can be found by its caption.
QTreeWidget* albero(const QString& titolo, const QStringList& voci, QWidget* padre)
{
    auto* a = new QTreeWidget(padre);
    a->setHeaderLabel(titolo);
    a->setAccessibleName(titolo);
    a->setRootIsDecorated(false);
    for (const QString& v : voci) {
        auto* n = new QTreeWidgetItem(a, {v});
        n->setCheckState(0, Qt::Unchecked);
    }
    return a;
}

// The texts of the ticked top-level items in list order, or an empty list when none is ticked.
QStringList spuntati(const QTreeWidget* a)
{
    QStringList s;
    for (int i = 0; i < a->topLevelItemCount(); ++i)
        if (a->topLevelItem(i)->checkState(0) == Qt::Checked)
            s << a->topLevelItem(i)->text(0);
    return s;
}

} // namespace

Marche::Marche(const QStringList& marche, const QStringList& stagioni, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Marche"));
    setAccessibleName(windowTitle());
    marche_ = albero(QStringLiteral("MARCHE"), marche, this);
    stagioni_ = albero(QStringLiteral("STAGIONI"), stagioni, this);
    QPushButton* inserisci = Pulsante(QStringLiteral("INSERISCI"), this);
    QPushButton* tutto = Pulsante(QStringLiteral("SELEZIONA TUTTO"), this);
    QPushButton* fine = Pulsante(QStringLiteral("FINE"), this);
    connect(inserisci, &QPushButton::clicked, this, [this] { emit this->inserisci(spuntati(marche_), spuntati(stagioni_)); });
    connect(tutto, &QPushButton::clicked, this, [this] {
        for (QTreeWidget* a : {marche_, stagioni_})
            for (int i = 0; i < a->topLevelItemCount(); ++i)
                a->topLevelItem(i)->setCheckState(0, Qt::Checked);
    });
    connect(fine, &QPushButton::clicked, this, &QDialog::accept);
    auto* g = new QGridLayout(this);
    g->addWidget(marche_, 0, 0);
    g->addWidget(stagioni_, 0, 1, 1, 2);
    g->addWidget(inserisci, 1, 0);
    g->addWidget(tutto, 1, 1);
    g->addWidget(fine, 1, 2);
}
