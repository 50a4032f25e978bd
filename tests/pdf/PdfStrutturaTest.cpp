/*
 * Checks the structure of the files the PDF writer produces: object order and numbering, deflated
 * page streams, paper and orientation, names chosen when no path is given, failed writes, two
 * files open at once, drawing outside a page and the creation date. Tests open a Pdf with PdfOpen
 * or PdfSetup, draw pages with the Pdf* calls, and finish with PdfClose. PdfClose returns the
 * path, or an empty string on failure, and hands a good file to the opener set by
 * ImpostaApriDocumento. Results are read back with pdfinfo, pdftotext and byte searches of the
 * file. LimiteFile lowers the process's file size limit so a write can run out of room part way.
 */
#include "pdf/clsPDFCreator.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/StampaQt.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>

#include <csignal>
#include <sys/resource.h>

namespace {

class StrutturaPdf : public ProvaPdf {
protected:
    // Opens pdf on the file, draws two pages and closes it.
    QString scriviDuePagine(Pdf& pdf, const QString& percorso)
    {
        // The Pdf is assigned through the reference, so after PdfClose the caller can check that
        // it let the file go. The return value is PdfClose's, the path or empty.
        pdf = PdfOpen(QStringLiteral("PROVA"), impostazioni(), percorso);
        EXPECT_TRUE(pdf);
        for (int pagina = 1; pagina <= 2; ++pagina) {
            PdfNewPage(pdf);
            PdfTextLeft(pdf, 1, 2, QStringLiteral("Pagina %1").arg(pagina), 0, 10, true);
            PdfFooter(pdf, QStringLiteral("www.negozio.it"), QStringLiteral("posta@negozio.it"));
        }
        return PdfClose(pdf);
    }
};

// Keeps files from growing past a size, as a full disk does, for the length of a test.
class LimiteFile {
public:
    explicit LimiteFile(rlim_t byte)
    {
        // The current limit is kept for the destructor. SIGXFSZ is ignored so that a write past
        // the limit fails with an error instead of ending the process.
        getrlimit(RLIMIT_FSIZE, &prima_);
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = prima_;
        limite.rlim_cur = byte;
        // Only the soft limit changes and the hard one stays, so the destructor may raise the soft
        // limit back.
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteFile()
    {
        // The old limit comes back before the old handler, so the handler is never restored while
        // the test's low limit still stands.
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }

private:
    rlimit prima_{};
    void (*segnale_)(int) = nullptr;
};

} // namespace

TEST_F(StrutturaPdf, TwoPagesLayTheObjectsOutInOrder)
{
    QString aperto;
    // The opener only records the path and reports success, so no viewer runs.
    ImpostaApriDocumento([&](const QString& percorso) { aperto = percorso; return true; });
    Pdf pdf;
    const QString percorso = scriviDuePagine(pdf, file(QStringLiteral("due.pdf")));
    ASSERT_EQ(percorso, file(QStringLiteral("due.pdf")));
    EXPECT_EQ(aperto, percorso);
    ASSERT_TRUE(PdfValido(percorso));

    const QByteArray contenuto = LeggiFile(percorso);
    EXPECT_TRUE(contenuto.startsWith("%PDF-1.3\r\n"));
    // Info, Catalog, three TrueType fonts with their descriptors and the Type 1 one, three
    // objects per page, then Resources and Pages.
    EXPECT_EQ(OrdineOggetti(contenuto), (QList<int>{1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 4, 3}));
    // 18 entries: the free object 0 plus the 17 objects.
    EXPECT_TRUE(contenuto.contains("xref\r\n0 18\r\n0000000000 65535 f\r\n"));
    // Each page is the first of its three objects, 12 and 15.
    EXPECT_TRUE(contenuto.contains("/Kids [12 0 R 15 0 R  ]"));
    EXPECT_TRUE(contenuto.contains("/Size 18\r/Info 1 0 R\r/Root 2 0 R\r"));
    EXPECT_TRUE(contenuto.endsWith("%%EOF\r\n"));

    const Uscita info = Esegui(QStringLiteral("pdfinfo"), {percorso});
    EXPECT_TRUE(info.testo.contains(QRegularExpression(QStringLiteral("Title: +PROVA\n")))) << info.testo.toStdString();
    EXPECT_TRUE(info.testo.contains(QRegularExpression(QStringLiteral("Pages: +2\n"))));

    // The Pdf has let the file go: nothing more is drawn or written.
    EXPECT_FALSE(pdf);
    // A Pdf that has let its file go ignores drawing, and closing it again returns an empty path,
    // so the file stays byte for byte the same.
    PdfTextLeft(pdf, 1, 1, QStringLiteral("dopo"), 0, 8, false);
    EXPECT_EQ(PdfClose(pdf), QString());
    EXPECT_EQ(LeggiFile(percorso), contenuto);
}

// Every page's content goes deflated: the file holds no drawing operator in plain, qpdf decodes
// each stream, and pdftotext reads every page back as it was drawn, an empty one included.
TEST_F(StrutturaPdf, PageContentsAreDeflatedAndReadBackAsDrawn)
{
    // Twelve pages. Page 2 is closed at once and left empty; the others hold a box, 40 lines of
    // text with dashes, and a footer.
    constexpr int Pagine = 12;
    const QString percorso = file(QStringLiteral("compresso.pdf"));
    Pdf pdf = PdfOpen(QStringLiteral("COMPRESSO"), impostazioni(), percorso);
    ASSERT_TRUE(pdf);
    for (int pagina = 1; pagina <= Pagine; ++pagina) {
        PdfNewPage(pdf);
        if (pagina == 2) {
            PdfEndPage(pdf);
            continue;
        }
        PdfBox(pdf, 14, 2.3, 20.8, 3.1, 10, true, QStringLiteral("TOTALE"), true, true, QStringLiteral("%1,00").arg(pagina), true);
        for (int r = 0; r < 40; ++r) {
            // The backslash and the euro sign are there to be written out and read back unchanged.
            PdfTextLeft(pdf, 1, 4 + r * 0.5, QStringLiteral("ART%1 Maglia (taglia %2) \\ € %3").arg(pagina * 100 + r).arg(40 + r % 12).arg(r), 0, 8, false);
            PdfDashLine(pdf, 1, 4.2 + r * 0.5, 20.8, 4.2 + r * 0.5);
        }
        PdfFooter(pdf, QStringLiteral("www.negozio.it"), QStringLiteral("Foglio %1").arg(pagina));
    }
    ASSERT_FALSE(PdfClose(pdf).isEmpty());
    ASSERT_TRUE(PdfValido(percorso));

    const QByteArray compresso = LeggiFile(percorso);
    // One FlateDecode filter per page stream, the empty page's included.
    EXPECT_EQ(compresso.count("/Filter /FlateDecode"), Pagine);
    EXPECT_FALSE(compresso.contains(" Tj\r\n"));
    EXPECT_FALSE(compresso.contains("Maglia (taglia"));
    const QByteArray chiaro = ContenutoPdf(percorso);
    // Each of the 11 drawn pages holds 44 text operators: 40 lines and 4 more from the box and the
    // footer.
    EXPECT_EQ(chiaro.count(" Tj\r\n"), (Pagine - 1) * (40 + 4));
    // Rows that repeat from line to line take a fraction of their drawn size.
    EXPECT_LT(compresso.size() * 3, chiaro.size()) << compresso.size() << " " << chiaro.size();

    // pdftotext ends each page with a form feed, so splitting gives one part per page plus the
    // text after the last one.
    const QStringList pagine = TestoPdf(percorso).split(u'\f');
    ASSERT_GE(pagine.size(), Pagine);
    // Index 1 holds page 2, the empty one.
    EXPECT_EQ(pagine[1].trimmed(), QString());
    for (int pagina = 1; pagina <= Pagine; ++pagina) {
        if (pagina == 2)
            continue;
        const QStringList righe = pagine[pagina - 1].split(u'\n', Qt::SkipEmptyParts);
        for (int r = 0; r < 40; ++r) {
            const QString attesa = QStringLiteral("ART%1 Maglia (taglia %2) \\ € %3").arg(pagina * 100 + r).arg(40 + r % 12).arg(r);
            EXPECT_TRUE(righe.contains(attesa)) << attesa.toStdString() << "\n" << righe.join(u'\n').toStdString();
        }
        EXPECT_TRUE(righe.contains(QStringLiteral("Foglio %1").arg(pagina))) << righe.join(u'\n').toStdString();
    }
}

TEST_F(StrutturaPdf, PaperAndOrientation)
{
    const struct { const char* nome; bool apri; const char* orientamento; const char* dimensione; bool ruotata;
                   double larghezza; double altezza; } casi[] = {
        {"verticale", true, "", "595.2 x 842 pts", false, 595.2, 842},
        {"orizzontale", true, "O", "842 x 595.2 pts", false, 842, 595.2},   // the A4R sheet, never a turned page
        {"ruotata", false, "O", "595.2 x 842 pts", true, 842, 595.2},       // the writer's own landscape
    };
    for (const auto& c : casi) {
        const QString percorso = file(QString::fromLatin1(c.nome) + QStringLiteral(".pdf"));
        // PdfOpen takes the orientation directly. PdfSetup with "O" marks its page with /Rotate 90
        // instead of using a wider sheet.
        Pdf pdf = c.apri ? PdfOpen(QStringLiteral("T"), impostazioni(), percorso, {}, QString::fromLatin1(c.orientamento))
                         : PdfSetup(QStringLiteral("T"), impostazioni(), QStringLiteral("A4"), 0,
                                    QString::fromLatin1(c.orientamento), false, percorso, {});
        ASSERT_TRUE(pdf);
        PdfNewPage(pdf);
        PdfFooter(pdf, QStringLiteral("sinistra"), QStringLiteral("destra"));
        ASSERT_EQ(PdfClose(pdf), percorso);
        ASSERT_TRUE(PdfValido(percorso)) << c.nome;
        const Uscita info = Esegui(QStringLiteral("pdfinfo"), {percorso});
        EXPECT_TRUE(info.testo.contains(QString::fromLatin1(c.dimensione))) << c.nome << "\n" << info.testo.toStdString();
        EXPECT_TRUE(info.testo.contains(QRegularExpression(c.ruotata ? QStringLiteral("Page rot: +90") : QStringLiteral("Page rot: +0"))))
            << c.nome;
        // /Rotate 90 appears in the file exactly in the turned case, matching what pdfinfo
        // reports.
        EXPECT_EQ(LeggiFile(percorso).contains("/Rotate 90"), c.ruotata) << c.nome;
        if (c.ruotata)
            continue;
        // The footer sits at the foot of the sheet it is on, upright or across.
        const QList<Parola> parole = ParolePdf(percorso);
        ASSERT_EQ(parole.size(), 2) << c.nome;
        // The footer line is 0.5 cm above the bottom edge. Upright that is 842 − 14.17 = 827.8
        // points from the top, and each word's lower edge must fall within 3 points below it.
        const double base = c.altezza - 0.5 * 72 / 2.54;
        for (const Parola& p : parole)
            EXPECT_TRUE(p.yMax > base && p.yMax < base + 3) << c.nome << " " << p.testo.toStdString() << " " << p.yMax;
        // The left word starts 1 cm in, 28.35 points. The right word ends 0.2 cm short of the
        // right edge, within one point.
        EXPECT_NEAR(parole[0].xMin, 72 / 2.54, 0.01) << c.nome;
        EXPECT_NEAR(parole[1].xMax, c.larghezza - 0.2 * 72 / 2.54, 1) << c.nome;
    }
}

TEST_F(StrutturaPdf, WithoutANameTheFileGoesToTheFolderOfTheSettings)
{
    // With no path, the name comes from the clock and the file goes into the settings' folder,
    // which here is the test's folder.
    Pdf uno = PdfOpen(QStringLiteral("T"), impostazioni());
    ASSERT_TRUE(uno);
    const QString primo = PdfClose(uno);
    Pdf due = PdfOpen(QStringLiteral("T"), impostazioni());
    ASSERT_TRUE(due);
    const QString secondo = PdfClose(due);
    EXPECT_NE(primo, secondo);   // a second file in the same second never replaces the first
    const QDateTime ora = QDateTime::currentDateTime();
    for (const QString& percorso : {primo, secondo}) {
        const QFileInfo info(percorso);
        EXPECT_EQ(info.absolutePath(), QDir(dir.path()).absolutePath());
        const auto nome = QRegularExpression(QStringLiteral("^~([0-9A-F]+)\\.pdf$")).match(info.fileName());
        ASSERT_TRUE(nome.hasMatch()) << info.fileName().toStdString();
        // A digit (gone when it is 0), the day, then hhmmss.
        const QString decimale = QString::number(nome.captured(1).toULongLong(nullptr, 16));
        const QString giorno = QString::number(ora.date().day());
        EXPECT_TRUE(decimale.chopped(6).endsWith(giorno) && decimale.size() - 6 - giorno.size() <= 1) << decimale.toStdString();
        EXPECT_TRUE(PdfValido(percorso));
    }
}

TEST_F(StrutturaPdf, AFileThatCannotBeWrittenFailsAndLeavesNoneBehind)
{
    bool aperto = false;
    ImpostaApriDocumento([&](const QString&) { return aperto = true; });

    // The folder "manca" does not exist, so the open fails and the error names the file.
    Pdf mancante = PdfOpen(QStringLiteral("T"), impostazioni(), file(QStringLiteral("manca/doc.pdf")));
    EXPECT_FALSE(mancante);
    EXPECT_TRUE(PdfErrore(mancante).contains(QLatin1String("manca/doc.pdf"))) << PdfErrore(mancante).toStdString();
    EXPECT_EQ(PdfNewPage(mancante), 0);   // nothing open: nothing happens

    // A full disk half-way: the old file stays as it was and nothing else is left in the folder.
    const QString percorso = file(QStringLiteral("pieno.pdf"));
    {
        // An earlier file at the same path, which the failed write must leave untouched.
        QFile vecchio(percorso);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("versione precedente");
    }
    QString scritto;
    Pdf pdf;
    {
        // 8 KB is far below what 40 pages of 40 lines need, so writing fails part way and the
        // limit is lifted again at the end of this block.
        LimiteFile limite(8 * 1024);
        pdf = PdfOpen(QStringLiteral("T"), impostazioni(), percorso);
        ASSERT_TRUE(pdf);
        for (int pagina = 0; pagina < 40; ++pagina) {
            PdfNewPage(pdf);
            for (int r = 0; r < 40; ++r)
                PdfTextLeft(pdf, 1, 1 + r * 0.5, QStringLiteral("riga %1 della pagina %2").arg(r).arg(pagina), 0, 8, false);
            PdfEndPage(pdf);
        }
        // Closing reports the failure with an empty path and keeps the reason in pdf.
        scritto = PdfClose(pdf);
    }
    EXPECT_EQ(scritto, QString());
    EXPECT_FALSE(PdfErrore(pdf).isEmpty());
    // A failed file never reaches the opener.
    EXPECT_FALSE(aperto);
    EXPECT_EQ(LeggiFile(percorso), QByteArray("versione precedente"));
    // Only the old file is in the folder, so the failed write left no partial or temporary file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("pieno.pdf")});
}

// Two files drawn at once, in turn, one call each: every file is whole and holds its own pages,
// paper and words only. A third that cannot be created meanwhile troubles neither.
TEST_F(StrutturaPdf, TwoPdfsOpenAtOnceKeepTheirOwnPages)
{
    // The opener records every path it is given, in order.
    QStringList aperti;
    ImpostaApriDocumento([&](const QString& percorso) { aperti << percorso; return true; });
    Pdf fattura = PdfOpen(QStringLiteral("FATTURA"), impostazioni(), file(QStringLiteral("fattura.pdf")));
    Pdf elenco = PdfOpen(QStringLiteral("ELENCO"), impostazioni(), file(QStringLiteral("elenco.pdf")), {}, QStringLiteral("O"));
    ASSERT_TRUE(fattura);
    ASSERT_TRUE(elenco);
    for (int pagina = 1; pagina <= 3; ++pagina) {
        // Page numbers are counted separately for each Pdf, and each PdfNewPage returns that
        // file's own number.
        EXPECT_EQ(PdfNewPage(fattura), pagina);
        if (pagina <= 2) {
            EXPECT_EQ(PdfNewPage(elenco), pagina);
        }
        PdfText(fattura, 1, 2, QStringLiteral("FATTURA pagina %1").arg(pagina), QStringLiteral("S"), 12, true);
        PdfText(elenco, 1, 2, QStringLiteral("ELENCO pagina %1").arg(pagina), QStringLiteral("S"), 10, false);
        PdfBox(fattura, 2, 4, 10, 6, 10, true, QStringLiteral("TOTALE"), true, true, QStringLiteral("%1,00").arg(pagina), true);
        PdfDashLine(elenco, 1, 3, 28, 3);
        if (pagina == 2) {
            // A third open that fails while the two others are mid-page must not disturb them.
            Pdf mancante = PdfOpen(QStringLiteral("T"), impostazioni(), file(QStringLiteral("manca/doc.pdf")));
            EXPECT_FALSE(mancante);
            EXPECT_FALSE(PdfErrore(mancante).isEmpty());
        }
        PdfFooter(fattura, QStringLiteral("www.negozio.it"), QStringLiteral("fattura"));
        if (pagina <= 2)
            PdfFooter(elenco, QStringLiteral("www.negozio.it"), QStringLiteral("elenco"));
    }
    // Closed in the other order than opened.
    const QString percorsoElenco = PdfClose(elenco);
    const QString percorsoFattura = PdfClose(fattura);
    ASSERT_EQ(percorsoElenco, file(QStringLiteral("elenco.pdf"))) << PdfErrore(elenco).toStdString();
    ASSERT_EQ(percorsoFattura, file(QStringLiteral("fattura.pdf"))) << PdfErrore(fattura).toStdString();
    // A file reaches the opener when it is closed, so the list follows the closing order.
    EXPECT_EQ(aperti, (QStringList{percorsoElenco, percorsoFattura}));

    const struct { QString percorso; const char* titolo; const char* parola; const char* altra; int pagine; const char* carta; } casi[] = {
        {percorsoFattura, "FATTURA", "FATTURA", "ELENCO", 3, "595.2 x 842 pts"},
        {percorsoElenco, "ELENCO", "ELENCO", "FATTURA", 2, "842 x 595.2 pts"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.titolo);
        ASSERT_TRUE(PdfValido(c.percorso));
        const Uscita info = Esegui(QStringLiteral("pdfinfo"), {c.percorso});
        EXPECT_TRUE(info.testo.contains(QRegularExpression(QStringLiteral("Title: +%1\n").arg(QLatin1String(c.titolo)))))
            << info.testo.toStdString();
        EXPECT_TRUE(info.testo.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(c.pagine)))) << info.testo.toStdString();
        EXPECT_TRUE(info.testo.contains(QLatin1String(c.carta))) << info.testo.toStdString();
        // SkipEmptyParts drops the text after the last form feed, which leaves one part per page.
        const QStringList pagine = TestoPdf(c.percorso).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(pagine.size(), c.pagine);
        for (int p = 0; p < c.pagine; ++p) {
            EXPECT_TRUE(pagine[p].contains(QStringLiteral("%1 pagina %2").arg(QLatin1String(c.parola)).arg(p + 1)))
                << pagine[p].toStdString();
            // No page may hold words of the other file.
            EXPECT_FALSE(pagine[p].contains(QLatin1String(c.altra))) << pagine[p].toStdString();
        }
    }
    EXPECT_EQ(TestoPdf(percorsoFattura).count(QStringLiteral("TOTALE")), 3);
    // Only the two files remain; the failed third left nothing in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("elenco.pdf"), QStringLiteral("fattura.pdf")}));
}

