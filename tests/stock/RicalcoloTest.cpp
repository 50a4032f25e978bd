#include "tests/support/StampaQt.h"
#include "bench/RegistroCasuale.h"
#include "bench/RicalcoloRiferimento.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"
#include "stock/Ricalcolo.h"
#include "stock/Rettifica.h"
#include "stock/SchedaArticolo.h"
#include "pos/Chiusura.h"
#include "app/admin/Dimostrazione.h"
#include "core/Configurazione.h"
#include "db/AvviaSessione.h"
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

TEST_F(Ricalcolo, EachMovementCountsAsItWasPostedOnItsOwnWarehouse)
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
    EXPECT_EQ(c["QtaA"], 8);  // a supplier return takes back what was bought, as its posting does
    EXPECT_EQ(c["QtaV"], 2);
    EXPECT_EQ(c["QtaRB"], 1);
    EXPECT_EQ(c["QtaRF"], 2);
    EXPECT_EQ(c["Qta"], 6);
    EXPECT_EQ(c["QtaG"], 6);
    EXPECT_EQ(giacenza(b, 0), 8);
    EXPECT_EQ(giacenza(b, 2), -3);
    EXPECT_EQ(giacenza(b, 3), 1);
    EXPECT_EQ(giacenza(b, 1), 0);
    EXPECT_EQ(giacenza(b, 9), 0);
}

TEST_F(Ricalcolo, PurchaseValueOrdersIgnoredKindsAndRowsWithoutSize)
{
    creaArticolo("MAGLIA");
    const qlonglong b = creaVariante("MAGLIA", 1, "M");
    sessione().MagazzinoOrdini = "02";
    riga("ACQUISTO", 2, b, "M", "01", Money::fromEuro(20));
    riga("ACQUISTO", 4, b, "M", "01", Money::fromEuro(60));
    riga("ORDINE", 5, b, "M", "02");
    // Kinds that moved nothing when written: till money, a reservation being collected, the
    // kinds no writer posts, and the bills whose goods delivery notes took (or that have none).
    for (const char* ignorato : {"TICKET", "EVADI", "GIACENZA INIZIALE", "RICEVUTA", "PREVENTIVO RIPARAZIONE", "SCHEDA DI RIPARAZIONE",
                                 "FATTURA DIFFERITA", "NOLEGGIO"})
        riga(QString::fromLatin1(ignorato), 9, b);
    riga("MERCE DIFETTOSA", 1, b, "M", "00");
    riga("DDT", 1, b);
    riga("NOTA DI CREDITO", 2, b, "M", "03");
    riga("VENDITA", 1, b, "");  // no size: counters only
    riga("ACQUISTO", 3, b, "M", "ZZ", Money::fromEuro(30));  // no such warehouse: counters only
    RicalcolaGiacenze();
    const auto c = contatori("MAGLIA");
    EXPECT_EQ(c["QtaA"], 8);  // 9 bought, 1 defective sent back
    EXPECT_EQ(c["QtaO"], 5);
    EXPECT_EQ(c["QtaV"], 0);  // 2 sold, 2 credited
    EXPECT_EQ(c["QtaRB"], 2);
    EXPECT_EQ(c["Qta"], 8);
    EXPECT_EQ(Money::fromDb(Valore("SELECT PrezM FROM anag")), Money::fromEuro(110).divided(9));
    EXPECT_EQ(giacenza(b, 1), 6);   // the purchases; the sale without size moves no variant
    EXPECT_EQ(giacenza(b, 2), 5);   // an order waits on the orders warehouse, as it was posted
    EXPECT_EQ(giacenza(b, 0), -2);  // the defective piece and the DDT
    EXPECT_EQ(giacenza(b, 3), 2);   // the credit note
}

