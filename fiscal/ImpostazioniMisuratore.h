#pragma once

#include "core/Sessione.h"

#include <QString>
#include <QStringList>

// How this workstation reaches its fiscal printer: the company screen's choices, plus what only
// the technician sets in the configuration file.
struct ImpostazioniMisuratore {
    static constexpr int PortaRete = 99;

    int modello = 0;          // "MISURATORE FISCALE"/"Codice", 0..7
    int porta = 1;            // "Porta": 1..4 for COM1..COM4, 99 for the network
    QString ip;               // "IP", written into the command file on the network
    QString percorso;         // "Percorso": the command files and the driver program
    QString driver;           // "MISURATORE FISCALE"/"Driver": a name inside the folder or a full path
    QStringList porteSeriali; // "PORTE SERIALI"/"COM1".."COM4": the device behind each COM port
    // "MISURATORE FISCALE"/"Attesa", in seconds (10 unless set): how long the printer may keep an acknowledgement,
    // or hold its XOFF, before the clerk is asked.
    int attesaMs = 10000;

    bool inRete() const { return porta == PortaRete; }
    // The device of the configured COM port; empty when the port is not 1..4.
    QString dispositivo() const;
    // The folder without the blanks some proposals end with, always with a trailing separator.
    QString cartella() const;
    QString programmaDriver() const;
};

// The session's printer values and the technician's keys of the configuration file.
ImpostazioniMisuratore LeggiImpostazioniMisuratore(const Sessione& s);

// The device a COM port stands for when the configuration file names none.
QString PortaSerialePredefinita(int com);
