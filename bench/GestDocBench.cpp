#include "core/Sessione.h"
#include "db/Database.h"
#include "documents/screens/GestDoc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void invio(QWidget* campo)
{
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(campo, &tasto);
}

} // namespace

// The office's row: Enter on a barcode in "Codice:" finds the variant and fills the entry,
// "INSERISCI" puts the row in the grid of a 200-row invoice and recomputes its totals. The row
// is recalled afterwards, untimed, so that every row lands on a document of the same length.
static void RigaInFattura200Righe(benchmark::State& stato)
{
    const qlonglong varianti = Valore(QStringLiteral("SELECT MAX(CodBarre) FROM TabTag")).toLongLong();
    QRandomGenerator caso(23);
    GestDoc f;
    f.show();
    f.scegliTipo(4);
    f.pulsante(QStringLiteral("NUOVO"))->click();
    QLineEdit* codice = f.testo(QStringLiteral("Codice:"));
    QPushButton* inserisci = f.pulsante(QStringLiteral("INSERISCI"));
    QPushButton* richiama = f.pulsante(QStringLiteral("RICHIAMA RIGA"));
    const auto riga = [&] {
        codice->setText(QString::number(1 + caso.bounded(varianti)));
        invio(codice);
        inserisci->click();
    };
    while (f.documento().righe.size() < 200)
        riga();
    QList<double> tempi;
    for (auto _ : stato) {
        QElapsedTimer tempo;
        tempo.start();
        riga();
        f.righe()->viewport()->repaint();
        tempi << tempo.nsecsElapsed() / 1e6;
        stato.PauseTiming();
        f.righe()->selectRow(int(f.documento().righe.size()) - 1);
        richiama->click();
        stato.ResumeTiming();
    }
    std::sort(tempi.begin(), tempi.end());
    stato.counters["p99_ms"] = tempi.isEmpty() ? 0 : tempi[std::min<qsizetype>(tempi.size() - 1, qsizetype(tempi.size() * 0.99))];
    stato.counters["righe"] = double(f.documento().righe.size());
}
BENCHMARK(RigaInFattura200Righe)->Unit(benchmark::kMillisecond)->Iterations(500);
