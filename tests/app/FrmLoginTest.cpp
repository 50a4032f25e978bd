/*
 * Drives the launcher window with real mouse clicks and checks what each button leads to: which
 * screens and modal dialogs open, which messages appear, whether a database connection is left
 * open and whether the launcher stays visible. Both fixtures close the connection their base
 * opened, so every button has to open it again by itself. The second fixture also inserts a
 * company header row, so the shop can reach its menu. Message and window recorders
 * (DialoghiScriptati, FinestreModali) are created inside each test before the click, so they
 * capture what that click opens. Modal prompts are answered through quandoAperto, whose action is
 * queued before the click that blocks in the dialog.
 */
#include "tests/support/StampaQt.h"
#include "app/Password.h"
#include "app/screens/FormMenu.h"
#include "app/screens/FrmLogin.h"
#include "app/screens/FrmLogin1.h"
#include "app/screens/FrmLogin2.h"
#include "app/screens/Tastierino.h"
#include "core/Configurazione.h"
#include "core/Ini.h"
#include "db/Database.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/FinestreModali.h"
#include "tests/support/NegozioDiProva.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// Fixture with a prepared archive but no open connection, showing the launcher and waiting until
// it is exposed, so the mouse clicks reach a mapped window.
class Launcher : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        // Every test therefore starts with no connection, which is the baseline the
        // ConnessioneAperta checks after each button compare against.
        ChiudiConnessione();
        launcher.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&launcher));
    }
    // The button is found through the launcher's own pulsante lookup by label. An ASSERT in a void
    // helper returns only from the helper, so after a missing button the test goes on with a
    // failure recorded.
    void premi(const QString& pulsante)
    {
        QToolButton* b = launcher.pulsante(pulsante);
        ASSERT_NE(b, nullptr) << pulsante.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    FrmLogin launcher;
};

// The launcher of a shop with its company and stores.
class LauncherDelNegozio : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // Without an intesta row the launcher reports the missing company header and opens the
        // company screen, as the CASSA test on the plain fixture shows; this row keeps the shop
        // tests off that path.
        Esegui(QStringLiteral("INSERT INTO intesta (Intesta, NrDec) VALUES ('MODA', 2)"));
        ChiudiConnessione();
        launcher.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&launcher));
    }
    // Acts on the modal dialog of type D as soon as it is open; a different one is closed.
    template <class D>
    static void quandoAperto(std::function<void(D&)> azione)
    {
        // A zero-delay single shot is only queued here; it runs when events are processed again,
        // which happens inside the modal dialog opened by the test's next click. The lambda holds
        // its own copy of azione because it outlives this call.
        QTimer::singleShot(0, [azione] {
            QWidget* aperto = QApplication::activeModalWidget();
            auto* dialogo = qobject_cast<D*>(aperto);
            // With no dialog, or a modal of another type, the failure is recorded and any open
            // window is closed, so the blocked click can return instead of hanging.
            if (!dialogo) {
                ADD_FAILURE() << "finestra attesa non aperta";
                if (aperto)
                    aperto->close();
                return;
            }
            azione(*dialogo);
            // A dialog the script failed to close would hold the test for ever.
            if (QApplication::activeModalWidget() == dialogo) {
                ADD_FAILURE() << "finestra rimasta aperta";
                dialogo->reject();
            }
        });
    }
    // Searches every descendant for any QAbstractButton with that object name, so the same helper
    // presses keypad keys, prompt buttons and menu entries; if names repeat, the first one
    // findChild returns is used.
    static void clic(QWidget* dentro, const QString& nome)
    {
        auto* b = dentro->findChild<QAbstractButton*>(nome);
        ASSERT_NE(b, nullptr) << nome.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    FrmLogin launcher;
};

} // namespace

// The label each button is looked up by must also be its accessible name and its tooltip.
TEST_F(Launcher, EveryButtonCarriesItsName)
{
    EXPECT_EQ(launcher.windowTitle(), QStringLiteral("ZEDA 2.0"));
    for (const char* nome : {"AVVIA", "CASSA", "ETICHETTE", "PASSWORD", "AGGIORNA", "FINE"}) {
        QToolButton* b = launcher.pulsante(QString::fromUtf8(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(nome));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(nome));
    }
}

