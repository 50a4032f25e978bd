/*
 * Drives the counter-sale screen RegCassa with Qt Test the way a clerk would, by scanning, typing,
 * pressing function keys and clicking, and then checks the cart, the entry fields, the messages
 * shown, the rows written to `movimenti` and the day's CSV journal. The `Cassa` fixture builds a
 * small store: a sized, coloured article in three variants with stock, plus an unsized one.
 * `CassaDimostrativa` starts from the demonstration shop instead. `DialoghiScriptati` records
 * every message box and hands out scripted answers and passwords, so each answer must be queued
 * before the step that raises its question. The payment dialog is modal, so the work done inside
 * it is queued on a zero timer before the key that opens it and then runs inside the dialog's own
 * event loop.
 */
#include "tests/support/StampaQt.h"
#include "app/admin/Dimostrazione.h"
#include "core/Configurazione.h"
#include "core/Ini.h"
#include "core/Money.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "documents/screens/GestDoc.h"
#include "pos/screens/GestioneIncassi.h"
#include "ui/GrigliaGiacenze.h"
#include "pos/screens/RegCassa.h"
#include "ui/Apertura.h"
#include "tests/support/FinestreModali.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/NegozioDiProva.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

// Turns a literal written with a decimal comma, such as "24,30", into the `Money` the cart
// reports, so expected amounts read as they appear on screen.
Money euro(const char* testo)
{
    // Every literal passed here is a well-formed amount, so the parse result is dereferenced
    // directly.
    return *Money::parse(QString::fromLatin1(testo));
}

// Fixture for most tests. It builds a single store whose stock, prices and season the assertions
// below rely on. The fixture fields keep the barcodes of the three generated variants.
class Cassa : public NegozioDiProva {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because `sessione()` and the insert helpers below
        // need the store it prepares.
        NegozioDiProva::SetUp();
        Sessione& s = sessione();
        // Sized sales, the store code "00" that the grid and the `PuntoVendita` label show, and
        // the working day that names the journal file all come from these session values.
        s.Abbigliamento = true;
        s.SiglaPV = QStringLiteral("00");
        s.NumeroPV = QStringLiteral("00");
        s.DataLavoro = QDate(2026, 12, 13);
        s.ModelloRegistratore = 6;
        s.PortaRegistratore = 99;
        // With no default operator, the tests that insert operators must pick one before a scan
        // sells anything.
        s.OperatorePredefinito.clear();
        // The empty password lets the other tests discount at will.
        // `OperatorsBadgesAndTheDiscountCeiling` and
        // `APriceTypedAndSoldWithF5StillMeetsTheDiscountCeiling` set a password, and then a
        // discount above this ceiling of 0, or above the ceiling they set, asks for it.
        s.PasswordCassa.clear();
        s.ScontoMassimo = 0;
        // Size table LETTERE: its columns D0..D2 hold S, M and L, which is how `creaVariante`
        // below can name a size by index and text.
        Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES ('LETTERE', 'S', 'M', 'L')");
        // The season's own discount ceiling starts at 0. `OperatorsBadgesAndTheDiscountCeiling`
        // raises it to 30 to show a second password check.
        Inserisci("stagione", {{"Nome", "AI26"}, {"MaxS", 0.0}});
        // MAGLIA has first price 30 and second price 25. Tests check these through `Listino:`, the
        // fidelity price list and the Up/Down keys. It uses the LETTERE sizes, and the 3 in `Qta`
        // is what the grid totals across all stores.
        Inserisci("anag", {{"Codice", "MAGLIA"}, {"Descrizione", "MAGLIA GIROCOLLO"}, {"TabTag", "LETTERE"}, {"Iva", 22.0},
                           {"V1Iva", euro("30").toDb()}, {"V2Iva", euro("25").toDb()}, {"Acquisto", euro("10").toDb()},
                           {"Stagione", "AI26"}, {"Qta", 3}}, "CodBarre");
        // Each call takes the size index and text and the colour index and text, and returns the
        // variant's barcode, which the tests then scan.
        maglieSBlu = creaVariante("MAGLIA", 0, "S", 0, "BLU");
        maglieMBlu = creaVariante("MAGLIA", 1, "M", 0, "BLU");
        maglieMRosso = creaVariante("MAGLIA", 1, "M", 1, "ROSSO");
        // MG000 holds store 00's stock: two blue M pieces. The red M piece is in MG001, so the
        // grid counts it only once every store is shown (total 2, then 3).
        Esegui("UPDATE TabTag SET MG000 = 2 WHERE CodBarre = ?", {maglieMBlu});
        Esegui("UPDATE TabTag SET MG001 = 1 WHERE CodBarre = ?", {maglieMRosso});
        // CINTURA has no size table, so it sells straight from its article code, at 15.
        Inserisci("anag", {{"Codice", "CINTURA"}, {"Descrizione", "CINTURA IN CUOIO"}, {"Iva", 22.0},
                           {"V1Iva", euro("15").toDb()}, {"Acquisto", euro("5").toDb()}}, "CodBarre");
    }

    // Shows the till and makes it the active window, so `QApplication::focusWidget()` points into
    // it and keys sent there reach the clerk's field.
    void apri(RegCassa& f)
    {
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        QApplication::setActiveWindow(&f);
    }
    static void digita(QWidget* campo, const QString& testo)
    {
        // a window opened over the till (the payment) takes the keyboard when the clerk works in it
        if (!campo->window()->isActiveWindow())
            QApplication::setActiveWindow(campo->window());
        // Focus first, then clear: a `QLineEdit` starts empty, while a combo box keeps its text
        // and receives the keys through its own editor.
        campo->setFocus();
        if (auto* c = qobject_cast<QLineEdit*>(campo))
            c->clear();
        // the keys go where the keyboard sends them: an editable list itself, never its text
        QWidget* bersaglio = QApplication::focusWidget();
        ASSERT_NE(bersaglio, nullptr);
        QTest::keyClicks(bersaglio, testo);
        QTest::keyClick(bersaglio, Qt::Key_Return);
    }
    // Finds a button by its on-screen caption; a missing caption stops the test and prints the
    // caption.
    static void premi(RegCassa& f, const QString& didascalia)
    {
        QPushButton* b = f.pulsante(didascalia);
        ASSERT_NE(b, nullptr) << didascalia.toStdString();
        b->click();
    }

    // Barcodes returned by `creaVariante` for the blue S, blue M and red M shirts.
    qlonglong maglieSBlu = 0;
    qlonglong maglieMBlu = 0;
    qlonglong maglieMRosso = 0;
};

} // namespace

// Checks the till's initial state. The window is titled with the working day and the register
// settings, the focus is in the barcode field, and every field and button can be found by its
// visible label.
TEST_F(Cassa, OpensWaitingForAScanWithEveryControlNamed)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("VENDITA AL BANCO DEL: 13/12/2026 MF: RCH SPOT/COM99"));
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Ric.Cod.Barre:"));
    // Each field's accessible name equals its label, which is what `campo()` and the `fuoco()`
    // helper rely on.
    for (const char* etichetta : {"Ric.Cod.Barre:", "Ric. Cod. Art:", "Descrizione:", "Listino:", "Prezzo:", "Sconto €:",
                                  "Sconto %:", "Qtà:", "Iva:", "Reparto:", "Sconto Fisso:", "Abbuono:", "Importo:", "Acconto:", "Telefono:"}) {
        QLineEdit* c = f.campo(QString::fromUtf8(etichetta));
        ASSERT_NE(c, nullptr) << etichetta;
        EXPECT_EQ(c->accessibleName(), QString::fromUtf8(etichetta));
    }
    for (const char* didascalia : {"VENDI ARTICOLO [F5]", "RESO ARTICOLO [F6]", "FUORI MAGAZZINO [F4]", "ELIMINA RIGA", "RICHIAMA RIGA",
                                   "SVUOTA CARRELLO", "BUSTA SPESA", "SCONTRINO [F1]", "CHIUDI CONTO [F2]", "PRENOTA MERCE [F9]",
                                   "GESTIONE PRENOTA && SOSPESI [F8]", "ESTRATTO CASSA", "FINE [F3]"}) {
        QPushButton* b = f.pulsante(QString::fromUtf8(didascalia));
        ASSERT_NE(b, nullptr) << didascalia;
        // Qt shows a single "&" when the caption is written "&&", so the accessible name has the
        // doubled ampersand collapsed.
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(didascalia).replace("&&", "&"));
    }

    // Escape never drops the sale; the closing work of later screens is not there yet
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    // PRELIEVO CONTANTI only shows one message naming the function.
    premi(f, "PRELIEVO CONTANTI");
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains("PRELIEVO CONTANTI"));
    bool aperta = false;
    // `collega` attaches the handler to the button with this caption; pressing F8 in the barcode
    // field has to reach that same button.
    f.collega("GESTIONE PRENOTA && SOSPESI [F8]", [&] { aperta = true; });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F8);
    EXPECT_TRUE(aperta);
    // F3 closes the till at once because the cart is empty; with an open sale it asks first (next
    // test).
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F3);
    EXPECT_FALSE(f.isVisible());
}

// An open sale is protected on the way out: both `close()` and F3 ask, and only the first reply
// lets the till close.
TEST_F(Cassa, LeavingWithAnOpenSaleAsksFirst)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieSBlu));
    // Choosing the second reply keeps the window open, so `close()` returns false and the one line
    // stays in the cart.
    dialoghi.rispondi(2);
    EXPECT_FALSE(f.close());
    dialoghi.rispondi(2);
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F3);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.carrello().righe().size(), 1);
    // One question was asked for `close()` and one for F3.
    EXPECT_EQ(dialoghi.messaggi.size(), 2);
    // The first reply accepts leaving, so the FINE button closes the window even with the line
    // still in the cart.
    dialoghi.rispondi(1);
    premi(f, "FINE [F3]");
    EXPECT_FALSE(f.isVisible());
}

