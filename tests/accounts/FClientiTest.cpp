/*
 * Drives the FClienti partner screen through its widgets on ArchivioDiProva's archive. The archive
 * holds four partners of different types, towns and cards, all with one valid VAT number.
 * DialoghiScriptati records the messages shown and gives scripted answers by button number.
 * FinestreModali records the modal windows opened and closes them without a choice. The tests
 * cover the Enter path through the form, moving along the list, saving with VAT warnings, the type
 * filters, deleting, a too-wide postcode, the searches, the town lookup, the privacy form and
 * account card, and printing the window.
 */
#include "tests/support/StampaQt.h"
#include "accounts/PartitaIva.h"
#include "accounts/screens/FClienti.h"
#include "core/Money.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "pdf/ApriDocumento.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/FinestreModali.h"
#include "tests/support/Impiegato.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Four partners in name order: a customer in Forlì, a customer whose name holds 80492, a
// supplier in Cesena, and one that is both, with the loyalty card 80492.
class SchermoClienti : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        Esegui(QStringLiteral("INSERT INTO intesta (Intesta) VALUES (?)"), {QStringLiteral("MODA ROSSI S.R.L.")});
        partner("ALFA SRL", "C", "47121", "Forlì", "FC", "");
        partner("BAR 80492", "C", "47121", "Forlì Centro", "FC", "");
        partner("BETA SPA", "F", "47521", "Cesena", "FC", "");
        partner("GAMMA SNC", "X", "47921", "Rimini", "RN", "80492");
    }
    static void partner(const char* nome, const char* tipo, const char* cap, const char* citta, const char* prov,
                        const char* fidelity)
    {
        Inserisci(QStringLiteral("Clienti"), {{"Nominativo", QString::fromUtf8(nome)},
                                              {"Tipo", QString::fromUtf8(tipo)},
                                              {"Cap", QString::fromUtf8(cap)},
                                              {"Citta", QString::fromUtf8(citta)},
                                              {"Prov", QString::fromUtf8(prov)},
                                              {"PIva", partitaIvaGiusta()},
                                              {"Fidelity", QString::fromUtf8(fidelity)}});
    }
    static QString partitaIvaGiusta()
    {
        // Ten digits plus the check digit CifraControlloPartitaIva computes, so stored partners
        // raise no VAT warning when saved.
        const QString dieci = QStringLiteral("0123456789");
        return dieci + QString::number(*CifraControlloPartitaIva(dieci));
    }

    // The clerk enters the field (which selects what it holds), types over it and presses Enter.
    static void digita(QLineEdit* campo, const QString& testo)
    {
        ASSERT_NE(campo, nullptr) << testo.toStdString();
        campo->setFocus(Qt::TabFocusReason);
        // Entering the field selects what it holds, so Backspace clears it and an empty text
        // leaves the field empty.
        if (testo.isEmpty())
            QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    static QString ditta(const FClienti& f) { return f.campo("Ditta:")->text(); }
    static QStringList nomi(const FClienti& f)
    {
        QStringList n;
        for (const Cliente& c : f.elenco())
            n << c.Nominativo;
        return n;
    }
    static QVariant colonna(const QString& nome, const char* campo)
    {
        // The column name is put into the query text and the partner's name is bound as a
        // parameter.
        return Valore(QStringLiteral("SELECT %1 FROM Clienti WHERE Nominativo = ?").arg(QString::fromLatin1(campo)), {nome});
    }
    static int partners() { return Valore(QStringLiteral("SELECT COUNT(*) FROM Clienti")).toInt(); }
};

} // namespace

