/*
 * Writes a PDF 1.3 file in one pass. Objects are composed in buffer_ and handed to a QSaveFile in
 * pieces of at least BufferMassimo, and posizioni_ keeps each object's byte offset for the
 * cross-reference table. Objects 1 (info) and 2 (catalog) are written at InitPDFFile, while 3
 * (pages) and 4 (shared resources) are reserved and written at ClosePDFFile, once every font,
 * image and page is known; every other object takes the next number from nuovoOggetto. Fonts and
 * images must be loaded while no page is open. Each page's content builds up at the end of the
 * buffer and is compressed at EndPage. Sizes given to the drawing methods are in ScaleMode units
 * and become points through punti.
 */
#include "pdf/clsPDFCreator.h"

#include "core/Win1252.h"
#include "pdf/Ascii85.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

// The file is handed to the disk in pieces of this size, not line by line.
constexpr qsizetype BufferMassimo = 256 * 1024;
// Numbers beyond any page keep their digits within a long long.
constexpr double NumeroMassimo = 1e12;
// Bézier control points at this fraction of the radius draw a quarter circle.
constexpr double Kappa = 0.55;

// CRLF ends each line written by riga, which gives each xref entry its 20 bytes.
const char* const Eol = "\r\n";

QByteArray intero(qint64 n)
{
    return QByteArray::number(n);
}

// "\", "(" and ")" escaped; control bytes as octal, so the string keeps every byte it was given.
QByteArray letterale(const QByteArray& byte)
{
    QByteArray testo;
    testo.reserve(byte.size() + 8);
    for (char c : byte) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '(' || c == ')') {
            testo.append('\\').append(c);
        } else if (b < 32) {
            // Three octal digits are written: byte 10 becomes "\012", since 10 >> 6 = 0, (10 >> 3)
            // & 7 = 1 and 10 & 7 = 2.
            const char ottale[] = {'\\', char('0' + (b >> 6)), char('0' + (b >> 3 & 7)), char('0' + (b & 7))};
            testo.append(ottale, 4);
        } else {
            testo.append(c);
        }
    }
    return testo;
}

// Document information is not text drawn in a font: outside plain ASCII it goes as UTF-16
// with its byte order mark, which every reader decodes the same way.
QByteArray testoInformativo(const QString& testo)
{
    bool ascii = true;
    // Only characters from 32 to 126 count as plain, so a tab already forces UTF-16.
    for (QChar c : testo)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii)
        return '(' + letterale(testo.toLatin1()) + ')';
    // "è" (U+00E8) becomes <FEFF00E8>. Characters beyond U+FFFF are already two QChar units in
    // QString, so they come out as their UTF-16 pair.
    QByteArray utf16("\xFE\xFF");
    for (QChar c : testo)
        utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray esadecimale(const QByteArray& byte)
{
    return '<' + byte.toHex().toUpper() + '>';
}

QByteArray nomePdf(const QString& testo)
{
    // "Times New Roman" becomes the name TimesNewRoman.
    return aWin1252(QString(testo).remove(u' '));
}

// The offset from UTC of the local time, as a PDF date writes it: "+01'00'".
QByteArray fusoOrario(const QDateTime& ora)
{
    const int secondi = ora.offsetFromUtc();
    // An offset of -16200 seconds gives 270 minutes and so "-04'30'".
    const int minuti = std::abs(secondi) / 60;
    return QStringLiteral("%1%2'%3'")
        .arg(QChar(secondi < 0 ? u'-' : u'+'))
        .arg(minuti / 60, 2, 10, QChar(u'0'))
        .arg(minuti % 60, 2, 10, QChar(u'0'))
        .toLatin1();
}

struct Foglio {
    double larghezza;
    double altezza;
};

// The sheet width and height in points. Code 255 takes the user size from PaperWidth and
// PaperHeight, and any unknown code gives A4 upright.
Foglio foglio(int formato, double larghezza, double altezza)
{
    switch (formato) {
    case 1: return {842, 1190.5};
    case 2: return {612, 792};
    case 3: return {612, 864};
    case 4: return {842, 595.2};
    case 255: return {larghezza, altezza};
    default: return {595.2, 842};
    }
}

} // namespace