TEST_F(StrutturaPdf, DrawingOutsideAPageAndAMissingImageWriteNothingInvalid)
{
    clsPDFCreator pdf;
    const QString percorso = file(QStringLiteral("fuori.pdf"));
    ASSERT_TRUE(pdf.InitPDFFile(percorso));
    pdf.LoadFont(QStringLiteral("F"), QStringLiteral("Arial"), 0);
    // There is no LOGO.BMP in the folder, so Img1 is never loaded, and drawing it later must add
    // nothing.
    EXPECT_FALSE(pdf.LoadImgFromBMPFile(QStringLiteral("Img1"), file(QStringLiteral("LOGO.BMP"))));
    // Text drawn before any page has begun must not reach the file.
    pdf.DrawText(10, 10, QStringLiteral("prima della pagina"), QStringLiteral("F"), 10);
    pdf.BeginPage();
    EXPECT_FALSE(pdf.LoadFont(QStringLiteral("G"), QStringLiteral("Arial"), 1));   // would land inside the stream
    pdf.DrawImg(QStringLiteral("Img1"), 10, 800, 100, 100);
    // A font name that was never loaded draws no text.
    pdf.DrawText(10, 10, QStringLiteral("testo"), QStringLiteral("nessuno"), 10);
    pdf.MoveTo(10, 10);   // a path left unpainted
    pdf.EndPage();
    // After EndPage there is no page for the rectangle, so it is dropped.
    pdf.Rectangle(10, 10, 10, 10, clsPDFCreator::Riempi);
    ASSERT_TRUE(pdf.ClosePDFFile());
    ASSERT_TRUE(PdfValido(percorso));
    const QByteArray contenuto = ContenutoPdf(percorso);
    ASSERT_FALSE(contenuto.isEmpty());
    EXPECT_TRUE(contenuto.contains("10 10 m\r\nn\r\n"));   // the path left open ends with the page
    // No rectangle and no image are drawn, and no XObject resource is listed, because the image
    // never loaded.
    EXPECT_FALSE(contenuto.contains("re\r\n"));
    EXPECT_FALSE(contenuto.contains("Do\r\n"));
    EXPECT_FALSE(contenuto.contains("prima della pagina"));
    EXPECT_FALSE(contenuto.contains("/XObject"));
}

