/*
 * Tests the print window `stampe` against a store of three articles: A and B in store 01, C in
 * store 02, with A and C under brand ALFA and B under D'ORO. The tests open the window and tick
 * its lists and boxes from the keyboard. They queue dialog answers through `DialoghiScriptati`,
 * press the buttons, and then read the one file each report produced back through `ultimo()`.
 * Workbooks are read with `LeggiLibro` and PDFs with `PdfValido` or `TestoPdf`. Deletions are
 * checked by counting rows left in `anag`, `movimenti` and `TabTag`.
 */
#include "tests/support/StampaQt.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "reports/screens/Stampe.h"
#include "tests/pdf/NegozioIntestato.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/Impiegato.h"
#include "tests/support/LibroLetto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Two brands in two stores, with a sale each.
class SchermoStampe : public NegozioIntestato {
protected:
    // Each article gets one `anag` row, one 10-euro sale of one piece on 1 June 2026 and one
    // `TabTag` row. C alone has a quantity of -1, so it is the only negative article the clearing
    // tests can find. ALFA has two articles (A and C) and D'ORO has one (B).
    void SetUp() override
    {
        NegozioIntestato::SetUp();
        // The apostrophe in D'ORO has to come through unchanged in the brand list and in the
        // selection lines checked below.
        for (const auto& [codice, marca, negozio] : {std::tuple{"A", "ALFA", "01"}, std::tuple{"B", "D'ORO", "01"}, std::tuple{"C", "ALFA", "02"}}) {
            Inserisci(QStringLiteral("anag"), {{"Codice", codice}, {"Descrizione", QStringLiteral("Articolo ") + codice}, {"Marca", marca},
                                               {"PuntoV", negozio}, {"Qta", codice == QLatin1String("C") ? -1 : 2},
                                               {"V1Iva", Money::fromEuro(10).toDb()}},
                      QStringLiteral("CodBarre"));
            Inserisci(QStringLiteral("movimenti"), {{"CodArt", codice}, {"Tipo", "VENDITA"}, {"Qta", 1}, {"Marca", marca},
                                                    {"Totale", Money::fromEuro(10).toDb()}, {"Data", QDate(2026, 6, 1)}});
            Inserisci(QStringLiteral("TabTag"), {{"Codice", codice}, {"DT", "M"}}, QStringLiteral("CodBarre"));
        }
    }
    // Moves to the entry of a list with the arrows and ticks it with the space bar.
    static void spunta(QTreeWidget* elenco, const QString& voce)
    {
        // Focus goes to the list first, so it takes the keys as it would from a user.
        elenco->setFocus();
        // Home makes the first entry current, so the search starts at the top whatever entry was
        // current before.
        QTest::keyClick(elenco, Qt::Key_Home);
        while (elenco->currentItem() && elenco->currentItem()->text(0) != voce)
            QTest::keyClick(elenco, Qt::Key_Down);
        // With no current item (an empty list), the assertion fails and returns before Space is
        // sent.
        ASSERT_TRUE(elenco->currentItem());
        // Space toggles the check of the current entry, so calling this twice on one entry unticks
        // it.
        QTest::keyClick(elenco, Qt::Key_Space);
    }
    // Expects exactly one file opened since the last call and returns its path, or an empty string
    // if there is none. Clearing `aperti` means the next report is counted from zero.
    QString ultimo()
    {
        EXPECT_EQ(aperti.size(), 1);
        const QString p = aperti.value(0);
        aperti.clear();
        return p;
    }
};

} // namespace

