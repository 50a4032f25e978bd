/*
 * The article screen ListNew is driven as a user would drive it: typing into the focused widget,
 * pressing Enter and function keys, clicking buttons and stock-grid cells. After each step the
 * tests read back the screen's fields, the anag and TabTag tables and the per-store stock. SetUp
 * builds a clothing shop with four stores, store 03 holding goods on order, and one sweater with
 * three variants. The helpers read the focused control by its accessible name and grid cells by
 * row and column. Dialog answers, file and article pickers, modal windows and opened documents are
 * scripted or captured, so the flows run without a person.
 */
#include "tests/support/StampaQt.h"
#include "stock/screens/ListNew.h"
#include "db/Database.h"
#include "pdf/ApriDocumento.h"
#include "ui/GrigliaGiacenze.h"
#include "stock/Articoli.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/FinestreModali.h"
#include "tests/support/NegozioDiProva.h"
#include "tests/support/Impiegato.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A clothing shop of four stores (the last one holds the goods on order) with a sweater in two
// colours and two sizes.
class SchedaArticoli : public NegozioDiProva {
protected:
    void SetUp() override
    {
        // The base setup runs first, so the session and the database exist before the shop is
        // configured.
        NegozioDiProva::SetUp();
        // Variants filed under an old code first, so that no variant shares its barcode with an article.
        for (int i = 0; i < 5; ++i)
            creaVariante("VECCHIO", i, "U");
        Sessione& s = sessione();
        s.Abbigliamento = true;
        s.SiglaPV = QStringLiteral("00");
        s.NumeroPV = QStringLiteral("0");
        s.Decimali = 2;
        s.UsaArrotonda = false;
        s.MagazzinoOrdini = QStringLiteral("03");
        // Sizes table TAGLIE with S, M and L, which the sweater uses through TabTag.
        Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES (?, ?, ?, ?)", {"TAGLIE", "S", "M", "L"});
        Inserisci("marche", {{"COD", "LANA"}});
        Inserisci("categ", {{"Codice", "MAGLIE"}});
        Inserisci("stagione", {{"Nome", "INVERNO"}});
        Inserisci("udb", {{"Codice", "REGOLARE"}});
        Inserisci("Clienti", {{"Nominativo", "LANIFICIO"}, {"Tipo", "F"}});
        creaArticolo("MAGLIA", "MAGLIA GIROCOLLO", "LANA");
        // Cost 10, list A price 25 before VAT and 30,50 with VAT, and Qta 3, so a found sweater
        // shows 30,50 and stock 3.
        Esegui("UPDATE anag SET Categ = 'MAGLIE', TabTag = 'TAGLIE', Stagione = 'INVERNO', UDB = 'REGOLARE', "
               "F1 = 'LANIFICIO', Iva = 22, Acquisto = ?, V1 = ?, V1Iva = ?, Cons = ?, Qta = 3 WHERE Codice = 'MAGLIA'",
               {Money::fromEuro(10).toDb(), Money::fromEuro(25).toDb(), Money::fromCents(3050).toDb(), Money::fromEuro(40).toDb()});
        sBlu = creaVariante("MAGLIA", 0, "S", 0, "BLU");
        mBlu = creaVariante("MAGLIA", 1, "M", 0, "BLU");
        sRosso = creaVariante("MAGLIA", 0, "S", 1, "ROSSO");
        // Two in store 00, one in store 01, five on order in store 03: the stock is 3.
        Esegui("UPDATE TabTag SET MG000 = 2, MG003 = 5 WHERE CodBarre = ?", {sBlu});
        Esegui("UPDATE TabTag SET MG001 = 1 WHERE CodBarre = ?", {sRosso});
        // Barcode of the article itself, as distinct from those of its variants.
        barcodeMaglia = Valore("SELECT CodBarre FROM anag WHERE Codice = 'MAGLIA'").toLongLong();
    }

    // Types into whatever has the focus, then Enter.
    static void avanti(const QString& testo = {})
    {
        // Stops the test if no widget has focus, rather than typing into nothing.
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (!testo.isEmpty())
            QTest::keyClicks(w, testo);
        QTest::keyClick(w, Qt::Key_Return);
    }
    static void tasto(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
    }
    // An editable combo box gives focus to its inner line edit, so the combo's own accessible name
    // is the one reported.
    static QString fuoco()
    {
        QWidget* w = QApplication::focusWidget();
        if (w && qobject_cast<QComboBox*>(w->parentWidget()))
            w = w->parentWidget();
        return w ? w->accessibleName() : QString();
    }
    static void clicCella(GrigliaGiacenze* g, int riga, int colonna)
    {
        // Clicks the centre of the cell's rectangle in the viewport, so the grid reacts as it does
        // to the mouse.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(riga, colonna)).center());
    }
    static QString cella(GrigliaGiacenze* g, int riga, int colonna)
    {
        // A position with no item reads as an empty string.
        return g->item(riga, colonna) ? g->item(riga, colonna)->text() : QString();
    }
    static QVariant colonna(const QString& codice, const QString& nome)
    {
        // The column name is spliced into the SQL and only the article code is bound, so nome must
        // be a column of anag.
        return Valore(QStringLiteral("SELECT %1 FROM anag WHERE Codice = ?").arg(nome), {codice});
    }

