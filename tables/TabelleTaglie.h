#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>

// The 26 size labels D0..D25 of a size table, trimmed (empty where the table has fewer sizes);
// an unknown table gives 26 empty labels.
QStringList EtichetteTaglie(const QString& tabella);

// The codes of every size table, in the order of the codes (the table is kept by its code).
QStringList ElencoTabelleTaglie();

enum class EsitoTabellaTaglie { Valida, SenzaCodice, CodiceEsistente, TroppoLunga };

// Whether a size table can be stored as the grid holds it: it needs a code, not one another
// table already has, and labels that fit their columns. codiceSalvato is the code it is stored
// under now (empty for a table not stored yet).
EsitoTabellaTaglie VerificaTabellaTaglie(const QString& codiceSalvato, const QSqlRecord& valori);
