#include "stock/RicaricoListini.h"

#include "core/Money.h"
#include "db/Database.h"

#include <cmath>

qlonglong RicalcolaListini(const QList<QSqlRecord>& articoli, const std::array<double, 4>& ricarichi, bool arrotonda)
{
    static const char* const netti[] = {"V1", "V2", "V3", "V4"};
    static const char* const prezzi[] = {"V1Iva", "V2Iva", "V3Iva", "V4Iva"};
    static const char* const campiRicarico[] = {"RS1", "RS2", "RS3", "RS4"};
    Transazione t;
    qlonglong scritti = 0;
    for (const QSqlRecord& articolo : articoli) {
        const double iva = articolo.value(QStringLiteral("Iva")).toDouble();
        const Money costo = Money::fromDb(articolo.value(QStringLiteral("Acquisto")));
        QStringList assegna;
        QVariantList valori;
        for (int k = 0; k < 4; ++k) {
            if (ricarichi[std::size_t(k)] <= 0)
                continue;
            const QString prezzo = QString::fromLatin1(prezzi[k]);
            const QString ricarico = QString::fromLatin1(campiRicarico[k]);
            // The net price and the mark-up the list had, both from its price before this
            // recalculation: a later change of VAT rate works from that net price.
            const Money vecchio = Money::fromDb(articolo.value(prezzo));
            const double netto = double(vecchio.units()) * 100.0 / (100.0 + iva);
            if (std::isfinite(netto)) {
                assegna << QString::fromLatin1(netti[k]) + QStringLiteral(" = ?");
                valori << Money::fromUnits(std::llround(netto)).toDb();
            }
            // A list without a price has no mark-up to read: its field keeps what it had.
            if (netto != 0 && std::isfinite(netto)) {
                assegna << ricarico + QStringLiteral(" = ?");
                valori << 100.0 - 100.0 * double(costo.units()) / netto;
            }
            Money nuovo = costo.percent(100.0 + ricarichi[std::size_t(k)]).percent(100.0 + iva);
            if (arrotonda)
                nuovo = nuovo.roundedUpToHalfEuro();
            assegna << prezzo + QStringLiteral(" = ?");
            valori << nuovo.toDb();
        }
        if (assegna.isEmpty())
            continue;
        Esegui(QStringLiteral("UPDATE anag SET %1 WHERE Codice = ?").arg(assegna.join(u',')), valori << articolo.value(QStringLiteral("Codice")));
        ++scritti;
    }
    t.conferma();
    return scritti;
}
