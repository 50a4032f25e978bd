// A workstation of the office for the concurrency tests, on its own connection. With --fatture N
// it saves N new invoices of one row and prints the number each one took. With --documento ID
// --azione salva|elimina|scarica it opens that document, prints "APERTO", waits for a line on
// its input and then saves it with one piece more on its first row, deletes it or discharges it,
// printing "FATTO", "NIENTE" or "RIFIUTATO" and the message.
#include "core/Configurazione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void fatture(int quante)
{
    for (int i = 0; i < quante; ++i) {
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
}

int agisci(qlonglong id, const QString& azione)
{
    std::optional<Documento> d = Apri(id);
    if (!d)
        return 2;
    std::printf("APERTO\n");
    std::fflush(stdout);
    char riga[16];
    if (!std::fgets(riga, sizeof riga, stdin))
        return 3;
    try {
        bool fatto = true;
        if (azione == QStringLiteral("salva")) {
            d->righe[0].QtaP += 1;
            fatto = Salva(*d, QDate(2026, 12, 14)) == EsitoSalvataggio::Salvato;
        } else if (azione == QStringLiteral("elimina")) {
            fatto = Elimina(*d);
        } else {
            ScaricaPreventivo(*d);
        }
        std::printf(fatto ? "FATTO\n" : "NIENTE\n");
    } catch (const DocumentoRifiutato& e) {
        std::printf("RIFIUTATO %s\n", qPrintable(e.testo));
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    const auto valore = [&argomenti](const char* nome) { return argomenti.value(argomenti.indexOf(QLatin1String(nome)) + 1); };
    CaricaConfigurazione(sessione(), TrovaCartellaApp(argomenti));
    const EsitoAvvio avvio = AvviaSessione(sessione());
    if (!avvio.riuscito()) {
        std::fprintf(stderr, "%s\n", qPrintable(avvio.errore));
        return 1;
    }
    try {
        if (argomenti.contains(QStringLiteral("--documento")))
            return agisci(valore("--documento").toLongLong(), valore("--azione"));
        fatture(valore("--fatture").toInt());
    } catch (const ErroreDatabase& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.testo));
        return 1;
    }
    return 0;
}
