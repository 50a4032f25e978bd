#pragma once

#include <QString>
#include <functional>

// Told the name of each phase as the recalculation reaches it.
using AvanzamentoRicalcolo = std::function<void(int fase, int fasi, const QString& descrizione)>;

// What the user reads when sales kept the recalculation from its locks: nothing was changed.
extern const QString AvvisoRicalcoloInterrotto;

// The recalculation's one pass over the register, in article order: the whole register, or with
// one bound article code. Every column it names is in the register's index by article.
QString LetturaRegistroRicalcolo(bool unArticolo = false);

// Rebuilds the stock counters of the article (every article for an empty code) and its
// variants' warehouse columns from the movement register alone, in one transaction.
// Each movement counts as posting it counted: the same counters, and the same variant column
// on its own warehouse (OrigPV), so that a register posted without faults recalculates to the
// stock it already has. Returns the number of articles recalculated.
// On the server it waits for sales in progress and stops new ones only as long as it runs;
// when it cannot get its locks it throws ErroreDatabase with AvvisoRicalcoloInterrotto.
qlonglong RicalcolaGiacenze(const QString& codice = {}, const AvanzamentoRicalcolo& avanzamento = {});
