// The register browser's export in a process of its own, so that its peak memory is its own:
// zeda_registro CARTELLA RIGHE fills the archive of CARTELLA with a register of RIGHE rows on
// its first run; every later run exports the whole register, straight from the search, or with
// --elenco through the list of every row held in memory as the browser held it before. Prints
// the rows, the seconds and the peak resident memory.
#include "bench/RegistroCasuale.h"

#include "core/Sessione.h"
#include "db/Database.h"
#include "pdf/ApriDocumento.h"
#include "stock/CercaMovimenti.h"
#include "stock/StampaMovimenti.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    if (const std::optional<int> fine = PreparaRegistroDiProva("zeda_registro", argomenti))
        return *fine;
    const bool elenco = argomenti.contains(QStringLiteral("--elenco"));
    ImpostaApriDocumento([](const QString&) { return true; });
    CriteriMovimenti tutte;
    tutte.dal = QDate(1900, 1, 1);
    const double prima = PiccoMemoriaMb();
    QElapsedTimer tempo;
    tempo.start();
    const FileScritto file = elenco ? EsportaMovimenti(CercaMovimenti(tutte)) : EsportaMovimenti(tutte);
    if (file.percorso.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(file.errore));
        return 1;
    }
    std::printf("%d righe%s: %.2f s, picco %.0f MB (%.0f MB prima dell'esportazione)\n", argomenti.value(2).toInt(), elenco ? " (elenco)" : "",
                tempo.nsecsElapsed() / 1e9, PiccoMemoriaMb(), prima);
    QFile::remove(file.percorso);
    return 0;
}
