/*
 * Reads and writes rows in bulk along one of two paths, chosen by whether ManigliaSQLite gives a
 * handle. With a handle, statements are prepared and stepped directly on the SQLite library;
 * without one, they go through QSqlQuery and Esegui. Scorri wraps the current row in a Riga
 * adapter (RigaSQLite over the stepping statement, RigaQt over the forward-only query) and passes
 * the same object to the callback for every row. InserimentoMultiplo and AggiornamentoMultiplo
 * build their private state in the constructor. On the Qt paths, rows wait until svuota or
 * concludi writes them, so those calls must come before the written rows are read.
 */
#include "db/Scansione.h"

#include "db/Database.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <vector>
#include <QSqlError>
#include <sqlite3.h>

namespace {

// Reads the current row in place: each call asks the library for a column of the row that
// sqlite3_step last produced, so the object is only meaningful between steps of a statement that
// is still alive.
class RigaSQLite : public Riga {
public:
    explicit RigaSQLite(sqlite3_stmt* istruzione) : s_(istruzione) {}
    bool nullo(int c) const override { return sqlite3_column_type(s_, c) == SQLITE_NULL; }
    qlonglong intero(int c) const override { return sqlite3_column_int64(s_, c); }
    QString testo(int c) const override
    {
        const QByteArrayView t = utf8(c);
        return QString::fromUtf8(t.data(), t.size());
    }
    QByteArrayView utf8(int c) const override
    {
        // A NULL column gives a null pointer and so an empty view; otherwise the bytes belong to
        // the library and stay valid only until the next step.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
        return t ? QByteArrayView(t, sqlite3_column_bytes(s_, c)) : QByteArrayView();
    }

private:
    sqlite3_stmt* s_;
};

// Holds a reference to the query, so it must not outlive q; one object serves every row, reading
// whatever row q.next() made current.
class RigaQt : public Riga {
public:
    explicit RigaQt(const QSqlQuery& q) : q_(q) {}
    bool nullo(int c) const override { return q_.isNull(c); }
    qlonglong intero(int c) const override { return q_.value(c).toLongLong(); }
    QString testo(int c) const override
    {
        const QVariant v = q_.value(c);
        // Qt's driver can return a date column as a QDate; it is formatted as yyyy-MM-dd, so testo
        // gives the same shape on both paths.
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
    }
    QByteArrayView utf8(int c) const override
    {
        // The buffers grow to the highest column asked for, and each call overwrites only its own
        // column's buffer, which is why a view holds until that same column is read again.
        if (std::size_t(c) >= colonne_.size())
            colonne_.resize(std::size_t(c) + 1);
        colonne_[std::size_t(c)] = testo(c).toUtf8();
        return colonne_[std::size_t(c)];
    }

private:
    const QSqlQuery& q_;
    // One buffer per column, so that the texts of several columns of a row can be held at once.
    mutable std::vector<QByteArray> colonne_;
};

using IstruzioneSQLite = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Compiles one statement on the raw handle, passing the explicit byte length of the UTF-8 text. A
// failure throws with the library's message and no code. The returned pointer finalizes the
// statement when it goes out of scope, including when a later step throws.
IstruzioneSQLite prepara(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray testo = sql.toUtf8();
    if (sqlite3_prepare_v2(db, testo.constData(), int(testo.size()), &s, nullptr) != SQLITE_OK)
        throw ErroreDatabase(QString::fromUtf8(sqlite3_errmsg(db)));
    return IstruzioneSQLite(s, sqlite3_finalize);
}

// Binds one value at a 1-based position. Null binds as NULL, Int and LongLong as 64-bit integers,
// and every other type (doubles included) as text, with dates as yyyy-MM-dd. SQLITE_TRANSIENT
// makes the library copy the bytes, which is needed because t ends with the branch.
void collega(sqlite3_stmt* s, int posizione, const QVariant& valore)
{
    const QVariant v = ValoreLegabile(valore);
    if (v.isNull()) {
        sqlite3_bind_null(s, posizione);
    } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
        sqlite3_bind_int64(s, posizione, v.toLongLong());
    } else {
        const QByteArray t = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8() : v.toString().toUtf8();
        sqlite3_bind_text(s, posizione, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
}

} // namespace

void Scorri(const QString& sql, const QVariantList& valori, const std::function<void(const Riga&)>& perRiga)
{
    // With the shared library, rows come straight from sqlite3_step. Any result other than
    // SQLITE_DONE at the end throws, after the rows already delivered to perRiga.
    if (sqlite3* db = ManigliaSQLite()) {
        const IstruzioneSQLite s = prepara(db, sql);
        for (int i = 0; i < valori.size(); ++i)
            collega(s.get(), i + 1, valori[i]);
        const RigaSQLite riga(s.get());
        int esito;
        while ((esito = sqlite3_step(s.get())) == SQLITE_ROW)
            perRiga(riga);
        if (esito != SQLITE_DONE)
            throw ErroreDatabase(QString::fromUtf8(sqlite3_errmsg(db)));
        return;
    }
    QSqlQuery q(connessione());
    // Forward-only: the query moves through the rows once and never back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErroreDatabase(CausaInItaliano(q.lastError().nativeErrorCode(), q.lastError().text()), q.lastError().nativeErrorCode());
    for (const QVariant& v : valori)
        q.addBindValue(ValoreLegabile(v));
    if (!q.exec())
        throw ErroreDatabase(CausaInItaliano(q.lastError().nativeErrorCode(), q.lastError().text()), q.lastError().nativeErrorCode());
    const RigaQt riga(q);
    while (q.next())
        perRiga(riga);
}

// perIstruzione is the number of rows per multi-row INSERT on the Qt path; valori holds the
// pending rows' values flat, in order, and righe counts those rows. db and inserisci are set only
// when the library is shared.
struct InserimentoMultiplo::Privato {
    QString tabella;
    QStringList colonne;
    int perIstruzione = 200;
    QVariantList valori;
    int righe = 0;
    sqlite3* db = nullptr;
    IstruzioneSQLite inserisci{nullptr, sqlite3_finalize};
};

InserimentoMultiplo::InserimentoMultiplo(QString tabella, QStringList colonne)
    : d_(std::make_unique<Privato>())
{
    d_->tabella = std::move(tabella);
    d_->colonne = std::move(colonne);
    // One row's group of placeholders: three columns give (?,?,?).
    const QString una = u'(' + QStringList(d_->colonne.size(), QStringLiteral("?")).join(u',') + u')';
    d_->db = ManigliaSQLite();
    if (d_->db) {
        // With the library, the single-row statement is prepared once here and reused for every
        // row.
        d_->inserisci = prepara(d_->db, QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(d_->tabella, d_->colonne.join(u','), una));
        return;
    }
    // Qt's SQLite driver looks every parameter up by position in a list as long as the statement's:
    // there a statement keeps to a few hundred parameters.
    if (motore() == Motore::SQLite)
        d_->perIstruzione = std::max<int>(1, 256 / std::max<int>(1, int(d_->colonne.size())));
}

InserimentoMultiplo::~InserimentoMultiplo() = default;

// The values in riga follow the constructor's column order. On the library path each row is
// written at once. The reset and clear_bindings run before the result is checked, so the statement
// can be reused after either outcome. This error carries the library's numeric result code.
void InserimentoMultiplo::aggiungi(const QVariantList& riga)
{
    if (d_->db) {
        sqlite3_stmt* s = d_->inserisci.get();
        for (int i = 0; i < riga.size(); ++i)
            collega(s, i + 1, riga[i]);
        const int esito = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (esito != SQLITE_DONE)
            throw ErroreDatabase(QString::fromUtf8(sqlite3_errmsg(d_->db)), QString::number(sqlite3_errcode(d_->db)));
        return;
    }
    // On the other paths rows queue up; when perIstruzione of them are pending, they go out as one
    // statement.
    d_->valori << riga;
    if (++d_->righe == d_->perIstruzione)
        svuota();
}

// Writes the pending rows as one INSERT with one placeholder group per row: 2 rows of 3 columns
// bind 6 values. On the library path aggiungi never raises righe, so this returns at once.
void InserimentoMultiplo::svuota()
{
    if (d_->righe == 0)
        return;
    const QString una = u'(' + QStringList(d_->colonne.size(), QStringLiteral("?")).join(u',') + u')';
    Esegui(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(d_->tabella, d_->colonne.join(u','), QStringList(d_->righe, una).join(u',')),
           d_->valori);
    // The queue is emptied only after Esegui returns; if Esegui throws, the pending rows stay
    // queued.
    d_->valori.clear();
    d_->righe = 0;
}

namespace {

// On a server the rows go in batches, each column as one array: one statement of a few
// parameters updates thousands of rows, where a parameter per value would be formatted and
// sent one by one.
constexpr int RighePerAggiornamento = 5000;

// A value as an element of an array literal; the server reads it as the column's own type.
QString elementoArray(const QVariant& valore)
{
    // Builds one element of a PostgreSQL array literal. A null stays an unquoted NULL; every other
    // value is quoted, with backslashes and double quotes escaped, so a"b becomes "a\"b". Doubles
    // keep 17 significant digits, so the text reads back as the same double.
    const QVariant v = ValoreLegabile(valore);
    if (v.isNull())
        return QStringLiteral("NULL");
    QString testo = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
        : v.typeId() == QMetaType::Double      ? QString::number(v.toDouble(), 'g', 17)
                                               : v.toString();
    testo.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + testo + u'"';
}

} // namespace

// Exactly one path is set up: aggiorna when the library is shared, appoggio on SQLite through Qt,
// and aggiornaLotto with elementi on the server.
struct AggiornamentoMultiplo::Privato {
    QString tabella;
    QString chiave;
    QStringList colonne;
    sqlite3* db = nullptr;
    IstruzioneSQLite aggiorna{nullptr, sqlite3_finalize};
    // Where Qt brings its own SQLite: a staging table and one update.
    std::unique_ptr<InserimentoMultiplo> appoggio;
    // On a server: the statement for one batch, and the batch's elements, key first, column by column.
    QString aggiornaLotto;
    std::vector<QStringList> elementi;
    int righe = 0;

