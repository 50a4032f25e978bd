#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "tests/support/NegozioDiProva.h"

#include <QProcess>
#include <memory>

using Concorrenza = NegozioDiProva;

TEST_F(Concorrenza, FourWorkstationsPostingAtOnceLoseNothing)
{
    constexpr int postazioni = 4;
    constexpr int vendite = 500;
    creaArticolo("CONC");
    QList<qlonglong> varianti;
    for (int v = 0; v < 3; ++v) {
        varianti << creaVariante("CONC", v, QString::number(v));
        for (int k = 0; k < postazioni; ++k)
            ImpostaGiacenza(QString::number(varianti.back()), 1000, k);
    }

    std::vector<std::unique_ptr<QProcess>> processi;
    for (int k = 0; k < postazioni; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", QString::number(k),
                                                   "--vendite", QString::number(vendite)});
        processi.push_back(std::move(p));
    }
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0);
    }

    const int totale = postazioni * vendite;
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), totale);
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT NR) FROM movimenti").toInt(), totale);
    EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV").toInt(), totale);
    const auto c = contatori("CONC");
    EXPECT_EQ(c["Qta"], -totale);
    EXPECT_EQ(c["QtaV"], totale);
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < postazioni; ++k) {
            const int vendutiQui = vendite / 3 + (v < vendite % 3 ? 1 : 0);
            EXPECT_EQ(giacenza(varianti[v], k), 1000 - vendutiQui) << "variante " << v << " magazzino " << k;
        }
}