clsPDFCreator::clsPDFCreator() = default;

// A file never closed is abandoned: the temporary copy goes, the name stays untouched.
clsPDFCreator::~clsPDFCreator() = default;

double clsPDFCreator::punti(double valore) const
{
    // 1 is inches, 2 millimetres, 3 centimetres, anything else points. For example, 2.54 in mode 3
    // gives 72.
    switch (ScaleMode) {
    case 1: return valore * 72.0;
    case 2: return valore * 72.0 / 25.4;
    case 3: return valore * 72.0 / 2.54;
    default: return valore;
    }
}

double clsPDFCreator::LarghezzaCarta() const
{
    // Points, whatever ScaleMode is: foglio does not scale.
    return foglio(PaperSize, PaperWidth, PaperHeight).larghezza;
}

double clsPDFCreator::AltezzaCarta() const
{
    return foglio(PaperSize, PaperWidth, PaperHeight).altezza;
}

// --- writing ---------------------------------------------------------------------------------

void clsPDFCreator::numero(double valore)
{
    // A value that is not finite is written as 0, so the file stays readable.
    if (!std::isfinite(valore))
        valore = 0;
    valore = std::clamp(valore, -NumeroMassimo, NumeroMassimo);
    // Three decimals are kept. 12.5 gives 12500, written "12.5"; 0.05 gives "0.05"; and -0.0004
    // rounds to 0, written without a sign.
    long long millesimi = std::llround(valore * 1000.0);
    // Every page writes thousands of numbers: they are composed here and appended at once.
    char cifre[32];
    char* fine = cifre;
    if (millesimi < 0) {
        *fine++ = '-';
        millesimi = -millesimi;
    }
    fine = std::to_chars(fine, cifre + sizeof cifre, millesimi / 1000).ptr;
    const int frazione = int(millesimi % 1000);
    if (frazione != 0) {
        *fine++ = '.';
        *fine++ = char('0' + frazione / 100);
        *fine++ = char('0' + frazione / 10 % 10);
        *fine++ = char('0' + frazione % 10);
        // The fraction is nonzero, so at least one digit is kept and the point is never left bare.
        while (fine[-1] == '0')
            --fine;
    }
    buffer_.append(cifre, fine - cifre);
}

void clsPDFCreator::coordinate(double x, double y)
{
    // Each number is followed by a blank, so the operator can come next.
    numero(punti(x));
    buffer_.append(' ');
    numero(punti(y));
    buffer_.append(' ');
}

void clsPDFCreator::riga(const char* testo)
{
    buffer_.append(testo).append(Eol);
}

void clsPDFCreator::stringa(const QByteArray& byte)
{
    buffer_.append('(');
    // A string that needs no escaping is copied as is, skipping letterale.
    if (std::none_of(byte.cbegin(), byte.cend(), [](char c) { return c == '\\' || c == '(' || c == ')' || uchar(c) < 32; }))
        buffer_.append(byte);
    else
        buffer_.append(letterale(byte));
    buffer_.append(')');
}

void clsPDFCreator::apriOggetto(int numero)
{
    // A gap in the numbering leaves offset 0 for the missing objects.
    if (posizioni_.size() <= numero)
        posizioni_.resize(numero + 1, 0);
    // The offset counts bytes already on disk plus those still buffered.
    posizioni_[numero] = scritti_ + buffer_.size();
    buffer_.append(intero(numero)).append(" 0 obj").append(Eol);
}

void clsPDFCreator::chiudiOggetto()
{
    riga("endobj");
    // The buffer is flushed only between whole objects. This is what lets EndPage find a page's
    // content still in the buffer.
    if (buffer_.size() >= BufferMassimo)
        svuota();
}

int clsPDFCreator::nuovoOggetto()
{
    return ++ultimoOggetto_;
}

