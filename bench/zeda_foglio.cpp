// One register export of N rows in a process of its own, so that its peak memory can be read
// (/usr/bin/time -v): zeda_foglio N writes rows made on the fly through ScriviCella, with
// --elenco ">> &Excel" runs over a list of N rows held in memory, as the browser holds its
// result set. Prints the rows, the seconds and the size of the workbook.
#include "bench/FoglioBench.h"

#include "core/Sessione.h"
#include "stock/StampaMovimenti.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    const int righe = argomenti.value(1).toInt();
    const bool elenco = argomenti.contains(QStringLiteral("--elenco"));
    if (righe <= 0) {
        std::fprintf(stderr, "uso: zeda_foglio RIGHE [--elenco]\n");
        return 2;
    }
    QTemporaryDir dir;
    sessione().CartellaApp = dir.path() + u'/';

    QElapsedTimer tempo;
    tempo.start();
    QString percorso;
    QString errore;
    if (elenco) {
        QList<Movimento> movimenti;
        movimenti.reserve(righe);
        for (int n = 0; n < righe; ++n)
            movimenti << MovimentoDiProva(n);
        const FileScritto esportato = EsportaMovimenti(movimenti);
        percorso = esportato.percorso;
        errore = esportato.errore;
    } else {
        Foglio foglio = ApriFoglio(QStringLiteral("MOVIMENTI"), sessione().CartellaApp);
        IntestazioneMovimentiDiProva(foglio);
        for (int n = 0; n < righe; ++n)
            ScriviMovimentoDiProva(foglio, n + 2, MovimentoDiProva(n));
        percorso = ChiudiFoglio(foglio);
        errore = ErroreFoglio(foglio);
    }
    if (percorso.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    }
    std::printf("%d righe%s: %.2f s, %lld byte\n", righe, elenco ? " (elenco)" : "", tempo.nsecsElapsed() / 1e9,
                qlonglong(QFileInfo(percorso).size()));
    if (qEnvironmentVariableIsSet("ZEDA_FOGLIO_TIENI"))
        QFile::copy(percorso, qEnvironmentVariable("ZEDA_FOGLIO_TIENI"));
    return 0;
}