TEST_F(SchermoClienti, EnterFollowsTheFormToTheBankAndTheTypeAndTheScreenFits)
{
    Inserisci(QStringLiteral("pagam"), {{"Descr", "RIMESSA DIRETTA"}});
    Inserisci(QStringLiteral("banca"), {{"Codice", "CARISP"}});
    DialoghiScriptati d;
    // Enter on the postcode and the town offers the known towns: closed without a choice.
    FinestreModali finestre;
    FClienti f;
    ApriFinestra(f);
    // ControlliFuoriSchermo lists the controls that do not fit a screen of that size; for every
    // size in Schermi it must be empty.
    for (const QSize& schermo : Schermi)
        EXPECT_EQ(ControlliFuoriSchermo(f, schermo), QStringList()) << schermo.width() << " x " << schermo.height();
    f.campo("Ditta:")->setFocus(Qt::TabFocusReason);
    QStringList percorso;
    // At most 26 Enters, one per expected stop, so a loop that never reaches option "C" still
    // ends.
    for (int i = 0; i < 26; ++i) {
        // The window's own focus: the town chooser, once closed, may leave no window active.
        QWidget* w = f.focusWidget();
        ASSERT_NE(w, nullptr) << percorso.join(u' ').toStdString();
        QWidget* tasti = w;
        // Inside a combo box the focus is on its editor, so the caption is read from the combo box
        // itself, while keys still go to the editor.
        if (qobject_cast<QComboBox*>(w->parentWidget()))
            w = w->parentWidget();
        percorso << w->accessibleName();
        if (w->accessibleName() == QStringLiteral("C"))
            break;
        QTest::keyClick(tasti, Qt::Key_Return);
    }
    const QStringList atteso = {"Ditta:", "Titolare:", "Indirizzo:", "Cap:", "N.Listino:", "Citta:", "Prov:", "Fidelity:",
                                "P. Iva:", "C. F.:", "Sconto:", "+", "Telefono:", "Telefono 2:", "Telefono 3:", "Cellulare:",
                                "Cellulare 2:", "Fax:", "E-mail:", "Sito:", "Destinaz.:", "Destinaz. 2:", "Pagam.:", "Banca:",
                                "Note:", "C"};
    EXPECT_EQ(percorso, atteso);
}