    // Each column's elements are joined into one array literal such as {"1","2"} and bound as one
    // parameter. The parameter count is therefore the key plus the columns, whatever the batch
    // size. The column lists are emptied for the next batch.
    void scriviLotto()
    {
        if (righe == 0)
            return;
        QVariantList array;
        for (QStringList& colonna : elementi) {
            array << QString(u'{' + colonna.join(u',') + u'}');
            colonna.clear();
        }
        Esegui(aggiornaLotto, array);
        righe = 0;
    }
};

AggiornamentoMultiplo::AggiornamentoMultiplo(QString tabella, QString chiave, QStringList colonne)
    : d_(std::make_unique<Privato>())
{
    d_->tabella = std::move(tabella);
    d_->chiave = std::move(chiave);
    d_->colonne = std::move(colonne);
    QStringList assegna;
    for (const QString& c : d_->colonne)
        assegna << c + QStringLiteral(" = ?");
    d_->db = ManigliaSQLite();
    if (d_->db) {
        d_->aggiorna = prepara(d_->db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(d_->tabella, assegna.join(u','), d_->chiave));
        return;
    }
    if (motore() == Motore::SQLite) {
        // Any table of that name is dropped first. WHERE 1 = 0 gives a staging table with the key
        // and the columns and no rows.
        Esegui(QStringLiteral("DROP TABLE IF EXISTS tmp_aggiornamento"));
        Esegui(QStringLiteral("CREATE TEMP TABLE tmp_aggiornamento AS SELECT %1, %2 FROM %3 WHERE 1 = 0")
                   .arg(d_->chiave, d_->colonne.join(u','), d_->tabella));
        d_->appoggio = std::make_unique<InserimentoMultiplo>(QStringLiteral("tmp_aggiornamento"), QStringList{d_->chiave} + d_->colonne);
        return;
    }
    // Reads each column's declared type, as format_type spells it, from the server's catalogue, so
    // that each array parameter can be cast to an array of that type.
    QHash<QString, QString> tipi;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute "
                                             "WHERE attrelid = ?::regclass AND attnum > 0 AND NOT attisdropped"),
                              {d_->tabella});
         q.next();)
        tipi.insert(q.value(0).toString(), q.value(1).toString());
    const QStringList nomi = QStringList{d_->chiave} + d_->colonne;
    QStringList array;
    for (const QString& nome : nomi) {
        // Unquoted names sit in the catalogue in lower case, hence toLower. A name that is not
        // found throws before anything is written.
        const QString tipo = tipi.value(nome.toLower());
        if (tipo.isEmpty())
            throw ErroreDatabase(QStringLiteral("colonna %1 assente nella tabella %2").arg(nome, d_->tabella));
        array << QStringLiteral("?::%1[]").arg(tipo);
    }
    assegna.clear();
    for (const QString& c : d_->colonne)
        assegna << QStringLiteral("%1 = v.%1").arg(c);
    // unnest turns the arrays into rows v(key, columns...), which are joined to the table on the
    // key. For table T, key ID and one column A: UPDATE T SET A = v.A FROM
    // unnest(?::type[],?::type[]) AS v(ID,A) WHERE T.ID = v.ID.
    d_->aggiornaLotto = QStringLiteral("UPDATE %1 SET %2 FROM unnest(%3) AS v(%4) WHERE %1.%5 = v.%5")
                            .arg(d_->tabella, assegna.join(u','), array.join(u','), nomi.join(u','), d_->chiave);
    d_->elementi.resize(std::size_t(nomi.size()));
}

