#pragma once

#include <QString>

// A database that stopped answering: tries to reconnect, and while it cannot asks
// "PROBLEMI DI CONNESSIONE !!!!" with "RIPROVA" and the way back the caller names. True once
// the connection answers again; false when the user gives up (the work in hand stays as it is).
bool ArchivioRaggiungibile(const QString& rinuncia, const QString& errore = {});
