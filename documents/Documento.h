#pragma once

#include "core/Money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One kind of commercial document: what the kind button sets and every operation reads. The
// number is only the kind's key: what a kind does is one of its columns, filled in TipiDocumento().
struct TipoDocumento {
    int numero = -1;       // the kind's key (12 is a DDT too)
    QString pulsante;      // the kind button's caption; empty for the kinds without one
    QString titolo;        // the window's title, and the reason (TipoIn) of the first-note entry
    QString tipo;          // stored in Tipo of every table
    QString codice;        // two letters: "15/FV"
    int contatore = -1;    // the code of its counter in NumDoc (tables/Contatori.h)
    bool magazzino = false; // a save moves stock and writes the movement register
    bool primaNota = false; // a save writes the document's first-note entry
    bool ddt = false;      // a delivery note, to a customer or back to a supplier: one number series
    // A quote: its goods leave stock only when "SCARICA ARTICOLI DEL PREVENTIVO" says so; its
    // paper prints the rows' notes and the proposer's and acceptor's signatures.
    bool preventivo = false;
    // A repair sheet: listed with its fault and readiness, filtered by repairs done outside,
    // printed with its repair block.
    bool riparazione = false;
    // A copier-rental bill: the meter reading makes its rows and moves the customer's meters.
    bool noleggio = false;
    bool ivaAgevolata = false;   // every row at the reduced rate, 4 %
    bool prezzoAcquisto = false; // rows priced at the cost with VAT, as an order to a supplier
    // Its rows copy delivery notes, which moved the goods: the document never gives any back.
    bool righeConsegnate = false;
    QString titoloStampa;        // the title its paper prints; empty for none
    bool numeroFiscale = false;  // its paper has the line of the fiscal receipt it goes with
    bool notaAzienda = false;    // its paper prints the shop's standard note instead of payment and bank
    // Its paper prints prices and totals only when "STAMPO PREZZI SUL DDT" asks for them.
    bool prezziFacoltativi = false;
    // It gives the customer money back (a credit note): booked on the other side of the first
    // note from an invoice, lowering what the customer owes.
    bool stornoCliente = false;

    bool valido() const { return numero >= 0; }
    // A DDT to a supplier: its goods go back, counted as returned rather than sold.
    bool ddtFornitore() const { return ddt && codice == QStringLiteral("DF"); }
    bool operator==(const TipoDocumento&) const = default;
};

// The kinds in the order of their numbers. A DDT is listed to a customer ("DD").
const QList<TipoDocumento>& TipiDocumento();
// The kind of that number; a DDT to a supplier has the code "DF". Nothing for a number that is
// no kind (1, or past 13).
std::optional<TipoDocumento> TipoDocumentoNumero(int numero, bool ddtFornitore = false);
// The kind a stored type name belongs to (a DDT to a customer).
std::optional<TipoDocumento> TipoDocumentoDi(const QString& tipo);

// The header of a document, as IntRic keeps it.
struct TestataDocumento {
    qlonglong ID = 0;     // 0: not yet stored
    qlonglong NrDoc = 0;  // 0: a new document, numbered by its first save
    QDate DatDoc;
    QString Ditta;
    QString Titol;
    QString Via;          // at most 50 characters are stored
    QString Cap;          // stored as exactly 5 characters
    QString Citta;
    QString Prov;
    QString Piva;
    QString CodFisc;
    QString Tel;
    QString Cell;
    QString Note;
    int NrList = 0;       // the customer's price list, 0..3
    double Aliq = 0;      // the document discount, percent
    Money Spese;          // added to the total, without VAT
    Money Acconto;
    // ImpLordo, Imponibile, Iva, Totale and Importo are not kept here: they are worked out from
    // the rows whenever they are read (Documento::totali()).
    QString Dest;
    QString Dest2;
    QString Sede;
    QString Porto;
    QString Causale;
    QString Corriere;
    QString Colli;
    QString Aspetto;
    QDate DatTra;
    QString OraTra;       // "hh:mm"
    QString Pagam;
    QString Banca;
    QString Tecnico;
    QString Difetto;
    QDate DtPrev;
    QDate DtRes;
    QString Ora;          // "hh:mm"
    bool Pronto = false;
    bool Esterno = false;
    bool GARANZIA = false;
    bool Salvataggio = false;
    bool Recupero = false;
    QString Opzion1;
    QString Opzion2;
    QString Opzion3;
    qlonglong NrFat = 0;  // read for printing; no save writes it
    QDate DatFat;
};

