#include "tests/support/StampaQt.h"
#include "app/Menu.h"
#include "app/screens/FormMenu.h"
#include "core/Ini.h"
#include "db/Database.h"
#include "pos/screens/RegCassa.h"
#include "tables/screens/Intest.h"
#include "tables/screens/SceltaTabella.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/FinestreModali.h"
#include "tests/support/NegozioDiProva.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <iterator>

namespace {

// The menu over a shop of three stores with its company record.
class Menu : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        creaMagazzini({"00", "01", "02"});
        Esegui(QStringLiteral("INSERT INTO intesta (Intesta, NrDec) VALUES ('MODA', 3)"));
        sessione().DataLavoro = QDate(2026, 12, 13);
    }
    static void nota(const QDate& data, const QString& testo)
    {
        Inserisci(QStringLiteral("postit"), {{"ID", data}, {"Note", testo}}, QStringLiteral("Riga"));
    }
    static QStringList righe(const FormMenu& menu)
    {
        QStringList elenco;
        for (int i = 0; i < menu.note()->count(); ++i)
            elenco << menu.note()->item(i)->text();
        return elenco;
    }
    static void premi(const FormMenu& menu, const QString& nome)
    {
        QPushButton* b = menu.pulsante(nome);
        ASSERT_NE(b, nullptr) << nome.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

} // namespace

TEST(PuntoVendita, StoreButtonGoesRoundTheWarehouses)
{
    const struct { const char* numero; int ultimo; const char* nuovo; } casi[] = {
        {"2", 2, "0"}, {"00", 2, "1"}, {"1", 2, "2"}, {"9", 11, "0"}, {"8", 11, "9"},
        {"11", 11, "11"},  // past 9: not advanced
        {"12", 11, "0"}, {"-1", 2, "0"}, {"1.5", 2, "0"},
    };
    for (const auto& c : casi) {
        Sessione s;
        for (int i = 0; i <= c.ultimo; ++i) {
            Magazzino m;
            m.Sigla = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
            s.ElencoMagazzini << m;
        }
        s.UltimoMagazzino = c.ultimo;
        s.NumeroPV = QString::fromUtf8(c.numero);
        AvanzaPuntoVendita(s);
        EXPECT_EQ(s.NumeroPV, QString::fromUtf8(c.nuovo)) << c.numero;
        EXPECT_EQ(s.SiglaPV, s.ElencoMagazzini[s.NumeroPV.toInt()].Sigla) << c.numero;
    }
}

TEST_F(Menu, OpeningShowsStoreDateNotesAndTakesTheDecimals)
{
    nota(QDate(2026, 12, 1), QStringLiteral("ordinare buste"));
    nota(QDate(2026, 12, 10), QStringLiteral("chiamare il fornitore"));
    sessione().SiglaPV = QStringLiteral("QZ");
    FormMenu menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("ZEDA: Negozio 00"));
    EXPECT_EQ(menu.data()->text(), QStringLiteral("domenica 13 dicembre 2026"));
    EXPECT_EQ(menu.puntoVendita()->text(), QStringLiteral("QZ"));
    EXPECT_EQ(menu.puntoVendita()->toolTip(), sessione().archivio.Catalogo);
    EXPECT_EQ(menu.spia()->accessibleDescription(), QStringLiteral("collegato"));
    EXPECT_EQ(sessione().Decimali, 3);
    EXPECT_EQ(righe(menu), QStringList({"10/12/2026  - chiamare il fornitore", "01/12/2026  - ordinare buste"}));

    Esegui(QStringLiteral("UPDATE intesta SET NrDec = 0"));
    FormMenu senzaDecimali;
    EXPECT_EQ(sessione().Decimali, 2);
}

TEST_F(Menu, WithoutACompanyTheMenuWarnsAndOffersTheCompanyScreen)
{
    Esegui(QStringLiteral("DELETE FROM intesta"));
    sessione().Decimali = 4;
    DialoghiScriptati d;
    FinestreModali finestre;
    FormMenu menu;
    EXPECT_EQ(d.messaggi, QStringList{"NON E' STATA INSERITA NESSUNA INTESTAZIONE AZIENDA"});
    EXPECT_EQ(finestre.aperte, QStringList{"Intest"});
    EXPECT_EQ(sessione().Decimali, 4);
}

TEST_F(Menu, StoreButtonSwitchesTheStoreForTheRunOnly)
{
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
    EXPECT_EQ(LeggiIni(fileIni(), "PUNTO VENDITA", "Codice"), QStringLiteral("00"));
    EXPECT_EQ(LeggiIni(fileIni(), "PUNTO VENDITA", "Descrizione"), QStringLiteral("QZ"));
}

TEST_F(Menu, ButtonsWithoutTheirScreenSayItAndPostItRefillsTheNotes)
{
    FormMenu menu;
    const char* senzaFinestra[] = {
        "CLIENTI &  FORNITORI", "DOCUMENTI", "PRIMA NOTA", "FATTURA DIFFERITA", "RIEPILOGO DOCUMENTI",
        "ARTICOLI", "ACQUISTI", "SPOSTA", "REGISTRO MOVIMENTI", "ESTRATTO", "ETICHETTE", "POST IT",
        "STAMPE", "CALENDARIO", "AGENDA LAVORO",
    };
    nota(QDate(2026, 12, 12), QStringLiteral("vetrina"));
    DialoghiScriptati d;
    for (const char* nome : senzaFinestra) {
        premi(menu, QString::fromUtf8(nome));
        EXPECT_TRUE(d.messaggi.value(d.messaggi.size() - 1).contains(QString::fromUtf8(nome))) << nome;
    }
    EXPECT_EQ(d.messaggi.size(), int(std::size(senzaFinestra)));
    EXPECT_EQ(righe(menu), QStringList{"12/12/2026  - vetrina"});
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
    EXPECT_TRUE(righe(menu).isEmpty());
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    EXPECT_EQ(righe(menu), QStringList{"13/12/2026  - inventario"});
}

TEST_F(Menu, WindowsOpenOnceBesideTheMenuAndFineClosesThem)
{
    FormMenu menu;
    menu.show();
    for (const char* nome : {"TABELLE", "TABELLE", "AZIENDA", "VENDITA", "AZIENDA"})
        premi(menu, QString::fromLatin1(nome));
    const auto tabelle = menu.findChildren<SceltaTabella*>();
    ASSERT_EQ(tabelle.size(), 1);
    const QPointer<SceltaTabella> aperta = tabelle[0];
    EXPECT_TRUE(aperta->isVisible());
    EXPECT_FALSE(aperta->isModal());
    ASSERT_EQ(menu.findChildren<Intest*>().size(), 1);
    ASSERT_EQ(menu.findChildren<RegCassa*>().size(), 1);
    EXPECT_TRUE(menu.findChildren<RegCassa*>()[0]->isVisible());

    QSignalSpy terminato(&menu, &FormMenu::terminato);
    premi(menu, QStringLiteral("F I N E"));
    EXPECT_EQ(terminato.count(), 1);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(!aperta || !aperta->isVisible());
    EXPECT_TRUE(ConnessioneAperta());
}
