/*
 * Runs EmettiScontrino against a temporary printer folder and, for serial models, against a
 * simulated printer on a serial pair. The fixture puts a shell script in that folder which, once
 * started, records its working directory and the command file it found. The tests can therefore
 * see which files each model writes and whether, and where, the driver was started. Other tests
 * check that the error text names the missing folder, driver or port. They also check how the
 * question callback is used when the printer stays silent or holds the line with XOFF.
 */
#include "tests/support/StampaQt.h"
#include "tests/fiscal/Scontrini.h"
#include "tests/fiscal/SimulatoreStampante.h"

#include "core/Win1252.h"
#include "fiscal/EmettiScontrino.h"
#include "fiscal/FileComandi.h"
#include "fiscal/Misuratore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray leggi(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened reads as empty, so a missing file compares equal to an empty
    // array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The printer folder, with a driver that records where it started and the file it found.
class CartellaStampante : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella_.isValid());
        // The canonical path is what the driver's pwd prints, so the recorded folder can be
        // compared as text. The trailing slash lets tests build paths by appending file names.
        percorso_ = QDir(cartella_.path()).canonicalPath() + u'/';
        installaDriver();
    }

    void installaDriver()
    {
        QFile script(percorso_ + QStringLiteral("registra.sh"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes to avvio.tmp and then renames it, so avvio() never reads a
        // half-written file.
        script.write("#!/bin/sh\n{ pwd; cat SCONTRINO.INP; } > avvio.tmp && mv avvio.tmp avvio.txt\n");
        script.close();
        // Without the owner's execute bit the script could not be started as a driver.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

    // What the driver found when it started: its folder, then the command file.
    QByteArray avvio()
    {
        const QString file = percorso_ + QStringLiteral("avvio.txt");
        // Waits up to 20 seconds while processing events, because the driver runs as a separate
        // process. If the file never appears the result is empty.
        if (!QTest::qWaitFor([&] { return QFile::exists(file); }, 20000))
            return {};
        return leggi(file);
    }

    QTemporaryDir cartella_;
    QString percorso_;
};

} // namespace

TEST_F(CartellaStampante, DriverModelsLeaveTheirFilesAndStartTheDriverInTheFolder)
{
    ASSERT_EQ(EmettiScontrino(MagliettaDue(), Impostazioni(7, 1, percorso_)), QString());
    const QByteArray inp = " 1 \r\n9600,N,8,1\r\n 4 \r\n=K\r\n=C1\r\n=R1/$2500/(T-SHIRT)\r\n=T1\r\n";
    EXPECT_EQ(leggi(percorso_ + "SCONTRINO.INP"), inp);
    // The three files differ only in their third line.
    EXPECT_EQ(leggi(percorso_ + "SCONTRINO.TXT"), QByteArray(" 1 \r\n9600,N,8,1\r\nXXX\r\n=K\r\n=C1\r\n=R1/$2500/(T-SHIRT)\r\n=T1\r\n"));
    EXPECT_EQ(leggi(percorso_ + "SCONTRINO.TMP"), QByteArray(" 1 \r\n9600,N,8,1\r\n 0 \r\n=K\r\n=C1\r\n=R1/$2500/(T-SHIRT)\r\n=T1\r\n"));
    // The driver ran in the folder itself (the path without its slash) and read the same command
    // file that was left there.
    EXPECT_EQ(avvio(), percorso_.chopped(1).toUtf8() + "\n" + inp);
}

TEST_F(CartellaStampante, FileModelsWriteTheirLinesInTheWindowsCodePage)
{
    ScontrinoFiscale s = MagliettaDue();
    s.righe[0].descrizione = QStringLiteral("MAGLIA PIÙ");
    ASSERT_EQ(EmettiScontrino(s, Impostazioni(4, 1, percorso_)), QString());
    // The accented letter becomes a single byte in the Windows code page, and every line ends in
    // CR LF.
    EXPECT_EQ(leggi(percorso_ + "SCONTRINO.TXT"), "CLEAR\r\nCHIAVE REG\r\nVEND REP=01,PREZZO=25,DES='MAGLIA PI\xD9'\r\nCHIUS T=1\r\n");
    // Checked at once, with no wait, because this model is expected to start no driver.
    EXPECT_FALSE(QFile::exists(percorso_ + "avvio.txt"));
}

TEST_F(CartellaStampante, WithoutAPrinterNothingIsWrittenOrStarted)
{
    EXPECT_EQ(EmettiScontrino(VenditaCompleta(), Impostazioni(0, 1, percorso_)), QString());
    // Model 0 reports success yet leaves only the script in the folder.
    EXPECT_EQ(QDir(percorso_).entryList(QDir::Files), QStringList{"registra.sh"});
}

TEST_F(CartellaStampante, FailuresNameWhatIsMissingAndTheReceiptCanBeSentAgain)
{
    struct Guasto {
        const char* nome;
        ImpostazioniMisuratore impostazioni;
        QString nominato;
    };
    // Each setting breaks one thing: a folder that does not exist, a folder path that is a file, a
    // driver name not present in the folder, and a serial device that is absent.
    ImpostazioniMisuratore senzaCartella = Impostazioni(5, 1, percorso_ + "manca/");
    ImpostazioniMisuratore cartellaFile = Impostazioni(2, 1, percorso_ + "registra.sh");
    ImpostazioniMisuratore senzaDriver = Impostazioni(6, 1, percorso_);
    senzaDriver.driver = QStringLiteral("multidriver.exe");
    ImpostazioniMisuratore senzaPorta = Impostazioni(1, 1, percorso_);
    senzaPorta.porteSeriali[0] = percorso_ + "ttyNESSUNA";
    const QList<Guasto> guasti = {
        {"missing folder", senzaCartella, percorso_ + "manca/"},
        {"folder that is a file", cartellaFile, percorso_ + "registra.sh"},
        {"missing driver", senzaDriver, percorso_ + "multidriver.exe"},
        {"serial device missing", senzaPorta, "COM1 (" + percorso_ + "ttyNESSUNA)"},
        {"serial model on the network", Impostazioni(3, 99, percorso_), "COM1..COM4"},
    };
    for (const Guasto& g : guasti) {
        SCOPED_TRACE(g.nome);
        const QString errore = EmettiScontrino(MagliettaDue(), g.impostazioni);
        // Only the presence of the expected name is checked, not the full wording of the error.
        EXPECT_TRUE(errore.contains(g.nominato)) << errore.toStdString();
    }
    // None of the failures got as far as starting the driver.
    EXPECT_FALSE(QFile::exists(percorso_ + "avvio.txt"));

    // The same settings with an existing driver now succeed, so a receipt that failed can be sent
    // again.
    senzaDriver.driver = QStringLiteral("registra.sh");
    ASSERT_EQ(EmettiScontrino(MagliettaDue(), senzaDriver), QString());
    EXPECT_TRUE(avvio().endsWith("=T1\r\n"));
}

TEST_F(CartellaStampante, ModelOneFramesAreAcknowledgedOneByOne)
{
    CoppiaSeriale coppia(percorso_);
    ASSERT_TRUE(coppia.pronta());
    SimulatoreStampante stampante(coppia.stampante(), SimulatoreStampante::Protocollo::Trame);
    ASSERT_TRUE(stampante.aperto());
    ImpostazioniMisuratore imp = Impostazioni(1, 2, percorso_);
    // Port 2 is the second entry of porteSeriali, so the till end of the pair goes there.
    imp.porteSeriali[1] = coppia.cassa();
    int domande = 0;
    EXPECT_EQ(EmettiScontrino(VenditaCompleta(), imp, [&] { ++domande; return false; }), QString());
    EXPECT_EQ(stampante.corpi(), TestoScontrino(VenditaCompleta(), imp));
    // Every frame was acknowledged, so the callback was never asked.
    EXPECT_EQ(domande, 0);
}

TEST_F(CartellaStampante, ASilentPrinterIsAskedAboutThenResentOrSkipped)
{
    struct Risposta {
        bool continua;
        int copieDelPrimo;
        bool completo;
    };
    const QStringList attesi = TestoScontrino(MagliettaDue(), Impostazioni(1));
    for (const Risposta& r : {Risposta{true, 2, true}, Risposta{false, 1, false}}) {
        SCOPED_TRACE(r.continua ? "SI" : "NO");
        // Each answer gets its own subfolder for its serial pair.
        const QString cartella = percorso_ + (r.continua ? "si" : "no");
        ASSERT_TRUE(QDir().mkpath(cartella));
        CoppiaSeriale coppia(cartella);
        ASSERT_TRUE(coppia.pronta());
        SimulatoreStampante stampante(coppia.stampante(), SimulatoreStampante::Protocollo::Trame, 1);
        ImpostazioniMisuratore imp = Impostazioni(1, 1, percorso_);
        imp.porteSeriali[0] = coppia.cassa();
        int domande = 0;
        const QString esito = EmettiScontrino(MagliettaDue(), imp, [&] { ++domande; return r.continua; });
        EXPECT_EQ(domande, 1);
        EXPECT_EQ(esito.isEmpty(), r.completo) << esito.toStdString();
        // With yes, the first body arrives twice and then the rest. With no, it arrives once and
        // the rest still follows, but the result is an error.
        EXPECT_EQ(stampante.corpi(), QStringList(r.copieDelPrimo, attesi[0]) + attesi.mid(1));
    }
}

TEST_F(CartellaStampante, ModelThreeHoldsItsStringsWhileThePrinterSaysXoff)
{
    CoppiaSeriale coppia(percorso_);
    ASSERT_TRUE(coppia.pronta());
    SimulatoreStampante stampante(coppia.stampante(), SimulatoreStampante::Protocollo::Stringhe);
    ImpostazioniMisuratore imp = Impostazioni(3, 4, percorso_);
    imp.porteSeriali[3] = coppia.cassa();
    // Far more courtesy text than the serial line holds in flight, so that the till is still
    // sending when the printer says XOFF.
    ScontrinoFiscale s = VenditaCompleta();
    s.cortesia = QStringList{"j"} + QStringList(60000, "\"UTILIZZABILE PER EVENTUALE CAMBIO\"@") + QStringList{"J"};
    // The expected bytes are every string of the receipt, joined and converted to the Windows code
    // page.
    const QByteArray attesi = aWin1252(TestoScontrino(s, imp).join(QString()));
    int domande = 0;
    // The callback is what releases the printer: it counts the question, resumes the simulator and
    // answers to go on.
    const auto riprendi = [&] {
        ++domande;
        stampante.riprendi();
        return true;
    };
    ASSERT_EQ(EmettiScontrino(s, imp, riprendi), QString());
    // Waits until every expected byte has arrived before comparing.
    ASSERT_TRUE(stampante.attendiByte(int(attesi.size())));
    EXPECT_EQ(stampante.ricevuti(), attesi);
    EXPECT_GE(domande, 1);
    // Held by XOFF, the till kept the rest back until XON.
    const int allXon = stampante.ricevutiAllXon();
    // A count that falls inside the stream shows that part of it arrived only after XON.
    EXPECT_TRUE(allXon >= 0 && allXon < attesi.size()) << allXon;
}
