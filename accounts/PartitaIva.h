#pragma once

#include <QString>
#include <optional>

// The check digit of an Italian VAT number from its first ten digits; nothing for other text.
std::optional<int> CifraControlloPartitaIva(const QString& primeDieci);
// The control letter of an Italian tax code from its first fifteen characters (upper case).
QChar CarattereControlloCodiceFiscale(const QString& primiQuindici);

// The warning a VAT number (or, from twelve characters up, a tax code) deserves before it is
// saved; empty when it is right. The warning always ends with the question whether to save anyway.
QString AvvisoPartitaIva(const QString& testo);
