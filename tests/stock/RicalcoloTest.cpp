#include "tests/support/StampaQt.h"
#include "bench/RegistroCasuale.h"
#include "bench/RicalcoloRiferimento.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"
#include "stock/Ricalcolo.h"
#include "tests/support/NegozioDiProva.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class Ricalcolo : public NegozioDiProva {
protected:
    // Writes a movement row as it stands, without posting it.
    void riga(const QString& tipo, int qta, qlonglong barcode, const QString& tgl = "M", const QString& magazzino = "00",
              Money totale = {}, const QString& codice = "MAGLIA", const QDate& data = QDate(2026, 3, 1))
    {
        Inserisci("movimenti", {{"Tipo", tipo}, {"Qta", qta}, {"CodArt", codice}, {"CodBarre", barcode}, {"Tgl", tgl},
                                {"OrigPV", magazzino}, {"Totale", totale.toDb()}, {"Data", data}, {"orario", "10:00"}});
    }

    // Every stock value of the shop: the counters and purchase value of the articles and the
    // warehouse columns of the variants.
    QStringList fotografia()
    {
        QStringList righe;
        for (QSqlQuery q = Esegui("SELECT Codice, Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF, QtaG, PrezM FROM anag ORDER BY CodBarre"); q.next();) {
            QStringList r;
            for (int i = 0; i < 9; ++i)
                r << q.value(i).toString();
            righe << r.join(u' ');
        }
        for (QSqlQuery q = Esegui("SELECT * FROM TabTag ORDER BY CodBarre"); q.next();) {
            QStringList r{q.value("CodBarre").toString()};
            for (int n = 0; n < NumeroColonneMagazzino; ++n)
                r << q.value(ColonnaMagazzino(n)).toString();
            righe << r.join(u' ');
        }
        return righe;
    }

    // Puts random stock values everywhere, so that a recalculation must overwrite them all.
    void mescola(std::uint64_t seme)
    {
        Esegui("UPDATE anag SET Qta = 7, QtaA = 3, QtaV = 2, QtaO = 1, QtaRB = 5, QtaRF = 4, QtaG = 9, PrezM = 123");
        QStringList colonne;
        for (int n = 0; n < NumeroColonneMagazzino; ++n)
            colonne << QStringLiteral("%1 = (CodBarre + %2) % %3").arg(ColonnaMagazzino(n)).arg(seme).arg(n + 2);
        Esegui(QStringLiteral("UPDATE TabTag SET ") + colonne.join(u','));
    }
};

// The lines that differ, rather than two pages of values.
::testing::AssertionResult uguali(const QStringList& attese, const QStringList& avute)
{
    QStringList diverse;
    for (qsizetype i = 0; i < std::max(attese.size(), avute.size()) && diverse.size() < 10; ++i)
        if (attese.value(i) != avute.value(i))
            diverse << QStringLiteral("atteso [%1] avuto [%2]").arg(attese.value(i), avute.value(i));
    if (diverse.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diverse.join(u'\n').toStdString();
}

} // namespace

TEST_F(Ricalcolo, TheClassicExample)
{
    creaArticolo("MAGLIA");
    const qlonglong b = creaVariante("MAGLIA", 1, "M");
    riga("ACQUISTO", 10, b, "M", "00", Money::fromEuro(100), "MAGLIA", QDate(2026, 1, 1));
    riga("VENDITA", 3, b, "M", "02");
    riga("RESO", 1, b, "M", "03");
    riga("RESO ACQUISTI", 2, b);
    mescola(1);
    EXPECT_EQ(RicalcolaGiacenze("MAGLIA"), 1);
    const auto c = contatori("MAGLIA");
    EXPECT_EQ(c["QtaA"], 10);
    EXPECT_EQ(c["QtaV"], 2);
    EXPECT_EQ(c["QtaRB"], 1);
    EXPECT_EQ(c["QtaRF"], 2);
    EXPECT_EQ(c["Qta"], 6);
    EXPECT_EQ(c["QtaG"], 6);
    // every movement counts on the warehouse of the first one
    EXPECT_EQ(giacenza(b, 0), 6);
    EXPECT_EQ(giacenza(b, 2), 0);
    EXPECT_EQ(giacenza(b, 3), 0);
    EXPECT_EQ(giacenza(b, 9), 0);
}

