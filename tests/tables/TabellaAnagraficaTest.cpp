/*
 * Tests the generic grid window for registry tables, which is driven by a DescrittoreTabella
 * giving the table, its columns' fields and captions, and the delete prompt. It also tests the
 * categories screen. Each test seeds the archive with Inserisci, opens the window and edits
 * through the model. It then reads the database back with Valore to see what was actually written.
 * The tests check that a row is written only when the user leaves it, that the empty last row is
 * for new entries, and that deletion asks first. They also check that a too-long text blocks both
 * writing and closing, that reasons show a read-only detail, and that categories can be converted
 * and exported.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "tables/Descrittori.h"
#include "tables/screens/Catego.h"
#include "tables/screens/TabellaAnagrafica.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>

namespace {

// Both helpers query the database directly, so they see only what the window has actually written.
class TabelleAnagrafiche : public ArchivioDiProva {
protected:
    int righe(const DescrittoreTabella& d) { return Valore(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.tabella)).toInt(); }
    // The condition is spliced into the SQL text as is; the default "1 = 1" selects every row.
    QString primoCampo(const DescrittoreTabella& d, const QString& condizione = QStringLiteral("1 = 1"))
    {
        // ORDER BY ID puts the lowest ID first, the row seeded by the test.
        return Valore(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY ID").arg(d.colonne[0].campo, d.tabella, condizione)).toString();
    }
};

} // namespace

TEST_F(TabelleAnagrafiche, AddEditAndDeleteThroughTheGrid)
{
    // Each name selects a descriptor; the same add, edit and delete sequence runs against each
    // table.
    for (const char* nome : {"Marc", "Banca", "Magazzin", "Form1", "Causal", "Campagna"}) {
        SCOPED_TRACE(nome);
        // two-character entries fit every first column, the warehouse codes included
        const DescrittoreTabella& d = *Descrittore(QString::fromLatin1(nome));
        DialoghiScriptati dialoghi;
        // One existing row is seeded, so the grid opens with that row plus the empty one.
        Inserisci(d.tabella, {{d.colonne[0].campo, "ES"}});
        TabellaAnagrafica finestra(d);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        QSqlTableModel* m = finestra.modello();

        // the descriptor's columns, in its order, under its captions
        for (int i = 0; i < d.colonne.size(); ++i) {
            // logicalIndex maps the visual position i to a model column, so the captions are
            // checked in on-screen order, even if columns were moved.
            const int logica = finestra.griglia()->horizontalHeader()->logicalIndex(i);
            EXPECT_EQ(m->headerData(logica, Qt::Horizontal).toString(), d.colonne[i].didascalia);
        }

        // the empty row at the end takes a new entry, stored when the user leaves it
        const int nuova = m->rowCount() - 1;
        ASSERT_EQ(m->index(nuova, finestra.colonna(d.colonne[0].campo)).data().toString(), QString());
        finestra.griglia()->setCurrentIndex(m->index(nuova, finestra.colonna(d.colonne[0].campo)));
        m->setData(m->index(nuova, finestra.colonna(d.colonne[0].campo)), QStringLiteral("NU"));
        m->setData(m->index(nuova, finestra.colonna(d.colonne[1].campo)), QStringLiteral("ultimo"));
        // Moving the current index back to row 0 leaves the new row, and that is what writes it;
        // hence two rows afterwards.
        finestra.griglia()->setCurrentIndex(m->index(0, finestra.colonna(d.colonne[0].campo)));
        EXPECT_EQ(righe(d), 2);
        EXPECT_EQ(Valore(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'NU'").arg(d.colonne[1].campo, d.tabella, d.colonne[0].campo)).toString(),
                  QStringLiteral("ultimo"));

        // an edit is stored on leaving the row; the empty row never is
        m->setData(m->index(0, finestra.colonna(d.colonne[0].campo)), QStringLiteral("CA"));
        // Leaving row 0 for the empty row writes the edit "CA"; the count stays 2, proving the
        // empty row was not stored.
        finestra.griglia()->setCurrentIndex(m->index(m->rowCount() - 1, finestra.colonna(d.colonne[0].campo)));
        EXPECT_EQ(primoCampo(d), QStringLiteral("CA"));
        EXPECT_EQ(righe(d), 2);

        EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
        dialoghi.messaggi.clear();
        dialoghi.didascalie.clear();
        // The answers are consumed in order: 2 (ANNULLA) cancels the first delete, and 1 (ELIMINO
        // RECORD) confirms the second.
        dialoghi.rispondi(2);
        dialoghi.rispondi(1);
        finestra.griglia()->setCurrentIndex(m->index(0, finestra.colonna(d.colonne[0].campo)));
        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("ELIMINA")), Qt::LeftButton);
        // After the cancelled delete, both rows are still there.
        EXPECT_EQ(righe(d), 2);
        finestra.griglia()->setCurrentIndex(m->index(0, finestra.colonna(d.colonne[0].campo)));
        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("ELIMINA")), Qt::LeftButton);
        EXPECT_EQ(righe(d), 1);
        EXPECT_EQ(dialoghi.messaggi, QStringList({d.messaggioElimina, d.messaggioElimina}));
        // Button 1 of the prompt is "ELIMINO RECORD" and button 2 is "ANNULLA", which matches the
        // answers queued above.
        EXPECT_EQ(dialoghi.didascalie[0].mid(0, 2), QStringList({"ELIMINO RECORD", "ANNULLA"}));

        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("Chiudi")), Qt::LeftButton);
        EXPECT_FALSE(finestra.isVisible());
        // Closing writes or deletes nothing more.
        EXPECT_EQ(righe(d), 1);
    }
}

TEST_F(TabelleAnagrafiche, ATextLongerThanItsColumnStaysInTheGridUnwritten)
{
    const DescrittoreTabella& d = *Descrittore("Magazzin");
    // Sigla "00" fills the two characters the warehouse code holds.
    Inserisci(d.tabella, {{"Sigla", "00"}, {"Descrizione", "SEDE"}});
    DialoghiScriptati dialoghi;
    TabellaAnagrafica finestra(d);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    QSqlTableModel* m = finestra.modello();
    const QModelIndex sigla = m->index(0, finestra.colonna("Sigla"));
    finestra.griglia()->setCurrentIndex(sigla);
    // "001" is one character too long for Sigla, while the Descrizione edit fits.
    m->setData(sigla, QStringLiteral("001"));
    m->setData(m->index(0, finestra.colonna("Descrizione")), QStringLiteral("SEDE CENTRALE"));
    // On leaving the row the too-long warning is shown, and neither field is written: the whole
    // row is held back, not just the bad field.
    finestra.griglia()->setCurrentIndex(m->index(m->rowCount() - 1, sigla.column()));
    EXPECT_EQ(dialoghi.messaggi, QStringList{AvvisoCampoTroppoLungo});
    EXPECT_EQ(primoCampo(d), QStringLiteral("00"));
    EXPECT_EQ(Valore("SELECT Descrizione FROM magaz").toString(), QStringLiteral("SEDE"));

    // closing cannot lose the edit either: the window stays until the text fits
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("Chiudi")), Qt::LeftButton);
    EXPECT_TRUE(finestra.isVisible());
    // With Sigla shortened to two characters, the next close writes both pending fields and hides
    // the window.
    m->setData(sigla, QStringLiteral("01"));
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("Chiudi")), Qt::LeftButton);
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_EQ(primoCampo(d), QStringLiteral("01"));
    EXPECT_EQ(Valore("SELECT Descrizione FROM magaz").toString(), QStringLiteral("SEDE CENTRALE"));
}

TEST_F(TabelleAnagrafiche, ReasonsShowTheirExtendedDescription)
{
    Inserisci("causali", {{"Descr", "RESO"}, {"Estesa", "Reso merce difettosa al fornitore"}});
    Inserisci("causali", {{"Descr", "VENDITA"}, {"Estesa", "Vendita"}});
    TabellaAnagrafica finestra(*Descrittore("Causal"));
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    auto* dettaglio = finestra.findChild<QPlainTextEdit*>(QStringLiteral("Dettaglio"));
    ASSERT_NE(dettaglio, nullptr);
    EXPECT_TRUE(dettaglio->isReadOnly());
    // Row 1 is VENDITA and row 0 is RESO, in insertion order; the detail follows the current row.
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(1, finestra.colonna("Descr")));
    EXPECT_EQ(dettaglio->toPlainText(), QStringLiteral("Vendita"));
    finestra.griglia()->setCurrentIndex(finestra.modello()->index(0, finestra.colonna("Descr")));
    EXPECT_EQ(dettaglio->toPlainText(), QStringLiteral("Reso merce difettosa al fornitore"));
}

TEST_F(TabelleAnagrafiche, CategoriesConvertWriteTheWebFileAndCopyTheCodeOnDoubleClick)
{
    // Two categories and one article in each; MAG is the source and MAGL the target of the
    // conversion.
    Inserisci("categ", {{"Codice", "MAG"}, {"Descr", "Maglieria"}});
    Inserisci("categ", {{"Codice", "MAGL"}, {"Descr", "Maglioni"}});
    Inserisci("anag", {{"Codice", "A"}, {"Categ", "MAG"}}, "CodBarre");
    Inserisci("anag", {{"Codice", "B"}, {"Categ", "MAGL"}}, "CodBarre");
    DialoghiScriptati dialoghi;
    Catego finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    // opens on the last category
    EXPECT_EQ(finestra.griglia()->currentIndex().row(), 1);

    const int colonnaCodice = finestra.colonna("Codice");
    const QRect cella = finestra.griglia()->visualRect(finestra.modello()->index(0, colonnaCodice));
    // A single click first makes row 0 current, then the double-click on its code cell copies
    // "MAG" into the source field.
    QTest::mouseClick(finestra.griglia()->viewport(), Qt::LeftButton, {}, cella.center());
    QTest::mouseDClick(finestra.griglia()->viewport(), Qt::LeftButton, {}, cella.center());
    EXPECT_EQ(finestra.daCategoria()->text(), QStringLiteral("MAG"));

    QTest::mouseClick(finestra.findChild<QPushButton*>("CONVERTE"), Qt::LeftButton);
    // With the target still empty, no progress is shown and no conversion is made.
    EXPECT_EQ(finestra.avanzamento()->text(), QString());  // no target yet: nothing happens
    finestra.aCategoria()->setText("MAGL");
    QTest::mouseClick(finestra.findChild<QPushButton*>("CONVERTE"), Qt::LeftButton);
    // Progress reads "2/2", and afterwards both articles carry MAGL.
    EXPECT_EQ(finestra.avanzamento()->text(), QStringLiteral("2/2"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag WHERE Categ = 'MAGL'").toInt(), 2);

    QTest::mouseClick(finestra.findChild<QPushButton*>("WEB"), Qt::LeftButton);
    QFile file(cartella() + "categories_import.CSV");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The export writes one semicolon-separated record per category, numbered from 1 in ID order
    // and ended by CRLF.
    EXPECT_TRUE(file.readAll().startsWith("1;1;MAG;Home;0;Maglieria;MAG;MAG;MAG;;\r\n2;1;MAGL;"));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
}
