#pragma once

#include <QString>
#include <functional>

// Told the name of each phase as the recalculation reaches it.
using AvanzamentoRicalcolo = std::function<void(int fase, int fasi, const QString& descrizione)>;

// Rebuilds the stock counters of the article (every article for an empty code) and its
// variants' warehouse columns from the movement register alone, in one transaction.
// Every movement of an article counts on the warehouse of its first movement; orders on the
// orders warehouse. Returns the number of articles recalculated.
qlonglong RicalcolaGiacenze(const QString& codice = {}, const AvanzamentoRicalcolo& avanzamento = {});
