/*
 * Drives the main menu window through its buttons over a test shop of three warehouses: title,
 * date, store button, notes, and which screens open modally, beside the menu, or only as a
 * message. The fixture seeds the company row and a working date; helpers insert notes, read the
 * note list back and press buttons by caption or object name. A plain test checks how advancing
 * the store number runs through the warehouse list. The last test cuts the database under several
 * screens and checks the RIPROVA/ANNULLA question, that nothing is left half-built, and that
 * reconnecting restores the indicator and lets the action be repeated.
 */
#include "tests/support/StampaQt.h"
#include "app/Menu.h"
#include "app/screens/FormMenu.h"
#include "core/Ini.h"
#include "db/Database.h"
#include "pos/screens/RegCassa.h"
#include "stock/screens/Scetag.h"
#include "tables/screens/GestMatr.h"
#include "tables/screens/Intest.h"
#include "tables/screens/SceltaTabella.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/FinestreModali.h"
#include "tests/support/NegozioDiProva.h"
#include "tests/ui/ErroreAttraversoQt.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <iterator>

namespace {

// The menu over a shop of three stores with its company record.
class Menu : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // Three warehouses, 00, 01 and 02, which the store button goes round.
        creaMagazzini({"00", "01", "02"});
        // A company row with 3 decimals; the opening test expects Decimali to be read from it.
        Esegui(QStringLiteral("INSERT INTO intesta (Intesta, NrDec) VALUES ('MODA', 3)"));
        // 13 December 2026 is a Sunday, which the menu is expected to spell out as its date.
        sessione().DataLavoro = QDate(2026, 12, 13);
    }
    // Adds a post-it note, with the date stored in column ID.
    static void nota(const QDate& data, const QString& testo)
    {
        Inserisci(QStringLiteral("postit"), {{"ID", data}, {"Note", testo}}, QStringLiteral("Riga"));
    }
    // Texts of the note list, top to bottom.
    static QStringList righe(const FormMenu& menu)
    {
        QStringList elenco;
        for (int i = 0; i < menu.note()->count(); ++i)
            elenco << menu.note()->item(i)->text();
        return elenco;
    }
    // Presses a menu button found by caption through pulsante; if none is found, the failure is
    // recorded and no click is made.
    static void premi(const FormMenu& menu, const QString& nome)
    {
        QPushButton* b = menu.pulsante(nome);
        ASSERT_NE(b, nullptr) << nome.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Same for any window, with the button found by object name; a null window also fails without
    // a click.
    static void premi(const QWidget* finestra, const char* nome)
    {
        ASSERT_NE(finestra, nullptr) << nome;
        auto* b = finestra->findChild<QPushButton*>(QString::fromUtf8(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The connection indicator reports its state in its accessible description, "collegato" or
    // "non collegato".
    static QString spia(const FormMenu& menu) { return menu.spia()->accessibleDescription(); }
    // Only shown children count, so a window that was built but left hidden is not mistaken for an
    // open screen.
    template <class Finestra>
    static QList<Finestra*> visibili(const QWidget& dove)
    {
        QList<Finestra*> elenco;
        for (Finestra* f : dove.findChildren<Finestra*>())
            if (f->isVisible())
                elenco << f;
        return elenco;
    }
};

} // namespace

TEST(PuntoVendita, StoreButtonGoesRoundTheWarehouses)
{
    // Each case: store number before, index of the last warehouse, and number expected after one
    // advance; e.g. "2" with last 2 wraps to "0", "00" is read as 0 and becomes "1", and "-1" or
    // "1.5" fall back to "0".
    const struct { const char* numero; int ultimo; const char* nuovo; } casi[] = {
        {"2", 2, "0"}, {"00", 2, "1"}, {"1", 2, "2"}, {"9", 11, "0"}, {"8", 11, "9"},
        {"11", 11, "11"},  // past 9: not advanced
        {"12", 11, "0"}, {"-1", 2, "0"}, {"1.5", 2, "0"},
    };
    for (const auto& c : casi) {
        Sessione s;
        // Warehouse codes are the index written with two digits, from 00 up to ultimo.
        for (int i = 0; i <= c.ultimo; ++i) {
            Magazzino m;
            m.Sigla = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
            s.ElencoMagazzini << m;
        }
        s.UltimoMagazzino = c.ultimo;
        s.NumeroPV = QString::fromUtf8(c.numero);
        AvanzaPuntoVendita(s);
        EXPECT_EQ(s.NumeroPV, QString::fromUtf8(c.nuovo)) << c.numero;
        // The store code must be the code of the warehouse at the new number.
        EXPECT_EQ(s.SiglaPV, s.ElencoMagazzini[s.NumeroPV.toInt()].Sigla) << c.numero;
    }
}

TEST_F(Menu, OpeningShowsStoreDateNotesAndTakesTheDecimals)
{
    nota(QDate(2026, 12, 1), QStringLiteral("ordinare buste"));
    nota(QDate(2026, 12, 10), QStringLiteral("chiamare il fornitore"));
    // A store code set before the menu opens is shown on the store button as it stands.
    sessione().SiglaPV = QStringLiteral("QZ");
    FormMenu menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("ZEDA: Negozio 00"));
    EXPECT_EQ(menu.data()->text(), QStringLiteral("domenica 13 dicembre 2026"));
    EXPECT_EQ(menu.puntoVendita()->text(), QStringLiteral("QZ"));
    EXPECT_EQ(menu.puntoVendita()->toolTip(), sessione().archivio.Catalogo);
    EXPECT_EQ(menu.spia()->accessibleDescription(), QStringLiteral("collegato"));
    // Decimali comes from NrDec of the company row.
    EXPECT_EQ(sessione().Decimali, 3);
    // Notes are listed newest first, as date, two blanks, a dash and the text.
    EXPECT_EQ(righe(menu), QStringList({"10/12/2026  - chiamare il fornitore", "01/12/2026  - ordinare buste"}));

    // With NrDec set to 0, a new menu is expected to set Decimali to 2.
    Esegui(QStringLiteral("UPDATE intesta SET NrDec = 0"));
    FormMenu senzaDecimali;
    EXPECT_EQ(sessione().Decimali, 2);
}

TEST_F(Menu, WithoutACompanyTheMenuWarnsAndOffersTheCompanyScreen)
{
    Esegui(QStringLiteral("DELETE FROM intesta"));
    // Preset, so the test can see that without a company row the menu leaves Decimali as it was.
    sessione().Decimali = 4;
    DialoghiScriptati d;
    FinestreModali finestre;
    FormMenu menu;
    EXPECT_EQ(d.messaggi, QStringList{"NON E' STATA INSERITA NESSUNA INTESTAZIONE AZIENDA"});
    // After the warning, the company screen Intest is opened modally.
    EXPECT_EQ(finestre.aperte, QStringList{"Intest"});
    EXPECT_EQ(sessione().Decimali, 4);
}

TEST_F(Menu, StoreButtonSwitchesTheStoreForTheRunOnly)
{
    // Store 2 is the last of three, so the first click wraps to 0 and the second goes to 1.
    sessione().NumeroPV = QStringLiteral("2");
    FormMenu menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("ZEDA: Negozio 02"));
    QTest::mouseClick(menu.puntoVendita(), Qt::LeftButton);
    EXPECT_EQ(sessione().NumeroPV, QStringLiteral("0"));
    EXPECT_EQ(sessione().SiglaPV, QStringLiteral("00"));
    EXPECT_EQ(menu.puntoVendita()->text(), QStringLiteral("00"));
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("ZEDA: Negozio 00"));
    QTest::mouseClick(menu.puntoVendita(), Qt::LeftButton);
    EXPECT_EQ(sessione().SiglaPV, QStringLiteral("01"));
    // The ini file keeps its earlier values: the switch changes only the session.
    EXPECT_EQ(LeggiIni(fileIni(), "PUNTO VENDITA", "Codice"), QStringLiteral("00"));
    EXPECT_EQ(LeggiIni(fileIni(), "PUNTO VENDITA", "Descrizione"), QStringLiteral("QZ"));
}