// One line of a document, as CorpoR keeps it.
struct RigaDocumento {
    qlonglong ID = 0;
    QString CodP;         // "!" for a line that is no article
    QString CodB;
    QString DesP;         // at most 250 characters
    QString UM;
    double QtaP = 0;      // negative for goods coming back (a return from the till)
    Money PrezzoP;        // unit price with VAT, before the line discount
    double Sconto = 0;    // line discount, percent
    Money ValP;           // line value after discount, VAT included
    Money Timp;           // its taxable part
    Money Tiva;           // its VAT
    // Quantity times the discounted unit price entered, to the ten-thousandth: what the row is
    // worth, as typed (a net price or a discount in euro) or as the till charged it. Zero on a
    // row built from price and discount alone, which is then worth their rule.
    Money TotP;
    double Aiva = 0;      // VAT rate, percent
    bool Omaggio = false; // a gift: counted in the pieces, not in the amounts
    bool Scaricato = false; // its goods already left stock (by this document or at the till)
    // Its goods left stock at the till, which registered the sale: the document neither moves
    // them nor registers them again, whenever it is saved.
    bool DaCassa = false;
    QString CBT;          // the size/colour variant's barcode; empty without one
    QString TGL;
    QString CLR;
    QString STAG;
    QString FORN;
    QString MARCA;
    QString Categ;
    QString Colloc;
    // Kept as they were when rows are copied from another document.
    QString CodMag;
    QDate DataAcq;
    QDate DataSca;
    int Giorni = 0;
    QString Note;

    bool articolo() const;   // a code that is neither empty nor "!"
};
Q_DECLARE_TYPEINFO(RigaDocumento, Q_RELOCATABLE_TYPE);

// A copier-rental meter reading: the contract's terms copied from the customer, the readings
// typed for this bill. The second machine counts only with a fee.
struct MacchinaNoleggio {
    Money Canon;
    int ContatB = 0;   // previous readings
    int ContatC = 0;
    int ContNewB = 0;  // current readings
    int ContNewC = 0;
    Money CostoB;      // per copy beyond the included ones
    Money CostoC;
    int CopieB = 0;    // copies included in the fee
    int CopieC = 0;

    // Copies beyond the included ones; an unused allowance is not refunded.
    int eccedenzaB() const;
    int eccedenzaC() const;
};
struct LetturaNoleggio {
    QDate DataLettura;
    QString Periodo;
    MacchinaNoleggio prima;
    MacchinaNoleggio seconda;

    bool conSeconda() const { return seconda.Canon != Money(); }
};

// The VAT of one rate over a document's rows, as its print splits it: the rate's value less the
// document discount, split into a taxable in cents and its VAT, taxable × rate to the cent.
struct IvaAliquota {
    double aliquota = 0;
    Money imponibile;
    Money imposta;
};
Q_DECLARE_TYPEINFO(IvaAliquota, Q_RELOCATABLE_TYPE);

// What "RICALCOLA" shows and IntRic stores, in cents: the totals are the sums of the VAT summary.
struct TotaliDocumento {
    double pezzi = 0;
    Money lordo;        // ImpLordo: the rows' values before the document discount
    Money sconto;       // what the document discount took, over all rates
    Money imponibile;   // Imponibile: the summary's taxables
    Money imposta;      // Iva: the summary's VAT
    Money totale;       // Totale: taxable and VAT, expenses added
    Money importo;      // Importo: the total less the deposit
    QList<IvaAliquota> perAliquota; // by increasing rate
};

// The open document: its kind, header, rows and, for a rental bill, the meter reading.
struct Documento {
    TipoDocumento tipo;
    TestataDocumento testata;
    QList<RigaDocumento> righe;
    std::optional<LetturaNoleggio> noleggio;
    // What the archive held of it when it was read (empty for a document never stored): another
    // workstation's change since then is found, not overwritten.
    QByteArray impronta;
    // The company works under the flat-rate scheme: every row is at its rate 0 ("E98"),
    // however it came in.
    bool regimeMinimo = false;

    bool nuovo() const { return testata.NrDoc == 0; }
    // "15/FV".
    QString riferimento() const;
    // The totals of the rows as they are now.
    TotaliDocumento totali() const;
    // Why the document cannot be written (a row's quantity or amount, the discount, the
    // totals beyond what Money holds); empty when it can.
    QString fuoriLimite() const;
};

// An amount less a discount percent, as documents take it: the amount to the cent less its
// percent to the cent (a negative percent takes nothing), zero when nothing is left; a zero
// percent leaves the amount untouched. The same for a line's unit price and a document's totals.
Money Scontato(Money importo, double sconto);

// What a row is worth with VAT: the value entered (TotP) when it has one, else the discounted
// unit price (the price and its discount each rounded to cents) times the quantity. Zero for a
// gift, a price not above zero or nothing left after the discount; negative for goods back.
Money ValoreRiga(const RigaDocumento& riga);

// Recomputes every row's value, taxable part and VAT ("RICALCOLA") and returns the totals: the
// line taxable taken out of the line value at its rate; per rate, the rows' values to the cent
// less the document discount, split into a taxable in cents (the one whose VAT makes that
// amount again, where there is one) and its VAT; totals summed from those lines, the expenses
// added last. Gift lines count only as pieces. Under the flat-rate scheme every row goes to rate 0.
TotaliDocumento Ricalcola(Documento& documento);

// The charge rows of a rental bill: the fee and the copies beyond the included ones, black and
// colour, for each machine, at VAT 22.
QList<RigaDocumento> RigheNoleggio(const LetturaNoleggio& lettura);
