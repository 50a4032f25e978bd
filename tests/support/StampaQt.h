/*
 * gtest picks these PrintTo overloads by argument type whenever an assertion has to print a
 * QString or QStringList.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable Qt values in test failures.
inline void PrintTo(const QString& testo, std::ostream* os)
{
    *os << '"' << testo.toStdString() << '"';
}

inline void PrintTo(const QStringList& elenco, std::ostream* os)
{
    *os << '[' << elenco.join(QStringLiteral(" | ")).toStdString() << ']';
}
