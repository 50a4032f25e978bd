#pragma once

#include <QMap>
#include <QString>
#include <optional>

// The document counters of the one NumDoc row, by kind code: 0 PREVENTIVO, 2 SCONTRINO, 3 and 12
// DDT, 4 FATTURA VENDITA and 11 FATTURA DIFFERITA (invoices are one progressive series), 5 ORDINE,
// 6 NOTA DI CONSEGNA, 7 NOTA DI CREDITO, 8 PREVENTIVO RIP., 9 FATTURA IMMEDIATA, 10 FATTURA IVA
// AGEV., 13 NOLEGGIO, 99 cash-book registration. Other codes have no counter.
QString ColonnaContatore(int codice);

// The counter's last number; nothing when the kind has no counter or the table is empty.
std::optional<qlonglong> LeggiContatore(int codice);

// Adds one to the counter and returns the new number, in one statement, so that two
// workstations never get the same number. Creates the row on an empty table; a kind
// without a counter changes nothing and returns nothing.
std::optional<qlonglong> AvanzaContatore(int codice);

// Sets counters to the numbers typed on the company screen (kind code -> number), creating the
// row on an empty table. Codes without a counter are ignored.
void ScriviContatori(const QMap<int, qlonglong>& numeri);
