/*
 * Tests the serial-number picker for one article. Its grid lists that article's serials, and Enter
 * picks the current one and marks it unavailable. A double click picks without marking, and cancel
 * picks nothing.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "tables/screens/GestMatr.h"
#include "tests/support/ArchivioDiProva.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using GestioneMatricole = ArchivioDiProva;

TEST_F(GestioneMatricole, EnterTakesTheSerialOutOfStockDoubleClickOnlyReadsIt)
{
    for (const char* imei : {"IMEI-1", "IMEI-2", "IMEI-3"})
        Inserisci("Matricole", {{"Codice", "TEL"}, {"Imei", imei}, {"Dispon", 1}});
    Inserisci("Matricole", {{"Codice", "ALTRO"}, {"Imei", "IMEI-X"}, {"Dispon", 1}});
    const auto disponibile = [](const char* imei) { return Valore("SELECT Dispon FROM Matricole WHERE Imei = ?", {imei}).toInt(); };

    {
        // Each window lives in its own block, so it is destroyed before the next one is built.
        GestMatr finestra("TEL");
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        // IMEI-X belongs to ALTRO and is not listed.
        ASSERT_EQ(finestra.griglia()->rowCount(), 3);
        finestra.griglia()->setCurrentCell(1, 0);
        QTest::keyClick(finestra.griglia(), Qt::Key_Return);
        EXPECT_EQ(finestra.scelta(), QStringLiteral("IMEI-2"));
        EXPECT_EQ(disponibile("IMEI-2"), 0);
    }
    {
        GestMatr finestra("TEL");
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        const QRect cella = finestra.griglia()->visualItemRect(finestra.griglia()->item(2, 0));
        // An item view counts a double click only after the press that selects the cell.
        QTest::mouseClick(finestra.griglia()->viewport(), Qt::LeftButton, {}, cella.center());
        QTest::mouseDClick(finestra.griglia()->viewport(), Qt::LeftButton, {}, cella.center());
        EXPECT_EQ(finestra.scelta(), QStringLiteral("IMEI-3"));
        // IMEI-3 keeps Dispon 1 although it was chosen.
        EXPECT_EQ(disponibile("IMEI-3"), 1);
    }
    GestMatr finestra("TEL");
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    QTest::mouseClick(finestra.findChild<QPushButton*>("ANNULLA"), Qt::LeftButton);
    EXPECT_EQ(finestra.scelta(), QString());
    // IMEI-1 is the serial no earlier step touched, so it shows that cancel changed nothing.
    EXPECT_EQ(disponibile("IMEI-1"), 1);
}