TEST_F(SchermoStampe, OpensWithTheListsAndDefaultsAndPrintsTheChosenPasses)
{
    // The work date becomes the default end of the period, while the start defaults to the first
    // of January of the current calendar year.
    sessione().DataLavoro = QDate(2026, 12, 13);
    stampe s;
    ApriFinestra(s);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Stampe"));
    // The three articles give two distinct brands and two distinct stores.
    EXPECT_EQ(s.elenco(QStringLiteral("Marche:"))->topLevelItemCount(), 2);
    EXPECT_EQ(s.elenco(QStringLiteral("Punto Vendita:"))->topLevelItemCount(), 2);
    EXPECT_EQ(s.dal()->date(), QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(s.al()->date(), QDate(2026, 12, 13));
    EXPECT_EQ(s.prezzo()->currentText(), QStringLiteral("Listino 1"));
    EXPECT_TRUE(s.casella(QStringLiteral("Stampa Sintesi"))->isChecked());
    EXPECT_TRUE(s.opzione(QStringLiteral("Articoli"))->isChecked());
    for (const char* nome : {"INVENTARIO", "ACQUISTI", "Listino", "EXPORT", "Articoli Movimentati", "SELL-IN & SELL-OUT",
                             "Ricavi", "Stampa Arrivi", "AZZERA ARTICOLI NEGATIVI", "AZZERA ARTICOLI SELEZ.", "Menù"})
        EXPECT_TRUE(s.pulsante(QString::fromUtf8(nome))) << nome;

    // "TUTTI" ticks every brand; the keyboard takes one store.
    Premi(s.tutti(QStringLiteral("Marche:")));
    spunta(s.elenco(QStringLiteral("Punto Vendita:")), QStringLiteral("02"));
    // "TUTTI" on the brands gives both names, and the keyboard tick gives store 02 alone.
    const SelezioneStampe sel = s.selezione();
    EXPECT_EQ(sel.marche, (QStringList{"ALFA", "D'ORO"}));
    EXPECT_EQ(sel.puntiVendita, QStringList{"02"});
    // The period opened at both ends.
    Premi(s.tutti(QStringLiteral("Dal:")));
    // "TUTTI" on the period leaves both dates invalid, meaning the period has no bound at either
    // end.
    EXPECT_FALSE(s.selezione().dal.isValid());
    EXPECT_FALSE(s.selezione().al.isValid());

    // Inventory to a workbook, at the purchase price: (no store, each brand), (02, each brand).
    s.casella(QStringLiteral("Esporta in Excel"))->setFocus();
    // The box starts unticked, so this Space turns the export on.
    QTest::keyClick(s.casella(QStringLiteral("Esporta in Excel")), Qt::Key_Space);
    DialoghiScriptati d;
    // Answer 2 refuses the sale-price question, so the inventory uses the purchase price.
    d.rispondi(2);
    Premi(s.pulsante(QStringLiteral("INVENTARIO")));
    EXPECT_EQ(d.messaggi, QStringList{"Vuoi STAMPARE Al prezzo di vendita ?"});
    const Libro l = LeggiLibro(ultimo());
    QStringList selezioni;
    for (int r = 1; r <= l.numeroRighe(); ++r)
        if (l.testiRiga(r).value(0).startsWith(QLatin1String("SELEZIONE")))
            selezioni << l.testiRiga(r).value(0);
    // One section per store pass times brand. The all-store pass has nothing before the colon, and
    // the store-02 pass has "02".
    EXPECT_EQ(selezioni, (QStringList{"SELEZIONE: :  -  - ALFA -  -  - ", "SELEZIONE: :  -  - D'ORO -  -  - ",
                                      "SELEZIONE: 02:  -  - ALFA -  -  - ", "SELEZIONE: 02:  -  - D'ORO -  -  - "}));

    // The moved articles on paper, the order number asked by the arrivals.
    QTest::keyClick(s.casella(QStringLiteral("Esporta in Excel")), Qt::Key_Space);
    Premi(s.pulsante(QStringLiteral("Articoli Movimentati")));
    EXPECT_TRUE(PdfValido(ultimo()));
    // An empty answer to the order-number prompt asks for the arrivals of every order.
    d.digita(QString());
    Premi(s.pulsante(QStringLiteral("Stampa Arrivi")));
    EXPECT_EQ(d.messaggi.last(), QStringLiteral("DIGITARE IL NR D'ORDINE O LASCIARE VUOTO PER TUTTI:"));
    EXPECT_TRUE(TestoPdf(ultimo()).contains(QStringLiteral("ARRIVI IN MAGAZZINO:")));
}

TEST_F(SchermoStampe, DeletionsAskWithTheCountsAndAnnullaKeepsEverything)
{
    stampe s;
    ApriFinestra(s);
    spunta(s.elenco(QStringLiteral("Marche:")), QStringLiteral("ALFA"));
    spunta(s.elenco(QStringLiteral("Punto Vendita:")), QStringLiteral("02"));
    DialoghiScriptati d;
    // One answer is queued per confirmation, in the order the dialogs appear.
    d.rispondi(1);
    d.rispondi(2);  // the second pass refused: nothing goes
    Premi(s.pulsante(QStringLiteral("AZZERA ARTICOLI SELEZ.")));
    ASSERT_EQ(d.messaggi.size(), 2);
    // The counts cover both ALFA articles, A in 01 and C in 02, even with store 02 ticked. Two
    // articles with one row each in `anag`, `movimenti` and `TabTag` give 6 rows. The store is
    // empty in the text.
    EXPECT_EQ(d.messaggi[0], QStringLiteral("ATTENZIONE, HAI SCELTO DI ELIMINARE TUTTO L'ARCHIVIO \n' :  -  - ALFA -  -  -  '\n"
                                            "2 ARTICOLI, 6 RIGHE IN TUTTO"));
    // Refusing the second dialog leaves all three articles in place.
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM anag")).toInt(), 3);

    d.rispondi(1);
    d.rispondi(1);
    Premi(s.pulsante(QStringLiteral("AZZERA ARTICOLI SELEZ.")));
    // After both confirmations only B remains: one article, one sale and one brand in the
    // refreshed list.
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM anag")).toInt(), 1);
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM movimenti")).toInt(), 1);
    EXPECT_EQ(s.elenco(QStringLiteral("Marche:"))->topLevelItemCount(), 1);

    // The negative article went with ALFA: nothing left to clear.
    Premi(s.pulsante(QStringLiteral("AZZERA ARTICOLI NEGATIVI")));
    EXPECT_EQ(d.messaggi.last(), QStringLiteral("NESSUNA TAGLIA DI ARTICOLI NEGATIVI DA AZZERARE"));
}

TEST_F(SchermoStampe, NegativeArticlesLoseTheirSizesOnlyWhenConfirmed)
{
    stampe s;
    ApriFinestra(s);
    DialoghiScriptati d;
    d.rispondi(2);
    Premi(s.pulsante(QStringLiteral("AZZERA ARTICOLI NEGATIVI")));
    // C is the one negative article, and it has one size row, hence "1 ARTICOLI (1 RIGHE)".
    EXPECT_EQ(d.messaggi.last(), QStringLiteral("SARANNO ELIMINATE LE TAGLIE DI 1 ARTICOLI NEGATIVI (1 RIGHE). PROSEGUO?"));
    // The refusal leaves all three size rows.
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM TabTag")).toInt(), 3);
    d.rispondi(1);
    Premi(s.pulsante(QStringLiteral("AZZERA ARTICOLI NEGATIVI")));
    // Only C's size row goes, and A's and B's stay.
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM TabTag WHERE Codice = 'C'")).toInt(), 0);
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM TabTag")).toInt(), 2);
}

TEST_F(SchermoStampe, TheOptionsTickedReachTheReports)
{
    // A under a minimum of 5, B above its minimum of 0, C below 0; C also sold in April.
    Esegui(QStringLiteral("UPDATE anag SET Scorta = 5 WHERE Codice = 'A'"));
    Inserisci(QStringLiteral("movimenti"), {{"CodArt", "C"}, {"Tipo", "VENDITA"}, {"Qta", 2}, {"Marca", "ALFA"},
                                            {"Totale", Money::fromEuro(20).toDb()}, {"Data", QDate(2026, 4, 10)}});
    stampe s;
    ApriFinestra(s);
    Premi(s.tutti(QStringLiteral("Dal:")));
    // Space toggles each box. "Stampa Sintesi" starts ticked, so this pass clears it, while
    // "Esporta in Excel" is ticked by it.
    for (const char* c : {"Esporta in Excel", "Stampa Sintesi", "Inventario / Vendita", "Mensile"}) {
        s.casella(QString::fromUtf8(c))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    s.opzione(QStringLiteral("Sotto scorta"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(s.opzione(QStringLiteral("Sotto scorta"))->isChecked());

    // The inventory of the articles under their minimum, with the pieces each sold.
    DialoghiScriptati d;
    // Answer 1 accepts the sale-price question.
    d.rispondi(1);
    Premi(s.pulsante(QStringLiteral("INVENTARIO")));
    const Libro inventario = LeggiLibro(ultimo());
    EXPECT_EQ(inventario.testiRiga(1).value(5), QStringLiteral("VENDUTI"));
    QStringList articoli;
    // Data rows start at row 3 and stop before the last row. Each entry is code/quantity/sold, so
    // A gives 2/1 and C gives -1/(1+2)=3. B, with 2 pieces over a minimum of 0, is left out.
    for (int r = 3; r < inventario.numeroRighe() - 1; ++r)
        articoli << inventario.testiRiga(r).value(0) + u'/' + inventario.testiRiga(r).value(4) + u'/' + inventario.testiRiga(r).value(5);
    EXPECT_EQ(articoli, (QStringList{"A/2/1", "C/-1/3"}));

    // The moved articles month by month, from the register's first month to its last.
    Premi(s.pulsante(QStringLiteral("Articoli Movimentati")));
    const Libro movimentati = LeggiLibro(ultimo());
    QStringList mesi;
    // Month headings end in the year. `section` keeps the text after the last " - ".
    for (int r = 2; r <= movimentati.numeroRighe(); ++r)
        if (movimentati.testiRiga(r).value(0).endsWith(QLatin1String(" 2026")))
            mesi << movimentati.testiRiga(r).value(0).section(QStringLiteral(" - "), -1);
    // May appears with no sale in it, because the months run without gaps from April to June.
    EXPECT_EQ(mesi, (QStringList{"APRILE 2026", "MAGGIO 2026", "GIUGNO 2026"}));
}