// One set of pictures at one size: each fills the button's picture size, none is a small
// platform glyph scaled into it, and only the two exits share a picture.
TEST_F(Launcher, ThePicturesAreOneSetAtOneSize)
{
    QList<QImage> immagini;
    QStringList nomi;
    for (QToolButton* b : launcher.findChildren<QToolButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(b->iconSize(), QSize(64, 64));
        // actualSize returns the requested 64x64 only when the icon can supply that size; a
        // smaller source would report its smaller size and fail here.
        EXPECT_EQ(b->icon().actualSize(b->iconSize()), b->iconSize());
        const QImage immagine = b->icon().pixmap(b->iconSize()).toImage();
        ASSERT_EQ(immagine.size(), QSize(64, 64));
        // the picture reaches the corners' tiles and the middle of every edge, as a full-size drawing does
        for (const QPoint& punto : {QPoint(32, 4), QPoint(4, 32), QPoint(59, 32), QPoint(32, 59)})
            EXPECT_GT(qAlpha(immagine.pixel(punto)), 200) << punto.x() << "," << punto.y();
        // The four probe points lie 4 or 5 pixels in from the middle of each edge (59 = 64 - 5),
        // and each must be nearly opaque: alpha above 200 out of 255.
        immagini << immagine;
        nomi << b->objectName();
    }
    // Seven tool buttons, one more than the six labels: figuraFine, clicked in the FINE test, is
    // the seventh.
    ASSERT_EQ(immagini.size(), 7);
    for (int i = 0; i < immagini.size(); ++i)
        for (int j = i + 1; j < immagini.size(); ++j) {
            // filter is case-insensitive and matches anywhere in the name, so the pair "FINE" and
            // "figuraFine" gives a list of size 2 and must have equal pictures, while every other
            // pair must differ.
            const bool uscite = QStringList{nomi[i], nomi[j]}.filter(QStringLiteral("FINE"), Qt::CaseInsensitive).size() == 2;
            EXPECT_EQ(immagini[i] == immagini[j], uscite) << nomi[i].toStdString() << " " << nomi[j].toStdString();
        }
}

TEST_F(Launcher, CassaOpensTheCompanyScreenWhenThereIsNoneThenTheTill)
{
    DialoghiScriptati d;
    FinestreModali finestre;
    // Set to true beforehand, so the check below shows that pressing CASSA resets it.
    sessione().AccessoConsentito = true;
    premi(QStringLiteral("CASSA"));
    EXPECT_TRUE(ConnessioneAperta());
    EXPECT_FALSE(sessione().AccessoConsentito);
    EXPECT_EQ(d.messaggi, QStringList{"NON E' STATA INSERITA NESSUNA INTESTAZIONE AZIENDA"});
    // The company screen opens first and the till after it, in this order, with the message about
    // the missing header shown once.
    EXPECT_EQ(finestre.aperte, (QStringList{"Intest", "RegCassa"}));
    EXPECT_TRUE(launcher.isVisible());
}

TEST_F(Launcher, AnUnreachableDatabaseIsReportedAndTheLauncherStays)
{
    DialoghiScriptati d;
    // Each backend gets a setting it cannot connect with: port 1 on Postgres, and a path outside
    // the folder for the embedded database.
    if (suPostgres())
        ScriviIni(fileIni(), "ARCHIVIO", "PORTA", "1");
    else
        ScriviIni(fileIni(), "ARCHIVIO", "STRINGA", "../fuori");
    // Reloading puts the changed setting into the session before the button is pressed.
    CaricaConfigurazione(sessione(), cartella());
    premi(QStringLiteral("AVVIA"));
    ASSERT_EQ(d.messaggi.size(), 1);
    EXPECT_TRUE(d.messaggi[0].startsWith(QStringLiteral("IMPOSSIBILE"))) << d.messaggi[0].toStdString();
    EXPECT_FALSE(ConnessioneAperta());
    EXPECT_TRUE(launcher.isVisible());

    // A second press, on AGGIORNA, must add exactly one more message after the failed AVVIA.
    premi(QStringLiteral("AGGIORNA"));
    EXPECT_EQ(d.messaggi.size(), 2);
}

