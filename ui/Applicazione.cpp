#include "ui/Applicazione.h"

#include "core/Money.h"
#include "db/Database.h"
#include "ui/Dialoghi.h"
#include "ui/Riconnessione.h"

#include <optional>

Applicazione::Applicazione(int& argc, char** argv) : QApplication(argc, argv) {}

bool Applicazione::notify(QObject* destinatario, QEvent* evento)
{
    // The dialogs run outside the handler, so that nothing of the unwound action is still in use.
    std::optional<ErroreDatabase> errore;
    bool fuoriLimite = false;
    try {
        return QApplication::notify(destinatario, evento);
    } catch (const ErroreDatabase& e) {
        errore = e;
    } catch (const ImportoFuoriLimite&) {
        // Its transaction has been rolled back on the way out: nothing of it was written.
        fuoriLimite = true;
    }
    if (fuoriLimite) {
        ShowChoice(AvvisoImportoFuoriLimite);
        return true;
    }
    if (RiprendiDopoErrore(*errore, QStringLiteral("L'OPERAZIONE")))
        ShowChoice(QStringLiteral("IL COLLEGAMENTO ALL'ARCHIVIO E' STATO RIPRISTINATO.\n"
                                  "L'OPERAZIONE INTERROTTA NON E' STATA ESEGUITA: RIPETERLA."));
    return true;
}

StatoArchivio* StatoArchivio::istanza()
{
    static StatoArchivio stato;
    return &stato;
}

bool RiprendiDopoErrore(const ErroreDatabase& errore, const QString& cosa)
{
    // A second error met while the first is being told (a screen refreshing itself behind the
    // question) only turns the lamp red: one question at a time.
    static bool inCorso = false;
    const bool raggiungibile = ConnessioneViva();
    emit StatoArchivio::istanza()->cambiato(raggiungibile, errore.testo);
    if (inCorso)
        return false;
    inCorso = true;
    bool ripresa = false;
    if (raggiungibile) {
        ShowChoice(QStringLiteral("ERRORE DELL'ARCHIVIO: %1 NON E' STATA ESEGUITA.\n%2").arg(cosa, errore.testo));
    } else {
        ripresa = ArchivioRaggiungibile(QStringLiteral("ANNULLA"),
                                        QStringLiteral("%1 NON E' STATA ESEGUITA, L'ARCHIVIO NON RISPONDE (%2)").arg(cosa, errore.testo));
        if (ripresa)
            emit StatoArchivio::istanza()->cambiato(true, QString());
    }
    inCorso = false;
    return ripresa;
}
