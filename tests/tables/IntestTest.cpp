/*
 * Tests the company header screen Intest end to end, through real clicks and keystrokes. It covers
 * filling the screen and saving to the intesta table, the ini file and the session, the questions
 * and refusals on saving, and the receipt-folder proposals. It also covers the counters frame, the
 * price recalculation and the input filters of numeric fields. The fixture's helpers bring a
 * field's tab up before touching it, as a clerk must, so tab handling is exercised too.
 * DialoghiScriptati records each message shown and answers it with what the test queued through
 * rispondi.
 */
#include "tests/support/StampaQt.h"
#include "accounts/PartitaIva.h"
#include "core/Ini.h"
#include "core/Money.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "tables/Azienda.h"
#include "tables/screens/Intest.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Most helpers find widgets by object name or through Intest's accessors and assert that they
// exist. A renamed control then fails at the step that needs it.
class SchermoIntest : public ArchivioDiProva {
protected:
    // The screen on the desk, as the clerk opens it.
    static void apri(Intest& f)
    {
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        // An active window lets keystrokes sent to the focus widget reach its fields.
        f.activateWindow();
        QApplication::setActiveWindow(&f);
    }
    // A mouse click on the button, its tab brought up first.
    static void premi(Intest& f, const QString& pulsante)
    {
        auto* b = f.findChild<QPushButton*>(pulsante);
        ASSERT_NE(b, nullptr) << pulsante.toStdString();
        // The button's tab is made current first, so the click reaches a button the clerk can see.
        inVista(f, b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A click on the option's round or square, wherever its row stretches to.
    static void clicOpzione(QAbstractButton* b)
    {
        // x is half the indicator's width plus one, so the click lands on the indicator, not on
        // the label or the stretch beside it. With a 16-pixel indicator, x is 9.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 1, b->height() / 2));
    }
    static void scegli(Intest& f, QButtonGroup* gruppo, int id)
    {
        inVista(f, gruppo->button(id));
        clicOpzione(gruppo->button(id));
        // Checked after the click, so a button that did not take the click fails here rather than
        // at save.
        ASSERT_TRUE(gruppo->button(id)->isChecked()) << id;
    }
    // Clicks the box when it is not as wanted.
    static void spunta(Intest& f, QCheckBox* casella, bool spuntata)
    {
        inVista(f, casella);
        // Clicking only on a difference makes the call idempotent: spunta(true) on a ticked box
        // leaves it ticked.
        if (casella->isChecked() != spuntata)
            clicOpzione(casella);
        ASSERT_EQ(casella->isChecked(), spuntata) << casella->objectName().toStdString();
    }
    QString ini(const char* sezione, const char* chiave)
    {
        return LeggiIni(fileIni(), QString::fromUtf8(sezione), QString::fromUtf8(chiave));
    }
    static void inVista(Intest& f, QWidget* w)
    {
        auto* schede = f.findChild<QTabWidget*>(QStringLiteral("Schede"));
        // The page holding w, when not current, is brought up through the tab bar, so the screen's
        // own tab-change handling runs as it does for a clerk.
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(w) && schede->currentIndex() != i)
                vaiAllaScheda(f, i);
    }
    // The clerk brings up the tab of the field, clicks into it and types over what it holds.
    static void digita(Intest& f, QWidget* campo, const QString& testo)
    {
        ASSERT_NE(campo, nullptr) << testo.toStdString();
        inVista(f, campo);
        // The mouse click gives the field focus; typing then goes to whatever took the focus.
        QTest::mouseClick(campo, Qt::LeftButton);
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        // Ctrl+A selects what the field holds, so the typed text replaces it rather than being
        // added to it.
        QTest::keyClick(fuoco, Qt::Key_A, Qt::ControlModifier);
        // A letter off the keyboard's plain keys ("ì") comes as its text, as a layout sends it.
        for (const QChar c : testo) {
            if (c.unicode() < 128) {
                QTest::keyClick(fuoco, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, fuoco, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, fuoco, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    static void vaiAllaScheda(Intest& f, int scheda)
    {
        QTabBar* barra = f.findChild<QTabWidget*>(QStringLiteral("Schede"))->tabBar();
        // Clicking the centre of the tab's rectangle changes tab as a user does.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(scheda).center());
    }
    static int schedaAttuale(Intest& f) { return f.findChild<QTabWidget*>(QStringLiteral("Schede"))->currentIndex(); }
    // intesta is read with no WHERE, since the tests expect it to hold at most one row, which
    // righeIntesta counts.
    QVariant intesta(const char* campo) { return Valore(QStringLiteral("SELECT %1 FROM intesta").arg(QString::fromLatin1(campo))); }
    int righeIntesta() { return Valore(QStringLiteral("SELECT COUNT(*) FROM intesta")).toInt(); }
    // A VAT number whose check digit is right.
    static QString partitaIvaGiusta()
    {
        const QString dieci = QStringLiteral("0123456789");
        // The ten digits are fixed and the check digit is computed, so the number passes the VAT
        // check by construction.
        return dieci + QString::number(*CifraControlloPartitaIva(dieci));
    }
};

} // namespace

TEST_F(SchermoIntest, AnEmptyCompanyIsFilledSavedAndReadBack)
{
    // Built before the screen, so every message the screen shows is recorded; none is expected
    // here.
    DialoghiScriptati dialoghi;
    {
        Intest f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("INTESTAZIONE AZIENDA"));
        EXPECT_EQ(f.campo("Intesta")->text(), QString());
        EXPECT_EQ(f.campo("Pw3")->text(), CodicePrezziPredefinito);
        // the bag line gets its defaults in the file as soon as the screen opens
        EXPECT_EQ(ini("BUSTA SPESA", "DESCRIZIONE"), QStringLiteral("SACCO RIUTIL.USO N/ALIM."));
        EXPECT_EQ(ini("BUSTA SPESA", "IMPORTO"), QStringLiteral("0,01"));

        apri(f);
        digita(f, f.campo("Intesta"), QStringLiteral("MODA ROSSI S.R.L."));
        digita(f, f.campo("Citta"), QStringLiteral("Forlì"));
        // A VAT number with the right check digit, so saving asks no question.
        digita(f, f.campo("Piva"), partitaIvaGiusta());
        digita(f, f.campo("I"), QStringLiteral("100"));
        digita(f, f.campo("ScontoFisso"), QStringLiteral("2,5"));
        digita(f, f.campo("R1"), QStringLiteral("80"));
        digita(f, f.campo("Sigla magazzino Ordini"), QStringLiteral("01"));
        digita(f, f.campo("% di massimo Sconto"), QStringLiteral("30"));
        // Typed with spaces around it; the ini file gets it trimmed.
        digita(f, f.campo("Server SMTP:"), QStringLiteral(" smtp.rossi.it "));
        spunta(f, f.casella("Listino"), true);
        spunta(f, f.casella("Kelo"), true);
        spunta(f, f.casella("Usa Arrotonda"), true);
        spunta(f, f.casella("3 decimali"), true);
        // Both decimal boxes are ticked, yet NrDec is 4 and the reopened screen ticks only 4
        // decimali.
        spunta(f, f.casella("4 decimali"), true);
        scegli(f, f.modelli(), 6);
        scegli(f, f.porte(), 99);
        scegli(f, f.porteTerminale(), 2);
        digita(f, f.campo("IPREG"), QStringLiteral(" 192.168.1.50 "));
        premi(f, QStringLiteral("Salva"));
        EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // Saving an empty company inserts exactly one intesta row.
    EXPECT_EQ(righeIntesta(), 1);
    EXPECT_EQ(intesta("Intesta").toString(), QStringLiteral("MODA ROSSI S.R.L."));
    EXPECT_EQ(intesta("NrDec").toInt(), 4);
    EXPECT_EQ(intesta("TipoReg").toInt(), 6);
    EXPECT_EQ(intesta("Comter").toInt(), 2);
    EXPECT_DOUBLE_EQ(intesta("ScontoFisso").toDouble(), 2.5);

    // The receipt path written to the ini file is the one proposed for model 6, trimmed.
    EXPECT_EQ(ini("MISURATORE FISCALE", "Codice"), QStringLiteral("6"));
    EXPECT_EQ(ini("MISURATORE FISCALE", "Porta"), QStringLiteral("99"));
    EXPECT_EQ(ini("MISURATORE FISCALE", "IP"), QStringLiteral("192.168.1.50"));
    EXPECT_EQ(ini("MISURATORE FISCALE", "Percorso"), CartellaScontrinoProposta(6, cartella()).trimmed());
    EXPECT_EQ(ini("EMAIL", "SMTP"), QStringLiteral("smtp.rossi.it"));
    EXPECT_EQ(ini("ARROTONDA", "S/N"), QStringLiteral("1"));
    EXPECT_EQ(ini("CASSA", "MAX"), QStringLiteral("30"));
    EXPECT_EQ(ini("PUNTO VENDITA", "Ordini"), QStringLiteral("01"));

    // The save itself updates the session, with no reopening.
    const Sessione& s = sessione();
    EXPECT_EQ(s.Decimali, 4);
    EXPECT_EQ(s.ModelloRegistratore, 6);
    EXPECT_EQ(s.PortaRegistratore, 99);
    EXPECT_EQ(s.IpRegistratore, QStringLiteral("192.168.1.50"));
    EXPECT_EQ(s.ScontoMassimo, 30);
    EXPECT_EQ(s.MagazzinoOrdini, QStringLiteral("01"));
    EXPECT_TRUE(s.UsaArrotonda);

    Intest f;
    EXPECT_EQ(f.campo("Intesta")->text(), QStringLiteral("MODA ROSSI S.R.L."));
    EXPECT_EQ(f.campo("Citta")->text(), QStringLiteral("Forlì"));
    EXPECT_EQ(f.campo("ScontoFisso")->text(), QStringLiteral("2,5"));
    EXPECT_EQ(f.campo("R1")->text(), QStringLiteral("80"));
    EXPECT_EQ(f.campo("I")->text(), QStringLiteral("100"));
    // The IP field shows the spaces as typed, while the ini file and the session hold the address
    // trimmed.
    EXPECT_EQ(f.campo("IPREG")->text(), QStringLiteral(" 192.168.1.50 "));
    EXPECT_TRUE(f.casella("Listino")->isChecked());
    EXPECT_TRUE(f.casella("Kelo")->isChecked());
    EXPECT_FALSE(f.casella("3 decimali")->isChecked());
    EXPECT_TRUE(f.casella("4 decimali")->isChecked());
    EXPECT_EQ(f.modelli()->checkedId(), 6);
    EXPECT_EQ(f.porte()->checkedId(), 99);
    EXPECT_EQ(f.porteTerminale()->checkedId(), 2);
    EXPECT_EQ(f.campo("% di massimo Sconto")->text(), QStringLiteral("30"));
}

TEST_F(SchermoIntest, AWrongVatNumberIsQuestionedButSaved)
{
    QString sbagliata = partitaIvaGiusta();
    // The right check digit is read off the valid number and replaced by the next one, with 9
    // wrapping to 0, so the check must fail.
    const int giusta = sbagliata.back().digitValue();
    sbagliata.back() = QChar(u'0' + (giusta + 1) % 10);
    DialoghiScriptati dialoghi;
    dialoghi.rispondi(2); // "NO"
    Intest f;
    apri(f);
    digita(f, f.campo("Piva"), sbagliata);
    premi(f, QStringLiteral("Salva"));
    // There is one question, naming the right digit, with SI and NO as its first buttons. The
    // wrong number is saved all the same after answer 2.
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(QStringLiteral("L'ultimo carattere dovrebbe essere: %1").arg(giusta)));
    EXPECT_EQ(dialoghi.didascalie[0].mid(0, 2), (QStringList{"SI", "NO"}));
    EXPECT_EQ(intesta("Piva").toString(), sbagliata);
}

TEST_F(SchermoIntest, ATextTooLongForItsColumnWritesNothing)
{
    DialoghiScriptati dialoghi;
    dialoghi.rispondi(1); // the empty VAT number is questioned first
    Intest f;
    apri(f);
    // The ini value before the save, to show that a refused save leaves the file alone too.
    const QString iniAperto = LeggiIni(fileIni(), "EMAIL", "SMTP");
    digita(f, f.campo("Intesta"), QStringLiteral("NEGOZIO"));
    digita(f, f.campo("Suff"), QStringLiteral("ABCD"));
    digita(f, f.campo("Server SMTP:"), QStringLiteral("smtp.nuovo.it"));
    premi(f, QStringLiteral("Salva"));
    // The size error comes last, after the VAT question, and names the field's caption and its
    // tab.
    EXPECT_EQ(dialoghi.messaggi.value(dialoghi.messaggi.size() - 1),
              QStringLiteral("Errore nella dimensione del campo: Sintetizzare o inserire il campo\n"
                             "Suffisso Fattura (max 3 car) nella scheda Documenti"));
    // Nothing reaches intesta or the ini file, and the dialog is not accepted.
    EXPECT_EQ(righeIntesta(), 0);
    EXPECT_EQ(LeggiIni(fileIni(), "EMAIL", "SMTP"), iniAperto);
    EXPECT_NE(f.result(), QDialog::Accepted);

    // shortened, the same save goes through
    dialoghi.rispondi(1);
    // The second save asks the VAT question again, which is why a new answer is queued first.
    digita(f, f.campo("Suff"), QStringLiteral("ABC"));
    premi(f, QStringLiteral("Salva"));
    EXPECT_EQ(intesta("Suff").toString(), QStringLiteral("ABC"));
}

TEST_F(SchermoIntest, ChoosingAModelProposesItsReceiptFolder)
{
    Intest f;
    apri(f);
    for (int modello = 0; modello < 8; ++modello) {
        SCOPED_TRACE(modello);
        // The field is reset each time, so a path that is kept reads "/resta/".
        digita(f, f.campo("Percorso Scontrino:"), QStringLiteral("/resta/"));
        scegli(f, f.modelli(), modello);
        // Model 1 proposes a folder under the test folder, and models 4 to 7 the Multidriver
        // folder. Models 0, 2 and 3 leave the path as typed.
        const QString atteso = modello == 1 ? cartella() + "FseDrivers/Engine/R002410/tickets/1/"
            : modello >= 4 ? cartella() + "Multidriver/" : QStringLiteral("/resta/");
        EXPECT_EQ(f.campo("Percorso Scontrino:")->text(), atteso);
        // Choosing a model updates the session at once, before any save.
        EXPECT_EQ(sessione().ModelloRegistratore, modello);
        EXPECT_EQ(sessione().PercorsoScontrino, atteso);
    }
}

TEST_F(SchermoIntest, CountersAreSavedFromTheirFrameAndWrongNumbersRefused)
{
    DialoghiScriptati dialoghi;
    Intest f;
    apri(f);
    EXPECT_EQ(f.didascaliaContatore(2)->text(), QStringLiteral("Scontrino:"));
    spunta(f, f.casella("PrimaCasa"), true);
    // PrimaCasa changes the caption of counter 2, and unticking it puts the caption back.
    EXPECT_EQ(f.didascaliaContatore(2)->text(), QStringLiteral("Ft.Iva Agev."));
    spunta(f, f.casella("PrimaCasa"), false);
    EXPECT_EQ(f.didascaliaContatore(2)->text(), QStringLiteral("Scontrino:"));

    // Digits are all the field takes: a number too long for any counter is what can go wrong.
    digita(f, f.contatore(3), QStringLiteral("41"));
    digita(f, f.contatore(4), QStringLiteral("99999999999999999999"));
    // The valid 41 is not written either: one refused number stops the whole save.
    premi(f, QStringLiteral("SALVA NUMERI"));
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    // The message names the counter by its caption and quotes the number typed.
    EXPECT_TRUE(dialoghi.messaggi[0].contains(QStringLiteral("Fattura A:")));
    EXPECT_TRUE(dialoghi.messaggi[0].contains(QStringLiteral("99999999999999999999")));
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM NumDoc")).toInt(), 0);

    digita(f, f.contatore(4), QStringLiteral("7"));
    premi(f, QStringLiteral("SALVA NUMERI"));
    EXPECT_EQ(Valore(QStringLiteral("SELECT NumD FROM NumDoc")).toInt(), 41);
    EXPECT_EQ(Valore(QStringLiteral("SELECT NumF FROM NumDoc")).toInt(), 7);

    // the rental counter overwrites the company's rental number on the next opening
    Intest riaperta;
    // The reopened screen reads the counters back from NumDoc.
    EXPECT_EQ(riaperta.contatore(3)->text(), QStringLiteral("41"));
    EXPECT_EQ(riaperta.contatore(13)->text(), QStringLiteral("0"));
}

TEST_F(SchermoIntest, RicalcolaAppliesTheStandardMarkUpsToTheCurrentArticles)
{
    // Both rounding settings are tried, each time on a freshly inserted article.
    for (const bool arrotonda : {false, true}) {
        SCOPED_TRACE(arrotonda);
        Esegui(QStringLiteral("DELETE FROM anag"));
        Inserisci("anag", {{"Codice", "MAGLIA"}, {"Iva", 22.0}, {"Acquisto", Money::fromEuro(10).toDb()},
                           {"V1Iva", Money::fromEuro(20).toDb()}, {"V2Iva", Money::fromEuro(30).toDb()}}, "CodBarre");
        DialoghiScriptati dialoghi;
        Intest f;
        apri(f);
        digita(f, f.campo("R1"), QStringLiteral("100"));
        spunta(f, f.casella("Usa Arrotonda"), arrotonda);

        // With no article current, the recalculation changes nothing even when the question is
        // answered with 1.
        DimenticaArticoliTrovati();
        dialoghi.rispondi(1);
        premi(f, QStringLiteral("Ricalcola"));
        EXPECT_EQ(Money::fromDb(Valore("SELECT V1Iva FROM anag")), Money::fromEuro(20)) << "nothing current, nothing changed";

        CaricaArticolo(QStringLiteral("MAGLIA"));
        dialoghi.rispondi(2); // "ANNULLA"
        premi(f, QStringLiteral("Ricalcola"));
        EXPECT_EQ(Money::fromDb(Valore("SELECT V1Iva FROM anag")), Money::fromEuro(20));

        dialoghi.rispondi(1);
        premi(f, QStringLiteral("Ricalcola"));
        // 10 bought plus the 100 % typed in R1 gives 20 net, and × 1,22 gives 24,40. With Usa
        // Arrotonda ticked the test expects 24,50. V2Iva keeps 30.
        EXPECT_EQ(Money::fromDb(Valore("SELECT V1Iva FROM anag")), Money::fromCents(arrotonda ? 2450 : 2440));
        EXPECT_EQ(Money::fromDb(Valore("SELECT V2Iva FROM anag")), Money::fromEuro(30));
    }
}

TEST_F(SchermoIntest, APrinterThatIsNotInstalledIsKeptButFlagged)
{
    DialoghiScriptati dialoghi;
    dialoghi.rispondi(1);
    Intest f;
    apri(f);
    EXPECT_EQ(f.avvisoStampante()->text(), QString());
    digita(f, f.stampanteRicevute(), QStringLiteral("EPSON TM-T20 SCOMPARSA"));
    // A name no installed printer has brings up the warning at once, before saving.
    EXPECT_FALSE(f.avvisoStampante()->text().isEmpty());
    premi(f, QStringLiteral("Salva"));
    EXPECT_EQ(intesta("StampRic").toString(), QStringLiteral("EPSON TM-T20 SCOMPARSA"));
    EXPECT_EQ(LeggiIni(fileIni(), "STAMPA TICKET", "Stampante"), QStringLiteral("EPSON TM-T20 SCOMPARSA"));
    Intest riaperta;
    // On reopening, the name is kept in the list and flagged again.
    EXPECT_EQ(riaperta.stampanteRicevute()->currentText(), QStringLiteral("EPSON TM-T20 SCOMPARSA"));
    EXPECT_FALSE(riaperta.avvisoStampante()->text().isEmpty());
}

TEST_F(SchermoIntest, ATextTooLongIsNamedAndItsTabBroughtUp)
{
    // Each field is given a text longer than its column takes, with the caption and tab its
    // message must name.
    const struct { const char* campo; int lunghezza; const char* didascalia; int scheda; const char* nomeScheda; } casi[] = {
        {"Prov", 6, "Prov.:", 0, "Azienda"},
        {"Suff", 4, "Suffisso Fattura (max 3 car)", 1, "Documenti"},
        {"IPREG", 51, "IP Reg.Cassa:", 2, "Registratore di Cassa"},
        {"Pw3", 13, "Codice corrispondente:", 4, "Prezzi"},
    };
    // Tab 3 holds none of these fields, so the save itself has to bring the field's tab back.
    const int postazione = 3;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        DialoghiScriptati dialoghi;
        dialoghi.rispondi(1); // the empty VAT number is questioned first
        Intest f;
        apri(f);
        QLineEdit* campo = f.campo(QString::fromLatin1(c.campo));
        digita(f, campo, QString(c.lunghezza, u'X'));
        EXPECT_EQ(schedaAttuale(f), c.scheda);
        vaiAllaScheda(f, postazione);
        ASSERT_EQ(schedaAttuale(f), postazione);
        premi(f, QStringLiteral("Salva"));
        // The VAT question comes first, then the size error.
        ASSERT_EQ(dialoghi.messaggi.size(), 2);
        EXPECT_EQ(dialoghi.messaggi[1], QStringLiteral("%1\n%2 nella scheda %3").arg(AvvisoCampoTroppoLungo, QString::fromUtf8(c.didascalia),
                                                                                     QString::fromUtf8(c.nomeScheda)));
        EXPECT_EQ(schedaAttuale(f), c.scheda);
        EXPECT_EQ(f.focusWidget(), campo);
        // The whole text is selected, so the clerk's next typing replaces it.
        EXPECT_EQ(campo->selectedText(), campo->text());
        EXPECT_EQ(righeIntesta(), 0);
        EXPECT_NE(f.result(), QDialog::Accepted);
    }
}

TEST_F(SchermoIntest, NumericFieldsTakeDigitsAndOneDecimalCommaOnly)
{
    Intest f;
    apri(f);
    // Letters, signs and spaces are dropped, and a point becomes a comma. A second separator is
    // dropped, so "a1-2.5,7 x" keeps 1, 2, comma, 5, 7. NPar takes no comma at all.
    const struct { const char* campo; const char* digitato; const char* atteso; } casi[] = {
        {"ScontoFisso", "a1-2.5,7 x", "12,57"},
        {"R1", "+8 0%", "80"},
        {"R4", ",5", ",5"},
        {"% di massimo Sconto", "30.", "30,"},
        {"Importo Busta Spesa:", "0.50E", "0,50"},
        {"NPar", "12,5-", "125"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        QLineEdit* campo = f.campo(QString::fromUtf8(c.campo));
        ASSERT_NE(campo, nullptr);
        digita(f, campo, QString::fromUtf8(c.digitato));
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.atteso));
    }
    // Counter fields take digits only: "4a1.,-" keeps 41.
    for (int codice : {0, 2, 3, 4, 5, 7, 8, 9, 13}) {
        SCOPED_TRACE(codice);
        digita(f, f.contatore(codice), QStringLiteral("4a1.,-"));
        EXPECT_EQ(f.contatore(codice)->text(), QStringLiteral("41"));
    }
    // text fields stay free
    digita(f, f.campo("Cap"), QStringLiteral("47-121"));
    EXPECT_EQ(f.campo("Cap")->text(), QStringLiteral("47-121"));
}
