/*
 * Exercises the stock-movement register screen Movime, the operator's till list FrmMov and the
 * ModelloMovimentiPerId grid model through their widgets, against a small shop that the Registro
 * fixture writes before each test. The tests type into filter fields, click grid cells and press
 * buttons with QTest. They then check the grid, the count label, the detail panel, the messages
 * that DialoghiScriptati collects and the rows left in the movimenti table. A modal window is
 * handled by a callback that allApertura queues before the call that opens it, because that call
 * does not return while the window is open. Destructive actions ask the access prompt that SetUp
 * installs and TearDown removes.
 */
#include "tests/support/StampaQt.h"
#include "app/Password.h"
#include "app/screens/FormMenu.h"
#include "app/screens/FrmLogin1.h"
#include "db/Database.h"
#include "pdf/ApriDocumento.h"
#include "pos/screens/RegCassa.h"
#include "stock/Movimenti.h"
#include "stock/screens/FrmMov.h"
#include "stock/screens/Movime.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/LibroLetto.h"
#include "tests/support/NegozioDiProva.h"
#include "tests/support/Impiegato.h"
#include "ui/Accesso.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// A shop of four stores on 10/03/2026: a sweater bought in January under the supplier's
// document 41, a deposit and then the sale numbered 41 by ANNA, MARCO's sale 44, and sales of
// other stores.
class Registro : public NegozioDiProva {
protected:
    // Builds the data every Registro test counts on: store 00 with working day 10/03/2026, two
    // articles with one variant each, the sellers ANNA and MARCO, and nine movements spread over
    // stores 00 to 03 and several days.
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        Sessione& s = sessione();
        s.Abbigliamento = true;
        s.SiglaPV = QStringLiteral("00");
        s.NumeroPV = QStringLiteral("0");
        s.DataLavoro = QDate(2026, 3, 10);
        s.OperatorePredefinito.clear();
        s.PasswordCassa.clear();
        creaArticolo(QStringLiteral("MAGLIA"), QStringLiteral("MAGLIA GIROCOLLO"));
        creaArticolo(QStringLiteral("GONNA"), QStringLiteral("GONNA A PIEGHE"));
        maglia = creaVariante(QStringLiteral("MAGLIA"), 0, QStringLiteral("S"), 0, QStringLiteral("BLU"));
        gonna = creaVariante(QStringLiteral("GONNA"), 0, QStringLiteral("40"), 0, QStringLiteral("NERO"));
        for (const char* nome : {"ANNA", "MARCO"})
            Inserisci(QStringLiteral("venditore"), {{"Nome", QString::fromUtf8(nome)}});

