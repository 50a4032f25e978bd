#pragma once

#include "core/Money.h"
#include "stock/Articoli.h"
#include "stock/Movimenti.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

// The kinds a goods receipt posts, in the order the screen offers them.
const QStringList& TipiCarico();

// A line's discounts and value: the second discount is taken off what the first one left.
struct ImportiCarico {
    double sconto = 0; // the combined percent
    Money lordo;
    Money importoSconto;
    Money totale() const { return lordo - importoSconto; }
};
// Discounts as typed; a second discount of zero or less leaves the first alone.
ImportiCarico CalcolaImporti(Money prezzo, int quantita, Money sconto1, Money sconto2);

// What the receipt's header holds when a line or a grid is posted.
struct TestataCarico {
    QString tipo = QStringLiteral("ACQUISTO");
    QString operatore;
    QString fornitore;
    QString numeroDocumento;
    QDate data;  // no date: the working date
    QString stagione;
    QTime ora;
    Money sconto1;
    Money sconto2;
};

// The article as a receipt reads it.
struct ArticoloCarico {
    QString Codice;
    QString Descrizione;
    double Iva = 0;
    Money Acquisto;
    QString TabTag;
    qlonglong CodBarre = 0;
    QString F1;
    QString PuntoV;
    QString Marca;
    QString Categ;
    QString Colloc;
};
std::optional<ArticoloCarico> LeggiArticoloCarico(const QString& codice);

// One line posted on its own: an article without sizes, or one variant of it.
struct RigaCarico {
    qlonglong barcode = 0; // the variant's; unused for an article without sizes
    QString taglia;
    QString colore;
    int magazzino = 0;     // warehouse position
    Money prezzo;
    int quantita = 0;
};

// The register row of a single line.
Movimento MovimentoCarico(const TestataCarico& t, const ArticoloCarico& a, const RigaCarico& r);

// The entry grid: quantities by warehouse, colour and size. A receipt adds them, an adjustment
// sets them.
struct CellaCarico {
    int magazzino = 0;
    int colore = 0;
    int taglia = 0;
    int quantita = 0;
};
struct GrigliaCarico {
    QStringList taglie;        // size labels by size index; an empty label has no variant
    QMap<int, QString> colori; // colour index -> description, a new colour among them
    QList<CellaCarico> celle;
    std::optional<Money> prezzo; // the unit price typed; none: the article's cost
    // The sum of the cells a receipt posts: positive quantities in a size with a label.
    int totale() const;
    bool postabile(const CellaCarico& c) const;
};

// The register row of one grid cell, on the variant with that barcode, under number nr.
Movimento MovimentoTaglia(const TestataCarico& t, const ArticoloCarico& a, const GrigliaCarico& g, const CellaCarico& c,
                          qlonglong barcode, const QString& nr);
// The register rows of a whole grid, one per cell with a quantity.
QList<Movimento> MovimentiGriglia(const TestataCarico& t, const ArticoloCarico& a, const GrigliaCarico& g,
                                  const QMap<std::pair<int, int>, qlonglong>& barcode, const QString& nr);

// An article that names a size table no longer kept and has no variant yet: no size column to
// receive it in until it is given a table.
bool TabellaTaglieMancante(const ArticoloCarico& a);

// The size columns of an article's grids: every label of its size table, and beyond them any
// size its variants use, under the variant's own description.
QStringList TaglieCarico(const QString& tabTag, const MatriceVarianti& varianti);

// FuoriLimite: a quantity or price beyond what a row may carry (LimiteRiga); nothing posted.
enum class EsitoCarico { Registrato, QuantitaZero, ArticoloAssente, FuoriLimite };

// Posts one line: article counters, the variant's warehouse column and the register row, all
// or nothing.
EsitoCarico SalvaCarico(const TestataCarico& t, const QString& codice, const RigaCarico& r);

// Posts a grid: every colour × size of it gets its variant, the article counters move by the
// whole grid, each cell with a quantity moves its variant's column and writes its row, all or
// nothing; nothing at all when a cell's quantity is beyond the bounds. Rows are numbered with the document number, or a new registration number when there
// is none. Returns that number; empty when nothing was posted (no quantity, no article).
QString SalvaGriglia(const TestataCarico& t, const QString& codice, const GrigliaCarico& g);

// Sets every cell's quantity as the stock of its variant and warehouse, and the article's stock
// to what its variants then hold outside the orders warehouse, in one transaction; each
// difference is written to the register as an adjustment (RettificaGiacenze).
void AdeguaGiacenze(const QString& codice, const GrigliaCarico& g);

// The first colour (in colour order) without stock in any size and warehouse.
std::optional<QString> ColoreSenzaGiacenza(const QString& codice);

// An operator of the receipt's list, with the store the badge rule recognises.
struct OperatoreCarico {
    qlonglong ID = 0;
    QString Nome;
    QString PV;
};
QList<OperatoreCarico> OperatoriCarico();
// The operator typed: upper case, and a badge "OP0…" becomes the name of this store's operator
// whose ID is the number in its last four characters (empty when there is none).
QString OperatoreDigitato(const QList<OperatoreCarico>& operatori, const QString& testo, const QString& siglaPV);
