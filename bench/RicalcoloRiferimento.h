#pragma once

#include <QString>

// The stock recalculation as a plain replay of the register: one query per article and one
// variant update per movement, in code, date and time order, each movement posted again as
// posting did (its counters, its variant column on its own warehouse). Kept as the
// yardstick for the set-based recalculation, in the benchmarks and in the tests.
void RicalcolaGiacenzeRiferimento(const QString& codice = {});