TEST_F(Menu, ArticlesOpenModalGoodsReceiptAndLabelsBesideTheMenu)
{
    // The scripted dialogs record every message over both parts of the test.
    DialoghiScriptati d;
    {
        // Modal windows are recorded by name in the order they open, only within this block.
        FinestreModali finestre;
        FormMenu menu;
        premi(&menu, "ARTICOLI");
        premi(&menu, "SPOSTA");
        EXPECT_EQ(finestre.aperte, (QStringList{"ListNew", "Sposta"})) << d.messaggi.join(u'|').toStdString();
    }
    const struct {
        const char* pulsante;
        const char* finestra;
        const char* titolo;
    } casi[] = {
        {"ACQUISTI", "Acquisto", "Gestione Carico Magazzino"},
        {"ETICHETTE", "Form3", "MODULO ETICHETTE"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pulsante);
        FormMenu menu;
        menu.show();
        premi(&menu, c.pulsante);
        // Windows opened beside the menu are its children, found by object name.
        auto* finestra = menu.findChild<QDialog*>(QString::fromLatin1(c.finestra));
        ASSERT_NE(finestra, nullptr) << d.messaggi.join(u'|').toStdString();
        EXPECT_TRUE(finestra->isVisible());
        EXPECT_FALSE(finestra->isModal());
        EXPECT_EQ(finestra->windowTitle(), QString::fromLatin1(c.titolo));
        finestra->close();
    }
    // None of these buttons may show a message.
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
}

