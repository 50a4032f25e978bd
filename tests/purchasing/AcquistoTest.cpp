/*
 * Drives the goods-receiving screen Acquisto as a clerk would, with typed keys, clicks and
 * scripted dialog answers, on a test shop built by the Ricevimento fixture. Each test checks what
 * its actions post: rows in movimenti, the article counters, the stock of each variant, and where
 * the focus goes next. Helpers type the header (operator badge and document number) and open the
 * jacket's size and colour grid, which several tests start from. DialoghiScriptati records every
 * message shown and supplies the answers set beforehand with rispondi and digita.
 */
#include "tests/support/StampaQt.h"
#include "core/Limiti.h"
#include "db/Database.h"
#include "ui/DelegatoNumerico.h"
#include "ui/GrigliaGiacenze.h"
#include "purchasing/screens/Acquisto.h"
#include "stock/screens/ListNew.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/NegozioDiProva.h"
#include "tests/support/Impiegato.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>

namespace {

// A shop of four stores: a jacket in sizes S, M, L with blue in stock (M: 5 in store 00, 4 in
// store 01) and red without any, a belt without sizes, two operators and a supplier with
// discounts 10 + 5.
class Ricevimento : public NegozioDiProva {
protected:
    void SetUp() override
    {
        // The base set-up runs first. The session is then set for clothing, store 00 and orders
        // warehouse 03, which the order test finds as the posted PuntoV.
        NegozioDiProva::SetUp();
        Sessione& s = sessione();
        s.Abbigliamento = true;
        s.SiglaPV = "00";
        s.NumeroPV = "0";
        s.MagazzinoOrdini = "03";
        s.DataLavoro = QDate(2026, 12, 14);
        s.OperatorePredefinito.clear();
        Inserisci("venditore", {{"Nome", "ANNA"}, {"PV", "00"}});
        Inserisci("venditore", {{"Nome", "BRUNO"}, {"PV", "01"}});
        // ANNA's ID is what her badge encodes.
        anna = Valore("SELECT ID FROM venditore WHERE Nome = 'ANNA'").toLongLong();
        Inserisci("Clienti", {{"Nominativo", "LANIFICIO"}, {"Tipo", "F"}, {"Sconto1", 10}, {"Sconto2", 5}});
        Inserisci("stagione", {{"Nome", "AI26"}});
        // TGL's three sizes, S, M and L, give the grids their size columns.
        Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES ('TGL', 'S', 'M', 'L')");
        Inserisci("anag", {{"Codice", "GIACCA"}, {"Descrizione", "GIACCA"}, {"TabTag", "TGL"}, {"F1", "LANIFICIO"},
                           {"Stagione", "AI26"}, {"Acquisto", Money::fromEuro(10).toDb()}, {"Qta", 9}, {"QtaA", 9}},
                  "CodBarre");
        Inserisci("anag", {{"Codice", "CINTURA"}, {"Descrizione", "CINTURA"}, {"F1", "LANIFICIO"},
                           {"Acquisto", Money::fromEuro(10).toDb()}},
                  "CodBarre");
        // The blue M variant's code is kept for the stock checks; the red variant exists only in
        // size S.
        mBlu = creaVariante("GIACCA", 1, "M", 0, "BLU");
        creaVariante("GIACCA", 0, "S", 1, "ROSSO");
        // 5 blue M in store 0 and 4 in store 1, the figures the return test proposes and checks.
        ImpostaGiacenza(QString::number(mBlu), 5, 0);
        ImpostaGiacenza(QString::number(mBlu), 4, 1);
    }