void clsPDFCreator::svuota()
{
    if (buffer_.isEmpty() || !file_)
        return;
    // After one failed write, later data is dropped without further attempts, and the first error
    // is kept for ClosePDFFile.
    if (!erroreScrittura_ && file_->write(buffer_) != buffer_.size()) {
        erroreScrittura_ = true;
        errore_ = QStringLiteral("Impossibile scrivere il file PDF %1: %2").arg(percorso_, file_->errorString());
    }
    // scritti_ advances even when the write failed, so the offsets of later objects stay
    // consistent.
    scritti_ += buffer_.size();
    buffer_.clear();
}

// --- file ------------------------------------------------------------------------------------

// "~" and the hexadecimal of a random digit followed by the day and time "dhhmmss"; another
// digit when a file of that name is already there, as it may still be open in a viewer.
QString clsPDFCreator::nomeScelto() const
{
    const QDateTime ora = QDateTime::currentDateTime();
    // Day 5 at 14:03:07 gives "5140307". The digit is put in front, and the decimal number is
    // written in upper-case hexadecimal.
    const QString tempo = QString::number(ora.date().day()) + ora.time().toString(QStringLiteral("hhmmss"));
    QString nome;
    for (int prova = 0; prova < 100; ++prova) {
        // The first ten tries use a random digit, and later ones use the try number itself.
        const int cifra = prova < 10 ? QRandomGenerator::global()->bounded(10) : prova;
        const qulonglong valore = (QString::number(cifra) + tempo).toULongLong();
        nome = QDir(Cartella).filePath(u'~' + QString::number(valore, 16).toUpper() + QStringLiteral(".pdf"));
        if (!QFile::exists(nome))
            break;
    }
    return nome;
}

bool clsPDFCreator::InitPDFFile(const QString& nomeFile)
{
    // A file still open is completed first, so reusing the writer never drops it.
    if (file_)
        ClosePDFFile();
    percorso_ = nomeFile.isEmpty() ? nomeScelto() : nomeFile;
    errore_.clear();
    erroreScrittura_ = false;
    buffer_.clear();
    scritti_ = 0;
    posizioni_.clear();
    elencoPagine_.clear();
    elencoFont_.clear();
    elencoImmagini_.clear();
    font_.clear();
    immagini_.clear();
    pagine_ = 0;
    paginaAperta_ = false;

    // QSaveFile writes to a temporary copy, and the name is replaced only at commit.
    auto file = std::make_unique<QSaveFile>(percorso_);
    if (!file->open(QIODevice::WriteOnly)) {
        errore_ = QStringLiteral("Impossibile creare il file PDF %1: %2").arg(percorso_, file->errorString());
        return false;
    }
    file_ = std::move(file);
    riga("%PDF-1.3");
    scriviInfo();
    scriviCatalogo();
    // Numbers 3 and 4 are kept for the pages tree and the resources, which are written when the
    // file is closed.
    ultimoOggetto_ = 4;
    return true;
}

void clsPDFCreator::scriviInfo()
{
    const QDateTime ora = QDateTime::currentDateTime();
    apriOggetto(1);
    scrivi("<<\r/Title " + testoInformativo(Title));
    scrivi("\r/Author (ZEDA)\r/Creator  (ZEDA)\r/Producer (ZEDA - PDF 1.3)\r/CreationDate (D:");
    // The creation date is written as D:yyyyMMddHHmmss followed by the UTC offset.
    scrivi(ora.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + fusoOrario(ora));
    riga(")\r>>");
    chiudiOggetto();
}

void clsPDFCreator::scriviCatalogo()
{
    apriOggetto(2);
    // /Pages points at object 3, which is written only when the file is closed.
    riga("<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r"
         "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>");
    chiudiOggetto();
}

void clsPDFCreator::scriviRisorse()
{
    apriOggetto(4);
    scrivi("<<\r");
    // All pages share this one dictionary through /Resources 4 0 R in the pages tree, so a font
    // loaded after a page is still in reach of every page.
    if (!elencoFont_.isEmpty())
        scrivi("/Font <<\r" + elencoFont_ + ">>\r");
    scrivi("/ProcSet [/PDF /Text");
    if (!elencoImmagini_.isEmpty())
        scrivi(" /ImageB /ImageC /ImageI");
    scrivi(" ]\r");
    if (!elencoImmagini_.isEmpty())
        scrivi("/XObject <<\r" + elencoImmagini_ + ">>\r");
    riga(">>");
    chiudiOggetto();
}

