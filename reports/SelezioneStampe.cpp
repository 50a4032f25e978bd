#include "reports/SelezioneStampe.h"

#include "db/Database.h"
#include "stock/ElenchiMovimenti.h"

namespace {

QStringList distinti(const char* colonna)
{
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
    e.operatori.removeAll(QString());
    e.collocazioni = distinti("Colloc");
    return e;
}

QString Combinazione::testoSelezione() const
{
    return puntoV + QStringLiteral(": ") + QStringList{fornitore, stagione, marca, categoria, vestibilita, collocazione}.join(QStringLiteral(" - "));
}

QString Combinazione::testoCombinazione() const
{
    return QStringList{fornitore, stagione, marca, categoria, vestibilita, operatore, collocazione}.join(QStringLiteral(" - "));
}

QList<Combinazione> Combinazioni(const SelezioneStampe& s, unsigned d)
{
    QStringList negozi{QString()};
    if (d & PerPuntoV)
        negozi += s.puntiVendita;
    QList<Combinazione> tutte;
    for (const QString& pv : negozi)
        for (const QString& f : passi(s.fornitori, d & PerFornitore))
            for (const QString& st : passi(s.stagioni, d & PerStagione))
                for (const QString& m : passi(s.marche, d & PerMarca))
                    for (const QString& c : passi(s.categorie, d & PerCategoria))
                        for (const QString& v : passi(s.vestibilita, d & PerVestibilita))
                            for (const QString& o : passi(s.operatori, d & PerOperatore))
                                for (const QString& cl : passi(s.collocazioni, d & PerCollocazione))
                                    tutte << Combinazione{pv, f, st, m, c, v, o, cl};
    return tutte;
}

Condizioni& Condizioni::uguale(const char* colonna, const QString& valore)
{
    if (!valore.isEmpty())
        aggiungi(QString::fromLatin1(colonna) + QStringLiteral(" = ?"), {valore});
    return *this;
}

Condizioni& Condizioni::aggiungi(const QString& condizione, const QVariantList& valori)
{
    parti_ << condizione;
    valori_ += valori;
    return *this;
}

Condizioni& Condizioni::dal(const char* colonna, const QDate& data)
{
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
    return (o.soloEsistenti && quantita < 1) || (o.esistenzaMinoreDiUno && quantita > 0);
}