    // Types text into whatever has the focus, then presses the key, so the tests follow the
    // screen's own focus moves. If nothing has focus, the failure is recorded and only this helper
    // returns.
    static void tasto(Qt::Key k, const QString& testo = {})
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (!testo.isEmpty())
            QTest::keyClicks(w, testo);
        QTest::keyClick(w, k);
    }
    // Reads a field whether it is a combo box or a line edit; any other widget reads as empty.
    static QString testo(QWidget* w)
    {
        if (auto* l = qobject_cast<QComboBox*>(w))
            return l->currentText();
        if (auto* c = qobject_cast<QLineEdit*>(w))
            return c->text();
        return {};
    }
    // Names the focused field by its accessible name. When the focus is in the line edit inside a
    // combo box, the combo's name is used instead.
    static QString fuoco()
    {
        QWidget* w = QApplication::focusWidget();
        if (w && qobject_cast<QComboBox*>(w->parentWidget()))
            w = w->parentWidget();
        return w ? w->accessibleName() : QString();
    }
    // The stock grid's row of a store and colour.
    static int riga(GrigliaGiacenze* g, const QString& sigla, const QString& colore)
    {
        for (int r = 0; r < g->tabella().righe.size(); ++r)
            if (g->tabella().righe[r].sigla == sigla && g->tabella().righe[r].descrizioneColore == colore)
                return r;
        // No row for that store and colour gives −1.
        return -1;
    }
    // Clicks the middle of the cell as drawn, which is how a store and size are picked in the
    // stock grid.
    static void clicCella(QTableWidget* g, int riga, int colonna)
    {
        ASSERT_NE(g->item(riga, colonna), nullptr);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(riga, colonna)).center());
    }
    // The header as the clerk fills it: the badge, the document number.
    void testata(Acquisto& f)
    {
        // The badge is "op0" followed by the ID padded to four digits, so ID 7 gives "op00007". It
        // must read back as ANNA and move the focus to the supplier.
        Digita(f.campo("Operatore:"), QStringLiteral("op0%1").arg(anna, 4, 10, QChar('0')));
        ASSERT_EQ(testo(f.campo("Operatore:")), "ANNA");
        EXPECT_EQ(fuoco(), "Fornitore:");
        Digita(f.campo("Nr. Doc:"), "DDT 5");
    }
    // The header typed, then the jacket's grid of sizes and colours opened for the quantities.
    void grigliaGiacca(Acquisto& f)
    {
        ApriFinestra(f);
        testata(f);
        Digita(f.campo("Articolo:"), "GIACCA");
        Premi(f.pulsante("RIASSORTIMENTO TAGLIA/COLORE"));
    }
    // Counts every row posted in movimenti.
    int righe() { return Valore("SELECT COUNT(*) FROM movimenti").toInt(); }
    int mg(const char* colore, const char* taglia, int magazzino)
    {
        // Finds a variant by its colour and size description and returns its stock in that
        // warehouse.
        return giacenza(Valore("SELECT CodBarre FROM TabTag WHERE DC = ? AND DT = ?", {colore, taglia}).toLongLong(), magazzino);
    }

    qlonglong anna = 0;
    qlonglong mBlu = 0;
};

