/*
 * Drives the fiscal printer panel and the till's printing path against a temporary program folder.
 * The fixture writes the printer settings into the configuration ini and rereads them. Each test
 * then reads SCONTRINO.INP from the driver folder to see which commands the panel left. Buttons
 * are found by object name and fields by accessible name. The last test puts a socat pair and a
 * frame simulator behind COM1 to see how the till handles a printer that does not answer.
 */
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/fiscal/Scontrini.h"
#include "tests/fiscal/SimulatoreStampante.h"

#include "core/Configurazione.h"
#include "core/Ini.h"
#include "fiscal/EmettiScontrino.h"
#include "fiscal/screens/StampanteFiscale.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A program folder whose fiscal printer is model 7 on COM1, its folder holding "true" as driver.
class PannelloStampante : public CartellaDiProva {
protected:
    void SetUp() override
    {
        CartellaDiProva::SetUp();
        // The trailing slash matters: inp() appends the file name to it directly.
        percorso_ = sessione().CartellaApp + QStringLiteral("Multidriver/");
        ASSERT_TRUE(QDir().mkpath(percorso_));
        imposta("Codice", "7");
        imposta("Porta", "1");
        imposta("IP", "10.0.0.9");
        imposta("Percorso", percorso_);
        imposta("Driver", "/bin/true");
    }

    void imposta(const char* chiave, const QString& valore)
    {
        ASSERT_TRUE(ScriviIni(sessione().fileConfigurazione(), QStringLiteral("MISURATORE FISCALE"), QString::fromUtf8(chiave), valore));
        // Each key is reread at once, so the code under test sees the new value.
        RileggiImpostazioniCassa(sessione());
    }