    qlonglong sBlu = 0;
    qlonglong mBlu = 0;
    qlonglong sRosso = 0;
    qlonglong barcodeMaglia = 0;
};

TEST_F(SchedaArticoli, EachModeShowsItsOwnFieldsAndEveryControlIsNamed)
{
    // Both modes are opened on a fresh screen, because the session flag is read as the screen is
    // built.
    for (const bool abbigliamento : {true, false}) {
        sessione().Abbigliamento = abbigliamento;
        ListNew f;
        ApriFinestra(f);
        EXPECT_EQ(f.windowTitle(), "GESTIONE ARTICOLI DI MAGAZZINO");
        EXPECT_EQ(f.lista("Tab.Taglia:")->isVisible(), abbigliamento);
        EXPECT_EQ(f.lista("Vestibilità:")->isVisible(), abbigliamento);
        EXPECT_EQ(f.pulsante("+ Stagione:")->isVisible(), abbigliamento);
        EXPECT_EQ(f.campo("Prezzo di Vendita: B")->isVisible(), !abbigliamento);
        EXPECT_TRUE(f.campo("Prezzo di Vendita: A")->isVisible());
        EXPECT_EQ(f.campo("Ricerca >")->placeholderText(), "DIGITARE CODICE E PREMERE INVIO");
        EXPECT_EQ(fuoco(), "Ricerca >");
        for (QWidget* w : f.findChildren<QWidget*>()) {
            const bool controllo = qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w);
            // The line edit inside a combo box is skipped, because the combo carries the name.
            if (controllo && w->isVisible() && !qobject_cast<QComboBox*>(w->parentWidget())) {
                EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
            }
        }
        for (QLabel* l : f.findChildren<QLabel*>()) {
            auto* c = qobject_cast<QLineEdit*>(l->buddy());
            // Fields whose accessible name ends in " A" are left out of the label match.
            if (c && !c->accessibleName().endsWith(" A")) {
                EXPECT_EQ(c->accessibleName(), l->text());
            }
        }
        EXPECT_EQ(f.lista("Marca:")->count(), 1);
        // The supplier lists offer the client filed with type F, LANIFICIO.
        EXPECT_EQ(f.lista("Fornitori: 3")->itemText(0), "LANIFICIO");
    }
}

TEST_F(SchedaArticoli, TheScreenFitsTheShopsScreensAndShowsTheStoreOfOrigin)
{
    DialoghiScriptati dialoghi;
    ListNew f;
    ApriFinestra(f);
    Digita(f.campo("Ricerca >"), "MAGLIA");
    // No control may fall outside any of the screen sizes listed in Schermi.
    for (const QSize& schermo : Schermi)
        EXPECT_EQ(ControlliFuoriSchermo(f, schermo), QStringList()) << schermo.width() << " x " << schermo.height();
    // The store that saved the article, by its code or, in older rows, by its position.
    const std::pair<const char*, const char*> origini[] = {{"01", "01 - Negozio 01"}, {"2", "02 - Negozio 02"}, {"", "00 - Negozio 00"}};
    for (const auto& [puntoV, mostrato] : origini) {
        Esegui("UPDATE anag SET PuntoV = ? WHERE Codice = 'MAGLIA'", {puntoV});
        Digita(f.campo("Ricerca >"), "MAGLIA");
        EXPECT_EQ(f.campo("ORIGINE")->text(), mostrato) << puntoV;
    }
}

TEST_F(SchedaArticoli, AVariantLabelOpensItsOwnArticleEvenWhenAnotherArticleHasThatNumber)
{
    QString altro;
    // Articles ABI0001 to ABI0020 are created until one is given the same barcode number as the
    // blue S variant. The assert makes sure such a clash exists.
    for (int i = 1; altro.isEmpty() && i <= 20; ++i) {
        const QString codice = QStringLiteral("ABI%1").arg(i, 4, 10, QLatin1Char('0'));
        creaArticolo(codice, "ABITO");
        if (colonna(codice, "CodBarre").toLongLong() == sBlu)
            altro = codice;
    }
    ASSERT_FALSE(altro.isEmpty());
    DialoghiScriptati dialoghi;
    ListNew f;
    ApriFinestra(f);
    // The number is typed padded to six digits, as a label prints it, and must still open MAGLIA,
    // the variant's article, not the clashing one.
    Digita(f.campo("Ricerca >"), QStringLiteral("%1").arg(sBlu, 6, 10, QLatin1Char('0'))); // as the label prints it
    EXPECT_EQ(f.campo("Codice:")->text(), "MAGLIA");
    EXPECT_EQ(f.campo("Descrizione:")->text(), "MAGLIA GIROCOLLO");
}

