/*
 * Command-line administration tool. main removes the --cartella option and its value from the
 * arguments and loads the configuration into the shared session, taking the folder that
 * TrovaCartellaApp picks from the unfiltered arguments. It then dispatches on the first remaining
 * word. Each command opens the session through apri first and returns the process exit code: 0 on
 * success, 1 when the archive cannot be opened or fails, 2 for bad usage, and 3 when barcode-doppi
 * finds shared codes. A database error thrown by any command is caught in main and reported as
 * code 1.
 */
#include "app/admin/Dimostrazione.h"
#include "core/Configurazione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "stock/Articoli.h"
#include "stock/Ricalcolo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Each channel has one stream, built on first call and reused by every command afterwards.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

int uso()
{
    err() << "Uso: zeda-admin [--cartella CARTELLA] COMANDO\n"
             "Comandi:\n"
             "  init                    crea o aggiorna le tabelle dell'archivio\n"
             "  demo [--articles N]     crea il negozio dimostrativo in un archivio vuoto (60 articoli se non indicato)\n"
             "  ricalcola [CODICE]      ricalcola le giacenze dai movimenti (tutti gli articoli se non indicato)\n"
             "  barcode-doppi           elenca i codici a barre che un articolo e una variante hanno in comune\n";
    // Code 2 means bad usage, and main also returns it for a missing or unknown command.
    return 2;
}

bool apri()
{
    // Starts the archive session on the shared session object, and reports the reason on stderr
    // when it fails.
    const EsitoAvvio esito = AvviaSessione(sessione());
    if (!esito.riuscito())
        err() << esito.errore << "\n";
    return esito.riuscito();
}

int init()
{
    if (!apri())
        return 1;
    out() << "Archivio pronto: " << sessione().StringaConnessione << ", versione " << VersioneSchemaArchivio() << "\n";
    return 0;
}

int demo(const QStringList& argomenti)
{
    int articoli = 60;
    // The value of --articles is the next argument. When that argument is missing, value() gives
    // an empty string, toInt fails, and the error prints an empty value.
    const int i = argomenti.indexOf(QStringLiteral("--articles"));
    if (i >= 0) {
        bool ok = false;
        articoli = argomenti.value(i + 1).toInt(&ok);
        if (!ok || articoli < 1) {
            err() << "Numero di articoli non valido: " << argomenti.value(i + 1) << "\n";
            return 2;
        }
    }
    // The count is validated before the archive is opened, so a bad number never touches the
    // database.
    if (!apri())
        return 1;
    QElapsedTimer tempo;
    tempo.start();
    const QString errore = CreaNegozioDimostrativo(articoli);
    if (!errore.isEmpty()) {
        err() << errore << "\n";
        return 1;
    }
    // The variant and movement figures count the whole TabTag and movimenti tables, read after the
    // shop has been written.
    out() << "Negozio dimostrativo pronto: " << articoli << " articoli, "
          << Valore(QStringLiteral("SELECT COUNT(*) FROM TabTag")).toLongLong() << " varianti, "
          << Valore(QStringLiteral("SELECT COUNT(*) FROM movimenti")).toLongLong() << " movimenti in "
          << tempo.elapsed() / 1000.0 << " s\n";
    return 0;
}

int ricalcola(const QString& codice)
{
    if (!apri())
        return 1;
    QElapsedTimer tempo;
    tempo.start();
    // An empty code, given when no argument follows the command, recalculates every article. Each
    // progress report redraws the same terminal line with a carriage return.
    const qlonglong articoli = RicalcolaGiacenze(codice, [&tempo](int fase, int fasi, const QString& descrizione) {
        out() << "\r[" << fase << "/" << fasi << "] " << QString::number(tempo.elapsed() / 1000.0, 'f', 1) << " s "
              << descrizione.leftJustified(30) << Qt::flush;
    });
    // The 20 trailing spaces cover what is left of a longer progress line drawn before.
    out() << "\rGiacenze ricalcolate: " << articoli << " articoli in " << tempo.elapsed() / 1000.0 << " s"
          << QString(20, u' ') << "\n";
    return 0;
}

// Older archives numbered articles and variants apart: the till then rings up a variant for a
// label printed with an article's own barcode. Lists them for the technician; changes nothing.
int barcodeDoppi()
{
    if (!apri())
        return 1;
    const QList<CodiceBarreDoppio> doppi = CodiciBarreDoppi();
    // Barcodes are zero-padded to six digits, so 42 prints as 000042.
    for (const CodiceBarreDoppio& d : doppi)
        out() << QStringLiteral("%1").arg(d.barcode, 6, 10, QChar(u'0')) << "  articolo " << d.articolo << "  variante di "
              << d.articoloVariante << " TG:" << d.taglia << " CL:" << d.colore << "\n";
    out() << "Codici a barre in comune tra articoli e varianti: " << doppi.size() << "\n";
    // Code 3 tells a script that shared barcodes were found.
    return doppi.isEmpty() ? 0 : 3;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList argomenti = QCoreApplication::arguments().mid(1);
    const int cartella = argomenti.indexOf(QStringLiteral("--cartella"));
    // Drops --cartella with its value, or alone when it is the last argument, so the command stays
    // at index 0. For example, [--cartella, /x, demo] becomes [demo].
    if (cartella >= 0)
        argomenti.remove(cartella, std::min<qsizetype>(2, argomenti.size() - cartella));
    // Uses the full argument list so that the folder option is still visible here.
    const QString errore = CaricaConfigurazione(sessione(), TrovaCartellaApp(QCoreApplication::arguments()));
    if (!errore.isEmpty()) {
        err() << errore << "\n";
        return 1;
    }
    const QString comando = argomenti.value(0);
    // Only ErroreDatabase is caught; any other exception leaves main.
    try {
        if (comando == QStringLiteral("init"))
            return init();
        if (comando == QStringLiteral("demo"))
            return demo(argomenti);
        if (comando == QStringLiteral("ricalcola"))
            return ricalcola(argomenti.value(1));
        if (comando == QStringLiteral("barcode-doppi"))
            return barcodeDoppi();
    } catch (const ErroreDatabase& e) {
        err() << "Errore dell'archivio: " << e.testo << "\n";
        return 1;
    }
    return uso();
}
