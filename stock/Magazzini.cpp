/*
 * Maps warehouses to their quantity columns and to their positions in the session's list. It also
 * decides which warehouses count toward an article's stock, and builds the SELECT text that reads
 * all ten stock columns.
 */
#include "stock/Magazzini.h"

#include "core/Sessione.h"

#include <QStringList>
#include <array>

QString ColonnaMagazzino(int numero)
{
    static const std::array<QString, NumeroColonneMagazzino> colonne = {
        "MG000", "MG001", "MG002", "MG003", "MG004", "MG005", "MG006", "MG007", "MG008", "MG009",
    };
    // Numbers out of range, such as -1 or 10, give an empty column name.
    return numero >= 0 && numero < NumeroColonneMagazzino ? colonne[std::size_t(numero)] : QString();
}

std::optional<int> NumeroMagazzino(const QString& sigla)
{
    const Sessione& s = sessione();
    // UltimoMagazzino is inclusive: it is the last position searched.
    for (int i = 0; i <= s.UltimoMagazzino; ++i)
        if (s.magazzino(i).Sigla == sigla)
            return i;
    return std::nullopt;
}

QString MagazzinoDiOrigine(const QString& puntoV)
{
    const QString codice = puntoV.trimmed();
    const Sessione& s = sessione();
    const std::optional<int> posizione = NumeroMagazzino(codice);
    // A code that matches no warehouse falls back to its number as a position: "3" reads position
    // 3, and text that is not a number reads position 0.
    const Magazzino m = s.magazzino(posizione.value_or(codice.toInt()));
    if (m.Sigla.isEmpty())
        return codice;
    return m.Descrizione.trimmed().isEmpty() ? m.Sigla : m.Sigla + QStringLiteral(" - ") + m.Descrizione.trimmed();
}

bool ContaNellaGiacenza(const QString& sigla, const QString& magazzinoOrdini)
{
    const QString ordini = magazzinoOrdini.trimmed();
    // Both sides are trimmed, so padding in the stored code does not stop a match.
    return ordini.isEmpty() || sigla.trimmed() != ordini;
}

QString ColonneGiacenza()
{
    QStringList colonne;
    for (int n = 0; n < NumeroColonneMagazzino; ++n)
        colonne << QStringLiteral("COALESCE(%1, 0)").arg(ColonnaMagazzino(n));
    return colonne.join(QStringLiteral(", "));
}
