/*
 * A dialog that works out a price from a net amount, a percentage and VAT, or the net out of an
 * amount, showing the result in a read-only total field. Pressing Enter in the percentage field
 * computes the marked-up total and moves focus to VAT. SCORPORA fills the total from the net and
 * the percentage alone. CONFERMA recomputes the mark-up and accepts, so the caller reads totale()
 * only after the dialog closes with the mark-up applied, even if SCORPORA was pressed before.
 */
#include "documents/screens/Calcolatrice.h"

#include "stock/Prezzi.h"
#include "ui/Controlli.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

double percento(const QLineEdit* c)
{
    // A comma is accepted as the decimal point; text that does not parse counts as zero.
    return c->text().trimmed().replace(u',', u'.').toDouble();
}

} // namespace

Calcolatrice::Calcolatrice(const QString& netto, const QString& iva, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calcolatrice"));
    setAccessibleName(windowTitle());
    auto* g = new QGridLayout(this);
    int riga = 0;
    const auto aggiungi = [&](const QString& etichetta) {
        QLabel* l = nullptr;
        QLineEdit* c = CampoConEtichetta(etichetta, this, &l);
        CampoDaModulo(c);
        CampoNumerico(c);
        g->addWidget(l, riga, 0);
        g->addWidget(c, riga++, 1);
        return c;
    };
    netto_ = aggiungi(QStringLiteral("Netto:"));
    percentuale_ = aggiungi(QStringLiteral("Percentuale:"));
    iva_ = aggiungi(QStringLiteral("Iva:"));
    totale_ = aggiungi(QStringLiteral("Totale:"));
    totale_->setReadOnly(true);
    netto_->setText(netto);
    iva_->setText(iva);
    AllInvio(percentuale_, [this] {
        maggiora();
        MettiFuoco(iva_);
    });
    QPushButton* scorpora = Pulsante(QStringLiteral("SCORPORA"), this);
    QPushButton* conferma = Pulsante(QStringLiteral("CONFERMA"), this);
    connect(scorpora, &QPushButton::clicked, this, [this] { this->scorpora(); });
    connect(conferma, &QPushButton::clicked, this, [this] {
        maggiora();
        accept();
    });
    g->addWidget(scorpora, riga, 0);
    g->addWidget(conferma, riga, 1);
}

QLineEdit* Calcolatrice::campo(const QString& etichetta) const
{
    // Returns the first field whose accessible name equals the label, or null when none does.
    for (QLineEdit* c : {netto_, percentuale_, iva_, totale_})
        if (c->accessibleName() == etichetta)
            return c;
    return nullptr;
}

QString Calcolatrice::totale() const
{
    return totale_->text();
}

void Calcolatrice::maggiora()
{
    const Money netto = ImportoDigitato(netto_);
    // When Maggiora gives no value, the total shows a default Money.
    totale_->setText(Maggiora(netto, percento(percentuale_), percento(iva_), 2).value_or(Money()).toPlain(2));
}

void Calcolatrice::scorpora()
{
    // The VAT field is ignored here.
    totale_->setText(Scorporo(ImportoDigitato(netto_), percento(percentuale_)).toPlain(2));
}