// In automatic mode each scan adds one line of one piece at the first price: two scans make two
// lines of 30, not one line of 2.
TEST_F(Cassa, EachScanSellsOnePieceWhenAutomatic)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));
    ASSERT_EQ(f.carrello().righe().size(), 2);
    const RigaCarrello& r = f.carrello().righe()[0];
    EXPECT_EQ(r.codice, QStringLiteral("MAGLIA"));
    EXPECT_EQ(r.taglia, QStringLiteral("M"));
    EXPECT_EQ(r.colore, QStringLiteral("BLU"));
    EXPECT_EQ(r.barcode, maglieMBlu);
    EXPECT_EQ(r.netto(), euro("30"));
    EXPECT_EQ(f.carrello().daPagare(), euro("60"));
    // The amount field uses a decimal comma and two decimals: 30 + 30 shows as "60,00".
    EXPECT_EQ(f.campo("Importo:")->text(), QStringLiteral("60,00"));
    EXPECT_EQ(f.totale("PZ:")->text(), QStringLiteral("2"));
    EXPECT_EQ(f.elencoCarrello()->count(), 2);
    // The list entry is exactly the line's own `testo()`, so list and cart stay in step.
    EXPECT_EQ(f.elencoCarrello()->item(0)->text(), r.testo());
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Ric.Cod.Barre:"));

    // An unknown barcode shows one message and leaves the two existing lines untouched.
    digita(f.campo("Ric.Cod.Barre:"), QStringLiteral("99999"));
    EXPECT_EQ(dialoghi.messaggi, QStringList{"ATTENZIONE: ARTICOLO NON TROVATO"});
    EXPECT_EQ(f.carrello().righe().size(), 2);
}

// Looking up a sized article by its code picks no variant. The till shows a warning, F5 sells
// nothing until a grid cell is chosen, and the chosen cell sets colour, size and source store.
TEST_F(Cassa, ASizedArticleFoundByCodeWaitsForItsCell)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric. Cod. Art:"), QStringLiteral("MAGLIA"));
    EXPECT_TRUE(f.avvisoTaglia()->isVisible());
    EXPECT_EQ(f.avvisoTaglia()->text(), QStringLiteral("E' NECESSARIO SELEZIONARE TAGLIA/CLR"));
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F5);
    EXPECT_TRUE(f.carrello().vuoto());

    // the grid: this store's colours, the sizes of the table, the totals
    GrigliaGiacenze* g = f.griglia();
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("00"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("BLU"));
    EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("2"));
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("TOT"));
    EXPECT_EQ(g->totale(), 2);
    premi(f, "TUTTI I PUNTI VENDITA");
    // Showing all stores adds the red M piece held outside store 00: 2 + 1 = 3.
    EXPECT_EQ(g->totale(), 3);

    // a cell without stock warns but sells
    g->setCurrentCell(1, 3); // store 00, ROSSO, M
    emit g->cellClicked(1, 3);
    EXPECT_EQ(f.voce().barcode, maglieMRosso);
    // The red M cell of store 00 has no stock. The till warns on the screen, not with a dialog, as
    // the empty message list at the end confirms.
    EXPECT_EQ(f.avviso()->text(), QStringLiteral("!!! ALLARME: QUANTITA' !!!"));
    EXPECT_FALSE(f.avvisoTaglia()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Qtà:"));
    // After a cell is chosen the focus goes to `Qtà:`, and F5 pressed there sells that variant
    // from store 00.
    QTest::keyClick(f.campo("Qtà:"), Qt::Key_F5);
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_EQ(f.carrello().righe()[0].colore, QStringLiteral("ROSSO"));
    EXPECT_EQ(f.carrello().righe()[0].magazzinoOrigine, QStringLiteral("00"));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
}

// Without automatic mode a scan fills the entry and stops at the quantity. Then each Enter moves
// on: Qtà, Sconto €, Sconto %, + %, Prezzo, and finally the sell button.
TEST_F(Cassa, TheCounterOrderOfTheKeysWithCompoundedDiscounts)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieSBlu));
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Qtà:"));
    EXPECT_EQ(f.campo("Listino:")->text(), QStringLiteral("30,00"));
    EXPECT_EQ(f.rigaCosto()->text(), QStringLiteral("F10*0I* *1220*I"));
    // Enter in `Qtà:` keeps the proposed quantity and moves to `Sconto €:`; Enter there leaves no
    // euro discount.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Sconto €:"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Sconto %:"));
    QTest::keyClicks(QApplication::focusWidget(), "10");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A percentage typed in `Sconto %:` opens the compounding field `+ %:` for a second discount
    // applied to what is left.
    EXPECT_EQ(QApplication::focusWidget(), f.campo("+ %:"));
    QTest::keyClicks(QApplication::focusWidget(), "10");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 10% then a further 10% on the rest: 30 × 0.9 × 0.9 = 24.30, which is 19% off overall, and
    // the two percentages are merged into `Sconto %:`.
    EXPECT_EQ(f.campo("Sconto %:")->text(), QStringLiteral("19,00"));
    EXPECT_EQ(f.campo("Prezzo:")->text(), QStringLiteral("24,30"));
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Prezzo:"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter in `Prezzo:` lands on VENDI ARTICOLO, and Enter on the button sells.
    EXPECT_EQ(QApplication::focusWidget(), f.pulsante("VENDI ARTICOLO [F5]"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_DOUBLE_EQ(f.carrello().righe()[0].percento, 19);
    EXPECT_EQ(f.carrello().righe()[0].netto(), euro("24,30"));
    // The cart's discount total is 30 − 24.30 = 5.70.
    EXPECT_EQ(f.totale("Totale Sconti:")->text(), QStringLiteral("5,70"));

    // a full stop typed in an amount is a comma; letters count for nothing
    f.campo("Abbuono:")->setFocus();
    // The amount field turns the "." into "," and drops "x", leaving "4,3".
    QTest::keyClicks(f.campo("Abbuono:"), "4.3x");
    EXPECT_EQ(f.campo("Abbuono:")->text(), QStringLiteral("4,3"));
    QTest::keyClick(f.campo("Abbuono:"), Qt::Key_Return);
    // The allowance comes off the total: 24.30 − 4.30 = 20.
    EXPECT_EQ(f.carrello().daPagare(), euro("20"));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
}

// Operators are limited to the till's store, a scanned badge selects one, and a discount above a
// ceiling needs the supervisor password once per ceiling crossed.
TEST_F(Cassa, OperatorsBadgesAndTheDiscountCeiling)
{
    const qlonglong anna = Inserisci("venditore", {{"Nome", "ANNA"}, {"PV", "00"}});
    Inserisci("venditore", {{"Nome", "ALTRO NEGOZIO"}, {"PV", "01"}});
    Esegui("UPDATE stagione SET MaxS = 30");
    sessione().PasswordCassa = QStringLiteral("4321");
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    // Only ANNA belongs to store "00"; the operator in store "01" is not offered.
    EXPECT_EQ(f.operatore()->count(), 1);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieSBlu));
    // With operators present and none chosen, a scan sells nothing, shows one message and moves
    // the focus to the operator box.
    EXPECT_EQ(dialoghi.messaggi, QStringList{"INDICARE L'OPERATORE"});
    EXPECT_TRUE(f.carrello().vuoto());
    EXPECT_TRUE(f.operatore()->hasFocus());

    // A badge is "op0" followed by the operator's id padded to four digits; for example, id 1
    // gives "op00001". Typed with Enter, it selects that operator and adds the name to the title.
    digita(f.operatore(), QStringLiteral("op0%1").arg(anna, 4, 10, QChar(u'0')));
    EXPECT_EQ(f.operatore()->currentText(), QStringLiteral("ANNA"));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("   -----> ANNA")));

    // above the season's ceiling the supervisor's password decides
    f.automatico()->setChecked(false);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieSBlu));
    // A wrong password answers the next question, so the 40% is refused and the field is emptied.
    dialoghi.digita(QStringLiteral("sbagliata"));
    digita(f.campo("Sconto %:"), QStringLiteral("40"));
    EXPECT_EQ(f.campo("Sconto %:")->text(), QString());
    // 40% is above both the till's ceiling of 0 and the season's 30, so two correct passwords are
    // needed, queued in order.
    dialoghi.digita(QStringLiteral("4321")); // above the till's ceiling
    dialoghi.digita(QStringLiteral("4321")); // and above the season's
    digita(f.campo("Sconto %:"), QStringLiteral("40"));
    // With both accepted: 30 × (1 − 0.40) = 18.
    EXPECT_EQ(f.campo("Prezzo:")->text(), QStringLiteral("18,00"));
    // F5 sells from whichever entry field has the focus, here the compounding field.
    QTest::keyClick(f.campo("+ %:"), Qt::Key_F5);
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_EQ(f.carrello().righe()[0].operatore, QStringLiteral("ANNA"));
    EXPECT_EQ(f.carrello().righe()[0].netto(), euro("18"));
}

