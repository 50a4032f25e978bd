#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The workstation's configuration file, read and written by the rules of the classic
// private-profile routines: sections and keys match without regard to case, the first
// occurrence of a section or key wins, values are trimmed and lose one pair of enclosing
// quotes, at most 254 characters are read, and writing creates file, section and key.
class FileIni {
public:
    static constexpr int LunghezzaMassima = 254;

    explicit FileIni(QString percorso);

    bool esiste() const;
    std::optional<QString> valore(const QString& sezione, const QString& chiave) const;
    // False when the file cannot be written; the old file then stays as it was.
    bool scrivi(const QString& sezione, const QString& chiave, const QString& valore);

private:
    struct Contenuto {
        QStringList righe;
        bool win1252 = false;
    };
    Contenuto leggi() const;
    QString percorso_;
};

// Empty when the file does not exist or the key is missing.
QString LeggiIni(const QString& file, const QString& sezione, const QString& chiave);
bool ScriviIni(const QString& file, const QString& sezione, const QString& chiave, const QString& valore);
