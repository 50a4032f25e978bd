/*
 * Counts and deletes articles for the two archive clean-ups. The first removes the TabTag variant
 * rows of the codes View_2 lists. The second removes, for each pass of the selection, the articles
 * its conditions pick out, along with their rows in every table of RigheDegliArticoli. Both
 * deletions count inside the same Transazione before deleting, and call conferma only after all
 * deletions have run.
 */
#include "reports/AzzeraArticoli.h"

#include "db/Database.h"
#include "stock/Articoli.h"
#include "reports/Inventario.h"

namespace {

const QString Negativi = QStringLiteral("SELECT Codice FROM View_2");

qlonglong conta(const QString& sql, const QVariantList& valori)
{
    return Valore(sql, valori).toLongLong();
}

Eliminazione contaSelezionati(const QString& articoli, const QVariantList& valori)
{
    Eliminazione e;
    // Wrapping the code query as a subquery lets any SELECT of codes be counted. righe starts from
    // the article count because each article's own anag row goes too.
    e.articoli = conta(QStringLiteral("SELECT COUNT(*) FROM (") + articoli + QStringLiteral(") x"), valori);
    e.righe = e.articoli;
    for (const RigheDiArticolo& d : RigheDegliArticoli)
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
    // Here articoli is the number of View_2 rows, and righe counts only their variant rows in
    // TabTag, since the articles themselves stay.
    return {conta(QStringLiteral("SELECT COUNT(*) FROM View_2"), {}),
            conta(QStringLiteral("SELECT COUNT(*) FROM TabTag WHERE Codice IN (") + Negativi + u')', {})};
}

Eliminazione AzzeraArticoliNegativi()
{
    Transazione t;
    // The count is taken before EliminaVariantiDi, because afterwards the subquery would find no
    // variants left.
    const Eliminazione e = ContaArticoliNegativi();
    EliminaVariantiDi(Negativi, {});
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
        // Each pass is counted just before its own deletion. If two passes pick the same code, the
        // later pass no longer finds it, so it is not counted twice.
        const Eliminazione passo = contaSelezionati(articoli, valori);
        e.articoli += passo.articoli;
        e.righe += passo.righe;
        EliminaArticoliDi(articoli, valori);
    }
    t.conferma();
    return e;
}