// A customer found by fidelity card changes the price list for the lines scanned after it; lines
// already in the cart keep their price.
TEST_F(Cassa, AFidelityCardSwitchesThePriceListOfTheNextArticles)
{
    // `List` 1 is the customer's price list, and the second line below is sold at MAGLIA's second
    // price, 25.
    Inserisci("Clienti", {{"Tipo", "C"}, {"Nominativo", "ROSSI MARIA"}, {"Fidelity", "80492"}, {"List", 1}, {"Tel", "0583 1"}, {"Cell", ""}});
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieSBlu));
    // The card number typed into the customer box finds the customer by `Fidelity`, shows the
    // name, and copies the phone number.
    digita(f.cliente(), QStringLiteral("80492"));
    EXPECT_EQ(f.cliente()->currentText(), QStringLiteral("ROSSI MARIA"));
    EXPECT_EQ(f.campo("Telefono:")->text(), QStringLiteral("0583 1"));
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieSBlu));
    ASSERT_EQ(f.carrello().righe().size(), 2);
    EXPECT_EQ(f.carrello().righe()[0].netto(), euro("30"));
    EXPECT_EQ(f.carrello().righe()[1].netto(), euro("25"));
}

// Covers the cart's housekeeping: the shopping bag line, deleting a multiple selection, recalling
// a line into the entry fields, and emptying everything.
TEST_F(Cassa, LinesAreDeletedRecalledAndTheCartEmptied)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    for (qlonglong b : {maglieSBlu, maglieMBlu, maglieMRosso})
        digita(f.campo("Ric.Cod.Barre:"), QString::number(b));
    // The bag is a line with code "#", a fixed description and a net of zero, so it adds to the
    // lines but not to the amount due.
    premi(f, "BUSTA SPESA");
    ASSERT_EQ(f.carrello().righe().size(), 4);
    const RigaCarrello busta = f.carrello().righe()[3];
    EXPECT_EQ(busta.codice, QStringLiteral("#"));
    EXPECT_EQ(busta.descrizione, QStringLiteral("SACCO RIUTIL.USO N/ALIM."));
    EXPECT_EQ(busta.netto(), Money());
    // Three shirts at 30 and a bag at zero: 90.
    EXPECT_EQ(f.carrello().daPagare(), euro("90"));

    f.elencoCarrello()->clearSelection();
    f.elencoCarrello()->item(0)->setSelected(true);
    // Rows 0 and 2 (blue S and red M) are selected together, and one ELIMINA RIGA removes both.
    f.elencoCarrello()->item(2)->setSelected(true);
    premi(f, "ELIMINA RIGA");
    ASSERT_EQ(f.carrello().righe().size(), 2);
    EXPECT_EQ(f.carrello().righe()[0].barcode, maglieMBlu);
    // What is left is the blue M shirt and the bag: 30.
    EXPECT_EQ(f.carrello().daPagare(), euro("30"));

    f.elencoCarrello()->setCurrentRow(1);
    premi(f, "RICHIAMA RIGA");
    // The bag line cannot be recalled; the till says so and changes nothing.
    EXPECT_EQ(dialoghi.messaggi, QStringList{"RIGA NON RICHIAMABILE"});
    f.elencoCarrello()->setCurrentRow(0);
    // Recalling the shirt takes it out of the cart and reloads its variant and code into the
    // entry, waiting for it to be sold again.
    premi(f, "RICHIAMA RIGA");
    EXPECT_EQ(f.carrello().righe().size(), 1) << "recalled, not sold again at once";
    EXPECT_EQ(f.voce().barcode, maglieMBlu);
    EXPECT_EQ(f.campo("Ric. Cod. Art:")->text(), QStringLiteral("MAGLIA"));

    // Emptying the cart also clears the list and resets the amount to "0,00".
    premi(f, "SVUOTA CARRELLO");
    EXPECT_TRUE(f.carrello().vuoto());
    EXPECT_EQ(f.elencoCarrello()->count(), 0);
    EXPECT_EQ(f.campo("Importo:")->text(), QStringLiteral("0,00"));
}

// Covers an off-stock line (code "!"), a return that makes the total negative, and the cap on the
// number of lines in a cart.
TEST_F(Cassa, GenericLinesReturnsAndTheHundredLineCart)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    premi(f, "FUORI MAGAZZINO [F4]");
    // F4 starts a line with no article and puts the focus in the description.
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Descrizione:"));
    QTest::keyClicks(f.campo("Descrizione:"), "RIPARAZIONE ORLO");
    QTest::keyClick(f.campo("Descrizione:"), Qt::Key_Return);
    QTest::keyClicks(f.campo("Listino:"), "8");
    QTest::keyClick(f.campo("Listino:"), Qt::Key_Return);
    QTest::keyClick(f.campo("Qtà:"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Iva:"));
    QTest::keyClick(f.campo("Iva:"), Qt::Key_F5);
    // The price was never filled in, so the line is refused with one message.
    EXPECT_EQ(dialoghi.messaggi, QStringList{"IMPORTO ZERO CONTROLLARE"});
    f.campo("Prezzo:")->setText("8");
    QTest::keyClick(f.campo("Iva:"), Qt::Key_F5);
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_EQ(f.carrello().righe()[0].codice, QStringLiteral("!"));
    // The generic line takes 22% VAT without any article row, so the rate comes from the `Iva:`
    // field's own value.
    EXPECT_DOUBLE_EQ(f.carrello().righe()[0].iva, 22);

    // a return lowers the total by its net
    digita(f.campo("Ric. Cod. Art:"), QStringLiteral("CINTURA"));
    // F6 sells the entered article as a return; its list entry starts with "R".
    QTest::keyClick(f.campo("Qtà:"), Qt::Key_F6);
    ASSERT_EQ(f.carrello().righe().size(), 2);
    EXPECT_TRUE(f.carrello().righe()[1].reso());
    EXPECT_TRUE(f.elencoCarrello()->item(1)->text().startsWith(QStringLiteral("R 1) CINTURA")));
    // 8 for the repair minus 15 for the returned belt: −7.
    EXPECT_EQ(f.carrello().daPagare(), euro("-7"));

    f.automatico()->setChecked(true);
    // Fills the cart in automatic mode up to `Carrello::MassimoRighe`, which gives a cart already
    // at the cap.
    while (f.carrello().righe().size() < Carrello::MassimoRighe)
        digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieSBlu));
    dialoghi.messaggi.clear();
    // One more scan is refused: the line count stays at the cap, and the single message names the
    // 100-line limit.
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieSBlu));
    EXPECT_EQ(f.carrello().righe().size(), Carrello::MassimoRighe);
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(QStringLiteral("100 RIGHE")));
}

// An article code longer than a 32-bit integer, typed in the barcode field, still finds the
// article and sells its only variant.
TEST_F(Cassa, ACodeBeyondThe32BitRangeIsStillSold)
{
    Inserisci("anag", {{"Codice", "8001234567890"}, {"Descrizione", "CALZE"}, {"TabTag", "LETTERE"}, {"Iva", 22.0},
                       {"V1Iva", euro("5").toDb()}}, "CodBarre");
    // The lookup has to handle a 13-digit value: 8001234567890 is beyond 2,147,483,647, the
    // largest 32-bit signed integer.
    const qlonglong calze = creaVariante("8001234567890", 0, "S", 0, "NERO");
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QStringLiteral("8001234567890"));
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_EQ(f.carrello().righe()[0].codice, QStringLiteral("8001234567890"));
    EXPECT_EQ(f.carrello().righe()[0].barcode, calze);
}

// F11 and F10 in the quantity field change the article's `QtaN` counter without selling; after F11
// the code field is cleared for the next article.
TEST_F(Cassa, QuickStockCounters)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    digita(f.campo("Ric. Cod. Art:"), QStringLiteral("CINTURA"));
    f.campo("Qtà:")->setText("3");
    // F11 adds the typed quantity: 0 + 3 = 3.
    QTest::keyClick(f.campo("Qtà:"), Qt::Key_F11);
    EXPECT_EQ(Valore("SELECT QtaN FROM anag WHERE Codice = 'CINTURA'").toInt(), 3);
    EXPECT_EQ(f.campo("Ric. Cod. Art:")->text(), QString());
    digita(f.campo("Ric. Cod. Art:"), QStringLiteral("CINTURA"));
    // F10 after a fresh lookup takes the counter from 3 to 2.
    QTest::keyClick(f.campo("Qtà:"), Qt::Key_F10);
    EXPECT_EQ(Valore("SELECT QtaN FROM anag WHERE Codice = 'CINTURA'").toInt(), 2);
}

namespace {

// Acts on the payment dialog once the till has opened it.
void allIncasso(std::function<void(GestioneIncassi&)> azione)
{
    QTimer::singleShot(0, [azione] {
        // The action finds the payment dialog as the application's modal widget; if anything else
        // is modal, the test fails there.
        auto* d = qobject_cast<GestioneIncassi*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        azione(*d);
    });
}

// Clicks a payment-dialog button by its caption and fails with the caption if it is not there.
void clic(GestioneIncassi& d, const char* pulsante)
{
    QPushButton* b = d.pulsante(QString::fromUtf8(pulsante));
    ASSERT_NE(b, nullptr) << pulsante;
    b->click();
}

} // namespace

