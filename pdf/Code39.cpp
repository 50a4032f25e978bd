/*
 * Looks each character up in a 44-entry table of nine elements, '1' wide, turns them into 'n' and
 * 'w', joins characters with a narrow gap and frames them with '*'; ModuliCode39 then sums the
 * widths.
 */
#include "pdf/Code39.h"

#include <array>

namespace {

struct Carattere {
    char16_t simbolo;
    const char* elementi; // bar, space, bar ... : '1' wide
};

// The published table, in its own order: the first entry stands in for unknown characters.
constexpr std::array<Carattere, 44> Tabella = {{
    {u'0', "000110100"}, {u'1', "100100001"}, {u'2', "001100001"}, {u'3', "101100000"},
    {u'4', "000110001"}, {u'5', "100110000"}, {u'6', "001110000"}, {u'7', "000100101"},
    {u'8', "100100100"}, {u'9', "001100100"}, {u'A', "100001001"}, {u'B', "001001001"},
    {u'C', "101001000"}, {u'D', "000011001"}, {u'E', "100011000"}, {u'F', "001011000"},
    {u'G', "000001101"}, {u'H', "100001100"}, {u'I', "001001100"}, {u'J', "000011100"},
    {u'K', "100000011"}, {u'L', "001000011"}, {u'M', "101000010"}, {u'N', "000010011"},
    {u'O', "100010010"}, {u'P', "001010010"}, {u'Q', "000000111"}, {u'R', "100000110"},
    {u'S', "001000110"}, {u'T', "000010110"}, {u'U', "110000001"}, {u'V', "011000001"},
    {u'W', "111000000"}, {u'X', "010010001"}, {u'Y', "110010000"}, {u'Z', "011010000"},
    {u'-', "010000101"}, {u'.', "110000100"}, {u' ', "011000100"}, {u'$', "010101000"},
    {u'/', "010100010"}, {u'+', "010001010"}, {u'%', "000101010"}, {u'*', "010010100"},
}};

QString elementiDi(QChar c, bool delimitatore)
{
    // Starts from the first entry, so an unmatched character, or '*' inside the text, takes the
    // pattern of "0".
    const Carattere* trovato = &Tabella[0];
    for (const Carattere& t : Tabella)
        if (t.simbolo == c.unicode() && (c != u'*' || delimitatore))
            trovato = &t;
    QString e;
    for (const char* p = trovato->elementi; *p; ++p)
        e += *p == '1' ? u'w' : u'n';
    return e;
}

} // namespace

QString ElementiCode39(const QString& testo)
{
    // Start and stop pass delimitatore set, the only case in which '*' can match its own entry.
    QString e = elementiDi(u'*', true);
    for (const QChar c : testo.trimmed().toUpper())
        e += u'n' + elementiDi(c, false);
    e += u'n' + elementiDi(u'*', true);
    return e;
}

// Every pattern has three wide elements, so each character is 12 modules; "A" gives 12 for the
// start, 1 gap, 12, 1 gap, 12 for the stop, 38 in all.
int ModuliCode39(const QString& elementi)
{
    int moduli = 0;
    for (const QChar c : elementi)
        moduli += c == u'w' ? 2 : 1;
    return moduli;
}
