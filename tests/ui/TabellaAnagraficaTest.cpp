/*
 * Drives TabellaAnagrafica, the grid editor built from a DescrittoreTabella, and the Catego screen
 * over the test archive. The fixture helpers act as a clerk would: scrivi opens a cell's editor
 * with F2, types and confirms, clicCella picks a row, and lasciaRiga moves off the row with an
 * arrow key, which is when a row is stored. DialoghiScriptati records each message box's text and
 * button captions, and rispondi queues the answers it gives, so no dialog blocks a test. What
 * reached the database is read back through Valore.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "pos/Cassa.h"
#include "tables/Descrittori.h"
#include "tables/screens/Catego.h"
#include "ui/screens/TabellaAnagrafica.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"
#include "ui/DelegatoNumerico.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>

namespace {

class TabelleAnagrafiche : public ArchivioDiProva {
protected:
    // Counts the table's stored rows, so the grid's empty row at the end is never counted.
    int righe(const DescrittoreTabella& d) { return Valore(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.tabella)).toInt(); }
    QString primoCampo(const DescrittoreTabella& d, const QString& condizione = QStringLiteral("1 = 1"))
    {
        // The first column of the row with the lowest ID among those matching. The default
        // condition "1 = 1" matches every row.
        return Valore(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY ID").arg(d.colonne[0].campo, d.tabella, condizione)).toString();
    }
    // As a clerk edits a cell: F2 opens its editor on what it holds, the text is typed over it
    // and a key (Enter, Tab) confirms. The editor, while it is still open.
    static QPointer<QLineEdit> scrivi(TabellaAnagrafica& finestra, const QModelIndex& cella, const QString& testo, Qt::Key tasto = Qt::Key_Return)
    {
        // The cell must be current and the grid focused before F2 opens the editor.
        finestra.griglia()->setCurrentIndex(cella);
        finestra.griglia()->setFocus();
        QTest::keyClick(finestra.griglia(), Qt::Key_F2);
        // A QPointer goes null once Qt deletes the editor, so callers can tell whether it is still
        // open after the confirm.
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(finestra.focusWidget());
        if (!editor) {
            ADD_FAILURE() << "no editor opened on the cell";
            return editor;
        }
        QTest::keyClicks(editor, testo);
        QTest::keyClick(editor, tasto);
        // Handles the events posted by the confirm key before the caller inspects the grid.
        QCoreApplication::processEvents();
        return editor;
    }
    // A mouse click on the cell, as the clerk picks a row.
    static void clicCella(TabellaAnagrafica& finestra, const QModelIndex& cella)
    {
        // The click lands at the cell's centre, in viewport coordinates.
        QTest::mouseClick(finestra.griglia()->viewport(), Qt::LeftButton, {}, finestra.griglia()->visualRect(cella).center());
    }
    // Leaving the row with the arrow keys stores it.
    static void lasciaRiga(TabellaAnagrafica& finestra)
    {
        finestra.griglia()->setFocus();
        // On the last row Down has nowhere to go, so Up is used. With 3 rows and row 2 current, Up
        // is sent.
        const bool ultima = finestra.griglia()->currentIndex().row() == finestra.modello()->rowCount() - 1;
        QTest::keyClick(finestra.griglia(), ultima ? Qt::Key_Up : Qt::Key_Down);
    }
};

} // namespace

TEST_F(TabelleAnagrafiche, AddEditAndDeleteThroughTheGrid)
{
    // Six descriptors, each with one stored row "ES", so the grid shows 2 rows: the stored one and
    // the empty one.
    for (const char* nome : {"Marc", "Banca", "Magazzin", "Form1", "Causal", "Campagna"}) {
        SCOPED_TRACE(nome);
        // two-character entries fit every first column, the warehouse codes included
        const DescrittoreTabella& d = *Descrittore(QString::fromLatin1(nome));
        DialoghiScriptati dialoghi;
        Inserisci(d.tabella, {{d.colonne[0].campo, "ES"}});
        TabellaAnagrafica finestra(d);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        QSqlTableModel* m = finestra.modello();

        // the descriptor's columns, in its order, under its captions
        for (int i = 0; i < d.colonne.size(); ++i) {
            // Maps the visual position to the model column, so the captions are checked in the
            // order shown on screen.
            const int logica = finestra.griglia()->horizontalHeader()->logicalIndex(i);
            EXPECT_EQ(m->headerData(logica, Qt::Horizontal).toString(), d.colonne[i].didascalia);
        }

        // the empty row at the end takes a new entry, stored when the user leaves it
        const int nuova = m->rowCount() - 1;
        ASSERT_EQ(m->index(nuova, finestra.colonna(d.colonne[0].campo)).data().toString(), QString());
        scrivi(finestra, m->index(nuova, finestra.colonna(d.colonne[0].campo)), QStringLiteral("NU"));
        scrivi(finestra, m->index(nuova, finestra.colonna(d.colonne[1].campo)), QStringLiteral("ultimo"));
        // The new row is stored only when it is left, which brings the count to 2.
        lasciaRiga(finestra);
        EXPECT_EQ(righe(d), 2);
        EXPECT_EQ(Valore(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'NU'").arg(d.colonne[1].campo, d.tabella, d.colonne[0].campo)).toString(),
                  QStringLiteral("ultimo"));

        // an edit is stored on leaving the row; the empty row never is
        scrivi(finestra, m->index(0, finestra.colonna(d.colonne[0].campo)), QStringLiteral("CA"));
        lasciaRiga(finestra);
        EXPECT_EQ(primoCampo(d), QStringLiteral("CA"));
        EXPECT_EQ(righe(d), 2);

        EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
        dialoghi.messaggi.clear();
        dialoghi.didascalie.clear();
        // Two answers for two ELIMINA presses. The first leaves the count at 2, the second brings
        // it to 1.
        dialoghi.rispondi(2);
        dialoghi.rispondi(1);
        // Clicking row 0 before each press makes it the row ELIMINA acts on.
        clicCella(finestra, m->index(0, finestra.colonna(d.colonne[0].campo)));
        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("ELIMINA")), Qt::LeftButton);
        EXPECT_EQ(righe(d), 2);
        clicCella(finestra, m->index(0, finestra.colonna(d.colonne[0].campo)));
        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("ELIMINA")), Qt::LeftButton);
        EXPECT_EQ(righe(d), 1);
        EXPECT_EQ(dialoghi.messaggi, QStringList({d.messaggioElimina, d.messaggioElimina}));
        // The first two button captions of the first dialog.
        EXPECT_EQ(dialoghi.didascalie[0].mid(0, 2), QStringList({"ELIMINO RECORD", "ANNULLA"}));

        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("Chiudi")), Qt::LeftButton);
        EXPECT_FALSE(finestra.isVisible());
        // Closing stores no extra row.
        EXPECT_EQ(righe(d), 1);
    }
}

// "001" is longer than Sigla holds. A warning is shown and the whole row, Descrizione included,
// stays unwritten.
TEST_F(TabelleAnagrafiche, ATextLongerThanItsColumnStaysInTheGridUnwritten)
{
    const DescrittoreTabella& d = *Descrittore("Magazzin");
    Inserisci(d.tabella, {{"Sigla", "00"}, {"Descrizione", "SEDE"}});
    DialoghiScriptati dialoghi;
    TabellaAnagrafica finestra(d);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    QSqlTableModel* m = finestra.modello();
    const QModelIndex sigla = m->index(0, finestra.colonna("Sigla"));
    scrivi(finestra, sigla, QStringLiteral("001"));
    scrivi(finestra, m->index(0, finestra.colonna("Descrizione")), QStringLiteral("SEDE CENTRALE"));
    lasciaRiga(finestra);
    EXPECT_EQ(dialoghi.messaggi, QStringList{AvvisoCampoTroppoLungo});
    EXPECT_EQ(primoCampo(d), QStringLiteral("00"));
    EXPECT_EQ(Valore("SELECT Descrizione FROM magaz").toString(), QStringLiteral("SEDE"));

    // closing cannot lose the edit either: the window stays until the text fits
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("Chiudi")), Qt::LeftButton);
    EXPECT_TRUE(finestra.isVisible());
    // "01" fits, so Chiudi stores Sigla and Descrizione together, then closes.
    scrivi(finestra, sigla, QStringLiteral("01"));
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("Chiudi")), Qt::LeftButton);
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_EQ(primoCampo(d), QStringLiteral("01"));
    EXPECT_EQ(Valore("SELECT Descrizione FROM magaz").toString(), QStringLiteral("SEDE CENTRALE"));
}

TEST_F(TabelleAnagrafiche, ReasonsShowTheirExtendedDescription)
{
    Inserisci("causali", {{"Descr", "RESO"}, {"Estesa", "Reso merce difettosa al fornitore"}});
    Inserisci("causali", {{"Descr", "VENDITA"}, {"Estesa", "Vendita"}});
    TabellaAnagrafica finestra(*Descrittore("Causal"));
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    // A read-only box that follows the current row's Estesa text.
    auto* dettaglio = finestra.findChild<QPlainTextEdit*>(QStringLiteral("Dettaglio"));
    ASSERT_NE(dettaglio, nullptr);
    EXPECT_TRUE(dettaglio->isReadOnly());
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(1, finestra.colonna("Descr")));
    EXPECT_EQ(dettaglio->toPlainText(), QStringLiteral("Vendita"));
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(0, finestra.colonna("Descr")));
    EXPECT_EQ(dettaglio->toPlainText(), QStringLiteral("Reso merce difettosa al fornitore"));
}

TEST_F(TabelleAnagrafiche, CategoriesConvertWriteTheWebFileAndCopyTheCodeOnDoubleClick)
{
    // Article A is in MAG and B already in MAGL, so converting MAG to MAGL leaves both articles in
    // MAGL.
    Inserisci("categ", {{"Codice", "MAG"}, {"Descr", "Maglieria"}});
    Inserisci("categ", {{"Codice", "MAGL"}, {"Descr", "Maglioni"}});
    Inserisci("anag", {{"Codice", "A"}, {"Categ", "MAG"}}, "CodBarre");
    Inserisci("anag", {{"Codice", "B"}, {"Categ", "MAGL"}}, "CodBarre");
    DialoghiScriptati dialoghi;
    Catego finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    // opens on the last category
    EXPECT_EQ(finestra.griglia()->currentIndex().row(), 1);

    const int colonnaCodice = finestra.colonna("Codice");
    const QRect cella = finestra.griglia()->visualRect(finestra.modello()->index(0, colonnaCodice));
    QTest::mouseClick(finestra.griglia()->viewport(), Qt::LeftButton, {}, cella.center());
    // A double click on a code copies it into daCategoria.
    QTest::mouseDClick(finestra.griglia()->viewport(), Qt::LeftButton, {}, cella.center());
    EXPECT_EQ(finestra.daCategoria()->text(), QStringLiteral("MAG"));

    QTest::mouseClick(finestra.findChild<QPushButton*>("CONVERTE"), Qt::LeftButton);
    EXPECT_EQ(finestra.avanzamento()->text(), QString());  // no target yet: nothing happens
    QTest::mouseClick(finestra.aCategoria(), Qt::LeftButton);
    // Ctrl+A selects whatever the field holds, so the typed "MAGL" replaces it.
    QTest::keyClick(finestra.aCategoria(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(finestra.aCategoria(), "MAGL");
    QTest::mouseClick(finestra.findChild<QPushButton*>("CONVERTE"), Qt::LeftButton);
    EXPECT_EQ(finestra.avanzamento()->text(), QStringLiteral("2/2"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag WHERE Categ = 'MAGL'").toInt(), 2);

    QTest::mouseClick(finestra.findChild<QPushButton*>("WEB"), Qt::LeftButton);
    QFile file(cartella() + "categories_import.CSV");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is written in cartella() with semicolon fields and CRLF line ends.
    EXPECT_TRUE(file.readAll().startsWith("1;1;MAG;Home;0;Maglieria;MAG;MAG;MAG;;\r\n2;1;MAGL;"));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
}

// Each case resets the table to one row "VECCHIA" holding 7, then types into an old or a new row.
TEST_F(TabelleAnagrafiche, NumberCellsStoreNumbersTypedWithTheDecimalComma)
{
    // The same number editor on old rows and on the new one at the end: "12.5" is typed as
    // "12,5", letters never reach the cell, and what is stored reads back as a number.
    const struct {
        const char* schermata;
        const char* campo;
        bool rigaNuova;
        const char* digitato;
        double atteso;
    } casi[] = {
        {"Stagione", "MaxS", true, "12,5", 12.5},
        {"Stagione", "MaxS", false, "12,5", 12.5},
        {"Stagione", "MaxS", false, "12.5", 12.5},
        {"Stagione", "MaxS", true, "ab1c0", 10},
        {"Catego", "Aiva", true, "10,5", 10.5},
        {"Catego", "Aiva", false, "4", 4},
        {"Form1", "Dispon", false, "3", 3},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.schermata) + " " + caso.digitato + (caso.rigaNuova ? " new row" : " old row"));
        const DescrittoreTabella& d = *Descrittore(QString::fromLatin1(caso.schermata));
        Esegui(QStringLiteral("DELETE FROM %1").arg(d.tabella));
        Inserisci(d.tabella, {{d.colonne[0].campo, "VECCHIA"}, {caso.campo, 7}});
        DialoghiScriptati dialoghi;
        TabellaAnagrafica finestra(d);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        // The new row sits at rowCount() - 1, which is 1: one stored row plus the empty one.
        const int riga = caso.rigaNuova ? finestra.modello()->rowCount() - 1 : 0;
        // The new row gets its first column before the number is typed.
        if (caso.rigaNuova)
            scrivi(finestra, finestra.modello()->index(riga, finestra.colonna(d.colonne[0].campo)), "NUOVA");
        // The number column must use DelegatoNumerico, whose displayText is checked at the end.
        auto* delegato = qobject_cast<DelegatoNumerico*>(finestra.griglia()->itemDelegateForColumn(finestra.colonna(caso.campo)));
        ASSERT_NE(delegato, nullptr);
        scrivi(finestra, finestra.modello()->index(riga, finestra.colonna(caso.campo)), QString::fromLatin1(caso.digitato));
        lasciaRiga(finestra);
        EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
        const QString chiave = caso.rigaNuova ? QStringLiteral("NUOVA") : QStringLiteral("VECCHIA");
        // "+ 0" reads a text the way the engine's arithmetic does: '12,5' would give 12, 125 stays 125
        EXPECT_DOUBLE_EQ(Valore(QStringLiteral("SELECT %1 + 0 FROM %2 WHERE %3 = ?").arg(caso.campo, d.tabella, d.colonne[0].campo), {chiave}).toDouble(),
                         caso.atteso);
        // An old-row edit adds no row, while a new row brings the count to 2.
        EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.tabella)).toInt(), caso.rigaNuova ? 2 : 1);
        if (QString::fromLatin1(caso.campo) == "MaxS") {
            // MassimoScontoStagione reads back the value just stored.
            EXPECT_DOUBLE_EQ(MassimoScontoStagione(chiave), caso.atteso);
        }
        // shown as the clerk writes it
        const QModelIndex cella = finestra.modello()->index(caso.rigaNuova ? 1 : 0, finestra.colonna(caso.campo));
        // 12.5 is shown as "12,5" and 10 as "10".
        EXPECT_EQ(delegato->displayText(cella.data(), QLocale()), QString::number(caso.atteso).replace(u'.', u','));
    }
}

// Each entry is refused at both confirms, and the stored 7 must survive closing the window.
TEST_F(TabelleAnagrafiche, ANumberCellRefusesWhatIsNoNumberAndKeepsWhatWasStored)
{
    const struct {
        const char* schermata;
        const char* campo;
        const char* digitato;
        int decimali;
        bool troppoGrande = false;  // a number, beyond what the column holds on either engine
    } casi[] = {
        {"Stagione", "MaxS", "1,2,3", 2},
        {"Stagione", "MaxS", "-5", 2},
        {"Stagione", "MaxS", "12,555", 2},
        {"Catego", "Aiva", "2 2", 2},
        {"Form1", "Dispon", "1,5", 0},
        {"Form1", "Dispon", "2147483648", 0, true},
        {"Stagione", "MaxS", "99999999999999", 2, true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.schermata) + " " + caso.digitato);
        const DescrittoreTabella& d = *Descrittore(QString::fromLatin1(caso.schermata));
        Esegui(QStringLiteral("DELETE FROM %1").arg(d.tabella));
        Inserisci(d.tabella, {{d.colonne[0].campo, "VECCHIA"}, {caso.campo, 7}});
        DialoghiScriptati dialoghi;
        TabellaAnagrafica finestra(d);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        // Return and Tab must both refuse the text.
        for (const Qt::Key conferma : {Qt::Key_Return, Qt::Key_Tab}) {
            dialoghi.messaggi.clear();
            QPointer<QLineEdit> editor = scrivi(finestra, finestra.modello()->index(0, finestra.colonna(caso.campo)), QString::fromLatin1(caso.digitato), conferma);
            EXPECT_EQ(dialoghi.messaggi, QStringList{caso.troppoGrande ? AvvisoNumeroTroppoGrande(MassimoCella)
                                                                       : AvvisoNumeroNonValido(caso.decimali)});
            // the editor stays on what was typed, for the clerk to put right or drop with Esc
            ASSERT_FALSE(editor.isNull());
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->text(), QString::fromLatin1(caso.digitato));
            // Escape drops the refused text, ready for the next confirm key.
            QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        // nor does the program put text in a number column
        EXPECT_FALSE(finestra.modello()->setData(finestra.modello()->index(0, finestra.colonna(caso.campo)), QString::fromLatin1(caso.digitato)));
        lasciaRiga(finestra);
        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("Chiudi")), Qt::LeftButton);
        EXPECT_FALSE(finestra.isVisible());
        // After the row is left and the window closed, the stored value is still 7 and no row was
        // added.
        EXPECT_EQ(Valore(QStringLiteral("SELECT %1 FROM %2").arg(caso.campo, d.tabella)).toDouble(), 7.0);
        EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.tabella)).toInt(), 1);
    }
}

// Three rows per table, the first renamed "R0". It must keep both the lowest ID and the top line
// after the edit.
TEST_F(TabelleAnagrafiche, EveryScreenShowsItsRowsInTheOrderTheyWereEntered)
{
    // A server keeps an updated row elsewhere: the warehouses' order is their number, and every
    // grid shows the stored order after an edit as before it.
    for (const DescrittoreTabella& d : DescrittoriTabelle()) {
        SCOPED_TRACE(d.nome.toStdString());
        DialoghiScriptati dialoghi;
        Esegui(QStringLiteral("DELETE FROM %1").arg(d.tabella));
        for (const char* codice : {"R1", "R2", "R3"})
            Inserisci(d.tabella, {{d.colonne[0].campo, codice}});
        TabellaAnagrafica finestra(d);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        const int colonna = finestra.colonna(d.colonne[0].campo);
        scrivi(finestra, finestra.modello()->index(0, colonna), "R0");
        // Down leaves the edited row and stores it.
        QTest::keyClick(finestra.griglia(), Qt::Key_Down);
        ASSERT_EQ(primoCampo(d, QStringLiteral("1 = 1")), QStringLiteral("R0"));
        QStringList mostrati;
        // rowCount() - 1 leaves out the empty row at the end.
        for (int r = 0; r < finestra.modello()->rowCount() - 1; ++r)
            mostrati << finestra.modello()->index(r, colonna).data().toString();
        EXPECT_EQ(mostrati, QStringList({"R0", "R2", "R3"}));
        EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    }
}
