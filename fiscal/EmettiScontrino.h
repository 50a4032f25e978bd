#pragma once

#include "fiscal/ImpostazioniMisuratore.h"
#include "fiscal/ScontrinoFiscale.h"

#include <QString>
#include <functional>

// The question put to the clerk when the printer keeps silent.
const QString NonRisponde = QStringLiteral("IL REGISTRATORE DI CASSA NON RISPONDE, CONTINUO A PROVARE");

// The clerk's answer to NonRisponde: true ("SI") to send again and keep waiting.
using ContinuaAProvare = std::function<bool()>;

// Hands the receipt to the configured printer: the command file and the driver, or the serial
// port. Returns an error text, or empty when the printer has it (always empty without a
// printer). Nothing is posted here, so a receipt that failed can be sent again as it is.
// Without an answerer a silent printer is given up at once.
QString EmettiScontrino(const ScontrinoFiscale& scontrino, const ImpostazioniMisuratore& impostazioni,
                        const ContinuaAProvare& continua = {});
