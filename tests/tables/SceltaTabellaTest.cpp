/*
 * Tests the table chooser: each button opens its table as a visible dialog owned by the chooser,
 * and asking again for a table already open brings that copy forward. It also tests the VAT-rate
 * change, driven by scripted answers. The fixture builds a fresh chooser on the test archive, and
 * the premi helper clicks the chooser's buttons by object name. The dialogs are found by walking
 * the chooser's QDialog children and matching their title, so these checks rely on each table
 * being parented to the chooser.
 */
#include "tests/support/StampaQt.h"
#include "core/Money.h"
#include "db/Database.h"
#include "stock/screens/TabTaglie.h"
#include "tables/screens/SceltaTabella.h"
#include "ui/screens/TabellaAnagrafica.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The base class is constructed before the scelta member, so the test archive exists before the
// chooser is built.
class Scelta : public ArchivioDiProva {
protected:
    // A failed ASSERT_NE here returns only from premi, so the calling test goes on and fails on
    // its own next check.
    void premi(const char* nome)
    {
        // findChild matches objectName, so each button's object name must equal the string used in
        // the tests, accents and "&" included.
        auto* b = scelta.findChild<QPushButton*>(QString::fromUtf8(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    SceltaTabella scelta;
};

} // namespace

TEST_F(Scelta, EachButtonOpensItsTable)
{
    scelta.show();
    // Each button is paired with the exact window title it is expected to open.
    const struct { const char* pulsante; const char* titolo; } casi[] = {
        {"Banche", "GESTIONE BANCHE"}, {"Categorie Merce", "GESTIONE CATEGORIE MERCEOLOGICHE"}, {"Causali Contabili", "CAUSALI CONTABILI"},
        {"Marche", "GESTIONE MARCHE"}, {"Matricole", "MATRICOLE"}, {"Vestibilità", "GESTIONE VESTIBILITA' ARTICOLO"},
        {"Campagne", "Campagne"}, {"Taglie & Colori", "TABELLA TAGLIE E COLORI"},
    };
    for (const auto& c : casi) {
        premi(c.pulsante);
        QWidget* aperta = nullptr;
        // If no visible dialog has that title, aperta stays null and the assert that follows names
        // the button that failed.
        for (QWidget* w : scelta.findChildren<QDialog*>())
            if (w->isVisible() && w->windowTitle() == QString::fromUtf8(c.titolo))
                aperta = w;
        ASSERT_NE(aperta, nullptr) << c.pulsante;
        // Each table is closed before the next button is pressed.
        aperta->close();
    }
    DialoghiScriptati d;
    premi("Gestione Cassa");
    // "Gestione Cassa" opens no table here; it must produce exactly one message.
    EXPECT_EQ(d.messaggi.size(), 1);
}

TEST_F(Scelta, VatRateChangeAsksBothRatesThenWhetherToChangePrices)
{
    // The article is priced 100 euro net and 121 euro with VAT at 21 %.
    Inserisci("anag", {{"Codice", "A21"}, {"Iva", 21.0}, {"V1", Money::fromEuro(100).toDb()}, {"V1Iva", Money::fromEuro(121).toDb()}}, "CodBarre");
    {
        DialoghiScriptati d;
        d.digita("21");
        // The answers are used in order: the first is the rate to change and the second is the new
        // rate, and an empty second answer cancels.
        d.digita("");  // cancelled: nothing changes
        premi("Cambio Automatico Aliquota Iva");
        // predefiniti records the default shown in each prompt, so 21 and 22 are offered as the
        // old and new rates.
        EXPECT_EQ(d.predefiniti, QStringList({"21", "22"}));
    }
    EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag").toDouble(), 21.0);
    {
        DialoghiScriptati d;
        d.digita("21");
        d.digita("22");
        // This answers the "change the selling price" question with the first button.
        d.rispondi(1);
        premi("Cambio Automatico Aliquota Iva");
        EXPECT_EQ(d.messaggi.back(), QStringLiteral("Vuoi cambiare il prezzo di vendita\nAttenzione operazione non annullabile....."));
    }
    EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag").toDouble(), 22.0);
    // 122 is the 100 euro net price plus 22 %.
    EXPECT_EQ(Money::fromDb(Valore("SELECT V1Iva FROM anag")), Money::fromEuro(122));

    // a rate that is not a number changes nothing, not even the articles at 0 %
    Inserisci("anag", {{"Codice", "A0"}, {"Iva", 0.0}, {"V1Iva", Money::fromEuro(50).toDb()}}, "CodBarre");
    {
        DialoghiScriptati d;
        d.digita("abc");
        d.digita("22");
        d.rispondi(1);
        premi("Cambio Automatico Aliquota Iva");
        EXPECT_EQ(d.messaggi.back(), QStringLiteral("L'ALIQUOTA DA MODIFICARE NON E' UN NUMERO: NESSUNA MODIFICA"));
    }
    EXPECT_DOUBLE_EQ(Valore("SELECT Iva FROM anag WHERE Codice = 'A0'").toDouble(), 0.0);
}

TEST_F(Scelta, ATableAskedAgainComesForwardInsteadOfASecondCopy)
{
    scelta.show();
    const struct { const char* pulsante; const char* titolo; } casi[] = {
        {"Banche", "GESTIONE BANCHE"}, {"Categorie Merce", "GESTIONE CATEGORIE MERCEOLOGICHE"}, {"Taglie & Colori", "TABELLA TAGLIE E COLORI"},
    };
    const auto aperte = [this](const char* titolo) {
        QList<QDialog*> elenco;
        for (QDialog* w : scelta.findChildren<QDialog*>())
            if (w->isVisible() && w->windowTitle() == QString::fromUtf8(titolo))
                elenco << w;
        return elenco;
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pulsante);
        premi(c.pulsante);
        ASSERT_EQ(aperte(c.titolo).size(), 1);
        // The QPointer becomes null once the dialog is deleted, which is checked after closing.
        const QPointer<QDialog> prima = aperte(c.titolo)[0];
        // the clerk goes back to the chooser, which covers the table, and asks for it again
        scelta.raise();
        premi(c.pulsante);
        ASSERT_EQ(aperte(c.titolo).size(), 1);
        EXPECT_EQ(aperte(c.titolo)[0], prima.data());
        // Only one dialog is a direct child, so the second press created no new dialog, even a
        // hidden one.
        EXPECT_EQ(scelta.findChildren<QDialog*>(Qt::FindDirectChildrenOnly).size(), 1);
        // once closed, the button opens it anew
        prima->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(prima.isNull());
        premi(c.pulsante);
        ASSERT_EQ(aperte(c.titolo).size(), 1);
        aperte(c.titolo)[0]->close();
        // The reopened copy is destroyed before the next case, so later lookups by title start
        // from an empty set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
