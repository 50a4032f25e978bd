/*
 * Tests for the first-note register window, driven through its widgets as a clerk would use it.
 * The Registro fixture seeds a shop with one warehouse, three customers, three entry reasons and
 * four entries. It also routes every document the program opens into the `aperti` list. Each test
 * opens the window, types into fields, presses buttons and answers dialogs through
 * DialoghiScriptati. It then checks grid columns, totals, the number of PrimaN rows and the files
 * handed to the hook, reading PDF text or spreadsheet rows. Windows that open modally are handled
 * by an action queued with allApertura before the press that opens them.
 */
#include "tests/support/StampaQt.h"
#include "accounts/screens/FClienti.h"
#include "accounts/screens/PrimaN.h"
#include "accounts/screens/REGPN.h"
#include "app/screens/FormMenu.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"
#include "pdf/ApriDocumento.h"
#include "tables/Azienda.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/LibroLetto.h"
#include "tests/support/NegozioDiProva.h"
#include "tests/support/Impiegato.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <utility>
#include <QTimer>
#include <functional>

namespace {

// A shop on 13/03/2026 with its partners and a first note: two partners in March, one in February.
class Registro : public NegozioDiProva {
protected:
    void SetUp() override
    {
        // The base fixture runs first, because everything below writes into the shop it prepares.
        NegozioDiProva::SetUp();
        creaMagazzini({"00"});
        sessione().NumeroPV = QStringLiteral("0");
        // With the working date on 13/03/2026 the window opens from 01/03 to 13/03, so entry 1,
        // dated 20/02, stays out of the first grid.
        sessione().DataLavoro = QDate(2026, 3, 13);
        // Any result other than std::nullopt stops the setup before any entry is written.
        ASSERT_EQ(SalvaIntestazione({{"Intesta", "MODA"}, {"Titol", "MODA SRL"}, {"Citta", "Lucca"}}), std::nullopt);
        // These three customers fill the partner list, which the first test expects to hold 3
        // items; the apostrophe in D'ANGELO SAS is exercised by the filters.
        for (const char* nome : {"D'ANGELO SAS", "ROSSI SPA", "VERDI"})
            Inserisci(QStringLiteral("Clienti"), {{"Nominativo", QString::fromUtf8(nome)}, {"Via", QStringLiteral("VIA DEL CORSO 1")},
                                                  {"Citta", QStringLiteral("LUCCA")}});
        // Three reasons, yet the movement list counts 4 items, one more than these.
        for (const auto& [descrizione, tipo] : {std::pair{"INCASSO", "E"}, std::pair{"PAGAMENTO", "U"}, std::pair{"FATTURA VENDITA", "N"}})
            Inserisci(QStringLiteral("causpriman"), {{"Descr", QString::fromUtf8(descrizione)}, {"Tipo", QString::fromUtf8(tipo)}});
        // For D'ANGELO SAS, 90 + 500 = 590 is credited and 600 collected. Only the March part, 500
        // against 600, shows in the opening totals.
        voce(1, QDate(2026, 2, 20), "FATTURA VENDITA", "D'ANGELO SAS", "9/FV", Money::fromEuro(90), {}, {});
        voce(2, QDate(2026, 3, 2), "FATTURA VENDITA", "D'ANGELO SAS", "15/FV", Money::fromEuro(500), {}, {});
        voce(3, QDate(2026, 3, 5), "INCASSO", "D'ANGELO SAS", "15/FV", {}, Money::fromEuro(600), {});
        voce(4, QDate(2026, 3, 9), "PAGAMENTO", "ROSSI SPA", "88", {}, {}, Money::fromEuro(120));
        // NrPN is set to 4, the highest ID written directly. On an empty NumDoc the UPDATE changes
        // no row, hence the INSERT when the count is zero.
        Esegui(QStringLiteral("UPDATE NumDoc SET NrPN = 4"));
        if (!Valore(QStringLiteral("SELECT COUNT(*) FROM NumDoc")).toInt())
            Esegui(QStringLiteral("INSERT INTO NumDoc (NrPN) VALUES (4)"));
        // Opening a document only records its path and reports success, so each print or export is
        // counted by the size of `aperti`.
        ImpostaApriDocumento([this](const QString& percorso) {
            aperti << percorso;
            return true;
        });
    }
    void TearDown() override
    {
        // The hook captures `this` and is cleared before the base teardown, so nothing can call
        // into a fixture that no longer exists.
        ImpostaApriDocumento({});
        NegozioDiProva::TearDown();
    }
    // Writes one PrimaN row directly, with Data and DtDoc both set to `data`. It is static so the
    // modal-window lambda can call it without capturing the fixture.
    static void voce(qlonglong id, const QDate& data, const char* tipo, const char* ditta, const char* nr, Money credito,
                     Money entrate, Money uscite)
    {
        Inserisci(QStringLiteral("PrimaN"), {{"ID", id}, {"Data", data}, {"DtDoc", data}, {"TipoIn", QString::fromUtf8(tipo)},
                                             {"Ditta", QString::fromUtf8(ditta)}, {"NrDoc", QString::fromUtf8(nr)},
                                             {"Credito", credito.toDb()}, {"Entrate", entrate.toDb()}, {"Uscite", uscite.toDb()}});
    }