// A transfer moves its pieces from the column of OrigPV to that of PuntoV and no counter; out of
// the orders warehouse (Arrivi > 0) it is a purchase, back into it (Arrivi < 0) one given back.
TEST_F(Ricalcolo, TransfersMoveBetweenColumnsAndArrivalsBookThePurchase)
{
    creaArticolo("MAGLIA");
    const qlonglong b = creaVariante("MAGLIA", 1, "M");
    sessione().MagazzinoOrdini = "03";
    const auto trasferimento = [&](const char* tipo, int qta, const char* da, const char* a, int arrivi, Money totale) {
        Inserisci("movimenti", {{"Tipo", tipo}, {"Qta", qta}, {"CodArt", "MAGLIA"}, {"CodBarre", b}, {"Tgl", "M"}, {"OrigPV", da},
                                {"PuntoV", a}, {"Arrivi", arrivi}, {"Totale", totale.toDb()}, {"Data", QDate(2026, 3, 1)}});
    };
    riga("ORDINE", 10, b, "M", "03");
    riga("ACQUISTO", 5, b, "M", "00", Money::fromEuro(50));
    trasferimento("SPOSTA", 2, "00", "01", 0, {});
    trasferimento("ACQUISTO", 8, "03", "02", 8, Money::fromEuro(80));
    trasferimento("ACQUISTO", 3, "02", "03", -3, Money::fromEuro(30));
    for (int volta = 0; volta < 2; ++volta) {
        mescola(3);
        if (volta == 0)
            RicalcolaGiacenze();
        else
            RicalcolaGiacenzeRiferimento();
        const auto c = contatori("MAGLIA");
        EXPECT_EQ(c["QtaA"], 10);
        EXPECT_EQ(c["Qta"], 10);
        EXPECT_EQ(c["QtaO"], 10);
        EXPECT_EQ(Money::fromDb(Valore("SELECT PrezM FROM anag")), Money::fromEuro(10));
        EXPECT_EQ(giacenza(b, 0), 3);
        EXPECT_EQ(giacenza(b, 1), 2);
        EXPECT_EQ(giacenza(b, 2), 5);
        EXPECT_EQ(giacenza(b, 3), 5);
    }
}

// Purchases, orders, supplier returns and till sales with returns, in two stores, posted as the
// shop posts them: the register and the stock already agree, and recalculating must see that.
TEST_F(Ricalcolo, RecalculatingCorrectPostingsChangesNothing)
{
    sessione().MagazzinoOrdini = "03";
    creaArticolo("MAGLIA");
    creaArticolo("GONNA");
    const qlonglong m = creaVariante("MAGLIA", 1, "M");
    const qlonglong l = creaVariante("MAGLIA", 2, "L", 1, "BLU");
    const qlonglong s = creaVariante("GONNA", 0, "S");
    const auto posta = [](const QString& tipo, const QString& codice, qlonglong barcode, const QString& taglia, int qta,
                          const QString& magazzino, const QDate& data, Money totale = {}) {
        Movimento r;
        r.Tipo = tipo;
        r.CodArt = codice;
        r.CodBarre = barcode;
        r.Tgl = taglia;
        r.Qta = qta;
        r.Totale = totale;
        r.Data = data;
        r.orario = "09:00";
        r.PuntoV = r.OrigPV = magazzino;
        RegistraMovimento(r);
    };
    const QDate giorno(2026, 3, 2);
    posta("ACQUISTO", "MAGLIA", m, "M", 10, "00", giorno, Money::fromEuro(200));
    posta("ACQUISTO", "MAGLIA", l, "L", 6, "01", giorno, Money::fromEuro(130));
    posta("ACQUISTO", "GONNA", s, "S", 4, "01", giorno, Money::fromEuro(90));
    posta("ACQUISTO", "GONNA", 0, "", 2, "00", giorno, Money::fromEuro(40));
    posta("ORDINE", "MAGLIA", m, "M", 5, "03", giorno);
    posta("RESO ACQUISTI", "MAGLIA", l, "L", 1, "01", giorno.addDays(1));
    posta("MERCE DIFETTOSA", "GONNA", s, "S", 1, "01", giorno.addDays(1));

    const auto vendi = [](const QString& negozio, const QList<std::tuple<QString, qlonglong, QString, bool>>& righe, const QDate& data) {
        Carrello carrello;
        for (const auto& [codice, barcode, taglia, reso] : righe) {
            RigaCarrello r;
            r.codice = codice;
            r.descrizione = codice;
            r.quantita = 1;
            r.taglia = taglia;
            r.barcode = barcode;
            r.listino = reso ? Money::fromEuro(-30) : Money::fromEuro(30);
            if (reso)
                r.tipo = "R";
            r.magazzinoOrigine = negozio;
            carrello.aggiungi(r);
        }
        Incasso incasso;
        incasso.TotInc = incasso.Moneta = carrello.daPagare();
        ASSERT_TRUE(RegistraVendita(carrello, incasso, {data, QTime(10, 0), negozio, "PROVA", false, ModoChiusura::SenzaScontrino}).registrata());
    };
    vendi("00", {{"MAGLIA", m, "M", false}, {"MAGLIA", m, "M", false}, {"GONNA", 0, "", false}}, giorno.addDays(2));
    vendi("01", {{"MAGLIA", l, "L", false}, {"GONNA", s, "S", false}, {"MAGLIA", m, "M", true}}, giorno.addDays(3));
    vendi("01", {{"GONNA", s, "S", true}, {"!", 0, "", false}}, giorno.addDays(4));

    // The recalculation's own values: the stock as it last found it and the average cost.
    const auto postato = [] {
        QStringList righe;
        for (QSqlQuery q = Esegui("SELECT Codice, Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF FROM anag ORDER BY Codice"); q.next();) {
            QStringList r;
            for (int i = 0; i < 7; ++i)
                r << q.value(i).toString();
            righe << r.join(u' ');
        }
        return righe;
    };
    const QStringList contiPostati = postato();
    const QStringList prima = fotografia();
    const QStringList variantiPrima = prima.mid(2);
    ASSERT_EQ(giacenza(m, 1), 1);  // the return in the other store went back on the shelf there

    for (const QString& codice : {QString(), QStringLiteral("MAGLIA"), QStringLiteral("GONNA")}) {
        RicalcolaGiacenze(codice);
        EXPECT_TRUE(uguali(contiPostati, postato())) << qPrintable(codice);
        EXPECT_TRUE(uguali(variantiPrima, fotografia().mid(2))) << qPrintable(codice);
    }
    EXPECT_EQ(contatori("MAGLIA")["QtaG"], contatori("MAGLIA")["Qta"]);
    EXPECT_EQ(Money::fromDb(Valore("SELECT PrezM FROM anag WHERE Codice = 'GONNA'")), Money::fromEuro(130).divided(6));
    // The replay of the register finds the same.
    const QStringList dopo = fotografia();
    RicalcolaGiacenzeRiferimento();
    EXPECT_TRUE(uguali(dopo, fotografia()));
}