TEST_F(SchedaArticoli, FindsByBarcodeVariantBarcodeAndCodeAndShowsTheStock)
{
    DialoghiScriptati dialoghi;
    ListNew f;
    ApriFinestra(f);
    Digita(f.campo("Ricerca >"), QString::number(sBlu));
    EXPECT_EQ(f.campo("Codice:")->text(), "MAGLIA");
    // Found by a variant's barcode, the search field is rewritten with the article code.
    EXPECT_EQ(f.campo("Ricerca >")->text(), "MAGLIA");
    EXPECT_EQ(f.campo("Descrizione:")->text(), "MAGLIA GIROCOLLO");
    EXPECT_EQ(f.lista("Fornitori: 1")->currentText(), "LANIFICIO");
    EXPECT_EQ(f.campo("Prezzo di Vendita: A")->text(), "30,50");
    EXPECT_EQ(f.campo("Giacenza")->text(), "3");
    // The article's barcode is shown padded to six digits.
    EXPECT_EQ(f.campo("Cod. Barre:")->text(), QStringLiteral("%1").arg(barcodeMaglia, 6, 10, QLatin1Char('0')));
    EXPECT_TRUE(f.campo("Codice:")->isReadOnly());

    // The grid: every store by colour, the sizes up to the last one stocked, the totals without
    // the orders store.
    GrigliaGiacenze* g = f.griglia();
    EXPECT_GE(g->rowCount(), 31);
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "S");
    EXPECT_EQ(g->horizontalHeaderItem(3)->text(), "M");
    EXPECT_EQ(g->horizontalHeaderItem(4)->text(), "TOT");
    // Two rows per store, one per colour: row 0 is 00 BLU, rows 2–3 are store 01, rows 6–7 are
    // store 03 and row 8 is TOT. Columns 2 and 3 are the sizes and column 4 the row total.
    EXPECT_EQ(cella(g, 0, 0), "00");
    EXPECT_EQ(cella(g, 0, 1), "BLU");
    EXPECT_EQ(cella(g, 0, 2), "2");
    EXPECT_EQ(cella(g, 3, 1), "ROSSO");
    EXPECT_EQ(cella(g, 3, 4), "1");
    EXPECT_EQ(cella(g, 6, 2), "5");
    EXPECT_EQ(cella(g, 8, 0), "TOT");
    // The TOT row adds every store, 2 + 1 + 5 = 8.
    EXPECT_EQ(cella(g, 8, 4), "8");
    // The figure under the grid leaves out orders store 03 (2 + 1 = 3). It matches the stored
    // stock of 3, so it is marked green.
    EXPECT_EQ(f.totaleGriglia()->text(), "3");
    EXPECT_EQ(f.totaleGriglia()->accessibleDescription(), "VERDE");

    // Not found and not wanted: the screen stays empty.
    dialoghi.rispondi(2);
    EXPECT_FALSE(f.cerca("NIENTE"));
    EXPECT_EQ(f.campo("Ricerca >")->text(), QString());
    EXPECT_EQ(f.campo("Descrizione:")->text(), QString());
    EXPECT_EQ(dialoghi.messaggi, QStringList({"ARTICOLO NON TROVATO: LO VUOI INSERIRE"}));
    EXPECT_EQ(dialoghi.didascalie.last().mid(0, 2), QStringList({"SI", "NO"}));
    // The article's own barcode, then its code typed over the shown code.
    Digita(f.campo("Ricerca >"), QString::number(barcodeMaglia));
    EXPECT_EQ(f.campo("Codice:")->text(), "MAGLIA");
    // The description is cleared so the next search must reload it.
    f.campo("Descrizione:")->clear();
    Digita(f.campo("Ricerca >"), "MAGLIA");
    EXPECT_EQ(f.campo("Descrizione:")->text(), "MAGLIA GIROCOLLO");

    // A pattern matching several asks the picker.
    creaArticolo("MAGLIA2", "MAGLIA SCOLLO V");
    QString chiesto;
    // A pattern match is settled by the injected picker. It receives the key without its * and
    // returns the chosen code.
    f.impostaSceltaArticolo([&](const QString& chiave) {
        chiesto = chiave;
        return QStringLiteral("MAGLIA2");
    });
    Digita(f.campo("Ricerca >"), "MAGL*");
    EXPECT_EQ(chiesto, "MAGL");
    EXPECT_EQ(f.campo("Descrizione:")->text(), "MAGLIA SCOLLO V");
    // MAGLIA2 has no variants, so the grid is left without rows.
    EXPECT_EQ(f.griglia()->tabella().righe.size(), 0);
}

