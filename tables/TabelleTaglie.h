#pragma once

#include <QString>
#include <QStringList>

// The 26 size labels D0..D25 of a size table, trimmed (empty where the table has fewer sizes);
// an unknown table gives 26 empty labels.
QStringList EtichetteTaglie(const QString& tabella);

// The codes of every size table, in the table's stored order.
QStringList ElencoTabelleTaglie();
