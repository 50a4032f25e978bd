#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "stock/screens/Scetag.h"
#include "stock/screens/TabTaglie.h"
#include "tables/TabelleTaglie.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"

#include <QListWidget>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>

namespace {

class TabelleTaglie : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES ('LETTERE', 'S', 'M', 'L')");
        Esegui("INSERT INTO tagclr (ID, D0) VALUES ('UNICA', 'TU')");
    }
    static void premi(QWidget* finestra, const char* nome)
    {
        auto* b = finestra->findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

} // namespace

TEST_F(TabelleTaglie, DuplicaKeepsTheLabelsAndWaitsForACode)
{
    DialoghiScriptati d;
    TabTaglie finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("TABELLA TAGLIE E COLORI"));
    const int lettere = ElencoTabelleTaglie().indexOf("LETTERE");
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(lettere, 1));
    premi(&finestra, "Duplica");
    EXPECT_EQ(d.messaggi, QStringList({"Inserire un nuovo codice e salvare"}));
    const int nuova = finestra.modello()->rowCount() - 1;
    EXPECT_EQ(finestra.griglia()->currentIndex().row(), nuova);
    EXPECT_EQ(finestra.modello()->index(nuova, 0).data().toString(), QString());

    // Without a code nothing is stored
    finestra.modello()->submit();
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM tagclr").toInt(), 2);

    finestra.modello()->setData(finestra.modello()->index(nuova, 0), QStringLiteral("LETTERE2"));
    premi(&finestra, "CHIUDI");
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_EQ(EtichetteTaglie("LETTERE2").mid(0, 4), QStringList({"S", "M", "L", ""}));
}

TEST_F(TabelleTaglie, ASizeLabelLongerThanItsColumnIsRefused)
{
    DialoghiScriptati d;
    TabTaglie finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    const int lettere = ElencoTabelleTaglie().indexOf("LETTERE");
    const QModelIndex etichetta = finestra.modello()->index(lettere, finestra.modello()->fieldIndex("D3"));
    finestra.griglia()->setCurrentIndex(etichetta);
    finestra.modello()->setData(etichetta, QStringLiteral("EXTRALARGE"));
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(lettere == 0 ? 1 : 0, 1));
    EXPECT_EQ(d.messaggi, QStringList{AvvisoCampoTroppoLungo});
    EXPECT_EQ(Valore("SELECT D3 FROM tagclr WHERE ID = 'LETTERE'").toString(), QString());
}

TEST_F(TabelleTaglie, CancellaRemovesTheCurrentTable)
{
    TabTaglie finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    const int unica = ElencoTabelleTaglie().indexOf("UNICA");
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(unica, 0));
    premi(&finestra, "Cancella");
    EXPECT_EQ(ElencoTabelleTaglie(), QStringList({"LETTERE"}));
}

TEST_F(TabelleTaglie, ScetagHandsOverTheChosenCodeOrNothing)
{
    {
        Scetag scelta;
        scelta.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scelta));
        EXPECT_EQ(scelta.elenco()->count(), 2);
        scelta.elenco()->setCurrentRow(ElencoTabelleTaglie().indexOf("UNICA"));
        QTest::keyClick(scelta.elenco(), Qt::Key_Return);
        EXPECT_EQ(scelta.scelta(), QStringLiteral("UNICA"));
        EXPECT_EQ(scelta.result(), QDialog::Accepted);
    }
    Scetag scelta;
    scelta.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scelta));
    premi(&scelta, "EXIT");
    EXPECT_EQ(scelta.scelta(), QString());
    EXPECT_EQ(scelta.result(), QDialog::Rejected);
}
