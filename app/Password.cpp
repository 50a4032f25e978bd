/*
 * Keeps the workstation password record and checks typed passwords against it. leggiFile loads the
 * bytes, creating an empty file when none exists. decodifica splits them into the password and the
 * two carried bytes, and leggiRecord turns either failure into an uppercase message.
 * ScriviPassword reads the record again before replacing only the password, so the carried integer
 * survives. The check functions read the master code from the configuration file on every call.
 */
#include "app/Password.h"

#include "core/Ini.h"
#include "core/Sessione.h"
#include "core/Win1252.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <optional>

namespace {

const QString Sezione = QStringLiteral("ACCESSO");

struct Record {
    QByteArray password;
    // Two zero bytes by default, so a file that ends right after the password still writes back a
    // full record.
    QByteArray intero = QByteArray(2, '\0');
};

QString messaggio(const char* modello, const QString& file)
{
    return QString::fromUtf8(modello).arg(QDir::toNativeSeparators(file));
}

// Nothing when the length at the start promises more bytes than the file holds: a damaged
// file must not pass for one without a password.
std::optional<Record> decodifica(const QByteArray& contenuto)
{
    Record r;
    // Fewer than two bytes, including a newly created empty file, gives an empty password and a
    // zero tail rather than an error.
    if (contenuto.size() < 2)
        return r;
    const int lunghezza = qFromLittleEndian<quint16>(contenuto.constData());
    // For example, the bytes 05 00 'A' 'B' 'C' claim five password bytes, which need seven bytes
    // in all, but only five are there, so nothing is returned.
    if (contenuto.size() < 2 + lunghezza)
        return std::nullopt;
    r.password = contenuto.mid(2, lunghezza);
    if (contenuto.size() > 2 + lunghezza)
        r.intero = contenuto.mid(2 + lunghezza, 2).leftJustified(2, '\0');
    return r;
}

QByteArray codifica(const Record& r)
{
    QByteArray lunghezza(2, '\0');
    // The size is cut to 16 bits. ScriviPassword has already refused anything longer than 0xFFFF
    // bytes.
    qToLittleEndian<quint16>(quint16(r.password.size()), lunghezza.data());
    return lunghezza + r.password + r.intero;
}

// The whole file, created empty when missing; nothing when it cannot be opened.
std::optional<QByteArray> leggiFile(const QString& file)
{
    QFile f(file);
    if (!f.exists()) {
        // NewOnly makes the open fail if the file appeared after the exists() check, and then
        // nothing is returned instead of the file being treated as empty.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return std::nullopt;
        return QByteArray();
    }
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray byte = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return byte;
}

struct LetturaRecord {
    Record record;
    QString errore;
};

LetturaRecord leggiRecord(const QString& file)
{
    const auto byte = leggiFile(file);
    if (!byte)
        return {{}, messaggio("IMPOSSIBILE LEGGERE IL FILE DELLA PASSWORD %1", file)};
    const auto record = decodifica(*byte);
    if (!record)
        return {{}, messaggio("IL FILE DELLA PASSWORD %1 E' DANNEGGIATO", file)};
    return {*record, {}};
}

bool eMaestro(const QString& digitata)
{
    const QString maestro = CodiceMaestro();
    // An empty master code matches nothing, not even an empty entry, so a key present but empty
    // switches the code off.
    return !maestro.isEmpty() && digitata == maestro;
}

} // namespace

QString FilePassword()
{
    const Sessione& s = sessione();
    const QString scelto = FileIni(s.fileConfigurazione()).valore(Sezione, QStringLiteral("File Password")).value_or(QString());
    // A missing or empty key falls back to LICENZA.DAT. QDir::filePath joins a relative name onto
    // CartellaApp and leaves an absolute path as it is.
    return QDir(s.CartellaApp).filePath(scelto.isEmpty() ? QStringLiteral("LICENZA.DAT") : scelto);
}

QString CodiceMaestro()
{
    return FileIni(sessione().fileConfigurazione())
        .valore(Sezione, QStringLiteral("Password Master"))
        .value_or(QStringLiteral("TVQ3864"));
}

LetturaPassword LeggiPassword()
{
    const LetturaRecord lettura = leggiRecord(FilePassword());
    return {daWin1252(lettura.record.password), lettura.errore};
}

QString ScriviPassword(const QString& password)
{
    const QByteArray byte = aWin1252(password);
    // Round-trip check: a password that does not come back unchanged from Windows-1252 is refused
    // before the file is touched.
    if (daWin1252(byte) != password)
        return QStringLiteral("LA PASSWORD CONTIENE CARATTERI NON AMMESSI");
    if (byte.size() > 0xFFFF)
        return QStringLiteral("LA PASSWORD E' TROPPO LUNGA");

    const QString file = FilePassword();
    // The record is read first so that the carried integer is kept. A file that cannot be read or
    // is damaged stops the write with that error.
    LetturaRecord lettura = leggiRecord(file);
    if (!lettura.errore.isEmpty())
        return lettura.errore;
    lettura.record.password = byte;
    const QByteArray record = codifica(lettura.record);

    // Written over the start of the file without truncating it, as every workstation does.
    QFile f(file);
    // The open, the full write and the flush must all succeed, and a failure in any of them gives
    // the same message.
    if (!f.open(QIODevice::ReadWrite) || f.write(record) != record.size() || !f.flush())
        return messaggio("IMPOSSIBILE SCRIVERE IL FILE DELLA PASSWORD %1", file);
    return {};
}

QString PasswordSenzaSpazi(const QString& memorizzata)
{
    qsizetype inizio = 0;
    qsizetype fine = memorizzata.size();
    // Only the space character is stripped, not tabs or other whitespace as QString::trimmed
    // would.
    while (inizio < fine && memorizzata[inizio] == u' ')
        ++inizio;
    while (fine > inizio && memorizzata[fine - 1] == u' ')
        --fine;
    return memorizzata.mid(inizio, fine - inizio);
}

bool AccessoValido(const QString& digitata, const QString& memorizzata)
{
    return eMaestro(digitata) || digitata == PasswordSenzaSpazi(memorizzata);
}

bool VecchiaPasswordValida(const QString& digitata, const QString& memorizzata)
{
    // Blanks count here, so "abc " stored needs "abc " typed, while the prompt accepts "abc".
    return eMaestro(digitata) || digitata == memorizzata;
}
