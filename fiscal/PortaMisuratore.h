#pragma once

#include "fiscal/ImpostazioniMisuratore.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

// Model 1's message: STX, the body, the checksum, ETX. The checksum is the exclusive-or of STX
// and the body's characters, in upper-case hexadecimal without a leading zero.
QByteArray Trama(const QString& corpo);

constexpr char Ack = 0x06;

// The fiscal printer's serial port. Its waits keep the windows painted but take no clicks or
// keys, so that the till cannot start another receipt meanwhile.
class PortaMisuratore {
public:
    // An error naming the COM port and its device, or empty.
    QString apri(const ImpostazioniMisuratore& imp, qint32 velocita, QSerialPort::FlowControl controllo);

    // Queues the bytes, after dropping whatever the printer said before them.
    bool scrivi(const QByteArray& byte);
    // Waits until the bytes are out; false when the printer held its XOFF that long or the
    // port failed.
    bool attendiInvio(int attesaMs);
    // Waits for the acknowledgement; false when it did not come in time or the port failed.
    bool attendiAck(int attesaMs);

    // The port failed reading or writing: an error naming it, or empty. A port that stays silent
    // or held is left to the wait and its question.
    QString guasto() const;
    // The port's last error, naming it.
    QString errore() const;

private:
    template <typename Condizione, typename Attesa>
    bool attendi(int attesaMs, Condizione fatto, Attesa passo);

    QSerialPort porta_;
    QString nome_;
};
