#pragma once

#include "fiscal/ImpostazioniMisuratore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The command files in the printer folder and the driver program that reads them.

const QString FileScontrino = QStringLiteral("SCONTRINO.TXT");
const QString FileTemporaneo = QStringLiteral("SCONTRINO.TMP");
const QString FileDriver = QStringLiteral("SCONTRINO.INP");

// Every line ends with CR LF, in the Windows code page the drivers read.
QByteArray TestoFileComandi(const QStringList& righe);
// Replaces the file in the printer folder as a whole, so the driver never reads half of it.
// An error naming the folder, or empty.
QString ScriviFileComandi(const ImpostazioniMisuratore& imp, const QString& nome, const QStringList& righe);

// A number on a line of its own: " 4 ".
QString NumeroSuRiga(qint64 numero);
// The driver's header: the printer's network address, or its COM port, the port settings and
// the count of the commands that follow.
QStringList IntestazioneDriver(const ImpostazioniMisuratore& imp, const QString& conteggio);
// On a serial port the third line becomes the count of the lines starting with "=".
QStringList ComandiDriver(QStringList righe, const ImpostazioniMisuratore& imp);

// Starts the driver program from the printer folder without waiting for it.
QString AvviaDriver(const ImpostazioniMisuratore& imp);
// Writes "SCONTRINO.INP" and starts the driver.
QString InviaAlDriver(const ImpostazioniMisuratore& imp, const QStringList& righe);

// The code the clerk types to confirm the daily closure.
const QString CodiceChiusuraFiscale = QStringLiteral("80492");

// A receipt to void, as printed on it.
struct DocumentoVendita {
    QString data;      // ggmmaa
    QString chiusura;  // number of the daily closure
    QString scontrino; // number of the receipt
};
// Why the receipt cannot be named to the printer; empty when it can.
QString ControllaDocumento(const DocumentoVendita& d);

QStringList ComandiChiusuraFiscale(const ImpostazioniMisuratore& imp);
QStringList ComandiApreCassetto(const ImpostazioniMisuratore& imp);
QStringList ComandiAnnullaScontrino(const ImpostazioniMisuratore& imp, const DocumentoVendita& d);
