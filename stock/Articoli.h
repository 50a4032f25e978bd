#pragma once

#include <QList>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The codes of the articles the last lookup of this connection found, in order of code: what
// the company data's price-list recalculation works on. Only the lookups below change it; a new
// connection starts with none. Screens take the article a lookup found from the lookup itself.
QStringList ArticoliTrovati();
void DimenticaArticoliTrovati();
// The articles' rows as they stand now, in order of code; a code no longer there has no row.
// Throws ErroreDatabase.
QList<QSqlRecord> RigheArticoli(const QStringList& codici);

// Makes the article with this code the one found; with "*" in it, every article whose code
// contains the rest; with an empty code, none.
void CaricaArticolo(const QString& codice);
bool EsisteArticolo(const QString& codice);

// Asked when a key matches several articles: returns the code chosen, or "" / "-1" for none.
using SceltaArticolo = std::function<QString(const QString& chiave)>;

// Finds an article by key (code, "*" pattern, alternative code or description) or, with an
// empty key, by the article's barcode. On success the key holds the code and the barcode
// the article's own barcode (empty in clothing mode, where barcodes belong to variants).
bool CercaArticolo(QString& chiave, QString& barcode, const SceltaArticolo& scegli = {});
// The same search, giving the row it found as it read it.
std::optional<QSqlRecord> CercaRigaArticolo(QString& chiave, QString& barcode, const SceltaArticolo& scegli = {});

struct Variante {
    QString codice;
    qlonglong barcode = 0;
    int taglia = 0;            // CT
    QString descrizioneTaglia; // DT
    int colore = 0;            // CC
    QString descrizioneColore; // DC
    std::array<int, 10> quantita{};
};

// Finds a variant by barcode, or, for numbers from 2147483647 up, by article code; its
// article becomes the one found. Text that is not a number finds nothing.
std::optional<Variante> CercaVariante(const QString& codice, const QString& barcode);

// An article's variants laid out by size (CT) and colour (CC).
struct MatriceVarianti {
    QMap<std::pair<int, int>, qlonglong> barcode;      // (taglia, colore)
    QMap<int, QString> colori;                         // colore -> DC
    QMap<int, QString> taglie;                         // taglia -> DT
    QMap<std::tuple<int, int, int>, int> quantita;     // (taglia, magazzino, colore)
    int ultimoColore = -1;
    int ultimaTaglia = 0;
};
MatriceVarianti CaricaVarianti(const QString& codice);

// Articles and variants draw their barcodes from one number space: a label printed with an
// article's own barcode must never ring up another article's variant at the till.
// A number no article or variant has or had (the highest given so far, plus one); one
// workstation at a time takes one until its unit of work ends, so call it inside a Transazione.
qlonglong NuovoCodiceBarre();
// After rows were written with numbers up to this one: the counters of both tables follow, so
// that a row the database numbers by itself never takes one of them.
void CodiceBarreAssegnato(qlonglong numero);
// Appends an article row (campi without CodBarre) under a new barcode and returns it.
qlonglong InserisciArticoloConCodiceBarre(const QList<std::pair<QString, QVariant>>& campi);
// The numbers an article and a variant both have, as older archives may hold them.
struct CodiceBarreDoppio {
    qlonglong barcode = 0;
    QString articolo;        // the article that has it as its own barcode
    QString articoloVariante; // the article of the variant that has it
    QString taglia;
    QString colore;
};
QList<CodiceBarreDoppio> CodiciBarreDoppi();

void ScriviVariante(qlonglong barcode, const Variante& variante);
// The variant of an article in a size (CT) and colour (CC): created with no stock when the
// article has none there yet, otherwise the one it has, whose descriptions stay as they are.
// Returns its barcode; two workstations asking at once get the same one. 0 for an empty code.
qlonglong CreaVariante(const QString& codice, int taglia, const QString& descrizioneTaglia, int colore,
                       const QString& descrizioneColore);
// Sets one warehouse quantity of a variant; nothing for an empty barcode or a warehouse without column.
void ImpostaGiacenza(const QString& barcode, int quantita, int magazzino);
// Adds ("R", "A") or subtracts ("V", "RA") a quantity on the variant with this barcode, or with
// the alternative code barcode + NumeroPV, in one atomic update. Returns whether a column changed.
bool MuoviGiacenza(const QString& codice, int quantita, const QString& codiceMovimento, int magazzino);
void AzzeraGiacenze(const QString& codice);

// Sets the article's stock (Qta) to what its variants hold in the warehouses that count
// (ContaNellaGiacenza), in one statement, and returns it.
int AllineaGiacenzaArticolo(const QString& codice);
// What the article's variants hold in the warehouses that count.
int GiacenzaVarianti(const QString& codice);
// Adds to the article's "al 01/01" quantity (QtaN) in one statement; its new value, or nothing
// when no article has that code.
std::optional<int> MuoviQtaN(const QString& codice, int delta);
// Gives the article the size table with this code.
void ImpostaTabellaTaglie(const QString& codice, const QString& tabella);
// Removes an article's variants of one colour when none of them holds stock in any warehouse;
// the rows stay locked while they are checked. Returns whether they went.
bool EliminaColore(const QString& codice, const QString& colore);
// The rows that hang on an article, table by table, with their code column.
struct RigheDiArticolo {
    const char* tabella;
    const char* colonna;
};
inline constexpr RigheDiArticolo RigheDegliArticoli[] = {{"TabTag", "Codice"}, {"movimenti", "CodArt"}, {"Spostamenti", "Codice"}};
// Deletes the articles whose codes a query of the program's own lists (its values bound), with
// every row that hangs on them; or only their variants. Throws ErroreDatabase.
void EliminaArticoliDi(const QString& codici, const QVariantList& valori);
void EliminaVariantiDi(const QString& codici, const QVariantList& valori);
// Moves every article whose category begins with da (without regard to case) to category a.
qlonglong ConvertiCategoriaArticoli(const QString& da, const QString& a);

// The picker's list: articles whose code, description, brand or category contain the text.
enum class OrdineFiltro { Codice, Descrizione, Marca, Categoria };
struct RigaFiltro {
    QString codice;
    QString descrizione;
    QString marca;
    QString categoria;
    int quantita = 0;
    qlonglong prezzo = 0; // V1Iva in ten-thousandths
    QString puntoVendita;
};
QList<RigaFiltro> ElencoFiltroAnag(const QString& testo, OrdineFiltro ordine);
