/*
 * Frames model 1's messages and drives the printer's serial port. apri must succeed before scrivi,
 * and each write is followed by attendiInvio or attendiAck. Both waits poll in steps of 20 ms
 * through attendi, which gives up at its deadline or on a read or write failure.
 */
#include "fiscal/PortaMisuratore.h"

#include "core/Win1252.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
// Short enough that the windows stay painted during a wait.
constexpr int Passo = 20;

} // namespace

QByteArray Trama(const QString& corpo)
{
    const QByteArray byte = aWin1252(corpo);
    quint8 somma = Stx;
    for (char c : byte)
        somma ^= quint8(c);
    // An empty body gives a checksum of 2 and the frame STX "2" ETX. The body "A" (0x41) gives
    // 0x02 ^ 0x41 = 0x43, written "43".
    return Stx + byte + QByteArray::number(int(somma), 16).toUpper() + Etx;
}

QString PortaMisuratore::apri(const ImpostazioniMisuratore& imp, qint32 velocita, QSerialPort::FlowControl controllo)
{
    const QString dispositivo = imp.dispositivo();
    // Set before the check, so that every later error names the port even when it has no device.
    nome_ = QStringLiteral("COM%1 (%2)").arg(imp.porta).arg(dispositivo);
    if (dispositivo.isEmpty())
        return QStringLiteral("IL MISURATORE FISCALE USA LA PORTA SERIALE: SCEGLIERE COM1..COM4 NEI DATI AZIENDA (PORTA ATTUALE %1)")
            .arg(imp.porta);
    porta_.setPortName(dispositivo);
    porta_.setBaudRate(velocita);
    porta_.setDataBits(QSerialPort::Data8);
    porta_.setParity(QSerialPort::NoParity);
    porta_.setStopBits(QSerialPort::OneStop);
    porta_.setFlowControl(controllo);
    if (!porta_.open(QIODevice::ReadWrite))
        return QStringLiteral("IMPOSSIBILE APRIRE LA PORTA %1 DEL MISURATORE FISCALE: %2").arg(nome_, porta_.errorString());
    return {};
}

template <typename Condizione, typename Attesa>
bool PortaMisuratore::attendi(int attesaMs, Condizione fatto, Attesa passo)
{
    const QDeadlineTimer scadenza(attesaMs);
    // The condition is tested first, so work already done returns true even with no time left.
    while (!fatto()) {
        // A line held by the printer makes a write "would block", which the port reports as a
        // resource error: not a fault, the wait goes on and the deadline decides.
        if (porta_.error() == QSerialPort::ResourceError)
            porta_.clearError();
        if (scadenza.hasExpired() || !guasto().isEmpty())
            return false;
        passo();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

bool PortaMisuratore::scrivi(const QByteArray& byte)
{
    // Dropping earlier bytes keeps a stale acknowledgement from answering this message.
    porta_.readAll();
    return porta_.write(byte) == byte.size();
}

bool PortaMisuratore::attendiInvio(int attesaMs)
{
    return attendi(
        attesaMs, [this] { return porta_.bytesToWrite() == 0; }, [this] { porta_.waitForBytesWritten(Passo); });
}

bool PortaMisuratore::attendiAck(int attesaMs)
{
    bool ricevuto = false;
    return attendi(
        attesaMs, [&] { return ricevuto = ricevuto || porta_.readAll().contains(Ack); }, [this] { porta_.waitForReadyRead(Passo); });
}

QString PortaMisuratore::guasto() const
{
    const auto e = porta_.error();
    if (e == QSerialPort::WriteError || e == QSerialPort::ReadError)
        return errore();
    return {};
}

QString PortaMisuratore::errore() const
{
    return QStringLiteral("ERRORE SULLA PORTA %1 DEL MISURATORE FISCALE: %2").arg(nome_, porta_.errorString());
}
