/*
 * Changes a VAT rate across articles and categories, either from numbers or from the texts the
 * user typed.
 */
#include "tables/CambioAliquota.h"

#include "core/Money.h"
#include "db/Database.h"
#include "stock/Prezzi.h"

#include <optional>

qlonglong CambiaAliquotaIva(double vecchia, double nuova, bool aggiornaPrezzi)
{
    Transazione t;
    // Articles and categories are updated in the same transaction, and conferma is reached only
    // after both statements have run.
    const qlonglong articoli = CambiaAliquotaArticoli(vecchia, nuova, aggiornaPrezzi);
    Esegui(QStringLiteral("UPDATE categ SET Aiva = ? WHERE Aiva = ?"), {nuova, vecchia});
    t.conferma();
    return articoli;
}

namespace {

std::optional<double> aliquota(const QString& testo)
{
    const std::optional<Money> letta = Money::parse(testo);
    // A negative rate is rejected like text that is not a number.
    if (!letta || letta->units() < 0)
        return std::nullopt;
    // Money holds a rate in units of 1/Scala, so dividing by Scala gives back the typed value, for
    // example "10,5" becomes 10.5.
    return double(letta->units()) / double(Money::Scala);
}

} // namespace

EsitoCambioAliquota CambiaAliquotaIva(const QString& vecchia, const QString& nuova, bool aggiornaPrezzi, qlonglong* articoli)
{
    const std::optional<double> da = aliquota(vecchia);
    if (!da)
        return EsitoCambioAliquota::VecchiaNonValida;
    const std::optional<double> a = aliquota(nuova);
    if (!a)
        return EsitoCambioAliquota::NuovaNonValida;
    const qlonglong cambiati = CambiaAliquotaIva(*da, *a, aggiornaPrezzi);
    if (articoli)
        *articoli = cambiati;
    return EsitoCambioAliquota::Fatto;
}
