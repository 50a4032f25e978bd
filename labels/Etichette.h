#pragma once

#include "core/Money.h"
#include "stock/TabellaGiacenze.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <algorithm>
#include <optional>

// The label layout: the shop's queue of labels to print, kept in table etic so that labels
// collected over several days print at once. Printing leaves it as it is.

// One layout row; it stands for NrEtic identical labels.
struct RigaEtichetta {
    qlonglong id = 0;
    QString codice;
    int nrEtic = 0;
    QString codBarre;   // at least six digits
    QString codAlt;
    QString descr;
    Money listino;
    Money prezzo;
    QString agg;
    QString camuf;
    QString stag;
    QString marca;
    QString categ;
    QString desTag;
    QString desClr;
    QString forn;

    // The labels the row prints: a row of 0 still prints one.
    int etichette() const { return std::max(nrEtic, 1); }
};

// The price option: lists "1" to "4" (V1Iva .. V4Iva), or the list price.
constexpr int OpzioneListino = 4;

// The "ETICHETTE" section of the workstation's configuration file.
struct ImpostazioniEtichette {
    int listino = 0;
    bool prezzoInEtichetta = false;
    bool prezzoCamuffato = false;
    bool stagione = false;
    bool listinoBarrato = false;
    bool intestazione = false;
    bool fornitore = false;
    bool sconto = false;
};
// Missing or unreadable keys read as 0; a price option out of range as list "1".
ImpostazioniEtichette LeggiImpostazioniEtichette(const QString& fileIni);
// False when the file could not be written.
bool ScriviImpostazioniEtichette(const QString& fileIni, const ImpostazioniEtichette& impostazioni);

// The coded cost price that only the staff can read: the whole euros of the cost with VAT,
// or, without VAT, the whole euros rounded up to an even number.
QString Camuffato(Money acquisto, double iva, bool conIva);
// A barcode number as the labels print it: at least six digits. Text that is no number stays.
QString BarcodeEtichetta(const QString& barcode);

// The price an article's labels carry: V1Iva .. V4Iva by the option; with the list-price option
// V1Iva on the screen, the list price (Cons) for rows taken from a goods receipt.
Money PrezzoEtichetta(const QSqlRecord& articolo, int listino, bool daCarico);

// The label fields an article fills: code, description, list price, alternative code, season,
// brand, category, supplier, price by the option, coded price, barcode and stock.
RigaEtichetta CampiArticolo(const QSqlRecord& articolo, int listino, bool camuffatoConIva);
// The row of anag the label fields are taken from; nothing for an unknown code.
std::optional<QSqlRecord> RigaArticolo(const QString& codice);

// The layout in the order rows were added.
QList<RigaEtichetta> LeggiLayout();
qlonglong AggiungiEtichetta(const RigaEtichetta& riga);
// The rows of a warehouse and colour row of a stock grid: one per size with stock, the size,
// colour and barcode from the grid, the rest from the label fields. One unit of work; returns
// the rows added.
int AggiungiRigheColore(const TabellaGiacenze& tabella, int riga, const RigaEtichetta& campi);
// The purchase ("ACQUISTO") rows of the goods receipt or the transfer ("SPOSTA") rows with this
// number, one layout row each, in one unit of work. Returns the rows added: 0 when there is no
// such document.
int AggiungiDaCarico(const QString& documento, int listino, bool camuffatoConIva, const QString& rigaAggiunta);
void EliminaEtichetta(qlonglong id);
void SvuotaLayout();

// The brand as a layout row keeps it.
constexpr int MarcaEtichetta = 16;
constexpr int MarcaDaCarico = 20;
