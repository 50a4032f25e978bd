#pragma once

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One entry of the first-note book: what a partner owes (Credito) or is owed (Debito), and what
// was collected (Entrate) or paid (Uscite). The partner is named, not keyed.
struct VocePrimaNota {
    qlonglong ID = 0; // registration number, from the counter NrPN
    QDate Data;       // by which the register filters and sorts
    QString TipoIn;   // the reason, or the title of the document's window
    QString Ditta;
    QString NrDoc;
    QDate DtDoc;
    Money Credito;
    Money Debito;
    Money Entrate;
    Money Uscite;
    QString DescMov;
};
Q_DECLARE_TYPEINFO(VocePrimaNota, Q_RELOCATABLE_TYPE);

// The sums of a list of entries and the balances drawn from them.
struct TotaliPrimaNota {
    Money crediti;
    Money debiti;
    Money incassi;
    Money pagamenti;

    void aggiungi(const VocePrimaNota& v);
    // What is left to collect and to pay, as the register shows them: never negative.
    Money daIncassare() const;
    Money daPagare() const;
    // The register's balance: to collect less to pay.
    Money saldoRegistro() const { return daIncassare() - daPagare(); }
    // A partner's position: open receivable less open payable, with its sign.
    Money saldo() const { return (crediti - incassi) - (debiti - pagamenti); }
};
TotaliPrimaNota TotaliDi(const QList<VocePrimaNota>& voci);

// A cash-book reason: its description and "E" (collection), "U" (payment) or "N" (neutral).
struct CausalePrimaNota {
    QString Descr;
    QString Tipo;

    // "FATTURA VENDITA" and "FATTURA ACQUISTO": the entry keeps the document's credit and debit.
    bool fattura() const;
    // "EMISSIONE EFFETTI" and "EFFETTI RICEVUTI": the amount is split into instalments.
    bool effetti() const;
    bool entrata() const { return Tipo.trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0; }
    bool uscita() const { return Tipo.trimmed().compare(QLatin1String("U"), Qt::CaseInsensitive) == 0; }
};
Q_DECLARE_TYPEINFO(CausalePrimaNota, Q_RELOCATABLE_TYPE);

// The reasons of causpriman in stored order, and every partner name of Clienti by name.
QList<CausalePrimaNota> CausaliPrimaNota();
QStringList NominativiClienti();

// The register's five filters. Texts are trimmed; an empty text or an invalid date is not used.
// Every value is bound: quotes, "%" and "_" are only text.
struct FiltriPrimaNota {
    QString ditta;  // contained in the partner's name, any case
    QString tipo;   // the reason, equal
    QString nrDoc;  // equal
    QDate dal;      // Data on or after
    QDate al;       // Data on or before
};
// The entries meeting every filter, by Data and registration number.
QList<VocePrimaNota> CercaPrimaNota(const FiltriPrimaNota& filtri);
// A partner's entries (the name whole) by document date and number, as the entry screen lists them.
QList<VocePrimaNota> SchedaPartner(const QString& ditta);

// The number the entry screen shows before saving: the counter's next. Only a save takes a number.
qlonglong ProssimoNrPrimaNota();
// Takes the next registration number for good, in one statement on the counter. A number some
// entry already carries (the counter was set back by hand) is skipped rather than refused.
qlonglong NuovoNrPrimaNota();

// A registration typed in the entry screen. Amounts not typed are empty, not zero.
struct RegistrazionePrimaNota {
    QString ditta;
    CausalePrimaNota causale;
    QString nrDoc;
    QDate dataDocumento; // "Data Documento:", the register's Data
    std::optional<Money> credito;
    std::optional<Money> debito;
    QDate data;          // "Data:", stored as DtDoc
    std::optional<Money> importo;
    QString note;
};

// The row a hand registration stores (its number aside): credit and debit for the two invoice
// reasons only, the amount as collected or paid by the reason's type, nothing for a neutral one.
VocePrimaNota VoceRegistrazione(const RegistrazionePrimaNota& r);