// Shows a cash payment from start to end: a cancelled attempt changes nothing, while a confirmed
// one posts the sale, records the change and stock, writes the journal and empties the till.
TEST_F(Cassa, ASalePaidInCashIsPostedLoggedAndTheTillEmptied)
{
    // With model 0 the fiscal receipt handler is not called, as the assertion on `fiscale` below
    // checks.
    sessione().ModelloRegistratore = 0;
    Inserisci("anag", {{"Codice", "CAMICIA"}, {"Descrizione", "CAMICIA"}, {"Iva", 22.0}, {"V1Iva", euro("12").toDb()}}, "CodBarre");
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    bool fiscale = false;
    f.collega("SCONTRINO FISCALE", [&] { fiscale = true; });
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));
    digita(f.campo("Ric. Cod. Art:"), QStringLiteral("CAMICIA"));
    // Blue M shirt 30 plus shirt 12: 42.
    ASSERT_EQ(f.carrello().daPagare(), euro("42"));

    // cancelling the payment leaves the sale as it was
    allIncasso([](GestioneIncassi& d) { clic(d, "ANNULLA [F3]"); });
    // F1 opens the payment dialog, and ANNULLA returns with both lines still there and no movement
    // written.
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F1);
    EXPECT_EQ(f.carrello().righe().size(), 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 0);

    allIncasso([](GestioneIncassi& d) {
        EXPECT_EQ(d.campo("DA PAGARE €.")->text(), QStringLiteral("42,00"));
        clic(d, "€ 50");
        // The €50 button pays 50 against 42 due: change is 8.
        EXPECT_EQ(d.campo("RESTO")->text(), QStringLiteral("8,00"));
        clic(d, "CONFERMA [F1]");
    });
    QApplication::setActiveWindow(&f); // the till is the active window again once the dialog is gone
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F1);
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
    EXPECT_FALSE(fiscale) << "model 0 closes without a receipt";
    EXPECT_TRUE(f.carrello().vuoto());
    EXPECT_EQ(f.elencoCarrello()->count(), 0);
    EXPECT_EQ(f.totale("Ultimo Resto:")->text(), QStringLiteral("8,00"));

    // The sale's first row carries the money: 50 in, 8 out, 42 in cash, for the counter customer.
    const auto prima = PrimaRiga("SELECT NR, Tipo, Entrate, Uscite, Contanti, BW, Cliente FROM movimenti WHERE RigSco = 1");
    ASSERT_TRUE(prima);
    EXPECT_EQ(prima->value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(prima->value(1).toString(), QStringLiteral("VENDITA"));
    EXPECT_EQ(Money::fromDb(prima->value(2)), euro("50"));
    EXPECT_EQ(Money::fromDb(prima->value(3)), euro("8"));
    EXPECT_EQ(Money::fromDb(prima->value(4)), euro("42"));
    EXPECT_EQ(prima->value(5).toInt(), 0);
    EXPECT_EQ(prima->value(6).toString(), QStringLiteral("AL BANCO"));
    // The second row belongs to the same receipt but holds no payment amounts; only the first row
    // totals the cash.
    const auto seconda = PrimaRiga("SELECT Entrate, Contanti, CodArt FROM movimenti WHERE RigSco = 2");
    ASSERT_TRUE(seconda);
    EXPECT_EQ(Money::fromDb(seconda->value(0)), Money());
    EXPECT_EQ(Money::fromDb(seconda->value(1)), Money());
    // Selling one blue M takes store 00's stock from 2 to 1 and adds one to the article's sold
    // counter.
    EXPECT_EQ(giacenza(maglieMBlu, 0), 1);
    EXPECT_EQ(contatori("MAGLIA")["QtaV"], 1);

    // The journal file is named after the working day, as day, month and year, in the session
    // folder.
    QFile giornale(cartella() + QStringLiteral("13122026.CSV"));
    ASSERT_TRUE(giornale.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = giornale.readAll().split('\n');
    // Splitting on "\n" gives four pieces: the first sale line is the second piece, the CAMICIA
    // line follows it, and the last piece is what follows the final line break.
    ASSERT_EQ(righe.size(), 4);
    EXPECT_TRUE(righe[1].startsWith("1;13/12/2026;"));
    EXPECT_TRUE(righe[2].contains(";CAMICIA;"));
    EXPECT_EQ(f.focusWidget(), f.campo("Ric.Cod.Barre:"));
}

// Paying only part of the amount leaves the rest on account, and that needs a customer before the
// payment is confirmed.
TEST_F(Cassa, PartOfTheAmountOnAccountNeedsACustomer)
{
    Inserisci("Clienti", {{"Tipo", "C"}, {"Nominativo", "ROSSI MARIA"}});
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));
    allIncasso([&](GestioneIncassi& d) {
        d.campo("DA PAGARE €.")->setText("10");
        // Lowering DA PAGARE from 30 to 10 and pressing Enter moves the difference, 20, into
        // SOSPESO.
        QTest::keyClick(d.campo("DA PAGARE €."), Qt::Key_Return);
        EXPECT_EQ(d.campo("SOSPESO €.")->text(), QStringLiteral("20,00"));
        clic(d, "€ 10");
        clic(d, "CONFERMA [F1]");
        // Confirming without a customer is refused with one message and the dialog stays open.
        EXPECT_EQ(dialoghi.messaggi, QStringList{"BISOGNA INDICARE IL CLIENTE"});
        d.cliente()->setCurrentText("ROSSI MARIA");
        clic(d, "CONFERMA [F1]");
    });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    EXPECT_TRUE(f.carrello().vuoto());
    // The sale is posted as SOSPESO, and a separate INCASSO SOSPESO row records 10 in cash and 20
    // on account for the customer.
    EXPECT_EQ(Valore("SELECT Tipo FROM movimenti WHERE RigSco = 1").toString(), QStringLiteral("SOSPESO"));
    const auto pagamento = PrimaRiga("SELECT Contanti, Sospeso, Cliente FROM movimenti WHERE Tipo = 'INCASSO SOSPESO'");
    ASSERT_TRUE(pagamento);
    EXPECT_EQ(Money::fromDb(pagamento->value(0)), euro("10"));
    EXPECT_EQ(Money::fromDb(pagamento->value(1)), euro("20"));
    EXPECT_EQ(pagamento->value(2).toString(), QStringLiteral("ROSSI MARIA"));
}

// EMMETTI FATTURA turns the cart into an invoice document in place of a counter sale. It posts no
// movement and leaves the stock unchanged.
TEST_F(Cassa, ACartBecomesAnInvoiceInsteadOfASale)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));
    premi(f, "EMMETTI FATTURA");
    // A customer is required first, and the cart is kept while the message is shown.
    EXPECT_EQ(dialoghi.messaggi, QStringList{"ATTENZIONE: SELEZIONARE IL CLIENTE"});
    // Typing a name not present in Clienti is enough: the invoice carries it as `Ditta`.
    f.cliente()->setCurrentText("BIANCHI LUCA");
    premi(f, "EMMETTI FATTURA");
    ASSERT_EQ(dialoghi.messaggi.size(), 2);
    EXPECT_TRUE(dialoghi.messaggi[1].startsWith("LA FATTURA NR 1 E' STATA CREATA IN: \n''FATTURA VENDITA''"));
    EXPECT_TRUE(f.carrello().vuoto());
    EXPECT_EQ(Valore("SELECT Ditta FROM IntRic WHERE NrDoc = 1").toString(), QStringLiteral("BIANCHI LUCA"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 0);
    // The invoice leaves store 00's blue M stock at 2.
    EXPECT_EQ(giacenza(maglieMBlu, 0), 2);
}

// After the creation message the till hands the new document's type and number to the hook set by
// `collegaDocumento`, and the documents screen can open it by that number.
TEST_F(Cassa, TheInvoiceFromTheCartOpensInTheDocumentsScreenAfterItsMessage)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    QList<std::pair<int, qlonglong>> aperti;
    int messaggiPrima = -1;
    Documento aperto;
    // The hook counts the messages shown so far, so the test can check that the creation message
    // came before the document was opened.
    f.collegaDocumento([&](int tipo, qlonglong numero) {
        aperti << std::pair{tipo, numero};
        messaggiPrima = int(dialoghi.messaggi.size());
        GestDoc documenti;
        EXPECT_TRUE(documenti.apriNumero(tipo, numero));
        EXPECT_TRUE(documenti.suDocumento());
        aperto = documenti.documento();
    });
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));
    f.cliente()->setCurrentText("BIANCHI LUCA");
    premi(f, "EMMETTI FATTURA");
    // One call, with the type and number the till reports for invoice 1.
    EXPECT_EQ(aperti, (QList<std::pair<int, qlonglong>>{{4, 1}}));
    EXPECT_EQ(messaggiPrima, 1);
    EXPECT_EQ(aperto.testata.Ditta, QStringLiteral("BIANCHI LUCA"));
    EXPECT_EQ(aperto.testata.NrDoc, 1);
    ASSERT_EQ(aperto.righe.size(), 1);
    EXPECT_EQ(aperto.righe[0].CodP, QStringLiteral("MAGLIA"));
}

// The launcher and the menu build the till in one place: from either, the invoice made from the
// cart opens in the documents screen to be completed.
TEST_F(Cassa, TheTillsFactoryHandsTheCartsInvoiceToTheDocumentsScreen)
{
    DialoghiScriptati dialoghi;
    FinestreModali finestre;
    // `CreaFinestra` builds the till as the launcher and the menu do, with the documents hook
    // already attached. `FinestreModali` records the windows it opens.
    const std::unique_ptr<QDialog> finestra(CreaFinestra(Finestra::Cassa, nullptr));
    auto* f = qobject_cast<RegCassa*>(finestra.get());
    ASSERT_NE(f, nullptr);
    apri(*f);
    f->automatico()->setChecked(true);
    digita(f->campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));
    f->cliente()->setCurrentText("BIANCHI LUCA");
    premi(*f, "EMMETTI FATTURA");
    // The only window opened is the documents screen.
    EXPECT_EQ(finestre.aperte, QStringList{"GestDoc"});
    EXPECT_EQ(Valore("SELECT Ditta FROM IntRic WHERE NrDoc = 1").toString(), QStringLiteral("BIANCHI LUCA"));
}

