#pragma once

#include <QString>
#include <functional>

// How a screen meets a database error in the middle of a user's action: the one policy of the
// screens, with the till's way as an option of it.
struct ModoArchivio {
    // The busy pointer while the work runs; back before any message is shown.
    bool occupato = false;
    // While the archive does not answer, keep asking the user and run the work again once it is
    // back; giving up (this caption) leaves the work undone. Empty: the work is not run again and
    // the user is told to repeat it.
    QString rinunciaRiprova;
    // Where the error of an archive that still answers is told, in place of the shared dialog.
    std::function<void(const QString& avviso)> segnala;
};

// Runs a piece of the user's action on the archive. A database error ends the action there and
// is told the program's way (reconnecting when the archive stopped answering); false then.
// cosa names the work as a feminine noun phrase in capitals ("LA RICERCA DEI MOVIMENTI").
bool EseguitoSuArchivio(const QString& cosa, const std::function<void()>& lavoro, bool occupato = false);
bool EseguitoSuArchivio(const QString& cosa, const std::function<void()>& lavoro, const ModoArchivio& modo);