// What an entry typed by hand may hold: texts within their columns' widths, amounts within what
// a shop books, dates in a sane range.
constexpr int LarghezzaDitta = 50;   // as the partner's Nominativo
constexpr int LarghezzaTipoIn = 50;
constexpr int LarghezzaNrDoc = 20;
constexpr int LarghezzaDescMov = 255;
inline const Money ImportoMassimoPrimaNota = Money::fromCents(9'999'999'999);
inline const QDate PrimaDataPrimaNota{1900, 1, 1};
inline const QDate UltimaDataPrimaNota{2099, 12, 31};
// Why the entry cannot be written, as the clerk is told; empty when it can.
QString ErroreVocePrimaNota(const VocePrimaNota& v);

enum class EsitoRegistrazione { Registrata, MancanoDati, NonValida };
// Saves the registration under a new number (returned in numero). The reason and the amount
// are needed; an entry ErroreVocePrimaNota refuses is not written (NonValida, the reason in errore).
EsitoRegistrazione Registra(const RegistrazionePrimaNota& r, qlonglong* numero = nullptr, QString* errore = nullptr);

// The frame "EFFETTI": the registration's amount split into instalments.
struct Effetti {
    QString tipo;                 // "Tipo:", stored as the note of each instalment
    int numeroRate = 0;           // 0: not typed
    QDate primaScadenza;
    std::optional<Money> importoRata;
    int intervalloGiorni = 0;     // 0: not typed
};
// What a save of the frame lacks, in the order the screen goes to it.
// NonValida: every field is there, but an instalment ErroreVocePrimaNota refuses.
enum class MancaPerEffetti { Niente, Ditta, NrDoc, Credito, Tipo, NumeroRate, Intervallo, ImportoRata, NonValida };
MancaPerEffetti Mancante(const RegistrazionePrimaNota& r, const Effetti& e);
// The first due date the frame proposes.
QDate PrimaScadenzaProposta(const QDate& dataLavoro);
// The instalment the frame proposes for a number of instalments: the credit shared, or the debit
// when there is one, to the cent; nothing when neither is above zero.
std::optional<Money> RataProposta(const RegistrazionePrimaNota& r, int numeroRate);
// One row per instalment (numbers aside): due dates an interval apart, the instalment as
// collected or paid by the reason's type, the frame's type as the note.
QList<VocePrimaNota> VociEffetti(const RegistrazionePrimaNota& r, const Effetti& e);
// Writes every instalment in one unit of work, each under its own new number (returned in
// numeri); nothing when something is missing or an instalment is refused (the reason in errore).
MancaPerEffetti RegistraEffetti(const RegistrazionePrimaNota& r, const Effetti& e, QList<qlonglong>* numeri = nullptr,
                                QString* errore = nullptr);

// Deletes one entry; false when it was already gone.
bool EliminaVocePrimaNota(qlonglong id);

// The entry a saved document keeps in the book: the partner, the document's window title, its
// reference (number "/" code) and date find it again.
struct DocumentoPrimaNota {
    QString titolo; // the document window's title, stored as TipoIn
    QString ditta;
    qlonglong numero = 0;
    QString codice; // the two-letter kind code
    QDate data;
    Money totale;   // stored as Credito
    Money acconto;  // stored as Debito
    // Money back to the partner (a credit note): the two amounts change sides, the total as
    // Debito and the deposit as Credito.
    bool aFavoreCliente = false;

    Money credito() const { return aFavoreCliente ? acconto : totale; }
    Money debito() const { return aFavoreCliente ? totale : acconto; }
};
// "15/FV".
QString RiferimentoDocumento(qlonglong numero, const QString& codice);
// The entry of the document: updated in place when it has one (found by the previous key when
// given, for a document whose partner, number or date changed), else added under a new number.
// Returns the entry's number.
qlonglong RegistraDocumentoInPrimaNota(const DocumentoPrimaNota& documento,
                                       const std::optional<DocumentoPrimaNota>& precedente = std::nullopt);
// Deletes the document's entry with the document; false when it had none.
bool EliminaDocumentoDaPrimaNota(const DocumentoPrimaNota& documento);

// One partner's line of the open items.
struct PartitaAperta {
    QString Ditta;
    qlonglong registrazioni = 0;
    TotaliPrimaNota totali;
};
Q_DECLARE_TYPEINFO(PartitaAperta, Q_RELOCATABLE_TYPE);
// The entries of the dates (either bound may be missing) grouped by the exact partner name, by name.
QList<PartitaAperta> PartiteAperte(const QDate& dal, const QDate& al);

// The partner a reminder letter goes to: the one of that exact name in the partner book; nothing
// when the book has none of that name (a name that merely holds it is another partner).
struct DestinatarioSollecito {
    QString Nominativo;
    QString Titol;
    QString Via;
    QString Cap;
    QString Citta;
    QString Prov;
};
std::optional<DestinatarioSollecito> CercaDestinatario(const QString& ditta);
// What a reminder asks of the partner of that exact name: its own balance over all its entries,
// when it owes something; nothing when the balance is zero or in the partner's favour.
std::optional<Money> DovutoPerSollecito(const QString& ditta);