        // Purchase, deposit and two sales of store 00 all share number 41 but fall on three
        // different days. A search by Nr 41 therefore crosses dates and types, while the default
        // working-day list shows only the two sales.
        Movimento acquisto = riga("ACQUISTO", "MAGLIA", maglia, 3, QDate(2026, 1, 15), "00", "41", "ANNA", "09:00");
        acquisto.Forn = QStringLiteral("LANIFICIO");
        acquisto.Prezzo = Money::fromEuro(10);
        // 3 pieces at 10 euro give 30.
        acquisto.Totale = Money::fromEuro(30);
        RegistraMovimento(acquisto);
        Movimento acconto = riga("ACCONTO", "", 0, 0, QDate(2026, 2, 20), "00", "41", "ANNA", "16:00");
        acconto.Acconto = Money::fromEuro(20);
        RegistraMovimento(acconto);
        // Store 00 now holds 2 pieces of the sweater (3 bought, 1 sold); later tests read that as
        // giacenza(maglia, 0) == 2.
        Movimento venditaMaglia = riga("VENDITA", "MAGLIA", maglia, 1, s.DataLavoro, "00", "41", "ANNA", "10:00");
        venditaMaglia.Prezzo = venditaMaglia.Totale = Money::fromEuro(30);
        RegistraMovimento(venditaMaglia);
        // Written with its total missing: "Ricalcola" puts it back.
        Movimento venditaGonna = riga("VENDITA", "GONNA", gonna, 1, s.DataLavoro, "00", "41", "ANNA", "10:00");
        venditaGonna.Prezzo = Money::fromEuro(50);
        RegistraMovimento(venditaGonna);
        // MARCO's sale is written with no price, and as the last row of store 00 on the working
        // day it becomes the current row when the screen opens.
        RegistraMovimento(riga("VENDITA", "GONNA", gonna, 1, s.DataLavoro, "00", "44", "MARCO", "11:00"));
        // The other stores give the store button its counts: one row in 01 and two in 02 on the
        // working day. Store 03's sale is a day earlier, so 03 lists none.
        RegistraMovimento(riga("VENDITA", "GONNA", gonna, 1, s.DataLavoro, "01", "42", "MARCO", "11:30"));
        RegistraMovimento(riga("VENDITA", "MAGLIA", maglia, 1, s.DataLavoro, "02", "43", "ANNA", "12:00"));
        RegistraMovimento(riga("RESO", "MAGLIA", maglia, 1, s.DataLavoro, "02", "45", "ANNA", "12:30"));
        RegistraMovimento(riga("VENDITA", "GONNA", gonna, 1, s.DataLavoro.addDays(-1), "03", "40", "ANNA", "18:00"));
        // As the program's start does: destructive actions ask the launcher's prompt.
        InstallaDomandaAccesso();
    }
    // Removes the prompt before the base teardown, so the next test starts from whatever its own
    // SetUp installs.
    void TearDown() override
    {
        ImpostaDomandaAccesso({});
        NegozioDiProva::TearDown();
    }

    // Builds an unsaved movement. Tgl gets "S" only when a barcode is given, so the deposit, with
    // barcode 0, carries no size. PuntoV and OrigPV both get the store.
    static Movimento riga(const char* tipo, const char* codice, qlonglong barcode, int qta, const QDate& data,
                          const char* negozio, const char* nr, const char* operatore, const char* ora)
    {
        Movimento m;
        m.Tipo = QString::fromUtf8(tipo);
        m.CodArt = QString::fromUtf8(codice);
        m.CodBarre = barcode;
        m.Tgl = barcode ? QStringLiteral("S") : QString();
        m.Qta = qta;
        m.Data = data;
        m.PuntoV = m.OrigPV = QString::fromUtf8(negozio);
        m.NR = QString::fromUtf8(nr);
        m.Oper = QString::fromUtf8(operatore);
        m.orario = QString::fromUtf8(ora);
        return m;
    }

    // Reads a filter field of either kind. A combo box gives its current text; any other field is
    // taken to be a QLineEdit.
    static QString testo(QWidget* campo)
    {
        if (auto* lista = qobject_cast<QComboBox*>(campo))
            return lista->currentText();
        return static_cast<QLineEdit*>(campo)->text();
    }
    // Header titles in model column order; cella looks a column up by its title here.
    static QStringList intestazioni(const QTableView* g)
    {
        QStringList titoli;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            titoli << g->model()->headerData(c, Qt::Horizontal).toString();
        return titoli;
    }
    // Clicks the cell of a row under the named column; with doppio a double click follows the
    // single one, as a user's would.
    static void cella(QTableView* g, int riga, const QString& titolo, bool doppio)
    {
        const int c = int(intestazioni(g).indexOf(titolo));
        const QModelIndex i = g->model()->index(riga, c);
        // Scrolled first because visualRect of a row outside the viewport lies off screen and the
        // click would miss it. The long-list test clicks row 700.
        g->scrollTo(i);
        const QPoint punto = g->visualRect(i).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
        if (doppio)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
    }
    // What the modal window opened next does, as the user meets it.
    static void allApertura(std::function<void(QWidget*)> azione)
    {
        // A zero-delay timer fires on the next event-loop pass, which runs inside the modal
        // window's own loop once it is open. The callback must therefore be queued before the
        // action that opens the window.
        QTimer::singleShot(0, [azione] {
            QWidget* finestra = QApplication::activeModalWidget();
            // Activated so that the key clicks sent by the callback reach the modal window.
            QApplication::setActiveWindow(finestra);
            azione(finestra);
        });
    }
    // The clerk types the password into the "Accesso" prompt and confirms; a refused one is
    // followed by Escape.
    static void accesso(const QString& password)
    {
        allApertura([password](QWidget* finestra) {
            auto* prompt = qobject_cast<FrmLogin1*>(finestra);
            ASSERT_NE(prompt, nullptr);
            QTest::keyClicks(prompt->campo(), password);
            QTest::keyClick(prompt->campo(), Qt::Key_Return);
            // Still visible means the password was refused and the prompt stayed open. Escape
            // closes it, so the modal loop ends and the test goes on.
            if (prompt->isVisible())
                QTest::keyClick(prompt->campo(), Qt::Key_Escape);
        });
    }
    // Counts register rows under a number across every store, type and day, read from the table
    // rather than from the screen.
    static int righeRegistro(const QString& nr)
    {
        return Valore(QStringLiteral("SELECT COUNT(*) FROM movimenti WHERE NR = ?"), {nr}).toInt();
    }

    // Barcodes of the two variants, set in SetUp and used for stock checks and printout contents.
    qlonglong maglia = 0;
    qlonglong gonna = 0;
};

} // namespace