TEST_F(Ricalcolo, PurchaseValueOrdersIgnoredKindsAndRowsWithoutSize)
{
    creaArticolo("MAGLIA");
    const qlonglong b = creaVariante("MAGLIA", 1, "M");
    sessione().MagazzinoOrdini = "02";
    riga("ACQUISTO", 2, b, "M", "01", Money::fromEuro(20));
    riga("ACQUISTO", 4, b, "M", "01", Money::fromEuro(60));
    riga("ORDINE", 5, b);
    for (const char* ignorato : {"SPOSTA", "MERCE DIFETTOSA", "TICKET", "EVADI", "GIACENZA INIZIALE"})
        riga(QString::fromLatin1(ignorato), 9, b);
    riga("DDT", 1, b);
    riga("VENDITA", 1, b, "");  // no size: counters only
    RicalcolaGiacenze();
    const auto c = contatori("MAGLIA");
    EXPECT_EQ(c["QtaA"], 6);
    EXPECT_EQ(c["QtaO"], 5);
    EXPECT_EQ(c["QtaV"], 2);
    EXPECT_EQ(c["Qta"], 4);
    EXPECT_EQ(Money::fromDb(Valore("SELECT PrezM FROM anag")), Money::fromEuro(80).divided(6));
    EXPECT_EQ(Money::fromDb(Valore("SELECT PrezM FROM anag")).units(), 133333);
    EXPECT_EQ(giacenza(b, 1), 5);  // 6 bought, 1 delivered by DDT; the sale without size moves no variant
    EXPECT_EQ(giacenza(b, 2), 5);  // the order, on the orders warehouse
}

TEST_F(Ricalcolo, ArticlesWithoutMovementsAndUnknownCodes)
{
    creaArticolo("VUOTO");
    const qlonglong b = creaVariante("VUOTO", 1, "M");
    ImpostaGiacenza(QString::number(b), 4, 1);
    Esegui("UPDATE anag SET Qta = 3, QtaA = 3, PrezM = 50000");
    EXPECT_EQ(RicalcolaGiacenze("NON ESISTE"), 0);
    EXPECT_EQ(contatori("VUOTO")["Qta"], 3);
    RicalcolaGiacenze("VUOTO");
    EXPECT_EQ(contatori("VUOTO")["Qta"], 0);
    EXPECT_EQ(contatori("VUOTO")["QtaA"], 0);
    EXPECT_EQ(Valore("SELECT PrezM FROM anag").toLongLong(), 0);
    EXPECT_EQ(giacenza(b, 1), 0);
}

TEST_F(Ricalcolo, MatchesTheRowByRowReplayOnRandomRegisters)
{
    for (std::uint64_t seme : {1, 2, 3, 4, 5}) {
        Esegui("DELETE FROM movimenti");
        Esegui("DELETE FROM TabTag");
        Esegui("DELETE FROM anag");
        Esegui("DELETE FROM magaz");
        sessione().ElencoMagazzini.clear();
        sessione().UltimoMagazzino = 0;
        sessione().NumeroPV = seme % 2 ? "01" : "00";
        CreaRegistroCasuale({.articoli = 40, .variantiPerArticolo = 4, .movimenti = 1500, .negozi = 3 + int(seme) * 2,
                             .insidie = true, .seme = seme});
        mescola(seme);
        const QStringList prima = fotografia();

        RicalcolaGiacenzeRiferimento();
        const QStringList attesa = fotografia();
        Esegui("UPDATE anag SET Qta = 0");  // any change, then back to the same start
        mescola(seme);
        ASSERT_TRUE(uguali(prima, fotografia()));
        RicalcolaGiacenze();
        EXPECT_TRUE(uguali(attesa, fotografia())) << "seme " << seme;

        for (const char* codice : {"ART000003", "ART000017"}) {
            mescola(seme + 1);
            RicalcolaGiacenzeRiferimento(QString::fromLatin1(codice));
            const QStringList una = fotografia();
            mescola(seme + 1);
            RicalcolaGiacenze(QString::fromLatin1(codice));
            EXPECT_TRUE(uguali(una, fotografia())) << "seme " << seme << " " << codice;
        }
    }
}
