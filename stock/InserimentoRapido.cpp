/*
 * Loads every article into the quick-insert grid and saves one grid line back. The list reads the
 * grid's columns from anag, sorted by the chosen key and then by Codice. The save trims the text
 * fields, then passes the barcode, the code and the other columns to ScriviArticolo, and maps its
 * outcome onto the grid's own result.
 */
#include "stock/InserimentoRapido.h"

#include "db/Scansione.h"
#include "stock/SchedaArticolo.h"

#include <array>

QList<RigaRapida> ElencoRapido(OrdineFiltro ordine)
{
    // The OrdineFiltro value picks the ORDER BY column by its position in this list; Codice breaks
    // ties.
    static const std::array<QString, 4> ordini = {"Codice", "Descrizione", "Marca", "Categ"};
    QList<RigaRapida> righe;
    Scorri(QStringLiteral("SELECT CodBarre, Codice, Descrizione, UM, Iva, Acquisto, Cons, V1Iva, F1, Marca, Categ, UDB, Stagione, TabTag "
                          "FROM anag ORDER BY %1, Codice")
               .arg(ordini[std::size_t(ordine)]),
           {}, [&](const Riga& r) {
               RigaRapida riga;
               riga.CodBarre = r.intero(0);
               riga.Codice = r.testo(1);
               riga.Descrizione = r.testo(2);
               riga.UM = r.testo(3);
               // Iva is read as text and converted to a number; text that is not a number becomes
               // 0.
               riga.Iva = r.testo(4).toDouble();
               // Money columns hold whole units of Money's scale, so they are read with fromUnits
               // and written back with toDb.
               riga.Acquisto = Money::fromUnits(r.intero(5));
               riga.Cons = Money::fromUnits(r.intero(6));
               riga.V1Iva = Money::fromUnits(r.intero(7));
               riga.F1 = r.testo(8);
               riga.Marca = r.testo(9);
               riga.Categ = r.testo(10);
               riga.UDB = r.testo(11);
               riga.Stagione = r.testo(12);
               riga.TabTag = r.testo(13);
               righe.append(riga);
           });
    return righe;
}

EsitoRigaRapida SalvaRigaRapida(RigaRapida& riga)
{
    // The fields are trimmed in place, so the caller's line shows the values as stored.
    for (QString* t : {&riga.Codice, &riga.Descrizione, &riga.UM, &riga.F1, &riga.Marca, &riga.Categ, &riga.UDB, &riga.Stagione, &riga.TabTag})
        *t = t->trimmed();
    const QList<std::pair<QString, QVariant>> colonne = {
        {"Descrizione", riga.Descrizione}, {"UM", riga.UM}, {"Iva", riga.Iva}, {"Acquisto", riga.Acquisto.toDb()},
        {"Cons", riga.Cons.toDb()}, {"V1Iva", riga.V1Iva.toDb()}, {"F1", riga.F1}, {"Marca", riga.Marca},
        {"Categ", riga.Categ}, {"UDB", riga.UDB}, {"Stagione", riga.Stagione}, {"TabTag", riga.TabTag},
    };
    // ScriviArticolo may set riga.CodBarre, which is how a new line gets its barcode.
    switch (ScriviArticolo(riga.CodBarre, riga.Codice, colonne)) {
    case EsitoSalvaArticolo::Salvato: return EsitoRigaRapida::Salvata;
    case EsitoSalvaArticolo::CodiceVuoto: return EsitoRigaRapida::CodiceVuoto;
    case EsitoSalvaArticolo::CodiceEsistente: return EsitoRigaRapida::CodiceEsistente;
    }
    // Reached only for a result that none of the three cases match.
    return EsitoRigaRapida::CodiceEsistente;
}