TEST_F(Ricevimento, ASingleLineWithTheOperatorBadgeAndTheSuppliersDiscounts)
{
    DialoghiScriptati dialoghi;
    Acquisto f;
    ApriFinestra(f);
    EXPECT_EQ(f.windowTitle(), "Gestione Carico Magazzino");
    // The screen opens on the session's store 00.
    EXPECT_EQ(f.magazzino()->text(), "00");
    // The badge of another store's operator is no operator.
    Digita(f.campo("Operatore:"), QStringLiteral("OP0%1").arg(anna + 1, 4, 10, QChar('0')));
    EXPECT_EQ(dialoghi.messaggi.value(0), "DATO OBBLIGATORIO");
    testata(f);
    // The code typed in lower case shows in upper case. The article brings its supplier, the
    // supplier's two discounts, and its cost as the unit price with four decimals.
    Digita(f.campo("Articolo:"), "cintura");
    EXPECT_EQ(testo(f.campo("Articolo:")), "CINTURA");
    EXPECT_EQ(testo(f.campo("Fornitore:")), "LANIFICIO");
    EXPECT_EQ(testo(f.campo("Sconto:")), "10,00");
    EXPECT_EQ(testo(f.campo("+")), "5,00");
    EXPECT_EQ(testo(f.campo("Prezzo Unitario:")), "10,0000");
    EXPECT_EQ(fuoco(), "Prezzo Unitario:");
    Digita(f.campo("Quantità:"), "3");
    EXPECT_EQ(fuoco(), "Prezzo Unitario:") << "Enter on the quantity goes back to the price";
    // 3 × 10 less 10 % and then 5 % is 3 × 8,55 = 25,65.
    EXPECT_EQ(f.totale()->text().trimmed(), "25,65");
    // F2 posts one ACQUISTO row with the document number, the operator's name and the supplier,
    // and adds 3 to the article's Qta.
    tasto(Qt::Key_F2);
    const auto r = PrimaRiga("SELECT Tipo, NR, Oper, Qta, Sconto, Totale, Forn, Stag FROM movimenti");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toString(), "ACQUISTO");
    EXPECT_EQ(r->value(1).toString(), "DDT 5");
    EXPECT_EQ(r->value(2).toString(), "ANNA");
    EXPECT_EQ(r->value(3).toInt(), 3);
    EXPECT_EQ(Money::fromDb(r->value(4)), Money::fromUnits(145000));
    EXPECT_EQ(Money::fromDb(r->value(5)), Money::fromCents(2565));
    EXPECT_EQ(r->value(6).toString(), "LANIFICIO");
    EXPECT_EQ(contatori("CINTURA")["Qta"], 3);
    // After posting, the focus goes back to the season, and the stock shown is the 3 just
    // received.
    EXPECT_EQ(fuoco(), "Stagione:");
    EXPECT_EQ(f.dettaglio("Giacenza:"), "3");
}

TEST_F(Ricevimento, AReturnOfAVariantChosenInTheStockGrid)
{
    DialoghiScriptati dialoghi;
    Acquisto f;
    ApriFinestra(f);
    testata(f);
    Digita(f.campo("Articolo:"), "GIACCA");
    // An article with sizes needs a variant or a grid.
    tasto(Qt::Key_F2);
    // Nothing is posted; the message tells the clerk how to pick a variant.
    EXPECT_TRUE(dialoghi.messaggi.value(0).startsWith("ARTICOLO CON TAGLIE E COLORI UTILIZZARE: "));
    EXPECT_EQ(righe(), 0);
    // A return to the supplier.
    Premi(f.tipo("RESO ACQUISTI"));
    const int r = riga(f.giacenze(), "01", "BLU");
    // The cell of store 01, blue, second size (M). Clicking it makes 01 the warehouse and proposes
    // that store's whole stock of 4 as the quantity.
    clicCella(f.giacenze(), r, GrigliaGiacenze::PrimaTaglia + 1);
    EXPECT_EQ(f.magazzino()->text(), "01");
    EXPECT_EQ(testo(f.campo("Quantità:")), "4");
    EXPECT_EQ(f.dettaglio("Giacenza Taglia:"), "4");
    EXPECT_EQ(fuoco(), "Quantità:");
    // The typed 2 replaces the proposed 4: the store's stock goes from 4 to 2.
    QTest::keyClicks(f.campo("Quantità:"), "2");
    tasto(Qt::Key_F2);
    // Only store 01 moves; the article's Qta drops from 9 to 7, and QtaRF counts the 2 returned.
    EXPECT_EQ(giacenza(mBlu, 1), 2);
    EXPECT_EQ(giacenza(mBlu, 0), 5);
    EXPECT_EQ(contatori("GIACCA")["QtaRF"], 2);
    EXPECT_EQ(contatori("GIACCA")["Qta"], 7);
    EXPECT_EQ(Valore("SELECT Tipo FROM movimenti").toString(), "RESO ACQUISTI");
    // The article is read again: its grid shows the stock left.
    EXPECT_EQ(f.giacenze()->item(riga(f.giacenze(), "01", "BLU"), GrigliaGiacenze::PrimaTaglia + 1)->text(), "2");
}

