/*
 * Offers town suggestions for an address by reading the distinct postcode, town and province
 * triples already stored on partners, looked up by exact postcode or by a town prefix.
 */
#include "accounts/Comuni.h"

#include "core/Testo.h"
#include "db/Database.h"

namespace {

// Rows with an empty town are left out. condizione must carry exactly one placeholder, for valore.
QList<Comune> comuni(const QString& condizione, const QVariant& valore)
{
    QList<Comune> trovati;
    QSqlQuery q = Esegui(QStringLiteral("SELECT DISTINCT Cap, Citta, Prov FROM Clienti WHERE ") + condizione
                             + QStringLiteral(" AND Citta <> '' ORDER BY Citta, Cap, Prov"),
                         {valore});
    while (q.next())
        trovati.append({TestoPulito(q.value(0)), TestoPulito(q.value(1)), TestoPulito(q.value(2))});
    return trovati;
}

} // namespace

QList<Comune> ComuniConCap(const QString& cap)
{
    const QString t = cap.trimmed();
    if (t.isEmpty())
        return {};
    return comuni(QStringLiteral("Cap = ?"), t);
}

QList<Comune> ComuniCheIniziano(const QString& citta)
{
    const QString t = citta.trimmed();
    if (t.isEmpty())
        return {};
    return comuni(SimileA(QStringLiteral("Citta")), ModelloInizia(t));
}
