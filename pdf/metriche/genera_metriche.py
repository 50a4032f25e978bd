#!/usr/bin/env python3
"""Writes pdf/MetricheFont.cpp: the glyph widths and font descriptor values of the four PDF font
families, in the WinAnsi (Windows-1252) encoding.

Times New Roman, Arial and Courier New come from the metric-compatible Liberation fonts
(Debian package fonts-liberation), Symbol from the Adobe-compatible metrics of Standard Symbols PS
(Debian package fonts-urw-base35). Only the standard library is used.

    python3 pdf/metriche/genera_metriche.py > pdf/MetricheFont.cpp
"""
import struct
import sys

LIBERATION = "/usr/share/fonts/truetype/liberation"
SYMBOL_AFM = "/usr/share/fonts/type1/urw-base35/StandardSymbolsPS.afm"

# PDF name, Liberation face, serif; styles in the order plain, bold, italic, bold italic.
FAMIGLIE = [
    ("TimesNewRoman", "LiberationSerif", True),
    ("CourierNew", "LiberationMono", False),
    ("Arial", "LiberationSans", False),
]
STILI = [("", "Regular"), (",Bold", "Bold"), (",Italic", "Italic"), (",BoldItalic", "BoldItalic")]

FIXED_PITCH, SERIF, SYMBOLIC, NONSYMBOLIC, ITALIC, FORCE_BOLD = 1, 2, 4, 32, 64, 262144


class TrueType:
    def __init__(self, percorso):
        with open(percorso, "rb") as f:
            self.dati = f.read()
        (numero,) = struct.unpack_from(">H", self.dati, 4)
        self.tabelle = {}
        for i in range(numero):
            tag, _, inizio, lunghezza = struct.unpack_from(">4sIII", self.dati, 12 + 16 * i)
            self.tabelle[tag.decode("latin-1")] = (inizio, lunghezza)

    def campo(self, tabella, formato, scostamento):
        inizio, _ = self.tabelle[tabella]
        return struct.unpack_from(">" + formato, self.dati, inizio + scostamento)[0]

    def avanzamenti(self):
        quanti = self.campo("hhea", "H", 34)
        inizio, _ = self.tabelle["hmtx"]
        return [struct.unpack_from(">H", self.dati, inizio + 4 * i)[0] for i in range(quanti)]

    def glifi_unicode(self):
        """Unicode -> glyph index, from the Windows Unicode BMP subtable (format 4)."""
        inizio, _ = self.tabelle["cmap"]
        (quante,) = struct.unpack_from(">H", self.dati, inizio + 2)
        for i in range(quante):
            piattaforma, codifica, scostamento = struct.unpack_from(">HHI", self.dati, inizio + 4 + 8 * i)
            sotto = inizio + scostamento
            if piattaforma == 3 and codifica == 1 and struct.unpack_from(">H", self.dati, sotto)[0] == 4:
                return self._formato4(sotto)
        raise SystemExit("nessuna tabella cmap 3/1 formato 4")

    def _formato4(self, sotto):
        segmenti = struct.unpack_from(">H", self.dati, sotto + 6)[0] // 2
        fine = sotto + 14
        inizio = fine + 2 * segmenti + 2
        delta = inizio + 2 * segmenti
        intervallo = delta + 2 * segmenti
        mappa = {}
        for s in range(segmenti):
            primo = struct.unpack_from(">H", self.dati, inizio + 2 * s)[0]
            ultimo = struct.unpack_from(">H", self.dati, fine + 2 * s)[0]
            d = struct.unpack_from(">h", self.dati, delta + 2 * s)[0]
            salto = struct.unpack_from(">H", self.dati, intervallo + 2 * s)[0]
            for c in range(primo, min(ultimo, 0xFFFE) + 1):
                if salto == 0:
                    g = (c + d) & 0xFFFF
                else:
                    g = struct.unpack_from(">H", self.dati, intervallo + 2 * s + salto + 2 * (c - primo))[0]
                    g = (g + d) & 0xFFFF if g else 0
                if g:
                    mappa[c] = g
        return mappa


def millesimi(valore, unita):
    return int(round(valore * 1000.0 / unita))


def stem(peso):
    # TrueType files carry no stem widths; this is the usual estimate from the weight class.
    return int(round(50 + (peso / 65.0) ** 2))


