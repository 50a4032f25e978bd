/*
 * Maps document kind codes to the counter columns of the single NumDoc row, and reads, advances or
 * overwrites those counters.
 */
#include "tables/Contatori.h"

#include "db/Database.h"

#include <QHash>

QString ColonnaContatore(int codice)
{
    // Codes 4 and 11 share NumF, and codes 3 and 12 share NumD. Code 1 and any code not listed
    // have no entry.
    static const QHash<int, QString> colonne = {
        {0, "NumP"}, {2, "NumR"}, {3, "NumD"}, {4, "NumF"}, {5, "NumO"}, {6, "NumCO"},
        {7, "NumC"}, {8, "NumS"}, {9, "NumG"}, {10, "NumPC"}, {11, "NumF"}, {12, "NumD"},
        {13, "NumN"}, {99, "NrPN"},
    };
    // An unknown code gives an empty name, which every caller treats as "no counter".
    return colonne.value(codice);
}

std::optional<qlonglong> LeggiContatore(int codice)
{
    const QString colonna = ColonnaContatore(codice);
    if (colonna.isEmpty())
        return std::nullopt;
    // A NULL counter reads as 0; only a table with no row gives nothing.
    const auto riga = PrimaRiga(QStringLiteral("SELECT COALESCE(%1, 0) FROM NumDoc").arg(colonna));
    return riga ? std::optional(riga->value(0).toLongLong()) : std::nullopt;
}

std::optional<qlonglong> AvanzaContatore(int codice)
{
    const QString colonna = ColonnaContatore(codice);
    if (colonna.isEmpty())
        return std::nullopt;
    return IncrementaContatore(QStringLiteral("NumDoc"), colonna);
}

void ScriviContatori(const QMap<int, qlonglong>& numeri)
{
    QStringList assegna;
    QVariantList valori;
    for (auto n = numeri.cbegin(); n != numeri.cend(); ++n) {
        const QString colonna = ColonnaContatore(n.key());
        if (colonna.isEmpty())
            continue;
        assegna << colonna + QStringLiteral(" = ?");
        valori << n.value();
    }
    if (assegna.isEmpty())
        return;
    Transazione t;
    // On PostgreSQL the exclusive lock blocks other writers until commit, so two workstations
    // cannot both see an empty table and insert a row each.
    if (motore() == Motore::PostgreSQL)
        Esegui(QStringLiteral("LOCK TABLE NumDoc IN EXCLUSIVE MODE"));
    if (!Valore(QStringLiteral("SELECT COUNT(*) FROM NumDoc")).toLongLong())
        Esegui(QStringLiteral("INSERT INTO NumDoc DEFAULT VALUES"));
    // Without a WHERE clause every row is set, which is the one counter row.
    Esegui(QStringLiteral("UPDATE NumDoc SET %1").arg(assegna.join(QStringLiteral(", "))), valori);
    t.conferma();
}