// A negative allowance stops the payment before it starts. If the database is lost at
// confirmation, the payment dialog and the sale are kept, and a later confirmation posts once the
// connection is back.
TEST_F(Cassa, ALostConnectionAtConfirmationKeepsTheSaleUntilItIsBack)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));

    // a negative allowance is refused before any payment
    digita(f.campo("Abbuono:"), QStringLiteral("-5"));
    // With an allowance of −5, F2 shows one error and does not open the payment dialog.
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    EXPECT_EQ(dialoghi.messaggi, QStringList{"ATTENZIONE: IMPORTI ERRATI RICONTROLLARE LA VENDITA"});
    digita(f.campo("Abbuono:"), QStringLiteral("0"));
    dialoghi.messaggi.clear();
    // Messages and captions are cleared so the indexes below count only the connection question.
    dialoghi.didascalie.clear();

    // A copy of the working archive, restored later to bring the connection back.
    const Archivio buono = sessione().archivio;
    allIncasso([&](GestioneIncassi& d) {
        perdiArchivio();
        // The second reply is queued before the click that raises the connection question.
        dialoghi.rispondi(2); // "TORNA AL CARRELLO"
        clic(d, "CONTANTI");
        ASSERT_EQ(dialoghi.messaggi.size(), 1);
        EXPECT_TRUE(dialoghi.messaggi[0].startsWith("PROBLEMI DI CONNESSIONE !!!!\nATTENDERE: "));
        // The question offers RIPROVA and TORNA AL CARRELLO as its first two choices.
        EXPECT_EQ(dialoghi.didascalie[0].mid(0, 2), (QStringList{"RIPROVA", "TORNA AL CARRELLO"}));
        EXPECT_TRUE(d.isVisible());
        // the server is back: the next confirmation reconnects and posts
        sessione().archivio = buono;
        clic(d, "CONTANTI");
    });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    EXPECT_TRUE(ConnessioneAperta());
    EXPECT_TRUE(f.carrello().vuoto());
    // Only the second confirmation wrote a movement.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 1);
}

namespace {

// The shop that zeda-admin creates for demonstrations, with its operators, sizes and stock.
class CassaDimostrativa : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        // `CreaNegozioDimostrativo` reports success with an empty string; any text is its error
        // and fails the setup.
        ASSERT_EQ(CreaNegozioDimostrativo(20), QString());
        // The configuration has to be loaded before `AvviaSessione` starts the session from it.
        CaricaConfigurazione(sessione(), cartella());
        ASSERT_TRUE(AvviaSessione(sessione()).riuscito());
        sessione().ModelloRegistratore = 0;
        sessione().DataLavoro = QDate(2026, 12, 13);
    }
};

} // namespace

TEST_F(CassaDimostrativa, ScanSellPayAndPost)
{
    // Picks the lowest barcode that has stock in store 00, with its article code and first price,
    // so the test follows whatever the shop contains.
    const auto variante = PrimaRiga("SELECT t.CodBarre, t.Codice, a.V1Iva, t.MG000 FROM TabTag t JOIN anag a ON a.Codice = t.Codice "
                                    "WHERE t.MG000 > 0 ORDER BY t.CodBarre LIMIT 1");
    ASSERT_TRUE(variante);
    const qlonglong barcode = variante->value(0).toLongLong();
    const QString codice = variante->value(1).toString();
    const Money prezzo = Money::fromDb(variante->value(2));
    const int giacenza = variante->value(3).toInt();
    // The first operator by name who belongs to store 00 or to no store, which makes them valid at
    // this till.
    const QString operatore = Valore("SELECT Nome FROM venditore WHERE PV = '00' OR PV = '' ORDER BY Nome").toString();
    // Sold counter before the sale, so the test checks an increase of one and not a fixed value.
    const int qtaV = Valore("SELECT QtaV FROM anag WHERE Codice = ?", {codice}).toInt();

    DialoghiScriptati dialoghi;
    RegCassa f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::setActiveWindow(&f);
    // Choosing the operator from the combo box directly is enough for the sold line to carry the
    // name.
    f.operatore()->setCurrentText(operatore);
    f.campo("Ric.Cod.Barre:")->setFocus();
    QTest::keyClicks(f.campo("Ric.Cod.Barre:"), QString::number(barcode));
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Qtà:"));
    // The proposed price shows two decimals, so it is compared with `toString(2)`.
    EXPECT_EQ(f.campo("Prezzo:")->text(), prezzo.toString(2));
    QTest::keyClick(f.campo("Qtà:"), Qt::Key_F5);
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_EQ(f.elencoCarrello()->item(0)->text(), f.carrello().righe()[0].testo());
    EXPECT_EQ(f.carrello().righe()[0].operatore, operatore);

    allIncasso([](GestioneIncassi& d) { clic(d, "CONTANTI"); });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F1);
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
    EXPECT_TRUE(f.carrello().vuoto());
    const auto riga = PrimaRiga("SELECT Tipo, CodArt, CodBarre, Contanti, Entrate, Oper FROM movimenti WHERE Data = ? AND Oper = ?",
                                {QStringLiteral("2026-12-13"), operatore});
    ASSERT_TRUE(riga);
    EXPECT_EQ(riga->value(0).toString(), QStringLiteral("VENDITA"));
    EXPECT_EQ(riga->value(1).toString(), codice);
    EXPECT_EQ(riga->value(2).toLongLong(), barcode);
    EXPECT_EQ(Money::fromDb(riga->value(3)), prezzo);
    EXPECT_EQ(Money::fromDb(riga->value(4)), prezzo);
    // One sale takes one piece from store 00 and adds one to `QtaV`.
    EXPECT_EQ(Valore("SELECT MG000 FROM TabTag WHERE CodBarre = ?", {barcode}).toInt(), giacenza - 1);
    EXPECT_EQ(Valore("SELECT QtaV FROM anag WHERE Codice = ?", {codice}).toInt(), qtaV + 1);
    EXPECT_TRUE(QFile::exists(cartella() + QStringLiteral("13122026.CSV")));
}

// With a printer driver configured in the ini file, F1 writes the receipt commands to
// `SCONTRINO.INP` in the configured folder, starts the driver program and still posts the sale.
TEST_F(Cassa, F1OnAnRchPrinterLeavesTheCommandFileAndStartsTheDriver)
{
    const QString percorso = cartella() + QStringLiteral("Multidriver/");
    ASSERT_TRUE(QDir().mkpath(percorso));
    const QString avviato = cartella() + QStringLiteral("driver-avviato");
    QFile driver(cartella() + QStringLiteral("driver.sh"));
    ASSERT_TRUE(driver.open(QIODevice::WriteOnly));
    // The driver is a shell script that only creates a marker file, so the test can see that it
    // was started.
    driver.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(avviato).toUtf8());
    driver.close();
    // Without the owner's execute bit the script could not be started.
    driver.setPermissions(driver.permissions() | QFileDevice::ExeOwner);
    for (const auto& [chiave, valore] : QList<std::pair<QString, QString>>{
             {"Codice", "7"}, {"Porta", "1"}, {"Percorso", percorso}, {"Driver", driver.fileName()}})
        ASSERT_TRUE(ScriviIni(fileIni(), "MISURATORE FISCALE", chiave, valore));
    // The till reads the printer settings from the session, so they are reloaded after the ini
    // file is written.
    RileggiImpostazioniCassa(sessione());

    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));
    allIncasso([](GestioneIncassi& d) { clic(d, "CONTANTI"); });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F1);
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
    EXPECT_TRUE(f.carrello().vuoto());
    QFile inp(percorso + QStringLiteral("SCONTRINO.INP"));
    ASSERT_TRUE(inp.open(QIODevice::ReadOnly));
    const QString comandi = QString::fromLatin1(inp.readAll());
    // The description is shortened to the printer's width: "MAGLIA GIROCOLLO" shows as "MAGLIA
    // GIROCOLL".
    EXPECT_TRUE(comandi.contains(QStringLiteral("MAGLIA GIROCOLL"))) << comandi.toStdString();
    EXPECT_TRUE(comandi.endsWith(QStringLiteral("\r\n")));
    // The driver runs on its own, so the marker is polled for up to ten seconds instead of checked
    // at once.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(avviato), 10000);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 1);
}

