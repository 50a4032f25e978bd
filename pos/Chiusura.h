#pragma once

#include "documents/Documento.h"
#include "pos/Carrello.h"
#include "stock/Movimenti.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

// How the clerk closes the sale.
enum class ModoChiusura { Scontrino, SenzaScontrino, Prenotazione };

// A credit ticket used in the sale: the value it could give and what is left of it after.
struct TicketUsato {
    QString numero;
    Money valore;
    Money residuo;
    Money usato() const { return valore - residuo; }
};

// The payment values of a sale, as the payment dialog hands them to the posting.
struct Incasso {
    Money TotInc;       // collected now
    Money Moneta;       // cash handed over
    Money POS;          // paid on the card terminal
    Money Resto;        // change
    Money TotAbbuono;   // allowance
    Money IMPSOSP;      // left on the customer's account
    Money Acconto;      // deposit used in this sale
    Money UsaTicket;    // credit ticket used
    bool Prenota = false;
    bool Sospesi = false;
    bool CORTESIA = false;
    QString NOMCLIENTE;
    QString TelNote;
    QString PreNote;
    QList<TicketUsato> ticket;
    QString numeroAcconto;
};

// Where and by whom the sale is closed.
struct ContestoVendita {
    QDate data;
    QTime ora;
    QString siglaPV;
    QString operatore;
    bool autoConsumo = false;
    ModoChiusura modo = ModoChiusura::SenzaScontrino;
};

// The description as the register keeps it: 30 characters, without punctuation and accents.
QString DescrizioneMovimento(const QString& descrizione);

// The kind of row a cart line becomes.
QString TipoRiga(const RigaCarrello& riga, const Incasso& incasso, bool autoConsumo);

// The register rows of a sale numbered nr, in order: one per line (the bag line excepted),
// then the payment row of a reservation or a suspended sale, then the row that records the
// deposit spent in it. Pure: nothing is written.
QList<Movimento> MovimentiVendita(const Carrello& carrello, const Incasso& incasso, const ContestoVendita& c, const QString& nr);

// A credit ticket or a deposit as the register holds it.
struct Buono {
    QString numero;
    Money valore;       // Totale − Acconto (of all its rows for a deposit): what can still be used
    QString telefono;
    QDate pagato;       // DtPag
};
std::optional<Buono> CercaTicket(const QString& numero);
std::optional<Buono> CercaAcconto(const QString& numero);

// How the posting of a confirmed sale ended. A refused sale wrote nothing and took no number.
struct Registrazione {
    enum class Esito { Registrata, TicketRipetuto, TicketInsufficiente, AccontoSenzaNumero, AccontoInsufficiente };
    Esito esito = Esito::Registrata;
    qlonglong numero = 0;  // the registration number of the sale, once posted
    QString buono;         // the ticket or deposit number that stopped it
    Money disponibile;     // what that ticket or deposit still had when the sale was refused
    bool registrata() const { return esito == Esito::Registrata; }
};

// Posts a confirmed sale in one transaction: the ticket and deposit updates, the stock effects,
// the registration number and the rows. The tickets and the deposit are read again under a lock
// first: one another till spent meanwhile refuses the sale. Articles and variants change in order
// of code and barcode, and the number is taken last, so that tills selling at once hold the
// counter only briefly; a sale the server aborted to break a deadlock is posted once more. A
// database failure leaves the database as it was and throws ErroreDatabase; either way the sale
// can be closed again. numero 0 takes the next registration number; a number given (a
// reservation being completed, the earlier sale of a return) is used as it is and no number is taken.
Registrazione RegistraVendita(const Carrello& carrello, const Incasso& incasso, const ContestoVendita& c, qlonglong numero = 0);

// The payment values as they stand once the rows are written: an ordinary sale has spent them
// on its first rows, a reservation or suspended sale keeps what it collected.
Incasso IncassoDopoRegistrazione(const Carrello& carrello, const Incasso& incasso);

// The day's log: "DDMMYYYY.CSV" in the program folder, a heading when new, one line per cart
// line and one for the payment of a reservation or suspended sale.
QString FileGiornale(const QString& cartella, const QDate& data);
QStringList RigheGiornale(const Carrello& carrello, const Incasso& incasso, const ContestoVendita& c, qlonglong nr);
// Appends the lines (Windows-1252, CR LF); false when the file cannot be written.
bool AccodaGiornale(const QString& file, const QStringList& righe);

// A sales document made from the cart instead of a sale: an invoice ("EMMETTI FATTURA") or a
// receipt document ("EMETTI REPORT ").
enum class DocumentoCarrello { Fattura, Report };
TipoDocumento TipoDocumentoCarrello(DocumentoCarrello tipo);
// The document of the cart for that header (the customer's name, address and price list):
// dated, "VENDITA" its transport reason, one row per cart line priced as the till priced it
// (list price, discount percent, the value charged), totals worked out. Pure.
Documento DocumentoDaCarrello(const Carrello& carrello, DocumentoCarrello tipo, const TestataDocumento& intestazione,
                              const QDate& data);
// Writes that document through the documents' store, to be saved and printed there: no stock
// moves and nothing is registered until then. The header is the customer's of that name when
// the customer table has one (its address, contacts, terms and price list), else the name and
// the telephone typed. Returns its number, the next of its kind's counter.
qlonglong CreaDocumentoDaCarrello(const Carrello& carrello, DocumentoCarrello tipo, const QString& cliente,
                                  const QString& telefono, const QDate& data);
