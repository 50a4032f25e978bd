// The documents screen as the archive sees it: what a typed row stores and what saving a
// discharged quote again leaves.
#include "documents/screens/GestDoc.h"

#include "accounts/Clienti.h"
#include "app/admin/Dimostrazione.h"
#include "core/Configurazione.h"
#include "core/Sessione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"
#include "stock/Movimenti.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/Impiegato.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DocumentiInArchivio : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        ASSERT_EQ(CreaNegozioDimostrativo(5), QString());
        CaricaConfigurazione(sessione(), cartella());
        ASSERT_TRUE(AvviaSessione(sessione()).riuscito());
        sessione().DataLavoro = QDate(2026, 12, 13);
        Cliente c;
        c.Tipo = QStringLiteral("C");
        c.Nominativo = QStringLiteral("BIANCHI SRL");
        ASSERT_GT(SalvaCliente(c).id, 0);
        // An article whose code has lower-case letters, 17 pieces in stock.
        Inserisci("anag", {{"Codice", "Sciarpa-lana"}, {"Descrizione", "Sciarpa di lana"}, {"Iva", 22}, {"V1Iva", 2500}},
                  "CodBarre");
        Movimento m;
        m.Tipo = QStringLiteral("ACQUISTO");
        m.CodArt = QStringLiteral("Sciarpa-lana");
        m.Qta = 17;
        m.Data = QDate(2026, 12, 1);
        m.OrigPV = m.PuntoV = sessione().SiglaPV;
        RegistraMovimento(m);
    }

    static int pezzi() { return Valore("SELECT Qta FROM anag WHERE Codice = 'Sciarpa-lana'").toInt(); }

    // A new document of the kind for BIANCHI SRL with two scarves typed from "Codice:".
    static void documentoConSciarpe(GestDoc& f, const char* pulsanteTipo)
    {
        Premi(f.pulsante(QString::fromLatin1(pulsanteTipo)));
        Premi(f.pulsante(QStringLiteral("NUOVO")));
        Digita(f.ditta(), QStringLiteral("bianch"));
        ASSERT_EQ(f.ditta()->currentText(), QStringLiteral("BIANCHI SRL"));
        Digita(f.testo(QStringLiteral("Codice:")), QStringLiteral("sciarpa-lana"));
        ASSERT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Qtà:")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(f.documento().righe.size(), 1);
    }
};

} // namespace

TEST_F(DocumentiInArchivio, AnArticleWithLowerCaseLettersKeepsItsCodeAndLeavesStock)
{
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    documentoConSciarpe(f, "FATTURA VENDITA (FV)");
    Premi(f.pulsante(QStringLiteral("SALVA")));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    EXPECT_EQ(Valore("SELECT CodP FROM CorpoR").toString(), QStringLiteral("Sciarpa-lana"));
    EXPECT_EQ(pezzi(), 15);
}

// A quote discharged on screen and saved again there, twice: its goods stay out and the
// discharge button stays off.
TEST_F(DocumentiInArchivio, ADischargedQuoteSavedAgainOnScreenKeepsItsDischarge)
{
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    documentoConSciarpe(f, "PREVENTIVO");
    Premi(f.pulsante(QStringLiteral("SALVA")));
    EXPECT_EQ(pezzi(), 17);
    QPushButton* scarica = f.pulsante(QStringLiteral("SCARICA ARTICOLI DEL PREVENTIVO"));
    ASSERT_NE(scarica, nullptr);
    EXPECT_FALSE(scarica->isEnabled());
    // Reopened from the list, it can be discharged.
    Premi(f.pulsante(QStringLiteral("ELENCO")));
    f.elenco()->selectRow(0);
    Premi(f.pulsante(QStringLiteral("APRI")));
    ASSERT_TRUE(scarica->isEnabled());
    Premi(scarica);
    EXPECT_EQ(pezzi(), 15);
    for (int volta = 0; volta < 2; ++volta) {
        Premi(f.pulsante(QStringLiteral("SALVA")));
        EXPECT_EQ(pezzi(), 15);
        EXPECT_FALSE(scarica->isEnabled());
    }
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE Tipo = 'PREVENTIVO'").toInt(), 1);
}

// A document another workstation changed since it was opened here is refused in words the clerk
// reads as they stand, and what the other workstation saved stays.
TEST_F(DocumentiInArchivio, ADocumentChangedElsewhereIsRefusedByName)
{
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    documentoConSciarpe(f, "FATTURA VENDITA (FV)");
    Premi(f.pulsante(QStringLiteral("SALVA")));
    ASSERT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    std::optional<Documento> altrove = Apri(f.documento().testata.ID);
    ASSERT_TRUE(altrove);
    altrove->testata.Note = QStringLiteral("CAMBIATO ALTROVE");
    ASSERT_EQ(Salva(*altrove, sessione().DataLavoro), EsitoSalvataggio::Salvato);

    QWidget* qta = f.testo(QStringLiteral("Qtà:"));
    Digita(f.testo(QStringLiteral("Codice:")), QStringLiteral("sciarpa-lana"));
    ASSERT_EQ(QApplication::focusWidget(), qta);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Premi(f.pulsante(QStringLiteral("SALVA")));
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi.at(0).startsWith(QStringLiteral("FATTURA VENDITA NR. ")));
    EXPECT_TRUE(dialoghi.messaggi.at(0).contains(QStringLiteral("MODIFICATO DA UN'ALTRA POSTAZIONE")));
    EXPECT_EQ(Valore("SELECT Note FROM IntRic").toString(), QStringLiteral("CAMBIATO ALTROVE"));
    EXPECT_EQ(pezzi(), 15);
}
