/*
 * Keeps the first-note book, table PrimaN. Entries are read into VocePrimaNota with Colonne and
 * leggi() in step, validated, numbered from a counter and inserted, and one entry per document is
 * kept in sync with that document. A registration from the screen becomes an entry through
 * VoceRegistrazione and is checked by ErroreVocePrimaNota; then numbering and insert run in one
 * transaction. Instalments go the same way, all checked before any is written. Totals per list,
 * per partner and grouped by partner feed the balance and reminder functions.
 */
#include "accounts/PrimaNota.h"

#include "db/Database.h"
#include "db/Scansione.h"
#include "tables/Contatori.h"

#include <QHash>

#include <cmath>

namespace {

// The key under which the book's numbering counter is read and advanced.
constexpr int CodiceContatore = 99;

// The columns every reader of the book gets, in the order leggi() takes them.
const QString Colonne =
    QStringLiteral("ID, Data, TipoIn, Ditta, NrDoc, DtDoc, Credito, Debito, Entrate, Uscite, DescMov");

// An invalid date is bound as a null of date type, so the column receives NULL.
QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// "yyyy-mm-dd" as both engines give a date back, read without building a text first.
QDate dataDi(QByteArrayView t)
{
    // Year, month and day are taken from bytes 0 to 3, 5 to 6 and 8 to 9. Separators are not
    // checked, and anything after the tenth byte, such as a time, is ignored. A short text gives
    // an invalid date; a non-digit in a field gives -1 there, and so an invalid date.
    if (t.size() < 10)
        return {};
    const auto numero = [&t](int da, int cifre) {
        int n = 0;
        for (int i = da; i < da + cifre; ++i) {
            const char c = t[i];
            if (c < '0' || c > '9')
                return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    return QDate(numero(0, 4), numero(5, 2), numero(8, 2));
}

// Reasons and partner names repeat row after row: each distinct text is built once and shared,
// which is most of the work of reading a month of a busy book.
class TestiCondivisi {
public:
    // An empty text gives a null string without touching the table.
    QString operator()(QByteArrayView t)
    {
        if (t.isEmpty())
            return {};
        // The lookup key only points at the row's bytes, which spares a copy on every hit. The key
        // stored below is a deep copy, since it must outlive the lookup.
        const QByteArray chiave = QByteArray::fromRawData(t.data(), t.size());
        const auto trovato = visti_.constFind(chiave);
        if (trovato != visti_.cend())
            return *trovato;
        const QString testo = QString::fromUtf8(t.data(), t.size());
        visti_.insert(QByteArray(t.data(), t.size()), testo);
        return testo;
    }

private:
    QHash<QByteArray, QString> visti_;
};

// The cache lives for one call, so sharing spans the rows of that query only. Type and partner go
// through it; document number and note are read directly.
QList<VocePrimaNota> leggi(const QString& sql, const QVariantList& valori)
{
    QList<VocePrimaNota> voci;
    TestiCondivisi condivisi;
    Scorri(sql, valori, [&](const Riga& r) {
        VocePrimaNota v;
        v.ID = r.intero(0);
        v.Data = dataDi(r.utf8(1));
        v.TipoIn = condivisi(r.utf8(2));
        v.Ditta = condivisi(r.utf8(3));
        v.NrDoc = r.testo(4);
        v.DtDoc = dataDi(r.utf8(5));
        v.Credito = Money::fromUnits(r.intero(6));
        v.Debito = Money::fromUnits(r.intero(7));
        v.Entrate = Money::fromUnits(r.intero(8));
        v.Uscite = Money::fromUnits(r.intero(9));
        v.DescMov = r.testo(10);
        voci.append(std::move(v));
    });
    return voci;
}

// The ID is written explicitly: callers take it from NuovoNrPrimaNota before inserting.
Campi campi(const VocePrimaNota& v)
{
    return {
        {QStringLiteral("ID"), v.ID},
        {QStringLiteral("Data"), data(v.Data)},
        {QStringLiteral("TipoIn"), v.TipoIn},
        {QStringLiteral("Ditta"), v.Ditta},
        {QStringLiteral("NrDoc"), v.NrDoc},
        {QStringLiteral("DtDoc"), data(v.DtDoc)},
        {QStringLiteral("Credito"), v.Credito.toDb()},
        {QStringLiteral("Debito"), v.Debito.toDb()},
        {QStringLiteral("Entrate"), v.Entrate.toDb()},
        {QStringLiteral("Uscite"), v.Uscite.toDb()},
        // The note's column keeps 255 characters on every engine.
        {QStringLiteral("DescMov"), v.DescMov.left(255)},
    };
}

void inserisci(VocePrimaNota v)
{
    Inserisci(QStringLiteral("PrimaN"), campi(v));
}

bool uguali(const QString& a, const char* b)
{
    // Blanks around the stored text and letter case do not matter.
    return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The entry a document keeps, by its key; 0 when it has none. The first one, as the book may
// hold a copy written before.
qlonglong voceDelDocumento(const DocumentoPrimaNota& d)
{
    // The key is partner, title, the "number/code" reference and document date. With no match, MIN
    // gives NULL, which reads as 0.
    return Valore(QStringLiteral("SELECT MIN(ID) FROM PrimaN WHERE Ditta = ? AND TipoIn = ? AND NrDoc = ? AND DtDoc = ?"),
                  {d.ditta, d.titolo, RiferimentoDocumento(d.numero, d.codice), data(d.data)})
        .toLongLong();
}

} // namespace

void TotaliPrimaNota::aggiungi(const VocePrimaNota& v)
{
    crediti += v.Credito;
    debiti += v.Debito;
    incassi += v.Entrate;
    pagamenti += v.Uscite;
}

Money TotaliPrimaNota::daIncassare() const
{
    // The distance between credits and collections, whichever is larger: credits 100 and
    // collections 130 give 30.
    const Money m = crediti - incassi;
    return m < Money() ? -m : m;
}

Money TotaliPrimaNota::daPagare() const
{
    const Money m = debiti - pagamenti;
    return m < Money() ? -m : m;
}

TotaliPrimaNota TotaliDi(const QList<VocePrimaNota>& voci)
{
    TotaliPrimaNota t;
    for (const VocePrimaNota& v : voci)
        t.aggiungi(v);
    return t;
}

bool CausalePrimaNota::fattura() const
{
    // Decided by the description alone, trimmed and in any case.
    return uguali(Descr, "FATTURA VENDITA") || uguali(Descr, "FATTURA ACQUISTO");
}

bool CausalePrimaNota::effetti() const
{
    return uguali(Descr, "EMISSIONE EFFETTI") || uguali(Descr, "EFFETTI RICEVUTI");
}

QList<CausalePrimaNota> CausaliPrimaNota()
{
    QList<CausalePrimaNota> causali;
    // Descriptions that are blank after trimming are skipped.
    Scorri(QStringLiteral("SELECT Descr, Tipo FROM causpriman ORDER BY ID"), {}, [&](const Riga& r) {
        const QString descrizione = r.testo(0).trimmed();
        if (!descrizione.isEmpty())
            causali.append({descrizione, r.testo(1).trimmed()});
    });
    return causali;
}

QStringList NominativiClienti()
{
    QStringList nomi;
    // Blank names are skipped; the kept ones stay untrimmed, ordered by name then ID.
    Scorri(QStringLiteral("SELECT Nominativo FROM Clienti ORDER BY Nominativo, ID"), {}, [&](const Riga& r) {
        const QString nome = r.testo(0);
        if (!nome.trimmed().isEmpty())
            nomi << nome;
    });
    return nomi;
}

QList<VocePrimaNota> CercaPrimaNota(const FiltriPrimaNota& f)
{
    // Each filter adds its condition and its value together, so placeholders and values stay in
    // the same order. A blank or invalid filter is dropped, and with none the whole book is read.
    // The partner is matched as a substring, type and number exactly, and dates inclusively.
    QStringList condizioni;
    QVariantList valori;
    if (const QString ditta = f.ditta.trimmed(); !ditta.isEmpty()) {
        condizioni << SimileA(QStringLiteral("Ditta"));
        valori << ModelloContiene(ditta);
    }
    if (const QString tipo = f.tipo.trimmed(); !tipo.isEmpty()) {
        condizioni << QStringLiteral("TipoIn = ?");
        valori << tipo;
    }
    if (const QString numero = f.nrDoc.trimmed(); !numero.isEmpty()) {
        condizioni << QStringLiteral("NrDoc = ?");
        valori << numero;
    }
    if (f.dal.isValid()) {
        condizioni << QStringLiteral("Data >= ?");
        valori << f.dal;
    }
    if (f.al.isValid()) {
        condizioni << QStringLiteral("Data <= ?");
        valori << f.al;
    }
    QString sql = QStringLiteral("SELECT ") + Colonne + QStringLiteral(" FROM PrimaN");
    if (!condizioni.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    return leggi(sql + QStringLiteral(" ORDER BY Data, ID"), valori);
}

QList<VocePrimaNota> SchedaPartner(const QString& ditta)
{
    // Matches the exact partner name, trimmed, ordered by document date and number for the
    // partner's card.
    return leggi(QStringLiteral("SELECT ") + Colonne + QStringLiteral(" FROM PrimaN WHERE Ditta = ? ORDER BY DtDoc, NrDoc, ID"),
                 {ditta.trimmed()});
}

qlonglong ProssimoNrPrimaNota()
{
    // Shows the number the next registration would get, without advancing the counter; with no
    // counter stored, it is 1.
    return LeggiContatore(CodiceContatore).value_or(0) + 1;
}

qlonglong NuovoNrPrimaNota()
{
    Transazione t;
    qlonglong numero = AvanzaContatore(CodiceContatore).value_or(0);
    // Runs only when the advanced number already belongs to an entry. The UPDATE only ever raises
    // the stored number to the highest ID, never lowers it, and the counter is then advanced again
    // from there, for example from 57 when entries reach 57.
    if (Valore(QStringLiteral("SELECT 1 FROM PrimaN WHERE ID = ?"), {numero}).isValid()) {
        // The counter was set back under numbers in use: it goes on from the highest, in one statement.
        Esegui(QStringLiteral("UPDATE NumDoc SET NrPN = (SELECT MAX(ID) FROM PrimaN) "
                              "WHERE COALESCE(NrPN, 0) < (SELECT MAX(ID) FROM PrimaN)"));
        numero = AvanzaContatore(CodiceContatore).value_or(0);
    }
    t.conferma();
    return numero;
}

VocePrimaNota VoceRegistrazione(const RegistrazionePrimaNota& r)
{
    // Data takes the registration's dataDocumento, and DtDoc takes its data. Credit and debit are
    // kept only for an invoice reason. The amount goes to collections or to payments as the reason
    // says, and to neither otherwise; missing amounts become zero.
    VocePrimaNota v;
    v.Data = r.dataDocumento;
    v.TipoIn = r.causale.Descr.trimmed();
    v.Ditta = r.ditta.trimmed();
    v.NrDoc = r.nrDoc.trimmed();
    v.DtDoc = r.data;
    if (r.causale.fattura()) {
        v.Credito = r.credito.value_or(Money());
        v.Debito = r.debito.value_or(Money());
    }
    const Money importo = r.importo.value_or(Money());
    if (r.causale.entrata())
        v.Entrate = importo;
    else if (r.causale.uscita())
        v.Uscite = importo;
    v.DescMov = r.note.trimmed();
    return v;
}

namespace {

QString testoLungo(const QString& campo, const QString& testo, int larghezza)
{
    // Empty when the text fits: a width of 30 accepts 30 characters and reports 31.
    if (testo.size() <= larghezza)
        return {};
    return QStringLiteral("IL CAMPO %1 E' TROPPO LUNGO: AL MASSIMO %2 CARATTERI (NE HA %3)").arg(campo).arg(larghezza).arg(testo.size());
}

QString importoFuori(const QString& campo, Money importo)
{
    // Both bounds are inclusive and symmetric around zero.
    if (importo <= ImportoMassimoPrimaNota && importo >= -ImportoMassimoPrimaNota)
        return {};
    return QStringLiteral("L'IMPORTO %1 SUPERA IL MASSIMO REGISTRABILE (%2)").arg(campo, ImportoMassimoPrimaNota.toString(2));
}

QString dataFuori(const QString& campo, const QDate& d)
{
    // An invalid date is not an error here; a valid one must fall within the two bounds,
    // inclusive.
    if (!d.isValid() || (d >= PrimaDataPrimaNota && d <= UltimaDataPrimaNota))
        return {};
    return QStringLiteral("LA DATA %1 DEVE ESSERE TRA IL %2 E IL %3")
        .arg(campo, PrimaDataPrimaNota.toString(QStringLiteral("dd/MM/yyyy")), UltimaDataPrimaNota.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

QString ErroreVocePrimaNota(const VocePrimaNota& v)
{
    // All checks are computed, and the first non-empty one in this order is returned: widths, then
    // amounts, then dates.
    const QString errori[] = {
        testoLungo(QStringLiteral("DITTA"), v.Ditta, LarghezzaDitta),
        testoLungo(QStringLiteral("TIPO MOVIMENTO"), v.TipoIn, LarghezzaTipoIn),
        testoLungo(QStringLiteral("NR DOCUMENTO"), v.NrDoc, LarghezzaNrDoc),
        testoLungo(QStringLiteral("NOTE"), v.DescMov, LarghezzaDescMov),
        importoFuori(QStringLiteral("CREDITO"), v.Credito),
        importoFuori(QStringLiteral("DEBITO"), v.Debito),
        importoFuori(QStringLiteral("INCASSO"), v.Entrate),
        importoFuori(QStringLiteral("PAGAMENTO"), v.Uscite),
        dataFuori(QStringLiteral("DOCUMENTO"), v.Data),
        dataFuori(QStringLiteral("DEL MOVIMENTO"), v.DtDoc),
    };
    for (const QString& e : errori)
        if (!e.isEmpty())
            return e;
    return {};
}

EsitoRegistrazione Registra(const RegistrazionePrimaNota& r, qlonglong* numero, QString* errore)
{
    // Without a reason or an amount, nothing is checked or written. The number is taken inside the
    // same transaction as the insert; numero and errore may be null.
    if (r.causale.Descr.trimmed().isEmpty() || !r.importo)
        return EsitoRegistrazione::MancanoDati;
    VocePrimaNota v = VoceRegistrazione(r);
    if (const QString e = ErroreVocePrimaNota(v); !e.isEmpty()) {
        if (errore)
            *errore = e;
        return EsitoRegistrazione::NonValida;
    }
    Transazione t;
    v.ID = NuovoNrPrimaNota();
    inserisci(v);
    t.conferma();
    if (numero)
        *numero = v.ID;
    return EsitoRegistrazione::Registrata;
}

MancaPerEffetti Mancante(const RegistrazionePrimaNota& r, const Effetti& e)
{
    // Checks run in order and the first gap is reported; either credit or debit is enough.
    if (r.ditta.trimmed().isEmpty())
        return MancaPerEffetti::Ditta;
    if (r.nrDoc.trimmed().isEmpty())
        return MancaPerEffetti::NrDoc;
    if (!r.credito && !r.debito)
        return MancaPerEffetti::Credito;
    if (e.tipo.trimmed().isEmpty())
        return MancaPerEffetti::Tipo;
    if (e.numeroRate <= 0)
        return MancaPerEffetti::NumeroRate;
    if (e.intervalloGiorni <= 0)
        return MancaPerEffetti::Intervallo;
    if (!e.importoRata)
        return MancaPerEffetti::ImportoRata;
    return MancaPerEffetti::Niente;
}

QDate PrimaScadenzaProposta(const QDate& dataLavoro)
{
    return dataLavoro.addDays(30);
}

std::optional<Money> RataProposta(const RegistrazionePrimaNota& r, int numeroRate)
{
    std::optional<Money> rata;
    // When both are positive the debit wins, being assigned last; with neither positive the result
    // is empty.
    if (r.credito && *r.credito > Money())
        rata = r.credito->divided(numeroRate).rounded(2);
    if (r.debito && *r.debito > Money())
        rata = r.debito->divided(numeroRate).rounded(2);
    return rata;
}

QList<VocePrimaNota> VociEffetti(const RegistrazionePrimaNota& r, const Effetti& e)
{
    QList<VocePrimaNota> voci;
    // Each instalment is a copy of the registration carrying the instalment amount and the kind of
    // bill as its note.
    RegistrazionePrimaNota rata = r;
    rata.importo = e.importoRata;
    rata.note = e.tipo;
    // An instalment keeps neither the document's credit nor its debit: those stay on the invoice.
    rata.credito.reset();
    rata.debito.reset();
    for (int i = 0; i < e.numeroRate; ++i) {
        VocePrimaNota v = VoceRegistrazione(rata);
        // Due days run from the first at fixed steps: three instalments every 30 days fall on the
        // first day, then 30 and 60 days later. The product is widened to 64 bits before
        // multiplying.
        v.Data = e.primaScadenza.addDays(qint64(i) * e.intervalloGiorni);
        voci.append(std::move(v));
    }
    return voci;
}

MancaPerEffetti RegistraEffetti(const RegistrazionePrimaNota& r, const Effetti& e, QList<qlonglong>* numeri, QString* errore)
{
    if (const MancaPerEffetti manca = Mancante(r, e); manca != MancaPerEffetti::Niente)
        return manca;
    // Every instalment is validated before any is numbered, so a bad one means nothing is written.
    const QList<VocePrimaNota> voci = VociEffetti(r, e);
    for (const VocePrimaNota& v : voci)
        if (const QString motivo = ErroreVocePrimaNota(v); !motivo.isEmpty()) {
            if (errore)
                *errore = motivo;
            return MancaPerEffetti::NonValida;
        }
    QList<qlonglong> presi;
    Transazione t;
    // All numbering and inserts share one transaction; numeri receives the IDs in due order.
    for (VocePrimaNota v : voci) {
        v.ID = NuovoNrPrimaNota();
        inserisci(v);
        presi << v.ID;
    }
    t.conferma();
    if (numeri)
        *numeri = presi;
    return MancaPerEffetti::Niente;
}

bool EliminaVocePrimaNota(qlonglong id)
{
    // True only when a row was actually removed.
    return Esegui(QStringLiteral("DELETE FROM PrimaN WHERE ID = ?"), {id}).numRowsAffected() > 0;
}

QString RiferimentoDocumento(qlonglong numero, const QString& codice)
{
    // For example 15 and "A" give "15/A", the form NrDoc stores for documents.
    return QString::number(numero) + u'/' + codice;
}

qlonglong RegistraDocumentoInPrimaNota(const DocumentoPrimaNota& d, const std::optional<DocumentoPrimaNota>& precedente)
{
    Transazione t;
    // A document whose partner, title, number or date changed is found under its previous key,
    // when one is given.
    const qlonglong esistente = voceDelDocumento(precedente.value_or(d));
    if (esistente != 0) {
        // The entry keeps the day it was booked on; only the document's own date follows.
        Esegui(QStringLiteral("UPDATE PrimaN SET TipoIn = ?, Ditta = ?, NrDoc = ?, DtDoc = ?, Credito = ?, "
                              "Debito = ?, Entrate = 0, Uscite = 0, DescMov = '' WHERE ID = ?"),
               {d.titolo, d.ditta, RiferimentoDocumento(d.numero, d.codice), data(d.data), d.credito().toDb(),
                d.debito().toDb(), esistente});
        t.conferma();
        return esistente;
    }
    // A new entry is booked on the document's own date, for both Data and DtDoc.
    VocePrimaNota v;
    v.ID = NuovoNrPrimaNota();
    v.Data = v.DtDoc = d.data;
    v.TipoIn = d.titolo;
    v.Ditta = d.ditta;
    v.NrDoc = RiferimentoDocumento(d.numero, d.codice);
    v.Credito = d.credito();
    v.Debito = d.debito();
    inserisci(v);
    t.conferma();
    return v.ID;
}

bool EliminaDocumentoDaPrimaNota(const DocumentoPrimaNota& d)
{
    Transazione t;
    // Only the lowest-numbered entry under the document's key is deleted; the result says whether
    // there was one.
    const qlonglong id = voceDelDocumento(d);
    const bool cera = id != 0 && EliminaVocePrimaNota(id);
    t.conferma();
    return cera;
}

namespace {

// A sum of ten-thousandths, held at the largest amount beyond which it cannot be told apart.
Money somma(const QString& testo)
{
    // The engine's sum arrives as text, and a NULL sum reads as 0. Clamping to ±9e18 keeps the
    // conversion inside the signed 64-bit range, whose limit lies a little above that.
    const double v = std::round(testo.toDouble());
    constexpr double limite = 9.0e18;
    return Money::fromUnits(v > limite ? std::int64_t(limite) : v < -limite ? -std::int64_t(limite) : std::int64_t(v));
}

} // namespace

QList<PartitaAperta> PartiteAperte(const QDate& dal, const QDate& al)
{
    QStringList condizioni;
    QVariantList valori;
    // Date bounds are optional and inclusive; both apply to the booking date, Data.
    if (dal.isValid()) {
        condizioni << QStringLiteral("Data >= ?");
        valori << dal;
    }
    if (al.isValid()) {
        condizioni << QStringLiteral("Data <= ?");
        valori << al;
    }
    // Summed as floating point: exact to the ten-thousandth up to 900 billion euro a partner, and
    // a book holding entries past anything a shop books (typed before amounts were bounded)
    // still lists, where whole 64-bit sums overflow on either engine.
    QString sql = QStringLiteral(
        "SELECT Ditta, COUNT(ID), SUM(CAST(Credito AS DOUBLE PRECISION)), SUM(CAST(Debito AS DOUBLE PRECISION)), "
        "SUM(CAST(Entrate AS DOUBLE PRECISION)), SUM(CAST(Uscite AS DOUBLE PRECISION)) FROM PrimaN");
    if (!condizioni.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    // One row per partner name, with its entry count and the four sums, in name order.
    sql += QStringLiteral(" GROUP BY Ditta ORDER BY Ditta");
    QList<PartitaAperta> partite;
    Scorri(sql, valori, [&](const Riga& r) {
        PartitaAperta p;
        p.Ditta = r.testo(0);
        p.registrazioni = r.intero(1);
        p.totali.crediti = somma(r.testo(2));
        p.totali.debiti = somma(r.testo(3));
        p.totali.incassi = somma(r.testo(4));
        p.totali.pagamenti = somma(r.testo(5));
        partite.append(std::move(p));
    });
    return partite;
}

std::optional<DestinatarioSollecito> CercaDestinatario(const QString& ditta)
{
    // A blank name finds nothing. Otherwise the row with the lowest ID and exactly that name,
    // trimmed, is used.
    const QString nome = ditta.trimmed();
    if (nome.isEmpty())
        return std::nullopt;
    std::optional<DestinatarioSollecito> trovato;
    Scorri(QStringLiteral("SELECT Nominativo, Titol, Via, Cap, Citta, Prov FROM Clienti WHERE Nominativo = ? ORDER BY ID LIMIT 1"),
           {nome}, [&](const Riga& r) {
               trovato = DestinatarioSollecito{r.testo(0), r.testo(1), r.testo(2), r.testo(3), r.testo(4), r.testo(5)};
           });
    return trovato;
}

std::optional<Money> DovutoPerSollecito(const QString& ditta)
{
    const QString nome = ditta.trimmed();
    if (nome.isEmpty())
        return std::nullopt;
    // Only a positive balance on the partner's card is worth a reminder; zero or below gives none.
    const Money saldo = TotaliDi(SchedaPartner(nome)).saldo();
    if (saldo <= Money())
        return std::nullopt;
    return saldo;
}
