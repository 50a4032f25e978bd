#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// What the reports run over: the checked entries of the eight lists, in list order, and the
// period. A list with nothing checked selects everything; a null date leaves that end open.
struct SelezioneStampe {
    QStringList puntiVendita;
    QStringList fornitori;
    QStringList stagioni;
    QStringList marche;
    QStringList categorie;
    QStringList vestibilita;
    QStringList operatori;
    QStringList collocazioni;
    QDate dal;
    QDate al;
    // "Mensile": the reports over the period make a pass per calendar month of it.
    bool mensile = false;
};

// The entries the lists offer, read from the archive; empty values are left out.
struct ElenchiStampe {
    QStringList fornitori;
    QStringList marche;
    QStringList categorie;
    QStringList vestibilita;
    QStringList puntiVendita;
    QStringList stagioni;
    QStringList operatori;
    QStringList collocazioni;
};
ElenchiStampe LeggiElenchiStampe();

// One pass of a report: one value per list, empty where the pass does not narrow.
struct Combinazione {
    QString puntoV;
    QString fornitore;
    QString stagione;
    QString marca;
    QString categoria;
    QString vestibilita;
    QString operatore;
    QString collocazione;
    // The period of the pass: the selection's, or one month of it under "Mensile" (then named in mese).
    QDate dal;
    QDate al;
    QString mese;

    // The "SELEZIONE" line: store, then the others but the operator.
    QString testoSelezione() const;
    // The moved-articles box: the others but the store, the operator included.
    QString testoCombinazione() const;
};

// The lists a report makes its passes over: those its statement has a column for.
enum Dimensione : unsigned {
    PerPuntoV = 1,
    PerFornitore = 2,
    PerStagione = 4,
    PerMarca = 8,
    PerCategoria = 16,
    PerVestibilita = 32,
    PerOperatore = 64,
    PerCollocazione = 128,
    PerTutte = 255,
    // Not among PerTutte: only the reports over a period split it into months.
    PerMese = 256,
};

// The passes in nesting order, outermost first: store, supplier, season, brand, category, fit,
// operator, shelf location. A list with nothing checked (or not among the dimensions) makes one
// pass with an empty value; the stores, when some are checked, also one with none before them.
// With PerMese and "Mensile", every combination is repeated for each month, innermost; the
// months of an open period end at the register's first and last dates.
QList<Combinazione> Combinazioni(const SelezioneStampe& s, unsigned dimensioni = PerTutte);

// The months of a period, the first and last cut at its ends: "GIUGNO 2026" with its first and last day.
struct Mese {
    QString nome;
    QDate dal;
    QDate al;
};
QList<Mese> MesiDelPeriodo(const QDate& dal, const QDate& al);

// A WHERE clause with its values bound: one equality per non-empty value of a fixed column.
class Condizioni {
public:
    // column = value, skipped when the value is empty; the column comes from the code, never input.
    Condizioni& uguale(const char* colonna, const QString& valore);
    // A condition of its own with its values.
    Condizioni& aggiungi(const QString& condizione, const QVariantList& valori = {});
    Condizioni& dal(const char* colonna, const QDate& data);
    Condizioni& al(const char* colonna, const QDate& data);
    // " WHERE a = ? AND b = ?" or nothing.
    QString where() const;
    const QVariantList& valori() const { return valori_; }

private:
    QStringList parti_;
    QVariantList valori_;
};

// The store a register row counts for: goods that arrived out of the orders warehouse for the
// store they reached (PuntoV), any other row for its own warehouse (OrigPV), so that goods sent
// back to the orders warehouse count for the store they left.
extern const char* const NegozioDellaRiga;
// +1, or -1 for a purchase given back by sending the goods back to the orders warehouse: such a
// row keeps its pieces and value positive and takes them off what arrived.
extern const char* const SegnoAcquisto;

// Told of the work done (passes, rows) as it goes; answers false to stop the report.
using Avanzamento = std::function<bool(qlonglong fatto, qlonglong totale)>;

enum class EsitoStampa { Fatto, Annullato, NonScritto };
struct RisultatoStampa {
    EsitoStampa esito = EsitoStampa::NonScritto;
    QString percorso;  // the file written and opened
    QString errore;    // why a file NonScritto is not there
};

// The price the lists print ("Stampo: ").
enum class PrezzoStampato { Listino1, Listino2, Listino3, Listino4, Ufficiale, Acquisto };

// The check boxes and options of the screen.
struct OpzioniStampe {
    PrezzoStampato prezzo = PrezzoStampato::Listino1;
    bool excel = false;
    bool dettaglioTaglie = false;
    bool soloEsistenti = false;
    bool sintesi = true;
    bool esistenzaMinoreDiUno = false;  // the option "Esistenza < 1"
    bool sottoScorta = false;           // the option "Sotto scorta"
    bool inventarioVendita = false;     // "Inventario / Vendita": the inventory with the pieces sold in the period
    bool prezzoVendita = true;          // the inventory valued at V1Iva, else at Acquisto
};

// Whether a stock quantity is left out under "Solo Esistenti" / "Esistenza < 1".
bool EsclusoPerEsistenza(const OpzioniStampe& o, qlonglong quantita);
// Whether an article is left out under "Sotto scorta": its stock is not below its minimum.
bool EsclusoPerScorta(const OpzioniStampe& o, qlonglong quantita, qlonglong scorta);
