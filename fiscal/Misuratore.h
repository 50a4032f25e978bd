#pragma once

#include "fiscal/ImpostazioniMisuratore.h"
#include "fiscal/ScontrinoFiscale.h"

#include <QStringList>
#include <memory>

// How a printer family takes its commands.
enum class Canale {
    File,           // "SCONTRINO.TXT" in the printer folder, read by the maker's driver
    Driver,         // "SCONTRINO.TXT" → ".TMP" → ".INP", then the driver program is started
    SerialeConAck,  // framed messages on the serial port, each acknowledged
    SerialeXonXoff, // plain strings on the serial port, paced by the printer's XON/XOFF
};

// An allowance, deposit or ticket taken off the receipt. The subtotal is what the printer
// holds just before it; the number is the message counter of the framed protocol.
struct Deduzione {
    Money importo;
    Money subtotale;
    int numero = 0;
};

// One printer family's command language. Each step gives the commands it writes in order: the
// lines of a command file, the bodies of framed messages or the strings for the port.
class Misuratore {
public:
    virtual ~Misuratore() = default;

    virtual Canale canale() const = 0;
    // Why the printer could not take this receipt; empty when it can.
    virtual QString controlla(const ScontrinoFiscale&) const { return {}; }

    virtual QStringList apertura(const ImpostazioniMisuratore&) const { return {}; }
    // A sale line, numbered from 1 in the cart.
    virtual QStringList vendita(const RigaCarrello& riga, int numero) const = 0;
    // The discount (or, with a negative percent, the surcharge) of a sale line.
    virtual QStringList sconto(const RigaCarrello& riga, int numero) const = 0;
    virtual QStringList reso(const RigaCarrello& riga, int numero) const = 0;
    virtual QStringList abbuono(const Deduzione& d) const = 0;
    // Nothing when the printer already had the deposit on a receipt of its own.
    virtual QStringList acconto(const Deduzione& d, bool scontrinoAcconto) const = 0;
    virtual QStringList ticket(const Deduzione& d) const = 0;
    virtual QStringList chiusura(const ScontrinoFiscale& s, int numero) const = 0;
    // The commands once the receipt is complete: what follows the closing.
    virtual QStringList finitura(QStringList comandi, const ScontrinoFiscale&, const ImpostazioniMisuratore&) const
    {
        return comandi;
    }
};

// The command language of a model; nothing for model 0 (no printer) or an unknown model.
std::unique_ptr<Misuratore> CreaMisuratore(int modello);

// The commands of a receipt in the order the printer takes them: the channel opened, each sale
// line with its discount, the returns, the allowance, the deposit and the tickets, the closing.
QStringList ComandiScontrino(const Misuratore& m, const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp);

// What the printer or its driver finally reads of the receipt: the lines of the file it is
// given, or the messages and strings sent on the port. Empty without a printer.
QStringList TestoScontrino(const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp);
