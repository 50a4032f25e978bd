#pragma once

#include "documents/Documento.h"
#include "labels/StampaEtichette.h"

#include <QString>
#include <QStringList>
#include <QTime>

class QPainter;
class QPrinter;

// The repair receipt and the repair label of a document left at the counter.

// What the receipt says of the shop, read before printing.
struct DatiRicevuta {
    QString negozio;           // this store's description
    QString Titol;             // the company record
    QString Indiriz;
    QString Cap;
    QString Citta;
    QString Prov;
    QString Piva;
    QString Tel;
    QString siglaNegozio;      // the store that issues the receipt
    QString telNegozio;
    QString indirizzoNegozio;
};
DatiRicevuta LeggiDatiRicevuta();

extern const QString AvvisoSenzaTecnico; // "INDICARE IL NOME DEL TECNICO CHE RITIRA L'APPARECCHIO"

// The printer of the receipt: the installed one of that name, else the default one; empty when
// no printer is installed at all.
QString StampanteRicevuta(const QStringList& installate, const QString& nome, const QString& predefinita);

// One copy of the receipt with its left edge at x (device units), in base size b, made smaller
// when it would be taller than the page's height (device units).
void DisegnaRicevuta(QPainter& p, double x, const Documento& documento, const DatiRicevuta& dati, int b, double altezza);
// The two copies on a printer (or a PDF) already chosen: side by side on a landscape A4 sheet,
// otherwise one upright page each.
void StampaRicevuta(QPrinter& stampante, const Documento& documento, const DatiRicevuta& dati);
// "RICEVUTA": the two copies on the receipt printer of the settings. The message for the user,
// empty when printed.
QString StampaRicevutaRiparazione(const Documento& documento, const DatiRicevuta& dati, const QString& stampanteTicket);

// The label: number, technician, date and time of entry, customer, fault and the ticked flags.
void DisegnaEtichettaRiparazione(QPainter& p, const Documento& documento, const QTime& ora);
// "ETICHETTA": one label on the first installed printer whose name contains the text of the
// settings ("QL-" unless changed). The message for the user, empty when printed. An entry time of
// "00:00" is taken as now.
QString StampaEtichettaRiparazione(const Documento& documento, const QString& stampante, UscitaRotolo& uscita = UscitaPredefinita(),
                                   const QTime& adesso = QTime::currentTime());
