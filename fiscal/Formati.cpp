/*
 * Formatting helpers shared by the printer models' command builders.
 */
#include "fiscal/Formati.h"

#include "core/Testo.h"
#include "pos/VoceCassa.h"

#include <cmath>

qint64 Centesimi(Money importo)
{
    // Rounding to two decimals first makes the division exact. CentesimiTroncati divides the raw
    // units instead, cutting any fraction of a cent toward zero.
    return importo.rounded(2).units() / 100;
}

qint64 CentesimiTroncati(Money importo)
{
    return importo.units() / 100;
}

double PercentoDi(Money parte, Money totale)
{
    if (totale <= Money())
        return 0;
    // The result is rounded to hundredths of a percent: 25 out of 200 gives 1250, which then
    // becomes 12.5.
    return std::round(double(parte.units()) * 10000.0 / double(totale.units())) / 100.0;
}

int NumeroReparto(const QString& reparto)
{
    return int(std::lround(ValoreNumerico(reparto)));
}

QString Colonna(const QString& testo, int larghezza)
{
    return testo.leftJustified(larghezza, u' ', true);
}

QString DescrizioneBreve(const RigaCarrello& riga, int modello)
{
    // Lines the till did not build (the deposit receipt) carry only their description.
    const QString testo = riga.descrizioneBreve.isEmpty() ? riga.descrizione : riga.descrizioneBreve;
    return Colonna(testo, LarghezzaDescrizioneBreve(modello));
}

Money ImportoVendita(const RigaCarrello& riga)
{
    return riga.percento < 0 ? riga.netto() : riga.lordo();
}
