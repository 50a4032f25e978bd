// 100,000 register rows, 28 columns each, sent to a spreadsheet: row by row through ScriviCella
// from rows made on the fly, and by ">> &Excel" itself over a listed result set. Time per
// workbook and size of the file; bench/zeda_foglio measures the memory.
#include "bench/FoglioBench.h"

#include "core/Sessione.h"
#include "stock/StampaMovimenti.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Righe = 100000;

// The workbooks go to a folder of their own, not into the data set's.
class CartellaFogli {
public:
    CartellaFogli() : prima_(std::exchange(sessione().CartellaApp, dir_.path() + u'/')) {}
    ~CartellaFogli() { sessione().CartellaApp = prima_; }

private:
    QTemporaryDir dir_;
    QString prima_;
};

void fine(benchmark::State& stato, const QString& percorso, const QString& errore)
{
    if (percorso.isEmpty()) {
        stato.SkipWithError(qPrintable(errore));
        return;
    }
    stato.counters["byte"] = double(QFileInfo(percorso).size());
    stato.counters["righe"] = Righe;
    QFile::remove(percorso);
}

void FoglioRigaPerRiga(benchmark::State& stato)
{
    CartellaFogli cartella;
    QString percorso;
    for (auto _ : stato) {
        Foglio foglio = ApriFoglio(QStringLiteral("MOVIMENTI"), sessione().CartellaApp);
        IntestazioneMovimentiDiProva(foglio);
        for (int n = 0; n < Righe; ++n)
            ScriviMovimentoDiProva(foglio, n + 2, MovimentoDiProva(n));
        percorso = ChiudiFoglio(foglio);
        stato.PauseTiming();
        fine(stato, percorso, ErroreFoglio(foglio));
        stato.ResumeTiming();
    }
}
BENCHMARK(FoglioRigaPerRiga)->Unit(benchmark::kMillisecond)->Iterations(3);

void FoglioEsportaMovimenti(benchmark::State& stato)
{
    CartellaFogli cartella;
    QList<Movimento> righe;
    righe.reserve(Righe);
    for (int n = 0; n < Righe; ++n)
        righe << MovimentoDiProva(n);
    for (auto _ : stato) {
        const FileScritto esportato = EsportaMovimenti(righe);
        stato.PauseTiming();
        fine(stato, esportato.percorso, esportato.errore);
        stato.ResumeTiming();
    }
}
BENCHMARK(FoglioEsportaMovimenti)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