    // The clerk enters the field (which selects what it holds), types over it and presses Enter.
    static void digita(QWidget* campo, const QString& testo)
    {
        ASSERT_NE(campo, nullptr) << testo.toStdString();
        // Tab focus selects the field's content, so the typed text replaces it rather than adding
        // to it.
        campo->setFocus(Qt::TabFocusReason);
        // the keys go where the keyboard sends them: an editable list itself, never its text
        QWidget* bersaglio = QApplication::focusWidget();
        ASSERT_NE(bersaglio, nullptr);
        // For empty text, Backspace erases the selected content, and Enter then confirms an empty
        // field.
        if (testo.isEmpty())
            QTest::keyClick(bersaglio, Qt::Key_Backspace);
        QTest::keyClicks(bersaglio, testo);
        QTest::keyClick(bersaglio, Qt::Key_Return);
    }
    // A single click on column 1 makes the row current before the double click is sent to the
    // viewport.
    static void doppioClic(QTableView* g, int riga)
    {
        const QModelIndex i = g->model()->index(riga, 1);
        const QPoint punto = g->visualRect(i).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
    }
    // Returns the text of the total shown under that caption; the tests expect an empty string
    // where no total applies, such as TOT. DEBITI.
    static QString totale(const REGPN& f, const char* didascalia) { return f.totale(QString::fromLatin1(didascalia))->text(); }
    // What the modal window opened next does, as the user meets it.
    static void allApertura(std::function<void(QWidget*)> azione)
    {
        QTimer::singleShot(0, [azione] {
            QWidget* finestra = QApplication::activeModalWidget();
            // The window is made active so that clicks and keys sent by the action reach it.
            QApplication::setActiveWindow(finestra);
            azione(finestra);
        });
    }
    // Counts stored rows, not grid rows, so a deletion that was refused shows up here.
    static int voci() { return Valore(QStringLiteral("SELECT COUNT(*) FROM PrimaN")).toInt(); }

    // Paths handed to the opening hook, in the order they were opened.
    QStringList aperti;
};

} // namespace