    QStringList inp() const
    {
        QFile f(percorso_ + QStringLiteral("SCONTRINO.INP"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Lines end in CRLF, so the split leaves an empty last item, which removeLast drops; a
        // missing or empty file therefore gives an empty list.
        QStringList righe = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        righe.removeLast();
        return righe;
    }

    void premi(StampanteFiscale& p, const char* didascalia)
    {
        QPushButton* b = p.findChild<QPushButton*>(QString::fromUtf8(didascalia));
        // An ASSERT inside a helper only returns from the helper, so the calling test goes on
        // after a missing button.
        ASSERT_NE(b, nullptr) << didascalia;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QLineEdit* campo(StampanteFiscale& p, const char* etichetta)
    {
        for (QLineEdit* c : p.findChildren<QLineEdit*>())
            if (c->accessibleName() == QString::fromUtf8(etichetta))
                return c;
        // nullptr when no field has that accessible name.
        return nullptr;
    }

    QString percorso_;
};

} // namespace

TEST_F(PannelloStampante, DailyClosureOnlyAfterTheConfirmationCode)
{
    StampanteFiscale p;
    p.show();
    // An empty answer, a different code and the right code with a leading space are all refused
    // the same way, so the answer is compared untrimmed and nothing is written.
    for (const QString& risposta : {QString(), QStringLiteral("80493"), QStringLiteral(" 80492")}) {
        DialoghiScriptati d;
        d.digita(risposta);
        premi(p, "Chiusura Fiscale");
        EXPECT_EQ(d.didascalie.value(0), QStringList{"ATTENZIONE"});
        EXPECT_EQ(d.messaggi, QStringList{"Inserire ''80492'' per procedere"});
        EXPECT_EQ(d.predefiniti, QStringList{QString()});
    }
    EXPECT_EQ(inp(), QStringList());
    DialoghiScriptati d;
    d.digita(QStringLiteral("80492"));
    premi(p, "Chiusura Fiscale");
    EXPECT_EQ(inp(), QStringList({" 1 ", "9600,N,8,1", "4", "=K", "=C3", "=C10", "=C1"}));
}

TEST_F(PannelloStampante, DrawerOpensOnTheNetworkPrinter)
{
    // With port 99 the file starts with the printer's IP instead of the port and line settings.
    imposta("Porta", "99");
    StampanteFiscale p;
    p.show();
    premi(p, "Apre Cassetto");
    EXPECT_EQ(inp(), QStringList({"10.0.0.9", "=K", "=C86"}));
}

TEST_F(PannelloStampante, VoidPanelWritesTheReferenceOrGivesUp)
{
    StampanteFiscale p;
    p.show();
    // The window must be exposed before the visibility of the document box means anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    premi(p, "Annulla Scontrino");
    ASSERT_TRUE(p.documento()->isVisible());
    premi(p, "ANNULA RESO");
    EXPECT_FALSE(p.documento()->isVisible());
    EXPECT_EQ(inp(), QStringList());

    premi(p, "Annulla Scontrino");
    QTest::keyClicks(campo(p, "Data (ggmmaa):"), QStringLiteral("150324"));
    QTest::keyClicks(campo(p, "Chiusura:"), QStringLiteral("12"));
    {
        DialoghiScriptati d;
        premi(p, "SALVA");
        // Without the receipt number, SALVA shows one message and keeps the box open; once the
        // number is filled in, the reference is written from date, closure and number.
        EXPECT_EQ(d.messaggi.size(), 1);
        EXPECT_TRUE(p.documento()->isVisible());
    }
    QTest::keyClicks(campo(p, "Scontrino:"), QStringLiteral("345"));
    premi(p, "SALVA");
    EXPECT_FALSE(p.documento()->isVisible());
    EXPECT_EQ(inp(), QStringList({" 1 ", "9600,N,8,1", "4", "=K", "=a", "=r/&150324/[12/]345", "=c"}));
}

TEST_F(PannelloStampante, TheWaitForThePrinterIsSetInSeconds)
{
    // The first start leaves the key out: the wait is then the default.
    EXPECT_FALSE(FileIni(sessione().fileConfigurazione()).valore(QStringLiteral("MISURATORE FISCALE"), QStringLiteral("Attesa")));
    // The absent key gives 10000 ms.
    EXPECT_EQ(LeggiImpostazioniMisuratore(sessione()).attesaMs, 10000);
    // Seconds become milliseconds, with a comma or a dot as decimal mark and spaces trimmed; an
    // empty, zero, negative or non-numeric value falls back to 10000.
    const struct { const char* valore; int attesaMs; } casi[] = {
        {"5", 5000}, {" 2,5 ", 2500}, {"1.5", 1500}, {"", 10000}, {"0", 10000}, {"-3", 10000}, {"MOLTO", 10000},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        imposta("Attesa", QString::fromLatin1(c.valore));
        EXPECT_EQ(LeggiImpostazioniMisuratore(sessione()).attesaMs, c.attesaMs);
    }
}

TEST_F(PannelloStampante, TheTillAsksAboutASilentPrinterAndShowsWhatFailed)
{
    CoppiaSeriale coppia(percorso_);
    ASSERT_TRUE(coppia.pronta());
    // One silence: the first valid frame the till sends goes unanswered.
    SimulatoreStampante stampante(coppia.stampante(), SimulatoreStampante::Protocollo::Trame, 1);
    imposta("Codice", "1");
    // Five seconds, so each unanswered wait in this test lasts 5000 ms.
    imposta("Attesa", "5");
    ASSERT_TRUE(ScriviIni(sessione().fileConfigurazione(), QStringLiteral("PORTE SERIALI"), QStringLiteral("COM1"), coppia.cassa()));
    DialoghiScriptati d;
    d.rispondi(2);
    // The emission fails: first the no-answer question with SI and NO among its buttons, then a
    // message starting "SCONTRINO INCOMPLETO".
    EXPECT_FALSE(EmettiScontrinoDallaCassa(MagliettaDue()));
    ASSERT_EQ(d.messaggi.size(), 2);
    EXPECT_EQ(d.messaggi[0], NonRisponde);
    EXPECT_EQ(d.didascalie[0].mid(0, 2), QStringList({"SI", "NO"}));
    EXPECT_TRUE(d.messaggi[1].startsWith(QStringLiteral("SCONTRINO INCOMPLETO"))) << d.messaggi[1].toStdString();
}
