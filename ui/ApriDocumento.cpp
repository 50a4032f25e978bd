#include "ui/ApriDocumento.h"

#include "pdf/ApriDocumento.h"
#include "ui/Dialoghi.h"

#include <QDir>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

// Whether the desktop's application for the file started. On Linux the desktop's opener tells
// by its exit status that no application takes the file; elsewhere the system says it at once.
// An opener still busy after two seconds has handed the file over.
bool apertoDalDesktop(const QString& percorso)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
#else
    // A file URL as one argument, never a command line: no file name can become part of a command.
    // The opener lives on its own: one still running when the program stops waiting is left to
    // run (it may be the viewer itself), and goes once it ends.
    auto* apri = new QProcess;
    QObject::connect(apri, &QProcess::finished, apri, &QObject::deleteLater);
    apri->setStandardOutputFile(QProcess::nullDevice());
    apri->setStandardErrorFile(QProcess::nullDevice());
    apri->start(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(percorso).toString()});
    if (!apri->waitForStarted()) {
        apri->deleteLater();
        return false;
    }
    if (!apri->waitForFinished(2000))
        return true;
    return apri->exitStatus() == QProcess::NormalExit && apri->exitCode() == 0;
#endif
}

} // namespace

void InstallaApriDocumento()
{
    ImpostaApriDocumento([](const QString& percorso) {
        if (apertoDalDesktop(percorso))
            return true;
        // The clerk still has the file: where it is, to open it by hand or send it on.
        ShowChoice(QStringLiteral("NESSUN PROGRAMMA HA POTUTO APRIRE IL DOCUMENTO.\nIL FILE E' STATO SCRITTO IN:\n%1")
                       .arg(QDir::toNativeSeparators(percorso)));
        return false;
    });
}