// Checks the screen's defaults (columns, filter fields, buttons, the working day's rows of store
// 00 with the last one current), then narrows the list by date, article and operator.
TEST_F(Registro, OpensOnTheWorkingDayAndSearchesByWhatIsTyped)
{
    DialoghiScriptati d;
    Movime f;
    ApriFinestra(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Movimenti magazzino"));
    EXPECT_EQ(intestazioni(f.griglia()),
              QStringList({"Nr", "Data", "Ora", "P.V.C.", "Movimento", "Codice", "Descrizione", "Qta", "Prezzo", "Sconto",
                           "Totale", "Acconto", "Incassato", "Abbuono", "Sospeso", "Operatore", "Cod.Barre", "TGL", "CLR",
                           "Stag", "Cliente", "Fornitore", "P.V.O.", "Entrate", "Pos", "Resto", "BW", "Marca",
                           "Collocazione"}));
    for (const char* etichetta : {"Codice Articolo:", "Codice Barre:", "Dal:", "Al:", "Nr:", "Tipo Movimento:",
                                  "Cliente/Fornitore:", "Stagione:", "Operatore:", "Marca:", "Categoria:", "Collocazione:"})
        ASSERT_NE(f.campo(QString::fromUtf8(etichetta)), nullptr) << etichetta;
    for (const char* didascalia : {">> &Excel", "&Stampa", "Ricalcola   Totali Riga", "&Elimina", "Modifica &quantità Riga",
                                   "Raggruppa && Stampa", "Elimina &Tutto", "M E N U'", "FILTRA", "RESET"})
        ASSERT_NE(f.pulsante(QString::fromUtf8(didascalia)), nullptr) << didascalia;
    EXPECT_EQ(f.pulsante("FILTRA")->toolTip(), QStringLiteral("FILTRA"));
    // Two entries, the sellers inserted in SetUp.
    EXPECT_EQ(qobject_cast<QComboBox*>(f.campo("Operatore:"))->count(), 2);
    EXPECT_EQ(qobject_cast<QComboBox*>(f.campo("Tipo Movimento:"))->findText("GIACENZA INIZIALE") >= 0, true);

    // This store's movements of the working day, the last one current and in the panel.
    EXPECT_EQ(testo(f.campo("Dal:")), QStringLiteral("10/03/2026"));
    EXPECT_EQ(testo(f.campo("Al:")), QStringLiteral("10/03/2026"));
    EXPECT_EQ(f.negozio()->text(), QStringLiteral("00"));
    // 41, 41, 44 are store 00's three rows of 10/03/2026. The purchase and deposit under 41 are of
    // earlier days and stay out.
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Nr"), QStringList({"41", "41", "44"}));
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("3"));
    // Row 2 is the last of the three rows.
    EXPECT_EQ(f.griglia()->currentIndex().row(), 2);
    EXPECT_EQ(f.dettaglio("Nr registrazione:")->text(), QStringLiteral("44"));
    EXPECT_EQ(f.dettaglio("Operatore:")->text(), QStringLiteral("MARCO"));
    EXPECT_EQ(f.dettaglio("Data:")->text(), QStringLiteral("10/03/2026"));

    Digita(f.campo("Dal:"), "01/01/2026");
    EXPECT_EQ(testo(f.campo("Dal:")), QStringLiteral("01/01/2026"));
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Movimento"), QStringList({"ACQUISTO", "ACCONTO", "VENDITA", "VENDITA", "VENDITA"}));
    // Prezzo is blank for the deposit and for MARCO's sale, both written without a price, so a
    // zero amount shows empty in the grid.
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Prezzo"), QStringList({"10,00", "", "30,00", "50,00", ""}));

    Digita(f.campo("Codice Articolo:"), "GONNA");
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Nr"), QStringList({"41", "44"}));
    // A word of the description finds the article, whose code the field then shows.
    Digita(f.campo("Codice Articolo:"), "GIROCOLLO");
    EXPECT_EQ(testo(f.campo("Codice Articolo:")), QStringLiteral("MAGLIA"));
    // Only store 00's purchase and sale; the sweater's sale and return in store 02 are not listed.
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Movimento"), QStringList({"ACQUISTO", "VENDITA"}));
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("2"));
    EXPECT_EQ(f.dettaglio("Articolo:")->text(), QStringLiteral("MAGLIA"));
    // The panel follows the current row, ANNA's sale at 30, not the purchase at 10.
    EXPECT_EQ(f.dettaglio("Prezzo Unitario:")->text(), QStringLiteral("30,00"));

    Digita(f.campo("Operatore:"), "MARCO");
    // MARCO never moved the sweater, so nothing is listed. The panel empties, and an empty result
    // raises no message.
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("0"));
    EXPECT_EQ(f.dettaglio("Articolo:")->text(), QString());
    EXPECT_TRUE(d.messaggi.isEmpty());
}

TEST_F(Registro, StoreButtonGoesRoundTheStoresThenAllAndANeedsACriterion)
{
    DialoghiScriptati d;
    Movime f;
    ApriFinestra(f);
    // Each press moves to the next store; after 03 comes ALL, whose 6 is the working day's rows of
    // every store: 3 + 1 + 2 + 0.
    const struct { const char* negozio; const char* righe; } giro[] = {
        {"01", "1"}, {"02", "2"}, {"03", "0"}, {"ALL", "6"},
    };
    for (const auto& passo : giro) {
        Premi(f.negozio());
        EXPECT_EQ(f.negozio()->text(), QString::fromUtf8(passo.negozio));
        EXPECT_EQ(f.conteggio()->text(), QString::fromUtf8(passo.righe)) << passo.negozio;
    }
    // Every store and no criterion: the register is not listed whole, and the list stays.
    Premi(f.pulsante("RESET"));
    EXPECT_EQ(testo(f.campo("Dal:")), QString());
    // RESET cleared the dates and every store is chosen, so FILTRA refuses and leaves the six rows
    // in the grid.
    Premi(f.pulsante("FILTRA"));
    EXPECT_EQ(d.messaggi, QStringList{"INDICARE ALMENO UN CAMPO DI RICERCA"});
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("6"));
    // From ALL the button returns to 00. With the dates still empty, store 00's five rows of every
    // day are listed.
    Premi(f.negozio());
    EXPECT_EQ(f.negozio()->text(), QStringLiteral("00"));
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Data"),
              QStringList({"15/01/2026", "20/02/2026", "10/03/2026", "10/03/2026", "10/03/2026"}));
}

TEST_F(Registro, DoubleClickOnANumberListsTheWholeDocument)
{
    Movime f;
    ApriFinestra(f);
    // A double click on Nr of row 0 (number 41) sets Dal back to 01/01/2000 and Nr to 41, so the
    // purchase and deposit of earlier days join the list.
    cella(f.griglia(), 0, "Nr", true);
    EXPECT_EQ(testo(f.campo("Dal:")), QStringLiteral("01/01/2000"));
    EXPECT_EQ(testo(f.campo("Nr:")), QStringLiteral("41"));
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Movimento"), QStringList({"ACQUISTO", "ACCONTO", "VENDITA", "VENDITA"}));
    EXPECT_EQ(f.dettaglio("Articolo:")->text(), QStringLiteral("GONNA"));

    // A quantity is changed on purchases only; the screen for it is not there yet.
    DialoghiScriptati d;
    // The current row is the last one, a sale, so the button does nothing and shows nothing.
    Premi(f.pulsante("Modifica &quantità Riga"));
    EXPECT_TRUE(d.messaggi.isEmpty());
    // Row 0 is the purchase.
    cella(f.griglia(), 0, "Codice", false);
    Premi(f.pulsante("Modifica &quantità Riga"));
    ASSERT_EQ(d.messaggi.size(), 1);
    EXPECT_TRUE(d.messaggi[0].contains(QStringLiteral("Modifica quantità Riga")));
}

