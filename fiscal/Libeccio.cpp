/*
 * Turns receipt steps into fixed-column lines of model 2's command file. Each article follows a "0
 * 0 0" line and carries a type digit ("1" for a sale, "3" for a return), then the code, unit
 * price, department, description and quantity. Discounts and deductions are type "4" lines holding
 * a percent. The receipt ends with an optional allowance line "5 1" and the payment line "6".
 */
#include "fiscal/Formati.h"
#include "core/Testo.h"
#include "fiscal/Modelli.h"
#include "stock/RegolePrezzi.h"

#include <cmath>

namespace {

// The price the printer multiplies by the quantity; the till sells whole pieces.
Money perPezzo(Money importo, double quantita)
{
    // A quantity of 2.4 rounds to 2 pieces, so 10,00 becomes a unit price of 5,00; a quantity
    // under 0.5 rounds to 0 and the whole amount is kept.
    const qint64 pezzi = std::llround(quantita);
    return pezzi > 0 ? importo.divided(pezzi) : importo;
}

QString prezzo(Money m)
{
    return Colonna(m.toString(2), 10);
}

// A percent in its column of 10 with the decimal comma left out: 10 % reads "1000".
QString valore(double percento)
{
    return Colonna(TestoPercento(percento).remove(u','), 10);
}

QString articolo(const QString& tipo, const RigaCarrello& riga, Money unitario)
{
    return tipo + u' ' + Colonna(riga.codice, 25) + prezzo(unitario) + Colonna(QString::number(NumeroReparto(riga.reparto)), 3)
        + Colonna(riga.descrizione.left(27), 42) + Colonna(TestoNumero(riga.quantita), 10);
}

QStringList deduzione(const Deduzione& d)
{
    // The deduction goes out as a percent of the subtotal it comes off, not as an amount.
    return {QStringLiteral("4 ") + Colonna(QStringLiteral("ABBUONO"), 42) + QStringLiteral("1  0  ") + valore(PercentoDi(d.importo, d.subtotale))};
}

const QString NuovoArticolo = QStringLiteral("0 0 0");

} // namespace

QStringList Libeccio::vendita(const RigaCarrello& riga, int) const
{
    return {NuovoArticolo, articolo(QStringLiteral("1"), riga, perPezzo(ImportoVendita(riga), riga.quantita))};
}

QStringList Libeccio::sconto(const RigaCarrello& riga, int) const
{
    // A surcharge is already in the line's price.
    if (riga.percento < 0)
        return {};
    return {QStringLiteral("4 ") + Colonna(QStringLiteral("SCONTO"), 42) + QStringLiteral("0  0  ") + valore(riga.percento)};
}

QStringList Libeccio::reso(const RigaCarrello& riga, int) const
{
    return {NuovoArticolo, articolo(QStringLiteral("3"), riga, perPezzo(riga.valore(), riga.quantita))};
}

QStringList Libeccio::abbuono(const Deduzione& d) const
{
    return deduzione(d);
}

QStringList Libeccio::acconto(const Deduzione& d, bool scontrinoAcconto) const
{
    // With a receipt of its own the deposit writes nothing, so ComandiScontrino leaves the
    // subtotal unchanged.
    if (scontrinoAcconto)
        return {};
    return deduzione(d);
}

QStringList Libeccio::ticket(const Deduzione& d) const
{
    return deduzione(d);
}

QStringList Libeccio::chiusura(const ScontrinoFiscale& s, int) const
{
    QStringList righe;
    if (!s.percentoAbbuono.trimmed().isEmpty())
        righe << QStringLiteral("5 1 ") + Colonna(s.percentoAbbuono, 27);
    righe << QStringLiteral("6 ") + prezzo(s.incassato) + QString(36, u' ') + QStringLiteral("0  0 ");
    return righe;
}
