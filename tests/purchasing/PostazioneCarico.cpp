// A receiving workstation for the concurrency tests: on its own connection it receives one piece
// of article --articolo at a time, --carichi times, alternating a single variant line and a
// one-cell grid, both on this store's warehouse.
#include "core/Configurazione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "purchasing/Carico.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    const int carichi = argomenti.value(argomenti.indexOf("--carichi") + 1).toInt();
    const QString articolo = argomenti.value(argomenti.indexOf("--articolo") + 1);
    CaricaConfigurazione(sessione(), TrovaCartellaApp(argomenti));
    const EsitoAvvio avvio = AvviaSessione(sessione());
    if (!avvio.riuscito()) {
        std::fprintf(stderr, "%s\n", qPrintable(avvio.errore));
        return 1;
    }
    try {
        const MatriceVarianti varianti = CaricaVarianti(articolo);
        TestataCarico testata;
        testata.operatore = "CARICO";
        testata.ora = QTime::currentTime();
        GrigliaCarico griglia;
        griglia.taglie = {varianti.taglie.value(0)};
        griglia.colori = {{0, varianti.colori.value(0)}};
        griglia.celle = {CellaCarico{0, 0, 0, 1}};
        for (int i = 0; i < carichi; ++i) {
            testata.numeroDocumento = QStringLiteral("DDT%1").arg(i);
            if (i % 2) {
                RigaCarico riga{varianti.barcode.value({0, 0}), varianti.taglie.value(0), varianti.colori.value(0), 0,
                                Money::fromEuro(5), 1};
                SalvaCarico(testata, articolo, riga);
            } else {
                SalvaGriglia(testata, articolo, griglia);
            }
        }
    } catch (const ErroreDatabase& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.testo));
        return 1;
    }
    return 0;
}