AggiornamentoMultiplo::~AggiornamentoMultiplo() = default;

void AggiornamentoMultiplo::aggiungi(const QVariant& chiave, const QVariantList& valori)
{
    if (d_->appoggio) {
        d_->appoggio->aggiungi(QVariantList{chiave} + valori);
        return;
    }
    if (!d_->db) {
        d_->elementi[0] << elementoArray(chiave);
        // On the server path, values beyond the declared columns are not used.
        for (int i = 0; i < valori.size() && i + 1 < int(d_->elementi.size()); ++i)
            d_->elementi[std::size_t(i + 1)] << elementoArray(valori[i]);
        if (++d_->righe == RighePerAggiornamento)
            d_->scriviLotto();
        return;
    }
    // Values are bound first and the key last, matching the statement's SET a = ?, b = ? ... WHERE
    // key = ?.
    sqlite3_stmt* s = d_->aggiorna.get();
    for (int i = 0; i < valori.size(); ++i)
        collega(s, i + 1, valori[i]);
    collega(s, int(valori.size()) + 1, chiave);
    const int esito = sqlite3_step(s);
    sqlite3_reset(s);
    if (esito != SQLITE_DONE)
        throw ErroreDatabase(QString::fromUtf8(sqlite3_errmsg(d_->db)));
}

// Finishes the work. On the server it sends the last partial batch. On SQLite through Qt it
// flushes the staging rows, applies them with one UPDATE ... FROM joined on the key, and drops the
// staging table. On the library path nothing is pending.
void AggiornamentoMultiplo::concludi()
{
    if (!d_->appoggio) {
        if (!d_->db)
            d_->scriviLotto();
        return;
    }
    d_->appoggio->svuota();
    QStringList assegna;
    for (const QString& c : d_->colonne)
        assegna << QStringLiteral("%1 = a.%1").arg(c);
    Esegui(QStringLiteral("UPDATE %1 SET %2 FROM tmp_aggiornamento a WHERE %1.%3 = a.%3").arg(d_->tabella, assegna.join(u','), d_->chiave));
    Esegui(QStringLiteral("DROP TABLE tmp_aggiornamento"));
}
