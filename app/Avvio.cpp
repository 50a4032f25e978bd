/*
 * Opens the database for the launcher and clears leftover PDF files. The database is opened behind
 * a busy pointer. A failure is reported as an alert. A database with no company heading still
 * counts as open, after the heading screen has been shown.
 */
#include "app/Avvio.h"

#include "core/Sessione.h"
#include "db/AvviaSessione.h"
#include "tables/screens/Intest.h"
#include "ui/Dialoghi.h"

#include <QApplication>
#include <QDir>
#include <QFile>

bool ApriArchivio()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EsitoAvvio esito = AvviaSessione(sessione());
    // The pointer is restored before any alert, so the message box does not appear under the busy
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!esito.riuscito()) {
        ShowChoice(esito.errore);
        return false;
    }
    // A missing heading is not a failure: the heading screen runs modally and true is still
    // returned.
    if (esito.senzaIntestazione) {
        ShowChoice(QStringLiteral("NON E' STATA INSERITA NESSUNA INTESTAZIONE AZIENDA"));
        Intest azienda;
        azienda.exec();
    }
    return true;
}

void EliminaFilePdf(const QString& cartella)
{
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files))
        QFile::remove(dir.filePath(nome));
}