TEST_F(Menu, ButtonsWithoutTheirScreenSayItAndPostItRefillsTheNotes)
{
    FormMenu menu;
    const char* senzaFinestra[] = {
        "FATTURA DIFFERITA", "RIEPILOGO DOCUMENTI",
        "ESTRATTO", "POST IT",
        "CALENDARIO", "AGENDA LAVORO",
    };
    // The note is added after the menu opened, so it can appear only if POST IT reads the notes
    // again.
    nota(QDate(2026, 12, 12), QStringLiteral("vetrina"));
    DialoghiScriptati d;
    for (const char* nome : senzaFinestra) {
        premi(menu, QString::fromUtf8(nome));
        // Each button without a screen shows a message naming itself.
        EXPECT_TRUE(d.messaggi.value(d.messaggi.size() - 1).contains(QString::fromUtf8(nome))) << nome;
    }
    EXPECT_EQ(d.messaggi.size(), int(std::size(senzaFinestra)));
    EXPECT_EQ(righe(menu), QStringList{"12/12/2026  - vetrina"});
    // The caption is looked up with its trailing blank; that button is disabled.
    EXPECT_FALSE(menu.pulsante(QStringLiteral("APPUNTAMENTI "))->isEnabled());
}

TEST_F(Menu, NotesAreRefilledWhenTheMenuComesBack)
{
    FormMenu menu;
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    QWidget altra;
    altra.show();
    altra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    nota(QDate(2026, 12, 13), QStringLiteral("inventario"));
    // The list is not refreshed while another window is active.
    EXPECT_TRUE(righe(menu).isEmpty());
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    EXPECT_EQ(righe(menu), QStringList{"13/12/2026  - inventario"});
}

TEST_F(Menu, WindowsOpenOnceBesideTheMenuAndFineClosesThem)
{
    FormMenu menu;
    menu.show();
    // TABELLE and AZIENDA are pressed twice; a second press must not build a second window.
    for (const char* nome : {"TABELLE", "TABELLE", "AZIENDA", "VENDITA", "AZIENDA"})
        premi(menu, QString::fromLatin1(nome));
    const auto tabelle = menu.findChildren<SceltaTabella*>();
    ASSERT_EQ(tabelle.size(), 1);
    // QPointer becomes null if the window is deleted, so the check after FINE accepts a window
    // that was either deleted or hidden.
    const QPointer<SceltaTabella> aperta = tabelle[0];
    EXPECT_TRUE(aperta->isVisible());
    EXPECT_FALSE(aperta->isModal());
    ASSERT_EQ(menu.findChildren<Intest*>().size(), 1);
    ASSERT_EQ(menu.findChildren<RegCassa*>().size(), 1);
    EXPECT_TRUE(menu.findChildren<RegCassa*>()[0]->isVisible());

    QSignalSpy terminato(&menu, &FormMenu::terminato);
    // FINE signals terminato once, hides the menu and the windows opened from it, and leaves the
    // database connection open.
    premi(menu, QStringLiteral("F I N E"));
    EXPECT_EQ(terminato.count(), 1);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(!aperta || !aperta->isVisible());
    EXPECT_TRUE(ConnessioneAperta());
}

