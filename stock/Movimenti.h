#pragma once

#include <optional>

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One row of the movement register, as a writer fills it. Fields left alone stay empty.
struct Movimento {
    qlonglong ID = 0; // the register row once read back; writers leave it alone
    QString NR;
    QDate Data;
    QString orario;
    QString AMPM;
    QString Tipo;
    QString Cliente;
    QString CodArt;
    qlonglong CodBarre = 0;
    QString Desc;
    QString Tgl;
    QString Clr;
    QString Stag;
    int Qta = 0;
    Money Prezzo;
    Money Sconto;
    Money Totale;
    double AIva = 0;
    Money Acconto;
    Money Contanti;
    Money Abbuono;
    Money Pos;
    Money Sospeso;
    Money Entrate;
    Money Uscite;
    QString Oper;
    QString Forn;
    QString Marca;
    QString Categ;
    QString Colloc;
    QString RepRg;
    QString TabTag;
    int Prenot = 0;
    QString Prenote;
    QString Telnote;
    QDate DtPag;
    int Promoz = 0;
    int RigSco = 0;
    int BW = 0;
    QString Blocco;
    int Arrivi = 0;
    QString PuntoV;
    QString OrigPV;
};

// The register keeps a line's discount percent in its Sconto column, a money column.
Money PercentoRegistro(double percento);

// What writing a movement does to stock: the variant code for the variant column and how many
// times the quantity goes into each article counter.
struct EffettoStock {
    QString variante; // "V", "RA" subtract; "R", "A" add; empty: no variant change
    int Qta = 0;
    int QtaA = 0;
    int QtaV = 0;
    int QtaO = 0;
    int QtaRB = 0;
    int QtaRF = 0;
    bool valoreAcquisto = false; // PrezM, CoefM and DtUC follow the purchase
    bool stornoAcquisto = false; // a purchase undone: PrezM and CoefM give back its value and quantity
    // Transfers move two columns: variante on the warehouse the goods leave (OrigPV), this one
    // on the warehouse they enter (PuntoV); empty for every other kind.
    QString varianteDestinazione = {};
};

// The stock adjustments: pieces counted by hand, written as the difference from what the
// variant held, one row per variant and warehouse. Found pieces come in, missing ones go out.
extern const QString TipoRettificaCarico;   // "RETTIFICA CARICO"
extern const QString TipoRettificaScarico;  // "RETTIFICA SCARICO"

// The effect of a kind of movement as the register's vocabulary fixes it. Document kinds carry
// none here: the documents say theirs when they post.
EffettoStock EffettoDi(const QString& tipo);

// The effect a register row of that type stands for: the type's own where the vocabulary gives one,
// else, for the documents, a sale or (credit notes) a customer return; nothing for the rest. The
// documents post with it and the recalculation and the undo of a row count with it, so that the
// three never disagree.
EffettoStock EffettoRegistrato(const QString& tipo);
// What gives a posting back: every counter and column the other way, a purchase's value out.
EffettoStock Inverso(EffettoStock effetto);
// The same for a row as written, whose transfer marker (Arrivi) tells a purchase that arrived out
// of the orders warehouse (> 0: booked, goods from OrigPV to PuntoV) or went back into it (< 0:
// the booking reversed). Rows without the marker have their type's effect.
EffettoStock EffettoRegistrato(const QString& tipo, int arrivi);
// What a document's rows do when its goods leave: its kind's effect, and goods going back to a
// supplier (a DDT to a supplier) counted as returned to the supplier instead of sold.
EffettoStock EffettoDocumento(const QString& tipo, bool fornitore);
// The one rule for a row as written, which posting, the undo and the recalculation all follow:
// its kind, its transfer marker, a DDT numbered "n/DF" going back to a supplier, and an
// adjustment of the orders warehouse counting as goods on order rather than in stock.
EffettoStock EffettoRegistrato(const Movimento& m);

// The kinds the stock recalculation counts, by the role they play in it.
const QStringList& TipiVendita();
bool TipoVendita(const QString& tipo);
bool TipoResoCliente(const QString& tipo);

// The next registration number of till operations, taken atomically.
// The warehouse whose column a row moves: its own (OrigPV), orders on the orders warehouse.
std::optional<int> MagazzinoDelMovimento(const QString& tipo, const QString& origPV);

qlonglong NuovoNrMov();

// The total of a line priced per unit: the unit price and its discount (sconto percent) are each
// rounded to cents before they multiply the quantity. Zero when the discounted unit is not
// positive, or when there is no quantity to spread a discount over.
Money TotalePerUnita(Money prezzo, int qta, double sconto);

// Writes one movement: the article's counters, the variant's warehouse column and the
// register row, all together or nothing. Returns the row's ID.
qlonglong RegistraMovimento(const Movimento& m);
qlonglong RegistraMovimento(const Movimento& m, const EffettoStock& effetto);

// The two halves of RegistraMovimento, for a writer that moves the stock of all its rows before
// it numbers them (the till takes its registration number last, so as to hold the counter for
// the shortest time). Neither opens a unit of work of its own: the caller's one holds them.
// MuoviMerce changes the article's counters and the variant's warehouse column;
// ScriviMovimento appends the register row and returns its ID.
void MuoviMerce(const Movimento& m, const EffettoStock& effetto);
qlonglong ScriviMovimento(const Movimento& m);
// Appends many rows at once, as one writer's rows whose IDs nobody needs.
void ScriviMovimenti(const QList<Movimento>& righe);

// Drops the register rows of one kind (Tipo) under any of these registration numbers (NR).
void EliminaRegistrazioni(const QString& tipo, const QStringList& numeri);

// The rows of a credit ticket or a deposit (its Tipo and NR bound), first the one that carries
// what is spent of it.
extern const QString RigheBuonoInOrdine;
// Adds what is spent now to the first row of a ticket or a deposit, with the day and the store
// that spent it, in one statement: the same money is never spent twice.
void SpendiBuono(const QString& tipo, const QString& numero, Money usato, const QDate& data, const QString& siglaPV);
