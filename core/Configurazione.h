#pragma once

#include "core/Sessione.h"

#include <QString>
#include <QStringList>

// The program folder: "--cartella DIR" on the command line, else ZEDA_CARTELLA, else the
// folder of the executable; always absolute and with a trailing separator.
QString TrovaCartellaApp(const QStringList& argomenti);

// False for the empty path; otherwise whether the file is there and its length can be read.
bool EsisteFile(const QString& percorso);

// Writes the keys of a first start into a new configuration file.
bool ScriviPrimoAvvio(const QString& fileIni, const QString& cartellaApp);

// Where the database lives, from section "ARCHIVIO". Login and password that are not in the
// file take the values every workstation was installed with.
Archivio LeggiArchivio(const QString& fileIni);
QString DescriviArchivio(const Archivio& archivio, const QString& cartellaApp);

// Takes back from the configuration file the fiscal printer, receipt printer and rounding
// values, after the company screen wrote them.
void RileggiImpostazioniCassa(Sessione& s);

// The repair label's printer: the first installed one whose name contains this text. "QL-" unless
// section "STAMPA RIPARAZIONI", key "Etichetta" names another; a first start does not write it.
// The repair receipt goes to the ticket printer ("STAMPA TICKET", "Stampante").
QString StampanteEtichettaRiparazione(const QString& fileIni);

// Start-up: creates the configuration file on a first start and loads the global values.
// Returns an error text when the file could not be created; the values then stay at defaults.
QString CaricaConfigurazione(Sessione& s, const QString& cartellaApp);
