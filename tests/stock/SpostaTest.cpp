/*
 * Drives the stock transfer screen as a clerk would, with QTest key presses and clicks, and checks
 * its grids, messages and focus as well as what reaches the movimenti register, the per-warehouse
 * stock of each variant and the transfer journal. DialoghiScriptati records every message and
 * caption shown and supplies scripted answers or typed input, and FinestreModali records windows
 * opened from the screen. Fields are found and focus is checked by accessible name, so those names
 * are what the tests depend on. The fixture builds four warehouses with 03 for orders, a jacket
 * with six variants in two colours and some stock, and a clerk whose ID the tests type as an
 * operator code.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "ui/GrigliaGiacenze.h"
#include "stock/Spostamenti.h"
#include "stock/screens/Sposta.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/FinestreModali.h"
#include "tests/support/Impiegato.h"
#include "tests/support/NegozioDiProva.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Four stores, 03 holding what is ordered. A jacket in sizes S, M, L: BLU M with 5 in store 00
// and 2 in store 01; ROSSO S 3 and L 2 in store 00, S 1 in store 01.
class SchermoSposta : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        Sessione& s = sessione();
        // The clothing setting is switched on because these tests work on size and colour grids.
        s.Abbigliamento = true;
        s.SiglaPV = "00";
        s.NumeroPV = "0";
        s.MagazzinoOrdini = "03";
        s.DataLavoro = QDate(2026, 12, 14);
        // With no default operator, saves carry one only when a test types it; otherwise the
        // register's operator column is empty.
        s.OperatorePredefinito.clear();
        Inserisci("venditore", {{"Nome", "ANNA"}, {"PV", "00"}});
        // The ID is kept so tests can type the operator code built from it.
        anna = Valore("SELECT ID FROM venditore WHERE Nome = 'ANNA'").toLongLong();
        Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES ('TGL', 'S', 'M', 'L')");
        Inserisci("anag", {{"Codice", "GIACCA"}, {"Descrizione", "GIACCA A VENTO"}, {"TabTag", "TGL"}, {"F1", "LANIFICIO"},
                           {"Acquisto", Money::fromEuro(10).toDb()}, {"Qta", 13}},
                  "CodBarre");
        Inserisci("anag", {{"Codice", "ZAINO"}, {"Descrizione", "ZAINO"}, {"TabTag", "TGL"}}, "CodBarre");
        // barcode is indexed by colour first (0 BLU, 1 ROSSO), then size (0 S, 1 M, 2 L).
        for (int c = 0; c < 2; ++c)
            for (int t = 0; t < 3; ++t)
                barcode[c][t] = creaVariante("GIACCA", t, QStringList{"S", "M", "L"}[t], c, QStringList{"BLU", "ROSSO"}[c]);
        ImpostaGiacenza(QString::number(barcode[0][1]), 5, 0);
        ImpostaGiacenza(QString::number(barcode[0][1]), 2, 1);
        ImpostaGiacenza(QString::number(barcode[1][0]), 3, 0);
        ImpostaGiacenza(QString::number(barcode[1][2]), 2, 0);
        ImpostaGiacenza(QString::number(barcode[1][0]), 1, 1);
    }

    // Returns the accessible name of the widget holding the focus, or of its nearest named
    // ancestor.
    static QString fuoco()
    {
        QWidget* w = QApplication::focusWidget();
        // An editable combo box gives the focus to an inner editor; stepping to the combo makes
        // the lookup find the combo's name.
        if (w && qobject_cast<QComboBox*>(w->parentWidget()))
            w = w->parentWidget();
        while (w && w->accessibleName().isEmpty())
            w = w->parentWidget();
        return w ? w->accessibleName() : QString();
    }
    // A list of warehouses chosen with the arrow keys, then left with Tab.
    static void scegli(QWidget* lista, int volte)
    {
        // The Tab at the end leaves the list, so checks that run when a list is left take place;
        // processEvents lets anything they queue run before the test goes on.
        lista->setFocus();
        for (int i = 0; i < volte; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static void clicCella(QTableWidget* g, int riga, int colonna)
    {
        // An ASSERT here only ends this helper, not the calling test.
        ASSERT_NE(g->item(riga, colonna), nullptr);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(riga, colonna)).center());
    }
    static void digitaCella(const QString& testo, Qt::Key tasto = Qt::Key_Return)
    {
        // The focused widget is read again after typing because the key press may move focus;
        // Key_unknown sends no final key and leaves the cell editor open.
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, testo);
        if (tasto != Qt::Key_unknown)
            QTest::keyClick(QApplication::focusWidget(), tasto);
    }
    static QString cella(QTableWidget* g, int riga, int colonna)
    {
        const QTableWidgetItem* i = g->item(riga, colonna);
        return i ? i->text() : QString();
    }
    // Each list takes one key press more than the index: store 00 needs one Down, store 03 four.
    static void magazzini(Sposta& f, int origine, int destinazione)
    {
        scegli(f.campo("Origine:"), origine + 1);
        scegli(f.campo("Destinazione:"), destinazione + 1);
    }
    // Each register row as "Tipo Clr Tgl Qta OrigPV PuntoV Oper" in insertion order; an empty
    // operator leaves a trailing space.
    QStringList registro()
    {
        QStringList r;
        for (QSqlQuery q = Esegui("SELECT Tipo, Clr, Tgl, Qta, OrigPV, PuntoV, Oper FROM movimenti ORDER BY ID"); q.next();) {
            QStringList campi;
            for (int i = 0; i < 7; ++i)
                campi << q.value(i).toString();
            r << campi.join(u' ');
        }
        return r;
    }

    qlonglong anna = 0;
    qlonglong barcode[2][3] = {};
};

} // namespace

TEST_F(SchermoSposta, AClerkMovesSizesAndWholeColoursAndSaves)
{
    DialoghiScriptati dialoghi;
    Sposta f;
    ApriFinestra(f);
    EXPECT_EQ(f.windowTitle(), "Gestione Spostamenti di Magazzino");
    EXPECT_EQ(fuoco(), "Origine:") << "the screen opens on the store the goods leave";
    // One entry per warehouse, 00 to 03.
    EXPECT_EQ(qobject_cast<QComboBox*>(f.campo("Origine:"))->count(), 4);

    // Both lists on the same store: said when the destination is left, and the focus goes back.
    magazzini(f, 0, 0);
    // The warning appears when the destination list is left, not when the origin is chosen.
    EXPECT_EQ(dialoghi.messaggi, QStringList{"ATTENZIONE: MAGAZZINO DESTINAZIONE CORRISPONDE AL MAGAZZINO ORIGINE"});
    EXPECT_EQ(fuoco(), "Destinazione:");
    // Moves the destination to 01 so the search below is allowed.
    QTest::keyClick(f.campo("Destinazione:"), Qt::Key_Down);

    // The operator code is "op0" followed by the clerk's ID padded to four digits; the combo is
    // expected to show the clerk's name.
    Digita(f.campo("Operatore:"), QStringLiteral("op0%1").arg(anna, 4, 10, QChar('0')));
    EXPECT_EQ(qobject_cast<QComboBox*>(f.campo("Operatore:"))->currentText(), "ANNA");
    Digita(f.campo("R I C E R C A :"), "GIACCA");
    // Loading the article raises no new message: only the earlier warning is recorded.
    EXPECT_EQ(dialoghi.messaggi.size(), 1) << dialoghi.messaggi.join('|').toStdString();
    EXPECT_EQ(f.dettaglio("Descrizione:"), "GIACCA A VENTO");
    QTableWidget* origine = f.origine();
    QTableWidget* destinazione = f.destinazione();
    ASSERT_EQ(destinazione->rowCount(), 2);
    EXPECT_EQ(origine->rowCount(), 5);
    // Column 0 holds the warehouse, column 1 the colour, columns 2 to 4 sizes S, M, L and column 5
    // the row total.
    EXPECT_EQ(cella(origine, 0, 0), "00");
    EXPECT_EQ(cella(origine, 1, 1), "ROSSO");
    EXPECT_EQ(cella(origine, 2, 1), "TOT");
    // The origin's total row: BLU M 5 + ROSSO S 3 + ROSSO L 2 = 10.
    EXPECT_EQ(cella(origine, 2, 5), "10");
    EXPECT_EQ(cella(destinazione, 0, 0), "01");
    EXPECT_EQ(cella(destinazione, 0, 3), "2");
    EXPECT_EQ(f.giacenze()->tabella().righe.size(), 8);
    // After loading, the focus lands on the destination grid.
    EXPECT_EQ(fuoco(), "GRIGLIA DESTINAZIONE");

    // BLU M: origin 5, destination 2; typing 4 leaves 3 in the origin. Enter goes down.
    QTest::keyClick(destinazione, Qt::Key_Right);
    digitaCella("4");
    EXPECT_EQ(cella(origine, 0, 3), "3");
    EXPECT_EQ(cella(destinazione, 0, 3), "4");
    // Return confirms the cell and moves to the next row.
    EXPECT_EQ(destinazione->currentRow(), 1);

    // "TOT" of the ROSSO row: 3, 0, 2 join the destination's 1, 0, 0.
    clicCella(origine, 1, 5);
    EXPECT_EQ((QStringList{cella(destinazione, 1, 2), cella(destinazione, 1, 3), cella(destinazione, 1, 4)}),
              (QStringList{"4", "", "2"}));
    EXPECT_EQ(cella(origine, 1, 5), "0");
    EXPECT_EQ(cella(origine, 2, 5), "3");

    // One more piece of BLU S than the origin holds: allowed, in red.
    clicCella(destinazione, 0, 2);
    digitaCella("1");
    // BLU S had nothing in 00, so typing 1 leaves -1 there and marks the cell red while the others
    // stay white.
    EXPECT_EQ(cella(origine, 0, 2), "-1");
    EXPECT_EQ(destinazione->item(0, 2)->background().color(), QColor(Qt::red));
    EXPECT_EQ(destinazione->item(0, 3)->background().color(), QColor(Qt::white));

    // A cell still being edited when "SALVA" is clicked counts as typed.
    digitaCella("4", Qt::Key_unknown);
    Premi(f.pulsante("SALVA"));
    EXPECT_EQ(dialoghi.messaggi.size(), 1) << dialoghi.messaggi.join('|').toStdString();
    // One register row per changed cell, in row and size order; the quantities are what moved, and
    // the total is 1+2+3+2 = 8.
    EXPECT_EQ(registro(), (QStringList{"SPOSTA BLU S 1 00 01 ANNA", "SPOSTA BLU M 2 00 01 ANNA", "SPOSTA ROSSO S 3 00 01 ANNA",
                                       "SPOSTA ROSSO L 2 00 01 ANNA"}));
    EXPECT_EQ(giacenza(barcode[0][0], 0), -1);
    EXPECT_EQ(giacenza(barcode[0][1], 0), 3);
    EXPECT_EQ(giacenza(barcode[0][1], 1), 4);
    EXPECT_EQ(giacenza(barcode[1][0], 1), 4);
    EXPECT_EQ(giacenza(barcode[1][2], 1), 2);
    // A transfer between stores leaves the article's total quantity as it was.
    EXPECT_EQ(Valore("SELECT Qta FROM anag WHERE Codice = 'GIACCA'").toInt(), 13);
    // After a save the grids and detail panel are cleared and the focus returns to the search
    // field.
    EXPECT_EQ(destinazione->rowCount(), 0);
    EXPECT_TRUE(f.dettaglio("Descrizione:").isEmpty());
    EXPECT_EQ(fuoco(), "R I C E R C A :");
    EXPECT_EQ(f.giornale()->rowCount(), 4);
    EXPECT_EQ(f.totaleGiornale()->text(), "8");

    // Nothing loaded: "SALVA" asks for an article.
    Premi(f.pulsante("SALVA"));
    // The second recorded message, since the first save raised none.
    EXPECT_EQ(dialoghi.messaggi.value(1), "E' NECESSARIO INDICARE UN ARTICOLO DA SPOSTARE");
}

TEST_F(SchermoSposta, SearchingNeedsBothWarehousesAndOffersToCreateAMissingArticle)
{
    DialoghiScriptati dialoghi;
    Sposta f;
    QStringList nuovi;
    // Stands in for the new-article screen: it records the code and inserts GILET so the next
    // search can find it.
    f.collegaNuovoArticolo([&](const QString& codice) {
        nuovi << codice;
        Inserisci("anag", {{"Codice", "GILET"}, {"TabTag", "TGL"}}, "CodBarre");
    });
    ApriFinestra(f);
    Digita(f.campo("R I C E R C A :"), "GIACCA");
    // Searching before both warehouses are chosen only warns and loads nothing.
    EXPECT_EQ(dialoghi.messaggi, QStringList{"ATTENZIONE: MANCA IL DATO DEI MAGAZZINI DI ORIGINE E/O DESTINAZIONE"});
    EXPECT_EQ(f.destinazione()->rowCount(), 0);

    magazzini(f, 1, 2);
    // Scripts the second button (NO) for the next question, so no article is created and the focus
    // stays on the search field.
    dialoghi.rispondi(2);
    Digita(f.campo("R I C E R C A :"), "GILET");
    EXPECT_EQ(dialoghi.messaggi.value(1), "ARTICOLO NON TROVATO: LO VUOI INSERIRE");
    EXPECT_EQ(dialoghi.didascalie.value(1).mid(0, 2), (QStringList{"SI", "NO"}));
    EXPECT_EQ(fuoco(), "R I C E R C A :");
    EXPECT_TRUE(nuovi.isEmpty());
    // The first button (SI) calls the new-article hook with the typed code and leaves the code in
    // the search field.
    dialoghi.rispondi(1);
    Digita(f.campo("R I C E R C A :"), "GILET");
    EXPECT_EQ(nuovi, QStringList{"GILET"});
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.campo("R I C E R C A :"))->text(), "GILET");

    // "!" or nothing only clears the panel.
    Digita(f.campo("R I C E R C A :"), "GIACCA");
    EXPECT_EQ(f.dettaglio("Descrizione:"), "GIACCA A VENTO");
    Digita(f.campo("R I C E R C A :"), "!");
    EXPECT_TRUE(f.dettaglio("Descrizione:").isEmpty());
    // Neither the reload nor "!" added a message to the three recorded so far.
    EXPECT_EQ(dialoghi.messaggi.size(), 3);

    // A variant's barcode finds its article.
    Digita(f.campo("R I C E R C A :"), QString::number(barcode[1][2]));
    EXPECT_EQ(f.dettaglio("Descrizione:"), "GIACCA A VENTO");
}

TEST_F(SchermoSposta, ArrivalsOfAnOrderAreWalkedAndBooked)
{
    // Both articles appear on order ORD9; BLU L holds 6 pieces in the orders warehouse 03.
    for (const char* codice : {"GIACCA", "ZAINO"})
        Inserisci("movimenti", {{"NR", "ORD9"}, {"CodArt", codice}, {"Tipo", "ORDINE"}});
    ImpostaGiacenza(QString::number(barcode[0][2]), 6, 3);
    DialoghiScriptati dialoghi;
    Sposta f;
    ApriFinestra(f);
    Premi(f.pulsante("CARICO ARRIVI DA ORDINE"));
    EXPECT_EQ(dialoghi.messaggi, QStringList{"ATTENZIONE: MAGAZZINI NON SELEZIONATI"});
    // Origin is the orders warehouse 03, destination store 00.
    magazzini(f, 3, 0);

    // Scripts the text typed into the next input prompt; an unknown document starts no walk,
    // keeping the arrows hidden and the search empty.
    dialoghi.digita("NESSUNO");
    Premi(f.pulsante("CARICO ARRIVI DA ORDINE"));
    EXPECT_FALSE(f.pulsante(">>")->isVisible());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(f.campo("R I C E R C A :"))->text().isEmpty());

    dialoghi.digita("ORD9");
    Premi(f.pulsante("CARICO ARRIVI DA ORDINE"));
    // The second recorded message is the prompt's own text.
    EXPECT_EQ(dialoghi.messaggi.value(1), "INDICARE NUMERO DOCUMENTO");
    EXPECT_TRUE(f.pulsante(">>")->isVisible());
    EXPECT_EQ(f.posizioneArrivi()->text(), "1/2");
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.campo("R I C E R C A :"))->text(), "GIACCA");
    // The L column of the origin shows the 6 ordered pieces.
    EXPECT_EQ(cella(f.origine(), 0, 4), "6");
    Premi(f.pulsante(">>"));
    EXPECT_EQ(f.posizioneArrivi()->text(), "2/2");
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.campo("R I C E R C A :"))->text(), "ZAINO");
    // At the last article the forward arrow leaves the position at 2/2.
    Premi(f.pulsante(">>"));
    EXPECT_EQ(f.posizioneArrivi()->text(), "2/2");
    Premi(f.pulsante("<<"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.campo("R I C E R C A :"))->text(), "GIACCA");

    // The whole BLU row arrives in store 00: a purchase on the order's number. A list changed
    // after the article was loaded does not redirect what the grids show.
    f.campo("Origine:")->setFocus();
    // Up moves the origin list from 03 to 02 after the article is loaded; the save must still use
    // 03.
    QTest::keyClick(f.campo("Origine:"), Qt::Key_Up);
    ASSERT_EQ(qobject_cast<QComboBox*>(f.campo("Origine:"))->currentText(), "02");
    clicCella(f.origine(), 0, 5);
    Premi(f.pulsante("SALVA"));
    // Rows 0 and 1 are the order rows inserted above. Moving out of the orders warehouse is booked
    // as a purchase from 03 into 00 on the order's number, with no operator.
    EXPECT_EQ(registro().value(2), "ACQUISTO BLU L 6 03 00 ");
    EXPECT_EQ(Valore("SELECT NR FROM movimenti WHERE Tipo = 'ACQUISTO'").toString(), "ORD9");
    // A purchase adds to the article's quantity: 13 + 6 = 19.
    EXPECT_EQ(Valore("SELECT Qta FROM anag WHERE Codice = 'GIACCA'").toInt(), 19);
    EXPECT_EQ(giacenza(barcode[0][2], 0), 6);
    EXPECT_EQ(giacenza(barcode[0][2], 3), 0);
}

TEST_F(SchermoSposta, LeavingWithUnsavedMovesAsksFirst)
{
    DialoghiScriptati dialoghi;
    FinestreModali finestre;
    Sposta f;
    ApriFinestra(f);
    magazzini(f, 0, 1);
    Digita(f.campo("R I C E R C A :"), "GIACCA");
    // Opening the register is recorded by FinestreModali under the window's object name.
    Premi(f.pulsante("MOVIMENTI"));
    EXPECT_EQ(finestre.aperte, QStringList{"Movime"});
    ApriFinestra(f);  // back on the desk once the register is closed
    // Clicking the origin total row's TOT moves every colour at once, leaving moves that are not
    // saved.
    clicCella(f.origine(), 2, 5);  // the "TOT" of every colour
    EXPECT_EQ(cella(f.origine(), 2, 5), "0");
    // The second answer keeps the screen open after the warning about unsaved moves.
    dialoghi.rispondi(2);
    Premi(f.pulsante("EXIT"));
    EXPECT_EQ(dialoghi.messaggi.value(0), "NON HAI SALVATO GLI SPOSTAMENTI EFFETTUATI");
    EXPECT_TRUE(f.isVisible());
    dialoghi.rispondi(1);
    // With the first answer, F3 leaves the screen like EXIT, and nothing is written to the
    // register.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_F3);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(registro().isEmpty());
}

TEST_F(SchermoSposta, TheJournalFiltersAndExportsTheDay)
{
    const QList<std::tuple<const char*, const char*, const char*, int>> righe = {
        {"GIACCA", "S", "BLU", 2}, {"GIACCA", "M", "BLU", 3}, {"ZAINO", "S", "BLU", 4}};
    // Three journal rows on the working day, 2 + 3 + 4 = 9 pieces.
    for (const auto& [codice, taglia, colore, qta] : righe)
        Inserisci("Spostamenti", {{"Data", QDate(2026, 12, 14)}, {"Codice", codice}, {"Taglia", taglia}, {"Colore", colore},
                                  {"Qta", qta}, {"MagOrigine", "00"}, {"MagDestinazione", "01"}});
    DialoghiScriptati dialoghi;
    Sposta f;
    ApriFinestra(f);
    EXPECT_EQ(f.giornale()->rowCount(), 3);
    // The journal opens with its last row selected.
    EXPECT_EQ(f.giornale()->currentRow(), 2);
    EXPECT_EQ(f.totaleGiornale()->text(), "9");
    // The second tab holds the filter fields; a code typed there filters at once: GIACCA's 2 + 3 =
    // 5.
    f.schede()->setCurrentIndex(1);
    Digita(f.campo("CODICE ARTICOLO :"), "GIACCA");
    EXPECT_EQ(f.giornale()->rowCount(), 2);
    EXPECT_EQ(f.totaleGiornale()->text(), "5");
    f.campo("TAGLIA:")->setFocus();
    QTest::keyClicks(f.campo("TAGLIA:"), "M");
    // The size is only applied by FILTRA, leaving GIACCA M's 3.
    Premi(f.pulsante("FILTRA"));
    EXPECT_EQ(f.totaleGiornale()->text(), "3");

    Premi(f.pulsante(">> EXCEL"));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
    // The export raises no message and writes exactly one SPOSTAMENTI workbook into the test
    // folder.
    EXPECT_EQ(QDir(cartella()).entryList({"SPOSTAMENTI*.xlsx"}).size(), 1);
}

// A size table with a gap: the column without a name holds no variant, so nothing is typed there
// and what is saved moves real stock only.
TEST_F(SchermoSposta, AColumnWithoutASizeNameTakesNothing)
{
    // Size column 1 has an empty name in this table.
    Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES ('BUCO', 'S', '', 'L')");
    Esegui("UPDATE anag SET TabTag = 'BUCO' WHERE Codice = 'ZAINO'");
    const qlonglong s = creaVariante("ZAINO", 0, "S", 0, "NERO");
    creaVariante("ZAINO", 2, "L", 0, "NERO");
    ImpostaGiacenza(QString::number(s), 4, 0);
    DialoghiScriptati dialoghi;
    Sposta f;
    ApriFinestra(f);
    magazzini(f, 0, 1);
    Digita(f.campo("Operatore:"), QStringLiteral("op0%1").arg(anna, 4, 10, QChar('0')));
    Digita(f.campo("R I C E R C A :"), "ZAINO");
    QTableWidget* destinazione = f.destinazione();
    ASSERT_EQ(destinazione->rowCount(), 1);
    // One colour row and five columns, with the unnamed size still among them.
    ASSERT_EQ(destinazione->columnCount(), 5);
    clicCella(destinazione, 0, 3);
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Typing in the unnamed column leaves it blank.
    EXPECT_EQ(cella(destinazione, 0, 3), "");
    clicCella(destinazione, 0, 2);
    digitaCella("1");
    Premi(f.pulsante("SALVA"));
    EXPECT_EQ(registro(), QStringList{"SPOSTA NERO S 1 00 01 ANNA"});
    EXPECT_EQ(giacenza(s, 0), 3);
    EXPECT_EQ(giacenza(s, 1), 1);
    EXPECT_EQ(LeggiSpostamenti().size(), 1);
}