TEST_F(SchedaArticoli, ANewArticleTypedInThePriceOrderIsSavedAndFoundAgain)
{
    sessione().Abbigliamento = false;
    DialoghiScriptati dialoghi;
    ListNew f;
    QString figura = cartella() + "/foto.png";
    f.impostaSceltaFile([&](const QString& titolo) {
        EXPECT_EQ(titolo, "Seleziona il file da aprire");
        return figura;
    });
    ApriFinestra(f);
    // Answers YES, so the unknown code starts a new article.
    dialoghi.rispondi(1);
    Digita(f.campo("Ricerca >"), "pantalone");
    EXPECT_EQ(fuoco(), "Codice:");
    EXPECT_FALSE(f.campo("Codice:")->isReadOnly());
    EXPECT_FALSE(f.pulsante("&Nuovo [F1]")->isEnabled());
    // The code is stored upper-cased: "pant.1" becomes PANT.1.
    avanti("pant.1");
    EXPECT_EQ(f.campo("Codice:")->text(), "PANT.1");
    EXPECT_EQ(fuoco(), "Alternativo:");
    avanti();
    avanti("PANTALONE CHINO");
    EXPECT_EQ(fuoco(), "Un. Misura:");
    EXPECT_EQ(f.campo("Un. Misura:")->text(), "PZ");
    avanti();
    // A list left empty is refused with Enter.
    avanti();
    EXPECT_EQ(dialoghi.messaggi.last(), "DATO OBBLIGATORIO");
    EXPECT_EQ(fuoco(), "Marca:");
    avanti("LANA");
    EXPECT_EQ(fuoco(), "Cat. Merceol.:");
    avanti("MAGLIE");
    EXPECT_EQ(fuoco(), "Fornitori: 1");
    avanti("LANIFICIO");
    for (const char* atteso : {"Fornitori: 2", "Fornitori: 3", "Fornitori: 4", "Scorta minima:"}) {
        EXPECT_EQ(fuoco(), atteso);
        avanti();
    }
    for (const char* atteso : {"Collocazione:", "Rep. M/F:", "Note:", "Soggetto a Matricola"}) {
        EXPECT_EQ(fuoco(), atteso);
        avanti();
    }
    EXPECT_EQ(f.campo("Rep. M/F:")->text(), "01");

    // The price fields in their Enter order; the mark-up of list A acts when left.
    EXPECT_EQ(fuoco(), "Prezzo di Costo:");
    // Cost 10 with the default 22% VAT gives 12,20 VAT included.
    avanti("10");
    EXPECT_EQ(fuoco(), "Iva %:");
    EXPECT_EQ(f.campo("Iva %:")->text(), "22");
    avanti();
    EXPECT_EQ(f.campo("Costo Iva Incl:")->text(), "12,20");
    EXPECT_EQ(fuoco(), "Prezzo di Listino:");
    avanti();
    for (const char* atteso : {"% Ricarico Listino:", "Sconto da Listino%:", "+ Sconto %:", "Tab. Sconti:", "Ricarica Vendita %: A"}) {
        EXPECT_EQ(fuoco(), atteso);
        avanti();
    }
    EXPECT_EQ(fuoco(), "Prezzo Imponibile: A");
    // Focus is moved back by a back-tab into markup A, so 50 can be typed there.
    f.campo("Ricarica Vendita %: A")->setFocus(Qt::BacktabFocusReason);
    avanti("50");
    // 10 × 1,50 = 15,00 before VAT, and 15,00 × 1,22 = 18,30 with VAT.
    EXPECT_EQ(f.campo("Prezzo Imponibile: A")->text(), "15,00");
    EXPECT_EQ(f.campo("Prezzo di Vendita: A")->text(), "18,30");
    EXPECT_EQ(fuoco(), "Prezzo Imponibile: A");
    avanti();
    EXPECT_EQ(fuoco(), "Prezzo di Vendita: A");
    avanti();
    EXPECT_EQ(fuoco(), "Sconto alla Cassa %: A");
    avanti();
    EXPECT_EQ(fuoco(), "Ricarica Vendita %: B");

    // No list price: the save is refused and the list price waits.
    f.pulsante("Immagine 2")->click();
    dialoghi.messaggi.clear();
    // F2 with list price 0, below the 18,30 sale price.
    tasto(Qt::Key_F2);
    EXPECT_EQ(dialoghi.messaggi, QStringList({"Articolo con prezzo di listino inferiore al prezzo di vendita, correggi prezzo di listino"}));
    EXPECT_EQ(fuoco(), "Prezzo di Listino:");
    EXPECT_FALSE(EsisteArticolo("PANT.1"));
    // 20 is typed without Enter, so the list price field has not yet been left.
    QTest::keyClicks(QApplication::focusWidget(), "20");
    // Saved with a click while the list price is still being typed: it counts as left.
    Premi(f.pulsante("&Salva [F2]"));
    // The click counts as leaving the list price: mark-up (20 − 10) / 10 = 100% and discount (20 −
    // 18,30) / 20 = 8,5%.
    EXPECT_EQ(f.campo("% Ricarico Listino:")->text(), "100,00");
    EXPECT_EQ(f.campo("Sconto da Listino%:")->text(), "8,50");
    ASSERT_TRUE(EsisteArticolo("PANT.1"));
    EXPECT_EQ(fuoco(), "Ricerca >");
    EXPECT_TRUE(f.campo("Codice:")->isReadOnly());
    EXPECT_TRUE(f.pulsante("&Nuovo [F1]")->isEnabled());
    EXPECT_EQ(Money::fromDb(colonna("PANT.1", "V1Iva")), Money::fromCents(1830));
    EXPECT_EQ(Money::fromDb(colonna("PANT.1", "V1")), Money::fromEuro(15));
    EXPECT_EQ(colonna("PANT.1", "Marca").toString(), "LANA");
    // A new article records the session's store, 00, as its origin.
    EXPECT_EQ(colonna("PANT.1", "PuntoV").toString(), "00");
    EXPECT_EQ(colonna("PANT.1", "IMG1").toString(), figura);
    EXPECT_NE(f.campo("Cod. Barre:")->text(), QString());

    // Found again from a cleared screen.
    tasto(Qt::Key_F1);
    EXPECT_EQ(f.campo("Descrizione:")->text(), QString());
    EXPECT_TRUE(f.cerca("PANT.1"));
    EXPECT_EQ(f.campo("Prezzo di Vendita: A")->text(), "18,30");
    EXPECT_EQ(f.campo("Prezzo di Listino:")->text(), "20,00");
    EXPECT_EQ(f.articolo().IMG[1], figura);
}

