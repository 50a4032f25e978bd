/*
 * Drives the label screen and its related screens through their real widgets, over a test store
 * seeded in SetUp with a jacket in three red sizes and stock for S and L only. SetUp swaps the
 * printer chooser so every print goes to one PDF file, and TearDown puts the previous chooser
 * back. Tests type into fields found by accessible name and click buttons found by object name.
 * Scripted dialogs record the messages and captions shown and give the answers set with rispondi
 * or digita before the action that asks. Results are read back from the stored layout with
 * LeggiLayout, from the PDF, or from the ini file.
 */
#include "core/Ini.h"
#include "db/Database.h"
#include "labels/Etichette.h"
#include "labels/Tesserini.h"
#include "app/screens/FrmLogin.h"
#include "labels/screens/Form3.h"
#include "labels/screens/Venditore.h"
#include "ui/Apertura.h"
#include "ui/GrigliaGiacenze.h"
#include "tables/screens/SceltaTabella.h"
#include "stock/Movimenti.h"
#include "tests/labels/LettoreBarcode.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/FinestreModali.h"
#include "tests/support/NegozioDiProva.h"
#include "tests/support/Impiegato.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// A roll output that lists one office printer and counts the jobs it is handed; the roll printer
// test expects the count to stay at zero.
class NessunaStampanteRotolo : public UscitaRotolo {
public:
    // The only name offered, so neither roll printer the screen looks for is in the list.
    QStringList stampanti() const override { return {QStringLiteral("Ufficio Laser")}; }
    // Reports success and counts the call, so any print that got through would show in lavori.
    bool stampa(const QString&, int, QSizeF, const std::function<void(QPainter&)>&) override
    {
        ++lavori;
        return true;
    }
    int lavori = 0;
};

// A jacket with sizes in red: 2 S, no M, 1 L in the first store; a receipt F77 of three rows.
class SchermoEtichette : public NegozioDiProva {
protected:
    // Stocks S with 2 and L with 1, and leaves M at zero, so the colour row's total is 2 + 0 + 1 =
    // 3.
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // The 19-letter brand lets the first test check that the layout keeps only 16 letters.
        // V2Iva of 89 euro is the price shown once the second price list is chosen.
        Inserisci(QStringLiteral("anag"), {{"Codice", "GIACCA"}, {"Descrizione", "Giacca lana"}, {"TabTag", "T1"},
                                           {"Marca", "ABCDEFGHIJKLMNOPQRS"}, {"F1", "LANIFICIO SPA"},
                                           {"Cons", Money::fromEuro(120).toDb()}, {"V1Iva", Money::fromEuro(99).toDb()},
                                           {"V2Iva", Money::fromEuro(89).toDb()}, {"Acquisto", Money::fromCents(4510).toDb()},
                                           {"Iva", 22}, {"Qta", 3}},
                   QStringLiteral("CodBarre"));
        // creaVariante returns the variant's id, which the tests also type as a barcode and pass
        // to BarcodeEtichetta.
        s_ = creaVariante(QStringLiteral("GIACCA"), 0, QStringLiteral("S"), 1, QStringLiteral("ROSSO"));
        m_ = creaVariante(QStringLiteral("GIACCA"), 1, QStringLiteral("M"), 1, QStringLiteral("ROSSO"));
        l_ = creaVariante(QStringLiteral("GIACCA"), 2, QStringLiteral("L"), 1, QStringLiteral("ROSSO"));
        ImpostaGiacenza(QString::number(s_), 2, 0);
        ImpostaGiacenza(QString::number(l_), 1, 0);
        // The previous chooser is kept for TearDown. Clearing stampanteScelta_ makes the chooser
        // answer false, as if no printer were picked.
        sceltaPrecedente_ = ImpostaSceltaStampante([this](QPrinter& p, QWidget*) {
            if (!stampanteScelta_)
                return false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf());
            return true;
        });
    }
    void TearDown() override
    {
        // Restored before the base teardown, so the next test starts with the chooser it had
        // before.
        ImpostaSceltaStampante(sceltaPrecedente_);
        NegozioDiProva::TearDown();
    }
    // Every print in these tests goes to this file, so whether it exists tells whether anything
    // was printed.
    QString pdf() const { return cartella() + QStringLiteral("etichette.pdf"); }

    // A field that is not found records a non-fatal failure naming it and returns null.
    static QLineEdit* campo(const QWidget& f, const QString& nome)
    {
        for (QLineEdit* c : f.findChildren<QLineEdit*>())
            if (c->accessibleName() == nome)
                return c;
        ADD_FAILURE() << nome.toStdString();
        return nullptr;
    }
    // The clerk enters the field (which selects what it holds), types over it and presses Enter.
    static void digita(const QWidget& f, const QString& nome, const QString& testo)
    {
        QLineEdit* c = campo(f, nome);
        // ASSERT_NE in a void helper only returns from the helper, so the calling test goes on.
        ASSERT_NE(c, nullptr);
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(c, testo);
        QTest::keyClick(c, Qt::Key_Return);
    }
    static void premi(const QWidget& f, const QString& didascalia)
    {
        // Buttons carry their caption as object name, which is how they are found here.
        auto* b = f.findChild<QPushButton*>(didascalia);
        ASSERT_NE(b, nullptr) << didascalia.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void clic(GrigliaGiacenze* g, int riga, int colonna)
    {
        QTableWidgetItem* cella = g->item(riga, colonna);
        ASSERT_NE(cella, nullptr) << riga << "," << colonna;
        // Clicks the cell's centre through the viewport, so the grid's own mouse handling runs
        // rather than only a change of the current cell.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(cella).center());
    }
    // Label counts of the stored layout rows, in stored order, read from storage and not from the
    // screen.
    static QList<int> quantita()
    {
        QList<int> q;
        for (const RigaEtichetta& r : LeggiLayout())
            q << r.nrEtic;
        return q;
    }

    // Variant ids for sizes S, M and L, set in SetUp.
    qlonglong s_ = 0, m_ = 0, l_ = 0;
    bool stampanteScelta_ = true;
    SceltaStampante sceltaPrecedente_;
};

} // namespace

