/*
 * Parses uncompressed BMP files: the header is read as the 12-byte core or a Windows header of 40
 * bytes or more, palettes are widened to 2^bit red, green, blue entries, and rows are copied
 * bottom-up without their padding, 24-bit samples turned from blue, green, red to red, green,
 * blue. LeggiFileBmp caps the file size and hands the bytes to LeggiBmp.
 */
#include "pdf/ImmagineBmp.h"

#include <QFile>

#include <cstdint>

namespace {

// Larger files are no logo; refusing them keeps a mistaken path from filling the memory.
constexpr qint64 FileMassimo = 64 * 1024 * 1024;

struct Intestazione {
    qint64 larghezza = 0;
    qint64 altezza = 0;     // negative for rows top-down
    int bit = 0;
    qint64 colori = 0;      // palette entries in the file, 0 for the full 2^bit
    int bytePerColore = 4;
    bool compressa = false;
};

// Little-endian; each caller has checked that the file holds the bytes read.
std::uint32_t u32(const QByteArray& b, qsizetype i)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + i;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t u16(const QByteArray& b, qsizetype i)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + i;
    return std::uint16_t(p[0] | p[1] << 8);
}

std::optional<Intestazione> leggiIntestazione(const QByteArray& file)
{
    // 26 bytes are the 14-byte file header and the 12-byte core header, enough for every field
    // read before the header size is checked.
    if (file.size() < 26 || !file.startsWith("BM"))
        return std::nullopt;
    const std::uint32_t dimensione = u32(file, 14);
    Intestazione i;
    // The core header has 16-bit sizes and three-byte palette entries.
    if (dimensione == 12) {
        i.larghezza = u16(file, 18);
        i.altezza = u16(file, 20);
        i.bit = u16(file, 24);
        i.bytePerColore = 3;
        return i;
    }
    if (dimensione < 40 || file.size() < 14 + qsizetype(dimensione))
        return std::nullopt;
    // The Windows sizes are signed 32-bit, so a top-down height comes out negative.
    i.larghezza = std::int32_t(u32(file, 18));
    i.altezza = std::int32_t(u32(file, 22));
    i.bit = u16(file, 28);
    i.compressa = u32(file, 30) != 0;
    i.colori = u32(file, 46);
    return i;
}

// The palette as red, green, blue, always 2^bit entries so that every sample names one.
std::optional<QByteArray> leggiTavolozza(const QByteArray& file, const Intestazione& i)
{
    const qint64 pieni = qint64(1) << i.bit;
    // For example, at 4 bits there are 16 entries; a file declaring 3 fills entries 0 to 2 and
    // leaves the rest black.
    const qint64 colori = i.colori == 0 || i.colori > pieni ? pieni : i.colori;
    const qint64 inizio = 14 + qint64(u32(file, 14));
    if (inizio + colori * i.bytePerColore > file.size())
        return std::nullopt;
    QByteArray tavolozza(pieni * 3, '\0');
    for (qint64 c = 0; c < colori; ++c) {
        const qint64 p = inizio + c * i.bytePerColore;
        // Palette entries are stored blue, green, red.
        tavolozza[c * 3] = file[p + 2];
        tavolozza[c * 3 + 1] = file[p + 1];
        tavolozza[c * 3 + 2] = file[p];
    }
    return tavolozza;
}

} // namespace

std::optional<ImmagineBmp> LeggiBmp(const QByteArray& file)
{
    const auto i = leggiIntestazione(file);
    if (!i || i->compressa || i->larghezza <= 0 || i->altezza == 0)
        return std::nullopt;
    if (i->bit != 1 && i->bit != 4 && i->bit != 8 && i->bit != 24)
        return std::nullopt;
    ImmagineBmp immagine;
    const qint64 altezza = i->altezza < 0 ? -i->altezza : i->altezza;
    const qint64 utili = (i->larghezza * i->bit + 7) / 8;
    // For example, width 10 at 4 bits is 40 bits, giving 5 useful bytes, rounded up to 8 for the
    // 32-bit row alignment.
    const qint64 passo = (i->larghezza * i->bit + 31) / 32 * 4;
    const qint64 inizio = u32(file, 10);
    // Dividing instead of multiplying passo by altezza checks that every row fits after inizio
    // without overflow; altezza is non-zero here.
    if (inizio < 26 || inizio > file.size() || passo > (file.size() - inizio) / altezza)
        return std::nullopt;
    if (i->bit <= 8) {
        auto tavolozza = leggiTavolozza(file, *i);
        if (!tavolozza)
            return std::nullopt;
        immagine.tavolozza = *tavolozza;
    }
    immagine.larghezza = int(i->larghezza);
    immagine.altezza = int(altezza);
    immagine.bit = i->bit;
    immagine.righe.reserve(utili * altezza);
    for (qint64 r = 0; r < altezza; ++r) {
        // A top-down file is read from its last row, so righe stays bottom-up.
        const qint64 riga = i->altezza < 0 ? altezza - 1 - r : r;
        immagine.righe.append(file.constData() + inizio + riga * passo, utili);
    }
    if (i->bit == 24)
        for (qsizetype p = 0; p + 2 < immagine.righe.size(); p += 3)
            std::swap(immagine.righe[p], immagine.righe[p + 2]);
    return immagine;
}

std::optional<ImmagineBmp> LeggiFileBmp(const QString& percorso)
{
    QFile f(percorso);
    if (percorso.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() > FileMassimo)
        return std::nullopt;
    return LeggiBmp(f.readAll());
}
