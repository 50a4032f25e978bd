#include "core/Sessione.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// An invoice of fifty lines of variants picked across the chain's articles, as the office types it.
Documento fatturaDiCinquantaRighe(QRandomGenerator& caso)
{
    static const qlonglong varianti = Valore(QStringLiteral("SELECT MAX(CodBarre) FROM TabTag")).toLongLong();
    Documento d;
    d.tipo = *TipoDocumentoNumero(4);
    d.testata.Ditta = QStringLiteral("ROSSI ABBIGLIAMENTO SRL");
    d.testata.DatDoc = QDate(2026, 12, 14);
    for (int i = 0; i < 50; ++i) {
        const qlonglong barcode = 1 + caso.bounded(varianti);
        const auto v = PrimaRiga(QStringLiteral("SELECT Codice, DT, DC FROM TabTag WHERE CodBarre = ?"), {barcode});
        RigaDocumento r;
        r.CodP = v->value(0).toString();
        r.CodB = QString::number(barcode);
        r.DesP = QStringLiteral("ARTICOLO DI PROVA ") + r.CodP;
        r.UM = QStringLiteral("PZ");
        r.QtaP = 1 + caso.bounded(3);
        r.PrezzoP = Money::fromCents(1000 + caso.bounded(20000));
        r.Sconto = caso.bounded(3) * 5;
        r.TotP = r.PrezzoP.times(r.QtaP);
        r.Aiva = 22;
        r.CBT = QString::number(barcode);
        r.TGL = v->value(1).toString().isEmpty() ? QStringLiteral("M") : v->value(1).toString();
        r.CLR = v->value(2).toString();
        d.righe << r;
    }
    Ricalcola(d);
    return d;
}

} // namespace

// "SALVA" on a new invoice of fifty lines (number, header, rows, stock of each variant, movement
// rows, first-note entry in one unit of work), then the invoice opened again as the screen shows it.
static void SalvaEApriFattura50Righe(benchmark::State& stato)
{
    QRandomGenerator caso(21);
    for (auto _ : stato) {
        stato.PauseTiming();
        Documento d = fatturaDiCinquantaRighe(caso);
        stato.ResumeTiming();
        Salva(d, sessione().DataLavoro);
        benchmark::DoNotOptimize(Apri(d.testata.ID));
    }
}
BENCHMARK(SalvaEApriFattura50Righe)->Unit(benchmark::kMillisecond)->Iterations(100);

// "SALVA" on the same stored invoice again: its goods given back and taken anew, its rows and
// movement rows rewritten, its entry updated.
static void RisalvaFattura50Righe(benchmark::State& stato)
{
    QRandomGenerator caso(22);
    Documento d = fatturaDiCinquantaRighe(caso);
    Salva(d, sessione().DataLavoro);
    for (auto _ : stato)
        Salva(d, sessione().DataLavoro);
}
BENCHMARK(RisalvaFattura50Righe)->Unit(benchmark::kMillisecond)->Iterations(100);
