#include "core/Sessione.h"
#include "db/Database.h"
#include "purchasing/Carico.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const QString ArticoloGriglia = QStringLiteral("CARICO-BENCH");

// A season's delivery of one article: eight colours in ten sizes, one piece each, in one store.
GrigliaCarico grigliaDiProva()
{
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM tagclr WHERE ID = 'BENCH10'")).toInt() == 0)
        Esegui(QStringLiteral("INSERT INTO tagclr (ID, D0, D1, D2, D3, D4, D5, D6, D7, D8, D9) "
                              "VALUES ('BENCH10', '38', '40', '42', '44', '46', '48', '50', '52', '54', '56')"));
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM anag WHERE Codice = ?"), {ArticoloGriglia}).toInt() == 0)
        Inserisci(QStringLiteral("anag"), {{"Codice", ArticoloGriglia}, {"Descrizione", QStringLiteral("GIACCA DI PROVA")},
                                           {"TabTag", QStringLiteral("BENCH10")}, {"Acquisto", Money::fromEuro(40).toDb()},
                                           {"F1", QStringLiteral("FORNITORE")}},
                  QStringLiteral("CodBarre"));
    GrigliaCarico g;
    for (int t = 0; t < 10; ++t)
        g.taglie << QString::number(38 + 2 * t);
    for (int c = 0; c < 8; ++c) {
        g.colori.insert(c, QStringLiteral("COLORE %1").arg(c));
        for (int t = 0; t < 10; ++t)
            g.celle << CellaCarico{0, c, t, 1};
    }
    return g;
}

} // namespace

// The posting of an 80-cell grid whose variants exist: the counters once, 80 variant columns and
// 80 register rows in one transaction. The 99th percentile is what the clerk waits after F2.
static void GrigliaOttantaCelle(benchmark::State& stato)
{
    const GrigliaCarico g = grigliaDiProva();
    TestataCarico testata;
    testata.operatore = QStringLiteral("BENCH");
    testata.fornitore = QStringLiteral("FORNITORE");
    testata.numeroDocumento = QStringLiteral("DDT BENCH");
    testata.sconto1 = Money::fromEuro(10);
    testata.ora = QTime(10, 0);
    // The first posting creates the 80 variants; the benchmark measures the receipts after it.
    SalvaGriglia(testata, ArticoloGriglia, g);
    QList<double> tempi;
    for (auto _ : stato) {
        QElapsedTimer tempo;
        tempo.start();
        benchmark::DoNotOptimize(SalvaGriglia(testata, ArticoloGriglia, g));
        tempi << tempo.nsecsElapsed() / 1e6;
    }
    std::sort(tempi.begin(), tempi.end());
    stato.counters["p99_ms"] = tempi.isEmpty() ? 0 : tempi[std::min<qsizetype>(tempi.size() - 1, qsizetype(tempi.size() * 0.99))];
}
BENCHMARK(GrigliaOttantaCelle)->Unit(benchmark::kMillisecond)->Iterations(100);