TEST_F(Registro, DeletingARowOrRecomputingWantsThePassword)
{
    // An empty string back means the password was stored; the test's prompts then expect 1234.
    ASSERT_EQ(ScriviPassword(QStringLiteral("1234")), QString());
    ASSERT_EQ(giacenza(maglia, 0), 2);
    Movime f;
    ApriFinestra(f);
    // Row 0 is ANNA's sweater sale under 41.
    cella(f.griglia(), 0, "Codice", false);
    ASSERT_EQ(f.dettaglio("Articolo:")->text(), QStringLiteral("MAGLIA"));
    {
        DialoghiScriptati d;
        d.rispondi(2);
        // A wrong password: the prompt refuses it and accesso closes it with Escape. The scripted
        // reply 2 answers the message that follows.
        accesso("4321");
        Premi(f.pulsante("&Elimina"));
        EXPECT_EQ(d.messaggi, QStringList{"Password non valida. Riprovare."});
    }
    // The refusal leaves the grid, the four rows under 41 and the stock as they were.
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("3"));
    EXPECT_EQ(righeRegistro("41"), 4);
    EXPECT_EQ(giacenza(maglia, 0), 2);

    accesso("1234");
    // Deleting the sale gives its piece back: store 00 goes from 2 to 3, and the article's
    // counters show 3 in Qta and 0 in QtaV.
    Premi(f.pulsante("&Elimina"));
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Codice"), QStringList({"GONNA", "GONNA"}));
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("2"));
    // The next row is current now.
    EXPECT_EQ(f.griglia()->currentIndex().row(), 0);
    EXPECT_EQ(f.dettaglio("Nr registrazione:")->text(), QStringLiteral("41"));
    EXPECT_EQ(f.dettaglio("Articolo:")->text(), QStringLiteral("GONNA"));
    EXPECT_EQ(righeRegistro("41"), 3);
    EXPECT_EQ(giacenza(maglia, 0), 3);
    EXPECT_EQ(contatori(QStringLiteral("MAGLIA")).value("Qta"), 3);
    EXPECT_EQ(contatori(QStringLiteral("MAGLIA")).value("QtaV"), 0);

    // The skirt sale under 41 was written with price 50 and no total, so the panel shows zero.
    EXPECT_EQ(f.dettaglio("Totale:")->text(), QStringLiteral("0,00"));
    accesso("1234");
    Premi(f.pulsante("Ricalcola   Totali Riga"));
    // Prezzo 50 times Qta 1 gives 50, which is also written to the table. MARCO's row has no price
    // and stays blank.
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "Totale"), QStringList({"50,00", ""}));
    EXPECT_EQ(f.dettaglio("Totale:")->text(), QStringLiteral("50,00"));
    EXPECT_EQ(Money::fromDb(Valore("SELECT Totale FROM movimenti WHERE NR = '41' AND CodArt = 'GONNA'")), Money::fromEuro(50));
}

// The prompt is the launcher's, out of the screens' reach: until it is installed, the actions
// that want it are refused.
TEST_F(Registro, WithoutThePromptDeletingAndRecomputingAreRefused)
{
    // Removes the prompt SetUp installed, so every action that wants it finds none.
    ImpostaDomandaAccesso({});
    Movime f;
    ApriFinestra(f);
    cella(f.griglia(), 0, "Codice", false);
    ASSERT_EQ(f.dettaglio("Articolo:")->text(), QStringLiteral("MAGLIA"));
    // Refused: the count, the four rows under 41 and the stock do not change.
    Premi(f.pulsante("&Elimina"));
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("3"));
    EXPECT_EQ(righeRegistro("41"), 4);
    EXPECT_EQ(giacenza(maglia, 0), 2);

    cella(f.griglia(), 1, "Codice", false);
    ASSERT_EQ(f.dettaglio("Articolo:")->text(), QStringLiteral("GONNA"));
    // Recomputing is refused too; the total stays zero in both the panel and the table.
    Premi(f.pulsante("Ricalcola   Totali Riga"));
    EXPECT_EQ(f.dettaglio("Totale:")->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(Money::fromDb(Valore("SELECT Totale FROM movimenti WHERE NR = '41' AND CodArt = 'GONNA'")).isZero());
}

