/*
 * Gathers what the report screen offers and turns its choices into passes. distinti reads each
 * list's values from anag, and Combinazioni crosses the checked values, plus the months under
 * Mensile, into Combinazione records. Condizioni builds a WHERE clause whose ? marks meet its
 * bound values in order. The SQL fragments NegozioDellaRiga and SegnoAcquisto, and the two
 * exclusion tests, are shared by the reports that read the register.
 */
#include "reports/SelezioneStampe.h"

#include "db/Database.h"
#include "stock/ElenchiMovimenti.h"

namespace {

QStringList distinti(const char* colonna)
{
    // The column name goes into the SQL text, so only fixed names may be passed. Nulls and empty
    // strings are left out, and the rest are sorted.
    const QString c = QString::fromLatin1(colonna);
    QStringList valori;
    QSqlQuery q = Esegui(QStringLiteral("SELECT DISTINCT %1 FROM anag WHERE %1 IS NOT NULL AND %1 <> '' ORDER BY %1").arg(c));
    while (q.next())
        valori << q.value(0).toString();
    return valori;
}

// One pass with no value, or one per value.
QStringList passi(const QStringList& valori, bool usata)
{
    // Two checked suppliers, with the list in use, give two passes; an unused or unchecked list
    // gives one empty value that does not narrow anything.
    return usata && !valori.isEmpty() ? valori : QStringList{QString()};
}

} // namespace

const char* const NegozioDellaRiga = "(CASE WHEN Tipo = 'ACQUISTO' AND COALESCE(Arrivi, 0) > 0 THEN PuntoV ELSE OrigPV END)";
const char* const SegnoAcquisto = "(CASE WHEN Tipo = 'ACQUISTO' AND COALESCE(Arrivi, 0) < 0 THEN -1 ELSE 1 END)";

ElenchiStampe LeggiElenchiStampe()
{
    ElenchiStampe e;
    e.fornitori = distinti("F1");
    e.marche = distinti("Marca");
    e.categorie = distinti("Categ");
    e.vestibilita = distinti("UDB");
    e.puntiVendita = distinti("PuntoV");
    e.stagioni = distinti("Stagione");
    e.operatori = NomiOperatori();
    // Drops empty operator names from the list's entries.
    e.operatori.removeAll(QString());
    e.collocazioni = distinti("Colloc");
    return e;
}

QString Combinazione::testoSelezione() const
{
    // Empty values keep their place, so two separators meet wherever a list did not narrow.
    QStringList parti{fornitore, stagione, marca, categoria, vestibilita, collocazione};
    if (!mese.isEmpty())
        parti << mese;
    return puntoV + QStringLiteral(": ") + parti.join(QStringLiteral(" - "));
}

QString Combinazione::testoCombinazione() const
{
    QStringList parti{fornitore, stagione, marca, categoria, vestibilita, operatore, collocazione};
    if (!mese.isEmpty())
        parti << mese;
    return parti.join(QStringLiteral(" - "));
}

QList<Mese> MesiDelPeriodo(const QDate& dal, const QDate& al)
{
    static const char* const nomi[] = {"GENNAIO", "FEBBRAIO", "MARZO", "APRILE", "MAGGIO", "GIUGNO",
                                       "LUGLIO", "AGOSTO", "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE"};
    QList<Mese> mesi;
    if (!dal.isValid() || !al.isValid())
        return mesi;
    // Each month starts on the first of dal's month and is cut to the period: day 15 of month 3 to
    // day 10 of month 5 gives days 15–31 of month 3, all of month 4 and days 1–10 of month 5.
    // Invalid ends give no months.
    for (QDate inizio(dal.year(), dal.month(), 1); inizio <= al; inizio = inizio.addMonths(1)) {
        const QDate fine = inizio.addMonths(1).addDays(-1);
        mesi << Mese{QString::fromLatin1(nomi[inizio.month() - 1]) + u' ' + QString::number(inizio.year()),
                     std::max(inizio, dal), std::min(fine, al)};
    }
    return mesi;
}

