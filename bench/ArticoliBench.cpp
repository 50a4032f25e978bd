#include "core/Sessione.h"
#include "db/Database.h"
#include "ui/GrigliaGiacenze.h"
#include "stock/screens/ListNew.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const QString CodiceGrande = QStringLiteral("BENCH-60VAR");

// A coat sold in six colours and ten sizes, stocked in every store of the chain: the largest
// grid the article screen draws in a clothing shop.
void preparaArticoloGrande()
{
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM anag WHERE Codice = ?"), {CodiceGrande}).toInt() > 0)
        return;
    Transazione tx;
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM tagclr WHERE ID = 'BENCH10'")).toInt() == 0)
        Esegui(QStringLiteral("INSERT INTO tagclr (ID, D0, D1, D2, D3, D4, D5, D6, D7, D8, D9) "
                              "VALUES ('BENCH10', '38', '40', '42', '44', '46', '48', '50', '52', '54', '56')"));
    Inserisci(QStringLiteral("anag"), {{"Codice", CodiceGrande}, {"Descrizione", QStringLiteral("Cappotto lana doppiopetto")},
                                       {"TabTag", QStringLiteral("BENCH10")}, {"Marca", QStringLiteral("BENCH")},
                                       {"Iva", 22}, {"V1Iva", Money::fromEuro(199).toDb()}},
              QStringLiteral("CodBarre"));
    const QStringList colori = {"NERO", "BLU", "CAMMELLO", "GRIGIO", "VERDE", "BORDEAUX"};
    for (int c = 0; c < colori.size(); ++c)
        for (int t = 0; t < 10; ++t) {
            Campi campi = {{"Codice", CodiceGrande}, {"CC", c}, {"DC", colori[c]}, {"CT", t}, {"DT", QString::number(38 + 2 * t)}};
            for (int m = 0; m < 10; ++m)
                campi.append({QStringLiteral("MG00%1").arg(m), (c + t + m) % 4});
            Inserisci(QStringLiteral("TabTag"), campi, QStringLiteral("CodBarre"));
        }
    tx.conferma();
}

} // namespace

// The article screen's search: Enter on a code reads the article, fills every field and
// lays out and draws the stock grid of 60 variants in ten warehouses.
static void SchedaArticoloConGriglia(benchmark::State& stato)
{
    preparaArticoloGrande();
    sessione().Abbigliamento = true;
    ListNew scheda;
    scheda.show();
    QList<double> tempi;
    for (auto _ : stato) {
        QElapsedTimer tempo;
        tempo.start();
        if (!scheda.cerca(CodiceGrande))
            stato.SkipWithError("articolo non trovato");
        scheda.griglia()->viewport()->repaint();
        tempi << tempo.nsecsElapsed() / 1e6;
    }
    std::sort(tempi.begin(), tempi.end());
    stato.counters["p99_ms"] = tempi.isEmpty() ? 0 : tempi[std::min<qsizetype>(tempi.size() - 1, qsizetype(tempi.size() * 0.99))];
    stato.counters["magazzini"] = sessione().UltimoMagazzino + 1;
}
BENCHMARK(SchedaArticoloConGriglia)->Unit(benchmark::kMillisecond)->Iterations(300);
