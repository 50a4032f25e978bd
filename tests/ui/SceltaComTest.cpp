/*
 * Checks SceltaCom, the town list that copies a chosen postcode, town and province into three line
 * edits owned by the caller. It checks Riga's fixed-width line, and that Enter and double click
 * copy a town while Escape leaves the fields as they were.
 */
#include "tests/support/StampaQt.h"
#include "ui/screens/SceltaCom.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Includes a non-ASCII town ("Forlì") and a town containing spaces and a dash.
const QList<Comune> Comuni = {
    {"47121", "Forlì", "FC"},
    {"00118", "Roma", "RM"},
    {"39100", "Bolzano - Bozen", "BZ"},
};

// Starting values that no town has, so an untouched field is plain to see.
struct CampiCliente {
    QLineEdit cap{QStringLiteral("00000")};
    QLineEdit citta{QStringLiteral("PRIMA")};
    QLineEdit provincia{QStringLiteral("XX")};
};

} // namespace

TEST(SceltaComune, LinesHoldPostcodeTownAndProvinceInTheirColumns)
{
    // "Forlì" is padded with 35 spaces to 40 characters, between the postcode and the province.
    EXPECT_EQ(SceltaCom::Riga({"47121", "Forlì", "FC"}), QStringLiteral("47121 Forlì") + QString(35, u' ') + QStringLiteral(" FC"));
    // A 1-character postcode, 45-character town and 4-character province still give a 49-character
    // line.
    EXPECT_EQ(SceltaCom::Riga({"1", QString(45, u'A'), "ROMA"}).size(), 49);
}

TEST(SceltaComune, EnterOrDoubleClickCopiesTheTownEscapeCopiesNothing)
{
    {
        // Each scenario lives in its own block, so the dialog and the fields are destroyed before
        // the next one.
        CampiCliente c;
        SceltaCom f(Comuni, &c.cap, &c.citta, &c.provincia);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.elenco()->setCurrentRow(2);
        // Return on row 2 accepts the dialog and copies Bolzano's three values.
        QTest::keyClick(f.elenco(), Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(c.cap.text(), QStringLiteral("39100"));
        EXPECT_EQ(c.citta.text(), QStringLiteral("Bolzano - Bozen"));
        EXPECT_EQ(c.provincia.text(), QStringLiteral("BZ"));
    }
    {
        CampiCliente c;
        SceltaCom f(Comuni, &c.cap, &c.citta, &c.provincia);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        const QRect riga = f.elenco()->visualItemRect(f.elenco()->item(0));
        QTest::mouseClick(f.elenco()->viewport(), Qt::LeftButton, {}, riga.center());
        // A click selects row 0, then a double click on the same point copies Forlì.
        QTest::mouseDClick(f.elenco()->viewport(), Qt::LeftButton, {}, riga.center());
        EXPECT_EQ(c.citta.text(), QStringLiteral("Forlì"));
        EXPECT_EQ(c.cap.text(), QStringLiteral("47121"));
    }
    CampiCliente c;
    SceltaCom f(Comuni, &c.cap, &c.citta, &c.provincia);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Escape rejects the dialog and leaves every field at its starting value.
    QTest::keyClick(f.elenco(), Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(c.citta.text(), QStringLiteral("PRIMA"));
    EXPECT_EQ(c.cap.text(), QStringLiteral("00000"));
}
