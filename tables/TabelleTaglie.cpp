/*
 * Reads the size tables in tagclr and checks a table from the grid before it is stored.
 */
#include "tables/TabelleTaglie.h"

#include "core/Testo.h"
#include "db/Database.h"

QStringList EtichetteTaglie(const QString& tabella)
{
    constexpr int taglie = 26;
    QStringList colonne;
    for (int i = 0; i < taglie; ++i)
        colonne << QStringLiteral("D%1").arg(i);
    // With 26 columns the query becomes "SELECT D0,D1,...,D25 FROM tagclr WHERE ID = ?".
    const auto riga = PrimaRiga(QStringLiteral("SELECT %1 FROM tagclr WHERE ID = ?").arg(colonne.join(u',')), {tabella});
    QStringList etichette;
    // When no row matches, each of the 26 positions gets an empty label.
    for (int i = 0; i < taglie; ++i)
        etichette << (riga ? TestoPulito(riga->value(i)) : QString());
    return etichette;
}

QStringList ElencoTabelleTaglie()
{
    QStringList codici;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT ID FROM tagclr ORDER BY ID")); q.next();)
        codici << q.value(0).toString();
    return codici;
}

EsitoTabellaTaglie VerificaTabellaTaglie(const QString& codiceSalvato, const QSqlRecord& valori)
{
    const QString codice = valori.value(QStringLiteral("ID")).toString();
    // A code made only of spaces counts as missing.
    if (codice.trimmed().isEmpty())
        return EsitoTabellaTaglie::SenzaCodice;
    // The uniqueness check is skipped when the code is exactly the one already stored, so saving
    // an unchanged table never reports its own code as taken.
    if (codice != codiceSalvato && Valore(QStringLiteral("SELECT COUNT(*) FROM tagclr WHERE ID = ?"), {codice}).toLongLong() > 0)
        return EsitoTabellaTaglie::CodiceEsistente;
    if (CampoTroppoLungo(QStringLiteral("tagclr"), valori))
        return EsitoTabellaTaglie::TroppoLunga;
    return EsitoTabellaTaglie::Valida;
}
