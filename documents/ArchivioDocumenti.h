#pragma once

#include "db/Database.h"
#include "documents/Documento.h"

// The stored documents: saving, deleting, duplicating and opening, each one unit of work. A
// failure throws ErroreDatabase and leaves the database as it was and the document unchanged.

// Why a save did not happen.
// FuoriLimite: a quantity or an amount beyond what a row may carry (Documento::fuoriLimite()
// says which); nothing is written.
enum class EsitoSalvataggio { Salvato, SenzaIntestazione, FuoriLimite };
extern const QString AvvisoSenzaIntestazione; // "INTESTAZIONE NON TROVATA, ..."

// A save, deletion or discharge refused as a whole, with the message that names the document:
// the stored document was changed or deleted on another workstation after this one read it, or
// a new document's number is already another's of its kind in that year.
class DocumentoRifiutato : public ErroreDatabase {
public:
    using ErroreDatabase::ErroreDatabase;
};

// Saves the document: a new one takes the next number of its kind (refused when a document of
// its kind already has that number in that year: a counter set back by hand); a stored one is
// locked and must be as this document read it. The stock moves by the difference between the
// goods its stored rows took and those its rows take now (a discharged quote stays discharged),
// each row given back in the warehouse its movement rows name, articles in code order as the
// till's sales. Then header and rows are written, a rental bill's reading and the customer's
// meters with its charge rows, the first-note entry and the movement rows as the kind asks.
// On success the document is the stored one, read back before the commit (rows with their new
// IDs, discharged rows marked, totals recomputed): once committed, nothing can undo the save.
EsitoSalvataggio Salva(Documento& documento, const QDate& dataLavoro);

// Stores a new document to be completed and saved on the documents screen (the till's cart
// document): numbered by its kind's counter, header with its totals and rows written, but no
// stock moved, no movement rows and no first-note entry: its first Salva does all of that. On
// return the document carries its new ID and number. Throws ImportoFuoriLimite, before writing,
// for a document beyond the bounds.
void SalvaBozza(Documento& documento);

// Deletes a stored document (nothing for a new one, or one no longer stored that was never
// read): its first-note entry, its rows with their goods given back where they were taken, its
// movement rows and its header. Refused (DocumentoRifiutato) as a save is.
bool Elimina(const Documento& documento);

// Takes the document as a new one of the same kind: a new number, the working date, no stored
// identity; "SALVA" then stores it with its own stock, movements and entry.
void Duplica(Documento& documento, const QDate& dataLavoro);

// "SCARICA ARTICOLI DEL PREVENTIVO": the stored quote's rows not yet discharged leave stock, and
// its movement rows are written again. Refused (DocumentoRifiutato) as a save is. From then on
// the quote stays discharged: saving it again moves only what its rows changed.
void ScaricaPreventivo(Documento& documento);

// The document of that header, kind taken from the header's type (a DDT's direction from the
// caller), totals recomputed, with the mark of what the archive held (impronta). Rows come back
// as the grid shows them after opening: not yet discharged, as the next save counts them.
std::optional<Documento> Apri(qlonglong id, bool ddtFornitore = false);
// The document of that number in a kind; nothing when there is none (a number no document can
// have included).
std::optional<Documento> ApriNumero(const TipoDocumento& tipo, qlonglong numero);
// The document a first-note entry was written for: its kind and number, customer and date.
std::optional<Documento> ApriDiPrimaNota(const TipoDocumento& tipo, qlonglong numero, const QString& ditta,
                                         const QDate& data);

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