// The creation date is read back by a viewer as the moment the file was written, in any zone.
TEST_F(StrutturaPdf, CreationDateReadsBackAsTheMomentOfWriting)
{
    // The caller's TZ is kept so it can be restored at the end, and unset again if it was not set.
    const QByteArray zonaPrima = qgetenv("TZ");
    for (const char* zona : {"UTC", "Europe/Rome", "America/New_York", "Asia/Kolkata"}) {
        qputenv("TZ", zona);
        // tzset makes the C library reread TZ, so the writer's local time follows each zone in
        // turn.
        tzset();
        const QString percorso = file(QString::fromLatin1(zona).replace(u'/', u'_') + QStringLiteral(".pdf"));
        // One second of slack at each end, because the PDF date holds whole seconds.
        const QDateTime prima = QDateTime::currentDateTimeUtc().addSecs(-1);
        Pdf scritto;
        ASSERT_FALSE(scriviDuePagine(scritto, percorso).isEmpty());
        const QDateTime dopo = QDateTime::currentDateTimeUtc().addSecs(1);
        // The zone's offset in minutes at that moment. Asia/Kolkata gives 330 and so +05'30'; UTC
        // gives 0 and so +00'00'.
        const int scarto = QTimeZone(zona).offsetFromUtc(prima) / 60;
        const QString atteso = QStringLiteral("%1%2'%3'")
                                   .arg(scarto < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                                   .arg(std::abs(scarto) / 60, 2, 10, QChar(u'0'))
                                   .arg(std::abs(scarto) % 60, 2, 10, QChar(u'0'));
        const QString pdf = QString::fromLatin1(LeggiFile(percorso));
        // The stored date is D:, then 14 digits of local date and time, then the offset written
        // with apostrophes.
        EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("/CreationDate \\(D:\\d{14}%1\\)")
                                                        .arg(QRegularExpression::escape(atteso)))))
            << zona << " " << atteso.toStdString();
        const Uscita info = Esegui(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), percorso});
        const auto letta = QRegularExpression(QStringLiteral("CreationDate: +(\\S+)")).match(info.testo);
        ASSERT_TRUE(letta.hasMatch()) << info.testo.toStdString();
        QString iso = letta.captured(1);
        // An offset given in hours only, as in +01, gets ":00" added so that Qt's ISO parser
        // accepts it.
        if (QRegularExpression(QStringLiteral("[+-]\\d\\d$")).match(iso).hasMatch())
            iso += QStringLiteral(":00");
        const QDateTime data = QDateTime::fromString(iso, Qt::ISODate);
        ASSERT_TRUE(data.isValid()) << zona << " " << letta.captured(1).toStdString();
        // Whatever the zone, the moment read back, in UTC, must lie between just before and just
        // after the writing.
        EXPECT_GE(data.toUTC(), prima.addSecs(-1)) << zona << " " << iso.toStdString();
        EXPECT_LE(data.toUTC(), dopo) << zona << " " << iso.toStdString();
    }
    // Puts TZ back as it was before the loop, so later tests run in the caller's zone.
    if (zonaPrima.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zonaPrima);
    tzset();
}