void clsPDFCreator::scriviPagine()
{
    const double larghezza = LarghezzaCarta();
    const double altezza = AltezzaCarta();
    // The margin is in ScaleMode units, while the sheet is already in points.
    const double margine = punti(Margin);
    apriOggetto(3);
    scrivi("<<\r/Type /Pages\r/Count ");
    scrivi(intero(pagine_));
    scrivi("\r/MediaBox [0 0 ");
    numero(larghezza);
    scrivi(" ");
    numero(altezza);
    scrivi("]\r/CropBox [");
    for (double v : {margine, margine, larghezza - margine, altezza - margine}) {
        numero(v);
        scrivi(" ");
    }
    // Drops the blank after the last number of the crop box.
    buffer_.chop(1);
    scrivi("]\r");
    // Orientation 1 turns every page a quarter; PdfOpen makes landscape pages with the A4R sheet
    // instead.
    if (Orientation == 1)
        scrivi("/Rotate 90\r");
    scrivi("/Kids [" + elencoPagine_ + " ]\r/Resources 4 0 R\r");
    riga(">>");
    chiudiOggetto();
}

void clsPDFCreator::scriviXref()
{
    // The offset of "xref" is what startxref points to at the end.
    const qint64 inizio = scritti_ + buffer_.size();
    riga("xref");
    scrivi("0 " + intero(ultimoOggetto_ + 1) + Eol);
    riga("0000000000 65535 f");
    for (int n = 1; n <= ultimoOggetto_; ++n)
        scrivi(QByteArray::number(posizioni_.value(n)).rightJustified(10, '0') + " 00000 n" + Eol);
    scrivi("trailer\r\n<<\r/Size " + intero(ultimoOggetto_ + 1) + "\r/Info 1 0 R\r/Root 2 0 R\r>>\r\n");
    scrivi("startxref\r\n" + intero(inizio) + "\r\n%%EOF\r\n");
}

bool clsPDFCreator::ClosePDFFile()
{
    if (!file_)
        return false;
    // The page must be ended before objects 3 and 4, or its content would be written inside them.
    if (paginaAperta_)
        EndPage();
    scriviRisorse();
    scriviPagine();
    scriviXref();
    svuota();
    // The file is committed only when every write succeeded.
    const bool riuscito = !erroreScrittura_ && file_->commit();
    if (!riuscito && errore_.isEmpty())
        errore_ = QStringLiteral("Impossibile scrivere il file PDF %1: %2").arg(percorso_, file_->errorString());
    // Destroying the QSaveFile without commit discards the temporary copy.
    file_.reset();
    return riuscito;
}

// --- fonts and images ------------------------------------------------------------------------

bool clsPDFCreator::LoadFont(const QString& nome, const QString& famiglia, int stile)
{
    // Returns false when no file is open or a page is open, since writing a font object then would
    // land inside the page content.
    if (!file_ || paginaAperta_)
        return false;
    const MetricheFont& m = MetricheDi(famiglia, stile);
    // Both numbers are taken together, so the font can name its descriptor before it is written.
    const int numero = nuovoOggetto();
    const int descrittore = nuovoOggetto();
    apriOggetto(numero);
    scrivi("<<\r/Type /Font\r/Subtype /TrueType\r/Name /" + aWin1252(nome) + "\r/BaseFont /" + m.nome);
    scrivi("\r/FirstChar " + intero(m.primo) + "\r/LastChar " + intero(m.ultimo) + "\r/Widths [");
    for (int c = m.primo; c <= m.ultimo; ++c)
        scrivi((c == m.primo ? "" : " ") + intero(m.larghezze[c - m.primo]));
    scrivi("]\r");
    // 32 is the Nonsymbolic flag of PDF fonts; Symbol is left with its own built-in encoding.
    if (m.Flags & 32)
        scrivi("/Encoding /WinAnsiEncoding\r");
    scrivi("/FontDescriptor " + intero(descrittore) + " 0 R\r");
    riga(">>");
    chiudiOggetto();
    scriviDescrittore(descrittore, m);
    // This goes into the shared resources, and font_ keeps the metrics for measuring and the
    // "/Name " prefix for Tf.
    elencoFont_ += '/' + aWin1252(nome) + ' ' + intero(numero) + " 0 R \r";
    font_.insert(nome, {&m, '/' + aWin1252(nome) + ' '});
    return true;
}