TEST_F(Registro, OpensOnTheMonthAndFiltersByWhatIsTyped)
{
    DialoghiScriptati d;
    REGPN f;
    ApriFinestra(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("REGISTRO DI PRIMA NOTA"));
    for (const char* e : {"Ditta:", "Tipo Movimento:", "Nr. Documento:", "Dal:", "Al:"})
        ASSERT_NE(f.campo(QString::fromUtf8(e)), nullptr) << e;
    for (const char* b : {"RICERCA", "FILTRA", "NUOVA REG.NE", "ELIMINA", "STAMPA DETTAGLIO", "STAMPA", "SOLLECITO",
                          "PARTITE APERTE", "EXIT"})
        ASSERT_NE(f.pulsante(QString::fromUtf8(b)), nullptr) << b;
    EXPECT_EQ(f.pulsante("FILTRA")->toolTip(), QStringLiteral("FILTRA"));
    EXPECT_TRUE(f.opzione("LEGALE")->toolTip().contains(QStringLiteral("vie legali")));
    EXPECT_EQ(qobject_cast<QComboBox*>(f.campo("Ditta:"))->count(), 3);
    EXPECT_EQ(qobject_cast<QComboBox*>(f.campo("Tipo Movimento:"))->count(), 4);

    // From the first of the working month to the working date, the last entry current.
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.campo("Dal:"))->text(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.campo("Al:"))->text(), QStringLiteral("13/03/2026"));
    // Entry 1 falls before 01/03, so only the three March entries are listed.
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Nr"), QStringList({"2", "3", "4"}));
    // The current row is the last of the three.
    EXPECT_EQ(f.griglia()->currentIndex().row(), 2);
    EXPECT_EQ(totale(f, "TOT. CREDITI"), QStringLiteral("500,000"));
    EXPECT_EQ(totale(f, "TOT. INCASSI"), QStringLiteral("600,000"));
    EXPECT_EQ(totale(f, "TOT. PAGAM."), QStringLiteral("120,000"));
    // 600 collected less 500 credited gives 100.
    EXPECT_EQ(totale(f, "DA INCASSARE"), QStringLiteral("100,000")); // more collected than credited
    EXPECT_EQ(totale(f, "DA PAGARE"), QStringLiteral("120,000"));
    // 100 to collect less 120 to pay gives -20.
    EXPECT_EQ(totale(f, "SALDO"), QStringLiteral("-20,000"));
    EXPECT_EQ(totale(f, "TOT. DEBITI"), QString());

    // A partner with an apostrophe, typed and confirmed with Enter.
    digita(f.campo("Ditta:"), "d'angelo");
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Movimento"), QStringList({"FATTURA VENDITA", "INCASSO"}));
    EXPECT_EQ(totale(f, "SALDO"), QStringLiteral("100,000"));
    // Clearing Dal lets the February entry through, and the number 9/FV then keeps only that
    // entry.
    digita(f.campo("Dal:"), "");
    digita(f.campo("Nr. Documento:"), "9/FV");
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Data"), QStringList{"20/02/2026"});

    // The reason chosen and the filter button clicked while the number is still being typed.
    digita(f.campo("Ditta:"), "");
    auto* numero = qobject_cast<QLineEdit*>(f.campo("Nr. Documento:"));
    numero->setFocus(Qt::TabFocusReason);
    QTest::keyClick(numero, Qt::Key_Backspace);
    qobject_cast<QComboBox*>(f.campo("Tipo Movimento:"))->setCurrentIndex(2);
    Premi(f.pulsante("FILTRA"));
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Ditta"), QStringList{"ROSSI SPA"});
    // No message box was shown at any step.
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
}

TEST_F(Registro, DeletingAnEntryAsksFirstAndKeepsTheTotalsOfTheSearch)
{
    REGPN f;
    ApriFinestra(f);
    // Row 1 is entry 3, the INCASSO.
    f.griglia()->setCurrentIndex(f.griglia()->model()->index(1, 0));
    {
        DialoghiScriptati d;
        // The second button, NO, is chosen: the row count and the grid stay as they were.
        d.rispondi(2);
        Premi(f.pulsante("ELIMINA"));
        EXPECT_EQ(d.messaggi, QStringList{"Elimino la registrazione ?"});
        // The question offers four buttons, and only the first two have captions.
        EXPECT_EQ(d.didascalie.value(0), QStringList({"SI", "NO", "", ""}));
    }
    EXPECT_EQ(voci(), 4);
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Nr"), QStringList({"2", "3", "4"}));

    DialoghiScriptati d;
    // The first button, SI, confirms the deletion.
    d.rispondi(1);
    Premi(f.pulsante("ELIMINA"));
    EXPECT_EQ(voci(), 3);
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Nr"), QStringList({"2", "4"}));
    // The next row is current; the totals are the search's until the next one.
    EXPECT_EQ(f.griglia()->currentIndex().row(), 1);
    // The totals are not recomputed after a deletion: 600 remains although the INCASSO is gone.
    EXPECT_EQ(totale(f, "TOT. INCASSI"), QStringLiteral("600,000"));
    d.rispondi(1);
    Premi(f.pulsante("ELIMINA"));
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Nr"), QStringList({"2"}));
    // Deleting the last row makes the row above it current.
    EXPECT_EQ(f.griglia()->currentIndex().row(), 0);
    Premi(f.pulsante("FILTRA"));
    // A new search recomputes the totals, and with no INCASSO left that total is empty.
    EXPECT_EQ(totale(f, "TOT. INCASSI"), QString());
}

