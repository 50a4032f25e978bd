/*
 * Encodes each 4-byte group, big-endian, as five base-85 digits counted from '!', and an all-zero
 * full group as 'z'; a last group of n bytes is padded with zeros and cut to n+1 digits.
 */
#include "pdf/Ascii85.h"

#include <cstdint>

namespace {

// Keeps lines short for the tools that read the file line by line; the decoder skips them.
constexpr int LunghezzaRiga = 80;

void aggiungiGruppo(QByteArray& testo, std::uint32_t gruppo, int caratteri)
{
    char cifre[5];
    for (int i = 4; i >= 0; --i) {
        cifre[i] = char('!' + gruppo % 85);
        gruppo /= 85;
    }
    testo.append(cifre, caratteri);
}

} // namespace

QByteArray CodificaAscii85(const QByteArray& dati)
{
    QByteArray testo;
    testo.reserve(dati.size() * 5 / 4 + dati.size() / LunghezzaRiga + 8);
    qsizetype inizioRiga = 0;
    const auto* byte = reinterpret_cast<const unsigned char*>(dati.constData());
    for (qsizetype i = 0; i < dati.size(); i += 4) {
        const qsizetype quanti = std::min<qsizetype>(4, dati.size() - i);
        std::uint32_t gruppo = 0;
        for (int k = 0; k < 4; ++k)
            gruppo = gruppo << 8 | (k < quanti ? byte[i + k] : 0u);
        // Only full groups take 'z': a short zero group keeps its n+1 digits, which tell the
        // decoder its length.
        if (quanti == 4 && gruppo == 0)
            testo.append('z');
        else
            aggiungiGruppo(testo, gruppo, int(quanti) + 1);
        // Checked after each group, so a line holds 80 to 84 characters before its newline.
        if (testo.size() - inizioRiga >= LunghezzaRiga) {
            testo.append('\n');
            inizioRiga = testo.size();
        }
    }
    testo.append("~>");
    return testo;
}
