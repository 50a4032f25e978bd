#pragma once

#include <QList>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The articles the last lookup left current: the article screen, the till and the postings
// read the lookup's result from here. The set keeps only the articles' codes and reads their
// rows when asked, so that what a screen reads is what the database holds now, after a posting,
// a price recalculation or another workstation's change. An article deleted since the lookup
// is no longer among its rows.
class ArticoliCorrenti {
public:
    void carica(QStringList codici) { codici_ = std::move(codici); }
    void chiudi() { codici_.clear(); }
    bool vuoto() const { return codici_.isEmpty(); }
    qsizetype conta() const { return codici_.size(); }
    const QStringList& codici() const { return codici_; }
    // The articles' rows as they stand now, in order of code. Throws ErroreDatabase.
    QList<QSqlRecord> righe() const;
    // A field of the first article as it stands now; nothing when there is none.
    QVariant campo(const QString& nome) const;

private:
    QStringList codici_;
};

ArticoliCorrenti& articoliCorrenti();

// Makes the article with this code current; with "*" in it, every article whose code
// contains the rest; with an empty code, none.
void CaricaArticolo(const QString& codice);
bool EsisteArticolo(const QString& codice);

// Asked when a key matches several articles: returns the code chosen, or "" / "-1" for none.
using SceltaArticolo = std::function<QString(const QString& chiave)>;

// Finds an article by key (code, "*" pattern, alternative code or description) or, with an
// empty key, by the article's barcode. On success the key holds the code and the barcode
// the article's own barcode (empty in clothing mode, where barcodes belong to variants).
bool CercaArticolo(QString& chiave, QString& barcode, const SceltaArticolo& scegli = {});

struct Variante {
    QString codice;
    qlonglong barcode = 0;
    int taglia = 0;            // CT
    QString descrizioneTaglia; // DT
    int colore = 0;            // CC
    QString descrizioneColore; // DC
    std::array<int, 10> quantita{};
};

// Finds a variant by barcode, or, for numbers from 2147483647 up, by article code; the
// article becomes current. Text that is not a number finds nothing.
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