TEST_F(Registro, DeletingEverythingWantsTheSecurityKeyAndIsAllOrNothing)
{
    Movime f;
    ApriFinestra(f);
    ASSERT_EQ(f.conteggio()->text(), QStringLiteral("3"));
    // Three refusals in turn: choice 2 cancels at the first warning, and choice 1 followed by a
    // wrong key or an empty key is refused at the key prompt.
    const struct { int scelta; const char* chiave; } rifiuti[] = {{2, nullptr}, {1, "9999"}, {1, ""}};
    for (const auto& r : rifiuti) {
        DialoghiScriptati d;
        d.rispondi(r.scelta);
        // A key is scripted only when OK is chosen, as only then is the second prompt shown.
        if (r.chiave)
            d.digita(QString::fromUtf8(r.chiave));
        Premi(f.pulsante("Elimina &Tutto"));
        EXPECT_EQ(d.messaggi.value(0), QStringLiteral("ATTENZIONE: LA PRESENTE PROCEDURA ELIMINA TUTTI I MOVIMENTI ELENCATI"));
        EXPECT_EQ(d.didascalie.value(0), QStringList({"OK", "ANNULLA", "", ""}));
        if (r.chiave) {
            // The key prompt's caption repeats the warning, and its text shows the key that the
            // later runs type.
            EXPECT_EQ(d.messaggi.value(1), QStringLiteral("SE SEI SICURO DIGITA LA CHIAVE DI SICUREZZA [99999]:"));
            EXPECT_EQ(d.didascalie.value(1), QStringList{"ATTENZIONE LA PRESENTE PROCEDURA ELIMINA TUTTI I MOVIMENTI ELENCATI"});
        }
        EXPECT_EQ(f.conteggio()->text(), QStringLiteral("3"));
    }
    EXPECT_EQ(righeRegistro("41"), 4);

    // The first row's undo goes through (it moves no variant), the second one's fails: not one
    // of the rows goes, and the first article's counters are as they were.
    Esegui(QStringLiteral("UPDATE movimenti SET Tgl = '' WHERE NR = '41' AND Tipo = 'VENDITA' AND CodArt = 'MAGLIA'"));
    // With the table renamed, undoing the skirt row, which has a variant, fails part-way through
    // the run.
    Esegui(QStringLiteral("ALTER TABLE TabTag RENAME TO TabTag_altrove"));
    {
        DialoghiScriptati d;
        d.rispondi(1);
        d.digita(QStringLiteral("99999"));
        Premi(f.pulsante("Elimina &Tutto"));
        // Warning, key prompt and the failure report, in that order.
        ASSERT_EQ(d.messaggi.size(), 3);
        EXPECT_TRUE(d.messaggi[2].contains(QStringLiteral("L'ELIMINAZIONE DEI MOVIMENTI ELENCATI NON E' STATA ESEGUITA")))
            << d.messaggi[2].toStdString();
    }
    // Restored before the final run, which must succeed.
    Esegui(QStringLiteral("ALTER TABLE TabTag_altrove RENAME TO TabTag"));
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("3"));
    // All five rows of the working-day list and earlier days are still there: 4 under 41 and 1
    // under 44.
    EXPECT_EQ(righeRegistro("41") + righeRegistro("44"), 5);
    // Qta is still 2 (3 bought, 1 sold), so the undo that went through was rolled back with the
    // rest.
    EXPECT_EQ(contatori(QStringLiteral("MAGLIA")).value("Qta"), 2);

    DialoghiScriptati d;
    d.rispondi(1);
    d.digita(QStringLiteral("99999"));
    Premi(f.pulsante("Elimina &Tutto"));
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("0"));
    EXPECT_EQ(f.griglia()->model()->rowCount(), 0);
    EXPECT_EQ(f.dettaglio("Nr registrazione:")->text(), QString());
    EXPECT_EQ(righeRegistro("41") + righeRegistro("44"), 2); // the purchase and the deposit, of other days
    // Deleting the sweater sale returns its piece: 3 again.
    EXPECT_EQ(contatori(QStringLiteral("MAGLIA")).value("Qta"), 3);
    // Both skirt sales of store 00 undone leave no skirts in that store.
    EXPECT_EQ(giacenza(gonna, 0), 0);
}

