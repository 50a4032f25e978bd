/*
 * Tests the document counters kept in the single NumDoc row: which document kinds have one, how
 * they advance and are set, and that concurrent workstation processes never draw the same number.
 * It also tests the size labels of a size table.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "tables/Contatori.h"
#include "tables/TabelleTaglie.h"
#include "tests/support/ArchivioDiProva.h"

#include <QProcess>
#include <QSet>
#include <memory>

using Contatori = ArchivioDiProva;

TEST_F(Contatori, KindsWithAndWithoutCounter)
{
    // Kind 1 has no counter: nothing is returned and the NumDoc row is not created.
    EXPECT_EQ(AvanzaContatore(1), std::nullopt);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM NumDoc").toInt(), 0);
    EXPECT_EQ(LeggiContatore(3), std::nullopt);

    EXPECT_EQ(AvanzaContatore(3), 1);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM NumDoc").toInt(), 1);
    EXPECT_EQ(LeggiContatore(3), 1);
    // Once the first advance has created the row, other counters read 0 rather than nothing.
    EXPECT_EQ(LeggiContatore(4), 0);
    EXPECT_EQ(LeggiContatore(1), std::nullopt);

    const struct { int codice; const char* colonna; } tutti[] = {
        {0, "NumP"}, {2, "NumR"}, {3, "NumD"}, {4, "NumF"}, {5, "NumO"}, {6, "NumCO"}, {7, "NumC"}, {8, "NumS"}, {9, "NumG"},
        {10, "NumPC"}, {13, "NumN"}, {99, "NrPN"},
    };
    for (const auto& c : tutti) {
        // A NULL column counts as 0, so the two advances give 1 and 2 whatever the earlier steps
        // left.
        Esegui(QStringLiteral("UPDATE NumDoc SET %1 = NULL").arg(QString::fromLatin1(c.colonna)));
        EXPECT_EQ(AvanzaContatore(c.codice), 1) << c.colonna;
        EXPECT_EQ(AvanzaContatore(c.codice), 2) << c.colonna;
        EXPECT_EQ(Valore(QStringLiteral("SELECT %1 FROM NumDoc").arg(QString::fromLatin1(c.colonna))).toInt(), 2) << c.colonna;
    }
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM NumDoc").toInt(), 1);

    // A deferred invoice continues the invoices' series; a DDT to a supplier the DDTs'.
    EXPECT_EQ(AvanzaContatore(4), 3);
    // After the loop the invoice series stands at 2: kind 4 takes 3 and kind 11 continues with 4.
    EXPECT_EQ(AvanzaContatore(11), 4);
    const qlonglong ddt = *LeggiContatore(3);
    EXPECT_EQ(AvanzaContatore(12), ddt + 1);
}

TEST_F(Contatori, TheCompanyScreenSetsTheStartingNumbers)
{
    ScriviContatori({{0, 10}, {3, 250}, {13, 7}, {1, 99}});
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM NumDoc").toInt(), 1);
    EXPECT_EQ(LeggiContatore(0), 10);
    EXPECT_EQ(LeggiContatore(3), 250);
    EXPECT_EQ(LeggiContatore(13), 7);
    EXPECT_EQ(AvanzaContatore(3), 251);
    ScriviContatori({{3, 5}});
    EXPECT_EQ(LeggiContatore(3), 5);
    // Writing one counter leaves the others as they were: kind 0 keeps 10.
    EXPECT_EQ(LeggiContatore(0), 10);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM NumDoc").toInt(), 1);
}

TEST_F(Contatori, FourWorkstationsNeverShareANumber)
{
    constexpr int postazioni = 4;
    constexpr int volte = 250;
    std::vector<std::unique_ptr<QProcess>> processi;
    for (int k = 0; k < postazioni; ++k) {
        auto p = std::make_unique<QProcess>();
        // Each child, started from ZEDA_POSTAZIONE on the test's folder, is read as printing one
        // counter number per line.
        p->start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--contatore", "3", "--vendite", QString::number(volte)});
        processi.push_back(std::move(p));
    }
    QSet<qlonglong> numeri;
    int dati = 0;
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& riga : p->readAllStandardOutput().split('\n'))
            if (!riga.isEmpty()) {
                numeri.insert(riga.toLongLong());
                ++dati;
            }
    }
    EXPECT_EQ(dati, postazioni * volte);
    // 1000 numbers read and 1000 distinct means no number was handed out twice; the counter ends
    // at 4 × 250 = 1000.
    EXPECT_EQ(numeri.size(), postazioni * volte);
    EXPECT_EQ(LeggiContatore(3), postazioni * volte);
}

TEST_F(Contatori, SizeLabelsOfATable)
{
    Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES ('NUMERI', ' 40 ', '42', NULL)");
    const QStringList etichette = EtichetteTaglie("NUMERI");
    // Labels come 26 to a table. Spaces are trimmed, NULL becomes "", and an unknown table gives
    // 26 empty labels.
    ASSERT_EQ(etichette.size(), 26);
    EXPECT_EQ(etichette.mid(0, 4), QStringList({"40", "42", "", ""}));
    EXPECT_EQ(EtichetteTaglie("NESSUNA"), QStringList(26, QString()));
}
