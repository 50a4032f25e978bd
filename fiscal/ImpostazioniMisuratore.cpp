/*
 * Reads the fiscal printer settings from the session and the configuration file, and derives paths
 * and devices from them. The session supplies the model, port, address and folder. The ini file
 * may override the driver name, the four serial device names and the wait.
 */
#include "fiscal/ImpostazioniMisuratore.h"

#include "core/Ini.h"
#include "core/Testo.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cmath>

QString PortaSerialePredefinita(int com)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(com);
#else
    // Off Windows, COM numbers start at 1 but serial devices start at 0, so COM1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(com - 1);
#endif
}

QString ImpostazioniMisuratore::dispositivo() const
{
    // porta is a 1-based index into porteSeriali; outside that range there is no device.
    if (porta < 1 || porta > porteSeriali.size())
        return {};
    return porteSeriali[porta - 1];
}

QString ImpostazioniMisuratore::cartella() const
{
    const QString pulita = QDir::fromNativeSeparators(percorso.trimmed());
    // On Windows, backslashes become slashes and a trailing slash is added unless the path is
    // empty, so "C:\Cassa" gives "C:/Cassa/".
    return pulita.isEmpty() || pulita.endsWith(u'/') ? pulita : pulita + u'/';
}

QString ImpostazioniMisuratore::programmaDriver() const
{
    const QString nome = driver.trimmed();
    return QFileInfo(nome).isAbsolute() ? nome : cartella() + nome;
}

ImpostazioniMisuratore LeggiImpostazioniMisuratore(const Sessione& s)
{
    const FileIni ini(s.fileConfigurazione());
    auto leggi = [&ini](const QString& sezione, const QString& chiave, const QString& predefinito) {
        const QString valore = ini.valore(sezione, chiave).value_or(QString()).trimmed();
        return valore.isEmpty() ? predefinito : valore;
    };
    ImpostazioniMisuratore i;
    i.modello = s.ModelloRegistratore;
    i.porta = s.PortaRegistratore;
    i.ip = s.IpRegistratore.trimmed();
    i.percorso = s.PercorsoScontrino;
    i.driver = leggi(QStringLiteral("MISURATORE FISCALE"), QStringLiteral("Driver"), QStringLiteral("multidriver.exe"));
    for (int com = 1; com <= 4; ++com)
        i.porteSeriali << leggi(QStringLiteral("PORTE SERIALI"), QStringLiteral("COM%1").arg(com), PortaSerialePredefinita(com));
    // What is no positive number of seconds keeps the default wait.
    const double secondi = NumeroDigitato(leggi(QStringLiteral("MISURATORE FISCALE"), QStringLiteral("Attesa"), QString()));
    if (secondi > 0)
        i.attesaMs = int(std::min(std::ceil(secondi * 1000.0), double(INT_MAX)));
    return i;
}
