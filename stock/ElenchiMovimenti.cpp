/*
 * Reads the name lists that the register's criteria offer, each from one table column in that
 * table's stored order. A single helper runs each query and keeps the first column's cleaned
 * values.
 */
#include "stock/ElenchiMovimenti.h"

#include "core/Testo.h"
#include "db/Database.h"

namespace {

QStringList nomi(const QString& sql)
{
    QStringList elenco;
    QSqlQuery q = Esegui(sql);
    while (q.next()) {
        // A name that TestoPulito reduces to empty text is skipped, so blank records add no empty
        // choice.
        const QString nome = TestoPulito(q.value(0));
        if (!nome.isEmpty())
            elenco << nome;
    }
    return elenco;
}

} // namespace

ElenchiMovimenti LeggiElenchiMovimenti()
{
    ElenchiMovimenti e;
    e.operatori = NomiOperatori();
    e.nominativi = nomi(QStringLiteral("SELECT Nominativo FROM Clienti ORDER BY Nominativo, ID"));
    e.stagioni = nomi(QStringLiteral("SELECT Nome FROM stagione ORDER BY ID"));
    e.marche = nomi(QStringLiteral("SELECT Cod FROM marche ORDER BY ID"));
    e.categorie = nomi(QStringLiteral("SELECT Codice FROM categ ORDER BY ID"));
    return e;
}

QStringList NomiOperatori()
{
    return nomi(QStringLiteral("SELECT Nome FROM venditore ORDER BY ID"));
}
