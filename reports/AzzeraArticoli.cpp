#include "reports/AzzeraArticoli.h"

#include "db/Database.h"
#include "reports/Inventario.h"

namespace {

const QString Negativi = QStringLiteral("SELECT Codice FROM View_2");

qlonglong conta(const QString& sql, const QVariantList& valori)
{
    return Valore(sql, valori).toLongLong();
}

// The rows that hang on the articles a subquery lists, table by table, with their code column.
struct Dipendente {
    const char* tabella;
    const char* colonna;
};
const Dipendente Dipendenti[] = {{"TabTag", "Codice"}, {"movimenti", "CodArt"}, {"Spostamenti", "Codice"}};

Eliminazione contaSelezionati(const QString& articoli, const QVariantList& valori)
{
    Eliminazione e;
    e.articoli = conta(QStringLiteral("SELECT COUNT(*) FROM (") + articoli + QStringLiteral(") x"), valori);
    e.righe = e.articoli;
    for (const Dipendente& d : Dipendenti)
        e.righe += conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN (").arg(QLatin1String(d.tabella), QLatin1String(d.colonna))
                             + articoli + u')',
                         valori);
    return e;
}

QString articoliDel(const Combinazione& c, QVariantList& valori)
{
    const Condizioni w = CondizioniArticoli(c);
    valori = w.valori();
    return QStringLiteral("SELECT Codice FROM anag") + w.where();
}

} // namespace

Eliminazione ContaArticoliNegativi()
{
    return {conta(QStringLiteral("SELECT COUNT(*) FROM View_2"), {}),
            conta(QStringLiteral("SELECT COUNT(*) FROM TabTag WHERE Codice IN (") + Negativi + u')', {})};
}

Eliminazione AzzeraArticoliNegativi()
{
    Transazione t;
    const Eliminazione e = ContaArticoliNegativi();
    Esegui(QStringLiteral("DELETE FROM TabTag WHERE Codice IN (") + Negativi + u')');
    t.conferma();
    return e;
}

QList<PassoEliminazione> ContaArticoliSelezionati(const SelezioneStampe& s)
{
    QList<PassoEliminazione> passi;
    for (const Combinazione& c : Combinazioni(s, DimensioniArticoli)) {
        QVariantList valori;
        const QString articoli = articoliDel(c, valori);
        passi << PassoEliminazione{c, contaSelezionati(articoli, valori)};
    }
    return passi;
}

Eliminazione EliminaArticoliSelezionati(const SelezioneStampe& s)
{
    Eliminazione e;
    Transazione t;
    for (const Combinazione& c : Combinazioni(s, DimensioniArticoli)) {
        QVariantList valori;
        const QString articoli = articoliDel(c, valori);
        const Eliminazione passo = contaSelezionati(articoli, valori);
        e.articoli += passo.articoli;
        e.righe += passo.righe;
        for (const Dipendente& d : Dipendenti)
            Esegui(QStringLiteral("DELETE FROM %1 WHERE %2 IN (").arg(QLatin1String(d.tabella), QLatin1String(d.colonna)) + articoli + u')',
                   valori);
        Esegui(QStringLiteral("DELETE FROM anag WHERE Codice IN (") + articoli + u')', valori);
    }
    t.conferma();
    return e;
}
