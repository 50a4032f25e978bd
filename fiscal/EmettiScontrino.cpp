/*
 * Sends a receipt to the fiscal printer over the channel its model declares. EmettiScontrino picks
 * the model and lets it reject amounts it cannot print. It then hands the model's finished
 * commands to one of four senders: a command file, command files plus the driver program, a serial
 * port acknowledged frame by frame, or a serial port with XON/XOFF. Each sender returns an error
 * text or empty, and the two serial ones let the clerk's answerer decide whether to keep retrying.
 */
#include "fiscal/EmettiScontrino.h"

#include "core/Win1252.h"
#include "fiscal/FileComandi.h"
#include "fiscal/Misuratore.h"
#include "fiscal/PortaMisuratore.h"

namespace {

// False when no answerer is set, so a silent printer is given up at once.
bool continua(const ContinuaAProvare& domanda)
{
    return domanda && domanda();
}

QString emettiSuFile(const Misuratore& m, const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp)
{
    return ScriviFileComandi(imp, FileScontrino, m.finitura(ComandiScontrino(m, s, imp), s, imp));
}

// Writes the unfinished commands to SCONTRINO.TXT and the finished ones to SCONTRINO.TMP. Only
// when both succeed are the finished ones, recounted by ComandiDriver, passed to the driver; the
// first error stops the chain.
QString emettiConDriver(const Misuratore& m, const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp)
{
    const QStringList comandi = ComandiScontrino(m, s, imp);
    const QStringList finiti = m.finitura(comandi, s, imp);
    QString errore = ScriviFileComandi(imp, FileScontrino, comandi);
    if (errore.isEmpty())
        errore = ScriviFileComandi(imp, FileTemporaneo, finiti);
    return errore.isEmpty() ? InviaAlDriver(imp, ComandiDriver(finiti, imp)) : errore;
}

// Each message waits for its acknowledgement; one the clerk gives up on is skipped.
QString emettiConAck(const Misuratore& m, const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp, const ContinuaAProvare& domanda)
{
    PortaMisuratore porta;
    if (const QString errore = porta.apri(imp, 9600, QSerialPort::NoFlowControl); !errore.isEmpty())
        return errore;
    const QStringList corpi = m.finitura(ComandiScontrino(m, s, imp), s, imp);
    int saltati = 0;
    // A frame that fails to be written, sent or acknowledged is sent again while the clerk says
    // yes. A port fault ends the receipt at once, and a no moves on to the next frame; 2 frames
    // skipped out of 10 give "... 2 COMANDI SU 10".
    for (const QString& corpo : corpi) {
        const QByteArray trama = Trama(corpo);
        while (!(porta.scrivi(trama) && porta.attendiInvio(imp.attesaMs) && porta.attendiAck(imp.attesaMs))) {
            if (const QString errore = porta.guasto(); !errore.isEmpty())
                return errore;
            if (!continua(domanda)) {
                ++saltati;
                break;
            }
        }
    }
    if (saltati > 0)
        return QStringLiteral("SCONTRINO INCOMPLETO: IL REGISTRATORE DI CASSA NON HA CONFERMATO %1 COMANDI SU %2. CONTROLLARE LO SCONTRINO STAMPATO")
            .arg(saltati)
            .arg(corpi.size());
    return {};
}

QString emettiStringhe(const Misuratore& m, const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp, const ContinuaAProvare& domanda)
{
    PortaMisuratore porta;
    if (const QString errore = porta.apri(imp, 19200, QSerialPort::SoftwareControl); !errore.isEmpty())
        return errore;
    // All the strings go out in a single write, in the Windows code page, at 19200 with software
    // flow control.
    QByteArray byte;
    for (const QString& stringa : m.finitura(ComandiScontrino(m, s, imp), s, imp))
        byte += aWin1252(stringa);
    if (!porta.scrivi(byte))
        return porta.errore();
    // The printer holds the strings back with XOFF while it prints.
    while (!porta.attendiInvio(imp.attesaMs)) {
        if (const QString errore = porta.guasto(); !errore.isEmpty())
            return errore;
        if (!continua(domanda))
            return QStringLiteral("SCONTRINO INCOMPLETO: IL REGISTRATORE DI CASSA NON HA RICEVUTO TUTTI I COMANDI. CONTROLLARE LO SCONTRINO STAMPATO");
    }
    return {};
}

} // namespace

QString EmettiScontrino(const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp, const ContinuaAProvare& continua)
{
    if (imp.modello == 0)
        return {};
    const auto m = CreaMisuratore(imp.modello);
    if (!m)
        return QStringLiteral("MODELLO DI MISURATORE FISCALE SCONOSCIUTO: %1").arg(imp.modello);
    // The model's check runs before any file or port is touched, so a rejected receipt leaves
    // nothing written.
    if (const QString errore = m->controlla(s); !errore.isEmpty())
        return errore;
    switch (m->canale()) {
    case Canale::File: return emettiSuFile(*m, s, imp);
    case Canale::Driver: return emettiConDriver(*m, s, imp);
    case Canale::SerialeConAck: return emettiConAck(*m, s, imp, continua);
    case Canale::SerialeXonXoff: return emettiStringhe(*m, s, imp, continua);
    }
    return {};
}
