#include "core/Configurazione.h"
#include "db/Database.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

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
             "  init    crea o aggiorna le tabelle dell'archivio\n";
    return 2;
}

int init()
{
    const QString errore = ApriConnessione(sessione());
    if (!errore.isEmpty()) {
        err() << errore << "\n";
        return 1;
    }
    out() << "Archivio pronto: " << sessione().StringaConnessione << ", versione " << VersioneSchemaArchivio() << "\n";
    ChiudiConnessione();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList argomenti = QCoreApplication::arguments().mid(1);
    const int cartella = argomenti.indexOf(QStringLiteral("--cartella"));
    if (cartella >= 0)
        argomenti.remove(cartella, std::min<qsizetype>(2, argomenti.size() - cartella));
    const QString errore = CaricaConfigurazione(sessione(), TrovaCartellaApp(QCoreApplication::arguments()));
    if (!errore.isEmpty()) {
        err() << errore << "\n";
        return 1;
    }
    if (argomenti.value(0) == QStringLiteral("init"))
        return init();
    return uso();
}