def metriche_truetype(nome, percorso, serif, stile):
    f = TrueType(percorso)
    unita = f.campo("head", "H", 18)
    avanzamenti = f.avanzamenti()

    def larghezza_glifo(g):
        return millesimi(avanzamenti[min(g, len(avanzamenti) - 1)], unita)

    glifi = f.glifi_unicode()
    mancante = larghezza_glifo(0)
    larghezze = []
    for codice in range(32, 256):
        try:
            carattere = bytes([codice]).decode("cp1252")
        except UnicodeDecodeError:
            larghezze.append(mancante)  # the five codes Windows-1252 leaves unassigned
            continue
        g = glifi.get(ord(carattere))
        larghezze.append(larghezza_glifo(g) if g else mancante)
    angolo = f.campo("post", "i", 4) / 65536.0
    flags = NONSYMBOLIC
    if f.campo("post", "I", 12):
        flags |= FIXED_PITCH
    if serif:
        flags |= SERIF
    if stile in (2, 3):
        flags |= ITALIC
    if stile in (1, 3):
        flags |= FORCE_BOLD
    peso = f.campo("OS/2", "H", 4)
    return {
        "nome": nome, "primo": 32, "ultimo": 255, "larghezze": larghezze,
        "MissingWidth": mancante, "Flags": flags,
        "FontBBox": [millesimi(f.campo("head", "h", o), unita) for o in (36, 38, 40, 42)],
        "ItalicAngle": round(angolo, 3),
        "Ascent": millesimi(f.campo("OS/2", "H", 74), unita),
        "Descent": -millesimi(f.campo("OS/2", "H", 76), unita),
        "Leading": millesimi(f.campo("hhea", "h", 8), unita),
        "CapHeight": millesimi(f.campo("OS/2", "h", 88), unita),
        "XHeight": millesimi(f.campo("OS/2", "h", 86), unita),
        "StemV": stem(peso), "StemH": stem(peso),
        "AvgWidth": millesimi(f.campo("OS/2", "h", 2), unita),
        "MaxWidth": millesimi(f.campo("hhea", "H", 10), unita),
    }


def metriche_symbol(stile):
    valori, codici = {}, {}
    with open(SYMBOL_AFM, encoding="latin-1") as f:
        for riga in f:
            parti = riga.split()
            if not parti:
                continue
            if parti[0] == "C":
                campi = dict(p.strip().split(None, 1) for p in riga.split(";") if p.strip())
                codici[int(campi["C"])] = int(campi["WX"])
            elif len(parti) > 1:
                valori[parti[0]] = parti[1:]
    mancante = codici.get(-1, 250)
    larghezze = [codici.get(c, mancante) for c in range(30, 256)]
    bbox = [int(v) for v in valori["FontBBox"]]
    flags = SYMBOLIC | (ITALIC if stile in (2, 3) else 0) | (FORCE_BOLD if stile in (1, 3) else 0)
    return {
        "nome": "Symbol" + STILI[stile][0], "primo": 30, "ultimo": 255, "larghezze": larghezze,
        "MissingWidth": mancante, "Flags": flags, "FontBBox": bbox, "ItalicAngle": 0.0,
        # The metrics file leaves ascender and descender at zero: the bounding box stands for them.
        "Ascent": bbox[3], "Descent": bbox[1], "Leading": 0,
        "CapHeight": int(valori["CapHeight"][0]), "XHeight": int(valori["XHeight"][0]),
        "StemV": 85, "StemH": 92,
        "AvgWidth": int(round(sum(codici[c] for c in codici if 32 <= c <= 255) / len([c for c in codici if 32 <= c <= 255]))),
        "MaxWidth": max(codici.values()),
    }


def cpp(m, indice):
    righe = []
    w = m["larghezze"]
    for i in range(0, len(w), 16):
        righe.append("    " + ", ".join(str(x) for x in w[i:i + 16]) + ",")
    return "constexpr std::int16_t larghezze%d[] = {\n%s\n};\n" % (indice, "\n".join(righe))


def voce(m, indice):
    return ('    {"%s", %d, %d, larghezze%d, %d, %d, {%s}, %s, %d, %d, %d, %d, %d, %d, %d, %d, %d},'
            % (m["nome"], m["primo"], m["ultimo"], indice, m["MissingWidth"], m["Flags"],
               ", ".join(str(v) for v in m["FontBBox"]), repr(float(m["ItalicAngle"])),
               m["Ascent"], m["Descent"], m["Leading"], m["CapHeight"], m["XHeight"],
               m["StemV"], m["StemH"], m["AvgWidth"], m["MaxWidth"]))


def main():
    tutte = []
    for nome, file, serif in FAMIGLIE:
        for stile, (suffisso, faccia) in enumerate(STILI):
            tutte.append(metriche_truetype(nome + suffisso, "%s/%s-%s.ttf" % (LIBERATION, file, faccia), serif, stile))
    tutte += [metriche_symbol(stile) for stile in range(4)]
    out = sys.stdout
    out.write("// Generated by pdf/metriche/genera_metriche.py from the Liberation fonts (fonts-liberation)\n"
              "// and Standard Symbols PS (fonts-urw-base35). Do not edit: run the generator again.\n"
              "#include \"pdf/MetricheFont.h\"\n\n#include <cstdint>\n\nnamespace {\n\n")
    for i, m in enumerate(tutte):
        out.write(cpp(m, i) + "\n")
    out.write("} // namespace\n\n// Times New Roman, Courier New, Arial, Symbol; plain, bold, italic, bold italic.\n"
              "const MetricheFont TabellaMetriche[16] = {\n")
    for i, m in enumerate(tutte):
        out.write(voce(m, i) + "\n")
    out.write("};\n")


if __name__ == "__main__":
    main()