TEST_F(SchedaArticoli, ANegativeMarkUpIsADiscountFromTheListPrice)
{
    DialoghiScriptati dialoghi;
    ListNew f;
    ApriFinestra(f);
    f.cerca("MAGLIA");
    Digita(f.campo("Prezzo di Listino:"), "20");
    Digita(f.campo("Ricarica Vendita %: A"), "-10");
    // A −10% mark-up takes 10% off the list price 20, giving 18,00. Before VAT that is 18 / 1,22 ≈
    // 14,75.
    EXPECT_EQ(f.campo("Prezzo di Vendita: A")->text(), "18,00");
    EXPECT_EQ(f.campo("Prezzo Imponibile: A")->text(), "14,75");
    // The mark-up is then rewritten as the mark-up over cost: (14,75 − 10) / 10 = 47,50%.
    EXPECT_EQ(f.campo("Ricarica Vendita %: A")->text(), "47,50");
    // The End key in the cost takes its VAT out.
    Digita(f.campo("Prezzo di Costo:"), "12,2");
    // End divides the cost by 1,22: 12,20 becomes 10,00.
    QTest::keyClick(f.campo("Prezzo di Costo:"), Qt::Key_End);
    EXPECT_EQ(f.campo("Prezzo di Costo:")->text(), "10,00");
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
}

TEST_F(SchedaArticoli, StandardMarkUpsAndTheStockFromTheRegister)
{
    DialoghiScriptati dialoghi;
    // The standard mark-ups are 50% for list A and 10% for list B.
    Esegui("INSERT INTO intesta (R1, R2) VALUES (?, ?)", {50.0, 10.0});
    ListNew f;
    ApriFinestra(f);
    f.cerca("MAGLIA");
    // F5 applies them and saves at once. A is 10 × 1,5 = 15,00 (18,30 with VAT) and B is 10 × 1,1
    // = 11.
    tasto(Qt::Key_F5);
    EXPECT_EQ(f.campo("Ricarica Vendita %: A")->text(), "50,00");
    EXPECT_EQ(f.campo("Prezzo Imponibile: A")->text(), "15,00");
    EXPECT_EQ(f.campo("Prezzo di Vendita: A")->text(), "18,30");
    EXPECT_EQ(Money::fromDb(colonna("MAGLIA", "V1Iva")), Money::fromCents(1830));
    EXPECT_EQ(Money::fromDb(colonna("MAGLIA", "V2")), Money::fromEuro(11));
    EXPECT_DOUBLE_EQ(colonna("MAGLIA", "RS1").toDouble(), 50.0);

    // No movement ever touched the sweater: the register says it has nothing.
    Premi(f.pulsante("Calcola Giacenza da Movimenti"));
    EXPECT_EQ(colonna("MAGLIA", "Qta").toInt(), 0);
    EXPECT_EQ(f.campo("Giacenza")->text(), "0");
    EXPECT_EQ(giacenza(sBlu, 0), 0);
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
}