// A ticket worth more than the sale covers it and keeps the remainder, and a cart holding only the
// bag still takes a receipt number and a journal line without writing a movement.
TEST_F(Cassa, ATicketWorthMoreThanTheSaleKeepsTheRestAndABagOnlyCartStillTakesANumber)
{
    // Ticket 77 is worth 40 and already has 10 used: 30 remain.
    Inserisci("movimenti", {{"NR", "77"}, {"Tipo", "TICKET"}, {"Totale", euro("40").toDb()}, {"Acconto", euro("10").toDb()},
                            {"Telnote", "0583 22"}});
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    int ristampe = 0;
    // The handler counts how often the till asks to reprint the remaining ticket.
    f.collega("RISTAMPA TICKET RESIDUO", [&] { ++ristampe; });
    Inserisci("anag", {{"Codice", "SCIARPA"}, {"Descrizione", "SCIARPA"}, {"Iva", 22.0}, {"V1Iva", euro("20").toDb()}}, "CodBarre");
    f.automatico()->setChecked(true);
    digita(f.campo("Ric. Cod. Art:"), QStringLiteral("SCIARPA"));
    allIncasso([](GestioneIncassi& d) {
        digita(d.campo("TICKET NR. (1)"), QStringLiteral("77"));
        // The first ticket slot shows the 30 available. After the 20 sale, 10 remain, and nothing
        // is left to pay in cash.
        EXPECT_EQ(d.campo("€. (1)")->text(), QStringLiteral("30,00"));
        EXPECT_EQ(d.campo("RESIDUO (1)")->text(), QStringLiteral("10,00"));
        EXPECT_EQ(d.campo("DA PAGARE €.")->text(), QString());
        EXPECT_EQ(d.campo("TELEFONO:")->text(), QStringLiteral("0583 22"));
        clic(d, "CONFERMA [F1]");
    });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
    EXPECT_EQ(ristampe, 1);
    // The ticket's used amount rises from 10 to 30, and a separate INCASSO TICKET row records the
    // 20 taken.
    EXPECT_EQ(Money::fromDb(Valore("SELECT Acconto FROM movimenti WHERE Tipo = 'TICKET'")), euro("30"));
    EXPECT_EQ(Money::fromDb(Valore("SELECT Acconto FROM movimenti WHERE Tipo = 'INCASSO TICKET'")), euro("20"));

    QApplication::setActiveWindow(&f);
    premi(f, "BUSTA SPESA");
    allIncasso([](GestioneIncassi& d) { clic(d, "CONTANTI"); });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    // The bag-only sale takes number 2 in `NRMOV`, with no movement row under that number.
    EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV").toInt(), 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = '2'").toInt(), 0);
    QFile giornale(cartella() + QStringLiteral("13122026.CSV"));
    ASSERT_TRUE(giornale.open(QIODevice::ReadOnly));
    // Journal lines end in "\r\n", so number 2 appears right after a line break.
    EXPECT_TRUE(giornale.readAll().contains("\r\n2;13/12/2026;"));
}

namespace {

// Keys as the clerk presses them, into whatever has the focus: no field is cleared first.
void tasti(const QString& testo)
{
    QTest::keyClicks(QApplication::focusWidget(), testo);
}

void tasto(Qt::Key t)
{
    QTest::keyClick(QApplication::focusWidget(), t);
}

// A keyboard-wedge scanner: the digits, then Enter.
void scansiona(qlonglong barcode)
{
    tasti(QString::number(barcode));
    tasto(Qt::Key_Return);
}

// Returns the focused widget's accessible name, so the path of the focus can be compared with
// on-screen labels.
QString fuoco()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->accessibleName() : QString();
}

} // namespace

// However the clerk finishes an entry (F5 in a field, a click on the button while editing, Tab),
// the line sold matches what was typed, and the discount is worked out from the price.
TEST_F(Cassa, WhatTheClerkTypesIsWhatIsSoldHoweverTheEntryEnds)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    // after a scan the quantity holds "1": a 2 typed replaces it
    scansiona(maglieMBlu);
    ASSERT_EQ(fuoco(), QStringLiteral("Qtà:"));
    // The "1" proposed for the quantity is replaced by the typed 2, so the line sells 2 × 30 = 60.
    tasti("2");
    EXPECT_EQ(f.campo("Qtà:")->text(), QStringLiteral("2"));
    tasto(Qt::Key_F5);

    // a price clicked and typed over the proposal, then F5
    scansiona(maglieMBlu);
    // A clicked price is replaced by what is typed: 15 against a list price of 30 is a 15
    // discount, 50%.
    QTest::mouseClick(f.campo("Prezzo:"), Qt::LeftButton);
    tasti("15");
    EXPECT_EQ(f.campo("Prezzo:")->text(), QStringLiteral("15"));
    tasto(Qt::Key_F5);

    // a euro discount, then a click on the button while the field is still being edited
    scansiona(maglieMBlu);
    tasto(Qt::Key_Return);
    ASSERT_EQ(fuoco(), QStringLiteral("Sconto €:"));
    tasti("5");
    // The button is clicked while "5" is still being edited in `Sconto €:`, and the 5 still
    // counts: 25, 5/30 = 16.67%.
    QTest::mouseClick(f.pulsante("VENDI ARTICOLO [F5]"), Qt::LeftButton);

    // a price left with Tab shows its discount before it is sold
    scansiona(maglieMBlu);
    QTest::mouseClick(f.campo("Prezzo:"), Qt::LeftButton);
    tasti("20");
    // Tab out of the price fills in the discount before the sale: 30 − 20 = 10, and 10/30 shows as
    // 33,33.
    tasto(Qt::Key_Tab);
    EXPECT_EQ(f.campo("Sconto €:")->text(), QStringLiteral("10,00"));
    EXPECT_EQ(f.campo("Sconto %:")->text(), QStringLiteral("33,33"));
    tasto(Qt::Key_F5);

    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
    const QList<RigaCarrello>& righe = f.carrello().righe();
    ASSERT_EQ(righe.size(), 4);
    struct Atteso {
        double quantita;
        const char* netto;
        const char* sconto;
        double percento;
    };
    // The percentages are kept rounded to two decimals; with a tolerance of 1e-9, 16.67 matches
    // only a rounded value and not 16.666….
    const Atteso attesi[] = {{2, "60", "0", 0}, {1, "15", "15", 50}, {1, "25", "5", 16.67}, {1, "20", "10", 33.33}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(righe[i].quantita, attesi[i].quantita);
        EXPECT_EQ(righe[i].netto(), euro(attesi[i].netto));
        EXPECT_EQ(righe[i].sconto, euro(attesi[i].sconto));
        EXPECT_NEAR(righe[i].percento, attesi[i].percento, 1e-9);
    }
    // 60 + 15 + 25 + 20 = 120.
    EXPECT_EQ(f.carrello().daPagare(), euro("120"));
}

// A quantity below zero or not a whole number is refused with its own message, and the focus stays
// on the quantity for a new entry.
TEST_F(Cassa, QuantitiesThatAreNotWholePiecesAreRefused)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    scansiona(maglieMBlu);
    for (const char* sbagliata : {"-1", "1,5"}) {
        // `tasti` does not clear the field, so each wrong value replaces the selected text of the
        // one before.
        tasti(sbagliata);
        tasto(Qt::Key_F5);
        EXPECT_TRUE(f.carrello().vuoto()) << sbagliata;
        EXPECT_EQ(fuoco(), QStringLiteral("Qtà:")) << "the focus stays where the quantity is typed again";
    }
    ASSERT_EQ(dialoghi.messaggi.size(), 2);
    EXPECT_TRUE(dialoghi.messaggi[0].startsWith(QStringLiteral("LA QUANTITA' DEVE ESSERE MAGGIORE DI ZERO")));
    EXPECT_EQ(dialoghi.messaggi[1], QStringLiteral("LA QUANTITA' DEVE ESSERE UN NUMERO INTERO DI PEZZI"));
    // After the two refusals a correct quantity sells normally.
    tasti("3");
    tasto(Qt::Key_F5);
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_DOUBLE_EQ(f.carrello().righe()[0].quantita, 3);
}

// ELIMINA RIGA removes only the selected lines: after scanning, the selection is the last line,
// and a mouse click moves it to the one clicked.
TEST_F(Cassa, DeleteLineRemovesOnlyTheLinesSelected)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    for (qlonglong b : {maglieSBlu, maglieMBlu, maglieMRosso}) {
        scansiona(b);
    }
    // After three scans one line is selected: the red M, which is the one removed.
    EXPECT_EQ(f.elencoCarrello()->selectedItems().size(), 1);
    premi(f, "ELIMINA RIGA");
    ASSERT_EQ(f.carrello().righe().size(), 2);
    EXPECT_EQ(f.carrello().righe()[1].barcode, maglieMBlu);

    QListWidget* elenco = f.elencoCarrello();
    // Clicks the first row through the viewport, as a user would, so the selection changes the way
    // a real click changes it.
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, elenco->visualItemRect(elenco->item(0)).center());
    premi(f, "ELIMINA RIGA");
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_EQ(f.carrello().righe()[0].barcode, maglieMBlu);
    EXPECT_EQ(f.carrello().daPagare(), euro("30"));
}

// Only a confirmed operator of this store, or of no store, can sell. A scan landing in the
// operator box, or text typed and never confirmed, selects no operator.
TEST_F(Cassa, OnlyAnOperatorOfTheStoreSells)
{
    Inserisci("venditore", {{"Nome", "ANNA"}, {"PV", "00"}});
    Inserisci("venditore", {{"Nome", "BRUNO"}, {"PV", ""}});
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    // a scan that lands in the operator box
    f.operatore()->setFocus();
    // A barcode read into the operator box matches no operator. The box is cleared and the focus
    // returns to the barcode field for the next scan.
    scansiona(maglieMBlu);
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].startsWith(QStringLiteral("OPERATORE NON TROVATO")));
    EXPECT_EQ(f.operatore()->currentText(), QString());
    EXPECT_EQ(fuoco(), QStringLiteral("Ric.Cod.Barre:"));

    // a name typed in lower case, or one picked from the list, is the operator and titles the window
    f.operatore()->setFocus();
    // Lower-case input matches the upper-case name, and Enter confirms it.
    tasti("anna");
    tasto(Qt::Key_Return);
    EXPECT_EQ(f.operatore()->currentText(), QStringLiteral("ANNA"));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("-----> ANNA")));
    f.operatore()->setFocus();
    // Down steps to the next name in the list, and it counts as chosen at once, title included.
    tasto(Qt::Key_Down);
    EXPECT_EQ(f.operatore()->currentText(), QStringLiteral("BRUNO"));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("-----> BRUNO")));

    // a text typed and never confirmed sells nothing
    f.operatore()->setFocus();
    // XYZ is left in the box without Enter; the next scan asks for the operator again.
    tasti("XYZ");
    f.automatico()->setChecked(true);
    f.campo("Ric.Cod.Barre:")->setFocus();
    scansiona(maglieMBlu);
    EXPECT_TRUE(f.carrello().vuoto());
    EXPECT_EQ(dialoghi.messaggi.last(), QStringLiteral("INDICARE L'OPERATORE"));
}

