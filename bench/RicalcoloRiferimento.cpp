#include "bench/RicalcoloRiferimento.h"

#include "core/Money.h"
#include "core/Sessione.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"

#include <QSqlRecord>

namespace {

void scriviArticolo(const QString& codice, qlonglong a, qlonglong v, qlonglong o, qlonglong rb, qlonglong rf, Money prezzoMedio)
{
    Esegui(QStringLiteral("UPDATE anag SET QtaA = ?, QtaV = ?, QtaO = ?, QtaRB = ?, QtaRF = ?, Qta = ?, QtaG = ?, PrezM = ? WHERE Codice = ?"),
           {a, v, o, rb, rf, a - rf - v, a - rf - v, prezzoMedio.toDb(), codice});
}

void ricalcolaArticolo(const QString& codice)
{
    QList<QSqlRecord> movimenti;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT * FROM movimenti WHERE CodArt = ? ORDER BY Data NULLS FIRST, orario NULLS FIRST, ID"), {codice}); q.next();)
        movimenti << q.record();
    AzzeraGiacenze(codice);
    if (movimenti.isEmpty()) {
        scriviArticolo(codice, 0, 0, 0, 0, 0, Money());
        return;
    }
    const auto primo = NumeroMagazzino(movimenti.front().value(QStringLiteral("OrigPV")).toString());
    const auto ordini = NumeroMagazzino(sessione().MagazzinoOrdini);
    qlonglong a = 0, o = 0, v = 0, rb = 0, rf = 0;
    Money p;
    for (const QSqlRecord& m : movimenti) {
        const QString tipo = m.value(QStringLiteral("Tipo")).toString();
        const int q = m.value(QStringLiteral("Qta")).toInt();
        QString variante;
        std::optional<int> magazzino = primo;
        if (tipo == QStringLiteral("ACQUISTO")) {
            a += q;
            p += Money::fromDb(m.value(QStringLiteral("Totale")));
            variante = QStringLiteral("A");
        } else if (tipo == QStringLiteral("ORDINE")) {
            o += q;
            variante = QStringLiteral("A");
            magazzino = ordini;
        } else if (TipoVendita(tipo)) {
            v += q;
            variante = QStringLiteral("V");
        } else if (TipoResoCliente(tipo)) {
            rb += q;
            v -= q;
            variante = QStringLiteral("R");
        } else if (tipo == QStringLiteral("RESO ACQUISTI")) {
            rf += q;
            variante = QStringLiteral("RA");
        } else {
            continue;
        }
        if (!m.value(QStringLiteral("Tgl")).toString().trimmed().isEmpty() && magazzino)
            MuoviGiacenza(m.value(QStringLiteral("CodBarre")).toString(), q, variante, *magazzino);
    }
    scriviArticolo(codice, a, v, o, rb, rf, p.isZero() ? Money() : p.divided(a + rf));
}

} // namespace

void RicalcolaGiacenzeRiferimento(const QString& codice)
{
    QStringList codici;
    QSqlQuery q = codice.isEmpty() ? Esegui(QStringLiteral("SELECT Codice FROM anag ORDER BY Codice"))
                                   : Esegui(QStringLiteral("SELECT Codice FROM anag WHERE Codice = ?"), {codice});
    while (q.next())
        codici << q.value(0).toString();
    // One transaction, as the set-based recalculation uses: otherwise the comparison would
    // measure a disk flush per statement rather than the algorithm.
    Transazione t;
    for (const QString& c : codici)
        ricalcolaArticolo(c);
    t.conferma();
}
