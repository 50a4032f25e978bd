// A label layout of 2,000 labels (50 sheets of the default format, a few hundred rows as after a
// large delivery) printed to a PDF file through QPrinter: time per printout and size of the file.
#include "labels/StampaEtichette.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Etichette = 2000;

// Rows are added until their labels reach Etichette. nrEtic cycles 1 to 12, and the last row is
// capped at what remains, so the sum is exactly 2,000. Traced through: 25 cycles of 12 rows give
// 1,950 labels in 300 rows, rows 300 to 308 add 1 to 9 (1,995), and row 309, due 10, is cut to 5,
// for 310 rows. Codes repeat every 97 rows, while barcodes come from 100000 + n.
QList<RigaEtichetta> layout()
{
    QList<RigaEtichetta> righe;
    for (int n = 0, stampate = 0; stampate < Etichette; ++n) {
        RigaEtichetta r;
        r.codice = QStringLiteral("ART%1").arg(n % 97, 5, 10, QChar(u'0'));
        r.nrEtic = std::min(1 + n % 12, Etichette - stampate);
        r.codBarre = BarcodeEtichetta(QString::number(100000 + n));
        r.descr = QStringLiteral("Maglia girocollo cotone %1").arg(n % 13);
        r.listino = Money::fromCents(4990 + n % 300);
        r.prezzo = Money::fromCents(3990 + n % 200);
        r.camuf = QString::number(20 + n % 30);
        r.stag = QStringLiteral("PE27");
        r.desTag = QString::number(40 + 2 * (n % 8));
        r.desClr = QStringLiteral("BLU NOTTE");
        r.forn = QStringLiteral("MAGLIFICIO SPA");
        stampate += r.nrEtic;
        righe << r;
    }
    return righe;
}

void EtichettePdf(benchmark::State& stato)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("etichette.pdf"));
    const QList<RigaEtichetta> righe = layout();
    OpzioniStampa opzioni;
    opzioni.impostazioni.prezzoInEtichetta = true;
    opzioni.impostazioni.listinoBarrato = true;
    opzioni.impostazioni.stagione = true;
    opzioni.impostazioni.fornitore = true;
    for (auto _ : stato) {
        // Each iteration builds a new printer inside the timing, writing to the same path. The
        // counters after the loop read the last file and EtichetteDaStampare's count.
        QPrinter stampante(QPrinter::HighResolution);
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(percorso);
        StampaFogli(stampante, righe, opzioni);
    }
    stato.counters["byte"] = double(QFileInfo(percorso).size());
    stato.counters["etichette"] = EtichetteDaStampare(righe);
}
BENCHMARK(EtichettePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
