/*
 * Lists the serial numbers of an article and marks a serial number as used.
 */
#include "tables/Matricole.h"

#include "db/Database.h"

QList<Matricola> MatricoleDi(const QString& articolo)
{
    QList<Matricola> elenco;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT ID, Imei FROM Matricole WHERE Codice = ? ORDER BY ID"), {articolo}); q.next();)
        elenco << Matricola{q.value(0).toLongLong(), q.value(1).toString()};
    return elenco;
}

void SegnaMatricolaUsata(qlonglong id)
{
    // Only the availability flag changes; the row itself stays in the table.
    Esegui(QStringLiteral("UPDATE Matricole SET Dispon = 0 WHERE ID = ?"), {id});
}
