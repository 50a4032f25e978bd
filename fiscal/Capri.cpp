#include "fiscal/Formati.h"
#include "fiscal/Modelli.h"

#include <cmath>

namespace {

QString sequenza(int numero)
{
    return QStringLiteral("%1").arg(numero, 3, 10, QChar(u'0'));
}

QString importo(Money m)
{
    return QStringLiteral("%1").arg(Centesimi(m), 8, 10, QChar(u'0'));
}

// The message bodies have fixed positions: the department always takes two digits.
QString reparto(const RigaCarrello& riga)
{
    return QStringLiteral("%1").arg(NumeroReparto(riga.reparto), 2, 10, QChar(u'0'));
}

// Every item and total of the receipt is announced by the message "F".
QStringList annunciato(const QString& corpo)
{
    return {QStringLiteral("F"), corpo};
}

QString troppo(const QString& cosa, Money m)
{
    return QStringLiteral("IL MISURATORE FISCALE CAPRI NON ACCETTA IMPORTI OLTRE 327,67 €: %1 € %2. SCONTRINO NON INVIATO")
        .arg(cosa, m.toString(2));
}

// The discount message carries a whole percent only: a line whose discount it cannot give to the
// cent goes as one item at its net amount, without the message.
bool scontoInMessaggio(const RigaCarrello& riga)
{
    if (riga.percento != std::round(riga.percento))
        return false;
    return riga.lordo().percentRounded(riga.percento) == riga.sconto.rounded();
}

} // namespace

QString Capri::controlla(const ScontrinoFiscale& s) const
{
    auto oltre = [](Money m) { return Centesimi(m) > MassimoCentesimi; };
    for (int i = 0; i < s.righe.size(); ++i) {
        const RigaCarrello& r = s.righe[i];
        const Money m = r.reso() ? -r.netto() : r.lordo();
        if (oltre(m))
            return troppo(QStringLiteral("RIGA %1 %2").arg(i + 1).arg(r.descrizione.trimmed()), m);
    }
    const QList<std::pair<QString, Money>> deduzioni = {
        {QStringLiteral("ABBUONO"), s.abbuono}, {QStringLiteral("ACCONTO"), s.acconto}, {QStringLiteral("TICKET"), s.ticket}};
    for (const auto& [cosa, m] : deduzioni)
        if (oltre(m))
            return troppo(cosa, m);
    return {};
}

QStringList Capri::vendita(const RigaCarrello& riga, int numero) const
{
    // The message has no quantity: the line goes as one item for its whole amount.
    const Money m = scontoInMessaggio(riga) ? riga.lordo() : riga.netto();
    return annunciato(sequenza(numero) + u'R' + reparto(riga) + DescrizioneBreve(riga, 1) + importo(m));
}

QStringList Capri::sconto(const RigaCarrello& riga, int numero) const
{
    if (!scontoInMessaggio(riga))
        return {};
    const QString segno = riga.percento > 0 ? QStringLiteral("0") : QStringLiteral("1");
    const auto percento = std::lround(std::abs(riga.percento));
    return {sequenza(numero) + u'I' + segno + u'0' + QStringLiteral("%1").arg(percento, 2, 10, QChar(u'0'))};
}

QStringList Capri::reso(const RigaCarrello& riga, int numero) const
{
    return annunciato(sequenza(numero) + u'r' + reparto(riga) + importo(riga.valore()));
}

QStringList Capri::abbuono(const Deduzione& d) const
{
    return annunciato(sequenza(d.numero) + u'S' + importo(d.importo));
}

QStringList Capri::acconto(const Deduzione& d, bool) const
{
    return {sequenza(d.numero) + u'S' + importo(d.importo)};
}

QStringList Capri::ticket(const Deduzione& d) const
{
    return acconto(d, false);
}

QStringList Capri::chiusura(const ScontrinoFiscale& s, int numero) const
{
    return annunciato(sequenza(numero) + QStringLiteral("T00") + importo(s.incassato));
}