// The demo shop is posted through the same routines as a real one: its stock is already right.
class NegozioDimostrativo : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        ASSERT_EQ(CreaNegozioDimostrativo(20), QString());
        CaricaConfigurazione(sessione(), cartella());
        ASSERT_TRUE(AvviaSessione(sessione()).riuscito());
    }

    static QStringList stock()
    {
        QStringList colonne{"Codice", "Qta", "QtaA", "QtaV", "QtaO", "QtaRB", "QtaRF"};
        QStringList righe;
        for (QSqlQuery q = Esegui("SELECT " + colonne.join(u',') + " FROM anag ORDER BY Codice"); q.next();) {
            QStringList r;
            for (int i = 0; i < colonne.size(); ++i)
                r << q.value(i).toString();
            righe << r.join(u' ');
        }
        colonne = QStringList{"CodBarre"};
        for (int n = 0; n < NumeroColonneMagazzino; ++n)
            colonne << ColonnaMagazzino(n);
        for (QSqlQuery q = Esegui("SELECT " + colonne.join(u',') + " FROM TabTag ORDER BY CodBarre"); q.next();) {
            QStringList r;
            for (int i = 0; i < colonne.size(); ++i)
                r << q.value(i).toString();
            righe << r.join(u' ');
        }
        return righe;
    }
};

TEST_F(NegozioDimostrativo, RecalculatesToTheStockItHas)
{
    const QStringList prima = stock();
    ASSERT_GT(Valore("SELECT COUNT(DISTINCT OrigPV) FROM movimenti WHERE Tgl <> ''").toInt(), 2);
    const QString codice = Valore("SELECT MIN(CodArt) FROM movimenti WHERE Tipo = 'ORDINE'").toString();
    ASSERT_FALSE(codice.isEmpty());
    RicalcolaGiacenze(codice);
    EXPECT_TRUE(uguali(prima, stock()));
    RicalcolaGiacenze();
    EXPECT_TRUE(uguali(prima, stock()));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag WHERE QtaG <> Qta").toInt(), 0);
}

