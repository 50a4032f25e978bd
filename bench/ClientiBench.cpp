/*
 * Benchmarks the partner search as the user types, over a Clienti table filled up to 50,000
 * generated partners. preparaClienti runs at most once per process and inserts only the rows
 * missing from the count already present. It does so in one transaction through an
 * InserimentoMultiplo, then refreshes PostgreSQL statistics. Each benchmark calls RicercaClienti
 * with one key, ordered by name, and reports how many rows came back.
 */
#include "accounts/Clienti.h"
#include "db/Database.h"
#include "db/Scansione.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int PartnerDiProva = 50000;

// A chain's partner book: firms and people with common Italian names, towns, VAT numbers and
// tax codes. Built once per data set, beside the register.
void preparaClienti()
{
    // The flag is set before any work, so later benchmarks in the same process skip even the count
    // query.
    static bool pronti = false;
    if (pronti)
        return;
    pronti = true;
    const qlonglong presenti = Valore(QStringLiteral("SELECT COUNT(*) FROM Clienti")).toLongLong();
    if (presenti >= PartnerDiProva)
        return;
    static const QStringList cognomi = {
        "ROSSI", "RUSSO", "FERRARI", "ESPOSITO", "BIANCHI", "ROMANO", "COLOMBO", "RICCI", "MARINO", "GRECO",
        "BRUNO", "GALLO", "CONTI", "DE LUCA", "MANCINI", "COSTA", "GIORDANO", "RIZZO", "LOMBARDI", "MORETTI",
        "BARBIERI", "FONTANA", "SANTORO", "MARIANI", "RINALDI", "CARUSO", "FERRARA", "GALLI", "MARTINI", "LEONE",
        "LONGO", "GENTILE", "MARTINELLI", "VITALE", "LOMBARDO", "SERRA", "COPPOLA", "DE SANTIS", "D'ANGELO", "MARCHETTI",
    };
    static const QStringList nomi = {"MARIO", "LUCA", "GIUSEPPE", "ANNA", "GIULIA", "FRANCESCO", "SARA", "PAOLO",
                                     "CHIARA", "ANDREA", "ELENA", "MARCO", "LAURA", "ROBERTO", "SILVIA", "STEFANO"};
    static const QStringList forme = {"", "", "", " SRL", " SNC", " SAS", " SPA"};
    static const QList<std::pair<QString, QString>> citta = {
        {"ROMA", "RM"},   {"MILANO", "MI"}, {"NAPOLI", "NA"},  {"TORINO", "TO"},  {"PALERMO", "PA"},  {"GENOVA", "GE"},
        {"BOLOGNA", "BO"}, {"FIRENZE", "FI"}, {"BARI", "BA"},   {"CATANIA", "CT"}, {"VERONA", "VR"},  {"PADOVA", "PD"},
        {"TRIESTE", "TS"}, {"BRESCIA", "BS"}, {"PARMA", "PR"},  {"PRATO", "PO"},   {"MODENA", "MO"},  {"LECCE", "LE"},
    };
    std::fprintf(stderr, "Creo %lld clienti...\n", PartnerDiProva - presenti);
    QElapsedTimer tempo;
    tempo.start();
    // A fixed seed yields the same sequence of choices on every run.
    QRandomGenerator caso(11);
    const auto cifre = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + caso.bounded(10));
        return s;
    };
    Transazione t;
    InserimentoMultiplo clienti(QStringLiteral("Clienti"),
                                {"Tipo", "Nominativo", "Titol", "Via", "Cap", "Citta", "Prov", "PIva", "CodFisc", "Tel", "EMail"});
    // Numbering resumes at the count already present, so the index in each e-mail address
    // continues past the existing rows.
    for (qlonglong i = presenti; i < PartnerDiProva; ++i) {
        const QString cognome = cognomi[caso.bounded(cognomi.size())];
        const QString nome = nomi[caso.bounded(nomi.size())];
        const QString forma = forme[caso.bounded(forme.size())];
        const auto& [luogo, prov] = citta[caso.bounded(citta.size())];
        // Three of the seven forms are empty, so about four partners in seven are firms: a firm
        // gets a VAT number and a contact name, anyone else a tax code.
        const bool ditta = !forma.isEmpty();
        // Spaces and apostrophes are dropped after the first three letters are taken: "DE LUCA"
        // gives "DE" and "D'ANGELO" gives "DA", making a 15-character code; any other surname
        // gives 16, which left(16) keeps.
        const QString codFisc = cognome.left(3).remove(u' ').remove(u'\'') + nome.left(3) + cifre(2) + QStringLiteral("A")
            + cifre(2) + QStringLiteral("H") + cifre(3) + QStringLiteral("X");
        // Three of the five entries are "C", so about 60 percent of partners get that type.
        clienti.aggiungi({QStringList{"C", "C", "C", "F", "X"}[caso.bounded(5)],
                          ditta ? cognome + forma : cognome + u' ' + nome,
                          ditta ? nome + u' ' + cognomi[caso.bounded(cognomi.size())] : QString(),
                          QStringLiteral("VIA ROMA %1").arg(1 + caso.bounded(200)), cifre(5), luogo, prov,
                          ditta ? cifre(11) : QString(), ditta ? QString() : codFisc.left(16),
                          QStringLiteral("0%1").arg(cifre(9)), QStringLiteral("cliente%1@example.it").arg(i)});
    }
    // svuota runs before conferma, inside the same transaction as the rows.
    clienti.svuota();
    t.conferma();
    // ANALYZE refreshes the planner's statistics after the bulk insert, so the searches are
    // planned on the table's current size.
    if (motore() == Motore::PostgreSQL)
        Esegui(QStringLiteral("ANALYZE Clienti"));
    std::fprintf(stderr, "Fatto in %.1f s\n", double(tempo.elapsed()) / 1000.0);
}

} // namespace

// The search window reloads on every key typed: a name typed letter by letter, and a fragment
// of a VAT number. "righe" is how many partners the window then lists.
static void RicercaClientiPerTasto(benchmark::State& stato, const QString& chiave)
{
    preparaClienti();
    qlonglong righe = 0;
    for (auto _ : stato) {
        const QList<RigaRicercaCliente> trovate = RicercaClienti(chiave, OrdineRicercaClienti::Nominativo);
        righe = trovate.size();
        benchmark::DoNotOptimize(trovate);
    }
    stato.counters["righe"] = double(righe);
}
// The four name keys are successive prefixes of ROSSI, one of the generated surnames, and each
// capture registers a separate benchmark named by its suffix.
BENCHMARK_CAPTURE(RicercaClientiPerTasto, R, QStringLiteral("R"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RicercaClientiPerTasto, RO, QStringLiteral("RO"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RicercaClientiPerTasto, ROS, QStringLiteral("ROS"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RicercaClientiPerTasto, ROSSI, QStringLiteral("ROSSI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RicercaClientiPerTasto, PIva, QStringLiteral("4567"))->Unit(benchmark::kMillisecond);