TEST_F(Launcher, FineClosesTheDatabaseAndRemovesThePdfFiles)
{
    DialoghiScriptati d;
    FinestreModali finestre;
    // ETICHETTE is used here only to get the connection open before FINE is pressed.
    premi(QStringLiteral("ETICHETTE"));
    ASSERT_TRUE(ConnessioneAperta());
    // Two pdf files whose extensions differ in case, and one text file: removal is expected to
    // match the extension in either case and to leave note.txt.
    for (const char* nome : {"fattura.pdf", "REPORT.PDF", "note.txt"}) {
        QFile f(cartella() + QString::fromUtf8(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QSignalSpy terminato(&launcher, &FrmLogin::terminato);
    // Clicking the picture beside FINE must neither hide the launcher nor emit terminato; only the
    // FINE button does both.
    QTest::mouseClick(launcher.findChild<QToolButton*>(QStringLiteral("figuraFine")), Qt::LeftButton);
    EXPECT_TRUE(launcher.isVisible());
    premi(QStringLiteral("FINE"));
    EXPECT_EQ(terminato.count(), 1);
    EXPECT_FALSE(launcher.isVisible());
    EXPECT_FALSE(ConnessioneAperta());
    EXPECT_FALSE(QFile::exists(cartella() + QStringLiteral("fattura.pdf")));
    EXPECT_FALSE(QFile::exists(cartella() + QStringLiteral("REPORT.PDF")));
    EXPECT_TRUE(QFile::exists(cartella() + QStringLiteral("note.txt")));
}

TEST_F(LauncherDelNegozio, WithoutAPasswordFileAvviaOpensTheMenuAtOnce)
{
    // LICENZA.DAT in the program folder is the default password file, as PasswordTest checks
    // through FilePassword.
    const QString file = cartella() + QStringLiteral("LICENZA.DAT");
    ASSERT_FALSE(QFile::exists(file));
    clic(&launcher, QStringLiteral("AVVIA"));
    ASSERT_NE(launcher.menu(), nullptr);
    EXPECT_TRUE(launcher.menu()->isVisible());
    EXPECT_FALSE(launcher.isVisible());
    EXPECT_TRUE(sessione().AccessoConsentito);
    // The missing file is created empty, matching LeggiPassword's rule that a missing file means
    // no password.
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFile(file).size(), 0);
}

TEST_F(LauncherDelNegozio, AvviaAsksThePasswordOpensTheMenuAndFineComesBack)
{
    ASSERT_EQ(ScriviPassword(QStringLiteral("4721")), QString());
    DialoghiScriptati d;
    d.rispondi(2);
    quandoAperto<FrmLogin1>([](FrmLogin1& prompt) {
        // Five digits give 47215, which is not 4721, so the first Conferma shows the
        // invalid-password message and the prompt stays open. Indietro removes the last digit,
        // leaving 4721, and the second Conferma is accepted.
        for (const char* tasto : {"4", "7", "2", "1", "5"})
            clic(prompt.tastierino(), QString::fromUtf8(tasto));
        clic(&prompt, QStringLiteral("Conferma"));
        EXPECT_TRUE(prompt.isVisible());
        clic(prompt.tastierino(), QStringLiteral("Indietro"));
        clic(&prompt, QStringLiteral("Conferma"));
    });
    clic(&launcher, QStringLiteral("AVVIA"));
    EXPECT_EQ(d.messaggi, QStringList{QStringLiteral("Password non valida. Riprovare.")});
    ASSERT_NE(launcher.menu(), nullptr);
    FormMenu* menu = launcher.menu();
    EXPECT_TRUE(menu->isVisible());
    // The menu title carries the store code, 00.
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("ZEDA: Negozio 00"));
    EXPECT_FALSE(launcher.isVisible());

    // The menu's exit brings back the launcher but, unlike the launcher's own FINE, leaves the
    // connection open.
    clic(menu, QStringLiteral("F I N E"));
    EXPECT_TRUE(launcher.isVisible());
    EXPECT_TRUE(ConnessioneAperta());
}

TEST_F(LauncherDelNegozio, CancelledPromptOrUnreadableFileKeepTheLauncher)
{
    ASSERT_EQ(ScriviPassword(QStringLiteral("4721")), QString());
    DialoghiScriptati d;
    // Annulla must leave no menu and access denied, and must not add a message: the size check
    // further down expects only one.
    quandoAperto<FrmLogin1>([](FrmLogin1& prompt) { clic(&prompt, QStringLiteral("Annulla")); });
    clic(&launcher, QStringLiteral("AVVIA"));
    EXPECT_EQ(launcher.menu(), nullptr);
    EXPECT_FALSE(sessione().AccessoConsentito);

    // The file now lies in a folder that does not exist, so the read fails rather than creating
    // the file. AVVIA then reports that error, opens no menu and leaves no connection open.
    ScriviIni(fileIni(), "ACCESSO", "File Password", "manca/LICENZA.DAT");
    clic(&launcher, QStringLiteral("AVVIA"));
    ASSERT_EQ(d.messaggi.size(), 1);
    EXPECT_TRUE(d.messaggi[0].startsWith(QStringLiteral("IMPOSSIBILE LEGGERE IL FILE DELLA PASSWORD")));
    EXPECT_EQ(launcher.menu(), nullptr);
    EXPECT_TRUE(launcher.isVisible());
    EXPECT_FALSE(ConnessioneAperta());
}

TEST_F(LauncherDelNegozio, PasswordButtonChangesThePassword)
{
    ASSERT_EQ(ScriviPassword(QStringLiteral("4721")), QString());
    DialoghiScriptati d;
    quandoAperto<FrmLogin2>([](FrmLogin2& dialogo) {
        // The old password is typed on the keypad and the new one into the nuova() line edit. No
        // message means the change was accepted, and reading the file back gives 88.
        for (const char* tasto : {"4", "7", "2", "1"})
            clic(dialogo.tastierino(), QString::fromUtf8(tasto));
        QTest::keyClicks(dialogo.nuova(), QStringLiteral("88"));
        clic(&dialogo, QStringLiteral("Conferma"));
    });
    clic(&launcher, QStringLiteral("PASSWORD"));
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();
    EXPECT_EQ(LeggiPassword().password, QStringLiteral("88"));
    EXPECT_TRUE(launcher.isVisible());
}
