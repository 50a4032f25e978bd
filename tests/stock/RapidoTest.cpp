/*
 * Drives the quick-entry window through its grid as a clerk would, with keys and mouse clicks, and
 * reads the anag table directly to see what was stored. Edits to a line stay in the grid until the
 * cursor leaves that line, by moving down, by switching the order buttons or by pressing "F I N
 * E"; only then is the line written. The last grid line is blank and turns into a new article.
 * DialoghiScriptati collects the messages the window shows, so a test can require none, or exactly
 * the duplicate-code warning.
 */
#include "tests/support/StampaQt.h"
#include "stock/screens/Rapido.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/NegozioDiProva.h"
#include "tests/support/Impiegato.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class InserimentoRapido : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // Two decimals, so the "49,9" typed below is read back from the database as 4990 cents.
        sessione().Decimali = 2;
        // Created before A-MAGLIA, yet the grid opens sorted by description, so "GONNA" comes
        // before "MAGLIA" and B-GONNA is row 0.
        creaArticolo("B-GONNA", "GONNA A PIEGHE", "ZETA");
        creaArticolo("A-MAGLIA", "MAGLIA GIROCOLLO", "ALFA");
        // Qta and V1 are set outside the grid so a test can check that saving the row leaves them
        // as they were.
        Esegui("UPDATE anag SET Qta = 4, V1 = ? WHERE Codice = 'A-MAGLIA'", {Money::fromEuro(20).toDb()});
    }

    // The clerk goes to the cell, presses F2 and types over what it holds, then Enter.
    static void scrivi(Rapido& f, int riga, int colonna, const QString& testo)
    {
        QTableView* g = f.griglia();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(riga, colonna));
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        // A failed fatal assertion here returns only from this helper, not from the calling test.
        ASSERT_TRUE(editor && g->isAncestorOf(editor));
        // Ctrl+A selects the cell's current text so the typed text replaces it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, testo);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view hands the text over to the model once back in the event loop.
        QTest::qWait(0);
    }
    static QString testo(Rapido& f, int riga, int colonna)
    {
        return f.griglia()->model()->index(riga, colonna).data().toString();
    }
    static QVariant campo(const QString& codice, const QString& nome)
    {
        // Reads the stored column, not the grid, so it shows only what has actually been saved.
        return Valore(QStringLiteral("SELECT %1 FROM anag WHERE Codice = ?").arg(nome), {codice});
    }
};

TEST_F(InserimentoRapido, ALineIsSavedWhenLeftAndOrderOptionsReload)
{
    DialoghiScriptati dialoghi;
    Rapido f;
    ApriFinestra(f);
    EXPECT_EQ(f.windowTitle(), "INSERIMENTO RAPIDO");
    EXPECT_EQ(f.griglia()->accessibleName(), "LISTA ARTICOLI");
    QStringList titoli;
    for (int c = 0; c < f.griglia()->model()->columnCount(); ++c)
        titoli << f.griglia()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titoli, QStringList({"Codice", "Descrizione", "UM", "Iva", "Pr.Costo", "Listino", "Pr.Ven.", "Fornitore", "Marca",
                                   "Categoria", "Vest", "Stag", "Tab.Tag."}));
    // By description at opening, the empty line last.
    EXPECT_TRUE(f.ordine()->button(int(OrdineFiltro::Descrizione))->isChecked());
    // Two articles plus the blank line for a new one.
    ASSERT_EQ(f.griglia()->model()->rowCount(), 3);
    EXPECT_EQ(testo(f, 0, ModelloRapido::Codice), "B-GONNA");
    EXPECT_EQ(testo(f, 2, ModelloRapido::Codice), QString());

    scrivi(f, 0, ModelloRapido::Descrizione, "GONNA LUNGA");
    scrivi(f, 0, ModelloRapido::Vendita, "49,9");
    // Both cells are edited but the cursor is still on row 0, so nothing has been saved yet.
    EXPECT_EQ(campo("B-GONNA", "Descrizione").toString(), "GONNA A PIEGHE");
    // Leaving the row writes it.
    QTest::keyClick(f.griglia(), Qt::Key_Down);
    EXPECT_EQ(campo("B-GONNA", "Descrizione").toString(), "GONNA LUNGA");
    EXPECT_EQ(Money::fromDb(campo("B-GONNA", "V1Iva")), Money::fromCents(4990));

    // The other article keeps what the grid does not edit.
    scrivi(f, 1, ModelloRapido::Marca, "BETA");
    // Changing the order saves the edited row 1 and reloads the grid sorted by code, so A-MAGLIA
    // becomes row 0.
    QTest::mouseClick(f.ordine()->button(int(OrdineFiltro::Codice)), Qt::LeftButton);
    EXPECT_EQ(campo("A-MAGLIA", "Marca").toString(), "BETA");
    EXPECT_EQ(campo("A-MAGLIA", "Qta").toInt(), 4);
    EXPECT_EQ(Money::fromDb(campo("A-MAGLIA", "V1")), Money::fromEuro(20));
    EXPECT_EQ(testo(f, 0, ModelloRapido::Codice), "A-MAGLIA");
    // A saved article keeps its code.
    EXPECT_FALSE(f.griglia()->model()->flags(f.griglia()->model()->index(0, ModelloRapido::Codice)) & Qt::ItemIsEditable);
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
}

TEST_F(InserimentoRapido, TheLastLineMakesANewArticleAndAKnownCodeIsRefused)
{
    DialoghiScriptati dialoghi;
    Rapido f;
    ApriFinestra(f);
    // Typing a code on the blank line appends a new blank line, giving 4 rows.
    scrivi(f, 2, ModelloRapido::Codice, "A-MAGLIA");
    ASSERT_EQ(f.griglia()->model()->rowCount(), 4);
    scrivi(f, 2, ModelloRapido::Descrizione, "COPIA");
    // Leaving the line tries to save it; the duplicate code is refused, the cursor stays on row 2
    // and A-MAGLIA is not overwritten.
    QTest::keyClick(f.griglia(), Qt::Key_Down);
    QTest::qWait(0);
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].startsWith("CODICE GIA' PRESENTE IN ARCHIVIO"));
    EXPECT_EQ(f.griglia()->currentIndex().row(), 2);
    EXPECT_EQ(campo("A-MAGLIA", "Descrizione").toString(), "MAGLIA GIROCOLLO");

    // Changing the code on the same line keeps the "COPIA" description already typed there.
    scrivi(f, 2, ModelloRapido::Codice, "C-CAPPOTTO");
    scrivi(f, 2, ModelloRapido::Costo, "60");
    // "F I N E" saves the line still open and closes.
    QTest::mouseClick(f.findChild<QPushButton*>("F I N E"), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    ASSERT_TRUE(EsisteArticolo("C-CAPPOTTO"));
    EXPECT_EQ(campo("C-CAPPOTTO", "Descrizione").toString(), "COPIA");
    EXPECT_EQ(Money::fromDb(campo("C-CAPPOTTO", "Acquisto")), Money::fromEuro(60));
    // Still only the duplicate-code message: the save on closing raised none.
    EXPECT_EQ(dialoghi.messaggi.size(), 1);
}

} // namespace
