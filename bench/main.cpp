// Benchmarks of the stock routines on a chain-sized shop. The data set is built once per
// folder (ZEDA_BENCH_CARTELLA, default ./bench-dati) with ZEDA_BENCH_ARTICOLI articles and
// ZEDA_BENCH_MOVIMENTI movements; with ZEDA_BENCH_PGHOST and ZEDA_BENCH_PGPORT it lives on
// that PostgreSQL server instead of the embedded file.
#include "bench/RegistroCasuale.h"
#include "core/Configurazione.h"
#include "core/Ini.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Unset, non-numeric, zero or negative values give the default: ZEDA_BENCH_ARTICOLI=0 keeps
// 100000.
int numero(const char* variabile, int predefinito)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(variabile, &ok);
    return ok && n > 0 ? n : predefinito;
}

bool preparaArchivio()
{
    const QString cartella = qEnvironmentVariable("ZEDA_BENCH_CARTELLA", QStringLiteral("bench-dati"));
    QDir().mkpath(cartella);
    const QString ini = QDir(cartella).filePath(QStringLiteral("VERDAL.INI"));
    CaricaConfigurazione(sessione(), TrovaCartellaApp({"zeda_bench", "--cartella", cartella}));
    const int articoli = numero("ZEDA_BENCH_ARTICOLI", 100000);
    const int movimenti = numero("ZEDA_BENCH_MOVIMENTI", 2000000);
    // Both sizes go into the archive name, so each size gets its own data set; the defaults give
    // "zeda_bench_100000_2000000".
    ScriviIni(ini, "ARCHIVIO", "STRINGA", QStringLiteral("zeda_bench_%1_%2").arg(articoli).arg(movimenti));
    // PostgreSQL settings are written only when a host is given; the user defaults to postgres and
    // the password is written empty.
    if (!qEnvironmentVariableIsEmpty("ZEDA_BENCH_PGHOST")) {
        ScriviIni(ini, "ARCHIVIO", "SERVER", qEnvironmentVariable("ZEDA_BENCH_PGHOST"));
        ScriviIni(ini, "ARCHIVIO", "PORTA", qEnvironmentVariable("ZEDA_BENCH_PGPORT"));
        ScriviIni(ini, "ARCHIVIO", "UTENTE", qEnvironmentVariable("ZEDA_BENCH_PGUSER", QStringLiteral("postgres")));
        ScriviIni(ini, "ARCHIVIO", "PASSWORD", QString());
    }
    // Reloaded so the session reads the INI just written before the archive is opened.
    CaricaConfigurazione(sessione(), sessione().CartellaApp);
    EsitoAvvio esito = AvviaSessione(sessione());
    if (!esito.riuscito()) {
        std::fprintf(stderr, "%s\n", qPrintable(esito.errore));
        return false;
    }
    // The data set is built only while anag is empty; ANALYZE then refreshes PostgreSQL's
    // statistics after the bulk load.
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM anag")).toLongLong() == 0) {
        QElapsedTimer tempo;
        tempo.start();
        std::fprintf(stderr, "Creo %d articoli e %d movimenti...\n", articoli, movimenti);
        CreaRegistroCasuale({.articoli = articoli, .variantiPerArticolo = 6, .movimenti = movimenti, .negozi = 10, .insidie = false, .seme = 7});
        if (motore() == Motore::PostgreSQL)
            Esegui(QStringLiteral("ANALYZE"));
        std::fprintf(stderr, "Fatto in %.1f s\n", double(tempo.elapsed()) / 1000.0);
    }
    // The tenth warehouse, index 9, becomes the order warehouse on every run, replacing the random
    // choice CreaRegistroCasuale makes.
    CaricaMagazzini(sessione());
    sessione().MagazzinoOrdini = sessione().magazzino(9).Sigla;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A widget application for the till's scan and for the fonts of Qt's own PDF writer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Any argument the benchmark library does not recognise ends the run with exit code 1 before
    // the archive is touched.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!preparaArchivio())
        return 1;
    // The engine goes into the report's context so runs on SQLite and PostgreSQL can be told
    // apart.
    benchmark::AddCustomContext("motore", motore() == Motore::PostgreSQL ? "PostgreSQL" : "SQLite");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ChiudiConnessione();
    return 0;
}
