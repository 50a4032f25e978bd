/*
 * Translates between Windows-1252 bytes and Qt text one unit at a time. Both directions share the
 * alti table for 0x80..0x9F: decoding indexes it, encoding searches it. Every other byte maps to
 * the code point of equal value.
 */
#include "core/Win1252.h"

#include <array>

namespace {

// 0x80..0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> alti = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

} // namespace

QString daWin1252(const QByteArray& byte)
{
    QString testo;
    testo.reserve(byte.size());
    for (char c : byte) {
        const auto b = static_cast<unsigned char>(c);
        // Below 0x80 and from 0xA0 up, byte and code point are equal; only the 32 bytes between
        // need the table.
        testo.append(b >= 0x80 && b < 0xA0 ? QChar(alti[b - 0x80]) : QChar(b));
    }
    return testo;
}

QByteArray aWin1252(const QString& testo, char sostituto)
{
    QByteArray byte;
    byte.reserve(testo.size());
    for (QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte.append(static_cast<char>(u));
            continue;
        }
        char trovato = sostituto;
        // A linear search of the 32 entries; U+FFFD slots are skipped, so a replacement character
        // is written as sostituto.
        for (std::size_t i = 0; i < alti.size(); ++i)
            if (alti[i] == u && u != 0xFFFD)
                trovato = static_cast<char>(0x80 + i);
        byte.append(trovato);
    }
    return byte;
}