TEST_F(Registro, OperatorListShowsTheOperatorsSalesOfTheDayAndAWholeOperation)
{
    FrmMov f;
    // The operator is set as a property before the window opens, and the title and filter are
    // built from it.
    f.setProperty("OperCorrente", QStringLiteral("ANNA"));
    ApriFinestra(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("MOVIMENTI DI CASSA OPERATORE: ANNA"));
    EXPECT_EQ(f.property("OperCorrente").toString(), QStringLiteral("ANNA"));
    EXPECT_EQ(testo(f.campo("DATA:")), QStringLiteral("10/03/2026"));
    EXPECT_EQ(intestazioni(f.griglia()),
              QStringList({"ID", "DATA", "ORARIO", "OPER", "TIPO", "CODICE", "DESCRIZIONE", "CODBAR", "TGL", "CLR", "QTA",
                           "PREZZO", "SCON", "TOTALE", "CONTANTI", "ACCONTO", "ABBUONO", "SOSPESO", "STAG", "PV", "PVO",
                           "CLIENTE"}));
    // Only ANNA's two sales under 41; her rows in store 02 on the same day are not listed.
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "CODICE"), QStringList({"MAGLIA", "GONNA"}));
    // The barcode is shown left-padded with zeros to six digits.
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "CODBAR").value(0), QStringLiteral("%1").arg(maglia, 6, 10, QChar(u'0')));
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "CODBAR").value(0).size(), 6);

    // The whole operation from any day, the purchase under the same number left out.
    cella(f.griglia(), 1, "DESCRIZIONE", true);
    // The double click takes the row's number into NR OPERAZ and empties DATA, so the deposit of
    // February is listed too.
    EXPECT_EQ(testo(f.campo("NR OPERAZ:")), QStringLiteral("41"));
    EXPECT_EQ(testo(f.campo("DATA:")), QString());
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "TIPO"), QStringList({"ACCONTO", "VENDITA", "VENDITA"}));

    // Changing the operator renames the window. Nr is still 41, under which MARCO has nothing.
    Digita(f.campo("OPERATORE:"), "MARCO");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("MOVIMENTI DI CASSA OPERATORE: MARCO"));
    EXPECT_TRUE(f.righe().isEmpty());
    Digita(f.campo("NR OPERAZ:"), "44");
    EXPECT_EQ(ColonnaGriglia(f.griglia(), "ID"), QStringList{"44"});
    // F3 closes the list.
    QTest::keyClick(f.campo("NR OPERAZ:"), Qt::Key_F3);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Registro, MenuAndTillOpenTheRegister)
{
    Esegui(QStringLiteral("INSERT INTO intesta (Intesta, NrDec) VALUES ('MODA', 2)"));
    {
        // The menu opens the register as a non-modal child showing the default three rows.
        FormMenu menu;
        menu.show();
        Premi(menu.pulsante(QStringLiteral("REGISTRO MOVIMENTI")));
        const auto aperti = menu.findChildren<Movime*>();
        ASSERT_EQ(aperti.size(), 1);
        EXPECT_TRUE(aperti[0]->isVisible());
        EXPECT_FALSE(aperti[0]->isModal());
        EXPECT_EQ(aperti[0]->conteggio()->text(), QStringLiteral("3"));
    }

    RegCassa cassa;
    ApriFinestra(cassa);
    // The operator typed on the till is the one that the list opened by F12 uses.
    Digita(cassa.operatore(), "ANNA");
    QString titolo;
    QStringList righe;
    allApertura([&](QWidget* finestra) {
        auto* movimenti = qobject_cast<FrmMov*>(finestra);
        ASSERT_NE(movimenti, nullptr);
        titolo = movimenti->windowTitle();
        for (const Movimento& m : movimenti->righe())
            righe << m.NR + ' ' + m.CodArt;
        QTest::keyClick(movimenti->griglia(), Qt::Key_F3);
    });
    // F12 in the barcode field opens ANNA's list modally; the queued callback reads it and closes
    // it with F3.
    QTest::keyClick(cassa.campo("Ric.Cod.Barre:"), Qt::Key_F12);
    EXPECT_EQ(titolo, QStringLiteral("MOVIMENTI DI CASSA OPERATORE: ANNA"));
    EXPECT_EQ(righe, QStringList({"41 MAGLIA", "41 GONNA"}));

    // With an article entered: its movements of this store since the start of the year.
    cassa.campo("Ric. Cod. Art:")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(cassa.campo("Ric. Cod. Art:"), "MAGLIA");
    QString codice, dal, negozio;
    righe.clear();
    allApertura([&](QWidget* finestra) {
        auto* registro = qobject_cast<Movime*>(finestra);
        ASSERT_NE(registro, nullptr);
        codice = registro->property("CODICEART").toString();
        dal = testo(registro->campo("Dal:"));
        negozio = registro->negozio()->text();
        for (const Movimento& m : registro->righe())
            righe << m.Tipo;
        // The menu button closes the register, so the modal loop ends and the till call returns.
        Premi(registro->pulsante("M E N U'"));
    });
    Premi(cassa.pulsante("REGISTRO MOVIM."));
    EXPECT_EQ(codice, QStringLiteral("MAGLIA"));
    EXPECT_EQ(dal, QStringLiteral("01/01/2026"));
    EXPECT_EQ(negozio, QStringLiteral("00"));
    EXPECT_EQ(righe, QStringList({"ACQUISTO", "VENDITA"}));
}

TEST_F(Registro, PrintoutsAndExportsTakeTheListedRowsAndTheCriteria)
{
    Esegui(QStringLiteral("INSERT INTO intesta (Intesta, Titol, NrDec) VALUES ('MODA', 'MODA SRL', 2)"));
    // The files handed to the viewer, for this test only.
    struct Apertura {
        QStringList aperti;
        // The comma expression appends the path, then returns true as the viewer's answer.
        Apertura() { ImpostaApriDocumento([this](const QString& percorso) { return aperti << percorso, true; }); }
        // Restores the default opener so later tests do not record into this object.
        ~Apertura() { ImpostaApriDocumento({}); }
    } apertura;
    QStringList& aperti = apertura.aperti;
    DialoghiScriptati d;
    Movime f;
    ApriFinestra(f);
    Digita(f.campo("Dal:"), "01/01/2026");
    Digita(f.campo("Codice Articolo:"), "MAGLIA");
    // The purchase and ANNA's sale of the sweater.
    ASSERT_EQ(f.conteggio()->text(), QStringLiteral("2"));

    // Plain print and Excel export first, then the grouped report twice, answering its question
    // with 1 and then with 2. That gives four files in this order.
    Premi(f.pulsante("&Stampa"));
    Premi(f.pulsante(">> &Excel"));
    d.rispondi(1);
    Premi(f.pulsante("Raggruppa && Stampa"));
    d.rispondi(2);
    Premi(f.pulsante("Raggruppa && Stampa"));
    ASSERT_EQ(aperti.size(), 4) << d.messaggi.join(" / ").toStdString();
    for (const QString& percorso : aperti)
        EXPECT_TRUE(QFile::exists(percorso)) << percorso.toStdString();
    // The plain print and the grouped report with answer 1 are PDFs.
    EXPECT_TRUE(aperti[0].endsWith(".pdf", Qt::CaseInsensitive));
    EXPECT_TRUE(aperti[2].endsWith(".pdf", Qt::CaseInsensitive));
    // One line per listed row.
    EXPECT_EQ(LeggiLibro(aperti[1]).numeroRighe(), 3);
    // The grouped report searches with the screen's criteria: one variant, its three pieces bought.
    const Libro gruppi = LeggiLibro(aperti[3]);
    ASSERT_EQ(gruppi.numeroRighe(), 2) << gruppi.errore.toStdString();
    EXPECT_EQ(gruppi.testiRiga(2).value(0), QString::number(maglia));
    EXPECT_EQ(gruppi.testiRiga(2).value(4), QStringLiteral("3"));
    // Each grouped run asks one question, titled as shown.
    EXPECT_EQ(d.messaggi, QStringList({"STAMPA RAGGRUPPAMENTO", "STAMPA RAGGRUPPAMENTO"}));

    // Nothing listed, nothing printed.
    Digita(f.campo("Operatore:"), "NESSUNO");
    ASSERT_EQ(f.conteggio()->text(), QStringLiteral("0"));
    aperti.clear();
    for (const char* didascalia : {"&Stampa", ">> &Excel", "Raggruppa && Stampa"})
        Premi(f.pulsante(QString::fromUtf8(didascalia)));
    EXPECT_TRUE(aperti.isEmpty());

    FrmMov cassa;
    cassa.setOperCorrente(QStringLiteral("ANNA"));
    ApriFinestra(cassa);
    // The till list's print, with ANNA's two rows, gives one PDF.
    Premi(cassa.pulsante("&STAMPA"));
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_TRUE(aperti[0].endsWith(".pdf", Qt::CaseInsensitive));
}

