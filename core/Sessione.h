#pragma once

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>

struct Magazzino {
    QString Sigla;
    QString Descrizione;
    QString Indirizzo;
    QString Tel;
};

// Where the shared database lives. An empty server means the embedded file in the program folder.
struct Archivio {
    QString Catalogo;
    QString Server;
    int Porta = 5432;
    QString Utente;
    QString Password;

    bool incorporato() const { return Server.isEmpty(); }
};

// The workstation's global values: loaded from the configuration file at start-up,
// refreshed by the company screen and the main menu, read by every screen.
struct Sessione {
    QString CartellaApp;            // with a trailing separator
    QString StringaConnessione;     // a readable description of the database, never the password
    Archivio archivio;

    QString NumeroPV;
    QString SiglaPV;
    bool Abbigliamento = false;
    QString TipoServer;
    QString MagazzinoOrdini = QStringLiteral("  ");
    int Decimali = 2;

    int ModelloRegistratore = 0;
    int PortaRegistratore = 0;
    QString IpRegistratore;
    QString PercorsoScontrino;
    QString Rigo1;
    QString Rigo2;
    QString StampanteTicket;

    QString ServerSmtp;
    QString NomeMittente;
    QString EmailMittente;

    QString PasswordCassa;
    int ScontoMassimo = 0;
    QString BustaDescrizione;
    Money BustaImporto;
    bool UsaArrotonda = false;

    QString OraFineMattina = QStringLiteral("14:01:00");
    QDate DataLavoro;
    QString OperatorePredefinito;

    QString FontBase = QStringLiteral("Times New Roman");
    int CorpoFont = 8;

    bool AccessoConsentito = false;
    QString PasswordAccesso;

    QList<Magazzino> ElencoMagazzini;
    int UltimoMagazzino = 0;

    QString fileConfigurazione() const { return CartellaApp + QStringLiteral("VERDAL.INI"); }
    // The entry at a warehouse position; an empty entry past the end of the list.
    Magazzino magazzino(int posizione) const;
    // The warehouse position NumeroPV stands for; -1 when it is negative, fractional or absurdly large.
    int posizionePV() const;
};

// The one record of the running program.
Sessione& sessione();
