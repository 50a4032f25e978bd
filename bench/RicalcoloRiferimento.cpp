/*
 * Rebuilds an article's stock by replaying its movements one at a time.
 * RicalcolaGiacenzeRiferimento lists the codes, and in one transaction ricalcolaArticolo reads
 * each article's rows in a fixed order, calls AzzeraGiacenze, reposts each row through
 * EffettoRegistrato and MuoviGiacenza, then writes the six counters and the average purchase price
 * through scriviArticolo.
 */
#include "bench/RicalcoloRiferimento.h"

#include "core/Money.h"
#include "core/Sessione.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"

#include <QSqlRecord>
#include <array>

namespace {

void scriviArticolo(const QString& codice, const std::array<qlonglong, 6>& c, Money prezzoMedio)
{
    // QtaG receives c[0], the same value as Qta.
    Esegui(QStringLiteral("UPDATE anag SET Qta = ?, QtaA = ?, QtaV = ?, QtaO = ?, QtaRB = ?, QtaRF = ?, QtaG = ?, PrezM = ? WHERE Codice = ?"),
           {c[0], c[1], c[2], c[3], c[4], c[5], c[0], prezzoMedio.toDb(), codice});
}

void ricalcolaArticolo(const QString& codice)
{
    QList<QSqlRecord> movimenti;
    // NULLS FIRST puts undated or untimed rows before the others, and ID breaks ties so the replay
    // order never varies.
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT * FROM movimenti WHERE CodArt = ? ORDER BY Data NULLS FIRST, orario NULLS FIRST, ID"), {codice}); q.next();)
        movimenti << q.record();
    AzzeraGiacenze(codice);
    std::array<qlonglong, 6> c{}; // Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF
    qlonglong acquistati = 0;
    Money p;
    // Each row again as it was posted: its counters, and its variant column on its own warehouse.
    for (const QSqlRecord& m : movimenti) {
        // Only these four fields are set on the Movimento handed to EffettoRegistrato.
        Movimento riga;
        riga.Tipo = m.value(QStringLiteral("Tipo")).toString();
        riga.Arrivi = m.value(QStringLiteral("Arrivi")).toInt();
        riga.NR = m.value(QStringLiteral("NR")).toString();
        riga.OrigPV = m.value(QStringLiteral("OrigPV")).toString();
        const EffettoStock e = EffettoRegistrato(riga);
        const int q = m.value(QStringLiteral("Qta")).toInt();
        // Each effect factor is scaled by the row's quantity: a factor of -1 with quantity 3 moves
        // the counter by -3.
        c[0] += e.Qta * q;
        c[1] += e.QtaA * q;
        c[2] += e.QtaV * q;
        c[3] += e.QtaO * q;
        c[4] += e.QtaRB * q;
        c[5] += e.QtaRF * q;
        // Purchases add their quantity and Totale and purchase reversals subtract both; only these
        // feed the average price.
        if (e.valoreAcquisto || e.stornoAcquisto) {
            const int segno = e.valoreAcquisto ? 1 : -1;
            acquistati += segno * q;
            p += Money::fromDb(m.value(QStringLiteral("Totale"))) * segno;
        }
        // A blank size, spaces included, still counts in the article's counters but moves no
        // variant stock.
        if (m.value(QStringLiteral("Tgl")).toString().trimmed().isEmpty())
            continue;
        // When the warehouse lookup returns nothing, that variant move is skipped.
        if (!e.variante.isEmpty())
            if (const auto magazzino = MagazzinoDelMovimento(m.value(QStringLiteral("Tipo")).toString(), m.value(QStringLiteral("OrigPV")).toString()))
                MuoviGiacenza(m.value(QStringLiteral("CodBarre")).toString(), q, e.variante, *magazzino);
        if (!e.varianteDestinazione.isEmpty())
            if (const auto destinazione = NumeroMagazzino(m.value(QStringLiteral("PuntoV")).toString()))
                MuoviGiacenza(m.value(QStringLiteral("CodBarre")).toString(), q, e.varianteDestinazione, *destinazione);
    }
    // 300.00 bought over 10 purchased plus 2 in c[5] gives 25.00; a zero value gives an empty
    // Money without dividing.
    scriviArticolo(codice, c, p.isZero() ? Money() : p.divided(acquistati + c[5]));
}

} // namespace

void RicalcolaGiacenzeRiferimento(const QString& codice)
{
    QStringList codici;
    // An empty code recalculates every article in code order; an unknown code recalculates none.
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
