#include "core/Configurazione.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Start-up reads the configuration file key by key, as the workstation has always done.
static void CaricaConfigurazioneDaFile(benchmark::State& stato)
{
    QTemporaryDir dir;
    Sessione s;
    CaricaConfigurazione(s, dir.path() + u'/');
    for (auto _ : stato) {
        Sessione letta;
        benchmark::DoNotOptimize(CaricaConfigurazione(letta, dir.path() + u'/'));
    }
}
BENCHMARK(CaricaConfigurazioneDaFile);
