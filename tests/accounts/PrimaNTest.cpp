/*
 * Drives the cash-book screen PrimaN through simulated keys and clicks. The fixture seeds two
 * clients, four reasons of type E, U or N, and three entries for D'ANGELO SAS, and sets counter 99
 * to 4. The helpers type where the focus is, read a field by its label, name the focused field and
 * read a grid column. DialoghiScriptati collects the message texts and answers questions as
 * scripted. The tests cover saving a hand entry, turning a double-clicked document into its
 * collection, deleting after confirmation, and splitting bills into instalments.
 */
#include "tests/support/StampaQt.h"
#include "accounts/screens/PrimaN.h"
#include "db/Database.h"
#include "tables/Contatori.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/NegozioDiProva.h"
#include "tests/support/Impiegato.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <utility>

namespace {

// A shop on 13/03/2026 whose book holds invoice 15/FV of D'ANGELO SAS, partly collected.
class SchedaPrimaNota : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // The Data fields start from this date, and the first due date of a bill is 30 days after
        // it: 13/03 plus 30 days is 12/04/2026.
        sessione().DataLavoro = QDate(2026, 3, 13);
        for (const char* nome : {"D'ANGELO SAS", "VERDI"})
            Inserisci(QStringLiteral("Clienti"), {{"Nominativo", QString::fromUtf8(nome)}});
        for (const auto& [descrizione, tipo] :
             {std::pair{"INCASSO", "E"}, std::pair{"PAGAMENTO", "U"}, std::pair{"EMISSIONE EFFETTI", "E"}, std::pair{"FATTURA VENDITA", "N"}})
            Inserisci(QStringLiteral("causpriman"), {{"Descr", QString::fromUtf8(descrizione)}, {"Tipo", QString::fromUtf8(tipo)}});
        // Arguments: ID, date, reason, document number, credit, debit, receipts. Empty Money
        // values are stored as they come.
        voce(1, QDate(2026, 2, 20), "FATTURA VENDITA", "9/FV", Money::fromEuro(90), {}, {});
        voce(2, QDate(2026, 3, 2), "FATTURA VENDITA", "15/FV", Money::fromEuro(500), Money::fromEuro(100), {});
        voce(3, QDate(2026, 3, 5), "INCASSO", "9/FV", {}, {}, Money::fromEuro(90));
        // Counter 99 is the last cash-book number used. With IDs 1 to 3 taken and the counter at
        // 4, the screen offers number 5.
        ScriviContatori({{99, 4}});
    }
    // The same date goes in both Data and DtDoc.
    static void voce(qlonglong id, const QDate& data, const char* tipo, const char* nr, Money credito, Money debito, Money entrate)
    {
        Inserisci(QStringLiteral("PrimaN"), {{"ID", id}, {"Data", data}, {"DtDoc", data}, {"TipoIn", QString::fromUtf8(tipo)},
                                             {"Ditta", QStringLiteral("D'ANGELO SAS")}, {"NrDoc", QString::fromUtf8(nr)},
                                             {"Credito", credito.toDb()}, {"Debito", debito.toDb()}, {"Entrate", entrate.toDb()}});
    }

    // Types where the focus is, then Enter.
    static void scrivi(const QString& testo)
    {
        // Keys go to whatever holds the focus when the call is made. ASSERT_NE ends the helper if
        // nothing is focused.
        QWidget* dove = QApplication::focusWidget();
        ASSERT_NE(dove, nullptr);
        QTest::keyClicks(dove, testo);
        QTest::keyClick(dove, Qt::Key_Return);
    }
    // The clerk enters the field (which selects what it holds), types over it and presses Enter.
    static void digita(QWidget* campo, const QString& testo)
    {
        ASSERT_NE(campo, nullptr) << testo.toStdString();
        // TabFocusReason makes the field select its content on entry, so the keys typed next
        // replace it.
        campo->setFocus(Qt::TabFocusReason);
        // the keys go where the keyboard sends them: an editable list itself, never its text
        QWidget* bersaglio = QApplication::focusWidget();
        ASSERT_NE(bersaglio, nullptr);
        QTest::keyClicks(bersaglio, testo);
        QTest::keyClick(bersaglio, Qt::Key_Return);
    }
    static QString testo(const PrimaN& f, const char* etichetta)
    {
        // The widget is found by its label and read by its type: the current text of a list, the
        // text of a note, and otherwise the field is taken to be a QLineEdit.
        QWidget* c = f.campo(QString::fromUtf8(etichetta));
        if (auto* lista = qobject_cast<QComboBox*>(c))
            return lista->currentText();
        if (auto* note = qobject_cast<QPlainTextEdit*>(c))
            return note->toPlainText();
        return qobject_cast<QLineEdit*>(c)->text();
    }
    static QString focoSu(const PrimaN& f)
    {
        QWidget* w = QApplication::focusWidget();
        // When the focus sits in a child of a list, such as an editable list's line edit, stepping
        // to the parent reports the list itself.
        if (w && qobject_cast<QComboBox*>(w->parentWidget()))
            w = w->parentWidget();
        // Only widgets in this window count. The accessible name returned is what the tests
        // compare with the field labels.
        return w && w->window() == &f ? w->accessibleName() : QString();
    }
    static QString totale(const PrimaN& f, const char* didascalia) { return f.totale(QString::fromUtf8(didascalia))->text(); }
    // Reads the display text of column c for every row of the grid's model, top to bottom.
    static QStringList colonna(const QTableView* g, int c)
    {
        QStringList valori;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            valori << g->model()->index(r, c).data().toString();
        return valori;
    }
    // An unreadable counter counts as 0.
    static qlonglong contatore() { return LeggiContatore(99).value_or(0); }
};

} // namespace

