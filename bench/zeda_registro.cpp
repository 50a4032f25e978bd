// The register browser's export in a process of its own, so that its peak memory is its own:
// zeda_registro CARTELLA RIGHE fills the archive of CARTELLA with a register of RIGHE rows on
// its first run; every later run exports the whole register, straight from the search, or with
// --elenco through the list of every row held in memory as the browser held it before. Prints
// the rows, the seconds and the peak resident memory.
#include "bench/RegistroCasuale.h"

#include "core/Configurazione.h"
#include "core/Ini.h"
#include "core/Sessione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "pdf/ApriDocumento.h"
#include "stock/CercaMovimenti.h"
#include "stock/StampaMovimenti.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>

namespace {

double piccoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    const QString cartella = argomenti.value(1);
    const int righe = argomenti.value(2).toInt();
    const bool elenco = argomenti.contains(QStringLiteral("--elenco"));
    if (cartella.isEmpty() || righe <= 0) {
        std::fprintf(stderr, "uso: zeda_registro CARTELLA RIGHE [--elenco]\n");
        return 2;
    }
    QDir().mkpath(cartella);
    CaricaConfigurazione(sessione(), TrovaCartellaApp({"zeda_registro", "--cartella", cartella}));
    ScriviIni(QDir(cartella).filePath(QStringLiteral("VERDAL.INI")), "ARCHIVIO", "STRINGA", QStringLiteral("registro_%1").arg(righe));
    CaricaConfigurazione(sessione(), sessione().CartellaApp);
    if (const EsitoAvvio esito = AvviaSessione(sessione()); !esito.riuscito()) {
        std::fprintf(stderr, "%s\n", qPrintable(esito.errore));
        return 1;
    }
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM movimenti")).toLongLong() == 0) {
        CreaRegistroCasuale({.articoli = 2000, .variantiPerArticolo = 6, .movimenti = righe, .negozi = 10, .insidie = false, .seme = 7});
        std::printf("registro di %d righe creato: misurare con un'altra esecuzione\n", righe);
        return 0;
    }
    ImpostaApriDocumento([](const QString&) { return true; });
    CriteriMovimenti tutte;
    tutte.dal = QDate(1900, 1, 1);
    const double prima = piccoMb();
    QElapsedTimer tempo;
    tempo.start();
    const FileScritto file = elenco ? EsportaMovimenti(CercaMovimenti(tutte)) : EsportaMovimenti(tutte);
    if (file.percorso.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(file.errore));
        return 1;
    }
    std::printf("%d righe%s: %.2f s, picco %.0f MB (%.0f MB prima dell'esportazione)\n", righe, elenco ? " (elenco)" : "",
                tempo.nsecsElapsed() / 1e9, piccoMb(), prima);
    QFile::remove(file.percorso);
    return 0;
}
