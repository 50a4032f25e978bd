// A workstation of the office for the concurrency tests: saves new invoices of one row on its own
// connection and prints the number each one took.
#include "core/Configurazione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    const int fatture = argomenti.value(argomenti.indexOf("--fatture") + 1).toInt();
    CaricaConfigurazione(sessione(), TrovaCartellaApp(argomenti));
    const EsitoAvvio avvio = AvviaSessione(sessione());
    if (!avvio.riuscito()) {
        std::fprintf(stderr, "%s\n", qPrintable(avvio.errore));
        return 1;
    }
    try {
        for (int i = 0; i < fatture; ++i) {
            Documento d;
            d.tipo = *TipoDocumentoNumero(4);
            d.testata.Ditta = QStringLiteral("CLIENTE %1").arg(i);
            d.testata.DatDoc = QDate(2026, 12, 14);
            RigaDocumento r;
            r.CodP = QStringLiteral("CALZE");
            r.DesP = QStringLiteral("Calze corte");
            r.QtaP = 1;
            r.PrezzoP = Money::fromEuro(5);
            r.TotP = r.PrezzoP;
            r.Aiva = 22;
            d.righe << r;
            Salva(d, QDate(2026, 12, 14));
            std::printf("%lld\n", d.testata.NrDoc);
        }
    } catch (const ErroreDatabase& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.testo));
        return 1;
    }
    return 0;
}