// Checks the store label, the information price shown after a scan, Up/Down over the sale prices
// in `Prezzo:`, and that a line's amounts fit the cart list on a 1024 × 768 window.
TEST_F(Cassa, TheInfoPanelThePricesAndTheLayoutAtTheCounter)
{
    // MAGLIA gets an information price of 35 and third and fourth sale prices of 22 and 20.
    Esegui("UPDATE anag SET Cons = ?, V3Iva = ?, V4Iva = ? WHERE Codice = 'MAGLIA'", {euro("35").toDb(), euro("22").toDb(), euro("20").toDb()});
    DialoghiScriptati dialoghi;
    RegCassa f;
    f.resize(1024, 768);
    apri(f);
    EXPECT_EQ(f.findChild<QLabel*>("PuntoVendita")->text(), QStringLiteral("PV: 00"));
    scansiona(maglieMBlu);
    EXPECT_EQ(f.findChild<QLabel*>("Info Listino:")->text(), QStringLiteral("35,00"));
    // Up and Down run through the four sale prices
    QTest::mouseClick(f.campo("Prezzo:"), Qt::LeftButton);
    // Down from the first price, 30, gives the second, 25, and also updates `Listino:`.
    tasto(Qt::Key_Down);
    EXPECT_EQ(f.campo("Prezzo:")->text(), QStringLiteral("25,00"));
    EXPECT_EQ(f.campo("Listino:")->text(), QStringLiteral("25,00"));
    tasto(Qt::Key_Up);
    tasto(Qt::Key_Up);
    // Two Ups from the second price reach 20, the fourth price, which is then the net sold.
    EXPECT_EQ(f.campo("Prezzo:")->text(), QStringLiteral("20,00"));
    tasto(Qt::Key_F5);
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_EQ(f.carrello().righe()[0].netto(), euro("20"));
    // The pieces total is also exposed as the label's accessible description.
    EXPECT_EQ(f.totale("PZ:")->accessibleDescription(), QStringLiteral("1"));

    // the line's amounts fit in the cart list of a 1024 x 768 screen
    QListWidget* elenco = f.elencoCarrello();
    const QString riga = elenco->item(0)->text();
    // Measures the text up to the "  T:" marker, which must fit in the viewport so the amounts
    // stay visible without scrolling.
    const int finoAlNetto = elenco->fontMetrics().horizontalAdvance(riga.left(riga.indexOf(QStringLiteral("  T:"))));
    EXPECT_LE(finoAlNetto, elenco->viewport()->width());
}

// A deposit is taken by its number first. An unknown number is refused, a known one applies its
// available amount and its phone, and a larger amount typed later is refused and keeps the deposit
// as it was.
TEST_F(Cassa, ADepositNeedsItsNumberAndNoMoreThanItHas)
{
    Inserisci("movimenti", {{"NR", "500"}, {"Tipo", "ACCONTO"}, {"Totale", euro("20").toDb()}, {"Acconto", 0},
                            {"Data", "2026-12-01"}, {"Telnote", "0583 9"}});
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    scansiona(maglieMBlu);
    QTest::mouseClick(f.campo("Acconto:"), Qt::LeftButton);
    tasti("10");
    tasto(Qt::Key_Return);
    // An amount typed in `Acconto:` before a number is refused, and the focus moves to `Nr.
    // Acconto:`.
    EXPECT_EQ(dialoghi.messaggi.value(0), QStringLiteral("INDICARE PRIMA IL NUMERO DELL'ACCONTO"));
    EXPECT_EQ(f.carrello().acconto(), Money());
    EXPECT_EQ(fuoco(), QStringLiteral("Nr. Acconto:"));
    tasti("999");
    tasto(Qt::Key_Return);
    EXPECT_EQ(dialoghi.messaggi.value(1), QStringLiteral("ACCONTO NON TROVATO"));
    tasti("500");
    tasto(Qt::Key_Return);
    // Number 500 applies the whole available 20 and copies its phone into the till.
    EXPECT_EQ(f.carrello().acconto(), euro("20"));
    EXPECT_EQ(f.campo("Telefono:")->text(), QStringLiteral("0583 9"));
    QTest::mouseClick(f.campo("Acconto:"), Qt::LeftButton);
    tasti("25");
    tasto(Qt::Key_Return);
    // Typing 25 is refused with the deposit's number and balance, and 20 stays applied.
    EXPECT_EQ(dialoghi.messaggi.value(2), QStringLiteral("L'ACCONTO NR 500 HA DISPONIBILI SOLO € 20,00"));
    EXPECT_EQ(f.carrello().acconto(), euro("20"));
    // 30 due less the 20 deposit: 10.
    EXPECT_EQ(f.totale("T:")->text(), QStringLiteral("10,00"));

    allIncasso([](GestioneIncassi& d) { clic(d, "CONTANTI"); });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    EXPECT_EQ(dialoghi.messaggi.size(), 3) << dialoghi.messaggi.join('|').toStdString();
    EXPECT_TRUE(f.carrello().vuoto());
    EXPECT_EQ(Money::fromDb(Valore("SELECT Acconto FROM movimenti WHERE Tipo = 'ACCONTO'")), euro("20"));
    // The deposit row now shows 20 used, and the sale takes the remaining 10 in cash.
    EXPECT_EQ(Money::fromDb(Valore("SELECT Contanti FROM movimenti WHERE Tipo = 'VENDITA'")), euro("10"));
}

// A scan that finds the database gone asks whether to retry. Going back to the cart loses nothing,
// and RIPROVA after the server returns reconnects.
TEST_F(Cassa, ALostDatabaseWhileScanningAsksToReconnect)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    // `perdiArchivio` returns the working archive it replaced, kept for the restore below.
    const Archivio buono = perdiArchivio();
    dialoghi.rispondi(2); // "TORNA AL CARRELLO"
    scansiona(maglieMBlu);
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].startsWith(QStringLiteral("PROBLEMI DI CONNESSIONE !!!!")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.carrello().vuoto());

    // the server comes back while the question is shown: RIPROVA finds the article
    dialoghi.durante([&] { sessione().archivio = buono; });
    dialoghi.rispondi(1);
    EXPECT_EQ(fuoco(), QStringLiteral("Ric.Cod.Barre:"));
    scansiona(maglieMBlu);
    EXPECT_TRUE(ConnessioneAperta());
    EXPECT_EQ(f.carrello().righe().size(), 1);
}

namespace {

// Acts on the payment dialog once the till has opened it, with the keyboard's focus in it.
void allaTastiera(std::function<void(GestioneIncassi&)> azione)
{
    allIncasso([azione](GestioneIncassi& d) {
        QApplication::setActiveWindow(&d);
        azione(d);
    });
}

} // namespace

// Every Enter in the payment dialog moves the focus one step, and the note stays on one line. The
// keyboard alone gets from the ticket field to CONFERMA and posts a part-payment with customer and
// note.
TEST_F(Cassa, APaymentTakenWithTheKeyboardAloneMovesOneFieldPerEnter)
{
    Inserisci("Clienti", {{"Tipo", "C"}, {"Nominativo", "ROSSI MARIA"}});
    Inserisci("anag", {{"Codice", "GIACCA"}, {"Descrizione", "GIACCA"}, {"Iva", 22.0}, {"V1Iva", euro("100").toDb()}}, "CodBarre");
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric. Cod. Art:"), QStringLiteral("GIACCA"));
    QStringList percorso;
    allaTastiera([&](GestioneIncassi&) {
        percorso << fuoco();
        tasto(Qt::Key_Return); // no ticket
        percorso << fuoco();
        tasto(Qt::Key_Return); // no allowance
        percorso << fuoco();
        // 40 typed in DA PAGARE on a 100 jacket: Enter moves to SOSPESO, which then holds the
        // other 60.
        tasti("40");
        tasto(Qt::Key_Return);
        percorso << fuoco();
        tasto(Qt::Key_Return);
        percorso << fuoco();
        tasti("ROSSI MARIA");
        tasto(Qt::Key_Return);
        percorso << fuoco();
        tasto(Qt::Key_Return);
        percorso << fuoco();
        tasti("RITIRA SABATO");
        // Enter in NOTE moves on instead of adding a line break, so the note is stored as typed.
        tasto(Qt::Key_Return); // the note stays one line
        percorso << fuoco();
        tasto(Qt::Key_Return);
        percorso << fuoco();
        tasto(Qt::Key_Return);
        percorso << fuoco();
        tasto(Qt::Key_Return);
    });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    // The order the focus took: ticket, allowance, amount due, on account, customer, phone, note,
    // cash, card, then the confirm button.
    EXPECT_EQ(percorso, (QStringList{"TICKET NR. (1)", "ABBUONO €.", "DA PAGARE €.", "SOSPESO €.", "CLIENTE:", "TELEFONO:", "NOTE:",
                                     "MONETA", "POS", "CONFERMA [F1]"}));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
    EXPECT_TRUE(f.carrello().vuoto());
    const auto pagamento = PrimaRiga("SELECT Contanti, Sospeso, Cliente, Prenote, Entrate FROM movimenti WHERE Tipo = 'INCASSO SOSPESO'");
    ASSERT_TRUE(pagamento);
    EXPECT_EQ(Money::fromDb(pagamento->value(0)), euro("40"));
    // 40 in cash and 60 on account for the customer, with the note saved in `Prenote`.
    EXPECT_EQ(Money::fromDb(pagamento->value(1)), euro("60"));
    EXPECT_EQ(pagamento->value(2).toString(), QStringLiteral("ROSSI MARIA"));
    EXPECT_EQ(pagamento->value(3).toString(), QStringLiteral("RITIRA SABATO"));
    EXPECT_EQ(Valore("SELECT Tipo FROM movimenti WHERE RigSco = 1").toString(), QStringLiteral("SOSPESO"));
}