TEST_F(Registro, OperatorListWithEveryCriterionEmptySaysSo)
{
    DialoghiScriptati d;
    FrmMov f;
    ApriFinestra(f);
    QWidget* data = f.campo("DATA:");
    data->setFocus(Qt::TabFocusReason);
    // End then twelve backspaces, more than the ten characters of a date, leave the field empty
    // whatever its content.
    QTest::keyClick(data, Qt::Key_End);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(data, Qt::Key_Backspace);
    // Return with the date empty and no other criterion gives the same refusal as Movime's FILTRA.
    QTest::keyClick(data, Qt::Key_Return);
    EXPECT_EQ(d.messaggi, QStringList{"INDICARE ALMENO UN CAMPO DI RICERCA"});
}

// A document's row is changed through the document: the browser names it and leaves the row,
// alone or in the whole list.
TEST_F(Registro, ADocumentsRowIsLeftToTheDocument)
{
    ASSERT_EQ(ScriviPassword(QStringLiteral("1234")), QString());
    // A document header with number 7, type FATTURA VENDITA and date 09/03/2026. The row below
    // carries 7/FV and is written at 08:00, so it lists first.
    Inserisci(QStringLiteral("IntRic"), {{"NrDoc", 7}, {"Tipo", "FATTURA VENDITA"}, {"DatDoc", QDate(2026, 3, 9)}, {"Ditta", "ROSSI"}});
    RegistraMovimento(riga("FATTURA VENDITA", "MAGLIA", maglia, 1, sessione().DataLavoro, "00", "7/FV", "ANNA", "08:00"));
    const int prima = giacenza(maglia, 0);
    Movime f;
    ApriFinestra(f);
    ASSERT_EQ(f.conteggio()->text(), QStringLiteral("4"));
    cella(f.griglia(), 0, "Codice", false);
    ASSERT_EQ(f.dettaglio("Nr registrazione:")->text(), QStringLiteral("7/FV"));
    // The warning names the document's type, number and header date.
    const QString avviso = QStringLiteral("IL MOVIMENTO APPARTIENE AL DOCUMENTO FATTURA VENDITA 7/FV DEL 09/03/2026: "
                                          "SI CORREGGE O SI ELIMINA DAL DOCUMENTO, NON DA QUI");
    {
        DialoghiScriptati d;
        accesso("1234");
        // The right password passes the prompt, and the row is still refused because it belongs to
        // the document.
        Premi(f.pulsante("&Elimina"));
        EXPECT_EQ(d.messaggi, QStringList{avviso});
    }
    {
        DialoghiScriptati d;
        d.rispondi(1);
        d.digita(QStringLiteral("99999"));
        Premi(f.pulsante("Elimina &Tutto"));
        // The third message, after the warning and the key prompt, is the same refusal. The whole
        // deletion is then dropped.
        EXPECT_EQ(d.messaggi.value(2), avviso);
    }
    // Nothing goes: neither the document row nor the four rows under 41, and the stock is
    // unchanged.
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("4"));
    EXPECT_EQ(righeRegistro("7/FV"), 1);
    EXPECT_EQ(righeRegistro("41"), 4);
    EXPECT_EQ(giacenza(maglia, 0), prima);
}