TEST_F(SchermoClienti, MovesAlongTheListStoppingAtTheEndsAndByGridClick)
{
    DialoghiScriptati d;
    FClienti f;
    ApriFinestra(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Clienti/Fornitori"));
    EXPECT_EQ(nomi(f), QStringList({"ALFA SRL", "BAR 80492", "BETA SPA", "GAMMA SNC"}));
    EXPECT_EQ(ditta(f), QStringLiteral("ALFA SRL"));
    EXPECT_EQ(f.campo("Citta:")->text(), QStringLiteral("Forlì"));
    EXPECT_TRUE(f.opzione("C")->isChecked());

    // "<" on the first partner and ">" on the last stay where they are; "<<" and ">>" jump to the
    // ends.
    const struct { const char* pulsante; const char* ditta; } passi[] = {
        {"<", "ALFA SRL"}, {">", "BAR 80492"}, {">", "BETA SPA"}, {">>", "GAMMA SNC"},
        {">", "GAMMA SNC"}, {"<", "BETA SPA"}, {"<<", "ALFA SRL"},
    };
    for (const auto& p : passi) {
        Premi(f.pulsante(QString::fromLatin1(p.pulsante)));
        EXPECT_EQ(ditta(f), QString::fromUtf8(p.ditta)) << p.pulsante;
    }
    Premi(f.pulsante(">>"));
    EXPECT_TRUE(f.opzione("C/F")->isChecked());
    EXPECT_EQ(f.campo("Fidelity:")->text(), QStringLiteral("80492"));

    QTableView* g = f.griglia();
    // A click on row 2 of the grid shows that partner: corrente turns 2 and the supplier option is
    // checked.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 0)).center());
    EXPECT_EQ(ditta(f), QStringLiteral("BETA SPA"));
    EXPECT_EQ(f.corrente(), 2);
    EXPECT_TRUE(f.opzione("F")->isChecked());
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
}

TEST_F(SchermoClienti, ANewPartnerTypedIsStoredWhateverTheVatNumberWarningIsAnswered)
{
    DialoghiScriptati d;
    FClienti f;
    ApriFinestra(f);
    Premi(f.pulsante("NUOVO"));
    EXPECT_EQ(ditta(f), QString());
    EXPECT_FALSE(f.opzione("C")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Ditta:"));

    // Entries go in by caption, including the rental fields. "0,012" uses a decimal comma and must
    // be stored as 120 units, while "45.5" becomes 4550 cents.
    const std::pair<const char*, const char*> campi[] = {
        {"Ditta:", "DELTA MODA"}, {"Titolare:", "Rosa Bianchi"}, {"Indirizzo:", "Via Emilia 1"},
        {"Cap:", "47032"}, {"Citta:", "Bertinoro"}, {"Prov:", "FC"}, {"N.Listino:", "2"},
        {"Telefono 2:", "0543 1234"}, {"E-mail:", "delta@esempio.it"}, {"Sconto:", "10"}, {"+", "5.5"},
        {"Destinaz. 2:", "Magazzino"}, {"Note:", " paga a 30 gg "}, {"Dt Lettura:", "15/01/2026"},
        {"Canone", "45.5"}, {"Costo Copia BN", "0,012"}, {"Contatore BN", "1200"}, {"Copie incluse CLR 2", "300"},
    };
    for (const auto& [etichetta, testo] : campi)
        digita(f.campo(QString::fromUtf8(etichetta)), QString::fromUtf8(testo));
    Premi(f.opzione("C"));
    Premi(f.opzione("Noleggio"));
    Premi(f.opzione("Mensile"));
    // The partner was given no VAT number, so the length warning comes. The NO answer (button 2)
    // still leaves the partner saved.
    d.rispondi(2);
    Premi(f.pulsante("SALVA"));

    ASSERT_EQ(d.messaggi.size(), 1);
    EXPECT_TRUE(d.messaggi[0].startsWith("Il numero dei caratteri della Partita IVA non corrisponde")) << d.messaggi[0].toStdString();
    EXPECT_EQ(d.didascalie[0].mid(0, 2), QStringList({"SI", "NO"}));
    const QString nome = QStringLiteral("DELTA MODA");
    EXPECT_EQ(colonna(nome, "Tipo").toString(), QStringLiteral("C"));
    EXPECT_EQ(colonna(nome, "Titol").toString(), QStringLiteral("Rosa Bianchi"));
    EXPECT_EQ(colonna(nome, "Citta").toString(), QStringLiteral("Bertinoro"));
    EXPECT_EQ(colonna(nome, "List").toInt(), 2);
    EXPECT_EQ(colonna(nome, "Tel2").toString(), QStringLiteral("0543 1234"));
    EXPECT_EQ(colonna(nome, "Dest2").toString(), QStringLiteral("Magazzino"));
    // The blanks typed around the note are trimmed away before storing.
    EXPECT_EQ(colonna(nome, "Note").toString(), QStringLiteral("paga a 30 gg"));
    EXPECT_DOUBLE_EQ(colonna(nome, "Sconto2").toDouble(), 5.5);
    EXPECT_EQ(colonna(nome, "Noleggio").toInt(), 1);
    EXPECT_EQ(colonna(nome, "Periodo").toString(), QStringLiteral("M"));
    EXPECT_EQ(LeggiData(colonna(nome, "DataLettura")), QDate(2026, 1, 15));
    EXPECT_EQ(Money::fromDb(colonna(nome, "Canon")), Money::fromCents(4550));
    EXPECT_EQ(Money::fromDb(colonna(nome, "CostoB")).units(), 120);
    EXPECT_EQ(colonna(nome, "ContatB").toInt(), 1200);
    EXPECT_EQ(colonna(nome, "CopieC1").toInt(), 300);
    // The saved partner is the one shown, in its place in the list.
    EXPECT_EQ(nomi(f).value(f.corrente()), nome);
    EXPECT_EQ(f.campo("Costo Copia BN")->text(), QStringLiteral("0,012"));

    // Saving again changes the same row; the warning comes only for a wrong number.
    QString sbagliata = partitaIvaGiusta();
    // The last digit is moved up by one, wrapping 9 to 0, so the check digit is always wrong. The
    // warning must show the right one.
    sbagliata.back() = QChar(u'0' + (sbagliata.back().digitValue() + 1) % 10);
    const struct { QString piva; const char* avviso; } casi[] = {
        {partitaIvaGiusta(), nullptr},
        {sbagliata, "L'ultimo carattere dovrebbe essere: "},
    };
    for (const auto& c : casi) {
        d.messaggi.clear();
        if (c.avviso)
            d.rispondi(2);
        digita(f.campo("P. Iva:"), c.piva);
        Premi(f.pulsante("SALVA"));
        if (c.avviso) {
            ASSERT_EQ(d.messaggi.size(), 1);
            EXPECT_TRUE(d.messaggi[0].contains(QString::fromUtf8(c.avviso) + partitaIvaGiusta().back())) << d.messaggi[0].toStdString();
        } else {
            EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
        }
        EXPECT_EQ(colonna(nome, "PIva").toString(), c.piva);
        // Each save updates DELTA MODA's row: the count stays at the four partners plus this one.
        EXPECT_EQ(partners(), 5);
    }
}

TEST_F(SchermoClienti, BothTypesStoreXListedUnderEntrambiOnly)
{
    DialoghiScriptati d;
    FClienti f;
    ApriFinestra(f);
    Premi(f.opzione("C/F"));
    Premi(f.pulsante("SALVA"));
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
    // C/F on ALFA SRL stores "X".
    EXPECT_EQ(colonna(QStringLiteral("ALFA SRL"), "Tipo").toString(), QStringLiteral("X"));

    // From here ALFA SRL and GAMMA SNC are both X, so CLIENTI lists only BAR 80492 and FORNITORI
    // only BETA SPA. ENTRAMBI brings back all four.
    Premi(f.pulsante("CLIENTI"));
    EXPECT_EQ(nomi(f), QStringList{"BAR 80492"});
    EXPECT_EQ(ditta(f), QStringLiteral("BAR 80492"));
    Premi(f.pulsante("FORNITORI"));
    EXPECT_EQ(nomi(f), QStringList{"BETA SPA"});
    Premi(f.pulsante("ENTRAMBI"));
    EXPECT_EQ(nomi(f), QStringList({"ALFA SRL", "BAR 80492", "BETA SPA", "GAMMA SNC"}));
}

TEST_F(SchermoClienti, DeletingAsksFirstThenShowsTheNextOrTheLast)
{
    DialoghiScriptati d;
    FClienti f;
    ApriFinestra(f);
    Premi(f.pulsante(">"));
    // Answer 2 (NO) keeps the partner and leaves BAR 80492 on screen.
    d.rispondi(2);
    Premi(f.pulsante("ELIMINA"));
    EXPECT_EQ(d.messaggi, QStringList{"Elimino il cliente ?"});
    EXPECT_EQ(d.didascalie[0].mid(0, 2), QStringList({"SI", "NO"}));
    EXPECT_EQ(partners(), 4);
    EXPECT_EQ(ditta(f), QStringLiteral("BAR 80492"));

    // Answer 1 deletes it, and the partner that followed, BETA SPA, takes its place.
    d.rispondi(1);
    Premi(f.pulsante("ELIMINA"));
    EXPECT_EQ(partners(), 3);
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM Clienti WHERE Nominativo = 'BAR 80492'")).toInt(), 0);
    EXPECT_EQ(ditta(f), QStringLiteral("BETA SPA"));

    Premi(f.pulsante(">>"));
    // With the last partner gone, the new last one is shown, at index 1 of the two left.
    d.rispondi(1);
    Premi(f.pulsante("ELIMINA"));
    EXPECT_EQ(nomi(f), QStringList({"ALFA SRL", "BETA SPA"}));
    EXPECT_EQ(ditta(f), QStringLiteral("BETA SPA"));
    EXPECT_EQ(f.corrente(), 1);
}

TEST_F(SchermoClienti, ATooLongPostcodeIsRefusedNamingItsField)
{
    DialoghiScriptati d;
    FClienti f;
    ApriFinestra(f);
    Premi(f.pulsante("NUOVO"));
    digita(f.campo("Ditta:"), QStringLiteral("DELTA MODA"));
    // A valid VAT number keeps the VAT warning away, so the only message is the refusal.
    digita(f.campo("P. Iva:"), partitaIvaGiusta());
    digita(f.campo("Cap:"), QStringLiteral("471210"));
    Premi(f.pulsante("SALVA"));
    ASSERT_EQ(d.messaggi.size(), 1);
    // The message names the field by its caption, focus goes back to it, and the typed form is
    // kept with nothing inserted.
    EXPECT_EQ(d.messaggi[0], AvvisoCampoTroppoLungo + QStringLiteral("\nCap:"));
    EXPECT_EQ(partners(), 4);
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Cap:"));
    EXPECT_EQ(ditta(f), QStringLiteral("DELTA MODA"));
}

TEST_F(SchermoClienti, SearchingDigitsFindsTheLoyaltyCardOtherTextTheName)
{
    DialoghiScriptati d;
    FClienti f;
    ApriFinestra(f);
    QLineEdit* ricerca = f.findChild<QLineEdit*>(QStringLiteral("RICERCA:"));
    ASSERT_NE(ricerca, nullptr);
    EXPECT_EQ(ricerca->accessibleName(), QStringLiteral("RICERCA:"));
    // Digits find the card's holder, GAMMA SNC, not BAR 80492 whose name holds them. A key found
    // nowhere leaves BETA SPA shown. An empty key goes back to the first partner.
    const std::pair<const char*, const char*> casi[] = {
        {"80492", "GAMMA SNC"}, {"bet", "BETA SPA"}, {"NESSUNO", "BETA SPA"}, {"", "ALFA SRL"},
    };
    for (const auto& [testo, atteso] : casi) {
        digita(ricerca, QString::fromUtf8(testo));
        EXPECT_EQ(ditta(f), QString::fromUtf8(atteso)) << testo;
    }
    // The search window picks the only partner the key names and the list goes to it.
    digita(ricerca, QStringLiteral("Cesena"));
    Premi(f.pulsante("RICERCA"));
    EXPECT_EQ(ditta(f), QStringLiteral("BETA SPA"));
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
}

TEST_F(SchermoClienti, EnterOnTownOrPostcodeOffersTheKnownTowns)
{
    DialoghiScriptati d;
    FClienti f;
    ApriFinestra(f);
    Premi(f.pulsante("NUOVO"));
    // "ces" completes to Cesena and fills its postcode and province, then focus moves on to Prov.
    digita(f.campo("Citta:"), QStringLiteral("ces"));
    EXPECT_EQ(f.campo("Cap:")->text(), QStringLiteral("47521"));
    EXPECT_EQ(f.campo("Citta:")->text(), QStringLiteral("Cesena"));
    EXPECT_EQ(f.campo("Prov:")->text(), QStringLiteral("FC"));
    EXPECT_EQ(QApplication::focusWidget(), f.campo("Prov:"));

    // Two towns share the postcode: the clerk chooses (here closes the window without choosing).
    FinestreModali finestre;
    // 47121 belongs to both Forlì and Forlì Centro, so SceltaCom opens. Closed without a choice,
    // the town stays Cesena.
    digita(f.campo("Cap:"), QStringLiteral("47121"));
    EXPECT_EQ(finestre.aperte, QStringList{"SceltaCom"});
    EXPECT_EQ(f.campo("Citta:")->text(), QStringLiteral("Cesena"));
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
}

TEST_F(SchermoClienti, PrivacyFormAndAccountCardNeedAPartnerOnScreen)
{
    DialoghiScriptati d;
    QStringList aperti;
    // Documents are recorded instead of opened; the previous opener is put back at the end.
    const Apritore prima = ImpostaApriDocumento([&aperti](const QString& percorso) {
        aperti << percorso;
        return true;
    });
    {
        FClienti f;
        ApriFinestra(f);
        Premi(f.pulsante("STAMPA MODULO PRIVACY"));
        EXPECT_EQ(f.pulsante("STAMPA MODULO PRIVACY")->toolTip(), QStringLiteral("STAMPA MODULO PRIVACY"));
        ASSERT_EQ(aperti.size(), 1) << d.messaggi.join(u'|').toStdString();
        EXPECT_TRUE(QFileInfo(aperti[0]).size() > 0) << aperti[0].toStdString();
        // With no account-card action connected, the button only shows a message naming it.
        Premi(f.pulsante("SCHEDA CONTABILE"));
        ASSERT_EQ(d.messaggi.size(), 1);
        EXPECT_TRUE(d.messaggi[0].contains(QStringLiteral("SCHEDA CONTABILE")));

        QString scheda;
        f.collegaSchedaContabile([&scheda](const QString& nome) { scheda = nome; });
        Premi(f.pulsante("SCHEDA CONTABILE"));
        EXPECT_EQ(scheda, QStringLiteral("ALFA SRL"));

        scheda.clear();
        // A blank new partner has no partner on screen, so neither action runs and no further
        // message appears.
        Premi(f.pulsante("NUOVO"));
        Premi(f.pulsante("STAMPA MODULO PRIVACY"));
        Premi(f.pulsante("SCHEDA CONTABILE"));
        EXPECT_EQ(aperti.size(), 1);
        EXPECT_EQ(scheda, QString());
        EXPECT_EQ(d.messaggi.size(), 1);
    }
    ImpostaApriDocumento(prima);
}

TEST_F(SchermoClienti, ThePictureOfTheWindowPrintsOnAPrinter)
{
    DialoghiScriptati d;
    FClienti f;
    ApriFinestra(f);
    const QString file = cartella() + QStringLiteral("/finestra.pdf");
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(file);
    // The window is drawn into a PDF file, which must start with the PDF header and run past 10000
    // bytes.
    ASSERT_TRUE(f.stampaSu(stampante));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 10000);
}
