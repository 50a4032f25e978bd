/*
 * Desktop entry point. It installs document opening, the screen builders and the access prompt,
 * then loads the configuration into the shared session. The login launcher is shown even when
 * loading fails, with the error offered over it, and the Qt event loop then runs.
 */
#include "app/Finestre.h"
#include "app/screens/FrmLogin.h"
#include "app/screens/FrmLogin1.h"
#include "core/Configurazione.h"
#include "ui/ApriDocumento.h"
#include "ui/Applicazione.h"
#include "ui/Dialoghi.h"

int main(int argc, char* argv[])
{
    Applicazione app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zeda"));
    InstallaApriDocumento();
    RegistraFinestre();
    InstallaDomandaAccesso();
    const QString errore = CaricaConfigurazione(sessione(), TrovaCartellaApp(QApplication::arguments()));
    FrmLogin launcher;
    launcher.show();
    if (!errore.isEmpty())
        ShowChoice(errore);
    return QApplication::exec();
}