// A DA PAGARE that was overtyped and never confirmed does not add up and is refused. A ticket
// cannot be used twice in one sale, and cash typed over the proposal gives the right change.
TEST_F(Cassa, CashClickedAndTypedGivesTheRightChangeAndAPaymentThatDoesNotAddUpIsRefused)
{
    Inserisci("movimenti", {{"NR", "77"}, {"Tipo", "TICKET"}, {"Totale", euro("10").toDb()}, {"Acconto", 0}});
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    f.automatico()->setChecked(true);
    digita(f.campo("Ric.Cod.Barre:"), QString::number(maglieMBlu));
    digita(f.campo("Ric. Cod. Art:"), QStringLiteral("CINTURA"));
    // Blue M shirt 30 plus belt 15: 45.
    ASSERT_EQ(f.carrello().daPagare(), euro("45"));

    // an amount overtyped in DA PAGARE and never confirmed: refused, nothing posted
    allaTastiera([&](GestioneIncassi& d) {
        QTest::mouseClick(d.campo("DA PAGARE €."), Qt::LeftButton);
        tasti("10");
        // The typed 10 was never confirmed with Enter, so DA PAGARE and SOSPESO do not add up to
        // 45, and CONTANTI leaves the dialog open with one message.
        clic(d, "CONTANTI");
        EXPECT_TRUE(d.isVisible());
        clic(d, "ANNULLA [F3]");
    });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_EQ(dialoghi.messaggi[0], QStringLiteral("IL CONTO NON TORNA: DA PAGARE + SOSPESO DEVONO FARE € 45,00"));
    // The single row is the ticket inserted above; the refused payment wrote nothing.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 1);
    EXPECT_EQ(f.carrello().righe().size(), 2);

    // the same ticket twice in one sale; cash clicked with the mouse and typed over the proposal
    QApplication::setActiveWindow(&f);
    allaTastiera([&](GestioneIncassi& d) {
        // Focus opens on `TICKET NR. (1)`: ticket 77 pays its 10.
        tasti("77");
        tasto(Qt::Key_Return);
        EXPECT_EQ(d.campo("€. (1)")->text(), QStringLiteral("10,00"));
        QTest::mouseClick(d.campo("TICKET NR. (2)"), Qt::LeftButton);
        tasti("77");
        tasto(Qt::Key_Return);
        // The same number in the second slot is refused and the slot is emptied.
        EXPECT_EQ(d.campo("TICKET NR. (2)")->text(), QString());
        // 45 − 10 from the ticket = 35 left to pay.
        EXPECT_EQ(d.campo("DA PAGARE €.")->text(), QStringLiteral("35,00"));
        QTest::mouseClick(d.campo("MONETA"), Qt::LeftButton);
        tasti("50");
        tasto(Qt::Key_Return);
        // 50 typed over the cash proposal against 35 due: 15 change.
        EXPECT_EQ(d.campo("RESTO")->text(), QStringLiteral("15,00"));
        clic(d, "CONFERMA [F1]");
    });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    ASSERT_EQ(dialoghi.messaggi.size(), 2) << dialoghi.messaggi.join('|').toStdString();
    EXPECT_EQ(dialoghi.messaggi[1], QStringLiteral("IL TICKET NR 77 E' GIA' USATO IN QUESTA VENDITA"));
    EXPECT_TRUE(f.carrello().vuoto());
    const auto prima = PrimaRiga("SELECT Entrate, Uscite, Contanti FROM movimenti WHERE RigSco = 1");
    ASSERT_TRUE(prima);
    // 50 in, 15 back, 35 in cash; the ticket's full 10 is now used.
    EXPECT_EQ(Money::fromDb(prima->value(0)), euro("50"));
    EXPECT_EQ(Money::fromDb(prima->value(1)), euro("15"));
    EXPECT_EQ(Money::fromDb(prima->value(2)), euro("35"));
    EXPECT_EQ(Money::fromDb(Valore("SELECT Acconto FROM movimenti WHERE Tipo = 'TICKET'")), euro("10"));
}

// Builds the payment dialog directly at its minimum size and checks that each amount field is wide
// enough for 9.999,99 plus a small margin.
TEST_F(Cassa, ThePaymentAmountsHaveRoomForFourFigures)
{
    GestioneIncassi::Apertura a;
    a.lordo = a.daPagare = euro("9999,99");
    GestioneIncassi d(a);
    d.resize(d.minimumSizeHint());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    for (const char* campo : {"TOTALE VENDITA €.", "DA PAGARE €.", "MONETA", "RESTO", "SOSPESO €."}) {
        QLineEdit* c = d.campo(QString::fromUtf8(campo));
        // The 8 pixels leave room for the line edit's frame and padding around the text.
        EXPECT_GE(c->width(), c->fontMetrics().horizontalAdvance(QStringLiteral("9.999,99")) + 8) << campo;
    }
}

// A negative percentage is a surcharge: 30 × 1.05 = 31.50. The line keeps the list price, −5%, a
// discount of −1.50 and the higher net.
TEST_F(Cassa, ASurchargeTypedAtTheTillStaysOnTheLine)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    scansiona(maglieMBlu);
    // Two Enters from the quantity pass the euro discount and reach `Sconto %:`.
    tasto(Qt::Key_Return);
    tasto(Qt::Key_Return);
    ASSERT_EQ(fuoco(), QStringLiteral("Sconto %:"));
    tasti("-5");
    tasto(Qt::Key_Return);
    EXPECT_EQ(f.campo("Prezzo:")->text(), QStringLiteral("31,50"));
    tasto(Qt::Key_F5);
    ASSERT_EQ(f.carrello().righe().size(), 1);
    const RigaCarrello& r = f.carrello().righe()[0];
    EXPECT_EQ(r.listino, euro("30"));
    EXPECT_DOUBLE_EQ(r.percento, -5);
    EXPECT_EQ(r.sconto, -euro("1,50"));
    EXPECT_EQ(r.netto(), euro("31,50"));
}

// F2 on a cart that owes money back calls the refund hook with the cart. The till is emptied only
// when the hook reports the refund as made.
TEST_F(Cassa, ARefundEmptiesTheTillOnlyWhenItWasMade)
{
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    digita(f.campo("Ric. Cod. Art:"), QStringLiteral("CINTURA"));
    QTest::keyClick(f.campo("Qtà:"), Qt::Key_F6);
    ASSERT_EQ(f.carrello().daPagare(), -euro("15"));
    bool fatto = false;
    Money rimborsato;
    // The hook reports the amount to give back as a positive 15 and returns whether the refund
    // took place.
    f.collegaRimborso([&](const Carrello& c) {
        rimborsato = -c.daPagare();
        return fatto;
    });
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    EXPECT_EQ(rimborsato, euro("15"));
    // A false return leaves the returned line in the cart, and F2 can be pressed again.
    EXPECT_EQ(f.carrello().righe().size(), 1) << "a refund given up leaves the sale open";
    fatto = true;
    QTest::keyClick(f.campo("Ric.Cod.Barre:"), Qt::Key_F2);
    EXPECT_TRUE(f.carrello().vuoto());
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
}

// A price typed over the proposal is checked against the discount ceiling even when F5 sells
// directly: 15 against 30 is 50%, above the 30% ceiling.
TEST_F(Cassa, APriceTypedAndSoldWithF5StillMeetsTheDiscountCeiling)
{
    sessione().ScontoMassimo = 30;
    sessione().PasswordCassa = QStringLiteral("4321");
    DialoghiScriptati dialoghi;
    RegCassa f;
    apri(f);
    scansiona(maglieMBlu);
    QTest::mouseClick(f.campo("Prezzo:"), Qt::LeftButton);
    tasti("15");
    // The wrong password is queued before F5, the key that raises the question. Nothing is sold,
    // and the focus goes to `Sconto %:`.
    dialoghi.digita(QStringLiteral("sbagliata"));
    tasto(Qt::Key_F5);
    EXPECT_TRUE(f.carrello().vuoto());
    EXPECT_EQ(fuoco(), QStringLiteral("Sconto %:"));
    QTest::mouseClick(f.campo("Prezzo:"), Qt::LeftButton);
    tasti("15");
    // The correct password lets the same 15 price through.
    dialoghi.digita(QStringLiteral("4321"));
    tasto(Qt::Key_F5);
    ASSERT_EQ(f.carrello().righe().size(), 1);
    EXPECT_EQ(f.carrello().righe()[0].netto(), euro("15"));
}
