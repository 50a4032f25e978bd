#include "accounts/PrimaNota.h"
#include "db/Database.h"
#include "db/Scansione.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int VociDiProva = 200000;
// The book spans two years; the register is opened on one month of them.
const QDate PrimoGiorno(2025, 1, 1);
constexpr int Giorni = 730;
const QDate PrimoDelMese(2026, 3, 1);
const QDate UltimoDelMese(2026, 3, 31);

// A chain's first note of two busy years: invoices, collections, payments and instalments of a
// few thousand partners. Built once per data set, beside the register.
void preparaPrimaNota()
{
    static bool pronta = false;
    if (pronta)
        return;
    pronta = true;
    const qlonglong presenti = Valore(QStringLiteral("SELECT COUNT(*) FROM PrimaN")).toLongLong();
    if (presenti >= VociDiProva)
        return;
    std::fprintf(stderr, "Creo %lld registrazioni di prima nota...\n", VociDiProva - presenti);
    QElapsedTimer tempo;
    tempo.start();
    static const QStringList causali = {"FATTURA VENDITA", "INCASSO", "PAGAMENTO", "FATTURA ACQUISTO", "EMISSIONE EFFETTI",
                                        "NOTA CREDITO", "GIROCONTO"};
    static const QStringList cognomi = {"ROSSI", "BIANCHI", "D'ANGELO", "ESPOSITO", "FERRARI", "ROMANO", "COLOMBO",
                                        "RICCI", "MARINO", "GRECO", "BRUNO", "GALLO", "CONTI", "COSTA", "GIORDANO"};
    static const QStringList forme = {" SRL", " SNC", " SAS", " SPA", ""};
    QRandomGenerator caso(17);
    const qlonglong primo = Valore(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM PrimaN")).toLongLong() + 1;
    Transazione t;
    InserimentoMultiplo voci(QStringLiteral("PrimaN"), {"ID", "Data", "TipoIn", "Ditta", "NrDoc", "DtDoc", "Credito", "Debito",
                                                        "Entrate", "Uscite", "DescMov"});
    for (qlonglong i = 0; i < VociDiProva - presenti; ++i) {
        const QDate giorno = PrimoGiorno.addDays(caso.bounded(Giorni));
        const QString causale = causali[caso.bounded(causali.size())];
        const QString ditta = cognomi[caso.bounded(cognomi.size())] + QStringLiteral(" %1").arg(caso.bounded(300))
            + forme[caso.bounded(forme.size())];
        const qlonglong importo = (1000 + caso.bounded(200000)) * 100; // 0,10 to 2.000,00
        const bool fattura = causale.startsWith(QLatin1String("FATTURA")) || causale == QLatin1String("NOTA CREDITO");
        const bool entrata = causale == QLatin1String("INCASSO") || causale == QLatin1String("EMISSIONE EFFETTI");
        voci.aggiungi({primo + i, giorno, causale, ditta, QStringLiteral("%1/FV").arg(caso.bounded(5000)), giorno,
                       fattura ? importo : 0, fattura && caso.bounded(4) == 0 ? importo / 4 : 0, entrata ? importo : 0,
                       causale == QLatin1String("PAGAMENTO") ? importo : 0,
                       caso.bounded(5) == 0 ? QStringLiteral("RIBA") : QString()});
    }
    voci.svuota();
    t.conferma();
    Esegui(QStringLiteral("UPDATE NumDoc SET NrPN = (SELECT MAX(ID) FROM PrimaN)"));
    if (motore() == Motore::PostgreSQL)
        Esegui(QStringLiteral("ANALYZE PrimaN"));
    std::fprintf(stderr, "Fatto in %.1f s\n", double(tempo.elapsed()) / 1000.0);
}

} // namespace

// The register opened on a month of the book (its default: from the first to the working date)
// with the totals computed over every entry listed. "righe" is how many entries the grid then holds.
static void RegistroPrimaNotaDelMese(benchmark::State& stato, const QString& ditta)
{
    preparaPrimaNota();
    FiltriPrimaNota filtri;
    filtri.ditta = ditta;
    filtri.dal = PrimoDelMese;
    filtri.al = UltimoDelMese;
    qlonglong righe = 0;
    for (auto _ : stato) {
        const QList<VocePrimaNota> voci = CercaPrimaNota(filtri);
        const TotaliPrimaNota totali = TotaliDi(voci);
        righe = voci.size();
        benchmark::DoNotOptimize(totali.saldoRegistro());
    }
    stato.counters["righe"] = double(righe);
}
BENCHMARK_CAPTURE(RegistroPrimaNotaDelMese, TuttoIlMese, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RegistroPrimaNotaDelMese, UnaDitta, QStringLiteral("D'ANGELO 12"))->Unit(benchmark::kMillisecond);

// The partner's card of the entry screen: every entry of one name.
static void SchedaPartnerPrimaNota(benchmark::State& stato)
{
    preparaPrimaNota();
    const QString ditta = QStringLiteral("ROSSI 7 SRL");
    for (auto _ : stato)
        benchmark::DoNotOptimize(TotaliDi(SchedaPartner(ditta)).saldo());
}
BENCHMARK(SchedaPartnerPrimaNota)->Unit(benchmark::kMillisecond);

// "PARTITE APERTE" over the month: the month's entries grouped by partner.
static void PartiteAperteDelMese(benchmark::State& stato)
{
    preparaPrimaNota();
    qlonglong partite = 0;
    for (auto _ : stato)
        partite = PartiteAperte(PrimoDelMese, UltimoDelMese).size();
    stato.counters["partite"] = double(partite);
}
BENCHMARK(PartiteAperteDelMese)->Unit(benchmark::kMillisecond);
