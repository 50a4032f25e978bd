#pragma once

#include "accounts/Clienti.h"
#include "documents/Documento.h"
#include "stock/CercaMovimenti.h"
#include "stock/SchedaArticolo.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The row being typed on the documents screen: the entry fields' values, kept consistent with
// one another as each field is confirmed, then turned into a row of the document.

// What decides the price and the VAT of a row besides the article.
struct RegoleRiga {
    int numeroTipo = -1;          // the document kind's number
    int listino = 0;              // the customer's price list, 0..3
    bool listinoAzienda = false;  // the company sells at the article's list price (Listino = 1)
    bool prezzoAcquisto = false;  // "USA PREZZO D'ACQUISTO"
    bool regimeMinimo = false;    // the company's flat-rate scheme: no VAT at all

    // The kind's columns that price a row (TipoDocumento::ivaAgevolata, ::prezzoAcquisto).
    bool ivaAgevolata() const;
    bool tipoAlCosto() const;
};

// The entry fields. Prices carry VAT except netto.
struct VoceRiga {
    QString codice;          // "!" for a free line
    QString barcode;
    QString descrizione;
    QString um;
    double quantita = 1;
    Money lordo;             // "Imp.Lordo:": the unit price before the discount
    Money scontoEuro;        // "Sconto €:"
    double scontoPercento = 0; // "Sconto %:"
    Money netto;             // "Imp.Netto:": importo without VAT
    Money importo;           // "Importo:": the discounted unit price
    double iva = 0;
    bool omaggio = false;
    QString varianteBarcode;
    QString taglia;
    QString colore;
    QString stagione;
    QString fornitore;
    QString marca;
    QString categoria;
    QString collocazione;
    bool scaricato = false;  // its goods already left stock at the till
};

// The VAT rate a row of this kind takes from the article's: 4 on a reduced-rate invoice.
double AliquotaArticolo(double iva, const RegoleRiga& regole);
// The cost with VAT: Acquisto + Acquisto × Iva ÷ 100.
Money AcquistoIvato(const PrezziArticolo& p);
// The cost as the info panel disguises it: 15,50 shows as "*I1550I*".
QString AcquistoCamuffato(Money acquistoIvato);

// The entry filled from an article found by "Codice:": quantity 1, its descriptive fields and
// the prices its kind, the customer's list and the company choose.
VoceRiga VoceDaArticolo(const Articolo& a, const RegoleRiga& regole);
// The four list prices with VAT, as the Up/Down keys of "Imp.Lordo:" cycle them.
std::array<Money, 4> PrezziListino(const Articolo& a);
// The next (passo 1) or previous (passo -1) position of that cycle, 0..3 round.
int PosizioneListino(int posizione, int passo);
// The stock warning of an article found: empty when none. The minimum-stock one only for a
// document without a holder.
QString AvvisoScorta(const Articolo& a, bool conTitolare);
QString AvvisoQuantita(int disponibile);

// Confirming a field keeps the others consistent with it.
void ConfermaLordo(VoceRiga& v);        // the discount percent stays: price and net follow
void ConfermaScontoEuro(VoceRiga& v);   // percent, price and net follow
void ConfermaScontoPercento(VoceRiga& v); // euro discount, price and net follow, as the document prices it
void ConfermaImporto(VoceRiga& v);      // the discounts and net follow
void ConfermaNetto(VoceRiga& v);        // the prices with VAT follow when the gross is empty

// Why the entry cannot become a row (a quantity or an amount beyond the bounds); empty when it can.
QString LimiteVoce(const VoceRiga& v);

// "INSERISCI": the row of the entry, with its rate, unit taxable and tax and line value.
RigaDocumento RigaDaVoce(const VoceRiga& v, const RegoleRiga& regole);
// "RICHIAMA RIGA": the entry a row came from.
VoceRiga VoceDaRiga(const RigaDocumento& r);
// The rows of a till registration ("INSERISCI AUTOMATICO DA MOVIMENTI"), already discharged
// there. Throws ErroreDatabase.
QList<RigaDocumento> RigheDaMovimenti(const QString& numero, const RegoleRiga& regole);
// The rows of the articles in stock of the brands and seasons chosen ("INSERISCI AUTOMATICO DA
// GIACENZA"), one per article at its whole quantity. Throws ErroreDatabase.
QList<RigaDocumento> RigheDaGiacenza(const QStringList& marche, const QStringList& stagioni, const RegoleRiga& regole);
QStringList MarcheInAnagrafica();
QStringList StagioniInAnagrafica();

// The customer of that exact name; none when nobody has it. Throws ErroreDatabase.
std::optional<Cliente> ClienteDiNome(const QString& nome);
// The header takes the customer's address, contacts, price list and cascaded discounts.
void IntestaDocumento(TestataDocumento& t, const Cliente& c);
// "SALVA CLIENTE": the header's name stored as a new customer with its address and contacts,
// unless a partner has that name. Returns the save's outcome; id 0 and no field named when the
// name was already there (or empty).
EsitoSalvaCliente SalvaClienteDaTestata(const TestataDocumento& t, const QString& email);
// A rental bill's reading filled from the customer's contract.
LetturaNoleggio LetturaDaContratto(const Cliente& c);
