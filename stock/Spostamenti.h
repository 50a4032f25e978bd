#pragma once

#include "core/Money.h"
#include "pdf/ApriDocumento.h"
#include "stock/Articoli.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

// One colour × size whose destination quantity the user changed: quantita pieces go from the
// origin to the destination, or (negative) come back from the destination to the origin.
struct CellaSpostata {
    int taglia = 0;  // CT
    int colore = 0;  // CC
    QString descrizioneTaglia;
    QString descrizioneColore;
    int quantita = 0;
};

// The origin and destination quantities of one article, colour by colour and size by size, as
// the transfer screen loads and edits them. Only the destination is typed: the origin follows,
// so that the pieces of a colour × size in the two warehouses stay the same.
class GrigliaSpostamento {
public:
    GrigliaSpostamento() = default;
    GrigliaSpostamento(const MatriceVarianti& varianti, QStringList taglie, int origine, int destinazione);

    // The warehouses it was loaded for: what is saved moves between these.
    int magazzinoOrigine() const { return magazzinoOrigine_; }
    int magazzinoDestinazione() const { return magazzinoDestinazione_; }
    const QStringList& taglie() const { return taglie_; }
    // A size the size table names: a column without a name holds no variant and takes nothing.
    bool modificabile(int taglia) const { return !taglie_.value(taglia).trimmed().isEmpty(); }
    // The colours, one per row, in colour order.
    int righe() const { return int(colori_.size()); }
    int colore(int riga) const { return colori_.value(riga).first; }
    QString descrizioneColore(int riga) const { return colori_.value(riga).second; }

    int origine(int riga, int taglia) const { return cella(origine_, riga, taglia); }
    int destinazione(int riga, int taglia) const { return cella(destinazione_, riga, taglia); }
    int caricata(int riga, int taglia) const { return cella(caricata_, riga, taglia); }
    int totaleOrigine() const;
    int totaleOrigineRiga(int riga) const;
    int totaleOrigineTaglia(int taglia) const;

    // The destination takes the number typed; the origin gives or takes back the difference.
    void imposta(int riga, int taglia, int quantita);
    // Every piece of the row's origin, size by size, goes to the destination.
    void spostaColore(int riga);
    void spostaTutto();

    // The cells whose destination differs from what was loaded; empty when nothing was moved.
    QList<CellaSpostata> differenze() const;

private:
    using Quantita = QList<QList<int>>; // [riga][taglia]
    int cella(const Quantita& q, int riga, int taglia) const { return q.value(riga).value(taglia); }

    int magazzinoOrigine_ = 0;
    int magazzinoDestinazione_ = 0;
    QStringList taglie_;
    QList<std::pair<int, QString>> colori_;
    Quantita origine_;
    Quantita destinazione_;
    Quantita caricata_;
};

// A transfer as "SALVA" posts it.
struct Spostamento {
    QString codice;
    int origine = 0;        // warehouse positions
    int destinazione = 0;
    QString operatore;
    QString numeroDocumento; // the register's NR; a new registration number when empty
    QDate data;              // the register's date; the working date when invalid
    QTime ora;
    QList<CellaSpostata> celle;
};

enum class EsitoSpostamento { Registrato, StessoMagazzino, ArticoloAssente, NienteDaSpostare, TagliaSenzaNome };

// Posts a transfer, all of it or nothing: for each cell the variant (created when the article has
// none there yet) loses the pieces in one warehouse column and gains them in the other, with an
// atomic update of each column, one register row and one journal row. Between two stores the row
// is a "SPOSTA" and the article's counters stay; out of the orders warehouse the goods arrive and
// the row is an "ACQUISTO" booking them (Qta, QtaA, PrezM, CoefM, DtUC); back into it the row
// gives that booking back. Only the differences move: a sale in between keeps its piece. A cell
// of a size without a name is refused, and nothing is written.
EsitoSpostamento SalvaSpostamento(const Spostamento& s);

// The articles of a goods receipt or supplier order document, by code.
QStringList ArticoliDelDocumento(const QString& numero);

// "CARICO ARRIVI DA ORDINE": the articles of one document, walked one by one.
class ArriviDaOrdine {
public:
    ArriviDaOrdine() = default;
    ArriviDaOrdine(QString numero, QStringList codici) : numero_(std::move(numero)), codici_(std::move(codici)) {}
    bool vuoto() const { return codici_.isEmpty(); }
    const QString& numero() const { return numero_; }
    QString attuale() const { return codici_.value(posizione_); }
    // False, with nothing changed, past either end.
    bool avanti();
    bool indietro();
    // "1/3"
    QString etichetta() const;

private:
    QString numero_;
    QStringList codici_;
    int posizione_ = 0;
};

// One row of the transfer journal.
struct RigaSpostamento {
    qlonglong ID = 0;
    QDate Data;
    QString Ora;
    QString Codice;
    QString CodBarre;
    QString Descr;
    Money PrezzoAcq;
    Money PrezzoList;
    QString Colore;
    QString Taglia;
    int Qta = 0;
    QString MagOrigine;
    QString MagDestinazione;
    QString Operatore;
};

struct FiltroSpostamenti {
    QString codice;
    QString taglia;
    QString colore;
    std::optional<QDate> giorno;
};

// The journal rows that match every non-empty criterion, in the order they were written.
QList<RigaSpostamento> LeggiSpostamenti(const FiltroSpostamenti& filtro = {});
int QuantitaSpostata(const QList<RigaSpostamento>& righe);

// The day's transfers as a delivery note in a spreadsheet (every transfer when giorno is not a
// date): this store and the company on top, one row per journal row. The file's path, or why it
// could not be written.
FileScritto EsportaSpostamenti(const QDate& giorno);