// A list of a year of a chain holds its rows' IDs and reads the rows a block at a time as the
// grid shows them: a shown grid has read a few blocks, not the list.
TEST(ModelloMovimentiPerIdTest, ReadsOnlyTheBlocksTheGridShows)
{
    constexpr int Righe = 20000;
    int letti = 0;
    // Stands in for the register read. It counts every ID asked for and returns no row for ID 5,
    // as if that row were deleted after the search.
    auto leggi = [&letti](const QList<qlonglong>& id) {
        QList<Movimento> righe;
        for (qlonglong n : id)
            if (n != 5) { // gone since the search
                Movimento m;
                m.ID = n;
                m.NR = QString::number(n);
                righe << m;
            }
        letti += int(id.size());
        return righe;
    };
    QWidget finestra;
    auto* modello = new ModelloMovimentiPerId({{"Nr", [](const Movimento& m) { return m.NR; }}}, leggi, nullptr);
    QTableView* griglia = GrigliaMovimenti(modello, &finestra);
    // A large grid shows many rows at once; the reads must still stay within the blocks the model
    // keeps.
    griglia->resize(1280, 1024);
    QList<qlonglong> id;
    for (int n = 1; n <= Righe; ++n)
        id << n;
    modello->imposta(id);
    finestra.show();
    griglia->scrollToBottom();
    // Lets the grid paint at its bottom, which is when rows are asked for.
    QApplication::processEvents();
    EXPECT_EQ(modello->rowCount(), Righe);
    EXPECT_GT(letti, 0);
    // At most RigheBlocco times BlocchiTenuti IDs read, far fewer than the 20000 listed.
    EXPECT_LE(letti, ModelloMovimentiPerId::RigheBlocco * ModelloMovimentiPerId::BlocchiTenuti);

    const auto nr = [&](int riga) { return modello->data(modello->index(riga, 0), Qt::DisplayRole).toString(); };
    EXPECT_EQ(nr(Righe - 1), QString::number(Righe));
    EXPECT_EQ(nr(0), QStringLiteral("1"));
    // The missing row shows empty, but the model still gives ID 5 for its position.
    EXPECT_EQ(nr(4), QString());
    EXPECT_EQ(modello->riga(4).ID, 5);
    // Removing a row moves every later one up, in the blocks in hand too.
    modello->rimuovi(2);
    EXPECT_EQ(nr(2), QStringLiteral("4"));
    EXPECT_EQ(nr(Righe - 2), QString::number(Righe));
    EXPECT_EQ(modello->riga(ModelloMovimentiPerId::RigheBlocco).NR, QString::number(ModelloMovimentiPerId::RigheBlocco + 2));
    EXPECT_EQ(modello->rowCount(), Righe - 1);
}

// Past several blocks of rows: the count, the current row's panel, the deletion, the
// recomputation and the whole list's deletion work on the list, not on the rows in hand; a row
// is shown as the register holds it when it comes into view.
TEST_F(Registro, ALongListReadsItsRowsAsTheyAreShown)
{
    ASSERT_EQ(ScriviPassword(QStringLiteral("1234")), QString());
    constexpr int Lunga = 1200;
    {
        // All 1200 rows are written in one transaction. At 23:00 they sort after the fixture's
        // three rows of the day, numbered L0000 to L1199.
        Transazione t;
        for (int i = 0; i < Lunga; ++i) {
            Movimento m = riga("VENDITA", "", 0, 1, sessione().DataLavoro, "00", "", "ANNA", "23:00");
            m.NR = QStringLiteral("L%1").arg(i, 4, 10, QChar(u'0'));
            m.Prezzo = Money::fromEuro(10);
            ScriviMovimento(m);
        }
        t.conferma();
    }
    Movime f;
    ApriFinestra(f);
    ASSERT_EQ(f.conteggio()->text(), QString::number(Lunga + 3));
    // The last row, 1202, is current: 1200 new rows plus the three of the fixture.
    EXPECT_EQ(f.griglia()->currentIndex().row(), Lunga + 2);
    EXPECT_EQ(f.dettaglio("Nr registrazione:")->text(), QStringLiteral("L1199"));

    // Changed behind the screen's back; row 0 is read again when it comes into view, so the panel
    // shows the new client.
    Esegui(QStringLiteral("UPDATE movimenti SET Cliente = 'ROSSI' WHERE NR = '41' AND CodArt = 'MAGLIA' AND Tipo = 'VENDITA'"));
    f.griglia()->setFocus();
    QTest::keyClick(f.griglia(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(f.griglia()->currentIndex().row(), 0);
    EXPECT_EQ(f.dettaglio("Nominativo:")->text(), QStringLiteral("ROSSI"));

    // Rows 0 to 2 are the fixture's, so row 700 is L0697.
    cella(f.griglia(), 700, "Codice", false);
    ASSERT_EQ(f.dettaglio("Nr registrazione:")->text(), QStringLiteral("L0697"));
    accesso("1234");
    Premi(f.pulsante("&Elimina"));
    EXPECT_EQ(f.conteggio()->text(), QString::number(Lunga + 2));
    // After deletion row 700 is still current and now holds the next row, L0698; the count drops
    // by one to 1202.
    EXPECT_EQ(f.griglia()->currentIndex().row(), 700);
    EXPECT_EQ(f.dettaglio("Nr registrazione:")->text(), QStringLiteral("L0698"));
    EXPECT_EQ(righeRegistro("L0697"), 0);

    accesso("1234");
    Premi(f.pulsante("Ricalcola   Totali Riga"));
    // All 1199 remaining L rows got 10 (price 10 times quantity 1), not only the current one. That
    // shows recomputation covers the whole list.
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM movimenti WHERE NR LIKE 'L%' AND Totale = ?"), {Money::fromEuro(10).toDb()}).toInt(),
              Lunga - 1);
    EXPECT_EQ(f.dettaglio("Totale:")->text(), QStringLiteral("10,00"));
    const QStringList totali = ColonnaGriglia(f.griglia(), "Totale");
    ASSERT_EQ(totali.size(), Lunga + 2);
    EXPECT_EQ(totali.last(), QStringLiteral("10,00"));
    // Row 1 is the skirt sale under 41, recomputed to 50 as in the shorter test.
    EXPECT_EQ(totali[1], QStringLiteral("50,00"));

    DialoghiScriptati d;
    d.rispondi(1);
    d.digita(QStringLiteral("99999"));
    Premi(f.pulsante("Elimina &Tutto"));
    EXPECT_EQ(f.conteggio()->text(), QStringLiteral("0"));
    // The whole list's deletion reaches every L row, not only the ones read into the grid.
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM movimenti WHERE NR LIKE 'L%'")).toInt(), 0);
}
