/*
 * Several workstation processes write stock at the same time, and the register, the article
 * counters and the per-store stock must still agree. Each test creates an article with three
 * variants in the shared shop and starts the ZEDA_POSTAZIONE program once per job, pointed at the
 * same folder. The jobs are sales, closures and transfers. Once every process has ended, the tests
 * count the rows in movimenti and read contatori and giacenza. Where a recalculation is involved,
 * the same figures are checked again after a quiet RicalcolaGiacenze.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "stock/Movimenti.h"
#include "stock/Ricalcolo.h"
#include "core/Sessione.h"
#include "tests/support/NegozioDiProva.h"

#include <QProcess>
#include <memory>

using Concorrenza = NegozioDiProva;

// Four processes post 500 sales each into the same folder, so 2000 movements must come out, none
// lost and none sharing a number.
TEST_F(Concorrenza, FourWorkstationsPostingAtOnceLoseNothing)
{
    constexpr int postazioni = 4;
    constexpr int vendite = 500;
    creaArticolo("CONC");
    QList<qlonglong> varianti;
    for (int v = 0; v < 3; ++v) {
        varianti << creaVariante("CONC", v, QString::number(v));
        // Each variant starts with 1000 pieces in each of the four stores. That is well above the
        // at most 167 sales a variant gets per store.
        for (int k = 0; k < postazioni; ++k)
            ImpostaGiacenza(QString::number(varianti.back()), 1000, k);
    }

    std::vector<std::unique_ptr<QProcess>> processi;
    for (int k = 0; k < postazioni; ++k) {
        // All processes are started before any is waited for, so their sales overlap.
        auto p = std::make_unique<QProcess>();
        // Only stderr is forwarded, so a failing child's messages reach the test log.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", QString::number(k),
                                                   "--vendite", QString::number(vendite)});
        processi.push_back(std::move(p));
    }
    for (auto& p : processi) {
        // Each child gets up to 240000 ms (four minutes). ASSERT stops the test on a hang instead
        // of checking a half-written register.
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0);
    }

    const int totale = postazioni * vendite;
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), totale);
    // Two sales given the same NR by a race would make the distinct count fall below the row
    // count.
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT NR) FROM movimenti").toInt(), totale);
    // The NRMOV counter must have advanced exactly once per sale.
    EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV").toInt(), totale);
    const auto c = contatori("CONC");
    // No purchase is posted here, so the article total goes from 0 to minus the number of sales.
    EXPECT_EQ(c["Qta"], -totale);
    EXPECT_EQ(c["QtaV"], totale);
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < postazioni; ++k) {
            // The sales are expected to cycle through the three variants. With 500 sales that
            // gives 500/3 = 166, plus one for v < 500%3 = 2, so variants 0 and 1 sell 167 and
            // variant 2 sells 166 in each store.
            const int vendutiQui = vendite / 3 + (v < vendite % 3 ? 1 : 0);
            EXPECT_EQ(giacenza(varianti[v], k), 1000 - vendutiQui) << "variante " << v << " magazzino " << k;
        }
}

// A stock recalculation, of the whole shop and of the article on sale in turn, while four tills
// close sales of that article: no till fails, no error reaches the user of the recalculation,
// and the stock ends as the sales left it.
TEST_F(Concorrenza, RecalculatingWhileTillsSell)
{
    constexpr int postazioni = 4;
    constexpr int vendite = 150;
    creaArticolo("CONC");
    QList<qlonglong> varianti;
    for (int v = 0; v < 3; ++v)
        varianti << creaVariante("CONC", v, QString::number(v));
    // The starting stock is posted as purchases, so that the register accounts for it.
    for (const qlonglong b : varianti)
        for (int k = 0; k < postazioni; ++k) {
            Movimento m;
            m.Tipo = "ACQUISTO";
            m.CodArt = "CONC";
            m.CodBarre = b;
            m.Tgl = "M";
            m.Qta = 1000;
            m.Data = QDate::currentDate();
            // The purchase is filed under store k's code, both as the posting store and as the
            // origin.
            m.PuntoV = m.OrigPV = sessione().magazzino(k).Sigla;
            RegistraMovimento(m);
        }

    std::vector<std::unique_ptr<QProcess>> processi;
    for (int k = 0; k < postazioni; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", QString::number(k),
                                                   "--vendite", QString::number(vendite), "--chiusure"});
        // The processes must be running before the recalculation loop starts, so the loop overlaps
        // their work.
        ASSERT_TRUE(p->waitForStarted());
        processi.push_back(std::move(p));
    }
    QStringList errori;
    int ricalcoli = 0;
    // Recalculations repeat until every child has stopped. The loop is capped at 100000 passes so
    // a stuck child cannot keep it going forever.
    for (bool finiti = false; !finiti && ricalcoli < 100000;) {
        try {
            // Odd passes recalculate only CONC, even passes the whole shop (empty code), so both
            // kinds meet the tills.
            RicalcolaGiacenze(ricalcoli % 2 ? QStringLiteral("CONC") : QString());
        } catch (const ErroreDatabase& e) {
            errori << e.testo;
        }
        ++ricalcoli;
        finiti = true;
        for (auto& p : processi)
            finiti = (p->state() == QProcess::NotRunning || p->waitForFinished(1)) && finiti;
    }
    for (auto& p : processi) {
        // If the pass cap was reached, each child still gets four minutes to finish.
        ASSERT_TRUE(p->state() == QProcess::NotRunning || p->waitForFinished(240000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    EXPECT_TRUE(errori.isEmpty()) << errori.join('\n').toStdString();
    // A second pass runs only if a child was still running after the first. This proves at least
    // one recalculation overlapped the sales.
    EXPECT_GT(ricalcoli, 1);

    const int totale = postazioni * vendite;
    const auto controlla = [&] {
        const auto c = contatori("CONC");
        // Purchases total 3 variants × 4 stores × 1000 = 12000 and sales 4 × 150 = 600, so Qta
        // must be 11400.
        EXPECT_EQ(c["QtaA"], 3 * postazioni * 1000);
        EXPECT_EQ(c["QtaV"], totale);
        EXPECT_EQ(c["Qta"], 3 * postazioni * 1000 - totale);
        for (int v = 0; v < 3; ++v)
            for (int k = 0; k < postazioni; ++k) {
                const int vendutiQui = vendite / 3 + (v < vendite % 3 ? 1 : 0);
                EXPECT_EQ(giacenza(varianti[v], k), 1000 - vendutiQui) << "variante " << v << " magazzino " << k;
            }
    };
    // The check runs once on what the race left and once after a quiet full recalculation, so the
    // running counters and the register must agree.
    controlla();
    RicalcolaGiacenze();
    controlla();
}

// A till sells in a store while another workstation moves the same variants out of it, and a
// third moves them on: no piece is lost or doubled, and the stock is what the register says.
TEST_F(Concorrenza, TransfersWhileTillsSellTheSameVariants)
{
    constexpr int vendite = 150;
    constexpr int spostamenti = 60;
    creaArticolo("CONC");
    QList<qlonglong> varianti;
    for (int v = 0; v < 3; ++v)
        varianti << creaVariante("CONC", v, QString::number(v));
    for (const qlonglong b : varianti) {
        Movimento m;
        m.Tipo = "ACQUISTO";
        m.CodArt = "CONC";
        m.CodBarre = b;
        m.Tgl = "M";
        m.Qta = 1000;
        m.Data = QDate::currentDate();
        m.PuntoV = m.OrigPV = sessione().magazzino(0).Sigla;
        RegistraMovimento(m);
    }
    // The jobs are a till selling in store 0, workstation 0 moving 60 out of store 0 into store 1,
    // and workstation 1 moving half that on into store 2. All three run at once.
    const QList<QStringList> lavori = {
        {"--postazione", "0", "--vendite", QString::number(vendite), "--chiusure"},
        {"--postazione", "0", "--spostamenti", QString::number(spostamenti), "--destinazione", "1"},
        {"--postazione", "1", "--spostamenti", QString::number(spostamenti / 2), "--destinazione", "2"},
    };
    std::vector<std::unique_ptr<QProcess>> processi;
    for (const QStringList& lavoro : lavori) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZEDA_POSTAZIONE), QStringList{"--cartella", cartella()} + lavoro);
        processi.push_back(std::move(p));
    }
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    const auto controlla = [&] {
        const auto c = contatori("CONC");
        // Transfers only move pieces between stores, so the article total drops by the 150 sales
        // alone: 3000 - 150 = 2850.
        EXPECT_EQ(c["Qta"], 3000 - vendite);
        EXPECT_EQ(c["QtaA"], 3000);
        for (int v = 0; v < 3; ++v) {
            const int vendutiQui = vendite / 3 + (v < vendite % 3 ? 1 : 0);
            // Per variant, store 0 loses its sales and the 60 moved out, store 1 keeps 60 - 30 =
            // 30, and store 2 receives 30.
            EXPECT_EQ(giacenza(varianti[v], 0), 1000 - vendutiQui - spostamenti) << "variante " << v;
            EXPECT_EQ(giacenza(varianti[v], 1), spostamenti - spostamenti / 2) << "variante " << v;
            EXPECT_EQ(giacenza(varianti[v], 2), spostamenti / 2) << "variante " << v;
        }
    };
    controlla();
    // The expected count is one Spostamenti row per variant per move: 3 × (60 + 30) = 270.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM Spostamenti").toInt(), 3 * (spostamenti + spostamenti / 2));
    RicalcolaGiacenze();
    controlla();
}

// Recalculating one article holds that article's rows only: a till selling another article
// while the recalculation's transaction is still open goes through.
TEST_F(Concorrenza, RecalculatingOneArticleLeavesTheOthersOnSale)
{
    // The embedded database lets only one writer in, so a sale there would wait for the open
    // transaction whatever it locks.
    if (motore() != Motore::PostgreSQL)
        GTEST_SKIP() << "the embedded file has a single writer";
    creaArticolo("CONC");
    creaArticolo("ALTRO");
    const qlonglong venduta = creaVariante("CONC", 0, "M");
    ImpostaGiacenza(QString::number(venduta), 5, 1);
    // The transaction stays open until conferma, so whatever RicalcolaGiacenze("ALTRO") locks
    // stays locked while the child sells CONC.
    Transazione aperta;
    RicalcolaGiacenze("ALTRO");
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", "1", "--vendite", "1", "--chiusure"});
    // A sale blocked by the other article's recalculation would run out this two-minute wait and
    // leave finita false.
    const bool finita = p.waitForFinished(120000);
    // The transaction is committed before the second wait, so a blocked sale can still end and the
    // remaining checks still run.
    aperta.conferma();
    ASSERT_TRUE(finita || p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0);
    // One sale takes store 1's five pieces down to 4.
    EXPECT_EQ(giacenza(venduta, 1), 4);
    EXPECT_TRUE(finita) << "the sale waited for the recalculation of another article";
}
