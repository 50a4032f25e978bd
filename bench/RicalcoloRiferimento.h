#pragma once

#include <QString>

// The stock recalculation exactly as the register has always been replayed: one query per
// article and one variant update per movement, in code, date and time order. Kept as the
// yardstick for the set-based recalculation, in the benchmarks and in the tests.
void RicalcolaGiacenzeRiferimento(const QString& codice = {});
