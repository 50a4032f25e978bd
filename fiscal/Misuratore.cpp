/*
 * Picks a model's command language and walks a receipt through it in the printer's order. A
 * running subtotal is kept so that each deduction can be sent as a share of it. The finished
 * commands are wrapped for the driver only on the Driver channel.
 */
#include "fiscal/Misuratore.h"

#include "fiscal/FileComandi.h"
#include "fiscal/Modelli.h"

std::unique_ptr<Misuratore> CreaMisuratore(int modello)
{
    switch (modello) {
    case 1: return std::make_unique<Capri>();
    case 2: return std::make_unique<Libeccio>();
    case 3: return std::make_unique<Speed>();
    case 4: return std::make_unique<Micropos>();
    case 5:
    case 6:
    // The three driver models share one language and keep the number for their differences.
    case 7: return std::make_unique<Rch>(modello);
    default: return nullptr;
    }
}

QStringList ComandiScontrino(const Misuratore& m, const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp)
{
    QStringList comandi = m.apertura(imp);
    // What the printer's subtotal holds as the commands go: the deductions are shares of it.
    Money subtotale;
    for (int i = 0; i < s.righe.size(); ++i) {
        const RigaCarrello& riga = s.righe[i];
        if (riga.reso())
            continue;
        comandi += m.vendita(riga, i + 1);
        if (riga.percento != 0)
            comandi += m.sconto(riga, i + 1);
        subtotale += riga.netto();
    }
    // Returns take the cart's line count as their number: with 3 lines, each return gets 3. An
    // allowance, when there is one, raises the number to 4 for itself and for the deductions after
    // it.
    int numero = int(s.righe.size());
    for (const RigaCarrello& riga : s.righe) {
        if (!riga.reso())
            continue;
        comandi += m.reso(riga, numero);
        subtotale += riga.netto();
    }
    auto deduci = [&](const QStringList& righe, Money importo) {
        comandi += righe;
        // A model that writes nothing for a deduction leaves the subtotal whole for the next
        // share: 100 less an allowance of 10 leaves 90 for the deposit.
        if (!righe.isEmpty())
            subtotale -= importo;
    };
    if (s.abbuono > Money())
        deduci(m.abbuono({s.abbuono, subtotale, ++numero}), s.abbuono);
    if (s.acconto > Money() && !s.numeroAcconto.trimmed().isEmpty())
        deduci(m.acconto({s.acconto, subtotale, numero}, s.scontrinoAcconto), s.acconto);
    // Tickets are sent only while something is left to pay.
    if (s.ticket > Money() && subtotale > Money())
        deduci(m.ticket({s.ticket, subtotale, numero}), s.ticket);
    return comandi + m.chiusura(s, numero);
}

QStringList TestoScontrino(const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp)
{
    const auto m = CreaMisuratore(imp.modello);
    if (!m)
        return {};
    const QStringList finiti = m->finitura(ComandiScontrino(*m, s, imp), s, imp);
    return m->canale() == Canale::Driver ? ComandiDriver(finiti, imp) : finiti;
}
