/*
 * Opens the connection for a session, then counts the company records and reloads the warehouse
 * list inside one error guard. A database error after the connection is open closes it again, so a
 * failed start leaves no connection behind.
 */
#include "db/AvviaSessione.h"

#include "core/Testo.h"
#include "db/Database.h"

EsitoAvvio AvviaSessione(Sessione& s)
{
    EsitoAvvio esito;
    esito.errore = ApriConnessione(s);
    if (!esito.riuscito())
        return esito;
    try {
        esito.senzaIntestazione = Valore(QStringLiteral("SELECT COUNT(*) FROM intesta")).toLongLong() == 0;
        CaricaMagazzini(s);
    } catch (const ErroreDatabase& e) {
        ChiudiConnessione();
        esito.errore = QStringLiteral("ERRORE NELLA LETTURA DELL'ARCHIVIO: ") + e.testo;
    }
    return esito;
}

void CaricaMagazzini(Sessione& s)
{
    QSqlQuery q = Esegui(QStringLiteral("SELECT Sigla, Descrizione, Via, Città, Prov, Tel FROM magaz ORDER BY ID"));
    QList<Magazzino> elenco;
    while (q.next()) {
        Magazzino m;
        m.Sigla = q.value(0).toString();
        m.Descrizione = TestoPulito(q.value(1));
        // Parts are joined even when empty, so a warehouse with no address reads as "  ()".
        m.Indirizzo = TestoPulito(q.value(2)) + QStringLiteral(" ") + TestoPulito(q.value(3)) + QStringLiteral(" (")
            + TestoPulito(q.value(4)) + QStringLiteral(")");
        m.Tel = TestoPulito(q.value(5));
        elenco << m;
    }
    if (elenco.isEmpty())
        return;
    s.ElencoMagazzini = elenco;
    // The last valid index: 2 for three warehouses.
    s.UltimoMagazzino = int(elenco.size()) - 1;
}