TEST_F(SchedaArticoli, TheButtonsOpenTheirScreensAndTheListsAreReadAgain)
{
    DialoghiScriptati dialoghi;
    ListNew f;
    ApriFinestra(f);
    f.cerca("MAGLIA");
    f.matricola()->setChecked(true);
    // Each button's modal window is recorded by its name and not shown.
    FinestreModali finestre;
    // Meanwhile another workstation adds a brand.
    Inserisci("marche", {{"COD", "SETA"}});
    for (const char* b : {"+ Marca:", "+ Fornitori:", "&Movimenti Articolo", "Inserimento Rapido", "MATRICOLE"})
        Premi(f.pulsante(b));
    EXPECT_EQ(finestre.aperte, QStringList({"Marc", "FClienti", "Movime", "Rapido", "GestMatr"}));
    // After the windows close, the brand list is read again and gains SETA, while the selection
    // stays LANA and the loaded article is kept.
    EXPECT_EQ(f.lista("Marca:")->count(), 2);
    EXPECT_EQ(f.lista("Marca:")->currentText(), "LANA");
    EXPECT_EQ(f.campo("Descrizione:")->text(), "MAGLIA GIROCOLLO");
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
}

TEST_F(SchedaArticoli, DuplicateSavesACopyWithoutStockAndMissingDataIsRefused)
{
    DialoghiScriptati dialoghi;
    ListNew f;
    ApriFinestra(f);
    f.cerca("MAGLIA");
    // F4 starts a copy: same data, empty code and stock 0.
    tasto(Qt::Key_F4);
    EXPECT_EQ(fuoco(), "Codice:");
    EXPECT_EQ(f.campo("Codice:")->text(), QString());
    EXPECT_EQ(f.campo("Giacenza")->text(), "0");
    EXPECT_EQ(f.campo("Descrizione:")->text(), "MAGLIA GIROCOLLO");
    // The code of another article is refused on Enter and on saving.
    avanti("MAGLIA");
    EXPECT_EQ(dialoghi.messaggi.last(), "CODICE GIA' PRESENTE IN ARCHIVIO");
    EXPECT_EQ(fuoco(), "Codice:");
    tasto(Qt::Key_F2);
    EXPECT_EQ(dialoghi.messaggi.last(), "CODICE GIA' PRESENTE IN ARCHIVIO");
    EXPECT_FALSE(f.campo("Codice:")->isReadOnly());
    // Clothing mode wants every list.
    f.lista("Vestibilità:")->setEditText({});
    // The typed code is upper-cased and the hyphen dropped: maglia-xl becomes MAGLIAXL.
    Digita(f.campo("Codice:"), "maglia-xl");
    EXPECT_EQ(f.campo("Codice:")->text(), "MAGLIAXL");
    tasto(Qt::Key_F2);
    EXPECT_EQ(dialoghi.messaggi.last(), "MANCANO DATI OBBLIGATORI");
    EXPECT_FALSE(EsisteArticolo("MAGLIAXL"));
    Digita(f.lista("Vestibilità:"), "REGOLARE");
    tasto(Qt::Key_F2);
    ASSERT_TRUE(EsisteArticolo("MAGLIAXL"));
    // The copy keeps the description and prices but starts with no stock, while the original keeps
    // its 3.
    EXPECT_EQ(colonna("MAGLIAXL", "Descrizione").toString(), "MAGLIA GIROCOLLO");
    EXPECT_EQ(colonna("MAGLIAXL", "Qta").toInt(), 0);
    EXPECT_EQ(Money::fromDb(colonna("MAGLIAXL", "V1Iva")), Money::fromCents(3050));
    EXPECT_EQ(colonna("MAGLIA", "Qta").toInt(), 3);
}

