/*
 * Checks that the PDF writer's text calls come back intact through poppler's pdftotext, pdfinfo
 * and pdffonts. Each fixture test opens a document in its own temporary folder, draws on one page,
 * closes it and then reads the written file with the outside tools. Positions are compared in
 * points from the top of the sheet: riga converts the page layer's centimetres and picks words out
 * of ParolePdf's boxes, and unite glues them. One test calls RigheACapo on its own, without
 * writing a file.
 */
#include "pdf/clsPDFCreator.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/StampaQt.h"

#include <QRegularExpression>

namespace {

class TestoNelPdf : public ProvaPdf {};

constexpr double PuntiPerCm = 72 / 2.54;

// The words whose baseline is at the page layer's y, left to right, as pdftotext reads them
// back (their boxes reach a little below the baseline).
QList<Parola> riga(const Pdf& pdf, const QList<Parola>& parole, double yCm)
{
    // 842 points is the height of an A4 sheet. The layer's y grows downward from a top set
    // PdfAltezzaPagina cm above the sheet's bottom edge. For a height of 29.6, y 2 gives 842 -
    // 27.6 × 28.35 ≈ 59.6, so words whose yMax lies between 59.6 and 63.6 are taken.
    const double linea = 842 - (PdfAltezzaPagina(pdf) - yCm) * PuntiPerCm;
    QList<Parola> trovate;
    for (const Parola& p : parole)
        if (p.yMax > linea && p.yMax < linea + 4)
            trovate << p;
    return trovate;
}

// Concatenates with nothing between, so the words uno, due and tre read as unoduetre.
QString unite(const QList<Parola>& parole)
{
    QString testo;
    for (const Parola& p : parole)
        testo += p.testo;
    return testo;
}

} // namespace

TEST_F(TestoNelPdf, PdftotextGivesBackWhatWasDrawn)
{
    // The strings mix the PDF string delimiters (parentheses, backslash) with accented letters,
    // the euro sign and typographic quotes. Each must come back from pdftotext as one exact line.
    const QStringList testi = {
        QStringLiteral("Prezzo (scontato) \\ netto"),
        QStringLiteral("Parentesi ) sole ( e \\) ultima"),
        QStringLiteral("àèéìòù ÀÈÉÌÒÙ ç ñ ß"),
        QStringLiteral("Totale € 1.234,50"),
        QStringLiteral("«virgolette» “inglesi” – trattino…"),
        QStringLiteral("Fattura nr. 15/FV/2024"),
    };
    const QString percorso = file(QStringLiteral("testi.pdf"));
    Pdf pdf = PdfOpen(QStringLiteral("Caratteri (tutti) \\ € è"), impostazioni(), percorso);
    ASSERT_TRUE(pdf);
    PdfNewPage(pdf);
    for (int i = 0; i < testi.size(); ++i)
        PdfText(pdf, 1, 2 + i, testi[i], QStringLiteral("S"), 10, i % 2 == 0);
    PdfText(pdf, 1, 9.5, QStringLiteral("Ωmega"), QStringLiteral("S"), 10, false);   // no Windows-1252 byte
    PdfText(pdf, 1, 10.5, QStringLiteral("mai"), QStringLiteral("X"), 10, false);    // no such alignment
    PdfEndPage(pdf);
    ASSERT_FALSE(PdfClose(pdf).isEmpty());
    ASSERT_TRUE(PdfValido(percorso));

    const QStringList righe = TestoPdf(percorso).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& t : testi)
        EXPECT_TRUE(righe.contains(t)) << t.toStdString() << "\n" << righe.join(u'\n').toStdString();
    // The character with no byte comes back as a question mark, while the rest of the word
    // survives.
    EXPECT_TRUE(righe.contains(QStringLiteral("?mega")));
    // The text with an unknown alignment must leave no trace anywhere on the page.
    EXPECT_FALSE(righe.join(u' ').contains(QLatin1String("mai")));
    const Uscita info = Esegui(QStringLiteral("pdfinfo"), {percorso});
    // The title given to PdfOpen must keep its parentheses, backslash and non-ASCII letters in the
    // document information that pdfinfo prints.
    EXPECT_TRUE(info.testo.contains(QStringLiteral("Caratteri (tutti) \\ € è"))) << info.testo.toStdString();
}

TEST_F(TestoNelPdf, PdffontsListsTheFontsLoaded)
{
    const QString percorso = file(QStringLiteral("font.pdf"));
    Pdf pdf = PdfOpen(QStringLiteral("T"), impostazioni(), percorso);
    ASSERT_TRUE(pdf);
    PdfNewPage(pdf);
    PdfEndPage(pdf);
    ASSERT_FALSE(PdfClose(pdf).isEmpty());
    const QStringList righe = Esegui(QStringLiteral("pdffonts"), {percorso}).testo.split(u'\n');
    const struct { const char* nome; const char* tipo; } attesi[] = {
        {"TimesNewRoman,Bold", "TrueType"},
        {"TimesNewRoman,Italic", "TrueType"},
        {"TimesNewRoman", "TrueType"},
        {"TimesNewRoman", "Type 1"},
    };
    for (const auto& a : attesi) {
        // A row starts with the escaped name, then the type, the WinAnsi encoding and no in
        // pdffonts' emb column. Requiring exactly one match rules out both a missing and a
        // duplicated font, and the type tells apart the two TimesNewRoman rows.
        const QRegularExpression voce(QStringLiteral("^%1 +%2 +WinAnsi +no ")
                                          .arg(QRegularExpression::escape(QString::fromLatin1(a.nome)), QString::fromLatin1(a.tipo)));
        EXPECT_EQ(righe.filter(voce).size(), 1) << a.nome << " " << a.tipo << "\n" << righe.join(u'\n').toStdString();
    }
}

