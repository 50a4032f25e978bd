/*
 * Runs qpdf and poppler's command-line tools as child processes and turns their output into values
 * the PDF tests can assert on: a validity verdict, decoded file contents, plain text, word boxes
 * and rendered pixels. Esegui is the single way out to the tools. LeggiFile reads back the files
 * they write, often into temporary folders that vanish when the helper returns. CreaBmp works the
 * other way, building bitmap files in memory. RigaPdf and Scuro work only on values already
 * extracted.
 */
#include "tests/pdf/StrumentiPdf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

Uscita Esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programma, argomenti);
    // Output and errors share one stream. A process that fails to start or runs past 60 seconds
    // gives code -1 and a message instead of output, and one that crashes also gives -1.
    if (!processo.waitForFinished(60000))
        return {-1, QStringLiteral("%1 non parte o non finisce: %2").arg(programma, processo.errorString())};
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromUtf8(processo.readAll())};
}

QByteArray LeggiFile(const QString& percorso)
{
    QFile f(percorso);
    // An unreadable file gives an empty array, on which xrefCoerente and Pagina then fail.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<int> OrdineOggetti(const QByteArray& pdf)
{
    // Counts only generation-0 objects whose line starts the file or follows a CR or LF, and ends
    // in CR LF. Latin-1 maps each byte to one character.
    static const QRegularExpression riga(QStringLiteral("(?:^|[\\r\\n])(\\d+) 0 obj\\r\\n"));
    QList<int> numeri;
    for (const auto& m : riga.globalMatch(QString::fromLatin1(pdf)))
        numeri << m.captured(1).toInt();
    return numeri;
}

namespace {

::testing::AssertionResult xrefCoerente(const QByteArray& pdf)
{
    // The offset sits on the line after the last startxref. 11 is the length of startxref plus CR
    // LF.
    const qsizetype fine = pdf.lastIndexOf("startxref\r\n");
    if (fine < 0)
        return ::testing::AssertionFailure() << "manca startxref";
    const qsizetype xref = pdf.mid(fine + 11).split('\r').value(0).toLongLong();
    if (pdf.mid(xref, 4) != "xref")
        return ::testing::AssertionFailure() << "startxref " << xref << " non punta a xref";
    const QList<QByteArray> righe = pdf.mid(xref).split('\n');
    const int quanti = righe.value(1).split(' ').value(1).trimmed().toInt();
    if (righe.value(2) != "0000000000 65535 f\r")
        return ::testing::AssertionFailure() << "prima voce: " << righe.value(2).constData();
    // Each entry must be 19 bytes before its LF (ten-digit offset, blank, five-digit generation,
    // blank, n, CR) and in use with generation 0. Its offset must land exactly on the line n 0
    // obj.
    for (int n = 1; n < quanti; ++n) {
        const QByteArray voce = righe.value(2 + n);
        if (voce.size() != 19 || !voce.endsWith(" 00000 n\r"))
            return ::testing::AssertionFailure() << "voce " << n << ": " << voce.constData();
        const qsizetype posizione = voce.left(10).toLongLong();
        const QByteArray atteso = QByteArray::number(n) + " 0 obj\r\n";
        if (pdf.mid(posizione, atteso.size()) != atteso)
            return ::testing::AssertionFailure() << "l'oggetto " << n << " non è a " << posizione;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult PdfValido(const QString& percorso)
{
    const Uscita qpdf = Esegui(QStringLiteral("qpdf"), {QStringLiteral("--check"), percorso});
    // Both a zero exit and qpdf's all-clear sentence are required. Only then are the raw bytes
    // checked against the cross-reference table.
    if (qpdf.codice != 0 || !qpdf.testo.contains(QLatin1String("No syntax or stream encoding errors found")))
        return ::testing::AssertionFailure() << "qpdf --check: " << qpdf.testo.toStdString();
    return xrefCoerente(LeggiFile(percorso));
}

QByteArray ContenutoPdf(const QString& percorso)
{
    // The folder and its rewritten file are deleted when dir goes out of scope, after the bytes
    // have been read.
    QTemporaryDir dir;
    const QString chiaro = dir.filePath(QStringLiteral("chiaro.pdf"));
    const Uscita qpdf = Esegui(QStringLiteral("qpdf"), {QStringLiteral("--stream-data=uncompress"), percorso, chiaro});
    return qpdf.codice == 0 ? LeggiFile(chiaro) : QByteArray();
}

QString TestoPdf(const QString& percorso)
{
    // Text goes to standard output. Because Esegui merges the channels, any warnings pdftotext
    // prints land in the same text.
    return Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), percorso, QStringLiteral("-")}).testo;
}

QList<Parola> ParolePdf(const QString& percorso)
{
    const Uscita uscita = Esegui(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), percorso, QStringLiteral("-")});
    // Each word element of the bbox HTML gives a box in points and its text. &amp; is replaced
    // last, so an escaped &amp;lt; ends as the literal &lt; rather than <.
    static const QRegularExpression parola(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Parola> parole;
    for (const auto& m : parola.globalMatch(uscita.testo)) {
        QString testo = m.captured(5);
        testo.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        parole.append({testo, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return parole;
}

bool Scuro(const Colore& c)
{
    // The -1 red of an off-page sample keeps it from counting as dark. All three channels must be
    // under 80.
    return c.r >= 0 && c.r < 80 && c.g < 80 && c.b < 80;
}

Pagina::Pagina(const QString& pdf, int dpi)
    : dpi_(dpi)
{
    // pdftoppm with -singlefile writes prefix.ppm for page 1 only. The folder is deleted when the
    // constructor returns, leaving the pixels in rgb_.
    QTemporaryDir dir;
    const QString prefisso = dir.filePath(QStringLiteral("pagina"));
    const Uscita uscita = Esegui(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                                  QStringLiteral("-singlefile"), pdf, prefisso});
    const QByteArray ppm = LeggiFile(prefisso + QStringLiteral(".ppm"));
    const QList<QByteArray> testata = ppm.left(64).split('\n');
    // Only a binary P6 with maxval 255 is accepted, read as three newline-ended header lines. On
    // failure the sizes stay 0 and valida() is false.
    if (uscita.codice != 0 || testata.value(0) != "P6" || testata.value(2) != "255")
        return;
    const QList<QByteArray> misure = testata.value(1).split(' ');
    // The pixels start after the three header lines and their newlines: P6, 640 480 and 255 put
    // them at 2 + 7 + 3 + 3 = 15.
    const qsizetype inizio = testata.value(0).size() + testata.value(1).size() + testata.value(2).size() + 3;
    larghezza_ = misure.value(0).toInt();
    altezza_ = misure.value(1).toInt();
    rgb_ = ppm.mid(inizio);
    // A pixel block of the wrong size makes the page invalid, so a() then gives the off-page
    // colour for every point.
    if (rgb_.size() != qsizetype(larghezza_) * altezza_ * 3)
        larghezza_ = 0;
}

Colore Pagina::aCm(double x, double y) const
{
    constexpr double PuntiPerCm = 72 / 2.54;
    // This is the same layer-to-sheet conversion the tests use. With AltezzaA4, y 29.6 maps to 842
    // points, the bottom of the sheet.
    return a(x * PuntiPerCm, 842 - (AltezzaA4 - y) * PuntiPerCm);
}

Colore Pagina::a(double x, double y) const
{
    // Converts points to pixels at dpi/72, truncated: at 144 dpi the point (10.6, 20) is pixel
    // (21, 40). Points off the image give -1 in every channel.
    const int px = int(x * dpi_ / 72);
    const int py = int(y * dpi_ / 72);
    if (px < 0 || py < 0 || px >= larghezza_ || py >= altezza_)
        return {-1, -1, -1};
    const auto* p = reinterpret_cast<const unsigned char*>(rgb_.constData()) + (qsizetype(py) * larghezza_ + px) * 3;
    return {p[0], p[1], p[2]};
}

namespace {

void aggiungi(QByteArray& b, quint32 valore, int byte)
{
    // Writes the low byte first: 0x12345678 over 4 bytes is 78 56 34 12.
    for (int i = 0; i < byte; ++i)
        b.append(char(valore >> (8 * i) & 0xFF));
}

QByteArray riga(int larghezza, int y, int bit, const std::function<int(int, int)>& colore)
{
    QByteArray r;
    if (bit == 24) {
        for (int x = 0; x < larghezza; ++x) {
            const int c = colore(x, y);
            // 0xRRGGBB is stored as blue, green, red.
            r.append(char(c & 0xFF)).append(char(c >> 8 & 0xFF)).append(char(c >> 16 & 0xFF));
        }
    } else {
        const int perByte = 8 / bit;
        for (int x = 0; x < larghezza; x += perByte) {
            int byte = 0;
            for (int k = 0; k < perByte; ++k)
                byte |= (x + k < larghezza ? colore(x + k, y) : 0) << (8 - bit * (k + 1));
            r.append(char(byte));
        }
    }
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits make 9 bytes, padded to 12.
    while (r.size() % 4)
        r.append('\0');
    return r;
}

} // namespace

QByteArray CreaBmp(int larghezza, int altezza, int bit, const QList<Colore>& tavolozza,
                   const std::function<int(int x, int y)>& colore)
{
    const int righe = std::abs(altezza);
    QByteArray pixel;
    for (int i = 0; i < righe; ++i)
        pixel += riga(larghezza, altezza < 0 ? i : righe - 1 - i, bit, colore);
    QByteArray colori;
    for (const Colore& c : tavolozza)
        colori.append(char(c.b)).append(char(c.g)).append(char(c.r)).append('\0');
    QByteArray bmp("BM");
    // Pixels start after the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // colour (blue, green, red, zero).
    const quint32 inizio = 14 + 40 + quint32(colori.size());
    aggiungi(bmp, inizio + quint32(pixel.size()), 4);
    aggiungi(bmp, 0, 4);
    aggiungi(bmp, inizio, 4);
    aggiungi(bmp, 40, 4);
    aggiungi(bmp, quint32(larghezza), 4);
    // The height is written as given, sign included, and that sign is what gives readers the row
    // order.
    aggiungi(bmp, quint32(altezza), 4);
    aggiungi(bmp, 1, 2);
    aggiungi(bmp, quint32(bit), 2);
    // Compression 0 means uncompressed. The palette count written below is the number of colours
    // given.
    aggiungi(bmp, 0, 4);
    aggiungi(bmp, quint32(pixel.size()), 4);
    aggiungi(bmp, 2835, 4);
    aggiungi(bmp, 2835, 4);
    aggiungi(bmp, quint32(tavolozza.size()), 4);
    aggiungi(bmp, 0, 4);
    return bmp + colori + pixel;
}

// Lets gtest print a Colore in failure messages as rgb(r, g, b).
void PrintTo(const Colore& c, std::ostream* os)
{
    *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

QString RigaPdf(const QList<Parola>& parole, const QString& inizio, bool daInizio)
{
    // Only the first word with exactly that text anchors the line.
    const auto primo = std::find_if(parole.begin(), parole.end(), [&](const Parola& p) { return p.testo == inizio; });
    if (primo == parole.end())
        return {};
    QList<Parola> sulla;
    for (const Parola& p : parole)
        if (std::abs(p.yMax - primo->yMax) < 1 && (!daInizio || p.xMin >= primo->xMin))
            sulla << p;
    // Sorting by left edge makes the joined text read left to right, whatever order the words came
    // in.
    std::sort(sulla.begin(), sulla.end(), [](const Parola& a, const Parola& b) { return a.xMin < b.xMin; });
    QStringList testi;
    for (const Parola& p : sulla)
        testi << p.testo;
    return testi.join(u' ');
}