TEST_F(SchedaArticoli, AnArticleWithStockIsNotDeleted)
{
    DialoghiScriptati dialoghi;
    ListNew f;
    ApriFinestra(f);
    f.cerca("MAGLIA");
    // The stock is changed only in the database, after the screen was filled.
    Esegui("UPDATE anag SET Qta = 1 WHERE Codice = 'MAGLIA'");
    dialoghi.rispondi(1);
    Premi(f.pulsante("&Elimina"));
    EXPECT_EQ(dialoghi.messaggi, QStringList({"Elimino l'articolo ?", "Non si possono eliminare articoli con esistenza maggiore di zero"}));
    EXPECT_TRUE(EsisteArticolo("MAGLIA"));

    // With 0 in the database, the deletion goes through even though the screen still shows 3, so
    // the check reads the stored stock.
    Esegui("UPDATE anag SET Qta = 0 WHERE Codice = 'MAGLIA'");
    dialoghi.rispondi(1);
    Premi(f.pulsante("&Elimina"));
    EXPECT_FALSE(EsisteArticolo("MAGLIA"));
    // Deleting the article also removes its size/colour rows.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE Codice = 'MAGLIA'").toInt(), 0);
    EXPECT_EQ(f.campo("Codice:")->text(), QString());
    EXPECT_EQ(fuoco(), "Ricerca >");
}

TEST_F(SchedaArticoli, AGridCellIsEditedWithArrowsAndEnterAndEscapeWritesNothing)
{
    DialoghiScriptati dialoghi;
    ListNew f;
    ApriFinestra(f);
    f.cerca("MAGLIA");
    GrigliaGiacenze* g = f.griglia();
    // Store 01, BLU, size S.
    clicCella(g, 2, 2);
    ASSERT_TRUE(f.editorCella()->isVisible());
    EXPECT_TRUE(f.avvisoEdit()->isVisible());
    EXPECT_EQ(f.avvisoEdit()->text(), "!!! PREMERE \"INVIO\" PER SALVARE ED USCIRE DALLA MODALITA' EDIT !!!");
    EXPECT_EQ(f.campo("Barcode Variante:")->text(), QString::number(sBlu));
    QTest::keyClicks(f.editorCella(), "4");
    EXPECT_EQ(cella(g, 2, 2), "4");
    // Moving off the cell writes it: blue S in store 01 becomes 4 and the article 3 + 4 = 7. The
    // barcode field follows to blue M.
    QTest::keyClick(f.editorCella(), Qt::Key_Right);
    EXPECT_EQ(giacenza(sBlu, 1), 4);
    EXPECT_EQ(colonna("MAGLIA", "Qta").toInt(), 7);
    EXPECT_EQ(f.campo("Barcode Variante:")->text(), QString::number(mBlu));
    // Passing through a cell with no variant must not create one: TabTag still holds 3 rows below.
    QTest::keyClick(f.editorCella(), Qt::Key_Down); // store 01, ROSSO, M: no variant there yet
    QTest::keyClick(f.editorCella(), Qt::Key_Up);
    QTest::keyClicks(f.editorCella(), "1");
    // Enter writes 1 for blue M in store 01 and leaves edit mode. The article becomes 8 and store
    // 01's blue row 4 + 1 = 5.
    QTest::keyClick(f.editorCella(), Qt::Key_Return);
    EXPECT_FALSE(f.editorCella()->isVisible());
    EXPECT_FALSE(f.avvisoEdit()->isVisible());
    EXPECT_EQ(giacenza(mBlu, 1), 1);
    EXPECT_EQ(colonna("MAGLIA", "Qta").toInt(), 8);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE Codice = 'MAGLIA'").toInt(), 3);
    EXPECT_EQ(f.campo("Giacenza")->text(), "8");
    EXPECT_EQ(f.totaleGriglia()->text(), "8");
    EXPECT_EQ(f.totaleGriglia()->accessibleDescription(), "VERDE");
    EXPECT_EQ(cella(g, 2, 4), "5");

    // Escape: nothing written, the cell as it was.
    clicCella(g, 0, 2);
    QTest::keyClicks(f.editorCella(), "9");
    // Escape drops the typed 9 and keeps the screen open.
    QTest::keyClick(f.editorCella(), Qt::Key_Escape);
    EXPECT_FALSE(f.editorCella()->isVisible());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(giacenza(sBlu, 0), 2);
    EXPECT_EQ(cella(g, 0, 2), "2");
    // Another cell clicked while one is open: the open one is written first.
    clicCella(g, 4, 2);
    QTest::keyClicks(f.editorCella(), "3");
    clicCella(g, 5, 2);
    EXPECT_EQ(giacenza(sBlu, 2), 3);
    QTest::keyClick(f.editorCella(), Qt::Key_Escape);
    EXPECT_EQ(colonna("MAGLIA", "Qta").toInt(), 11);
    // Totals and headers are not cells to edit.
    clicCella(g, 8, 2);
    clicCella(g, 0, 1);
    EXPECT_FALSE(f.editorCella()->isVisible());

    // A stock the rows do not add up to shows red.
    Esegui("UPDATE anag SET Qta = 1 WHERE Codice = 'MAGLIA'");
    Premi(f.pulsante("AGGIORNA"));
    EXPECT_EQ(f.totaleGriglia()->accessibleDescription(), "ROSSO");
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
}