TEST_F(SchedaPrimaNota, AHandEntryTypedFieldByFieldIsSavedUnderTheNextNumber)
{
    DialoghiScriptati d;
    PrimaN f;
    ApriFinestra(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Prima Nota Cassa"));
    // With no close button, the window can be left only through EXIT.
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    // The number is offered on opening, before any field is filled.
    EXPECT_EQ(f.numero()->text(), QStringLiteral("5"));
    EXPECT_EQ(testo(f, "Data Documento:"), QStringLiteral("13/03/2026"));
    EXPECT_EQ(testo(f, "Data:"), QStringLiteral("13/03/2026"));
    EXPECT_FALSE(f.effetti()->isVisible());
    EXPECT_EQ(focoSu(f), QStringLiteral("Ditta:"));

    // The partner typed: its entries by document date and its balance.
    scrivi("D'ANGELO SAS");
    EXPECT_EQ(focoSu(f), QStringLiteral("Tipo Movimento:"));
    // The rows are ordered by document date: 9/FV of 20/02, 15/FV of 02/03, then the collection
    // dated 05/03.
    EXPECT_EQ(colonna(f.griglia(), 0), QStringList({"9/FV", "15/FV", "9/FV"}));
    // Credits 90 + 500 = 590, debit 100, receipts 90, balance (590 − 90) − (100 − 0) = 400. The
    // totals show three decimals.
    EXPECT_EQ(totale(f, "TOT. CRED. €"), QStringLiteral("590,000"));
    EXPECT_EQ(totale(f, "TOT. DEB. €"), QStringLiteral("100,000"));
    EXPECT_EQ(totale(f, "TOT. INCASSI €"), QStringLiteral("90,000"));
    EXPECT_EQ(totale(f, "SALDO €"), QStringLiteral("400,000"));

    // The reason picked by its first letters, then the document, and the amount with a full stop;
    // "SALVA" clicked while the note is still being typed.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("INC"));
    EXPECT_EQ(testo(f, "Tipo Movimento:"), QStringLiteral("INCASSO"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    scrivi("15/FV");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the document date stays
    scrivi("");                                                   // no credit
    scrivi("");                                                   // no debit
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the date stays
    EXPECT_EQ(focoSu(f), QStringLiteral("Importo:"));
    EXPECT_FALSE(f.effetti()->isVisible());
    // A full stop is taken as the decimal separator and shown as a comma.
    scrivi("400.5");
    EXPECT_EQ(testo(f, "Importo:"), QStringLiteral("400,5"));
    EXPECT_EQ(focoSu(f), QStringLiteral("Note:"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("saldo fattura"));
    // The note is saved although Enter was never pressed on it: SALVA reads the field as it
    // stands.
    Premi(f.pulsante("SALVA"));
    EXPECT_TRUE(d.messaggi.isEmpty()) << d.messaggi.join(u'|').toStdString();

    const auto riga = PrimaRiga(QStringLiteral("SELECT TipoIn, Ditta, NrDoc, Data, Entrate, Credito, DescMov FROM PrimaN WHERE ID = 5"));
    ASSERT_TRUE(riga);
    EXPECT_EQ(riga->value(0).toString(), QStringLiteral("INCASSO"));
    EXPECT_EQ(riga->value(1).toString(), QStringLiteral("D'ANGELO SAS"));
    EXPECT_EQ(riga->value(2).toString(), QStringLiteral("15/FV"));
    // No date was changed, so the entry keeps the working date.
    EXPECT_EQ(riga->value(3).toDate(), QDate(2026, 3, 13));
    // 400.5 euro is 40050 cents.
    EXPECT_EQ(Money::fromDb(riga->value(4)), Money::fromCents(40050));
    EXPECT_EQ(Money::fromDb(riga->value(5)), Money());
    EXPECT_EQ(riga->value(6).toString(), QStringLiteral("saldo fattura"));
    // Saving takes number 5 and moves the counter to it.
    EXPECT_EQ(contatore(), 5);

    // Saved: the form is cleared but for the partner, whose list and balance follow.
    EXPECT_EQ(f.numero()->text(), QString());
    for (const char* e : {"Nr Documento:", "Importo:", "Note:", "Tipo Movimento:"})
        EXPECT_EQ(testo(f, e), QString()) << e;
    EXPECT_EQ(focoSu(f), QStringLiteral("Ditta:"));
    EXPECT_EQ(f.voci().size(), 4);
    // Receipts are now 490.5: (590 − 490.5) − 100 = −0.5, shown as "-0,500".
    EXPECT_EQ(totale(f, "SALDO €"), QStringLiteral("-0,500"));

    // Without a number, then without the amount.
    Premi(f.pulsante("SALVA"));
    // After the clear no number is shown, so SALVA only says how to start a new entry.
    EXPECT_EQ(d.messaggi, QStringList{"PER INSERIRE UNA NUOVA REGISTRAZIONE PREMERE SUL TASTO DESIGNATO"});
    Premi(f.pulsante("NUOVA REG.NE"));
    // The new number is only offered here; the counter stays at 5 until a save succeeds.
    EXPECT_EQ(f.numero()->text(), QStringLiteral("6"));
    digita(f.campo("Tipo Movimento:"), QStringLiteral("PAG"));
    Premi(f.pulsante("SALVA"));
    // value(1) is the second message. The reason was given but no amount.
    EXPECT_EQ(d.messaggi.value(1), QStringLiteral("MANCANO DATI ESSENZIALI"));
    EXPECT_EQ(contatore(), 5);
    // EXIT hides the window.
    Premi(f.pulsante("EXIT"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(SchedaPrimaNota, DoubleClickOnADocumentSetsUpItsCollectionAndDeletingAsksFirst)
{
    // Constructing with a partner's name loads that partner's entries at once.
    PrimaN f(QStringLiteral("D'ANGELO SAS"));
    ApriFinestra(f);
    ASSERT_EQ(f.voci().size(), 3);
    // Row 1 is 15/FV in document-date order; a click selects it before the double-click acts on
    // it.
    const QModelIndex fattura = f.griglia()->model()->index(1, 1);
    const QPoint punto = f.griglia()->visualRect(fattura).center();
    QTest::mouseClick(f.griglia()->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(f.griglia()->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(testo(f, "Nr Documento:"), QStringLiteral("15/FV"));
    EXPECT_EQ(testo(f, "Data Documento:"), QStringLiteral("02/03/2026"));
    // Fields show amounts with two decimals, unlike the three of the totals.
    EXPECT_EQ(testo(f, "Credito:"), QStringLiteral("500,00"));
    EXPECT_EQ(testo(f, "Debito:"), QStringLiteral("100,00"));
    EXPECT_EQ(focoSu(f), QStringLiteral("Tipo Movimento:"));

    // The collection of 400,00 settles the invoice: (590 − 490) − (100 − 0) = 0.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("INC"));
    digita(f.campo("Importo:"), QStringLiteral("400"));
    // Messages are collected only from here on.
    DialoghiScriptati d;
    Premi(f.pulsante("SALVA"));
    // A zero balance leaves the SALDO total blank.
    EXPECT_EQ(totale(f, "SALDO €"), QString());
    // The new entry's Data is the picked document's date, 02/03, not the working date.
    EXPECT_EQ(Valore(QStringLiteral("SELECT Data FROM PrimaN WHERE ID = 5")).toDate(), QDate(2026, 3, 2));

    // Deleting the current row: asked first.
    f.griglia()->setCurrentIndex(f.griglia()->model()->index(0, 0));
    // The second answer keeps the row, so the count stays 4. The first answer, given next, deletes
    // it.
    d.rispondi(2);
    Premi(f.pulsante("ELIMINA"));
    EXPECT_EQ(d.messaggi, QStringList{"Elimino la registrazione ?"});
    EXPECT_EQ(f.voci().size(), 4);
    d.rispondi(1);
    Premi(f.pulsante("ELIMINA"));
    EXPECT_EQ(f.voci().size(), 3);
    EXPECT_FALSE(Valore(QStringLiteral("SELECT 1 FROM PrimaN WHERE ID = 1")).isValid());
}

TEST_F(SchedaPrimaNota, BillsAreSplitIntoInstalmentsFromTheirFrame)
{
    DialoghiScriptati d;
    PrimaN f(QStringLiteral("VERDI"));
    ApriFinestra(f);
    // "EM" selects EMISSIONE EFFETTI, and the focus moves straight to the document number.
    digita(f.campo("Tipo Movimento:"), QStringLiteral("EM"));
    ASSERT_EQ(testo(f, "Tipo Movimento:"), QStringLiteral("EMISSIONE EFFETTI"));
    EXPECT_EQ(focoSu(f), QStringLiteral("Nr Documento:"));
    scrivi("4/FV");
    // The following keys keep the document date, enter 300 as credit, skip the debit and keep the
    // date.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    scrivi("300");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Reaching the amount opens the frame, due 30 days after the working date.
    EXPECT_TRUE(f.effetti()->isVisible());
    // 13/03 plus 30 days is 12/04/2026.
    EXPECT_EQ(testo(f, "Scadenza I^ Rata:"), QStringLiteral("12/04/2026"));
    EXPECT_EQ(focoSu(f), QStringLiteral("Tipo:"));
    scrivi("RIBA");
    scrivi("3");
    // Three instalments of the 300,00 credit make 100,00 each.
    EXPECT_EQ(testo(f, "Importo I^ Rata:"), QStringLiteral("100,00"));

    // The interval is missing: said, and the focus waits there.
    Premi(f.salvaEffetti());
    EXPECT_EQ(d.messaggi, QStringList{"MANCANO DATI ESSENZIALI"});
    EXPECT_EQ(focoSu(f), QStringLiteral("Intervallo GG:"));
    // A refused save takes no number.
    EXPECT_EQ(contatore(), 4);

    scrivi("30");
    Premi(f.salvaEffetti());
    EXPECT_EQ(d.messaggi.size(), 1);
    EXPECT_FALSE(f.effetti()->isVisible());
    // Three instalments take numbers 5, 6 and 7 in one go.
    EXPECT_EQ(contatore(), 7);
    QStringList scadenze;
    for (qlonglong id = 5; id <= 7; ++id) {
        const auto r = PrimaRiga(QStringLiteral("SELECT Data, Entrate, DescMov, NrDoc, Ditta FROM PrimaN WHERE ID = ?"), {id});
        ASSERT_TRUE(r) << id;
        scadenze << r->value(0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(Money::fromDb(r->value(1)), Money::fromEuro(100));
        EXPECT_EQ(r->value(2).toString(), QStringLiteral("RIBA"));
        EXPECT_EQ(r->value(3).toString(), QStringLiteral("4/FV"));
        EXPECT_EQ(r->value(4).toString(), QStringLiteral("VERDI"));
    }
    // Each due date is 30 days after the previous one: 12/04, then 12/05, then 11/06.
    EXPECT_EQ(scadenze, QStringList({"12/04/2026", "12/05/2026", "11/06/2026"}));
    EXPECT_EQ(f.voci().size(), 3);
    // Each instalment books its 100,00 as receipts, 300,00 in all.
    EXPECT_EQ(totale(f, "TOT. INCASSI €"), QStringLiteral("300,000"));
    // The frame's fields and the document fields are cleared for the next bill.
    for (const char* e : {"Tipo:", "Numero Rate:", "Importo I^ Rata:", "Intervallo GG:", "Credito:", "Nr Documento:"})
        EXPECT_EQ(testo(f, e), QString()) << e;
}