TEST_F(Registro, PrintsTheRegisterTheSpreadsheetTheOpenItemsAndTheReminder)
{
    DialoghiScriptati d;
    REGPN f;
    ApriFinestra(f);
    Premi(f.pulsante("STAMPA"));
    ASSERT_EQ(aperti.size(), 1) << d.messaggi.join(u'|').toStdString();
    EXPECT_TRUE(PdfValido(aperti[0]));
    EXPECT_TRUE(TestoPdf(aperti[0]).simplified().contains(QStringLiteral("Dal : 01/03/2026")));

    // With the EXCEL option, STAMPA writes a spreadsheet instead of a PDF; it holds four rows for
    // the three listed entries.
    Premi(f.opzione("EXCEL"));
    Premi(f.pulsante("STAMPA"));
    ASSERT_EQ(aperti.size(), 2);
    EXPECT_EQ(LeggiLibro(aperti[1]).numeroRighe(), 4);

    Premi(f.pulsante("PARTITE APERTE"));
    ASSERT_EQ(aperti.size(), 3);
    const QString partite = TestoPdf(aperti[2]);
    EXPECT_TRUE(partite.contains(QStringLiteral("PARTITE APERTE DAL: 01/03/2026 AL 13/03/2026")));
    EXPECT_TRUE(partite.contains(QStringLiteral("ROSSI SPA")));

    // Nothing without a partner. D'ANGELO SAS paid 600,00 against 590,00: the register shows
    // 100,00 to collect in March, yet the partner owes nothing, and "d'angelo" is not its name.
    Premi(f.pulsante("SOLLECITO"));
    EXPECT_EQ(aperti.size(), 3);
    Premi(f.opzione("LEGALE"));
    // Neither the partial nor the full name yields a letter, since 590 credited against 600 paid
    // leaves nothing owed. takeFirst empties the list before the next round.
    for (const char* nome : {"d'angelo", "D'ANGELO SAS"}) {
        digita(f.campo("Ditta:"), nome);
        Premi(f.pulsante("SOLLECITO"));
        EXPECT_EQ(aperti.size(), 3) << nome;
        ASSERT_EQ(d.messaggi.size(), 1) << nome;
        EXPECT_TRUE(d.messaggi.takeFirst().contains(QStringLiteral("NESSUN SOLLECITO")));
    }
    // VERDI owes 1.500,00 of an invoice outside the dates: the letter asks for that, to VERDI.
    voce(5, QDate(2026, 1, 10), "FATTURA VENDITA", "VERDI", "3/FV", Money::fromEuro(1500), {}, {});
    digita(f.campo("Ditta:"), "VERDI");
    Premi(f.pulsante("SOLLECITO"));
    ASSERT_EQ(aperti.size(), 4) << d.messaggi.join(u'|').toStdString();
    EXPECT_TRUE(PdfValido(aperti[3]));
    const QString lettera = TestoPdf(aperti[3]).simplified();
    EXPECT_TRUE(lettera.contains(QStringLiteral("VERDI VIA DEL CORSO 1"))) << lettera.toStdString();
    EXPECT_TRUE(lettera.contains(QStringLiteral("somma di €.1.500,00."))) << lettera.toStdString();
    EXPECT_TRUE(lettera.contains(QStringLiteral("vie legali")));

    // No entry in the dates: no open items.
    digita(f.campo("Dal:"), "01/01/2020");
    digita(f.campo("Al:"), "31/01/2020");
    Premi(f.pulsante("PARTITE APERTE"));
    EXPECT_EQ(aperti.size(), 4);
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
}

