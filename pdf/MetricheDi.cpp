/*
 * Picks a face from TabellaMetriche, which holds four styles per family in the order Times New
 * Roman (0), Courier New (1), Arial (2) and Symbol (3). For example, bold Courier New is entry 1 *
 * 4 + 1 = 5.
 */
#include "pdf/MetricheFont.h"

const MetricheFont& MetricheDi(const QString& famiglia, int stile)
{
    const QString nome = famiglia.toUpper().remove(u' ');
    const int famigliaIndice = nome == QLatin1String("TIMESNEWROMAN") ? 0
        : nome == QLatin1String("COURIERNEW")                         ? 1
        : nome == QLatin1String("SYMBOL")                             ? 3
                                                                      : 2;
    return TabellaMetriche[famigliaIndice * 4 + (stile >= 0 && stile <= 3 ? stile : 0)];
}