TEST_F(Ricevimento, AGridTypedWithArrowsAndEnterPostsOnce)
{
    DialoghiScriptati dialoghi;
    Acquisto f;
    grigliaGiacca(f);
    ASSERT_EQ(f.schede()->currentIndex(), 1);
    QTableWidget* g = f.entrata();
    ASSERT_EQ(g->rowCount(), 8) << "four stores × two colours";
    EXPECT_EQ(g->item(0, 0)->text(), "00");
    EXPECT_EQ(g->item(0, 1)->text(), "BLU");
    // 00 BLU: S 2, M 1; down to 00 ROSSO: M 4; Enter down to 01 BLU, up again and right: 00 ROSSO L 3.
    tasto(Qt::Key_Right, "2");
    tasto(Qt::Key_Down, "1");
    tasto(Qt::Key_Return, "4");
    tasto(Qt::Key_Up);
    tasto(Qt::Key_Right);
    tasto(Qt::Key_Return, "3");
    // The four cells hold 2 + 1 + 4 + 3 = 10 pieces, worth 100 at cost 10.
    EXPECT_EQ(f.totalePezzi()->text(), "10,00");
    EXPECT_EQ(f.totaleValore()->text(), "100,00");
    // F2 posts one row per filled cell under a single document number, then goes back to the first
    // tab with the focus on the article.
    tasto(Qt::Key_F2);
    EXPECT_EQ(f.schede()->currentIndex(), 0);
    EXPECT_EQ(righe(), 4);
    EXPECT_EQ(mg("BLU", "S", 0), 2);
    // 00 BLU M had 5, so 5 + 1 = 6.
    EXPECT_EQ(mg("BLU", "M", 0), 6);
    EXPECT_EQ(mg("ROSSO", "M", 0), 4);
    EXPECT_EQ(mg("ROSSO", "L", 0), 3);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE Codice = 'GIACCA'").toInt(), 6);
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT NR) FROM movimenti WHERE NR = 'DDT 5'").toInt(), 1);
    EXPECT_EQ(fuoco(), "Articolo:");
    // F2 again, and the grid's own button: nothing more is posted.
    tasto(Qt::Key_F2);
    Premi(f.pulsante("S A L V A   [ F2 ]"));
    EXPECT_EQ(righe(), 4);
}

// A barcode scanned into a grid cell is no quantity: refused with the cell still open on it, and
// nothing is posted.
TEST_F(Ricevimento, AScanInAGridCellIsRefused)
{
    DialoghiScriptati dialoghi;
    Acquisto f;
    grigliaGiacca(f);
    ASSERT_EQ(f.schede()->currentIndex(), 1);
    tasto(Qt::Key_Return, "8001234567890");
    // The only message is the too-large-number warning for QuantitaMassima.
    EXPECT_EQ(dialoghi.messaggi, QStringList{AvvisoNumeroTroppoGrande(QuantitaMassima)});
    auto* cella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cella, nullptr);
    EXPECT_EQ(cella->text(), "8001234567890");
    // Escape drops the edit, so F2 then finds no quantity to post.
    tasto(Qt::Key_Escape);
    tasto(Qt::Key_F2);
    EXPECT_EQ(righe(), 0);
    EXPECT_EQ(f.totalePezzi()->text(), "0,00");
}

