#pragma once

#include "documents/Documento.h"

// The stored documents: saving, deleting, duplicating and opening, each one unit of work. A
// failure throws ErroreDatabase and leaves the database as it was and the document unchanged.

// Why a save did not happen.
// FuoriLimite: a quantity or an amount beyond what a row may carry (Documento::fuoriLimite()
// says which); nothing is written.
enum class EsitoSalvataggio { Salvato, SenzaIntestazione, FuoriLimite };
extern const QString AvvisoSenzaIntestazione; // "INTESTAZIONE NON TROVATA, ..."

// Saves the document: a new one takes the next number of its kind; a stored one first gives
// back the goods of its old rows and drops them. Then header and rows are written, a rental
// bill's reading and the customer's meters with its charge rows, the first-note entry and the
// stock and movement rows as the kind asks. On success the document is the stored one, read
// back (rows with their new IDs, discharged rows marked, totals recomputed).
EsitoSalvataggio Salva(Documento& documento, const QDate& dataLavoro);

// Stores a new document to be completed and saved on the documents screen (the till's cart
// document): numbered by its kind's counter, header with its totals and rows written, but no
// stock moved, no movement rows and no first-note entry: its first Salva does all of that. On
// return the document carries its new ID and number. Throws ImportoFuoriLimite, before writing,
// for a document beyond the bounds.
void SalvaBozza(Documento& documento);

// Deletes a stored document (nothing for a new one): its first-note entry, its rows with their
// goods given back, its movement rows and its header.
bool Elimina(const Documento& documento);

// Takes the document as a new one of the same kind: a new number, the working date, no stored
// identity; "SALVA" then stores it with its own stock, movements and entry.
void Duplica(Documento& documento, const QDate& dataLavoro);

// "SCARICA ARTICOLI DEL PREVENTIVO": the stored quote's rows not yet discharged leave stock, and
// its movement rows are written again.
void ScaricaPreventivo(Documento& documento);

// The document of that header, kind taken from the header's type (a DDT's direction from the
// caller), totals recomputed. Rows come back as the grid shows them after opening: not yet
// discharged, so that the next save discharges again what it first gave back.
std::optional<Documento> Apri(qlonglong id, bool ddtFornitore = false);
// The document of that number in a kind; nothing when there is none.
std::optional<Documento> ApriNumero(const TipoDocumento& tipo, qlonglong numero);

// The company works under the flat-rate scheme (RegimeMin of its record). Throws ErroreDatabase.
bool RegimeMinimoAzienda();

// The rows of a stored header, in entry order, as stored.
QList<RigaDocumento> RigheDocumento(qlonglong id, const QString& tipo);

// The list page's filter: a text contained in one field, or the repairs done outside.
enum class FiltroDocumenti { Cliente, Titolare, Citta, Provincia, InterventiEsterni };
struct CriteriDocumenti {
    QString tipo;           // the type name
    FiltroDocumenti filtro = FiltroDocumenti::Cliente;
    QString testo;          // not used for InterventiEsterni; empty: no condition
    QDate dal;              // an invalid date is no bound
    QDate al;
};
// The headers meeting the criteria, in entry order.
QList<TestataDocumento> ElencoDocumenti(const CriteriDocumenti& criteri);