void clsPDFCreator::scriviDescrittore(int oggetto, const MetricheFont& m)
{
    apriOggetto(oggetto);
    scrivi(QByteArray("<<\r/Type /FontDescriptor\r/FontName /") + m.nome + "\r/Flags " + intero(m.Flags));
    scrivi("\r/FontBBox [" + intero(m.FontBBox[0]) + ' ' + intero(m.FontBBox[1]) + ' ' + intero(m.FontBBox[2]) + ' '
           + intero(m.FontBBox[3]) + "]\r/MissingWidth " + intero(m.MissingWidth) + "\r/StemV " + intero(m.StemV)
           + "\r/StemH " + intero(m.StemH) + "\r/ItalicAngle ");
    numero(m.ItalicAngle);
    scrivi("\r/CapHeight " + intero(m.CapHeight) + "\r/XHeight " + intero(m.XHeight) + "\r/Ascent "
           + intero(m.Ascent) + "\r/Descent " + intero(m.Descent) + "\r/Leading " + intero(m.Leading)
           + "\r/MaxWidth " + intero(m.MaxWidth) + "\r/AvgWidth " + intero(m.AvgWidth) + '\r');
    riga(">>");
    chiudiOggetto();
}

bool clsPDFCreator::LoadFontStandard(const QString& nome, const QString& famiglia, int stile)
{
    if (!file_ || paginaAperta_)
        return false;
    // A style outside 0..3 is written without a suffix.
    static const char* const suffissi[] = {"", ",Bold", ",Italic", ",BoldItalic"};
    const int numero = nuovoOggetto();
    apriOggetto(numero);
    scrivi("<< /Type /Font /Subtype /Type1 /Name /" + aWin1252(nome) + " /BaseFont /" + nomePdf(famiglia)
           + suffissi[stile >= 0 && stile <= 3 ? stile : 0]);
    riga(" /Encoding /WinAnsiEncoding >>");
    chiudiOggetto();
    elencoFont_ += '/' + aWin1252(nome) + ' ' + intero(numero) + " 0 R \r";
    // The face is named only by family and style, but its text is measured with the same metrics
    // table as LoadFont.
    font_.insert(nome, {&MetricheDi(famiglia, stile), '/' + aWin1252(nome) + ' '});
    return true;
}

bool clsPDFCreator::LoadImgFromBMPFile(const QString& nome, const QString& file, bool grigio)
{
    const auto immagine = LeggiFileBmp(file);
    // An unreadable or invalid bitmap loads nothing and returns false.
    return immagine && LoadImgFromArray(nome, *immagine, grigio);
}

bool clsPDFCreator::LoadImgFromArray(const QString& nome, const ImmagineBmp& immagine, bool grigio)
{
    // The rows must fill exactly bytesPerRiga times the height. A palette needs three bytes per
    // entry: 768 for 8 bits, 6 for 1 bit.
    const bool valida = immagine.larghezza > 0 && immagine.altezza > 0
        && immagine.righe.size() == immagine.bytesPerRiga() * immagine.altezza
        && (immagine.bit == 24 || ((immagine.bit == 1 || immagine.bit == 4 || immagine.bit == 8)
                                   && immagine.tavolozza.size() == (qsizetype(3) << immagine.bit)));
    if (!file_ || paginaAperta_ || !valida)
        return false;
    const int numero = nuovoOggetto();
    scriviImmagine(numero, nome, immagine, grigio);
    elencoImmagini_ += '/' + aWin1252(nome) + ' ' + intero(numero) + " 0 R \r";
    immagini_.insert(nome);
    return true;
}