TEST_F(Ricevimento, AFailedGridStaysOnScreenToBePostedAgain)
{
    // A trigger refuses every movement of the red colour with 'disco pieno', written in the syntax
    // of the database in use: PostgreSQL or SQLite.
    if (suPostgres()) {
        Esegui("CREATE FUNCTION rifiuta() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disco pieno'; END $$ LANGUAGE plpgsql");
        Esegui("CREATE TRIGGER rotto BEFORE INSERT ON movimenti FOR EACH ROW WHEN (NEW.Clr = 'ROSSO') EXECUTE FUNCTION rifiuta()");
    } else {
        Esegui("CREATE TRIGGER rotto BEFORE INSERT ON movimenti WHEN NEW.Clr = 'ROSSO' BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    }
    DialoghiScriptati dialoghi;
    Acquisto f;
    grigliaGiacca(f);
    // 2 goes in 00 BLU S and 5 in 00 ROSSO S; Enter leaves the focus on 01 BLU S.
    tasto(Qt::Key_Down, "2");
    tasto(Qt::Key_Return, "5");
    // The red row fails and the blue row is not kept either: no movement, Qta still 9, and the
    // grid still open with its 7 pieces.
    tasto(Qt::Key_F2);
    ASSERT_FALSE(dialoghi.messaggi.isEmpty());
    EXPECT_TRUE(dialoghi.messaggi.last().contains("disco pieno"));
    EXPECT_EQ(righe(), 0);
    EXPECT_EQ(contatori("GIACCA")["Qta"], 9);
    EXPECT_EQ(f.schede()->currentIndex(), 1);
    EXPECT_EQ(f.totalePezzi()->text(), "7,00");
    // Only PostgreSQL needs the table name in DROP TRIGGER.
    Esegui("DROP TRIGGER rotto" + QString(suPostgres() ? " ON movimenti" : ""));
    // One more piece typed in 01 BLU S, and the button clicked while the cell is still open.
    QTest::keyClicks(QApplication::focusWidget(), "1");
    // The 1 still being typed in the open cell counts: three rows, and Qta 9 + 2 + 5 + 1 = 17.
    Premi(f.pulsante("S A L V A   [ F2 ]"));
    EXPECT_EQ(righe(), 3);
    EXPECT_EQ(contatori("GIACCA")["Qta"], 17);
    EXPECT_EQ(mg("BLU", "S", 1), 1);
}

TEST_F(Ricevimento, ANewColourThenAnAdjustmentThenTheColourWithoutStockDeleted)
{
    DialoghiScriptati dialoghi;
    Acquisto f;
    ApriFinestra(f);
    testata(f);
    Digita(f.campo("Articolo:"), "GIACCA");
    // An existing colour is refused.
    dialoghi.digita("BLU");
    Premi(f.pulsante("NUOVO COLORE"));
    EXPECT_EQ(dialoghi.messaggi.value(0), "DIGITARE L'IDENTIFICATIVO DEL COLORE DA AGGIUNGERE (max 8 caratteri)");
    // The clerk is asked for the colour, then told BLU exists, and the screen stays on the first
    // tab.
    EXPECT_EQ(dialoghi.messaggi.value(1), "COLORE ESISTENTE, UTILIZZARE TASTO RIASSORTIMENTO");
    EXPECT_EQ(f.schede()->currentIndex(), 0);
    dialoghi.digita("VERDE");
    Premi(f.pulsante("NUOVO COLORE"));
    ASSERT_EQ(f.entrata()->rowCount(), 4);
    EXPECT_EQ(f.entrata()->item(3, 1)->text(), "VERDE");
    // 3 in the first size cell posts one row and creates VERDE in all three sizes of TGL.
    tasto(Qt::Key_Return, "3");
    tasto(Qt::Key_F2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE DC = 'VERDE'").toInt(), 3);
    EXPECT_EQ(mg("VERDE", "S", 0), 3);
    EXPECT_EQ(righe(), 1);

    // The adjustment starts from the stock and sets it: 00 BLU M from 5 to 1.
    EXPECT_FALSE(f.pulsante("ELIMINA COLORE CON CONSISTENZA ZERO")->isEnabled());
    Premi(f.pulsante("ADEGUAMENTO"));
    QTableWidget* g = f.entrata();
    ASSERT_EQ(g->item(0, 1)->text(), "BLU");
    // The adjustment grid starts from the present stock, 5, in the 00 BLU M cell.
    EXPECT_EQ(g->item(0, 3)->data(Qt::EditRole).toInt(), 5);
    clicCella(g, 0, 3);
    tasto(Qt::Key_Return, "1");
    // The grid total is the stock it sets: 1 in 00 BLU M, 4 in store 01 and 3 VERDE, so 8.
    EXPECT_EQ(f.totalePezzi()->text(), "8,00");
    tasto(Qt::Key_F2);
    // Qta was 9, became 12 after the 3 VERDE, and is 8 once 5 is set down to 1.
    EXPECT_EQ(contatori("GIACCA")["Qta"], 8);
    EXPECT_EQ(giacenza(mBlu, 0), 1);
    // The 4 pieces no longer there are an adjustment of the register, which a recalculation keeps.
    EXPECT_EQ(Valore("SELECT Qta FROM movimenti WHERE Tipo = 'RETTIFICA SCARICO' AND CodBarre = ?", {mBlu}).toInt(), 4);

    // Only the colour without stock is offered.
    Premi(f.pulsante("ADEGUAMENTO"));
    // The question is answered with its first choice, which deletes.
    dialoghi.rispondi(1);
    Premi(f.pulsante("ELIMINA COLORE CON CONSISTENZA ZERO"));
    EXPECT_EQ(dialoghi.messaggi.last(), "IL COLORE NON UTILIZZATO E' IL ROSSO: LO VUOI ELIMINARE ?");
    // ROSSO, without stock, loses all its variants, and the screen goes back to the first tab.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE DC = 'ROSSO'").toInt(), 0);
    EXPECT_EQ(f.schede()->currentIndex(), 0);
    // The messages are counted so the second try can be shown to ask nothing.
    const int messaggi = int(dialoghi.messaggi.size());
    Premi(f.pulsante("ADEGUAMENTO"));
    Premi(f.pulsante("ELIMINA COLORE CON CONSISTENZA ZERO"));
    EXPECT_EQ(dialoghi.messaggi.size(), messaggi) << "BLU and VERDE have stock";
}

TEST_F(Ricevimento, AnOrderGoesToTheOrdersWarehouse)
{
    DialoghiScriptati dialoghi;
    Acquisto f;
    ApriFinestra(f);
    testata(f);
    // ORDINE posts to QtaO instead of Qta, and to the session's orders warehouse 03.
    Premi(f.tipo("ORDINE"));
    Digita(f.campo("Articolo:"), "CINTURA");
    Digita(f.campo("Quantità:"), "5");
    Premi(f.pulsante("[ F2 ]"));
    EXPECT_EQ(contatori("CINTURA")["QtaO"], 5);
    EXPECT_EQ(contatori("CINTURA")["Qta"], 0);
    EXPECT_EQ(Valore("SELECT PuntoV FROM movimenti").toString(), "03");
}

TEST_F(Ricevimento, TheWarehouseButtonCyclesThroughTheStores)
{
    // With three warehouses, each press moves to the next and wraps after 02.
    creaMagazzini({"00", "01", "02"});
    DialoghiScriptati dialoghi;
    Acquisto f;
    ApriFinestra(f);
    QStringList visti;
    for (int i = 0; i < 4; ++i) {
        Premi(f.magazzino());
        visti << f.magazzino()->text();
    }
    EXPECT_EQ(visti, QStringList({"01", "02", "00", "01"}));
}

TEST_F(Ricevimento, F10AndF11MoveQtaN)
{
    DialoghiScriptati dialoghi;
    Acquisto f;
    ApriFinestra(f);
    Digita(f.campo("Articolo:"), "CINTURA");
    Digita(f.campo("Quantità:"), "4");
    // F10 shows the QtaN box with the typed 4; a second F10 hides it and clears article and
    // quantity. F11 then takes the typed 1 off, leaving 3 saved in anag.
    tasto(Qt::Key_F10);
    EXPECT_TRUE(f.boxQtaN()->isVisible());
    EXPECT_EQ(f.boxQtaN()->text(), "4");
    tasto(Qt::Key_F10);
    EXPECT_FALSE(f.boxQtaN()->isVisible());
    EXPECT_TRUE(testo(f.campo("Articolo:")).isEmpty());
    EXPECT_TRUE(testo(f.campo("Quantità:")).isEmpty());
    Digita(f.campo("Articolo:"), "CINTURA");
    Digita(f.campo("Quantità:"), "1");
    tasto(Qt::Key_F11);
    EXPECT_EQ(f.boxQtaN()->text(), "3");
    EXPECT_EQ(Valore("SELECT QtaN FROM anag WHERE Codice = 'CINTURA'").toInt(), 3);
}

TEST_F(Ricevimento, AnArticleNotFoundCanBeCreatedAndIsLookedUpAgain)
{
    DialoghiScriptati dialoghi;
    Acquisto f;
    QStringList passati;
    // The callback records the code it is given and inserts an article described as NUOVO.
    f.collegaNuovoArticolo([&](const QString& codice) {
        passati << codice;
        Inserisci("anag", {{"Codice", codice}, {"Descrizione", "NUOVO"}}, "CodBarre");
    });
    ApriFinestra(f);
    // The first choice, NUOVO ARTICOLO, calls the callback with the typed code, and the screen
    // then finds the new article.
    dialoghi.rispondi(1);
    Digita(f.campo("Articolo:"), "SCIARPA");
    EXPECT_EQ(dialoghi.messaggi.value(0), "ARTICOLO NON TROVATO");
    EXPECT_EQ(dialoghi.didascalie.value(0).value(0), "NUOVO ARTICOLO");
    EXPECT_EQ(passati, QStringList({"SCIARPA"}));
    EXPECT_EQ(f.dettaglio("Descrizione:"), "NUOVO");
    // The second choice creates nothing and leaves the details empty.
    dialoghi.rispondi(2);
    Digita(f.campo("Articolo:"), "NESSUNO");
    EXPECT_EQ(passati.size(), 1);
    EXPECT_TRUE(f.dettaglio("Descrizione:").isEmpty());
}

TEST_F(Ricevimento, TheKeptHeaderReturnsOnlyAfterTheF3ButtonUntilTheArticleScreenClosesByItsMenu)
{
    DialoghiScriptati dialoghi;
    {
        Acquisto f;
        ApriFinestra(f);
        testata(f);
        // F3 keeps the header, so the next screen opens with the same operator and document.
        Premi(f.pulsante("[ F3 ]"));
    }
    {
        Acquisto f;
        EXPECT_EQ(testo(f.campo("Operatore:")), "ANNA");
        EXPECT_EQ(testo(f.campo("Nr. Doc:")), "DDT 5");
    }
    {
        ListNew articoli;
        ApriFinestra(articoli);
        // Closing the article list by its menu button drops the kept header.
        Premi(articoli.pulsante("MEN&U' [F9]"));
    }
    Acquisto f;
    EXPECT_EQ(testo(f.campo("Nr. Doc:")), "");
}

TEST_F(Ricevimento, ATypedPriceIsThePricePostedOnALineAndOnAGrid)
{
    DialoghiScriptati dialoghi;
    Acquisto f;
    ApriFinestra(f);
    testata(f);
    Digita(f.campo("Articolo:"), "CINTURA");
    // The typed 12 replaces the proposed cost of 10.
    Digita(f.campo("Prezzo Unitario:"), "12");
    // Enter on the quantity goes back to the price, and keeps the price typed.
    Digita(f.campo("Quantità:"), "2");
    EXPECT_EQ(fuoco(), "Prezzo Unitario:");
    EXPECT_EQ(testo(f.campo("Prezzo Unitario:")), "12");
    tasto(Qt::Key_F2);
    EXPECT_EQ(Money::fromDb(Valore("SELECT Prezzo FROM movimenti WHERE CodArt = 'CINTURA'")), Money::fromEuro(12));
    // Enter after the season moves past the document kind to the article.
    ASSERT_EQ(fuoco(), "Stagione:");
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), "ACQUISTO");
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), "Articolo:");

    Digita(f.campo("Articolo:"), "GIACCA");
    Digita(f.campo("Prezzo Unitario:"), "12");
    Premi(f.pulsante("RIASSORTIMENTO TAGLIA/COLORE"));
    QTableWidget* g = f.entrata();
    // The stores as the warehouse list names them, not as numbers.
    const QModelIndex pv = g->model()->index(0, 0);
    auto* delegato = qobject_cast<QStyledItemDelegate*>(g->itemDelegateForIndex(pv));
    ASSERT_NE(delegato, nullptr);
    EXPECT_EQ(delegato->displayText(pv.data(), QLocale()), "00");
    // 2 pieces at 12 in the first cell make 24,00 before the supplier's discounts.
    tasto(Qt::Key_Return, "2");
    EXPECT_EQ(f.totaleValore()->text(), "24,00");
    tasto(Qt::Key_F2);
    // 12 less 10 % and 5 %: 10,26 a piece.
    const auto r = PrimaRiga("SELECT Prezzo, Totale FROM movimenti WHERE CodArt = 'GIACCA'");
    ASSERT_TRUE(r);
    EXPECT_EQ(Money::fromDb(r->value(0)), Money::fromEuro(12));
    EXPECT_EQ(Money::fromDb(r->value(1)), Money::fromCents(2052));
}

