/*
 * Checks the Code 39 encoder at three levels. ElementiCode39 gives one 'n' or 'w' per bar or
 * space, with characters framed by stars and joined by a narrow gap. ModuliCode39 and Misure give
 * the module counts and per-format measures. Drawings are read back by an external reader, both on
 * pictures and on a PDF page.
 */
#include "labels/Code39.h"
#include "pdf/Pdf.h"
#include "tests/labels/LettoreBarcode.h"
#include "tests/pdf/StrumentiPdf.h"

#include <QPainter>

namespace {

// The published patterns of a few characters, bar first, wide elements as 'w'.
const QString Stella = QStringLiteral("nwnnwnwnn");
const QString Zero = QStringLiteral("nnnwwnwnn");
const QString Uno = QStringLiteral("wnnwnnnnw");
const QString A = QStringLiteral("wnnnnwnnw");

QString incorniciato(const QStringList& caratteri)
{
    // Expected string: star, the characters, star, joined by 'n' for the gap between characters;
    // "1" gives 9+1+9+1+9 = 29 elements.
    return (QStringList{Stella} + caratteri + QStringList{Stella}).join(u'n');
}

} // namespace

TEST(Code39, ElementsFollowThePublishedTableFramedByStars)
{
    EXPECT_EQ(ElementiCode39(QStringLiteral("1")), incorniciato({Uno}));
    EXPECT_EQ(ElementiCode39(QStringLiteral("A0")), incorniciato({A, Zero}));
    // Trimmed and upper-cased first.
    EXPECT_EQ(ElementiCode39(QStringLiteral("  a0 ")), incorniciato({A, Zero}));
    // Characters outside the set, and a star inside the text that would stop a reader, as "0".
    EXPECT_EQ(ElementiCode39(QStringLiteral("é*")), incorniciato({Zero, Zero}));
    EXPECT_EQ(ElementiCode39(QString()), incorniciato({}));
}

TEST(Code39, EveryCharacterHasNineElementsThreeOfThemWide)
{
    const QString insieme = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    QSet<QString> visti;
    for (const QChar c : insieme) {
        // Skipping the leading star's 9 elements and its gap leaves the single character's 9.
        const QString e = ElementiCode39(QString(c)).mid(10, 9);
        EXPECT_EQ(e.count(u'w'), 3) << QString(c).toStdString();
        EXPECT_EQ(ModuliCode39(e), 12);
        visti.insert(e);
    }
    // All 43 characters of the set must map to distinct patterns.
    EXPECT_EQ(visti.size(), insieme.size()) << "two characters share a pattern";
}

TEST(Code39, AThreeDigitNumberIsFiveCharactersOfNineElements)
{
    const QString e = ElementiCode39(QStringLiteral("123"));
    // The three digits plus two stars make five characters, joined by four single-element gaps.
    EXPECT_EQ(e.size(), 5 * 9 + 4);
    // 12 modules a character and one module for each of the four gaps: 64.
    EXPECT_EQ(ModuliCode39(e), 5 * 12 + 4);
}

// Each size drawn on a picture as its printer would print it, then read by zbarimg.
TEST(Code39, EverySizeIsReadBackByAReader)
{
    struct Caso {
        FormatoCode39 formato;
        const char* testo;
        double larghezzaMm;
        double altezzaMm;
    };
    const Caso casi[] = {
        {FormatoCode39::RotoloQL, "123", 62, 29},       {FormatoCode39::RotoloQL, "004711", 62, 29},
        {FormatoCode39::RotoloGodex, "123456", 75, 12}, {FormatoCode39::Scontrino, "0042", 80, 30},
        {FormatoCode39::Scontrino, "OP00012", 80, 30},  {FormatoCode39::RotoloQL, "ab-1.$/+%", 80, 29},
    };
    for (const Caso& c : casi) {
        QImage immagine = EtichettaBianca(c.larghezzaMm, c.altezzaMm);
        {
            QPainter p(&immagine);
            // A quiet zone before the first bar, as the label's margin gives on paper.
            DisegnaCode39(p, 200, 50, QString::fromUtf8(c.testo), c.formato);
        }
        // The reader gets upper case back, because the encoder upper-cases the text first.
        EXPECT_EQ(LeggiBarcode(immagine), QStringList{QString::fromUtf8(c.testo).toUpper()}) << c.testo;
    }
}

TEST(Code39, TheSizesKeepTheirMeasures)
{
    const MisureCode39 ql = Misure(FormatoCode39::RotoloQL);
    EXPECT_EQ(ql.stretto, 12);
    EXPECT_EQ(ql.altezza, 565);
    EXPECT_EQ(Misure(FormatoCode39::RotoloGodex).scostamento, 260);
    EXPECT_EQ(Misure(FormatoCode39::Scontrino).altezza, 800);
    // The bars of "123" at the till's size: 64 narrow units of 32/1440 inch.
    QImage immagine = EtichettaBianca(80, 30, 1440);
    QPainter p(&immagine);
    EXPECT_DOUBLE_EQ(DisegnaBarre(p, {0, 0}, QStringLiteral("123"), 32, 800), 64 * 32);
}

class Code39Pdf : public ProvaPdf {};

TEST_F(Code39Pdf, ThePageLayerDrawsBarsAReaderReads)
{
    Pdf scritto = PdfOpen(QStringLiteral("Barcode"), impostazioni(), file(QStringLiteral("barre.pdf")));
    ASSERT_TRUE(scritto);
    PdfNewPage(scritto);
    PdfCode39(scritto, 2, 2, QStringLiteral("123"), 0.03, 1.2);
    PdfCode39(scritto, 2, 5, QStringLiteral("004711"), 0.03, 1.2);
    PdfText(scritto, 2, 8, QStringLiteral("RICEVUTA 0042"), QStringLiteral("S"), 10, false);
    PdfEndPage(scritto);
    const QString pdf = PdfClose(scritto);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(PdfValido(pdf));
    EXPECT_TRUE(TestoPdf(pdf).contains(QStringLiteral("RICEVUTA 0042")));
    const QList<QStringList> pagine = LeggiBarcodePdf(pdf);
    ASSERT_EQ(pagine.size(), 1);
    // Compared in the order the reader lists the codes, which is not the order they were drawn.
    EXPECT_EQ(pagine[0], (QStringList{QStringLiteral("004711"), QStringLiteral("123")}));
}
