#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The workstation's configuration file, read and written by the rules of the classic
// private-profile routines: sections and keys match without regard to case, the first
// occurrence of a section or key wins, values are trimmed and lose one pair of enclosing
// quotes, at most 254 characters are read, and writing creates file, section and key. A file
// saved as UTF-16 with its byte-order mark is read and written back as such. A new file is
// readable by its owner only: it may hold the database password.
class FileIni {
public:
    static constexpr int LunghezzaMassima = 254;

    explicit FileIni(QString percorso);

    bool esiste() const;
    std::optional<QString> valore(const QString& sezione, const QString& chiave) const;
    // False when the file cannot be written; the old file then stays as it was.
    bool scrivi(const QString& sezione, const QString& chiave, const QString& valore);

private:
    // How the file was written, so that a change keeps it readable by whoever wrote it.
    enum class Codifica { Utf8, Win1252, Utf16LE, Utf16BE };
    struct Contenuto {
        QStringList righe;
        Codifica codifica = Codifica::Utf8;
        bool esiste = false;
    };
    Contenuto leggi() const;
    QString percorso_;
};

// Empty when the file does not exist or the key is missing.
QString LeggiIni(const QString& file, const QString& sezione, const QString& chiave);
bool ScriviIni(const QString& file, const QString& sezione, const QString& chiave, const QString& valore);