TEST_F(TestoNelPdf, RightAlignedTextsEndAtTheirX)
{
    const QString percorso = file(QStringLiteral("importi.pdf"));
    Pdf pdf = PdfOpen(QStringLiteral("T"), impostazioni(), percorso);
    ASSERT_TRUE(pdf);
    PdfNewPage(pdf);
    const struct { double valore; int decimali; const char* atteso; } importi[] = {
        {0.5, 2, "0,50"},
        {12, 2, "12,00"},
        {-3.2, 2, "-3,20"},
        {1234567.891, 2, "1.234.567,89"},
        {7.25, 3, "7,250"},
        {1500, 0, "1.500"},
        {0, 2, ""},
        {0.004, 2, ""},   // rounds to nothing
    };
    const double x = 15.2;
    for (int i = 0; i < int(std::size(importi)); ++i)
        PdfAmount(pdf, x, 2 + i, importi[i].valore, 3, importi[i].decimali, 10);
    const QStringList testi = {QStringLiteral("W"), QStringLiteral("Wide text, of some length"), QStringLiteral("€ (i) \\ ")};
    for (int i = 0; i < testi.size(); ++i)
        PdfTextRight(pdf, x, 12 + i, testi[i], 0, 12, i == 1);
    PdfEndPage(pdf);
    ASSERT_FALSE(PdfClose(pdf).isEmpty());
    ASSERT_TRUE(PdfValido(percorso));

    const QList<Parola> parole = ParolePdf(percorso);
    // Zero, and amounts that round to nothing at their decimals, draw no words, so the expected
    // text is empty and the edge check is skipped.
    for (int i = 0; i < int(std::size(importi)); ++i) {
        const QList<Parola> trovate = riga(pdf, parole, 2 + i);
        EXPECT_EQ(unite(trovate), QString::fromUtf8(importi[i].atteso)) << importi[i].valore;
        if (!trovate.isEmpty()) {
            // The last word's right edge must land on x in points: 15.2 × 28.35 ≈ 430.9, within a
            // hundredth of a point.
            EXPECT_NEAR(trovate.last().xMax, x * PuntiPerCm, 0.01) << importi[i].valore;
        }
    }
    for (int i = 0; i < testi.size(); ++i) {
        const QList<Parola> trovate = riga(pdf, parole, 12 + i);
        ASSERT_FALSE(trovate.isEmpty()) << testi[i].toStdString();
        // A trailing blank is part of the width, so that text ends short of x by exactly one blank.
        const double blank = testi[i].endsWith(u' ') ? 0.25 * 12 : 0;
        EXPECT_NEAR(trovate.last().xMax + blank, x * PuntiPerCm, 0.01) << testi[i].toStdString();
    }
}

TEST(RigheACapo, WrapsAtBlanksAndPadsShortLines)
{
    const struct { const char* testo; int caratteri; QStringList righe; } casi[] = {
        {"aaa bbb ccccc", 10, {"aaa  bbb  ", "ccccc"}},          // cut after the last blank, kept, then padded
        {"abcde fghi jkl", 10, {"abcde fghi", "  jkl"}},        // a full line followed by a blank stays whole
        {"abcdefghijklmno", 10, {"abcdefghij", "klmno"}},      // one word longer than a line
        {"a b c d", 10, {"a  b  c  d"}},                        // padding stops at the limit
        {"a b c d e f", 10, {"a b c d e ", "f"}},               // a full line ending in its blank
        {"   breve   ", 10, {"breve"}},                          // trimmed first
        {"", 10, {}},
        {"uno due tre quattro cinque", 12, {"uno due tre ", "quattro  ", "cinque"}},
    };
    // The expected lists compare whole lines, padding blanks included.
    for (const auto& c : casi)
        EXPECT_EQ(RigheACapo(QString::fromUtf8(c.testo), c.caratteri), c.righe) << c.testo;
}

TEST_F(TestoNelPdf, WrappedTextIsDrawnLineByLineAndCountsItsExtraLines)
{
    const QString percorso = file(QStringLiteral("acapo.pdf"));
    Pdf pdf = PdfOpen(QStringLiteral("T"), impostazioni(), percorso);
    ASSERT_TRUE(pdf);
    PdfNewPage(pdf);
    const struct { int dentro; int fuori; } conteggi[] = {{0, 2}, {-1, 2}, {5, 5}};
    // Calls are 3 cm apart, so the three lines of each call, 0.5 cm apart, stay clear of the next
    // call.
    for (int i = 0; i < 3; ++i) {
        int extra = conteggi[i].dentro;
        PdfTextWrap(pdf, 1, 2 + i * 3, QStringLiteral("uno due tre quattro cinque"), 0, 10, false, 12, 0.5, extra);
        // Per the table, the count of extra lines is raised to the two this text needs, but left
        // as it is when it is already larger.
        EXPECT_EQ(extra, conteggi[i].fuori) << conteggi[i].dentro;
    }
    PdfEndPage(pdf);
    ASSERT_FALSE(PdfClose(pdf).isEmpty());
    const QList<Parola> parole = ParolePdf(percorso);
    // Only the first call is read back. At 12 characters the text splits as in RigheACapo's last
    // case, onto y 2, 2.5 and 3.
    EXPECT_EQ(unite(riga(pdf, parole, 2)), QStringLiteral("unoduetre"));
    EXPECT_EQ(unite(riga(pdf, parole, 2.5)), QStringLiteral("quattro"));
    EXPECT_EQ(unite(riga(pdf, parole, 3)), QStringLiteral("cinque"));
}
