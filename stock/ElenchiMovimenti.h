#pragma once

#include <QStringList>

// The lists the register's criteria offer to choose from; any other text can still be typed.
struct ElenchiMovimenti {
    QStringList operatori;   // venditore.Nome, in stored order
    QStringList nominativi;  // every customer and supplier (Clienti.Nominativo), in order of name
    QStringList stagioni;    // stagione.Nome
    QStringList marche;      // marche.Cod
    QStringList categorie;   // categ.Codice
};

// Reads the five lists; empty names are left out. Throws ErroreDatabase.
ElenchiMovimenti LeggiElenchiMovimenti();
// The operators' names alone, in stored order, as the operator movement list offers them.
QStringList NomiOperatori();
