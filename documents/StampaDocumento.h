#pragma once

#include "core/Money.h"
#include "documents/Documento.h"

#include <QDate>
#include <QString>
#include <QTime>

// The print options of the documents screen.
struct OpzioniStampaDocumento {
    bool logo = true;            // "STAMPA LOGO"
    bool dataOra = false;        // "STAMPA DATA && ORA": the transport starts now
    bool prezzi = true;          // "STAMPO PREZZI SUL DDT": prices and totals, for every kind
    bool accompagnatoria = false; // "ACCOMPAGNATORIA": the transport block
};

// What the paper says of the shop: gathered before the first page, so that nothing is read from
// the database while the file is being drawn.
struct IntestazioneDocumento {
    QString negozio;         // this store's description, printed as the company's name
    QString sedeOperativa;   // "S.Op. " and the store's address; empty without one
    QString Titol;
    QString Indiriz;
    QString Cap;
    QString Citta;
    QString Prov;
    QString Tel;
    QString Fax;
    QString Piva;
    QString CodFisc;
    QString DocFisc;
    QString Note;            // the standard note of delivery notes and orders
    QString Sito;
    QString Mail;
    bool RegimeMin = false;  // flat-rate scheme: no VAT charged
    Money ImpBol;            // the stamp duty of a flat-rate invoice
    QString logo;            // LOGO.BMP of the program folder; empty when there is none
    QDate dataLavoro;
};

// The company record, this workstation's store, LOGO.BMP and the working date.
IntestazioneDocumento LeggiIntestazioneDocumento();

// "STAMPA" on a page without a customer.
extern const QString AvvisoNessunDocumento;

// The file written, or why there is none (a message for the user).
struct EsitoStampaDocumento {
    QString file;
    QString errore;
    bool riuscita() const { return !file.isEmpty(); }
};

// Renders the document into a PDF, opens it in the viewer and returns its path. The file name
// is chosen in the program folder unless the caller presets one (an e-mail attachment). A
// document without a customer gives AvvisoNessunDocumento and no file.
EsitoStampaDocumento StampaDocumento(const Documento& documento, const OpzioniStampaDocumento& opzioni,
                                     const IntestazioneDocumento& intestazione, const QString& nomeFile = {},
                                     const QTime& ora = QTime::currentTime());

// The number as the paper prints it: "15/FV/2024".
QString NumeroStampato(const Documento& documento);

// The kind and number of the document behind a first-note entry: its reason is the window title
// of the kind (TipoIn), its reference the number and the code ("15/FV"). Nothing for an entry
// that names no document.
struct DocumentoDellaVoce {
    TipoDocumento tipo;
    qlonglong numero = 0;
};
std::optional<DocumentoDellaVoce> DocumentoDiPrimaNota(const QString& tipoIn, const QString& nrDoc);

// "STAMPA DETTAGLIO" and a double click in the first-note register: the document the entry was
// written for (its kind, number, customer and date), read from the database, rendered and
// opened; a message when there is none.
EsitoStampaDocumento StampaDocumentoDiPrimaNota(const QString& tipoIn, const QString& nrDoc, const QString& ditta,
                                                const QDate& dtDoc, const OpzioniStampaDocumento& opzioni = {});