TEST_F(SchermoEtichette, ASearchFillsTheLabelAndTheTypedCountGoesToTheLayout)
{
    DialoghiScriptati d;
    Form3 f;
    ApriFinestra(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("MODULO ETICHETTE"));
    // Chooses the second price list, so the price comes from V2Iva: 89 becomes "89,00".
    QTest::mouseClick(f.findChild<QWidget*>(QStringLiteral("listino2")), Qt::LeftButton);
    digita(f, QStringLiteral("Ricerca:"), QStringLiteral("giacca"));
    EXPECT_EQ(campo(f, "Cod. Articolo:")->text(), QStringLiteral("GIACCA"));
    EXPECT_EQ(campo(f, "Descrizione:")->text(), QStringLiteral("Giacca lana"));
    EXPECT_EQ(campo(f, "Prezzo:")->text(), QStringLiteral("89,00"));
    EXPECT_EQ(campo(f, "Camuffato:")->text(), QStringLiteral("46"));
    // The count starts at the colour's stock total, 3.
    EXPECT_EQ(campo(f, "Nr. Etichette:")->text(), QStringLiteral("3"));
    EXPECT_EQ(f.giacenze()->tabella().righe.value(0).totale, 3);
    // The focus waits on the count, its text selected: what the clerk types replaces it, and
    // the button is clicked while the field is still being edited.
    EXPECT_EQ(QApplication::focusWidget(), campo(f, "Nr. Etichette:"));
    QTest::keyClicks(campo(f, "Nr. Etichette:"), QStringLiteral("5"));
    premi(f, QStringLiteral("AGGIUNGE AL LAYOUT"));
    const QList<RigaEtichetta> layout = LeggiLayout();
    ASSERT_EQ(layout.size(), 1);
    EXPECT_EQ(layout[0].nrEtic, 5);
    EXPECT_EQ(layout[0].prezzo, Money::fromEuro(89));
    EXPECT_EQ(layout[0].forn, QStringLiteral("LANIFICIO SPA"));
    // The stored brand keeps the first 16 of its 19 letters.
    EXPECT_EQ(layout[0].marca, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(f.layout()->model()->rowCount(), 1);
    EXPECT_TRUE(d.messaggi.isEmpty());
}

TEST_F(SchermoEtichette, AVariantBarcodeTakesItsSizeAndColourAndAnUnknownCodeOffersANewArticle)
{
    DialoghiScriptati d;
    Form3 f;
    QStringList nuovi;
    // Stands in for the new-article screen: it records the code and inserts the article, so the
    // search that follows can find it.
    f.collegaNuovoArticolo([&](const QString& codice) {
        nuovi << codice;
        Inserisci(QStringLiteral("anag"), {{"Codice", codice}, {"Descrizione", "Nuovo"}}, QStringLiteral("CodBarre"));
    });
    ApriFinestra(f);
    digita(f, QStringLiteral("Ricerca:"), QString::number(l_));
    EXPECT_EQ(campo(f, "Cod. Barre:")->text(), BarcodeEtichetta(QString::number(l_)));
    EXPECT_EQ(campo(f, "Taglia:")->text(), QStringLiteral("L"));
    EXPECT_EQ(campo(f, "Colore:")->text(), QStringLiteral("ROSSO"));
    EXPECT_EQ(campo(f, "Nr. Etichette:")->text(), QStringLiteral("1"));

    // The second button, ANNULLA, is answered, so the hook must not run.
    d.rispondi(2);
    digita(f, QStringLiteral("Ricerca:"), QStringLiteral("ZZTOP"));
    EXPECT_EQ(d.messaggi, QStringList{QStringLiteral("ARTICOLO NON TROVATO")});
    EXPECT_EQ(d.didascalie.value(0).mid(0, 2), (QStringList{QStringLiteral("NUOVO ARTICOLO"), QStringLiteral("ANNULLA")}));
    EXPECT_TRUE(nuovi.isEmpty());
    // This time NUOVO ARTICOLO is chosen: the hook adds ZZTOP and the screen then shows it.
    d.rispondi(1);
    digita(f, QStringLiteral("Ricerca:"), QStringLiteral("ZZTOP"));
    EXPECT_EQ(nuovi, QStringList{QStringLiteral("ZZTOP")});
    EXPECT_EQ(campo(f, "Descrizione:")->text(), QStringLiteral("Nuovo"));
    // A new article does not keep the variant's size and colour.
    EXPECT_TRUE(campo(f, "Taglia:")->text().isEmpty());
}

TEST_F(SchermoEtichette, StockGridClicksPickACellAddAColourOrHintAtTheReceipt)
{
    DialoghiScriptati d;
    Form3 f;
    ApriFinestra(f);
    digita(f, QStringLiteral("Ricerca:"), QStringLiteral("GIACCA"));
    GrigliaGiacenze* g = f.giacenze();
    // A size cell only fills the fields (S has stock 2) and adds nothing to the layout.
    clic(g, 0, GrigliaGiacenze::PrimaTaglia);
    EXPECT_EQ(campo(f, "Nr. Etichette:")->text(), QStringLiteral("2"));
    EXPECT_EQ(campo(f, "Taglia:")->text(), QStringLiteral("S"));
    EXPECT_EQ(campo(f, "Cod. Barre:")->text(), BarcodeEtichetta(QString::number(s_)));
    EXPECT_TRUE(LeggiLayout().isEmpty());

    clic(g, 0, 1);
    // A click on column 1 adds the whole colour. S with 2 and L with 1 are added, and M is left
    // out because its stock is zero.
    EXPECT_EQ(quantita(), (QList<int>{2, 1}));
    // Keyboard alike: Enter on the row's total adds the colour once more.
    g->setFocus();
    // PrimaTaglia + 3 is the column after the three sizes, the row's total.
    g->setCurrentCell(0, GrigliaGiacenze::PrimaTaglia + 3);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(quantita(), (QList<int>{2, 1, 2, 1}));

    // The row after the last colour row only shows a hint and leaves the layout at four rows.
    clic(g, int(g->tabella().righe.size()), 0);
    EXPECT_EQ(d.messaggi, QStringList{QStringLiteral("PER INSERIRE TUTTE LE GIACENZE NEL LAYOUT AGIRE DA 'CREA ETICHETTE DA CARICO MAGAZZINO'")});
    EXPECT_EQ(quantita().size(), 4);
}

TEST_F(SchermoEtichette, AReceiptFillsTheLayoutAndRowsAreDeletedOneOrAll)
{
    // Three purchase rows of receipt F77 for variant S, with quantities 3, 2 and 4, which become
    // the layout's counts in this order.
    for (int q : {3, 2, 4}) {
        Movimento m;
        m.NR = QStringLiteral("F77");
        m.Data = QDate(2026, 12, 1);
        m.Tipo = QStringLiteral("ACQUISTO");
        m.CodArt = QStringLiteral("GIACCA");
        m.CodBarre = s_;
        m.Qta = q;
        ScriviMovimento(m);
    }
    DialoghiScriptati d;
    Form3 f;
    ApriFinestra(f);
    // The next input dialog returns an empty text, which is refused with a message.
    d.digita(QString());
    premi(f, QStringLiteral("CREA ETICHETTE DA CARICO MAGAZZINO"));
    EXPECT_EQ(d.messaggi, QStringList{QStringLiteral("INSERIRE IL DOCUMENTO DA RICERCARE")});
    d.digita(QStringLiteral("F99"));
    premi(f, QStringLiteral("CREA ETICHETTE DA CARICO MAGAZZINO"));
    EXPECT_EQ(d.messaggi.value(2), QStringLiteral("DOCUMENTO INESISTENTE"));
    d.digita(QStringLiteral("F77"));
    premi(f, QStringLiteral("CREA ETICHETTE DA CARICO MAGAZZINO"));
    EXPECT_EQ(quantita(), (QList<int>{3, 2, 4}));
    EXPECT_EQ(f.layout()->model()->rowCount(), 3);

    f.layout()->setFocus();
    // Selects the last of the three rows before it is deleted.
    f.layout()->setCurrentIndex(f.layout()->model()->index(2, 0));
    premi(f, QStringLiteral("ELIMINA RIGA"));
    EXPECT_EQ(quantita(), (QList<int>{3, 2}));
    // Past the end the current row becomes the last one.
    EXPECT_EQ(f.layout()->currentIndex().row(), 1);
    premi(f, QStringLiteral("SVUOTA LAYOUT"));
    EXPECT_TRUE(LeggiLayout().isEmpty());
}

TEST_F(SchermoEtichette, SettingsAreSavedAndPairedOptionsExcludeEachOther)
{
    DialoghiScriptati d;
    {
        Form3 f;
        ApriFinestra(f);
        auto* camuffato = f.findChild<QCheckBox*>(QStringLiteral("Prezzo Camuffato"));
        auto* conIva = f.findChild<QCheckBox*>(QStringLiteral("Prezzo Camuffato C/Iva"));
        auto* intestazione = f.findChild<QCheckBox*>(QStringLiteral("Intestazione Azienda"));
        auto* fornitore = f.findChild<QCheckBox*>(QStringLiteral("Fornitore"));
        QTest::mouseClick(camuffato, Qt::LeftButton);
        // Ticking the C/Iva variant clears the plain camuffato box, and the next click clears
        // C/Iva in turn.
        QTest::mouseClick(conIva, Qt::LeftButton);
        EXPECT_FALSE(camuffato->isChecked());
        QTest::mouseClick(camuffato, Qt::LeftButton);
        EXPECT_FALSE(conIva->isChecked());
        // Fornitore and Intestazione Azienda exclude each other: ticking the heading clears the
        // supplier.
        QTest::mouseClick(fornitore, Qt::LeftButton);
        if (!intestazione->isChecked())
            QTest::mouseClick(intestazione, Qt::LeftButton);
        EXPECT_FALSE(fornitore->isChecked());
        QTest::mouseClick(f.findChild<QWidget*>(QStringLiteral("listinoListino")), Qt::LeftButton);
        premi(f, QStringLiteral("SALVA SET"));
    }
    // The listino choice is stored as "4".
    EXPECT_EQ(LeggiIni(fileIni(), QStringLiteral("ETICHETTE"), QStringLiteral("Listino")), QStringLiteral("4"));
    EXPECT_EQ(LeggiIni(fileIni(), QStringLiteral("ETICHETTE"), QStringLiteral("Prezzo Cammuffato")), QStringLiteral("1"));
    EXPECT_EQ(LeggiIni(fileIni(), QStringLiteral("ETICHETTE"), QStringLiteral("Stampa Fornitore")), QStringLiteral("0"));
    // A new form loads the saved set when it is built, before it is shown.
    Form3 riaperta;
    EXPECT_TRUE(riaperta.findChild<QCheckBox*>(QStringLiteral("Prezzo Camuffato"))->isChecked());
    EXPECT_TRUE(riaperta.findChild<QCheckBox*>(QStringLiteral("Intestazione Azienda"))->isChecked());
}

TEST_F(SchermoEtichette, SheetsAskForTheSheetsAndPrintWhatAReaderReads)
{
    DialoghiScriptati d;
    Form3 f;
    ApriFinestra(f);
    premi(f, QStringLiteral("STAMPA A4"));
    // With an empty layout, STAMPA A4 shows no dialog at all.
    EXPECT_TRUE(d.messaggi.isEmpty()) << "an empty layout prints nothing";
    digita(f, QStringLiteral("Ricerca:"), QStringLiteral("GIACCA"));
    // Column 0 of the colour row adds its labels: 2 for S and 1 for L, 3 in all, and 3 labels fit
    // on 1 sheet.
    clic(f.giacenze(), 0, 0);
    // The second answer cancels, so no PDF may be written.
    d.rispondi(2);
    premi(f, QStringLiteral("STAMPA A4"));
    ASSERT_EQ(d.messaggi.size(), 1);
    EXPECT_TRUE(d.messaggi[0].startsWith(QStringLiteral("ETICHETTE DA STAMPARE: 3\n INSERIRE: \n>>> 1 <<<"))) << d.messaggi[0].toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
    d.rispondi(1);
    premi(f, QStringLiteral("STAMPA A4"));
    ASSERT_TRUE(QFile::exists(pdf()));
    const QString atteso = BarcodeEtichetta(QString::number(s_));
    const QString altro = BarcodeEtichetta(QString::number(l_));
    QStringList posti = {atteso, atteso, altro};
    while (posti.size() < 40)
        posti << QString();
    // The sheet is read back as 4 by 10 positions, filled in order S, S, L, with the other 37
    // empty.
    EXPECT_EQ(LeggiEtichette(pdf(), 52, 29.3, 4, 10), QList<QStringList>{posti});
    EXPECT_TRUE(TestoPdf(pdf()).contains(QStringLiteral("Giacca lana")));

    // Catches the modal window the preview opens, so it does not block the test.
    FinestreModali finestre;
    premi(f, QStringLiteral("ANTEPRIMA"));
    EXPECT_EQ(finestre.aperte.size(), 1);
}

TEST_F(SchermoEtichette, TheSheetsAskedForCountTheEmptyLabelsAndACodeTooWideForItsLabelIsRefused)
{
    DialoghiScriptati d;
    RigaEtichetta r;
    r.codice = QStringLiteral("GIACCA");
    r.nrEtic = 40;
    r.codBarre = QStringLiteral("000123");
    AggiungiEtichetta(r);
    Form3 f;
    ApriFinestra(f);
    // 40 labels on a sheet of 40 whose first one is used: two sheets.
    digita(f, QStringLiteral("Etichette Vuote:"), QStringLiteral("1"));
    d.rispondi(2);
    premi(f, QStringLiteral("STAMPA A4"));
    ASSERT_EQ(d.messaggi.size(), 1);
    EXPECT_TRUE(d.messaggi[0].startsWith(QStringLiteral("ETICHETTE DA STAMPARE: 40\n INSERIRE: \n>>> 2 <<<"))) << d.messaggi[0].toStdString();

    // An eight-digit code on the narrowest label: refused before the printer is chosen.
    r.nrEtic = 1;
    r.codBarre = QStringLiteral("12345678");
    AggiungiEtichetta(r);
    auto* formato = f.findChild<QComboBox*>();
    ASSERT_NE(formato, nullptr);
    formato->setFocus(Qt::TabFocusReason);
    // Typing "17" into the focused combo moves to the first format starting with those keys.
    QTest::keyClicks(formato, QStringLiteral("17"));
    ASSERT_EQ(formato->currentText(), QStringLiteral("17 x 54"));
    // Printing and preview both refuse the eight-digit code, and each time the message names the
    // code and the format.
    for (const char* pulsante : {"STAMPA A4", "ANTEPRIMA"}) {
        d.messaggi.clear();
        premi(f, QString::fromLatin1(pulsante));
        ASSERT_EQ(d.messaggi.size(), 1) << pulsante;
        EXPECT_TRUE(d.messaggi[0].contains(QStringLiteral("12345678")) && d.messaggi[0].contains(QStringLiteral("17 x 54")))
            << d.messaggi[0].toStdString();
    }
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(SchermoEtichette, TheArticleScreensRollLabelsAskHowManyToPrint)
{
    DialoghiScriptati d;
    // An empty answer to the count prompt prints nothing.
    d.digita(QString());
    ApriFinestra(Finestra::EtichetteArticolo, nullptr, QStringLiteral("GIACCA"));
    // The prompt offers 1 as its default.
    EXPECT_EQ(d.predefiniti, QStringList{QStringLiteral("1")});
    EXPECT_EQ(d.messaggi, QStringList{QStringLiteral("NUMERO DI ETICHETTE DA STAMPARE")}) << "no number, nothing printed";
    // With a count of 3 the screen goes on to the roll printer and reports that none is installed.
    d.digita(QStringLiteral("3"));
    ApriFinestra(Finestra::EtichetteArticolo, nullptr, QStringLiteral("GIACCA"));
    ASSERT_EQ(d.messaggi.size(), 3) << "this machine has no roll printer: it says so";
    EXPECT_EQ(d.messaggi[1], QStringLiteral("NUMERO DI ETICHETTE DA STAMPARE"));
    EXPECT_TRUE(d.messaggi[2].contains(QStringLiteral("QL-")));
}

TEST_F(SchermoEtichette, ARollPrinterThatIsNotInstalledIsNamedAndNothingPrints)
{
    DialoghiScriptati d;
    NessunaStampanteRotolo uscita;
    Form3 f;
    // The screen prints rolls through this output, which lists no roll printer.
    f.impostaUscitaRotolo(&uscita);
    RigaEtichetta r;
    r.codice = QStringLiteral("GIACCA");
    r.nrEtic = 1;
    r.codBarre = QStringLiteral("000123");
    AggiungiEtichetta(r);
    ApriFinestra(f);
    // Each roll button names its missing printer, and no job reaches the output.
    premi(f, QStringLiteral("Brother"));
    premi(f, QStringLiteral("GoDex"));
    ASSERT_EQ(d.messaggi.size(), 2);
    EXPECT_TRUE(d.messaggi[0].contains(QStringLiteral("QL-")));
    EXPECT_TRUE(d.messaggi[1].contains(QStringLiteral("GODEX")));
    EXPECT_EQ(uscita.lavori, 0);
}

TEST_F(SchermoEtichette, OperatorBadgesPrintFromTheOperatorsTable)
{
    // Two operators of point of sale "00", the source of the badges printed below.
    for (const char* nome : {"ANNA", "LUCA"})
        Inserisci(QStringLiteral("venditore"), {{"Nome", nome}, {"PV", "00"}});
    const QList<Operatore> operatori = OperatoriPerTesserini();
    DialoghiScriptati d;
    Venditore v;
    ApriFinestra(v);
    // The dialog's first caption is "1", and choosing it prints.
    d.rispondi(1);
    premi(v, QStringLiteral("STAMPA CODICI A BARRE"));
    ASSERT_EQ(d.didascalie.size(), 1);
    EXPECT_EQ(d.didascalie[0].value(0), QStringLiteral("1"));
    EXPECT_TRUE(d.messaggi[0].startsWith(QStringLiteral("ETICHETTE DA STAMPARE: 2\n")));
    QStringList attesi = {CodiceTesserino(operatori[0].id), CodiceTesserino(operatori[1].id)};
    // Sorted because the barcodes are compared with those read back from the PDF as one sorted
    // list.
    attesi.sort();
    EXPECT_EQ(LeggiBarcodePdf(pdf()), QList<QStringList>{attesi});
    EXPECT_TRUE(TestoPdf(pdf()).contains(QStringLiteral("ANNA ") + CodiceTesserino(operatori[0].id)));
}

TEST_F(SchermoEtichette, TheTablesChooserOpensTheOperatorsWithTheirBadgeButton)
{
    SceltaTabella scelta;
    ApriFinestra(scelta);
    premi(scelta, QStringLiteral("Operatori"));
    // The operators table opens as a Venditore child of the chooser, with its badge button.
    auto* operatori = scelta.findChild<Venditore*>();
    ASSERT_NE(operatori, nullptr);
    EXPECT_NE(operatori->findChild<QPushButton*>(QStringLiteral("STAMPA CODICI A BARRE")), nullptr);
    // Closed so the window does not outlive the test.
    operatori->close();
}

TEST_F(SchermoEtichette, TheLaunchersLabelButtonOpensTheLabelScreen)
{
    // A company heading row is stored, then the test connection is closed before the launcher
    // runs.
    Esegui(QStringLiteral("INSERT INTO intesta (Intesta, NrDec) VALUES ('MODA', 2)"));
    ChiudiConnessione();
    DialoghiScriptati d;
    FrmLogin launcher;
    ApriFinestra(launcher);
    QToolButton* etichette = launcher.pulsante(QStringLiteral("ETICHETTE"));
    ASSERT_NE(etichette, nullptr);
    QTest::mouseClick(etichette, Qt::LeftButton);
    Form3* aperta = nullptr;
    // The label screen is found among the visible top-level windows after the launcher button is
    // clicked.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form3*>(w); f && f->isVisible())
            aperta = f;
    ASSERT_NE(aperta, nullptr);
    // Opening it must show no message, and any shown are joined into the failure text.
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
    aperta->close();
}
