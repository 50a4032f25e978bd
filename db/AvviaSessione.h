#pragma once

#include "core/Sessione.h"

#include <QString>

struct EsitoAvvio {
    QString errore;               // empty when the database is open
    bool senzaIntestazione = false; // no company record yet
    bool riuscito() const { return errore.isEmpty(); }
};

// Opens the shared database for a session and loads the warehouse list. An empty
// warehouse table leaves the list as it was.
EsitoAvvio AvviaSessione(Sessione& s);
// Reads the warehouses in stored order into ElencoMagazzini and UltimoMagazzino.
void CaricaMagazzini(Sessione& s);
