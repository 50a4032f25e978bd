/*
 * Times CercaMovimenti, with six kinds of criteria, over the data set already in the database.
 * Each benchmark reads its range once through massimo. The shared cerca then draws fresh criteria
 * each iteration from a generator with its own fixed seed, so every run searches the same
 * sequence. The righe counter is the mean number of rows found per iteration, summed in the loop
 * and divided by stato.iterations().
 */
#include "core/Sessione.h"
#include "db/Database.h"
#include "stock/CercaMovimenti.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

// The register searches the till, the browser and the reports make, on the chain's data set:
// the number of rows found is reported beside the time, as it weighs as much as the search.

namespace {

const QDate Inizio(2026, 1, 1);

template <class Criterio>
void cerca(benchmark::State& stato, quint32 seme, Criterio criterio)
{
    QRandomGenerator caso(seme);
    qint64 righe = 0;
    for (auto _ : stato) {
        // Criteria are rebuilt each iteration, so nothing set by one draw carries into the next.
        CriteriMovimenti c;
        criterio(c, caso);
        righe += CercaMovimenti(c).size();
    }
    stato.counters["righe"] = benchmark::Counter(double(righe) / double(stato.iterations()));
}

qlonglong massimo(const char* sql)
{
    return Valore(QString::fromLatin1(sql)).toLongLong();
}

} // namespace

static void CercaMovimentiPerCodice(benchmark::State& stato)
{
    const qlonglong articoli = massimo("SELECT COUNT(*) FROM anag");
    cerca(stato, 11, [&](CriteriMovimenti& c, QRandomGenerator& caso) {
        c.codice = QStringLiteral("ART%1").arg(caso.bounded(articoli), 6, 10, QChar(u'0'));
    });
}
BENCHMARK(CercaMovimentiPerCodice)->Unit(benchmark::kMillisecond);

static void CercaMovimentiPerBarcode(benchmark::State& stato)
{
    const qlonglong varianti = massimo("SELECT MAX(CodBarre) FROM TabTag");
    cerca(stato, 12, [&](CriteriMovimenti& c, QRandomGenerator& caso) { c.barcode = QString::number(1 + caso.bounded(varianti)); });
}
BENCHMARK(CercaMovimentiPerBarcode)->Unit(benchmark::kMillisecond);

static void CercaMovimentiPerNumero(benchmark::State& stato)
{
    const qlonglong movimenti = massimo("SELECT COUNT(*) FROM movimenti");
    // Numbers run from 1 to a third of the movement count: 30,000 movements give 1 to 10,000.
    cerca(stato, 13, [&](CriteriMovimenti& c, QRandomGenerator& caso) { c.numero = QString::number(1 + caso.bounded(movimenti / 3)); });
}
BENCHMARK(CercaMovimentiPerNumero)->Unit(benchmark::kMillisecond);

static void CercaMovimentiUnGiorno(benchmark::State& stato)
{
    // bounded(365) yields 0 to 364, so the day always falls within 2026, up to 31 December.
    cerca(stato, 14, [](CriteriMovimenti& c, QRandomGenerator& caso) { c.dal = c.al = Inizio.addDays(caso.bounded(365)); });
}
BENCHMARK(CercaMovimentiUnGiorno)->Unit(benchmark::kMillisecond);

static void CercaMovimentiMeseENegozio(benchmark::State& stato)
{
    cerca(stato, 15, [](CriteriMovimenti& c, QRandomGenerator& caso) {
        c.dal = Inizio.addMonths(caso.bounded(12));
        // The end is one day before the next month's first, so a February start gives 2026-02-01
        // to 2026-02-28.
        c.al = c.dal.addMonths(1).addDays(-1);
        c.negozio = sessione().magazzino(caso.bounded(10)).Sigla;
    });
}
BENCHMARK(CercaMovimentiMeseENegozio)->Unit(benchmark::kMillisecond);

// A part of a customer's name over a month: no index can serve "contains".
static void CercaMovimentiClienteInUnMese(benchmark::State& stato)
{
    cerca(stato, 16, [](CriteriMovimenti& c, QRandomGenerator& caso) {
        c.dal = Inizio.addMonths(caso.bounded(12));
        c.al = c.dal.addMonths(1).addDays(-1);
        // A zero-padded number from 0 to 4998 followed by " ros", such as "0042 ros".
        c.nominativo = QStringLiteral("%1 ros").arg(caso.bounded(4999), 4, 10, QChar(u'0'));
    });
}
BENCHMARK(CercaMovimentiClienteInUnMese)->Unit(benchmark::kMillisecond);
