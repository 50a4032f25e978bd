#pragma once

#include <QString>

// The access password of the workstation, kept in a small file that every workstation of the
// shop reads the same way: at the start of the file a 16-bit little-endian length L, the L
// bytes of the password in Windows-1252, then a 16-bit integer carried along unchanged.

// The file's path: "ACCESSO"/"File Password" of the configuration file (relative to the program
// folder), else "LICENZA.DAT" in the program folder.
QString FilePassword();
// The code that opens the prompt whatever the stored password: "ACCESSO"/"Password Master",
// else "TVQ3864". A key present but empty switches the master code off.
QString CodiceMaestro();

struct LetturaPassword {
    QString password;  // as stored, blanks included
    QString errore;    // empty when the file could be read
    bool riuscita() const { return errore.isEmpty(); }
};

// Reads the stored password afresh; a missing file is created empty and, like an empty or
// too short file, means no password.
LetturaPassword LeggiPassword();
// Replaces the stored password, keeping the carried integer and whatever follows the record.
// Returns an error text, or empty when written.
QString ScriviPassword(const QString& password);

// The stored password without its leading and trailing blanks, as the prompt compares it.
QString PasswordSenzaSpazi(const QString& memorizzata);
// The prompt lets in the master code or the stored password without its blanks.
bool AccessoValido(const QString& digitata, const QString& memorizzata);
// Changing the password needs the old one exactly as stored, or the master code.
bool VecchiaPasswordValida(const QString& digitata, const QString& memorizzata);