void clsPDFCreator::scriviImmagine(int numero, const QString& nome, const ImmagineBmp& immagine, bool grigio)
{
    apriOggetto(numero);
    scrivi("<<\r/Type /XObject\r/Subtype /Image\r/Name /" + aWin1252(nome) + "\r/Width " + intero(immagine.larghezza)
           + "\r/Height " + intero(immagine.altezza) + '\r');
    if (immagine.bit == 24) {
        scrivi("/ColorSpace /DeviceRGB\r/BitsPerComponent 8\r");
    } else {
        QByteArray tavolozza = immagine.tavolozza;
        if (grigio) {
            QByteArray grigi;
            for (qsizetype i = 0; i + 2 < tavolozza.size(); i += 3) {
                const auto* c = reinterpret_cast<const unsigned char*>(tavolozza.constData() + i);
                // The palette entries are weighted 0.299, 0.587 and 0.114 and rounded: (255, 0, 0)
                // gives (76245 + 500) / 1000 = 76.
                grigi.append(char((c[0] * 299 + c[1] * 587 + c[2] * 114 + 500) / 1000));
            }
            tavolozza = grigi;
        }
        scrivi(QByteArray("/ColorSpace [/Indexed /") + (grigio ? "DeviceGray " : "DeviceRGB ")
               + intero((1 << immagine.bit) - 1) + ' ' + esadecimale(tavolozza) + "]\r/BitsPerComponent "
               + intero(immagine.bit) + '\r');
    }
    const QByteArray dati = EncodeASCII85 ? CodificaAscii85(immagine.righe) : immagine.righe;
    if (EncodeASCII85)
        scrivi("/Filter /ASCII85Decode\r");
    // The length is that of the data as written, after ASCII85 when it is used.
    scrivi("/Length " + intero(dati.size()) + "\r>>\r\nstream\r\n");
    scrivi(dati);
    scrivi("\r\nendstream\r\n");
    chiudiOggetto();
}

// --- pages -----------------------------------------------------------------------------------

int clsPDFCreator::BeginPage()
{
    if (!file_)
        return 0;
    // A page left open is ended first, so pages never nest.
    if (paginaAperta_)
        EndPage();
    const int pagina = nuovoOggetto();
    oggettoContenuto_ = nuovoOggetto();
    // The length is a separate object, because the compressed size is known only at EndPage.
    oggettoLunghezza_ = nuovoOggetto();
    apriOggetto(pagina);
    // The page names its content object before that object exists; the offset table is filled when
    // EndPage writes it.
    riga(("<<\r/Type /Page\r/Parent 3 0 R\r/Contents " + intero(oggettoContenuto_) + " 0 R\r>>").constData());
    chiudiOggetto();
    // Nothing empties the buffer while the page is open (fonts and images wait for its end),
    // so its content stays there in one piece until EndPage deflates it.
    inizioContenuto_ = buffer_.size();
    elencoPagine_ += intero(pagina) + " 0 R ";
    paginaAperta_ = true;
    // Every content stream starts in the default state (black fill and solid lines), so the caches
    // go back to match it. Without this, a colour set on the previous page would be skipped here.
    coloreRiempimento_ = 0;
    trattoPieno_ = 0;
    trattoVuoto_ = 0;
    tracciatoAperto_ = false;
    return ++pagine_;
}

void clsPDFCreator::EndPage()
{
    if (!paginaAperta_)
        return;
    // A path built but not painted is closed off with "n".
    if (tracciatoAperto_)
        riga("n");
    const QByteArrayView contenuto(buffer_.constData() + inizioContenuto_, buffer_.size() - inizioContenuto_);
    // Should zlib fail, the page still goes out, as it was drawn.
    const bool compresso = compressore_.Comprimi(contenuto, compresso_);
    if (!compresso)
        compresso_ = contenuto.toByteArray();
    // The raw content is removed from the buffer, and the content object is written where it was.
    buffer_.truncate(inizioContenuto_);
    apriOggetto(oggettoContenuto_);
    scrivi("<< /Length " + intero(oggettoLunghezza_) + " 0 R");
    riga(compresso ? " /Filter /FlateDecode >>" : " >>");
    riga("stream");
    scrivi(compresso_);
    // The end of line before endstream is not part of the data, nor of its length.
    riga("");
    riga("endstream");
    chiudiOggetto();
    // Written after the stream, once its size is known.
    apriOggetto(oggettoLunghezza_);
    riga(intero(compresso_.size()).constData());
    chiudiOggetto();
    paginaAperta_ = false;
}