TEST_F(Ricevimento, AnArticleWhoseSizeTableIsGoneGetsOneChosenFirst)
{
    DialoghiScriptati dialoghi;
    // GONNA names a size table, SPARITA, that is not in tagclr.
    Inserisci("anag", {{"Codice", "GONNA"}, {"Descrizione", "GONNA"}, {"TabTag", "SPARITA"}, {"Acquisto", Money::fromEuro(10).toDb()}},
              "CodBarre");
    Acquisto f;
    ApriFinestra(f);
    testata(f);
    QStringList scelte;
    // The chooser closed without a choice: the clerk is told why nothing can be received.
    const auto rispondi = [&](Qt::Key tasto) {
        // The chooser is modal, so the key is sent from a zero timer that runs once the dialog's
        // own loop has started. It records the dialog's title and presses the key on its focused
        // widget.
        QTimer::singleShot(0, [&scelte, tasto] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            scelte << w->windowTitle();
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, tasto);
        });
    };
    rispondi(Qt::Key_Escape);
    Digita(f.campo("Articolo:"), "GONNA");
    EXPECT_EQ(scelte, QStringList{"SCEGLI TABELLA TAGLIE"});
    EXPECT_TRUE(dialoghi.messaggi.value(0).contains("SPARITA")) << dialoghi.messaggi.join('|').toStdString();
    // With no table chosen, none is shown, and the focus returns to the article.
    EXPECT_EQ(f.dettaglio("Tabella Taglie:"), "");
    EXPECT_EQ(f.focusWidget(), f.campo("Articolo:"));

    // Enter on the table offered: the article keeps it and has its size columns.
    rispondi(Qt::Key_Return);
    Digita(f.campo("Articolo:"), "GONNA");
    EXPECT_EQ(scelte.size(), 2);
    // Enter takes the table offered, TGL, and saves it on the article.
    EXPECT_EQ(Valore("SELECT TabTag FROM anag WHERE Codice = 'GONNA'").toString(), "TGL");
    EXPECT_EQ(f.dettaglio("Tabella Taglie:"), "TGL");
    EXPECT_TRUE(f.pulsante("NUOVO &COLORE")->isEnabled());
}

