#include "reports/ArticoliMovimentati.h"
#include "reports/EsportaArticoli.h"
#include "reports/Inventario.h"
#include "db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// The peak resident memory of the process so far, in megabytes.
double piccoMemoria()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// Runs a report over the whole archive once per iteration; the file's size and the peak memory
// go into the counters, and the file is removed.
void misura(benchmark::State& stato, const std::function<RisultatoStampa()>& stampa)
{
    qint64 byte = 0;
    for (auto _ : stato) {
        const RisultatoStampa r = stampa();
        if (r.esito != EsitoStampa::Fatto) {
            stato.SkipWithError("report not written");
            return;
        }
        byte = QFileInfo(r.percorso).size();
        QFile::remove(r.percorso);
    }
    stato.counters["file_kb"] = double(byte) / 1024.0;
    stato.counters["picco_mb"] = piccoMemoria();
}

OpzioniStampe dettaglio(bool excel)
{
    OpzioniStampe o;
    o.sintesi = false;
    o.excel = excel;
    return o;
}

} // namespace

// "INVENTARIO" of every article to PDF, one line each.
static void StampeInventarioPdf(benchmark::State& stato)
{
    misura(stato, [] { return StampaInventario(SelezioneStampe{}, dettaglio(false)); });
}
BENCHMARK(StampeInventarioPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// "SELL-IN && SELL-OUT" over the year of the register, every article; with "Stampa Sintesi" only
// the totals are drawn, which leaves the reading of the register.
static void StampeSellOutAnno(benchmark::State& stato, bool sintesi)
{
    SelezioneStampe s;
    s.dal = QDate(2026, 1, 1);
    s.al = QDate(2026, 12, 31);
    OpzioniStampe o = dettaglio(false);
    o.sintesi = sintesi;
    misura(stato, [&] { return StampaArticoliMovimentati(s, o, TitoloMovimentati::SellOut); });
}
BENCHMARK_CAPTURE(StampeSellOutAnno, Dettaglio, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(StampeSellOutAnno, Sintesi, true)->Unit(benchmark::kMillisecond)->Iterations(1);

// "EXPORT" of every variant with stock to a workbook.
static void StampeExportXlsx(benchmark::State& stato)
{
    // The generated register leaves the variant columns empty: stock is spread over three
    // warehouses for the run and rolled back after it, so that the data set stays as it was.
    Transazione t;
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM TabTag WHERE MG000 > 0")).toLongLong() == 0)
        Esegui(QStringLiteral("UPDATE TabTag SET MG000 = CodBarre % 4, MG002 = CodBarre % 3, "
                              "MG005 = CASE WHEN CodBarre % 7 = 0 THEN 1 ELSE 0 END"));
    qlonglong righe = 0;
    for (int k : {0, 2, 5})
        righe += Valore(QStringLiteral("SELECT COUNT(*) FROM TabTag WHERE MG00%1 > 0").arg(k)).toLongLong();
    misura(stato, [] { return EsportaArticoli(SelezioneStampe{}, OpzioniStampe{}); });
    stato.counters["righe"] = double(righe);
}
BENCHMARK(StampeExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);