// The pass over the register takes every column from the index by article, in its order: one
// column left out sends each row to the table in random order, several times slower.
TEST_F(Ricalcolo, ReadsTheRegisterFromItsIndexAlone)
{
    for (const bool unArticolo : {false, true}) {
        const QVariantList valori = unArticolo ? QVariantList{"MAGLIA"} : QVariantList{};
        QStringList piano;
        if (motore() == Motore::SQLite) {
            for (QSqlQuery q = Esegui("EXPLAIN QUERY PLAN " + LetturaRegistroRicalcolo(unArticolo), valori); q.next();)
                piano << q.value("detail").toString();
            EXPECT_TRUE(piano.join(u'\n').contains("COVERING INDEX ix_movimenti_CodArt_Data")) << piano.join(u'\n').toStdString();
            EXPECT_FALSE(piano.join(u'\n').contains("TEMP B-TREE")) << piano.join(u'\n').toStdString();
            continue;
        }
        // On a table this small the server would read it whole; the index must still be enough alone.
        // The server does not prepare EXPLAIN: the code goes in as text.
        Transazione t;
        Esegui("SET LOCAL enable_seqscan = off");
        QSqlQuery q(connessione());
        ASSERT_TRUE(q.exec("EXPLAIN " + LetturaRegistroRicalcolo(unArticolo).replace("?", "'MAGLIA'")));
        while (q.next())
            piano << q.value(0).toString();
        EXPECT_TRUE(piano.join(u'\n').contains("Index Only Scan using ix_movimenti_codart_data")) << piano.join(u'\n').toStdString();
        EXPECT_FALSE(piano.join(u'\n').contains("Sort")) << piano.join(u'\n').toStdString();
    }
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

// Stock set by hand, on the article screen's grid or by an adjustment over several cells, goes
// through the register: the recalculation that follows finds the stock as it was set.
TEST_F(Ricalcolo, StockSetByHandIsWhatTheRecalculationFinds)
{
    sessione().MagazzinoOrdini = "03";
    creaArticolo("MAGLIA");
    const qlonglong m = creaVariante("MAGLIA", 1, "M");
    const qlonglong l = creaVariante("MAGLIA", 2, "L");
    const auto posta = [](const char* tipo, qlonglong barcode, const char* taglia, int qta, const char* magazzino) {
        Movimento r;
        r.Tipo = QString::fromLatin1(tipo);
        r.CodArt = "MAGLIA";
        r.CodBarre = barcode;
        r.Tgl = QString::fromLatin1(taglia);
        r.Qta = qta;
        r.Data = QDate(2026, 3, 2);
        r.orario = "09:00";
        r.PuntoV = r.OrigPV = QString::fromLatin1(magazzino);
        RegistraMovimento(r);
    };
    posta("ACQUISTO", m, "M", 10, "00");
    posta("ACQUISTO", l, "L", 4, "01");
    posta("VENDITA", m, "M", 3, "00");
    posta("ORDINE", l, "L", 2, "03");
    posta("VENDITA", 0, "", 1, "00");  // no size: the article holds one piece less than its variants
    const ContestoRettifica oggi{QDate(2026, 3, 5), QTime(18, 0), "ANNA"};

    // The grid's cell: 7 counted as 20; the article follows its variants, 20 + 4.
    EXPECT_EQ(ImpostaGiacenzaArticolo({"MAGLIA", 1, "M", 0, "", 0}, 20, oggi), 24);
    EXPECT_EQ(giacenza(m, 0), 20);
    // The adjustment grid: 3 pieces of L missing, 6 of M found elsewhere, 3 more on order.
    EXPECT_EQ(RettificaGiacenze("MAGLIA", {{l, 1, 1}, {m, 2, 6}, {l, 3, 5}, {m, 1, 0}}, oggi), 27);
    const auto c = contatori("MAGLIA");
    EXPECT_EQ(c["Qta"], 27);
    EXPECT_EQ(c["QtaO"], 5);
    EXPECT_EQ((QList<int>{giacenza(l, 1), giacenza(m, 2), giacenza(l, 3), giacenza(m, 1)}), (QList<int>{1, 6, 5, 0}));
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT NR) FROM movimenti WHERE Tipo LIKE 'RETTIFICA%'").toInt(), 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE Tipo LIKE 'RETTIFICA%' AND Oper = 'ANNA' AND Data = ?", {QDate(2026, 3, 5)}).toInt(),
              Valore("SELECT COUNT(*) FROM movimenti WHERE Tipo LIKE 'RETTIFICA%'").toInt());

    const auto stock = [this] {
        QStringList righe;
        for (QSqlQuery q = Esegui("SELECT Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF FROM anag"); q.next();)
            for (int i = 0; i < 6; ++i)
                righe << q.value(i).toString();
        return righe + fotografia().mid(1);
    };
    const QStringList impostato = stock();
    RicalcolaGiacenze("MAGLIA");
    EXPECT_TRUE(uguali(impostato, stock()));
    RicalcolaGiacenze();
    EXPECT_TRUE(uguali(impostato, stock()));
}