TEST_F(Ricevimento, TheScreenFitsTheShopsScreensAndItsStockGridShowsEveryStoreAndColour)
{
    // A third colour, so the grid has 4 stores × 3 colours.
    creaVariante("GIACCA", 2, "L", 2, "VERDE");
    DialoghiScriptati dialoghi;
    Acquisto f;
    ApriFinestra(f);
    testata(f);
    Digita(f.campo("Articolo:"), "GIACCA");
    // Every control must lie within each screen size in Schermi.
    for (const QSize& schermo : Schermi)
        EXPECT_EQ(ControlliFuoriSchermo(f, schermo), QStringList()) << schermo.width() << " x " << schermo.height();
    // On the taller screen the grid shows four stores of three colours and the total at once.
    ControlliFuoriSchermo(f, Schermi[0]);
    GrigliaGiacenze* g = f.giacenze();
    ASSERT_EQ(g->tabella().righe.size(), 12);
    int intere = 0;
    // Rows 0 to 12 are the twelve store and colour rows plus the total; each one counts only if
    // its first cell lies wholly inside the viewport.
    for (int r = 0; r <= 12; ++r)
        if (g->viewport()->rect().contains(g->visualRect(g->model()->index(r, 0))))
            ++intere;
    EXPECT_EQ(intere, 13);
}

} // namespace