TEST_F(Menu, ALostDatabaseNeverEndsTheProgramAndRiprovaBringsItBack)
{
    // A serial-number row so the screen for code TEL has something to list.
    Inserisci("Matricole", {{"Codice", "TEL"}, {"Imei", "IMEI-1"}, {"Dispon", 1}});
    // Each case: what the clerk has open before the server goes, the click that meets the lost
    // database, what must not be left half-built, and what holds once RIPROVA has reconnected.
    struct Caso {
        const char* nome;
        std::function<void(FormMenu&)> prima;
        std::function<void(FormMenu&)> clic;
        std::function<void(FormMenu&)> dopoErrore;
        std::function<void(FormMenu&, const DialoghiScriptati&)> dopoRipresa;
    };
    // For cases with nothing open before the server goes.
    const auto niente = [](FormMenu&) {};
    // A screen that opens a chooser as the till and the article screen do, modally.
    const auto apertura = [](const char* didascalia, std::function<void(QWidget*)> apri) {
        return [didascalia, apri](FormMenu& menu) {
            auto* b = new QPushButton(QString::fromUtf8(didascalia), &menu);
            b->setObjectName(QString::fromUtf8(didascalia));
            QObject::connect(b, &QPushButton::clicked, &menu, [apri, &menu] { apri(&menu); });
        };
    };
    // After reconnecting during an action, the second message is expected to tell the clerk the
    // link is restored and the action must be repeated; the first message is the connection
    // question.
    const auto ripetere = [](const DialoghiScriptati& d) {
        ASSERT_EQ(d.messaggi.size(), 2);
        EXPECT_TRUE(d.messaggi[1].contains(QStringLiteral("RIPRISTINATO"))) << d.messaggi[1].toStdString();
        EXPECT_TRUE(d.messaggi[1].contains(QStringLiteral("RIPETERLA")));
    };
    const Caso casi[] = {
        {"AZIENDA", niente, [](FormMenu& m) { premi(m, QStringLiteral("AZIENDA")); },
         [](FormMenu& m) { EXPECT_TRUE(m.findChildren<Intest*>().isEmpty()); },
         [](FormMenu& m, const DialoghiScriptati& d) {
             // reconnected, the screen is built again and shown whole
             EXPECT_EQ(d.messaggi.size(), 1);
             ASSERT_EQ(visibili<Intest>(m).size(), 1);
             EXPECT_EQ(m.findChild<Intest*>()->campo("Intesta")->text(), QStringLiteral("MODA"));
         }},
        {"SALVA NUMERI",
         [](FormMenu& m) {
             premi(m, QStringLiteral("AZIENDA"));
             // Selects the whole counter field and types 41 over it, so the failed save has a
             // value to lose.
             QLineEdit* ddt = m.findChild<Intest*>()->contatore(3);
             ddt->setFocus();
             QTest::keyClick(ddt, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(ddt, QStringLiteral("41"));
         },
         [](FormMenu& m) { premi(m.findChild<Intest*>(), "SALVA NUMERI"); },
         [](FormMenu& m) { EXPECT_EQ(visibili<Intest>(m).size(), 1); },
         [&](FormMenu& m, const DialoghiScriptati& d) {
             ripetere(d);
             // The failed save wrote nothing, so the counter table is still empty; pressed again
             // after reconnecting, it stores 41.
             EXPECT_EQ(Valore("SELECT COUNT(*) FROM NumDoc").toInt(), 0);
             premi(m.findChild<Intest*>(), "SALVA NUMERI");
             EXPECT_EQ(Valore("SELECT NumD FROM NumDoc").toInt(), 41);
         }},
        {"size tables", apertura("TAGLIE", [](QWidget* p) {
                                            Scetag scelta(p);
                                            scelta.exec();
                                        }),
         [](FormMenu& m) { premi(&m, "TAGLIE"); },
         [](FormMenu& m) { EXPECT_TRUE(m.findChildren<Scetag*>().isEmpty()); },
         [&](FormMenu& m, const DialoghiScriptati& d) {
             ripetere(d);
             FinestreModali finestre;
             premi(&m, "TAGLIE");
             EXPECT_EQ(finestre.aperte, QStringList{"SCETAG"});
         }},
        {"serial numbers", apertura("IMEI", [](QWidget* p) {
                                              GestMatr scelta(QStringLiteral("TEL"), p);
                                              scelta.exec();
                                          }),
         [](FormMenu& m) { premi(&m, "IMEI"); },
         [](FormMenu& m) { EXPECT_TRUE(m.findChildren<GestMatr*>().isEmpty()); },
         [&](FormMenu& m, const DialoghiScriptati& d) {
             ripetere(d);
             FinestreModali finestre;
             premi(&m, "IMEI");
             EXPECT_EQ(finestre.aperte, QStringList{"GestMatr"});
         }},
        {"NUOVA TAGLIA of the size tables",
         [](FormMenu& m) {
             // Opened without exec and with the menu as parent, so after the error it must still
             // be shown.
             auto* scelta = new Scetag(&m);
             scelta->show();
         },
         [](FormMenu& m) {
             // the size table opens on what it could read and is closed; the list is then read again
             FinestreModali finestre;
             premi(m.findChild<Scetag*>(), "NUOVA TAGLIA");
         },
         [](FormMenu& m) { EXPECT_TRUE(m.findChild<Scetag*>()->isVisible()); },
         [&](FormMenu&, const DialoghiScriptati& d) { ripetere(d); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        FormMenu menu;
        menu.show();
        c.prima(menu);
        ASSERT_EQ(spia(menu), QStringLiteral("collegato"));
        // The session is pointed away from the working archive; the returned one is put back
        // later.
        const Archivio buono = perdiArchivio();
        {
            DialoghiScriptati d;
            d.rispondi(2); // "ANNULLA"
            {
                const ErroreAttraversoQt errore;
                c.clic(menu);
            }
            ASSERT_EQ(d.messaggi.size(), 1);
            EXPECT_TRUE(d.messaggi[0].startsWith(QStringLiteral("PROBLEMI DI CONNESSIONE !!!!"))) << d.messaggi[0].toStdString();
            EXPECT_TRUE(d.messaggi[0].contains(QStringLiteral("NON E' STATA ESEGUITA")));
            // The first two captions of the question, in order.
            EXPECT_EQ(d.didascalie[0].mid(0, 2), (QStringList{"RIPROVA", "ANNULLA"}));
            EXPECT_TRUE(menu.isVisible());
            EXPECT_EQ(spia(menu), QStringLiteral("non collegato"));
            c.dopoErrore(menu);
        }
        {
            // the server comes back while the question is shown
            DialoghiScriptati d;
            // durante runs while the question is up; putting the archive back there is what lets
            // RIPROVA reconnect.
            d.durante([&] { sessione().archivio = buono; });
            d.rispondi(1); // "RIPROVA"
            {
                const ErroreAttraversoQt errore;
                c.clic(menu);
            }
            EXPECT_TRUE(ConnessioneAperta());
            EXPECT_EQ(spia(menu), QStringLiteral("collegato"));
            c.dopoRipresa(menu, d);
        }
        // Restores the archive for the next case even if a check above failed, and reopens the
        // connection if it is closed; an empty error text means it opened.
        sessione().archivio = buono;
        if (!ConnessioneAperta()) {
            ASSERT_EQ(ApriConnessione(sessione()), QString());
        }
    }
}
