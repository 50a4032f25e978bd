/*
 * Keeps reconnecting to the database while it does not answer, asking the user to retry or give up
 * after each failed attempt.
 */
#include "ui/Riconnessione.h"

#include "core/Sessione.h"
#include "db/Database.h"
#include "ui/Dialoghi.h"

bool ArchivioRaggiungibile(const QString& rinuncia, const QString& errore)
{
    // The caller's error is shown first; later rounds show the latest attempt's reason.
    QString motivo = errore;
    while (!ConnessioneViva()) {
        const QString tentativo = ApriConnessione(sessione());
        // An empty message from ApriConnessione means the connection opened.
        if (tentativo.isEmpty())
            return true;
        if (motivo.isEmpty())
            motivo = tentativo;
        if (ShowChoice(QStringLiteral("PROBLEMI DI CONNESSIONE !!!!\nATTENDERE: ") + motivo, QStringLiteral("RIPROVA"), rinuncia) != 1)
            return false;
        motivo = tentativo;
    }
    return true;
}
