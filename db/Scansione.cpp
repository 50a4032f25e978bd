#include "db/Scansione.h"

#include "db/Database.h"

#include <QDate>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace {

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
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
        return t ? QByteArrayView(t, sqlite3_column_bytes(s_, c)) : QByteArrayView();
    }

private:
    sqlite3_stmt* s_;
};

class RigaQt : public Riga {
public:
    explicit RigaQt(const QSqlQuery& q) : q_(q) {}
    bool nullo(int c) const override { return q_.isNull(c); }
    qlonglong intero(int c) const override { return q_.value(c).toLongLong(); }
    QString testo(int c) const override
    {
        const QVariant v = q_.value(c);
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
    }
    QByteArrayView utf8(int c) const override
    {
        ultimo_ = testo(c).toUtf8();
        return ultimo_;
    }

private:
    const QSqlQuery& q_;
    mutable QByteArray ultimo_;
};

sqlite3* maniglia()
{
    const QVariant v = connessione().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

using IstruzioneSQLite = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

IstruzioneSQLite prepara(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray testo = sql.toUtf8();
    if (sqlite3_prepare_v2(db, testo.constData(), int(testo.size()), &s, nullptr) != SQLITE_OK)
        throw ErroreDatabase(QString::fromUtf8(sqlite3_errmsg(db)));
    return IstruzioneSQLite(s, sqlite3_finalize);
}

void collega(sqlite3_stmt* s, int posizione, const QVariant& v)
{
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
    if (sqlite3* db = maniglia()) {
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
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErroreDatabase(q.lastError().text());
    for (const QVariant& v : valori)
        q.addBindValue(v);
    if (!q.exec())
        throw ErroreDatabase(q.lastError().text());
    const RigaQt riga(q);
    while (q.next())
        perRiga(riga);
}

InserimentoMultiplo::InserimentoMultiplo(QString tabella, QStringList colonne)
    : tabella_(std::move(tabella)), colonne_(std::move(colonne))
{
}

void InserimentoMultiplo::aggiungi(const QVariantList& riga)
{
    valori_ << riga;
    if (++righe_ == PerIstruzione)
        svuota();
}

void InserimentoMultiplo::svuota()
{
    if (righe_ == 0)
        return;
    const QString una = u'(' + QStringList(colonne_.size(), QStringLiteral("?")).join(u',') + u')';
    Esegui(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(tabella_, colonne_.join(u','), QStringList(righe_, una).join(u',')), valori_);
    valori_.clear();
    righe_ = 0;
}

struct AggiornamentoMultiplo::Privato {
    QString tabella;
    QString chiave;
    QStringList colonne;
    sqlite3* db = nullptr;
    IstruzioneSQLite aggiorna{nullptr, sqlite3_finalize};
    std::unique_ptr<InserimentoMultiplo> appoggio;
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
    d_->db = maniglia();
    if (d_->db) {
        d_->aggiorna = prepara(d_->db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(d_->tabella, assegna.join(u','), d_->chiave));
        return;
    }
    Esegui(QStringLiteral("DROP TABLE IF EXISTS tmp_aggiornamento"));
    Esegui(QStringLiteral("CREATE TEMP TABLE tmp_aggiornamento AS SELECT %1, %2 FROM %3 WHERE 1 = 0")
               .arg(d_->chiave, d_->colonne.join(u','), d_->tabella));
    d_->appoggio = std::make_unique<InserimentoMultiplo>(QStringLiteral("tmp_aggiornamento"), QStringList{d_->chiave} + d_->colonne);
}

AggiornamentoMultiplo::~AggiornamentoMultiplo() = default;

void AggiornamentoMultiplo::aggiungi(const QVariant& chiave, const QVariantList& valori)
{
    if (d_->appoggio) {
        d_->appoggio->aggiungi(QVariantList{chiave} + valori);
        return;
    }
    sqlite3_stmt* s = d_->aggiorna.get();
    for (int i = 0; i < valori.size(); ++i)
        collega(s, i + 1, valori[i]);
    collega(s, int(valori.size()) + 1, chiave);
    const int esito = sqlite3_step(s);
    sqlite3_reset(s);
    if (esito != SQLITE_DONE)
        throw ErroreDatabase(QString::fromUtf8(sqlite3_errmsg(d_->db)));
}

void AggiornamentoMultiplo::concludi()
{
    if (!d_->appoggio)
        return;
    d_->appoggio->svuota();
    QStringList assegna;
    for (const QString& c : d_->colonne)
        assegna << QStringLiteral("%1 = a.%1").arg(c);
    Esegui(QStringLiteral("UPDATE %1 SET %2 FROM tmp_aggiornamento a WHERE %1.%3 = a.%3").arg(d_->tabella, assegna.join(u','), d_->chiave));
    Esegui(QStringLiteral("DROP TABLE tmp_aggiornamento"));
}
