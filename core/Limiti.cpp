#include "core/Limiti.h"

#include <cmath>

const QString AvvisoQuantitaFuoriLimite =
    QStringLiteral("QUANTITA' NON AMMESSA: UNA RIGA NON PUO' SUPERARE 99.999 PEZZI");

namespace {

// A row's value stays below a thousandth of what Money holds, so that a document's rows, its
// totals and the register's sums still add up without reaching the edge.
constexpr std::int64_t ValoreMassimo = INT64_MAX / 1000;

} // namespace

QString LimiteRiga(double quantita, Money unitario, double scontoPercento)
{
    if (!std::isfinite(quantita) || std::fabs(quantita) > QuantitaMassima)
        return AvvisoQuantitaFuoriLimite;
    if (!std::isfinite(scontoPercento) || std::fabs(scontoPercento) > 100)
        return AvvisoImportoFuoriLimite;
    const double valore = std::fabs(double(unitario.units()) * quantita);
    if (valore > double(ValoreMassimo) || std::llabs(unitario.units()) > ValoreMassimo)
        return AvvisoImportoFuoriLimite;
    return {};
}