TEST_F(Registro, DetailPrintGoesThroughItsHookAndTheSearchWindowFillsThePartner)
{
    DialoghiScriptati d;
    REGPN f;
    ApriFinestra(f);
    // With no detail hook connected, the button shows a message naming STAMPA DETTAGLIO.
    Premi(f.pulsante("STAMPA DETTAGLIO"));
    ASSERT_EQ(d.messaggi.size(), 1);
    EXPECT_TRUE(d.messaggi[0].contains(QStringLiteral("STAMPA DETTAGLIO")));

    QList<qlonglong> stampate;
    f.collegaStampaDettaglio([&stampate](const VocePrimaNota& v) { stampate << v.ID; });
    doppioClic(f.griglia(), 0);
    Premi(f.pulsante("STAMPA DETTAGLIO"));
    // Entry 2 is printed twice: once by the double click on row 0 and once by the button.
    EXPECT_EQ(stampate, QList<qlonglong>({2, 2}));

    // One partner answers the key: the window closes by itself and no search is run.
    digita(f.campo("Ditta:"), "ross");
    ASSERT_EQ(f.voci().size(), 1);
    // Text set without Enter: RICERCA finds only VERDI and fills the partner in, but it leaves the
    // grid as it was, still on ROSSI SPA, and adds no message.
    qobject_cast<QComboBox*>(f.campo("Ditta:"))->setEditText(QStringLiteral("verd"));
    Premi(f.pulsante("RICERCA"));
    EXPECT_EQ(qobject_cast<QComboBox*>(f.campo("Ditta:"))->currentText(), QStringLiteral("VERDI"));
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Ditta"), QStringList{"ROSSI SPA"});
    EXPECT_EQ(d.messaggi.size(), 1);
}

TEST_F(Registro, NewRegistrationOpensTheEntryScreenForThePartnerAndReadsAgain)
{
    REGPN f;
    ApriFinestra(f);
    // VERDI has no entry in March, so the grid is empty.
    digita(f.campo("Ditta:"), "VERDI");
    ASSERT_TRUE(f.voci().isEmpty());
    QString ditta;
    // The entry screen opens modally with the partner already filled in. Entry 9 is written
    // directly before EXIT, and the register reads the table again once the screen closes.
    allApertura([&ditta](QWidget* finestra) {
        auto* scheda = qobject_cast<PrimaN*>(finestra);
        ASSERT_NE(scheda, nullptr);
        ditta = qobject_cast<QComboBox*>(scheda->campo("Ditta:"))->currentText();
        Registro::voce(9, QDate(2026, 3, 12), "INCASSO", "VERDI", "1", {}, Money::fromEuro(5), {});
        QTest::mouseClick(scheda->pulsante("EXIT"), Qt::LeftButton);
    });
    Premi(f.pulsante("NUOVA REG.NE"));
    EXPECT_EQ(ditta, QStringLiteral("VERDI"));
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Nr"), QStringList{"9"});
    EXPECT_EQ(totale(f, "TOT. INCASSI"), QStringLiteral("5,000"));
}

