#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A Windows bitmap as the PDF image needs it: rows bottom-up as the file keeps them, without
// the padding to 4 bytes, samples packed as PDF packs them.
struct ImmagineBmp {
    int larghezza = 0;
    int altezza = 0;
    int bit = 0;             // 1, 4 or 8 with a palette; 24 for red, green, blue samples
    QByteArray tavolozza;    // red, green, blue of each of the 2^bit entries
    QByteArray righe;        // altezza rows of bytesPerRiga() bytes, the bottom row first

    qsizetype bytesPerRiga() const { return (qsizetype(larghezza) * bit + 7) / 8; }
};

// Uncompressed bitmaps of 1, 4, 8 or 24 bits with the core or the Windows header. Nothing for
// anything else: a wrong signature, a truncated file, sizes the file does not hold.
std::optional<ImmagineBmp> LeggiBmp(const QByteArray& file);
std::optional<ImmagineBmp> LeggiFileBmp(const QString& percorso);
