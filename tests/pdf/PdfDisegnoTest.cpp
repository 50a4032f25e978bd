/*
 * Checks what the PDF writer draws by rendering its pages and sampling colours at known points:
 * rounded rectangles, boxes with shadow and frame, dashed lines, and bitmaps of several bit
 * depths, with or without Ascii85 encoding. The BMP reader is also fed damaged files that it must
 * refuse. A logo it refuses must still leave a valid PDF that holds the text drawn after it. The
 * Ascii85 encoder is checked against fixed encodings. DisegnoPdf extends ProvaPdf with a way to
 * write bytes into the test folder, so the writer can be given BMPs as files.
 */
#include "pdf/Ascii85.h"
#include "pdf/clsPDFCreator.h"
#include "tests/pdf/StrumentiPdf.h"

#include <QFile>

namespace {

class DisegnoPdf : public ProvaPdf {
protected:
    QString salva(const QString& nome, const QByteArray& contenuto)
    {
        // The file is created in the test folder under the given name. The full path is returned
        // even when opening fails, and the failed expectation marks the test.
        QFile f(file(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        return f.fileName();
    }
};

const Colore Bianco{255, 255, 255};
const Colore Nero{0, 0, 0};
const Colore Rosso{255, 0, 0};
const Colore Blu{0, 0, 255};

// Red top half, blue bottom half: shows both the colours and which way up the rows go.
int rossoSopra(int, int y, int altezza, bool tavolozza)
{
    // For 10 rows, altezza / 2 is 5, so rows 0 to 4 are red and rows 5 to 9 are blue.
    const bool sopra = y < altezza / 2;
    // With a palette the value is an index: 1 is red and 2 is blue in the palette of black, red
    // and blue. Without a palette the value is the RGB colour itself.
    return tavolozza ? (sopra ? 1 : 2) : (sopra ? 0xFF0000 : 0x0000FF);
}

} // namespace

TEST_F(DisegnoPdf, RoundedCornersNeverOvershootTheRectangle)
{
    // In points on an A4 page: a box 200 x 40 from (100, 400); y on the rendered page from the top.
    const struct { const char* nome; double raggio; bool angoliPieni; } casi[] = {
        {"senza raggio", 0, true},
        {"raggio oltre metà altezza", 50, false},
    };
    // A radius of 50 is more than half of the 40-point height, yet the rounded corners must stay
    // inside the box. With no radius, the corners stay square and filled.
    for (const auto& c : casi) {
        const QString percorso = file(QStringLiteral("rettangolo.pdf"));
        clsPDFCreator pdf;
        ASSERT_TRUE(pdf.InitPDFFile(percorso));
        pdf.BeginPage();
        pdf.Rectangle(100, 400, 200, 40, clsPDFCreator::Riempi, c.raggio);
        ASSERT_TRUE(pdf.ClosePDFFile());
        ASSERT_TRUE(PdfValido(percorso)) << c.nome;
        const Pagina p(percorso);
        ASSERT_TRUE(p.valida());
        // The page is 842 points high and the writer's y grows upward, so the box, drawn from 400
        // to 440, lies between 402 and 442 measured from the top.
        const double alto = 842 - 440;
        const double basso = 842 - 400;
        EXPECT_EQ(p.a(200, alto + 20), Nero) << c.nome;
        EXPECT_EQ(p.a(101, alto + 20), Nero) << c.nome;          // the middle of each end is reached
        EXPECT_EQ(p.a(298, alto + 20), Nero) << c.nome;
        // 5 points beyond either end the page stays white, so nothing is drawn past the box.
        for (double x : {95.0, 305.0})
            EXPECT_EQ(p.a(x, alto + 20), Bianco) << c.nome << " x " << x;
        for (double y : {alto - 5, basso + 5})
            EXPECT_EQ(p.a(200, y), Bianco) << c.nome << " y " << y;
        // These points sit one or two points in from each corner. They are black when the corners
        // are square and white once the corners are rounded.
        for (auto [x, y] : {std::pair{101.0, alto + 1}, {298.0, alto + 1}, {101.0, basso - 2}, {298.0, basso - 2}})
            EXPECT_EQ(p.a(x, y), c.angoliPieni ? Nero : Bianco) << c.nome << " angolo " << x << "," << y;
    }
}

TEST_F(DisegnoPdf, BoxesLayShadowFrameAndFillAndLeaveTextBlack)
{
    const QString percorso = file(QStringLiteral("box.pdf"));
    // Coordinates for the Pdf* calls here are in centimetres and are read back with aCm. The box
    // spans x 2 to 10 and y 2 to 5.
    Pdf pdf = PdfOpen(QStringLiteral("T"), impostazioni(), percorso);
    ASSERT_TRUE(pdf);
    PdfNewPage(pdf);
    PdfBox(pdf, 2, 2, 10, 5, 10, true, QStringLiteral("TOTALE"), true, true, QStringLiteral("1.234,50"), true);
    PdfRect(pdf, 2, 7, 10, 8);
    PdfTextLeft(pdf, 12, 4, QStringLiteral("I"), 0, 72, true);
    PdfDashLine(pdf, 2, 10, 10, 10);
    PdfEndPage(pdf);
    ASSERT_FALSE(PdfClose(pdf).isEmpty());
    ASSERT_TRUE(PdfValido(percorso));
    const Pagina p(percorso, 300);
    ASSERT_TRUE(p.valida());
    EXPECT_EQ(p.aCm(5, 4), (Colore{239, 239, 239}));              // the box
    EXPECT_TRUE(Scuro(p.aCm(5, 5.008)));                           // its frame
    EXPECT_EQ(p.aCm(6, 5.07), (Colore{171, 205, 239}));           // the shadow below it
    EXPECT_EQ(p.aCm(10.07, 3), (Colore{171, 205, 239}));          // and to its right
    EXPECT_EQ(p.aCm(1.95, 3), Bianco);                             // nothing to its left
    EXPECT_EQ(p.aCm(5, 7.5), (Colore{239, 239, 239}));            // PdfRect
    EXPECT_TRUE(Scuro(p.aCm(12.35, 3.5)));                         // text after a box is black again
    int tratti = 0;
    // A dark sample followed 0.05 cm further on by white marks the end of a dash, so each dash is
    // counted once.
    for (double x = 2; x < 10; x += 0.05)
        tratti += Scuro(p.aCm(x, 10)) && p.aCm(x + 0.05, 10) == Bianco;
    EXPECT_EQ(tratti, 10);                                         // dash 0.5, gap 0.3 over 8 cm
    const QList<Parola> parole = ParolePdf(percorso);
    QStringList testi;
    for (const Parola& parola : parole)
        testi << parola.testo;
    EXPECT_TRUE(testi.contains(QStringLiteral("TOTALE")));
    EXPECT_TRUE(testi.contains(QStringLiteral("1.234,50")));
}

TEST_F(DisegnoPdf, BitmapsComeOutUprightInTheirColours)
{
    const QList<Colore> tavolozza = {Nero, Rosso, Blu};
    const struct { const char* nome; int larghezza; int altezza; int bit; bool ascii85; } casi[] = {
        {"24 bit, righe con riempimento", 13, 10, 24, true},
        {"8 bit", 7, 10, 8, true},
        {"4 bit, larghezza dispari", 5, 10, 4, false},
        {"1 bit", 11, 10, 1, true},
        {"righe dall'alto", 6, -10, 24, true},
    };
    for (const auto& c : casi) {
        // A negative height means the rows are stored from the top down. The drawing only needs
        // the size.
        const int altezza = std::abs(c.altezza);
        const bool conTavolozza = c.bit <= 8;
        // A 1-bit bitmap holds two colours, so its palette is red and blue. The indexes 1 and 2
        // are then shifted down to 0 and 1.
        const QList<Colore> colori = c.bit == 1 ? QList<Colore>{Rosso, Blu} : tavolozza;
        const QString bmp = salva(QStringLiteral("LOGO.BMP"), CreaBmp(c.larghezza, c.altezza, c.bit, conTavolozza ? colori : QList<Colore>{},
            [&](int x, int y) { return rossoSopra(x, y, altezza, conTavolozza) - (c.bit == 1 ? 1 : 0); }));
        const QString percorso = file(QStringLiteral("logo.pdf"));
        // ascii85 decides whether the picture data goes in encoded; the check below finds
        // /ASCII85Decode in the file exactly when it does.
        Pdf pdf = PdfSetup(QStringLiteral("T"), impostazioni(), QStringLiteral("A4"), 0, QString(), c.ascii85, percorso, bmp);
        ASSERT_TRUE(pdf);
        PdfNewPage(pdf);
        // The picture is stretched over the box from (1, 1) to (11, 5) cm, so red fills y 1 to 3
        // and blue fills y 3 to 5.
        PdfImage(pdf, bmp, 1, 1, 11, 5);
        ASSERT_EQ(PdfClose(pdf), percorso);
        ASSERT_TRUE(PdfValido(percorso)) << c.nome;
        EXPECT_TRUE(LeggiFile(percorso).contains("/ASCII85Decode") == c.ascii85) << c.nome;
        const Pagina p(percorso);
        ASSERT_TRUE(p.valida());
        EXPECT_EQ(p.aCm(6, 2), Rosso) << c.nome;
        EXPECT_EQ(p.aCm(6, 4), Blu) << c.nome;
        EXPECT_EQ(p.aCm(10.8, 1.2), Rosso) << c.nome;   // the last column, no padding byte drawn
        EXPECT_EQ(p.aCm(6, 5.2), Bianco) << c.nome;      // nothing below the box
    }
}

TEST_F(DisegnoPdf, ABadBitmapGivesNoImageAndAValidPdf)
{
    // A good 4 × 4 24-bit bitmap. Each bad case below rewrites a few bytes of it at a fixed header
    // position, or cuts it short.
    const QByteArray buona = CreaBmp(4, 4, 24, {}, [](int, int) { return 0xFF0000; });
    auto cambia = [&](int posizione, QByteArray valore) {
        QByteArray b = buona;
        b.replace(posizione, valore.size(), valore);
        return b;
    };
    QByteArray tavolozzaLunga = CreaBmp(2, 2, 8, {Rosso}, [](int, int) { return 0; });
    tavolozzaLunga.replace(46, 4, QByteArray("\xC8\0\0\0", 4));   // 200 colours, the file holds one
    const struct { const char* nome; QByteArray bmp; } casi[] = {
        {"firma sbagliata", cambia(0, "PK")},
        {"pixel troncati", buona.left(buona.size() - 5)},
        {"intestazione troncata", buona.left(20)},
        {"vuoto", QByteArray()},
        {"larghezza assurda", cambia(18, QByteArray("\xFF\xFF\xFF\x7F", 4))},
        {"larghezza negativa", cambia(18, QByteArray("\xFC\xFF\xFF\xFF", 4))},
        {"altezza assurda", cambia(22, QByteArray("\x00\x00\x00\x80", 4))},
        {"altezza zero", cambia(22, QByteArray("\0\0\0\0", 4))},
        {"16 bit", cambia(28, QByteArray("\x10\x00", 2))},
        {"compresso", cambia(30, QByteArray("\x01\0\0\0", 4))},
        {"pixel oltre la fine", cambia(10, QByteArray("\xF0\xFF\x00\x00", 4))},
        {"intestazione di 2 GB", cambia(14, QByteArray("\xFF\xFF\xFF\x7F", 4))},
        {"tavolozza fuori dal file", tavolozzaLunga},
    };
    // Every damaged file must give no value, while the good one is read.
    for (const auto& c : casi)
        EXPECT_FALSE(LeggiBmp(c.bmp).has_value()) << c.nome;
    EXPECT_TRUE(LeggiBmp(buona).has_value());
    EXPECT_FALSE(LeggiFileBmp(file(QStringLiteral("manca.bmp"))).has_value());

    const QString percorso = file(QStringLiteral("senza.pdf"));
    // The bitmap with truncated pixels is the logo, so the writer has to get past a picture it
    // cannot read.
    Pdf pdf = PdfOpen(QStringLiteral("T"), impostazioni(), percorso, salva(QStringLiteral("LOGO.BMP"), casi[1].bmp));
    ASSERT_TRUE(pdf);
    PdfNewPage(pdf);
    // The refused logo draws nothing, but the text drawn after it must still reach the file.
    PdfImage(pdf, QStringLiteral("LOGO.BMP"), 1, 1, 5, 5);
    PdfTextLeft(pdf, 1, 6, QStringLiteral("dopo il logo"), 0, 10, true);
    ASSERT_FALSE(PdfClose(pdf).isEmpty());
    ASSERT_TRUE(PdfValido(percorso));
    EXPECT_TRUE(TestoPdf(percorso).contains(QLatin1String("dopo il logo")));
}

TEST(Ascii85, EncodesGroupsPartialGroupsAndZeros)
{
    // Covers empty input, a whole group of zero bytes written as the short "z", a zero group
    // followed by a one-byte tail, a whole group, partial tails of one and three bytes, the
    // largest group, and several groups in a row. Every output ends with the "~>" marker.
    const struct { QByteArray dati; QByteArray testo; } casi[] = {
        {QByteArray(), "~>"},
        {QByteArray(4, '\0'), "z~>"},
        {QByteArray(5, '\0'), "z!!~>"},
        {"Man ", "9jqo^~>"},
        {"M", "9`~>"},
        {"Man", "9jqo~>"},
        {"\xFF\xFF\xFF\xFF", "s8W-!~>"},
        {"Man sure.", "9jqo^F*2M7/c~>"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CodificaAscii85(c.dati), c.testo) << c.dati.toHex().constData();
}