TEST_F(SchedaArticoli, ASaleOnAnotherTillBetweenShowingAndSavingIsKept)
{
    DialoghiScriptati dialoghi;
    ListNew f;
    ApriFinestra(f);
    f.cerca("MAGLIA");
    EXPECT_EQ(f.campo("Giacenza")->text(), "3");
    // Another till sells one piece meanwhile.
    Esegui("UPDATE anag SET Qta = Qta - 1, QtaV = QtaV + 1 WHERE Codice = 'MAGLIA'");
    MuoviGiacenza(QString::number(sBlu), 1, "V", 0);
    // Only the description is edited, while the screen still shows the stock of 3 it read.
    Digita(f.campo("Descrizione:"), "MAGLIA GIROCOLLO LANA");
    tasto(Qt::Key_F2);
    EXPECT_EQ(colonna("MAGLIA", "Descrizione").toString(), "MAGLIA GIROCOLLO LANA");
    // Saving must not write back the 3 it read, so the other till's sale stays.
    EXPECT_EQ(colonna("MAGLIA", "Qta").toInt(), 2);
    EXPECT_EQ(colonna("MAGLIA", "QtaV").toInt(), 1);
    EXPECT_EQ(giacenza(sBlu, 0), 1);
    EXPECT_EQ(f.campo("Giacenza")->text(), "2");
    EXPECT_EQ(f.totaleGriglia()->accessibleDescription(), "VERDE");
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join('|').toStdString();
}

TEST_F(SchedaArticoli, HandOversSeamsAndTheOtherButtons)
{
    DialoghiScriptati dialoghi;
    ListNew f;
    QStringList chiamate;
    // The goods-receipt handler adds 4 pieces behind the screen. The stock shown after it must be
    // read again: 3 + 4 = 7.
    f.collegaCarico([&](const QString& codice) {
        chiamate << "carico " + codice;
        Esegui("UPDATE anag SET Qta = Qta + 4 WHERE Codice = ?", {codice});
    });
    f.collegaEtichette([&](const QString& codice) { chiamate << "etichette " + codice; });
    f.collegaImportazione([&] { chiamate << "importazione"; });
    // A code handed over before opening makes the screen start a new article under it.
    f.setCodicePassato("NUOVO1");
    ApriFinestra(f);
    // The goods receipt handed a code over: a new article under it.
    EXPECT_EQ(fuoco(), "Codice:");
    EXPECT_EQ(f.campo("Codice:")->text(), "NUOVO1");
    EXPECT_FALSE(f.campo("Codice:")->isReadOnly());

    f.cerca("MAGLIA");
    // F3 calls the goods-receipt handler for the loaded article.
    tasto(Qt::Key_F3);
    Premi(f.pulsante("ETICHETTE QL-560"));
    Premi(f.pulsante("CARICA DA FILE EXCEL"));
    EXPECT_EQ(chiamate, QStringList({"carico MAGLIA", "etichette MAGLIA", "importazione"}));
    EXPECT_EQ(f.campo("Giacenza")->text(), "7");

    // F10: the stock at 1 January, saved with Enter.
    tasto(Qt::Key_F10);
    EXPECT_EQ(fuoco(), "al 01/01");
    avanti("6");
    EXPECT_EQ(colonna("MAGLIA", "QtaN").toInt(), 6);
    EXPECT_EQ(fuoco(), "Ricerca >");

    // The sheet is written and opened.
    QString aperto;
    // The document opener is replaced to capture the path, then restored with an empty function.
    ImpostaApriDocumento([&](const QString& percorso) {
        aperto = percorso;
        return true;
    });
    Premi(f.pulsante("&Stampa Scheda"));
    ImpostaApriDocumento({});
    EXPECT_TRUE(QFile::exists(aperto)) << aperto.toStdString();

    // The size/colour delete asks first.
    dialoghi.rispondi(2);
    Premi(f.pulsante("ELIMINA TAGLIE/COLORI"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE Codice = 'MAGLIA'").toInt(), 3);
    // Answers CONTINUO, which deletes them and empties the grid.
    dialoghi.rispondi(1);
    Premi(f.pulsante("ELIMINA TAGLIE/COLORI"));
    EXPECT_EQ(dialoghi.messaggi.last(), "ATTENZIONE: QUESTA PROCEDURA ELIMINA LA TABELLA TAGLIE E COLORI DELL'ARTICOLO");
    EXPECT_EQ(dialoghi.didascalie.last().mid(0, 2), QStringList({"CONTINUO", "ANNULLO"}));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE Codice = 'MAGLIA'").toInt(), 0);
    EXPECT_EQ(f.griglia()->tabella().righe.size(), 0);

    // F9 closes the screen and clears the handed-over code.
    tasto(Qt::Key_F9);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.codicePassato(), QString());
}

} // namespace