// --- drawing ---------------------------------------------------------------------------------

double clsPDFCreator::larghezzaByte(const QByteArray& byte, const MetricheFont& metriche, double corpo) const
{
    constexpr double spaziaturaCaratteri = 0;
    constexpr double spaziaturaParole = 0;
    constexpr double scalaOrizzontale = 100;
    double millesimi = 0;
    double spazi = 0;
    for (char c : byte) {
        millesimi += metriche.larghezza(static_cast<unsigned char>(c));
        spazi += c == ' ';
    }
    // The widths are in thousandths of the body: three characters of 500 at body 10 make 15
    // points. Spacing and scaling are fixed at none and 100%, leaving that sum as it is.
    const double inPunti = (millesimi * corpo / 1000.0 + spaziaturaParole * spazi
                            + spaziaturaCaratteri * double(byte.size())) * scalaOrizzontale / 100.0;
    // Back to ScaleMode units: the 15 points are 0.529 in centimetres.
    return inPunti / punti(1.0);
}

double clsPDFCreator::Length(const QString& testo, const QString& font, double corpo) const
{
    const auto trovato = font_.constFind(font);
    // An unknown font measures 0.
    return trovato != font_.cend() ? larghezzaByte(aWin1252(testo), *trovato->metriche, corpo) : 0.0;
}

void clsPDFCreator::DrawText(double x, double y, const QString& testo, const QString& font, double corpo,
                             int allineamento, double rotazione)
{
    const auto trovato = font_.constFind(font);
    // Text is drawn only inside a page, in a font loaded under this name.
    if (!paginaAperta_ || trovato == font_.cend())
        return;
    const QByteArray byte = aWin1252(testo);
    // Right alignment moves x back by the whole width, and centring by half of it.
    if (allineamento == Destra)
        x -= larghezzaByte(byte, *trovato->metriche, corpo);
    else if (allineamento == Centro)
        x -= larghezzaByte(byte, *trovato->metriche, corpo) / 2;
    riga("BT");
    scrivi(trovato->risorsa);
    numero(corpo);
    riga(" Tf");
    if (rotazione == 0) {
        coordinate(x, y);
        riga("Td");
    } else {
        const double radianti = rotazione * std::numbers::pi / 180.0;
        // The text matrix turns the text by the angle. At 90 degrees it becomes 0 1 -1 0, since
        // the cosine rounds to 0 in numero.
        for (double v : {std::cos(radianti), std::sin(radianti), -std::sin(radianti), std::cos(radianti)}) {
            numero(v);
            scrivi(" ");
        }
        coordinate(x, y);
        riga("Tm");
    }
    stringa(byte);
    riga(" Tj");
    riga("ET");
}

void clsPDFCreator::dipingi(int opzioni)
{
    bool dipinto = true;
    // Closing, filling and stroking together is "b", and filling with stroking is "B". Any other
    // option with fill is "f", which closes the path by itself.
    if (opzioni == (Traccia | Chiudi | Riempi))
        riga("b");
    else if (opzioni == (Traccia | Riempi))
        riga("B");
    else if (opzioni & Riempi)
        riga("f");
    else {
        if (opzioni & Chiudi)
            riga("h");
        if (opzioni & Traccia)
            riga("S");
        // Without stroke or fill the path stays open, so the next shape or EndPage ends it with
        // "n".
        dipinto = opzioni & Traccia;
    }
    tracciatoAperto_ = !dipinto;
}

