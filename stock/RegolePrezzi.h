#pragma once

#include "core/Money.h"

#include <optional>

// The percent and price rules of the till, purchasing, documents and fiscal receipts. Percents
// carry two decimals, prices are rounded to the cent, halves away from zero.

double ArrotondaPercento(double percento);
// 100 × parte ÷ intero with two decimals, rounded on the exact quotient; intero is not zero.
double PercentoDi(qint64 parte, qint64 intero);

// The discount percent a price gives against a list price: 100 − 100 × price ÷ list price.
// Nothing when the list price is zero or the price is the list price for the whole quantity.
std::optional<double> PercentoSconto(Money prezzo, Money listino, double quantita = 1);

// The list price rounded to the cent, less its percent rounded once to the cent; a negative
// percent adds a surcharge. Never below zero.
Money PrezzoDaPercento(Money listino, double percento);

// A second discount taken off what the first one left: d1 + d2 − d1 × d2 ÷ 100.
double ComponiPercento(double primo, double secondo);

// "Arrotonda > 50 cent": up to the next multiple of 0,50 when on.
Money ArrotondaPrezzo(Money prezzo, bool arrotonda);

// A percent with two decimals: "12,50".
QString TestoPercento(double percento);
