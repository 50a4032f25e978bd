#pragma once

#include "stock/Rettifica.h"

#include "stock/Prezzi.h"

#include <QDate>
#include <QSqlRecord>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>

// An article of anag as the master screen shows and edits it.
struct Articolo {
    qlonglong CodBarre = 0; // 0: a new article, not saved yet
    QString Codice;
    QString CodAlt;
    QString Descrizione;
    QString UM;
    QString Marca;
    QString Categ;
    QString TabTag;
    QString Stagione;
    QString UDB;
    std::array<QString, 4> F; // F1..F4, F1 the main supplier
    PrezziArticolo prezzi;
    int Scorta = 0;
    QString Colloc;
    QString RepRg;
    QString Note;
    bool Matricola = false;
    QString PuntoV;
    std::array<QString, 5> IMG; // picture files

    // Written only by postings, the stock grid and the recalculation: shown, never saved.
    int Qta = 0;
    int QtaA = 0;
    int QtaV = 0;
    int QtaO = 0;
    int QtaRB = 0;
    int QtaRF = 0;
    int QtaG = 0;
    int QtaN = 0; // "al 01/01", saved on its own (ImpostaQtaN)
    Money PrezM;
    double CoefM = 0;
    QDate DtUC;
};

std::optional<Articolo> LeggiArticolo(const QString& codice);
// An article from its anag row; a column the row lacks reads as empty.
Articolo ArticoloDaRiga(const QSqlRecord& riga);

// A copy to be saved under a new code: code, alternative code, barcode, last receipt date and
// the stock counters emptied.
Articolo DuplicaArticolo(const Articolo& a);

enum class EsitoSalvaArticolo { Salvato, CodiceVuoto, CodiceEsistente };
// Writes the article in one statement: a new one (CodBarre 0) is inserted with no stock and gets
// its CodBarre; an existing one has every field written except the counters above, so that a
// sale posted on another till since it was read is kept. An article deleted meanwhile is
// inserted again. Texts are trimmed and PuntoV becomes this store's SiglaPV. Throws ErroreDatabase.
EsitoSalvaArticolo SalvaArticolo(Articolo& a);

// The write behind SalvaArticolo and the quick-insert grid: the code and the given columns of the
// article with that CodBarre (0: a new one, inserted with no stock; one deleted meanwhile is
// inserted again), in one transaction, refused when another article has the code. codBarre
// receives the article's barcode. Throws ErroreDatabase.
EsitoSalvaArticolo ScriviArticolo(qlonglong& codBarre, const QString& codice,
                                  const QList<std::pair<QString, QVariant>>& colonne);

enum class EsitoEliminaArticolo { Eliminato, ConEsistenza, NonTrovato };
// Deletes the article and its variants in one transaction, unless it has stock (Qta above 0).
EsitoEliminaArticolo EliminaArticolo(const QString& codice);

// "al 01/01" (F10): the stock at the start of the year, saved at once.
void ImpostaQtaN(const QString& codice, int quantita);

// A cell of the stock grid: the variant's column of that warehouse set to the quantity (the
// variant created first when the article has none in that size and colour), and the article's
// Qta set to the stock of all its variants outside the orders warehouse, in one transaction,
// through adjustment rows of the register (RettificaGiacenze). Returns the new Qta.
struct CellaGiacenza {
    QString codice;
    int taglia = 0;
    QString descrizioneTaglia;
    int colore = 0;
    QString descrizioneColore;
    int magazzino = 0; // warehouse position 0..9
};
int ImpostaGiacenzaArticolo(const CellaGiacenza& cella, int quantita, const ContestoRettifica& contesto);

// The size/colour delete: every variant row of the article. Returns how many went.
int EliminaTaglieColori(const QString& codice);
// "PULISCE TGL/CLR": the variant rows of every code the view TROVA_ARTICOLO lists (variants of
// articles that no longer exist or no longer have a size table), in one transaction.
int PulisciTaglieColori();

// Both bulk buttons: RicalcolaDaPercentuali over every article, in one transaction; only the
// VAT-inclusive prices, RicLis and the mark-ups are written, and only where they change. Returns
// how many articles changed.
int RicalcolaPrezziArticoli(bool usaArrotonda);

// The pieces the transfers moved for this article (sum of Spostamenti.qta).
qlonglong TotaleSpostamenti(const QString& codice);