TEST_F(Registro, MenuOpensTheRegisterAndThePartnerCardHandsItsPartnerOver)
{
    DialoghiScriptati d;
    FormMenu menu;
    // From the menu the register opens non-modal, with no partner and the three March entries.
    Premi(menu.pulsante(QStringLiteral("PRIMA NOTA")));
    const auto registri = menu.findChildren<REGPN*>();
    ASSERT_EQ(registri.size(), 1) << d.messaggi.join(u'|').toStdString();
    EXPECT_TRUE(registri[0]->isVisible());
    EXPECT_FALSE(registri[0]->isModal());
    EXPECT_EQ(qobject_cast<QComboBox*>(registri[0]->campo("Ditta:"))->currentText(), QString());
    EXPECT_EQ(registri[0]->voci().size(), 3);
    registri[0]->close();

    // The partner card, on ROSSI SPA: its account card is the register of that partner, modal.
    QString ditta;
    QStringList righe;
    bool modale = false;
    // The click on > brings the card to ROSSI SPA, as the result checks. The inner action is
    // queued before SCHEDA CONTABILE, which opens that partner's register modally; it records what
    // it shows and exits, and EXIT then closes the card.
    allApertura([&](QWidget* finestra) {
        auto* clienti = qobject_cast<FClienti*>(finestra);
        ASSERT_NE(clienti, nullptr);
        QTest::mouseClick(clienti->pulsante(QStringLiteral(">")), Qt::LeftButton);
        allApertura([&](QWidget* registro) {
            auto* r = qobject_cast<REGPN*>(registro);
            ASSERT_NE(r, nullptr);
            modale = r->isModal();
            ditta = qobject_cast<QComboBox*>(r->campo("Ditta:"))->currentText();
            for (const VocePrimaNota& v : r->voci())
                righe << v.Ditta;
            QTest::mouseClick(r->pulsante(QStringLiteral("EXIT")), Qt::LeftButton);
        });
        QTest::mouseClick(clienti->pulsante(QStringLiteral("SCHEDA CONTABILE")), Qt::LeftButton);
        QTest::mouseClick(clienti->pulsante(QStringLiteral("EXIT")), Qt::LeftButton);
    });
    Premi(menu.pulsante(QStringLiteral("CLIENTI &  FORNITORI")));
    EXPECT_EQ(ditta, QStringLiteral("ROSSI SPA"));
    EXPECT_EQ(righe, QStringList{"ROSSI SPA"});
    EXPECT_TRUE(modale);
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
}

// From the menu, the detail print of an entry is the document behind it, opened as a PDF.
TEST_F(Registro, DetailPrintFromTheMenuOpensTheDocumentOfTheEntry)
{
    // With NumF at 14 the saved invoice takes number 15, which matches the fixture's 15/FV entry.
    Esegui(QStringLiteral("UPDATE NumDoc SET NumF = 14"));
    Documento fattura;
    fattura.tipo = *TipoDocumentoNumero(4);
    fattura.testata.Ditta = QStringLiteral("D'ANGELO SAS");
    fattura.testata.DatDoc = QDate(2026, 3, 2);
    RigaDocumento r;
    r.CodP = QStringLiteral("!");
    r.DesP = QStringLiteral("RIPARAZIONE ORLO");
    r.QtaP = 1;
    r.PrezzoP = Money::fromEuro(500);
    r.Aiva = 22;
    fattura.righe << r;
    ASSERT_EQ(Salva(fattura, QDate(2026, 3, 2)), EsitoSalvataggio::Salvato);
    ASSERT_EQ(fattura.testata.NrDoc, 15);

    DialoghiScriptati d;
    FormMenu menu;
    Premi(menu.pulsante(QStringLiteral("PRIMA NOTA")));
    const auto registri = menu.findChildren<REGPN*>();
    ASSERT_EQ(registri.size(), 1);
    REGPN& f = *registri[0];
    // Finds the row index by type and number, or -1 if absent, so no row order is assumed.
    const auto riga = [&f](const char* tipo, const char* nr) {
        for (int i = 0; i < f.voci().size(); ++i)
            if (f.voci()[i].TipoIn == QLatin1String(tipo) && f.voci()[i].NrDoc == QLatin1String(nr))
                return i;
        return -1;
    };
    ASSERT_GE(riga("FATTURA VENDITA", "15/FV"), 0);
    // Double-clicking the invoice entry opens the saved invoice as a PDF that shows its number
    // with the year.
    doppioClic(f.griglia(), riga("FATTURA VENDITA", "15/FV"));
    ASSERT_EQ(aperti.size(), 1) << d.messaggi.join(u'|').toStdString();
    const QString testo = TestoPdf(aperti[0]);
    EXPECT_TRUE(testo.contains(QStringLiteral("15/FV/2026"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("RIPARAZIONE ORLO")));
    EXPECT_TRUE(testo.contains(QStringLiteral("D'ANGELO SAS")));
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();

    // A cash entry names no document: the clerk is told and nothing opens.
    f.griglia()->setFocus();
    f.griglia()->selectRow(riga("INCASSO", "15/FV"));
    Premi(f.pulsante("STAMPA DETTAGLIO"));
    EXPECT_EQ(aperti.size(), 1);
    EXPECT_EQ(d.messaggi, QStringList{"DOCUMENTO NON TROVATO: INCASSO 15/FV"});
    f.close();
}
