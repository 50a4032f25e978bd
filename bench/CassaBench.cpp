#include "core/Sessione.h"
#include "db/Database.h"
#include "ui/GrigliaGiacenze.h"
#include "pos/screens/RegCassa.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// The random register has no size tables: give its articles one, so the grid has sizes to draw.
void tabellaTaglieDiProva()
{
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM tagclr WHERE ID = 'BENCH'")).toInt() == 0)
        Esegui(QStringLiteral("INSERT INTO tagclr (ID, D0, D1, D2, D3, D4, D5) VALUES ('BENCH', 'XS', 'S', 'M', 'L', 'XL', 'XXL')"));
    Esegui(QStringLiteral("UPDATE anag SET TabTag = 'BENCH' WHERE TabTag IS NULL OR TabTag = ''"));
}

} // namespace

// A clerk's scan: Enter on the barcode finds the variant, fills the entry and draws the stock
// grid; F5 puts the line in the cart. The 99th percentile is what the counter waits.
static void ScansioneInCarrello(benchmark::State& stato)
{
    tabellaTaglieDiProva();
    sessione().Abbigliamento = true;
    const qlonglong varianti = Valore(QStringLiteral("SELECT MAX(CodBarre) FROM TabTag")).toLongLong();
    QRandomGenerator caso(6);
    RegCassa cassa;
    cassa.show();
    QLineEdit* barcode = cassa.campo(QStringLiteral("Ric.Cod.Barre:"));
    QPushButton* vendi = cassa.pulsante(QStringLiteral("VENDI ARTICOLO [F5]"));
    QPushButton* svuota = cassa.pulsante(QStringLiteral("SVUOTA CARRELLO"));
    QList<double> tempi;
    for (auto _ : stato) {
        if (cassa.carrello().pieno()) {
            stato.PauseTiming();
            svuota->click();
            stato.ResumeTiming();
        }
        barcode->setText(QString::number(1 + caso.bounded(varianti)));
        QElapsedTimer tempo;
        tempo.start();
        emit barcode->returnPressed();
        cassa.griglia()->viewport()->repaint();
        vendi->click();
        tempi << tempo.nsecsElapsed() / 1e6;
    }
    std::sort(tempi.begin(), tempi.end());
    stato.counters["p99_ms"] = tempi.isEmpty() ? 0 : tempi[std::min<qsizetype>(tempi.size() - 1, qsizetype(tempi.size() * 0.99))];
    stato.counters["righe"] = double(cassa.carrello().righe().size());
}
BENCHMARK(ScansioneInCarrello)->Unit(benchmark::kMillisecond)->Iterations(1000);
