#pragma once

#include "core/Money.h"

#include <QString>

// What a shop's row may carry: more pieces than a shop sells is a barcode scanned into the
// quantity, and an amount Money cannot hold would wrap around. Documents and the goods receipt
// ask the same question before anything is written.
inline constexpr double QuantitaMassima = 99999;
extern const QString AvvisoQuantitaFuoriLimite; // "QUANTITA' NON AMMESSA ..."

// Why a row of that quantity at that unit amount (and discount percent) cannot be written;
// empty when it can. The row's value, quantity × unit amount, must fit in Money with room for
// the document's sums.
QString LimiteRiga(double quantita, Money unitario, double scontoPercento = 0);
