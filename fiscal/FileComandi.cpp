/*
 * Builds and writes the command files the fiscal printer's driver reads, and starts the driver.
 * Lines go in the Windows code page, each ending in CR LF, into the folder named in the settings.
 * The driver's own file opens with a header built by IntestazioneDriver: either the network
 * address, or the COM port, the port settings and a command count. ComandiDriver recounts that
 * count for serial ports, and the three fixed command lists at the end are wrapped in that header.
 */
#include "fiscal/FileComandi.h"

#include "core/Testo.h"
#include "core/Win1252.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString ImpostazioniPorta = QStringLiteral("9600,N,8,1");

// The driver's fixed files: the header with its count, then the commands.
QStringList fileDriver(const ImpostazioniMisuratore& imp, const QStringList& comandi)
{
    return IntestazioneDriver(imp, QString::number(comandi.size())) + comandi;
}

} // namespace

QByteArray TestoFileComandi(const QStringList& righe)
{
    QByteArray testo;
    // An empty list gives an empty array, not a lone line break.
    for (const QString& riga : righe)
        testo += aWin1252(riga) + "\r\n";
    return testo;
}

QString ScriviFileComandi(const ImpostazioniMisuratore& imp, const QString& nome, const QStringList& righe)
{
    const QString cartella = imp.cartella();
    if (cartella.isEmpty())
        return QStringLiteral("CARTELLA DEL MISURATORE FISCALE NON IMPOSTATA: INDICARLA NEI DATI AZIENDA (PERCORSO SCONTRINO)");
    if (!QFileInfo(cartella).isDir())
        return QStringLiteral("LA CARTELLA DEL MISURATORE FISCALE NON ESISTE: %1").arg(cartella);
    // cartella() ends in a slash, so the name is appended directly. QSaveFile writes beside the
    // target and commit() replaces it, so a failed open, write or commit leaves the old file in
    // place and returns the error text.
    QSaveFile file(cartella + nome);
    if (!file.open(QIODevice::WriteOnly) || file.write(TestoFileComandi(righe)) < 0 || !file.commit())
        return QStringLiteral("IMPOSSIBILE SCRIVERE %1 NELLA CARTELLA DEL MISURATORE FISCALE %2: %3")
            .arg(nome, cartella, file.errorString());
    return {};
}

QString NumeroSuRiga(qint64 numero)
{
    return u' ' + QString::number(numero) + u' ';
}

QStringList IntestazioneDriver(const ImpostazioniMisuratore& imp, const QString& conteggio)
{
    if (imp.inRete())
        return {imp.ip};
    return {NumeroSuRiga(imp.porta), ImpostazioniPorta, conteggio};
}

QStringList ComandiDriver(QStringList righe, const ImpostazioniMisuratore& imp)
{
    // A network header is a single line, and a list of fewer than three lines has no count line,
    // so both are returned untouched. Otherwise a header followed by "=K" and "=C86" gets " 2 " on
    // its third line.
    if (imp.inRete() || righe.size() < 3)
        return righe;
    righe[2] = NumeroSuRiga(std::count_if(righe.cbegin(), righe.cend(), [](const QString& r) { return r.startsWith(u'='); }));
    return righe;
}

QString AvviaDriver(const ImpostazioniMisuratore& imp)
{
    const QString programma = imp.programmaDriver();
    const QFileInfo info(programma);
    if (!info.isFile() || !info.isExecutable())
        return QStringLiteral("PROGRAMMA DEL MISURATORE FISCALE NON TROVATO O NON ESEGUIBILE: %1").arg(programma);
    QProcess driver;
    driver.setProgram(programma);
    driver.setWorkingDirectory(imp.cartella());
#ifdef Q_OS_WIN
    // On Windows the driver starts minimized and does not take focus from the till.
    driver.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
        a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        a->startupInfo->wShowWindow = SW_SHOWMINNOACTIVE;
    });
#endif
    if (!driver.startDetached())
        return QStringLiteral("IMPOSSIBILE AVVIARE IL PROGRAMMA DEL MISURATORE FISCALE %1: %2").arg(programma, driver.errorString());
    return {};
}

QString InviaAlDriver(const ImpostazioniMisuratore& imp, const QStringList& righe)
{
    const QString errore = ScriviFileComandi(imp, FileDriver, righe);
    return errore.isEmpty() ? AvviaDriver(imp) : errore;
}

QString ControllaDocumento(const DocumentoVendita& d)
{
    const QString data = d.data.trimmed();
    // The date must be six digits whose day and month form a real date once "20" is put before the
    // year, so ggmmaa is read as ggmm20aa.
    const bool dataValida = SoloCifre(data) && data.size() == 6
        && QDate::fromString(data.left(4) + QStringLiteral("20") + data.mid(4), QStringLiteral("ddMMyyyy")).isValid();
    if (!dataValida || !SoloCifre(d.chiusura.trimmed()) || !SoloCifre(d.scontrino.trimmed()))
        return QStringLiteral("INDICARE LA DATA (GGMMAA), IL NUMERO DI CHIUSURA E IL NUMERO DELLO SCONTRINO DA ANNULLARE");
    return {};
}

QStringList ComandiChiusuraFiscale(const ImpostazioniMisuratore& imp)
{
    return fileDriver(imp, {QStringLiteral("=K"), QStringLiteral("=C3"), QStringLiteral("=C10"), QStringLiteral("=C1")});
}

QStringList ComandiApreCassetto(const ImpostazioniMisuratore& imp)
{
    return fileDriver(imp, {QStringLiteral("=K"), QStringLiteral("=C86")});
}

QStringList ComandiAnnullaScontrino(const ImpostazioniMisuratore& imp, const DocumentoVendita& d)
{
    // Uses the same trimmed fields that ControllaDocumento checks, joined into the single
    // reference line.
    const QString riferimento = QStringLiteral("=r/&") + d.data.trimmed() + QStringLiteral("/[") + d.chiusura.trimmed()
        + QStringLiteral("/]") + d.scontrino.trimmed();
    return fileDriver(imp, {QStringLiteral("=K"), QStringLiteral("=a"), riferimento, QStringLiteral("=c")});
}
