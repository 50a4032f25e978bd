// What the program's own use of the SQLite library costs or saves: the register read straight
// from the library against Qt's forward-only query (the path where Qt brings its own SQLite),
// and the article picker's search with the Unicode LIKE against SQLite's own. On a server both
// sides of each pair run the same code.
#include "core/Sessione.h"
#include "db/Database.h"
#include "db/Scansione.h"
#include "stock/Articoli.h"
#include "stock/Ricalcolo.h"

#include <benchmark/benchmark.h>

namespace {

// Forces the path where Qt's driver has its own SQLite library, reopening the connection so
// that LIKE follows too, and puts everything back at the end.
class Percorso {
public:
    Percorso(bool senzaManiglia, bool riapri) : riapri_(riapri)
    {
        ForzaSenzaManiglia(senzaManiglia);
        if (riapri_)
            ApriConnessione(sessione());
    }
    ~Percorso()
    {
        ForzaSenzaManiglia(false);
        if (riapri_)
            ApriConnessione(sessione());
    }

private:
    bool riapri_;
};

} // namespace

// The recalculation's read of the whole register, in article order, every column it takes
// (arg qt: 0 straight from the library, 1 through Qt).
static void LetturaRegistro(benchmark::State& stato)
{
    const Percorso percorso(stato.range(0) == 1, false);
    qlonglong righe = 0;
    for (auto _ : stato) {
        qlonglong somma = 0;
        righe = 0;
        Scorri(LetturaRegistroRicalcolo(), {}, [&](const Riga& r) {
            for (int testo : {0, 2, 3, 6, 7, 9})
                benchmark::DoNotOptimize(r.utf8(testo));
            somma += r.intero(1) + r.intero(4) + r.intero(5) + (r.nullo(8) ? 0 : r.intero(8));
            ++righe;
        });
        benchmark::DoNotOptimize(somma);
    }
    stato.counters["righe"] = double(righe);
}
BENCHMARK(LetturaRegistro)->ArgName("qt")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// The whole recalculation when the stock already agrees with the register: reading is nearly
// all of it (arg qt as above).
static void RicalcoloLettura(benchmark::State& stato)
{
    RicalcolaGiacenze();
    const Percorso percorso(stato.range(0) == 1, false);
    for (auto _ : stato)
        benchmark::DoNotOptimize(RicalcolaGiacenze());
}
BENCHMARK(RicalcoloLettura)->ArgName("qt")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// The article picker's search (FiltroAnag): code, description, brand or category holding what
// was typed. Args: the key (0 a description, 1 a brand, 2 accented, found nowhere) and LIKE
// (0 the program's Unicode one, 1 SQLite's own, which ignores case for A to Z only).
static void RicercaFiltroAnag(benchmark::State& stato)
{
    static const QString chiavi[] = {QStringLiteral("articolo art0012"), QStringLiteral("marca7"), QStringLiteral("città")};
    const QString chiave = chiavi[stato.range(0)];
    const Percorso percorso(stato.range(1) == 1, true);
    qsizetype righe = 0;
    for (auto _ : stato)
        righe = ElencoFiltroAnag(chiave, OrdineFiltro::Descrizione).size();
    stato.counters["righe"] = double(righe);
}
BENCHMARK(RicercaFiltroAnag)->ArgNames({"chiave", "like_sqlite"})->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
