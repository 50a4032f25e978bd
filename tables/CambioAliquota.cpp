#include "tables/CambioAliquota.h"

#include "core/Money.h"
#include "db/Database.h"
#include "db/Scansione.h"

#include <optional>

qlonglong CambiaAliquotaIva(double vecchia, double nuova, bool aggiornaPrezzi)
{
    Transazione t;
    qlonglong articoli = 0;
    if (aggiornaPrezzi) {
        // Read first, then write: the table is not changed under a scan that is still running.
        QList<std::pair<QString, QVariantList>> nuoviPrezzi;
        Scorri(QStringLiteral("SELECT Codice, V1, V2, V3, V4 FROM anag WHERE Iva = ?"), {vecchia}, [&](const Riga& r) {
            QVariantList valori{nuova};
            for (int listino = 1; listino <= 4; ++listino)
                valori << Money::fromUnits(r.intero(listino)).percent(100.0 + nuova).toDb();
            nuoviPrezzi.append({r.testo(0), valori});
        });
        AggiornamentoMultiplo prezzi(QStringLiteral("anag"), QStringLiteral("Codice"), {"Iva", "V1Iva", "V2Iva", "V3Iva", "V4Iva"});
        for (const auto& [codice, valori] : nuoviPrezzi)
            prezzi.aggiungi(codice, valori);
        prezzi.concludi();
        articoli = nuoviPrezzi.size();
    } else {
        articoli = Esegui(QStringLiteral("UPDATE anag SET Iva = ? WHERE Iva = ?"), {nuova, vecchia}).numRowsAffected();
    }
    Esegui(QStringLiteral("UPDATE categ SET Aiva = ? WHERE Aiva = ?"), {nuova, vecchia});
    t.conferma();
    return articoli;
}

namespace {

std::optional<double> aliquota(const QString& testo)
{
    const std::optional<Money> letta = Money::parse(testo);
    if (!letta || letta->units() < 0)
        return std::nullopt;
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
