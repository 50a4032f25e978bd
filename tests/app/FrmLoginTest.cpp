#include "tests/support/StampaQt.h"
#include "app/screens/FrmLogin.h"
#include "core/Configurazione.h"
#include "core/Ini.h"
#include "db/Database.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

class Launcher : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        ChiudiConnessione();
        launcher.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&launcher));
    }
    void premi(const QString& pulsante)
    {
        QToolButton* b = launcher.pulsante(pulsante);
        ASSERT_NE(b, nullptr) << pulsante.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    FrmLogin launcher;
};

} // namespace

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

TEST_F(Launcher, CassaOpensTheDatabaseAndWarnsOfTheMissingCompany)
{
    DialoghiScriptati d;
    sessione().AccessoConsentito = true;
    premi(QStringLiteral("CASSA"));
    EXPECT_TRUE(ConnessioneAperta());
    EXPECT_FALSE(sessione().AccessoConsentito);
    ASSERT_EQ(d.messaggi.size(), 2);
    EXPECT_EQ(d.messaggi[0], QStringLiteral("NON E' STATA INSERITA NESSUNA INTESTAZIONE AZIENDA"));
    EXPECT_TRUE(d.messaggi[1].contains(QStringLiteral("CASSA")));
    EXPECT_TRUE(launcher.isVisible());
}

TEST_F(Launcher, AnUnreachableDatabaseIsReportedAndTheLauncherStays)
{
    DialoghiScriptati d;
    if (suPostgres())
        ScriviIni(fileIni(), "ARCHIVIO", "PORTA", "1");
    else
        ScriviIni(fileIni(), "ARCHIVIO", "STRINGA", "../fuori");
    CaricaConfigurazione(sessione(), cartella());
    premi(QStringLiteral("AVVIA"));
    ASSERT_EQ(d.messaggi.size(), 1);
    EXPECT_TRUE(d.messaggi[0].startsWith(QStringLiteral("IMPOSSIBILE"))) << d.messaggi[0].toStdString();
    EXPECT_FALSE(ConnessioneAperta());
    EXPECT_TRUE(launcher.isVisible());

    premi(QStringLiteral("PASSWORD"));
    premi(QStringLiteral("AGGIORNA"));
    EXPECT_EQ(d.messaggi.size(), 3);
}

TEST_F(Launcher, FineClosesTheDatabaseAndRemovesThePdfFiles)
{
    DialoghiScriptati d;
    premi(QStringLiteral("ETICHETTE"));
    ASSERT_TRUE(ConnessioneAperta());
    for (const char* nome : {"fattura.pdf", "REPORT.PDF", "note.txt"}) {
        QFile f(cartella() + QString::fromUtf8(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QSignalSpy terminato(&launcher, &FrmLogin::terminato);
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