void clsPDFCreator::Rectangle(double x, double y, double larghezza, double altezza, int opzioni, double raggio)
{
    if (!paginaAperta_)
        return;
    // A negative size moves the corner, so the rectangle keeps the same area.
    if (larghezza < 0) {
        x += larghezza;
        larghezza = -larghezza;
    }
    if (altezza < 0) {
        y += altezza;
        altezza = -altezza;
    }
    // An unpainted path is ended first, so the new shape is not joined to it.
    if (tracciatoAperto_)
        riga("n");
    // The radius is cut to half the shorter side: 0.12 on a box 0.2 high becomes 0.1.
    const double r = std::min({raggio, larghezza / 2, altezza / 2});
    if (r > 0) {
        const double k = Kappa * r;
        const double destra = x + larghezza;
        const double alto = y + altezza;
        // The outline is built from calls with option 0, which paint nothing, so the whole rounded
        // outline is painted once by dipingi below.
        MoveTo(x + r, y);
        LineTo(destra - r, y, 0);
        Curve(destra - r + k, y, destra, y + r - k, destra, y + r, 0);
        LineTo(destra, alto - r, 0);
        Curve(destra, alto - r + k, destra - r + k, alto, destra - r, alto, 0);
        LineTo(x + r, alto, 0);
        Curve(x + r - k, alto, x, alto - r + k, x, alto - r, 0);
        LineTo(x, y + r, 0);
        Curve(x, y + r - k, x + r - k, y, x + r, y, 0);
    } else {
        coordinate(x, y);
        coordinate(larghezza, altezza);
        riga("re");
    }
    dipingi(opzioni);
}

void clsPDFCreator::MoveTo(double x, double y)
{
    if (!paginaAperta_)
        return;
    coordinate(x, y);
    riga("m");
    tracciatoAperto_ = true;
}

void clsPDFCreator::LineTo(double x, double y, int opzioni)
{
    if (!paginaAperta_)
        return;
    coordinate(x, y);
    riga("l");
    dipingi(opzioni);
}

void clsPDFCreator::Curve(double x1, double y1, double x2, double y2, double x3, double y3, int opzioni)
{
    if (!paginaAperta_)
        return;
    coordinate(x1, y1);
    coordinate(x2, y2);
    coordinate(x3, y3);
    riga("c");
    dipingi(opzioni);
}

void clsPDFCreator::SetDash(double pieno, double vuoto)
{
    // Nothing is written when the page is closed or the pattern is unchanged.
    if (!paginaAperta_ || (pieno == trattoPieno_ && vuoto == trattoVuoto_))
        return;
    trattoPieno_ = pieno;
    trattoVuoto_ = vuoto;
    if (pieno == 0 && vuoto == 0) {
        riga("[ ] 0 d");
        return;
    }
    scrivi("[");
    // The lengths are in ScaleMode units: 0.5 cm becomes 14.173 points.
    numero(punti(pieno));
    scrivi(" ");
    numero(punti(vuoto));
    riga("] 0 d");
}

void clsPDFCreator::SetColorFill(int colore)
{
    // Nothing is written when the colour is unchanged. After BeginPage that includes black, which
    // is already the default fill.
    if (!paginaAperta_ || colore == coloreRiempimento_)
        return;
    coloreRiempimento_ = colore;
    // 0 to -255 are greys from black to white: -128 gives 0.502 g.
    if (colore >= -255 && colore <= 0) {
        numero(-colore / 255.0);
        riga(" g");
        return;
    }
    // The lowest byte is written first, as the red of "rg", so 255 gives "1 0 0 rg".
    for (int spostamento : {0, 8, 16}) {
        numero((colore >> spostamento & 0xFF) / 255.0);
        scrivi(" ");
    }
    riga("rg");
}

void clsPDFCreator::DrawImg(const QString& nome, double x, double y, double larghezza, double altezza)
{
    if (!paginaAperta_ || !immagini_.contains(nome))
        return;
    // q and Q keep the image transformation from reaching later drawing.
    riga("q");
    numero(punti(larghezza));
    scrivi(" 0 0 ");
    // The negative height maps the image downward from y, so y is its top edge.
    numero(-punti(altezza));
    scrivi(" ");
    coordinate(x, y);
    riga("cm");
    riga(('/' + aWin1252(nome) + " Do").constData());
    riga("Q");
}