namespace {

// The first or last date of the register, for an open end of a period split into months.
QDate estremoRegistro(const char* funzione)
{
    const QVariant v = Valore(QStringLiteral("SELECT %1(Data) FROM movimenti").arg(QString::fromLatin1(funzione)));
    // Only the first ten characters are read as an ISO date; an empty register gives a null date.
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QList<Mese> mesiDi(const SelezioneStampe& s)
{
    const QDate dal = s.dal.isValid() ? s.dal : estremoRegistro("MIN");
    const QDate al = s.al.isValid() ? s.al : estremoRegistro("MAX");
    // A register with no rows has no months: the one pass over the whole period finds nothing anyway.
    const QList<Mese> mesi = MesiDelPeriodo(dal, al);
    return mesi.isEmpty() ? QList<Mese>{Mese{QString(), s.dal, s.al}} : mesi;
}

} // namespace

QList<Combinazione> Combinazioni(const SelezioneStampe& s, unsigned d)
{
    // The leading empty store makes the all-stores pass come first, before one pass per checked
    // store.
    QStringList negozi{QString()};
    if (d & PerPuntoV)
        negozi += s.puntiVendita;
    // The number of passes is the product of all the loops: two checked stores, three suppliers
    // and two months give 3 × 3 × 2 = 18 passes.
    const QList<Mese> mesi = (d & PerMese) && s.mensile ? mesiDi(s) : QList<Mese>{Mese{QString(), s.dal, s.al}};
    QList<Combinazione> tutte;
    for (const QString& pv : negozi)
        for (const QString& f : passi(s.fornitori, d & PerFornitore))
            for (const QString& st : passi(s.stagioni, d & PerStagione))
                for (const QString& m : passi(s.marche, d & PerMarca))
                    for (const QString& c : passi(s.categorie, d & PerCategoria))
                        for (const QString& v : passi(s.vestibilita, d & PerVestibilita))
                            for (const QString& o : passi(s.operatori, d & PerOperatore))
                                for (const QString& cl : passi(s.collocazioni, d & PerCollocazione))
                                    for (const Mese& mese : mesi)
                                        tutte << Combinazione{pv, f, st, m, c, v, o, cl, mese.dal, mese.al, mese.nome};
    return tutte;
}

Condizioni& Condizioni::uguale(const char* colonna, const QString& valore)
{
    // The column is pasted into the text, while the value is bound.
    if (!valore.isEmpty())
        aggiungi(QString::fromLatin1(colonna) + QStringLiteral(" = ?"), {valore});
    return *this;
}

Condizioni& Condizioni::aggiungi(const QString& condizione, const QVariantList& valori)
{
    // Conditions and values are appended together so that each ? meets its own value in order.
    parti_ << condizione;
    valori_ += valori;
    return *this;
}

Condizioni& Condizioni::dal(const char* colonna, const QDate& data)
{
    // An invalid date leaves that end open.
    if (data.isValid())
        aggiungi(QString::fromLatin1(colonna) + QStringLiteral(" >= ?"), {data});
    return *this;
}

Condizioni& Condizioni::al(const char* colonna, const QDate& data)
{
    if (data.isValid())
        aggiungi(QString::fromLatin1(colonna) + QStringLiteral(" <= ?"), {data});
    return *this;
}

QString Condizioni::where() const
{
    return parti_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parti_.join(QStringLiteral(" AND "));
}

bool EsclusoPerEsistenza(const OpzioniStampe& o, qlonglong quantita)
{
    // With both options on together, every quantity is left out.
    return (o.soloEsistenti && quantita < 1) || (o.esistenzaMinoreDiUno && quantita > 0);
}

bool EsclusoPerScorta(const OpzioniStampe& o, qlonglong quantita, qlonglong scorta)
{
    // A stock of 2 against a minimum of 3 stays in; a stock of 3 is left out.
    return o.sottoScorta && quantita >= scorta;
}
