/*
 * Writes model 4's keyword lines into the command file. Each sale or return opens with "CLEAR" and
 * "CHIAVE REG", then a "VEND" line with its department, price and description. Discounts and
 * deductions become "PERCA" percent lines, and the receipt closes with "CHIUS T=1".
 */
#include "fiscal/Formati.h"
#include "stock/RegolePrezzi.h"
#include "fiscal/Modelli.h"

namespace {

// "12,5", "25", "1234,56": the shortest form in Italian notation, without thousands.
QString numero(Money importo)
{
    QString testo = importo.toPlain(2);
    // Expects two decimals after the comma: "1234,50" loses one zero and becomes "1234,5", while
    // "25,00" loses both zeros and then the comma, giving "25".
    while (testo.endsWith(u'0'))
        testo.chop(1);
    if (testo.endsWith(u','))
        testo.chop(1);
    return testo;
}

// The description travels between apostrophes, so it cannot hold one.
QString rigaVendita(const RigaCarrello& riga, Money importo)
{
    return QStringLiteral("VEND REP=") + riga.reparto.trimmed() + QStringLiteral(",PREZZO=") + numero(importo)
        + QStringLiteral(",DES='") + QString(riga.descrizione).remove(u'\'') + u'\'';
}

const QStringList NuovoArticolo = {QStringLiteral("CLEAR"), QStringLiteral("CHIAVE REG")};

QStringList deduzione(const Deduzione& d)
{
    // Spaces fill the percent to five characters, and ",SUBTOT" applies it to the subtotal.
    return {QStringLiteral("PERCA ALI=") + TestoPercento(PercentoDi(d.importo, d.subtotale)).rightJustified(5, u' ')
            + QStringLiteral(",SUBTOT")};
}

} // namespace

QStringList Micropos::vendita(const RigaCarrello& riga, int) const
{
    return NuovoArticolo + QStringList{rigaVendita(riga, ImportoVendita(riga))};
}

QStringList Micropos::sconto(const RigaCarrello& riga, int) const
{
    // A surcharge is already in the line's price.
    if (riga.percento < 0)
        return {};
    // Unlike the deductions, this percent has a point and is padded with zeros on the left: 5
    // gives "5.00", then "05.00".
    return {QStringLiteral("PERCA ALI=") + QString::number(riga.percento, 'f', 2).rightJustified(5, u'0')};
}

QStringList Micropos::reso(const RigaCarrello& riga, int) const
{
    return NuovoArticolo + QStringList{rigaVendita(riga, riga.valore()) + QStringLiteral(", RESO")};
}

QStringList Micropos::abbuono(const Deduzione& d) const
{
    return deduzione(d);
}

QStringList Micropos::acconto(const Deduzione& d, bool scontrinoAcconto) const
{
    if (scontrinoAcconto)
        return {};
    return deduzione(d);
}

QStringList Micropos::ticket(const Deduzione& d) const
{
    return deduzione(d);
}

QStringList Micropos::chiusura(const ScontrinoFiscale&, int) const
{
    return {QStringLiteral("CHIUS T=1")};
}
