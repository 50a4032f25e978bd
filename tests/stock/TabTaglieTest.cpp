/*
 * Drives the size and colour table screen and the size chooser through real widgets, against a
 * fresh database seeded with two tables: LETTERE with three labels and UNICA with one. Helpers
 * click buttons by object name, type into cells through the editor the view opens, and read the
 * codes in model order. Dialogs are answered by DialoghiScriptati, whose recorded messages are how
 * the tests see warnings. After each action a test checks both what the grid shows and what tagclr
 * holds, since an edit can stay in the grid without reaching the database.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "stock/screens/Scetag.h"
#include "stock/screens/TabTaglie.h"
#include "tables/TabelleTaglie.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>

namespace {

class TabelleTaglie : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        // Columns not listed stay empty, which is why the fourth label of LETTERE and of its
        // copies reads back as an empty string.
        Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES ('LETTERE', 'S', 'M', 'L')");
        Esegui("INSERT INTO tagclr (ID, D0) VALUES ('UNICA', 'TU')");
    }
    static void premi(QWidget* finestra, const char* nome)
    {
        // A fatal assertion inside this helper ends only the helper, not the calling test.
        auto* b = finestra->findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // As a clerk edits a cell: F2 opens its editor, the text is typed over what it holds and
    // each further text goes to the next cell with Tab; Enter ends.
    static void scrivi(TabTaglie& finestra, const QModelIndex& cella, const QStringList& testi)
    {
        finestra.griglia()->setCurrentIndex(cella);
        finestra.griglia()->setFocus();
        QTest::keyClick(finestra.griglia(), Qt::Key_F2);
        for (int i = 0; i < testi.size(); ++i) {
            // The editor is fetched again each time because Tab moves to the next cell's editor.
            // QPointer turns a deleted editor into null instead of a dangling pointer.
            QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(finestra.focusWidget());
            ASSERT_FALSE(editor.isNull()) << "no editor for " << testi[i].toStdString();
            QTest::keyClicks(editor, testi[i]);
            QTest::keyClick(editor, i + 1 < testi.size() ? Qt::Key_Tab : Qt::Key_Return);
            // Lets the view finish committing the cell and open the next editor before the next
            // text is typed.
            QCoreApplication::processEvents();
        }
    }
    static QStringList codiciMostrati(const TabTaglie& finestra)
    {
        QStringList codici;
        // Column 0 is the code. The grid's extra empty row at the end is included, as the last
        // test expects.
        for (int r = 0; r < finestra.modello()->rowCount(); ++r)
            codici << finestra.modello()->index(r, 0).data().toString();
        return codici;
    }
};

} // namespace

TEST_F(TabelleTaglie, DuplicaKeepsTheLabelsAndWaitsForACode)
{
    DialoghiScriptati d;
    TabTaglie finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("TABELLA TAGLIE E COLORI"));
    // The position in ElencoTabelleTaglie is used as the model row, which holds because both list
    // the tables by code.
    const int lettere = ElencoTabelleTaglie().indexOf("LETTERE");
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(lettere, 1));
    premi(&finestra, "Duplica");
    // Duplicating adds a row at the end that has the labels but no code, and asks for a code.
    EXPECT_EQ(d.messaggi, QStringList({"Inserire un nuovo codice e salvare"}));
    const int nuova = finestra.modello()->rowCount() - 1;
    EXPECT_EQ(finestra.griglia()->currentIndex().row(), nuova);
    EXPECT_EQ(finestra.modello()->index(nuova, 0).data().toString(), QString());

    // Without a code nothing is stored
    finestra.modello()->submit();
    // Still only the two seeded tables: submit does not store a row without a code.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM tagclr").toInt(), 2);

    finestra.modello()->setData(finestra.modello()->index(nuova, 0), QStringLiteral("LETTERE2"));
    // Closing stores the copy now that it has a code, and its fourth label is empty as in LETTERE.
    premi(&finestra, "CHIUDI");
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_EQ(EtichetteTaglie("LETTERE2").mid(0, 4), QStringList({"S", "M", "L", ""}));
}

TEST_F(TabelleTaglie, ASizeLabelLongerThanItsColumnIsRefused)
{
    DialoghiScriptati d;
    TabTaglie finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    const int lettere = ElencoTabelleTaglie().indexOf("LETTERE");
    const QModelIndex etichetta = finestra.modello()->index(lettere, finestra.modello()->fieldIndex("D3"));
    finestra.griglia()->setCurrentIndex(etichetta);
    // The value reaches the model directly, without an editor, so the length check happens only
    // when the row is left.
    finestra.modello()->setData(etichetta, QStringLiteral("EXTRALARGE"));
    // Moving to the other of the first two rows, the one that is not LETTERE, is what triggers the
    // save and its refusal.
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(lettere == 0 ? 1 : 0, 1));
    EXPECT_EQ(d.messaggi, QStringList{AvvisoCampoTroppoLungo});
    // The refused label never reaches tagclr.
    EXPECT_EQ(Valore("SELECT D3 FROM tagclr WHERE ID = 'LETTERE'").toString(), QString());
}

TEST_F(TabelleTaglie, CancellaRemovesTheCurrentTable)
{
    TabTaglie finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    const int unica = ElencoTabelleTaglie().indexOf("UNICA");
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(unica, 0));
    premi(&finestra, "Cancella");
    EXPECT_EQ(ElencoTabelleTaglie(), QStringList({"LETTERE"}));
}

TEST_F(TabelleTaglie, ScetagHandsOverTheChosenCodeOrNothing)
{
    {
        // The first chooser lives in its own block, so it is destroyed before the second one
        // opens.
        Scetag scelta;
        scelta.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scelta));
        EXPECT_EQ(scelta.elenco()->count(), 2);
        scelta.elenco()->setCurrentRow(ElencoTabelleTaglie().indexOf("UNICA"));
        // Return on a row accepts the dialog with that row's code.
        QTest::keyClick(scelta.elenco(), Qt::Key_Return);
        EXPECT_EQ(scelta.scelta(), QStringLiteral("UNICA"));
        EXPECT_EQ(scelta.result(), QDialog::Accepted);
    }
    Scetag scelta;
    scelta.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scelta));
    // EXIT rejects the dialog and hands over an empty code.
    premi(&scelta, "EXIT");
    EXPECT_EQ(scelta.scelta(), QString());
    EXPECT_EQ(scelta.result(), QDialog::Rejected);
}

TEST_F(TabelleTaglie, CloseKeepsTheWindowOpenOnAnEditThatCannotBeStored)
{
    DialoghiScriptati d;
    TabTaglie finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    const int lettere = codiciMostrati(finestra).indexOf("LETTERE");
    const QModelIndex etichetta = finestra.modello()->index(lettere, finestra.modello()->fieldIndex("D3"));
    // Typed through the editor as a clerk would, so the value sits in the grid unsaved when CHIUDI
    // is pressed.
    scrivi(finestra, etichetta, {"EXTRALARGE"});
    premi(&finestra, "CHIUDI");
    EXPECT_EQ(d.messaggi, QStringList{AvvisoCampoTroppoLungo});
    // Closing is refused: the window stays open and keeps the typed text and the current cell for
    // correction, while tagclr is untouched.
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_EQ(etichetta.data().toString(), QStringLiteral("EXTRALARGE"));
    EXPECT_EQ(finestra.griglia()->currentIndex(), etichetta);
    EXPECT_EQ(Valore("SELECT D3 FROM tagclr WHERE ID = 'LETTERE'").toString(), QString());

    // Overtyping with a label that fits lets the same close store it and hide the window.
    scrivi(finestra, etichetta, {"XL"});
    premi(&finestra, "CHIUDI");
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_EQ(EtichetteTaglie("LETTERE").mid(0, 4), QStringList({"S", "M", "L", "XL"}));
}

TEST_F(TabelleTaglie, ACopyTypedOntoAnExistingCodeIsToldAndKept)
{
    DialoghiScriptati d;
    TabTaglie finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(codiciMostrati(finestra).indexOf("LETTERE"), 1));
    premi(&finestra, "Duplica");
    // Duplica leaves the current index on the new row's code column, which the loop below types
    // into.
    const QModelIndex codice = finestra.griglia()->currentIndex();
    ASSERT_EQ(codice.column(), 0);

    // typed onto another table's code: told on closing, and the copy stays in the grid
    for (const char* esistente : {"UNICA", "LETTERE"}) {
        SCOPED_TRACE(esistente);
        d.messaggi.clear();
        // Both an unrelated code and the source table's own code are refused the same way.
        scrivi(finestra, codice, {QString::fromLatin1(esistente)});
        premi(&finestra, "CHIUDI");
        EXPECT_TRUE(finestra.isVisible());
        EXPECT_EQ(d.messaggi, QStringList({QStringLiteral("IL CODICE %1 ESISTE GIA': INSERIRE UN ALTRO CODICE").arg(esistente)}));
        // The copy keeps its first label S, so the row was neither dropped nor reset.
        EXPECT_EQ(finestra.modello()->index(codice.row(), 1).data().toString(), QStringLiteral("S"));
        // UNICA's labels are unchanged, so the copy did not overwrite the existing table.
        EXPECT_EQ(EtichetteTaglie("UNICA").mid(0, 2), QStringList({"TU", ""}));
    }
    // closing with the copy still without a code asks for one
    d.messaggi.clear();
    // A single space counts as no code.
    scrivi(finestra, codice, {" "});
    premi(&finestra, "CHIUDI");
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_EQ(d.messaggi, QStringList({"Inserire un nuovo codice e salvare"}));

    scrivi(finestra, codice, {"LETTERE2"});
    premi(&finestra, "CHIUDI");
    EXPECT_FALSE(finestra.isVisible());
    // The stored list comes back sorted by code, with the copy between the two seeded tables.
    EXPECT_EQ(ElencoTabelleTaglie(), QStringList({"LETTERE", "LETTERE2", "UNICA"}));
    EXPECT_EQ(EtichetteTaglie("LETTERE2").mid(0, 4), QStringList({"S", "M", "L", ""}));
}

TEST_F(TabelleTaglie, ANewShopWritesItsFirstSizeTableFromTheChooser)
{
    // An empty tagclr stands for a shop with no size table yet.
    Esegui("DELETE FROM tagclr");
    DialoghiScriptati d;
    Scetag scelta;
    scelta.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scelta));
    EXPECT_EQ(scelta.elenco()->count(), 0);
    bool aperta = false;
    // The zero-delay timer runs only once an event loop turns, which the test expects to happen
    // inside the table screen the chooser opens as a modal. A fatal assertion here ends only this
    // lambda.
    QTimer::singleShot(0, [&] {
        auto* tabelle = qobject_cast<TabTaglie*>(QApplication::activeModalWidget());
        ASSERT_NE(tabelle, nullptr);
        aperta = true;
        // the grid offers a row for the first table; there is nothing to copy yet, and it says so
        ASSERT_EQ(tabelle->modello()->rowCount(), 1);
        premi(tabelle, "Duplica");
        EXPECT_EQ(d.messaggi, QStringList({"NESSUNA TABELLA DA DUPLICARE: SCRIVERE CODICE E TAGLIE NELLA RIGA VUOTA IN FONDO"}));
        // Four texts fill the code and the first three labels of row 0, moving across with Tab.
        scrivi(*tabelle, tabelle->modello()->index(0, 0), {"NUMERI", "38", "40", "42"});
        premi(tabelle, "CHIUDI");
        // If closing failed, the screen is rejected so the chooser's button returns and the test
        // does not hang.
        if (tabelle->isVisible())
            tabelle->reject();
    });
    premi(&scelta, "NUOVA TAGLIA");
    // Fails if the modal screen never opened and the lambda never ran.
    EXPECT_TRUE(aperta);
    // Once the table screen closes, the chooser must list the table just written.
    ASSERT_EQ(scelta.elenco()->count(), 1);
    EXPECT_EQ(scelta.elenco()->item(0)->text(), QStringLiteral("NUMERI"));
    EXPECT_EQ(EtichetteTaglie("NUMERI").mid(0, 4), QStringList({"38", "40", "42", ""}));
}

TEST_F(TabelleTaglie, BothScreensListTheTablesByCode)
{
    // entered out of order, and one changed: a server keeps an updated row elsewhere
    Esegui("INSERT INTO tagclr (ID, D0) VALUES ('CALZE', '1')");
    Esegui("INSERT INTO tagclr (ID, D0) VALUES ('BAMBINO', '2A')");
    Esegui("UPDATE tagclr SET D1 = 'XS' WHERE ID = 'LETTERE'");
    // ElencoTabelleTaglie and both screens must give this order by code, whatever order the rows
    // were written in.
    const QStringList attesi = {"BAMBINO", "CALZE", "LETTERE", "UNICA"};
    EXPECT_EQ(ElencoTabelleTaglie(), attesi);
    {
        Scetag scelta;
        QStringList mostrati;
        for (int i = 0; i < scelta.elenco()->count(); ++i)
            mostrati << scelta.elenco()->item(i)->text();
        EXPECT_EQ(mostrati, attesi);
    }
    TabTaglie finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    // The grid adds one empty row after the tables for a new entry.
    EXPECT_EQ(codiciMostrati(finestra), attesi + QStringList{QString()});
}
