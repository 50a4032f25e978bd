#include "bench/RicalcoloRiferimento.h"
#include "core/Sessione.h"
#include "db/Database.h"
#include "pos/Chiusura.h"
#include "stock/Articoli.h"
#include "stock/Movimenti.h"
#include "stock/Ricalcolo.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

qlonglong numeroVarianti()
{
    static const qlonglong n = Valore(QStringLiteral("SELECT MAX(CodBarre) FROM TabTag")).toLongLong();
    return n;
}

qlonglong numeroArticoli()
{
    static const qlonglong n = Valore(QStringLiteral("SELECT COUNT(*) FROM anag")).toLongLong();
    return n;
}

QString codiceArticolo(qlonglong i)
{
    return QStringLiteral("ART%1").arg(i, 6, 10, QChar(u'0'));
}

} // namespace

// A scan at the till: the barcode of a variant.
static void CercaVariantePerBarcode(benchmark::State& stato)
{
    QRandomGenerator caso(1);
    for (auto _ : stato) {
        const auto v = CercaVariante(QString(), QString::number(1 + caso.bounded(numeroVarianti())));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(CercaVariantePerBarcode)->Unit(benchmark::kMicrosecond);

// An article code typed in full.
static void CercaArticoloEsatto(benchmark::State& stato)
{
    QRandomGenerator caso(2);
    for (auto _ : stato) {
        QString chiave = codiceArticolo(caso.bounded(numeroArticoli()));
        QString barcode;
        benchmark::DoNotOptimize(CercaArticolo(chiave, barcode));
    }
}
BENCHMARK(CercaArticoloEsatto)->Unit(benchmark::kMicrosecond);

// Part of a code: the exact lookup finds nothing and the LIKE searches take over.
static void CercaArticoloParziale(benchmark::State& stato)
{
    QRandomGenerator caso(3);
    for (auto _ : stato) {
        QString chiave = codiceArticolo(caso.bounded(numeroArticoli())).mid(2);
        QString barcode;
        benchmark::DoNotOptimize(CercaArticolo(chiave, barcode, [](const QString&) { return QString(); }));
    }
}
BENCHMARK(CercaArticoloParziale)->Unit(benchmark::kMillisecond);

// A whole sale of five lines: the number, then counters, variant and row for each line.
static void VenditaCinqueRighe(benchmark::State& stato)
{
    QRandomGenerator caso(4);
    for (auto _ : stato) {
        Transazione t;
        const QString nr = QString::number(NuovoNrMov());
        for (int r = 0; r < 5; ++r) {
            const qlonglong barcode = 1 + caso.bounded(numeroVarianti());
            Movimento m;
            m.NR = nr;
            m.Tipo = QStringLiteral("VENDITA");
            m.CodArt = codiceArticolo((barcode - 1) / 6);
            m.CodBarre = barcode;
            m.Tgl = QStringLiteral("M");
            m.Qta = 1;
            m.Prezzo = Money::fromEuro(30);
            m.Totale = Money::fromEuro(30);
            m.OrigPV = sessione().magazzino(int(r % 3)).Sigla;
            m.RigSco = r + 1;
            RegistraMovimento(m);
        }
        t.conferma();
    }
}
BENCHMARK(VenditaCinqueRighe)->Unit(benchmark::kMillisecond);

// A confirmed sale of five lines closed as the till closes it: number, tickets and deposit,
// rows with their stock, and the lines of the day log. The 99th percentile is what a clerk waits.
static void ChiusuraVenditaCinqueRighe(benchmark::State& stato)
{
    QRandomGenerator caso(5);
    // As at the till, the write-ahead log goes back into the file once the sale is closed.
    CheckpointManuale(true);
    const QString giornale = FileGiornale(sessione().CartellaApp, QDate::currentDate());
    QList<double> tempi;
    for (auto _ : stato) {
        Carrello carrello;
        for (int r = 0; r < 5; ++r) {
            const qlonglong barcode = 1 + caso.bounded(numeroVarianti());
            RigaCarrello riga;
            riga.codice = codiceArticolo((barcode - 1) / 6);
            riga.descrizione = QStringLiteral("ARTICOLO DI PROVA");
            riga.quantita = 1;
            riga.taglia = QStringLiteral("M");
            riga.barcode = barcode;
            riga.listino = Money::fromEuro(30);
            riga.magazzinoOrigine = sessione().magazzino(r % 3).Sigla;
            carrello.aggiungi(riga);
        }
        Incasso incasso;
        incasso.TotInc = carrello.daPagare();
        incasso.Moneta = Money::fromEuro(200);
        incasso.Resto = incasso.Moneta - incasso.TotInc;
        const ContestoVendita contesto{QDate::currentDate(), QTime::currentTime(), sessione().SiglaPV, QStringLiteral("BENCH"),
                                       false, ModoChiusura::SenzaScontrino};
        QElapsedTimer tempo;
        tempo.start();
        const qlonglong nr = RegistraVendita(carrello, incasso, contesto).numero;
        AccodaGiornale(giornale, RigheGiornale(carrello, incasso, contesto, nr));
        tempi << tempo.nsecsElapsed() / 1e6;
        stato.PauseTiming();
        EseguiCheckpoint();
        stato.ResumeTiming();
    }
    CheckpointManuale(false);
    std::sort(tempi.begin(), tempi.end());
    stato.counters["p99_ms"] = tempi.isEmpty() ? 0 : tempi[std::min<qsizetype>(tempi.size() - 1, qsizetype(tempi.size() * 0.99))];
}
BENCHMARK(ChiusuraVenditaCinqueRighe)->Unit(benchmark::kMillisecond)->Iterations(500);

// Every stock value wrong (all zero), so that the recalculation rewrites every row.
void azzeraGiacenze()
{
    Transazione t;
    Esegui(QStringLiteral("UPDATE TabTag SET MG000 = 0, MG001 = 0, MG002 = 0, MG003 = 0, MG004 = 0, MG005 = 0, MG006 = 0, "
                          "MG007 = 0, MG008 = 0, MG009 = 0"));
    Esegui(QStringLiteral("UPDATE anag SET Qta = 0, QtaA = 0, QtaV = 0, QtaO = 0, QtaRB = 0, QtaRF = 0, QtaG = 0, PrezM = 0"));
    t.conferma();
}

// The recalculation of every article when every stock value has to change.
static void RicalcoloTuttoDaRiscrivere(benchmark::State& stato)
{
    for (auto _ : stato) {
        stato.PauseTiming();
        azzeraGiacenze();
        stato.ResumeTiming();
        benchmark::DoNotOptimize(RicalcolaGiacenze());
    }
}
BENCHMARK(RicalcoloTuttoDaRiscrivere)->Unit(benchmark::kSecond)->Iterations(1);

// The recalculation of every article when the stock already agrees with the register.
static void RicalcoloGiacenzeGiuste(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(RicalcolaGiacenze());
}
BENCHMARK(RicalcoloGiacenzeGiuste)->Unit(benchmark::kSecond)->Iterations(1);

// The row-by-row replay, which rewrites every row whatever it held.
static void RicalcoloRigaPerRiga(benchmark::State& stato)
{
    for (auto _ : stato)
        RicalcolaGiacenzeRiferimento();
}
BENCHMARK(RicalcoloRigaPerRiga)->Unit(benchmark::kSecond)->Iterations(1);
