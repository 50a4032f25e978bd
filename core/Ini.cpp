/*
 * Reads and writes the configuration file as a list of text lines, reading the whole file again on
 * every call with no cached state. leggi decodes the bytes (UTF-16 by its byte-order mark, else
 * UTF-8, else Windows-1252) and splits them into lines; trovaSezione and trovaChiave find the
 * first matching header and key, and valore and scrivi build on them. scrivi edits the line list,
 * encodes it again as it was read, and replaces the file through QSaveFile.
 */
#include "core/Ini.h"

#include "core/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

bool uguale(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name of a header line, or nothing for other lines.
std::optional<QString> sezioneDi(const QString& riga)
{
    // A header with no closing bracket still counts and takes the rest of the line as its name:
    // "[CASSA" names CASSA, and "[ A ]" names A.
    const QString t = riga.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const int fine = t.indexOf(u']');
    return (fine < 0 ? t.mid(1) : t.mid(1, fine - 1)).trimmed();
}

bool commento(const QString& riga)
{
    return riga.trimmed().startsWith(u';');
}

QString chiaveDi(const QString& riga)
{
    // Comment lines and lines without '=' have no key; that empty key never matches, because
    // trovaChiave refuses an empty key.
    const int uguaglianza = riga.indexOf(u'=');
    return uguaglianza < 0 || commento(riga) ? QString() : riga.left(uguaglianza).trimmed();
}

QString valoreDi(const QString& riga)
{
    // Everything after the first '=' is the value, so "a=b=c" reads "b=c". One pair of matching
    // quotes is removed: 'x' gives x, but a value that opens with one kind of quote and closes
    // with the other stays as it is.
    QString v = riga.mid(riga.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// Index range [inizio, fine) of the lines of the first section with that name; inizio is the header.
std::optional<std::pair<int, int>> trovaSezione(const QStringList& righe, const QString& sezione)
{
    for (int i = 0; i < righe.size(); ++i) {
        const auto nome = sezioneDi(righe[i]);
        if (!nome || !uguale(*nome, sezione))
            continue;
        // The section runs to the next header or to the end of the file; a later section with the
        // same name is never looked at.
        int fine = i + 1;
        while (fine < righe.size() && !sezioneDi(righe[fine]))
            ++fine;
        return std::make_pair(i, fine);
    }
    return std::nullopt;
}

int trovaChiave(const QStringList& righe, std::pair<int, int> sezione, const QString& chiave)
{
    for (int i = sezione.first + 1; i < sezione.second; ++i)
        if (uguale(chiaveDi(righe[i]), chiave) && !chiave.isEmpty())
            return i;
    return -1;
}

} // namespace

FileIni::FileIni(QString percorso) : percorso_(std::move(percorso)) {}

bool FileIni::esiste() const
{
    return !percorso_.isEmpty() && QFileInfo(percorso_).isFile();
}

FileIni::Contenuto FileIni::leggi() const
{
    Contenuto c;
    QFile file(percorso_);
    if (!file.open(QIODevice::ReadOnly))
        return c;
    c.esiste = true;
    QByteArray byte = file.readAll();
    QString testo;
    if (byte.startsWith("\xFF\xFE") || byte.startsWith("\xFE\xFF")) {
        // Notepad's "Unicode": UTF-16 with its byte-order mark.
        c.codifica = byte.startsWith("\xFF\xFE") ? Codifica::Utf16LE : Codifica::Utf16BE;
        QStringDecoder utf16(c.codifica == Codifica::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        testo = utf16.decode(byte.mid(2));
    } else {
        // A UTF-8 byte-order mark is dropped and not remembered, so a later save writes UTF-8
        // without it.
        if (byte.startsWith("\xEF\xBB\xBF"))
            byte.remove(0, 3);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        testo = utf8.decode(byte);
        // One invalid UTF-8 sequence sends the whole file through Windows-1252 instead, and scrivi
        // then writes it back in that encoding.
        if (utf8.hasError()) {
            c.codifica = Codifica::Win1252;
            testo = daWin1252(byte);
        }
    }
    // CRLF is replaced first and a lone CR after it, so one CRLF becomes one line break and not
    // two.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(u'\r', u'\n');
    c.righe = testo.split(u'\n');
    // A final line break would leave an empty last line; dropping it keeps scrivi from adding a
    // blank line on every save.
    if (!c.righe.isEmpty() && c.righe.back().isEmpty())
        c.righe.removeLast();
    return c;
}

std::optional<QString> FileIni::valore(const QString& sezione, const QString& chiave) const
{
    const Contenuto c = leggi();
    const auto s = trovaSezione(c.righe, sezione);
    if (!s)
        return std::nullopt;
    const int i = trovaChiave(c.righe, *s, chiave);
    if (i < 0)
        return std::nullopt;
    // The 254-character limit applies to the value after trimming and unquoting.
    return valoreDi(c.righe[i]).left(LunghezzaMassima);
}

bool FileIni::scrivi(const QString& sezione, const QString& chiave, const QString& valore)
{
    // A line break in a value would start a new key: keep every value on its line.
    QString v = valore;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    Contenuto c = leggi();
    const QString riga = chiave + u'=' + v;
    const auto s = trovaSezione(c.righe, sezione);
    if (!s) {
        c.righe << u'[' + sezione + u']' << riga;
    } else if (const int i = trovaChiave(c.righe, *s, chiave); i >= 0) {
        c.righe[i] = chiaveDi(c.righe[i]) + u'=' + v;
    } else {
        // A new key goes after the section's last non-blank line, so the blank lines that part it
        // from the next section stay after it; the loop never moves above the header.
        int dopo = s->second;
        while (dopo - 1 > s->first && c.righe[dopo - 1].trimmed().isEmpty())
            --dopo;
        c.righe.insert(dopo, riga);
    }
    // Lines are always joined with CRLF and end with one, whatever line endings the file had.
    const QString testo = c.righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray byte;
    switch (c.codifica) {
    case Codifica::Utf8: byte = testo.toUtf8(); break;
    case Codifica::Win1252: byte = aWin1252(testo); break;
    case Codifica::Utf16LE:
    case Codifica::Utf16BE: {
        QStringEncoder utf16(c.codifica == Codifica::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                             QStringEncoder::Flag::WriteBom);
        byte = utf16.encode(testo);
        break;
    }
    }
    // The file may hold the database password: a new one is created for its owner only, before
    // anything is in it, and the safe write below keeps the permissions of the file it replaces.
    bool creato = false;
    if (!c.esiste) {
        QFile nuovo(percorso_);
        creato = nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // NewOnly fails when the file has appeared since leggi; that is not an error, and the save
        // below then replaces it.
        if (!creato && !QFileInfo::exists(percorso_))
            return false;
    }
    QSaveFile file(percorso_);
    // Only a complete write followed by commit counts; otherwise QSaveFile discards its temporary
    // file and the old file keeps its content.
    if (file.open(QIODevice::WriteOnly) && file.write(byte) == byte.size() && file.commit())
        return true;
    // An empty file left behind would pass for a configuration.
    if (creato)
        QFile::remove(percorso_);
    return false;
}

QString LeggiIni(const QString& file, const QString& sezione, const QString& chiave)
{
    return FileIni(file).valore(sezione, chiave).value_or(QString());
}

bool ScriviIni(const QString& file, const QString& sezione, const QString& chiave, const QString& valore)
{
    return FileIni(file).scrivi(sezione, chiave, valore);
}
