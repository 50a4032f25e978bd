#include "ui/ApriDocumento.h"

#include "pdf/ApriDocumento.h"

#include <QDesktopServices>
#include <QUrl>

void InstallaApriDocumento()
{
    // A file URL, never a command line: no file name can become part of a command.
    ImpostaApriDocumento([](const QString& percorso) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
    });
}
