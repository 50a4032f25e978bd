#pragma once

#include <QString>

#include <cstdint>

// The metrics of one face in the WinAnsi encoding, in thousandths of the font size: what a PDF
// viewer needs to lay out text in a font the file does not embed, and what we need to measure it.
struct MetricheFont {
    const char* nome;                // PDF name: family without blanks, then ",Bold", ",Italic" or ",BoldItalic"
    int primo;                       // first and last code with a width of its own
    int ultimo;
    const std::int16_t* larghezze;   // ultimo - primo + 1 widths
    int MissingWidth;
    int Flags;
    int FontBBox[4];
    double ItalicAngle;
    int Ascent;
    int Descent;
    int Leading;
    int CapHeight;
    int XHeight;
    int StemV;
    int StemH;
    int AvgWidth;
    int MaxWidth;

    int larghezza(unsigned char codice) const
    {
        return codice >= primo && codice <= ultimo ? larghezze[codice - primo] : MissingWidth;
    }
};

// Times New Roman, Courier New, Arial, Symbol; in each the styles plain, bold, italic, bold italic.
extern const MetricheFont TabellaMetriche[16];

// The family matched upper-cased and without blanks ("TIMESNEWROMAN", "COURIERNEW", "SYMBOL");
// anything else is Arial. Styles outside 0..3 are plain.
const MetricheFont& MetricheDi(const QString& famiglia, int stile);
