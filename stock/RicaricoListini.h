#pragma once

#include <QList>
#include <QSqlRecord>
#include <array>

// Works the VAT-inclusive prices of the four price lists out again from the cost price and a
// standard mark-up per list, for the given articles (those the last lookup left current). A
// list whose mark-up is not above zero is left alone. The list's net price (V1..V4) and mark-up
// field are first set from the VAT-inclusive price it had. With arrotonda the new prices go up
// to the next 0,50. One transaction; returns the articles written.
qlonglong RicalcolaListini(const QList<QSqlRecord>& articoli, const std::array<double, 4>& ricarichi, bool arrotonda);
