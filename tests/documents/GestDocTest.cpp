/*
 * Drives the document screen GestDoc the way a clerk would, by keyboard and mouse, against a demo
 * shop that SetUp builds for each test. It checks both what the screen shows and what lands in the
 * tables: IntRic, CorpoR, PrimaN, movimenti, Clienti and the stock columns of TabTag. The fixture
 * loads the shop's configuration, starts a session on a fixed working day and adds three
 * customers, while its helpers pick stocked variants by SQL. Dialogs are recorded by
 * DialoghiScriptati, and any scripted answer must be set before the press that asks. Enter moves
 * focus field by field, so the counts of Enter presses follow the row fields' order from Qtà to
 * OMAGGIO.
 */
#include "documents/screens/GestDoc.h"

#include "app/admin/Dimostrazione.h"
#include "core/Configurazione.h"
#include "core/Limiti.h"
#include "core/Sessione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"
#include "ui/GrigliaGiacenze.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/support/Impiegato.h"
#include "ui/Controlli.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include "core/Ini.h"
#include "labels/StampaEtichette.h"
#include "pdf/ApriDocumento.h"
#include <QHeaderView>
#include <QPicture>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Dereferences the parse result without a check, so only well-formed amount literals such as "15"
// or "0,02" may be passed.
Money euro(const char* testo) { return *Money::parse(QString::fromLatin1(testo)); }

// A price less its percent as documents round it.
Money scontato(Money prezzo, double percento)
{
    // Both terms round the price to cents first, so the discount is taken on the rounded value.
    // For example, 49,90 at 10 % gives 49,90 - 4,99 = 44,91.
    return prezzo.rounded(2) - prezzo.rounded(2).percentRounded(percento, 2);
}

// Sends Return to whichever widget has focus. Every step that uses it relies on the screen's focus
// chain having moved focus where the test expects.
void invio() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
// Repeated Enter presses, used to walk a fixed number of fields along the focus chain.
void invii(int volte)
{
    for (int i = 0; i < volte; ++i)
        invio();
}
// Types over what the focused field holds (entering it selected its text).
void scrivi(const QString& testo) { QTest::keyClicks(QApplication::focusWidget(), testo); }

// Used only in failure messages, so a missing focus widget prints as "(nessuno)" instead of
// crashing.
QString nome(QWidget* w) { return w ? w->accessibleName() : QStringLiteral("(nessuno)"); }

// One stocked barcode together with its article's prices and VAT rate, as read by variante().
struct VarianteDemo {
    qlonglong barcode = 0;
    QString codice;
    Money prezzo;     // V1Iva
    Money terzo;      // V3Iva
    Money acquisto;   // Acquisto
    // VAT percent of the article. It is 0 when variante() finds no row.
    double iva = 0;
};

// The office of the demo shop, with a few customers of its own.
class DocumentiDimostrativi : public ArchivioDiProva {
protected:
    // The order is required: the demo shop must exist before its configuration is loaded, and the
    // session must be started before the working date is set and customers are saved.
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        // CreaNegozioDimostrativo reports failure as a non-empty message, so an empty string means
        // the shop was built.
        ASSERT_EQ(CreaNegozioDimostrativo(20), QString());
        CaricaConfigurazione(sessione(), cartella());
        ASSERT_TRUE(AvviaSessione(sessione()).riuscito());
        // A fixed working date keeps the dates the tests compare stable, such as 13/12/2026 and
        // the list's "Dal:" of 01/11/2026.
        sessione().DataLavoro = QDate(2026, 12, 13);
        // Two customers share "ROSSI", so a search on that word has several matches. The third has
        // price list 2 and discounts 10 and 5.
        cliente("BIANCHI SRL", 0, 0, 0);
        cliente("ROSSI MARIO", 0, 0, 0);
        cliente("ROSSI ABBIGLIAMENTO", 2, 10, 5);
    }

    // Saves a customer of type "C" in Florence. The assertion inside stops only this helper, so a
    // failed save shows up as a failure and not as a crash.
    static void cliente(const char* nome, int listino, double sconto1, double sconto2)
    {
        Cliente c;
        c.Tipo = QStringLiteral("C");
        c.Nominativo = QString::fromLatin1(nome);
        // The holder's name is "TITOLARE DI " plus the first 20 characters of the name. The
        // keyboard test checks this text in "Titolare:".
        c.Titol = QStringLiteral("TITOLARE DI ") + c.Nominativo.left(20);
        c.Citta = QStringLiteral("FIRENZE");
        c.List = listino;
        c.Sconto1 = sconto1;
        c.Sconto2 = sconto2;
        ASSERT_GT(SalvaCliente(c).id, 0);
    }

    // The n-th variant in stock in this store, of an article with a size table.
    static VarianteDemo variante(int n, const QString& oltre = QStringLiteral("-"))
    {
        // The stock column is named from the store's position, padded to three digits; position 1
        // gives MG001.
        const QString colonna = QStringLiteral("MG%1").arg(sessione().posizionePV(), 3, 10, QChar(u'0'));
        // Picks the n-th barcode, in barcode order, that has stock in this store and belongs to an
        // article with a size table, skipping the article coded oltre. Passing the first article's
        // code yields a different article.
        const auto r = PrimaRiga(QStringLiteral("SELECT t.CodBarre, t.Codice, a.V1Iva, a.V3Iva, a.Acquisto, a.Iva FROM TabTag t "
                                                "JOIN anag a ON a.Codice = t.Codice WHERE t.%1 > 0 AND a.TabTag <> '' AND a.Codice <> ? "
                                                "ORDER BY t.CodBarre LIMIT 1 OFFSET ?")
                                     .arg(colonna),
                                 {oltre, n});
        // On a miss, prints the column and two counts, stocked variants and articles with a size
        // table, so a demo shop without usable data can be told apart from a wrong column.
        EXPECT_TRUE(r) << colonna.toStdString() << ' '
                       << Valore(QStringLiteral("SELECT COUNT(*) FROM TabTag t WHERE t.%1 > 0").arg(colonna)).toInt() << ' '
                       << Valore(QStringLiteral("SELECT COUNT(*) FROM anag WHERE TabTag <> ''")).toInt();
        // Returns a zeroed VarianteDemo so the caller's later assertions fail instead of reading
        // an empty row.
        if (!r)
            return {};
        return {r->value(0).toLongLong(), r->value(1).toString(), Money::fromDb(r->value(2)), Money::fromDb(r->value(3)),
                Money::fromDb(r->value(4)), r->value(5).toDouble()};
    }

    // Current stock of one barcode in this store's column. The tests read it before and after
    // saving to see goods leave and come back.
    static int giacenza(qlonglong barcode)
    {
        const QString colonna = QStringLiteral("MG%1").arg(sessione().posizionePV(), 3, 10, QChar(u'0'));
        return Valore(QStringLiteral("SELECT %1 FROM TabTag WHERE CodBarre = ?").arg(colonna), {barcode}).toInt();
    }

    // A new document of the kind, by its button.
    static void nuovoDocumento(GestDoc& f, const char* pulsanteTipo)
    {
        // The kind button only selects the list; NUOVO then opens an empty document of that kind
        // on the document page.
        Premi(f.pulsante(QString::fromLatin1(pulsanteTipo)));
        Premi(f.pulsante(QStringLiteral("NUOVO")));
        ASSERT_TRUE(f.suDocumento());
    }

    // A row typed from "Codice:": the code or barcode, then the quantity and Enter through every
    // field up to "OMAGGIO".
    static void rigaDaCodice(GestDoc& f, const QString& codice, const QString& quantita)
    {
        // Digita on the code field must leave focus on "Qtà:", which the next assertion checks
        // before typing over the proposed quantity.
        Digita(f.testo(QStringLiteral("Codice:")), codice);
        ASSERT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Qtà:"))) << nome(QApplication::focusWidget()).toStdString();
        scrivi(quantita);
        // From Qtà the seven Enters pass Imp.Lordo, Sconto €, Sconto %, Imp.Netto, Importo and
        // Iva, and stop on OMAGGIO. Callers press one more Enter there to insert the row.
        invii(7);
        ASSERT_EQ(QApplication::focusWidget(), f.opzione(QStringLiteral("OMAGGIO")));
    }
};

} // namespace

TEST_F(DocumentiDimostrativi, AWholeInvoiceTypedWithTheKeyboard)
{
    // Two variants of different articles: a is entered by barcode, and b by article code so the
    // size frame opens.
    const VarianteDemo a = variante(0);
    const VarianteDemo b = variante(0, a.codice);
    ASSERT_NE(a.codice, b.codice);
    // Stock of a before anything is posted. The invoice takes 3 pieces of it: 2 sold and 1 given.
    const int giacenzaA = giacenza(a.barcode);
    // Created before the window so every message box the screen opens is recorded and answered by
    // script.
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    nuovoDocumento(f, "FATTURA VENDITA (FV)");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("FATTURA VENDITA"));
    // A new, unsaved document has nothing to duplicate or delete, so both buttons start disabled.
    EXPECT_FALSE(f.pulsante(QStringLiteral("DUPLICA"))->isEnabled());
    EXPECT_FALSE(f.pulsante(QStringLiteral("ELIMINA"))->isEnabled());

    // customer by part of the name, one match
    Digita(f.ditta(), QStringLiteral("bianch"));
    // The partial, lower-case name matches one customer, so it is filled in without asking. Its
    // holder comes along and focus moves on to "Note:".
    EXPECT_EQ(f.ditta()->currentText(), QStringLiteral("BIANCHI SRL"));
    EXPECT_EQ(f.testo(QStringLiteral("Titolare:"))->text(), QStringLiteral("TITOLARE DI BIANCHI SRL"));
    EXPECT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Note:")));

    // a variant by barcode, 10 % typed as percent
    Digita(f.testo(QStringLiteral("Codice:")), QString::number(a.barcode));
    ASSERT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Qtà:")));
    // Looking up the barcode fills the gross amount with the article's V1Iva price, since this
    // customer has list 0.
    EXPECT_EQ(f.testo(QStringLiteral("Imp.Lordo:"))->text(), a.prezzo.toString());
    // Typed over the proposed quantity, which entering the field selected.
    scrivi(QStringLiteral("2"));
    invii(3); // to "Sconto %:"
    scrivi(QStringLiteral("10"));
    invio();
    // With 2 pieces the row's value is checked against one unit's discounted price, so "Importo:"
    // holds the net unit price.
    EXPECT_EQ(f.testo(QStringLiteral("Importo:"))->text(), scontato(a.prezzo, 10).toString());
    invii(3); // Importo, Iva, OMAGGIO
    ASSERT_EQ(QApplication::focusWidget(), f.opzione(QStringLiteral("OMAGGIO")));
    invio();
    ASSERT_EQ(f.documento().righe.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Codice:")));

    // an article by code through the variant frame, 10 % typed as euro
    Digita(f.testo(QStringLiteral("Codice:")), b.codice);
    // An article code, unlike a barcode, opens the sizes and colours frame and hands focus to its
    // grid.
    ASSERT_TRUE(f.cornice(QStringLiteral(" Taglie && Colori "))->isVisible());
    GrigliaGiacenze* g = f.varianti();
    ASSERT_EQ(QApplication::focusWidget(), g);
    std::optional<GrigliaGiacenze::Scelta> cella;
    // Scans from the first size column for a cell with stock and a barcode, and selects it. Both
    // loop conditions stop as soon as one is found.
    for (int r = 0; r < g->rowCount() && !cella; ++r)
        for (int c = GrigliaGiacenze::PrimaTaglia; c < g->columnCount() && !cella; ++c)
            if (const auto s = g->sceltaIn(r, c); s && s->quantita > 0 && s->barcode != 0) {
                cella = s;
                g->setCurrentCell(r, c);
            }
    ASSERT_TRUE(cella);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Qtà:")));
    // Choosing a cell proposes that cell's stock as the quantity. The "1" typed next replaces it.
    EXPECT_EQ(f.testo(QStringLiteral("Qtà:"))->text(), QString::number(cella->quantita));
    scrivi(QStringLiteral("1"));
    invii(2); // to "Sconto €:"
    const Money prezzoB = ImportoDigitato(f.testo(QStringLiteral("Imp.Lordo:")));
    EXPECT_EQ(prezzoB, b.prezzo);
    // A euro discount of exactly 10 % of the gross price, so the screen must derive 10 in "Sconto
    // %:". For example, 49,90 gives 4,99 typed.
    scrivi(prezzoB.percentRounded(10, 2).toString());
    invio();
    EXPECT_EQ(f.testo(QStringLiteral("Sconto %:"))->text(), QStringLiteral("10"));
    invii(4); // Imp.Netto, Importo, Iva, OMAGGIO
    ASSERT_EQ(QApplication::focusWidget(), f.opzione(QStringLiteral("OMAGGIO")));
    invio();
    ASSERT_EQ(f.documento().righe.size(), 2);
    // The row takes the chosen cell's barcode and size, not the article code that was typed.
    EXPECT_EQ(f.documento().righe[1].CBT, QString::number(cella->barcode));
    EXPECT_EQ(f.documento().righe[1].TGL, cella->taglia);
    EXPECT_EQ(QApplication::focusWidget(), g); // the frame stays for the next variant
    // FINE closes the frame that stayed open for more variants.
    Premi(f.pulsante(QStringLiteral("FINE")));
    EXPECT_FALSE(f.cornice(QStringLiteral(" Taglie && Colori "))->isVisible());

    // a gift of the first variant
    rigaDaCodice(f, QString::number(a.barcode), QStringLiteral("1"));
    // Space ticks the gift box, and Enter on it inserts the row.
    QTest::keyClick(f.opzione(QStringLiteral("OMAGGIO")), Qt::Key_Space);
    invio();
    ASSERT_EQ(f.documento().righe.size(), 3);
    EXPECT_TRUE(f.documento().righe[2].Omaggio);

    // a free line by F1
    QTest::keyClick(f.testo(QStringLiteral("Codice:")), Qt::Key_F1);
    ASSERT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Descrizione:")));
    scrivi(QStringLiteral("ORLO SU MISURA"));
    invio();
    // The free line proposes unit PZ and quantity 1, each confirmed with Enter. The "15" typed
    // afterwards lands in the gross amount.
    EXPECT_EQ(f.testo(QStringLiteral("Um:"))->text(), QStringLiteral("PZ"));
    invio();
    EXPECT_EQ(f.testo(QStringLiteral("Qtà:"))->text(), QStringLiteral("1"));
    invio();
    scrivi(QStringLiteral("15"));
    invii(6);
    invio();
    ASSERT_EQ(f.documento().righe.size(), 4);
    // "!" in CodP marks the free line, and it takes rate 22.
    EXPECT_EQ(f.documento().righe[3].CodP, QStringLiteral("!"));
    EXPECT_EQ(f.documento().righe[3].Aiva, 22);

    // the document discount, recomputed on Enter
    f.totale(QStringLiteral("Sconto:"))->setFocus(Qt::TabFocusReason);
    scrivi(QStringLiteral("5"));
    invio();
    // The gift row is left out of the sum: two a at 10 % off, one b at 10 % off, and 15 for the
    // free line. Pieces count all rows: 2 + 1 + 1 gift + 1 free = 5.
    const Money lordo = scontato(a.prezzo, 10).times(2) + scontato(b.prezzo, 10) + euro("15");
    const Money atteso = scontato(lordo, 5);
    EXPECT_EQ(f.totale(QStringLiteral("TOTALE FATTURA."))->text(), atteso.toString());
    EXPECT_EQ(f.totale(QStringLiteral("Pezzi:"))->text(), QStringLiteral("5"));

    Premi(f.pulsante(QStringLiteral("SALVA")));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    const TestataDocumento t = f.documento().testata;
    // The number is assigned only on save, and the screen then shows it in "Nr:".
    ASSERT_GT(t.NrDoc, 0);
    EXPECT_EQ(f.testo(QStringLiteral("Nr:"))->text(), QString::number(t.NrDoc));
    EXPECT_TRUE(f.pulsante(QStringLiteral("DUPLICA"))->isEnabled());
    const auto testata = PrimaRiga("SELECT Ditta, Totale, Aliq FROM IntRic WHERE ID = ?", {t.ID});
    ASSERT_TRUE(testata);
    EXPECT_EQ(testata->value(0).toString(), QStringLiteral("BIANCHI SRL"));
    EXPECT_EQ(Money::fromDb(testata->value(1)), atteso);
    // Aliq holds the document discount typed in the totals.
    EXPECT_EQ(testata->value(2).toDouble(), 5);
    // CorpoR links rows to the header through its ID kept as text, not through the document
    // number.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM CorpoR WHERE NrDoc = ? AND Tipo = 'FATTURA VENDITA'", {QString::number(t.ID)}).toInt(), 4);
    // what is stored is what the model computes from the same rows
    Documento riletto = *Apri(t.ID);
    // Reopened from the database and recalculated, so the stored total must equal the model's own
    // result for the same rows.
    Ricalcola(riletto);
    EXPECT_EQ(riletto.totali().totale, atteso);
    // The reference is the number and kind, such as "1/FV". PrimaN and movimenti are both keyed by
    // it.
    const QString riferimento = QStringLiteral("%1/FV").arg(t.NrDoc);
    EXPECT_EQ(Money::fromDb(Valore("SELECT Credito FROM PrimaN WHERE NrDoc = ?", {riferimento})), atteso);
    EXPECT_GE(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = ?", {riferimento}).toInt(), 2);
    // The 2 sold pieces and the gift both leave stock; the free line has no stock.
    EXPECT_EQ(giacenza(a.barcode), giacenzaA - 3);

    // reopened from the list
    Premi(f.pulsante(QStringLiteral("ELENCO")));
    EXPECT_FALSE(f.suDocumento());
    // ELENCO leaves the page, and the list holds only this invoice, so row 0 is it.
    ASSERT_EQ(ColonnaGriglia(f.elenco(), QStringLiteral("NR.DOC")), QStringList{QString::number(t.NrDoc)});
    f.elenco()->selectRow(0);
    Premi(f.pulsante(QStringLiteral("APRI")));
    ASSERT_TRUE(f.suDocumento());
    EXPECT_EQ(f.documento().righe.size(), 4);
    EXPECT_EQ(f.ditta()->currentText(), QStringLiteral("BIANCHI SRL"));
    // The fourth grid row shows "!", so the free line survives the reopen.
    EXPECT_EQ(ColonnaGriglia(f.righe(), QStringLiteral("CODICE")).value(3), QStringLiteral("!"));

    // duplicated, then saved as a new one
    Premi(f.pulsante(QStringLiteral("DUPLICA")));
    EXPECT_EQ(dialoghi.messaggi.value(0), QStringLiteral("DUPLICA DOCUMENTO COMPLETATA"));
    Premi(f.pulsante(QStringLiteral("SALVA")));
    // The duplicate is a new document: saving it takes the next number and takes another 3 pieces
    // of a from stock.
    EXPECT_EQ(f.documento().testata.NrDoc, t.NrDoc + 1);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM IntRic").toInt(), 2);
    EXPECT_EQ(giacenza(a.barcode), giacenzaA - 6);

    // and deleted: its goods come back
    dialoghi.rispondi(2);
    Premi(f.pulsante(QStringLiteral("ELIMINA")));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM IntRic").toInt(), 2);
    dialoghi.rispondi(1);
    Premi(f.pulsante(QStringLiteral("ELIMINA")));
    // Index 0 holds the duplicate notice, so index 1 is the question asked by the first ELIMINA.
    EXPECT_EQ(dialoghi.messaggi.value(1), QStringLiteral("Elimino il documento corrente ?"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM IntRic").toInt(), 1);
    // Deleting the copy returns its 3 pieces, so stock falls back to the single invoice's level.
    EXPECT_EQ(giacenza(a.barcode), giacenzaA - 3);
    // After deletion the page holds an empty new document.
    EXPECT_TRUE(f.documento().nuovo());
}

TEST_F(DocumentiDimostrativi, CustomerBySeveralMatchesNoneAndItsPriceList)
{
    const VarianteDemo a = variante(0);
    DialoghiScriptati dialoghi;
    GestDoc f;
    QStringList chiavi;
    // Replaces the customer chooser with a callback that records the typed key and always picks
    // ROSSI ABBIGLIAMENTO. It is called only when the key matches several customers.
    f.impostaSceltaCliente([&](const QString& chiave) {
        chiavi << chiave;
        return QStringLiteral("ROSSI ABBIGLIAMENTO");
    });
    ApriFinestra(f);
    nuovoDocumento(f, "FATTURA VENDITA (FV)");

    Digita(f.ditta(), QStringLiteral("ROSSI"));
    EXPECT_EQ(chiavi, QStringList{"ROSSI"});
    EXPECT_EQ(f.ditta()->currentText(), QStringLiteral("ROSSI ABBIGLIAMENTO"));
    // The two discounts stack: 10 % off, then 5 % of the remaining 90 % is 4,5, so 14,5 in total.
    EXPECT_EQ(f.totale(QStringLiteral("Sconto:"))->text(), QStringLiteral("14,5"));
    // The rule holds list 2 for this customer, and the row below is priced at V3Iva, or at V1Iva
    // when V3Iva is zero.
    EXPECT_EQ(f.regole().listino, 2);
    // the list 3 customer pays V3Iva
    rigaDaCodice(f, QString::number(a.barcode), QStringLiteral("1"));
    invio();
    ASSERT_EQ(f.documento().righe.size(), 1);
    EXPECT_EQ(f.documento().righe[0].PrezzoP, a.terzo.isZero() ? a.prezzo : a.terzo);

    // nobody by that name: the header empties for a new customer, stored by SALVA CLIENTE
    Digita(f.ditta(), QStringLiteral("L'ANGOLO DI VERDI"));
    // An unknown name is kept as typed, and the customer's fields and list are cleared.
    EXPECT_EQ(f.ditta()->currentText(), QStringLiteral("L'ANGOLO DI VERDI"));
    EXPECT_EQ(f.testo(QStringLiteral("Titolare:"))->text(), QString());
    EXPECT_EQ(f.totale(QStringLiteral("Sconto:"))->text(), QString());
    EXPECT_EQ(f.regole().listino, 0);
    ASSERT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Titolare:")));
    scrivi(QStringLiteral("GINO VERDI"));
    Digita(f.testo(QStringLiteral("Città:")), QStringLiteral("PRATO"));
    // Pressed twice, yet exactly one row is counted below, so a second press adds no duplicate
    // customer.
    Premi(f.pulsante(QStringLiteral("SALVA CLIENTE")));
    Premi(f.pulsante(QStringLiteral("SALVA CLIENTE")));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM Clienti WHERE Nominativo = ?", {QStringLiteral("L'ANGOLO DI VERDI")}).toInt(), 1);
    EXPECT_EQ(Valore("SELECT Titol FROM Clienti WHERE Nominativo = ?", {QStringLiteral("L'ANGOLO DI VERDI")}).toString(),
              QStringLiteral("GINO VERDI"));

    // a province too wide for its column is refused with a message, nothing stored
    Digita(f.ditta(), QStringLiteral("ALTRO CLIENTE"));
    // "FIRENZE" is longer than the province column allows, so saving shows one message and stores
    // nothing.
    Digita(f.testo(QStringLiteral("Prov.:")), QStringLiteral("FIRENZE"));
    Premi(f.pulsante(QStringLiteral("SALVA CLIENTE")));
    EXPECT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM Clienti WHERE Nominativo = 'ALTRO CLIENTE'").toInt(), 0);
}

TEST_F(DocumentiDimostrativi, PriceAndRateByKindPurchasePriceAndFlatRate)
{
    const VarianteDemo a = variante(0);
    // Purchase price plus its VAT, not rounded here. For example, 20,00 at 22 % gives 24,40.
    const Money acquistoIvato = a.acquisto + a.acquisto.percent(a.iva);
    struct Caso {
        const char* nome;
        const char* pulsante;
        bool prezzoAcquisto;
        bool regimeMinimo;
        Money prezzo;
        double aliquota;
    };
    // Purchase price with VAT comes from the tick in an invoice or from an order by default. The
    // reduced-rate invoice keeps the selling price at 4 %, and the flat-rate scheme keeps it at 0
    // %.
    const QList<Caso> casi = {
        {"purchase price ticked", "FATTURA VENDITA (FV)", true, false, acquistoIvato, a.iva},
        {"order", "ORDINE", false, false, acquistoIvato, a.iva},
        {"reduced-rate invoice", "FATTURA IVA AGEVOLATA", false, false, a.prezzo, 4},
        {"flat-rate scheme", "FATTURA VENDITA (FV)", false, true, a.prezzo, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Every case writes the shop's flat-rate flag, so a case running after the flat-rate one
        // does not inherit it.
        Esegui(QStringLiteral("UPDATE intesta SET RegimeMin = ?"), {c.regimeMinimo ? 1 : 0});
        DialoghiScriptati dialoghi;
        GestDoc f;
        ApriFinestra(f);
        nuovoDocumento(f, c.pulsante);
        if (c.prezzoAcquisto)
            QTest::keyClick(f.opzione(QStringLiteral("USA PREZZO D'ACQUISTO")), Qt::Key_Space);
        rigaDaCodice(f, QString::number(a.barcode), QStringLiteral("1"));
        // Before confirming, the gross field already holds the case's price rounded to cents.
        EXPECT_EQ(ImportoDigitato(f.testo(QStringLiteral("Imp.Lordo:"))), c.prezzo.rounded(2));
        invio();
        ASSERT_EQ(f.documento().righe.size(), 1);
        EXPECT_EQ(f.documento().righe[0].Aiva, c.aliquota);
        EXPECT_EQ(f.documento().righe[0].PrezzoP, c.prezzo.rounded(2));
        if (c.regimeMinimo) {
            // Under the flat-rate scheme no VAT is charged on the document.
            EXPECT_EQ(f.totale(QStringLiteral("Imposta:"))->text(), QStringLiteral("0,00"));
        }
        EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    }
}

TEST_F(DocumentiDimostrativi, ListPricesCycleRowsAreRecalledAndRemoved)
{
    const VarianteDemo a = variante(0);
    // The other list prices of the same article, which the arrow keys cycle through in the gross
    // field.
    const auto prezzi = PrimaRiga("SELECT V1Iva, V2Iva, V4Iva FROM anag WHERE Codice = ?", {a.codice});
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    nuovoDocumento(f, "FATTURA VENDITA (FV)");
    Digita(f.testo(QStringLiteral("Codice:")), QString::number(a.barcode));
    // One Enter from the proposed quantity lands on the gross amount.
    invio();
    QLineEdit* lordo = f.testo(QStringLiteral("Imp.Lordo:"));
    ASSERT_EQ(QApplication::focusWidget(), lordo);
    // Up from the first list price shows V2Iva, Down returns to V1Iva, and a further Down shows
    // V4Iva.
    QTest::keyClick(lordo, Qt::Key_Up);
    EXPECT_EQ(lordo->text().trimmed(), Money::fromDb(prezzi->value(1)).toPlain(2));
    QTest::keyClick(lordo, Qt::Key_Down);
    EXPECT_EQ(lordo->text().trimmed(), Money::fromDb(prezzi->value(0)).toPlain(2));
    QTest::keyClick(lordo, Qt::Key_Down);
    EXPECT_EQ(lordo->text().trimmed(), Money::fromDb(prezzi->value(2)).toPlain(2));
    QTest::keyClick(lordo, Qt::Key_Up);
    // Six Enters from Imp.Lordo reach OMAGGIO, and the seventh inserts the row.
    invii(6);
    invio();
    ASSERT_EQ(f.documento().righe.size(), 1);
    rigaDaCodice(f, QString::number(a.barcode), QStringLiteral("3"));
    invio();
    ASSERT_EQ(f.documento().righe.size(), 2);

    // recalled: back in the fields, out of the grid
    f.righe()->selectRow(1);
    // Recalling moves the selected row out of the grid and back into the entry fields, with its
    // quantity of 3.
    Premi(f.pulsante(QStringLiteral("RICHIAMA RIGA")));
    EXPECT_EQ(f.documento().righe.size(), 1);
    EXPECT_EQ(f.testo(QStringLiteral("Qtà:"))->text(), QStringLiteral("3"));
    EXPECT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Codice:")));
    // INSERISCI puts the recalled row back at the end, so it becomes index 1 again.
    Premi(f.pulsante(QStringLiteral("INSERISCI")));
    ASSERT_EQ(f.documento().righe.size(), 2);
    EXPECT_EQ(f.documento().righe[1].QtaP, 3);

    // removed only on SI
    f.righe()->selectRow(0);
    dialoghi.rispondi(2);
    Premi(f.pulsante(QStringLiteral("CANCELLA RIGA")));
    EXPECT_EQ(f.documento().righe.size(), 2);
    dialoghi.rispondi(1);
    Premi(f.pulsante(QStringLiteral("CANCELLA RIGA")));
    ASSERT_EQ(f.documento().righe.size(), 1);
    EXPECT_EQ(f.documento().righe[0].QtaP, 3);
    // Each press asks, so the question appears once for NO and once for SI.
    EXPECT_EQ(dialoghi.messaggi, (QStringList{"Elimino la riga corrente ?", "Elimino la riga corrente ?"}));

    // an unknown code starts nothing
    Digita(f.testo(QStringLiteral("Codice:")), QStringLiteral("NONESISTE"));
    // An unknown code only shows a message, and focus stays in the code field for another try.
    EXPECT_EQ(dialoghi.messaggi.last(), QStringLiteral("ARTICOLO NON TROVATO"));
    EXPECT_EQ(QApplication::focusWidget(), f.testo(QStringLiteral("Codice:")));
}

TEST_F(DocumentiDimostrativi, RepairSheetsAndTheOutsideRepairsFilter)
{
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    Premi(f.pulsante(QStringLiteral("FATTURA VENDITA (FV)")));
    // The outside-repairs filter is hidden while the invoice list is shown. It appears once the
    // repair list is shown.
    EXPECT_FALSE(f.filtro(QStringLiteral("INT. ESTERNI"))->isVisible());
    // Two repair quotes, the first marked external, both marked ready, and each saved and followed
    // by a return to the list.
    for (const bool esterno : {true, false}) {
        nuovoDocumento(f, "PREVENTIVO RIPARAZIONE");
        EXPECT_EQ(f.windowTitle(), QStringLiteral("PREVENTIVO RIPARAZIONE"));
        Digita(f.ditta(), QStringLiteral("BIANCHI"));
        Digita(f.testo(QStringLiteral("Tecnico:")), QStringLiteral("PAOLO"));
        Digita(f.testo(QStringLiteral("Difetto:")), esterno ? QStringLiteral("CERNIERA ROTTA") : QStringLiteral("ORLO"));
        if (esterno)
            QTest::keyClick(f.opzione(QStringLiteral("Intervento Esterno")), Qt::Key_Space);
        QTest::keyClick(f.opzione(QStringLiteral("Pronto per la riconsegna")), Qt::Key_Space);
        Premi(f.pulsante(QStringLiteral("SALVA")));
        EXPECT_GT(f.documento().testata.NrDoc, 0);
        Premi(f.pulsante(QStringLiteral("ELENCO")));
    }
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    EXPECT_TRUE(f.filtro(QStringLiteral("INT. ESTERNI"))->isVisible());
    EXPECT_EQ(ColonnaGriglia(f.elenco(), QStringLiteral("DIFETTO")), (QStringList{"CERNIERA ROTTA", "ORLO"}));
    // Both are marked ready, so the OK column shows a ticked box for each.
    EXPECT_EQ(ColonnaGriglia(f.elenco(), QStringLiteral(" OK ")), (QStringList{"☑", "☑"}));
    QTest::keyClick(f.filtro(QStringLiteral("INT. ESTERNI")), Qt::Key_Space);
    // With the filter ticked, FILTRA keeps only the external repair.
    Premi(f.pulsante(QStringLiteral("FILTRA")));
    EXPECT_EQ(ColonnaGriglia(f.elenco(), QStringLiteral("DIFETTO")), QStringList{"CERNIERA ROTTA"});
    const auto r = PrimaRiga("SELECT Tecnico, Esterno, Pronto FROM IntRic WHERE Difetto = 'CERNIERA ROTTA'");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toString(), QStringLiteral("PAOLO"));
    EXPECT_TRUE(r->value(1).toBool());
    EXPECT_TRUE(r->value(2).toBool());
}

TEST_F(DocumentiDimostrativi, ARentalBillFromTheCustomersContract)
{
    Cliente c;
    c.Tipo = QStringLiteral("C");
    c.Nominativo = QStringLiteral("STUDIO NERI");
    c.Noleggio = true;
    c.Periodo = QStringLiteral("T");
    c.Canon = euro("100");
    // Cost per black-and-white copy beyond the copies included in the fee.
    c.CostoB = euro("0,02");
    // Counter reading the previous bill left. The screen proposes it as "Contatore B/N:".
    c.ContatB = 1000;
    c.CopieB = 500;
    ASSERT_GT(SalvaCliente(c).id, 0);
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    nuovoDocumento(f, "NOLEGGIO");
    ASSERT_TRUE(f.cornice(QStringLiteral(" NOLEGGIO: "))->isVisible());
    Digita(f.ditta(), QStringLiteral("STUDIO NERI"));
    EXPECT_EQ(f.testo(QStringLiteral("Canone:"))->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.testo(QStringLiteral("Contatore B/N:"))->text(), QStringLiteral("1000"));
    // The new reading gives 2000 - 1000 = 1000 copies. Beyond the 500 included, that leaves 500 at
    // 0,02, which is 10 on top of the fee.
    Digita(f.testo(QStringLiteral("Nuovo B/N:")), QStringLiteral("2000"));
    Premi(f.pulsante(QStringLiteral("SALVA")));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    ASSERT_GT(f.documento().testata.NrDoc, 0);
    // fee 100 and 500 copies beyond the included ones at 0,02
    EXPECT_EQ(f.documento().totali().totale, euro("110"));
    // The new reading is stored as the contract's counter for the next bill.
    EXPECT_EQ(Valore("SELECT ContNewB FROM Noleggi WHERE Cliente = 'STUDIO NERI'").toInt(), 2000);
}

TEST_F(DocumentiDimostrativi, EveryControlHasItsNameAndTheListFollowsTheKind)
{
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    // the parts Qt builds inside a list or a grid (editor, header, corner button) are theirs
    const auto interno = [&f](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p && p != &f; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p))
                return true;
        return false;
    };
    QStringList senzaNome;
    // Collects every button, line edit, combo box and grid of the window that has no accessible
    // name, since the tests find controls by those names.
    for (QWidget* w : f.findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
             || qobject_cast<QAbstractItemView*>(w))
            && !interno(w) && w->accessibleName().isEmpty())
            senzaNome << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    EXPECT_TRUE(senzaNome.isEmpty()) << senzaNome.join(u',').toStdString();

    // The list's range runs from the first day of the month before the working date up to the
    // working date itself.
    EXPECT_EQ(f.testo(QStringLiteral("Dal:"))->text(), QStringLiteral("01/11/2026"));
    EXPECT_EQ(f.testo(QStringLiteral("Al:"))->text(), QStringLiteral("13/12/2026"));
    // The answer picks the DDT mode. Mode 1 ticks the purchase price and mode 2 leaves it
    // unticked.
    dialoghi.rispondi(1);
    Premi(f.pulsante(QStringLiteral("DDT")));
    EXPECT_EQ(dialoghi.messaggi, QStringList{"SELEZIONA MODALITA' DDT:"});
    EXPECT_TRUE(f.opzione(QStringLiteral("USA PREZZO D'ACQUISTO"))->isChecked());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("D.D.T."));
    dialoghi.rispondi(2);
    Premi(f.pulsante(QStringLiteral("DDT")));
    EXPECT_FALSE(f.opzione(QStringLiteral("USA PREZZO D'ACQUISTO"))->isChecked());

    // "VAI AL NR....": a number the list does not hold opens nothing
    Premi(f.pulsante(QStringLiteral("FATTURA VENDITA (FV)")));
    // Scripts the text entered in the dialog that asks for a number. No document 99 exists, so the
    // page stays on the list.
    dialoghi.digita(QStringLiteral("99"));
    Premi(f.pulsante(QStringLiteral("VAI AL NR....")));
    EXPECT_FALSE(f.suDocumento());

    sessione().DataLavoro = QDate(2027, 1, 10);
    GestDoc gennaio;
    // A window built on 10 January 2027 starts its range on 1 December 2026, across the year
    // change.
    EXPECT_EQ(gennaio.testo(QStringLiteral("Dal:"))->text(), QStringLiteral("01/12/2026"));
}

// After an article is found the next scan lands in "Qtà:": 13 digits are no quantity, and the
// entry is refused before anything is posted. A net price or a discount in euro typed in the
// row fields is what the row is worth.
TEST_F(DocumentiDimostrativi, AScanInTheQuantityIsRefusedAndTypedAmountsAreKept)
{
    const VarianteDemo a = variante(0);
    const int giacenzaA = giacenza(a.barcode);
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    nuovoDocumento(f, "FATTURA VENDITA (FV)");
    Digita(f.ditta(), QStringLiteral("bianch"));

    Digita(f.testo(QStringLiteral("Codice:")), QString::number(a.barcode));
    QLineEdit* qta = f.testo(QStringLiteral("Qtà:"));
    ASSERT_EQ(QApplication::focusWidget(), qta);
    // Without this key the typed digits would replace the selected "1" instead of following it.
    QTest::keyClick(qta, Qt::Key_End); // the scan lands after the 1 the field holds
    scrivi(QStringLiteral("8001234567890"));
    invio();
    // The 13-digit quantity is refused with one warning. Focus stays in the field, and the field
    // is restored to 1.
    EXPECT_EQ(dialoghi.messaggi, QStringList{AvvisoQuantitaFuoriLimite});
    EXPECT_EQ(QApplication::focusWidget(), qta);
    EXPECT_EQ(qta->text(), QStringLiteral("1"));
    // Seven Enters reach OMAGGIO and the eighth inserts the row.
    invii(8); // the entry as it was, through OMAGGIO, inserted
    ASSERT_EQ(f.documento().righe.size(), 1);
    EXPECT_EQ(f.documento().righe[0].QtaP, 1);

    // A free line: F1, a description, then Enter moves through Um and Qtà. The lambda types the
    // quantity, gross amount, euro discount and net amount in their fields, and an empty string
    // leaves a field as proposed.
    const auto rigaLibera = [&](const char* quantita, const char* lordo, const char* scontoEuro, const char* importo) {
        QTest::keyClick(f.testo(QStringLiteral("Codice:")), Qt::Key_F1);
        scrivi(QStringLiteral("GIACCA"));
        invii(2); // Um, Qtà
        scrivi(QString::fromLatin1(quantita));
        invio();
        scrivi(QString::fromLatin1(lordo));
        invio();
        scrivi(QString::fromLatin1(scontoEuro));
        invii(3); // Sconto %, Imp.Netto, Importo
        scrivi(QString::fromLatin1(importo));
        invii(3); // Iva, OMAGGIO, inserted
    };
    // A typed net of 199 for 3 pieces gives 597.
    rigaLibera("3", "259", "", "199");          // a net price typed
    // 1234,56 less 234,56 is 1000 per piece, times 10 is 10000.
    rigaLibera("10", "1234,56", "234,56", ""); // a discount in euro
    ASSERT_EQ(f.documento().righe.size(), 3);
    EXPECT_EQ(f.documento().righe[1].ValP, euro("597"));
    EXPECT_EQ(f.documento().righe[2].ValP, euro("10000"));

    Premi(f.pulsante(QStringLiteral("SALVA")));
    // The only message is the quantity warning from the scan, since messages are not cleared.
    ASSERT_EQ(dialoghi.messaggi.size(), 1) << dialoghi.messaggi.join(u'|').toStdString();
    const qlonglong id = f.documento().testata.ID;
    QList<Money> valori;
    for (QSqlQuery q = Esegui("SELECT ValP FROM CorpoR WHERE NrDoc = ? ORDER BY ID", {QString::number(id)}); q.next();)
        valori << Money::fromDb(q.value(0));
    // The first stored row is the scanned piece, so the two free lines follow it in ID order.
    EXPECT_EQ(valori.mid(1), (QList<Money>{euro("597"), euro("10000")}));
    // Only the single scanned piece leaves stock; free lines move none.
    EXPECT_EQ(giacenza(a.barcode), giacenzaA - 1);
}


// pdftotext's reading of the file (tests/pdf/StrumentiPdf.cpp, whose process helper would clash
// with the database's Esegui here).
QString TestoPdf(const QString& percorso);

namespace {

// The PDF files the screen hands to the viewer.
class Visore {
public:
    // Replaces the document opener with a recorder that accepts every file, and puts the previous
    // opener back on destruction. Declaring it before the window means the restore happens after
    // the window is gone.
    Visore() { precedente_ = ImpostaApriDocumento([this](const QString& f) { aperti << f; return true; }); }
    ~Visore() { ImpostaApriDocumento(precedente_); }
    QStringList aperti;

private:
    Apritore precedente_;
};

// A saved invoice of one piece of the variant, for BIANCHI SRL.
void fatturaSalvata(GestDoc& f, const VarianteDemo& a)
{
    Premi(f.pulsante(QStringLiteral("FATTURA VENDITA (FV)")));
    Premi(f.pulsante(QStringLiteral("NUOVO")));
    Digita(f.ditta(), QStringLiteral("BIANCHI"));
    Digita(f.testo(QStringLiteral("Codice:")), QString::number(a.barcode));
    Premi(f.pulsante(QStringLiteral("INSERISCI")));
    Premi(f.pulsante(QStringLiteral("SALVA")));
    ASSERT_FALSE(f.documento().nuovo());
}

} // namespace

// A value typed in a price field and not confirmed is what the row is worth when the mouse
// clicks "INSERISCI": the invoice, its stored totals and the register agree.
TEST_F(DocumentiDimostrativi, ATypedPriceCountsWhenTheMouseInsertsTheRow)
{
    const VarianteDemo a = variante(0);
    ASSERT_GT(a.prezzo, euro("10"));
    // The expected values start from the price rounded to cents, as the screen shows it.
    const Money prezzo = a.prezzo.rounded(2);
    const struct {
        const char* campo;
        QString digitato;
        Money atteso;
    } casi[] = {
        {"Sconto €:", QStringLiteral("5"), prezzo - euro("5")},
        {"Importo:", (prezzo - euro("1")).toString(2), prezzo - euro("1")},
        {"Sconto %:", QStringLiteral("20"), scontato(prezzo, 20)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        DialoghiScriptati dialoghi;
        GestDoc f;
        ApriFinestra(f);
        nuovoDocumento(f, "FATTURA VENDITA (FV)");
        Digita(f.ditta(), QStringLiteral("BIANCHI"));
        Digita(f.testo(QStringLiteral("Codice:")), QString::number(a.barcode));
        QLineEdit* campo = f.testo(QString::fromUtf8(c.campo));
        // The value is typed but never confirmed with Enter, so INSERISCI itself must take it into
        // the row.
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), c.digitato);
        Premi(f.pulsante(QStringLiteral("INSERISCI")));
        ASSERT_EQ(f.documento().righe.size(), 1);
        EXPECT_EQ(f.documento().righe[0].ValP, c.atteso);
        Premi(f.pulsante(QStringLiteral("SALVA")));
        EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
        const qlonglong id = f.documento().testata.ID;
        EXPECT_EQ(Money::fromDb(Valore("SELECT Totale FROM IntRic WHERE ID = ?", {id})), c.atteso);
        const QString nr = f.documento().riferimento();
        // The movements booked under the document's reference add up to the same amount as the row
        // and the header.
        EXPECT_EQ(Money::fromDb(Valore("SELECT SUM(Totale) FROM movimenti WHERE NR = ?", {nr})), c.atteso);
    }
}

// Enter in the header's lists moves on through the list itself, as the keyboard reaches it.
TEST_F(DocumentiDimostrativi, EnterInTheHeadersListsMovesOn)
{
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    nuovoDocumento(f, "FATTURA VENDITA (FV)");
    // Each list is followed by the field its Enter must reach.
    const struct { const char* lista; const char* dopo; } casi[] = {
        {"Causale:", "A Mezzo:"}, {"Pagamento:", "Banca:"}, {"A Mezzo:", "Trasporto:"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.lista);
        // "VENDITA" is typed into each list. Only the causal's value is checked afterwards.
        Digita(f.campo(QString::fromUtf8(c.lista)), QStringLiteral("VENDITA"));
        EXPECT_EQ(nome(QApplication::focusWidget()), QString::fromUtf8(c.dopo));
    }
    EXPECT_EQ(qobject_cast<QComboBox*>(f.campo(QStringLiteral("Causale:")))->currentText(), QStringLiteral("VENDITA"));
}

// Escape and closing never drop a changed document without asking.
TEST_F(DocumentiDimostrativi, LeavingAChangedDocumentAsksToSaveIt)
{
    const VarianteDemo a = variante(0);
    enum class Via { Escape, Chiusura };
    const struct {
        const char* nome;
        Via via;
        int risposta; // 1 SI, 2 NO, 3 ANNULLA
        bool salvato;
        bool lasciato;
    } casi[] = {
        {"escape, yes", Via::Escape, 1, true, true},
        {"escape, no", Via::Escape, 2, false, true},
        {"escape, cancel", Via::Escape, 3, false, false},
        {"closing, cancel", Via::Chiusura, 3, false, false},
        {"closing, yes", Via::Chiusura, 1, true, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts with no headers, so the count below is that case's save alone.
        Esegui(QStringLiteral("DELETE FROM IntRic"));
        DialoghiScriptati dialoghi;
        GestDoc f;
        ApriFinestra(f);
        nuovoDocumento(f, "FATTURA VENDITA (FV)");
        // nothing typed: nothing asked
        Tasto(Qt::Key_Escape);
        EXPECT_FALSE(f.suDocumento());
        EXPECT_TRUE(dialoghi.messaggi.isEmpty());
        Premi(f.pulsante(QStringLiteral("NUOVO")));
        Digita(f.ditta(), QStringLiteral("BIANCHI"));
        Digita(f.testo(QStringLiteral("Codice:")), QString::number(a.barcode));
        Premi(f.pulsante(QStringLiteral("INSERISCI")));
        // The answer is scripted before the key or close that triggers the question.
        dialoghi.rispondi(c.risposta);
        if (c.via == Via::Escape)
            Tasto(Qt::Key_Escape);
        else
            f.close();
        EXPECT_EQ(dialoghi.messaggi, QStringList{"SALVARE LE MODIFICHE?"});
        EXPECT_EQ(Valore("SELECT COUNT(*) FROM IntRic").toInt(), c.salvato ? 1 : 0);
        // Escape only leaves the page, while closing hides the window, so each route checks its
        // own result.
        if (c.via == Via::Escape)
            EXPECT_EQ(f.suDocumento(), !c.lasciato);
        else
            EXPECT_EQ(f.isVisible(), !c.lasciato);
    }
}

// "STAMPA" prints what is stored: a change is saved first or nothing is printed; what the
// print sets (the packages, the transport's date and time) is the document's.
TEST_F(DocumentiDimostrativi, PrintingPrintsTheStoredDocument)
{
    const VarianteDemo a = variante(0);
    DialoghiScriptati dialoghi;
    Visore visore;
    GestDoc f;
    ApriFinestra(f);
    fatturaSalvata(f, a);
    const qlonglong id = f.documento().testata.ID;
    // the packages empty become 0: saved before printing
    dialoghi.rispondi(1);
    Premi(f.pulsante(QStringLiteral("STAMPA")));
    EXPECT_EQ(dialoghi.messaggi, QStringList{"SALVARE LE MODIFICHE?"});
    EXPECT_EQ(Valore("SELECT Colli FROM IntRic WHERE ID = ?", {id}).toString(), QStringLiteral("0"));
    EXPECT_EQ(f.testo(QStringLiteral("Colli:"))->text(), QStringLiteral("0"));
    ASSERT_EQ(visore.aperti.size(), 1);
    // unchanged: printed at once
    dialoghi.messaggi.clear();
    // Nothing changed since the last save, so the print goes straight to the viewer.
    Premi(f.pulsante(QStringLiteral("STAMPA")));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    ASSERT_EQ(visore.aperti.size(), 2);

    // a deposit typed and not saved is not printed under the document's number
    Digita(f.totale(QStringLiteral("Acconto:")), QStringLiteral("20"));
    // NO to saving means nothing is printed and the stored deposit stays zero.
    dialoghi.rispondi(2);
    Premi(f.pulsante(QStringLiteral("STAMPA")));
    EXPECT_EQ(dialoghi.messaggi, QStringList{"SALVARE LE MODIFICHE?"});
    EXPECT_EQ(visore.aperti.size(), 2);
    EXPECT_TRUE(Money::fromDb(Valore("SELECT Acconto FROM IntRic WHERE ID = ?", {id})).isZero());
    dialoghi.rispondi(1);
    Premi(f.pulsante(QStringLiteral("STAMPA")));
    EXPECT_EQ(Money::fromDb(Valore("SELECT Acconto FROM IntRic WHERE ID = ?", {id})), euro("20"));
    ASSERT_EQ(visore.aperti.size(), 3);
    const Money totale = Money::fromDb(Valore("SELECT Totale FROM IntRic WHERE ID = ?", {id}));
    const QString testo = TestoPdf(visore.aperti.last());
    // the deposit and what is left to pay, as stored
    EXPECT_TRUE(testo.contains(QStringLiteral("\n20,00\n"))) << testo.toStdString();
    // For example, a total of 49,90 with a deposit of 20,00 must show 29,90 left to pay.
    EXPECT_TRUE(testo.contains(u'\n' + (totale - euro("20")).toString(2) + u'\n')) << testo.toStdString();

    // "STAMPA DATA & ORA" sets the transport's start on the document
    QTest::keyClick(f.opzione(QStringLiteral("STAMPA DATA & ORA")), Qt::Key_Space);
    dialoghi.rispondi(1);
    Premi(f.pulsante(QStringLiteral("STAMPA")));
    EXPECT_EQ(f.testo(QStringLiteral("Trasporto:"))->text(), QStringLiteral("13/12/2026"));
    EXPECT_EQ(Valore("SELECT DatTra FROM IntRic WHERE ID = ?", {id}).toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(Valore("SELECT OraTra FROM IntRic WHERE ID = ?", {id}).toString(), f.testo(QStringLiteral("Ora:"))->text());
    EXPECT_EQ(visore.aperti.size(), 4);
}

// What an opened document shows where it holds nothing, the rows' taxable and VAT, and the
// first-note entry keeping the day it was booked on.
TEST_F(DocumentiDimostrativi, AnOpenedDocumentShowsItsEmptyFieldsAndEachRowsVat)
{
    const VarianteDemo a = variante(0);
    DialoghiScriptati dialoghi;
    GestDoc f;
    ApriFinestra(f);
    fatturaSalvata(f, a);
    const TestataDocumento t = f.documento().testata;
    const QString nr = f.documento().riferimento();
    Premi(f.pulsante(QStringLiteral("ELENCO")));
    f.elenco()->selectRow(0);
    Premi(f.pulsante(QStringLiteral("APRI")));
    ASSERT_TRUE(f.suDocumento());
    // Empty stored fields are shown as "IDEM" for the destination and as zero dates and time.
    EXPECT_EQ(f.testo(QStringLiteral("Destinazione:"))->text(), QStringLiteral("IDEM"));
    EXPECT_EQ(f.testo(QStringLiteral("Trasporto:"))->text(), QStringLiteral("00/00/0000"));
    EXPECT_EQ(f.testo(QStringLiteral("Ora:"))->text(), QStringLiteral("00:00"));
    EXPECT_EQ(f.testo(QStringLiteral("Data Prevista Intervento:"))->text(), QStringLiteral("00/00/0000"));
    const RigaDocumento& r = f.documento().righe.at(0);
    EXPECT_FALSE(r.Timp.isZero());
    EXPECT_EQ(ColonnaGriglia(f.righe(), QStringLiteral("IMPONIBILE")), QStringList{r.Timp.toDisplay()});
    EXPECT_EQ(ColonnaGriglia(f.righe(), QStringLiteral("IMPOSTA")), QStringList{r.Tiva.toDisplay()});
    // The row's taxable amount and its VAT add up to the row's value.
    EXPECT_EQ(r.Timp + r.Tiva, r.ValP);

    // saved again with another date: the destination stays empty, the entry keeps its day
    Digita(f.testo(QStringLiteral("Data:")), QStringLiteral("14/12/2026"));
    Premi(f.pulsante(QStringLiteral("SALVA")));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    // The "IDEM" shown is not stored back, and the empty transport date stays null.
    EXPECT_EQ(Valore("SELECT Dest FROM IntRic WHERE ID = ?", {t.ID}).toString(), QString());
    EXPECT_TRUE(Valore("SELECT DatTra FROM IntRic WHERE ID = ?", {t.ID}).isNull());
    const auto voce = PrimaRiga("SELECT Data, DtDoc FROM PrimaN WHERE NrDoc = ?", {nr});
    ASSERT_TRUE(voce);
    // The entry keeps the day it was booked, the working date, while its document date follows the
    // new date.
    EXPECT_EQ(voce->value(0).toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(voce->value(1).toDate(), QDate(2026, 12, 14));
}

// The repair label goes to the printer its setting names.
TEST_F(DocumentiDimostrativi, TheRepairLabelGoesToThePrinterOfItsSetting)
{
    // A roll printer that lists two printers and records which one each print goes to, without
    // printing.
    class Rotolo : public UscitaRotolo {
    public:
        QStringList stampanti() const override { return {"Brother QL-700", "Zebra ZD420"}; }
        bool stampa(const QString& stampante, int, QSizeF, const std::function<void(QPainter&)>&) override
        {
            usate << stampante;
            return true;
        }
        QStringList usate;
    } rotolo;
    // The setting holds only part of a printer name. The expectation below shows it selects the
    // second listed printer, whose name starts with that text.
    ASSERT_TRUE(ScriviIni(sessione().fileConfigurazione(), QStringLiteral("STAMPA RIPARAZIONI"), QStringLiteral("Etichetta"),
                          QStringLiteral("Zebra")));
    DialoghiScriptati dialoghi;
    GestDoc f;
    f.impostaUscitaRotolo(&rotolo);
    ApriFinestra(f);
    nuovoDocumento(f, "PREVENTIVO RIPARAZIONE");
    Digita(f.ditta(), QStringLiteral("BIANCHI"));
    Digita(f.testo(QStringLiteral("Tecnico:")), QStringLiteral("PAOLO"));
    Premi(f.pulsante(QStringLiteral("SALVA")));
    Premi(f.pulsante(QStringLiteral("ETICHETTA")));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
    EXPECT_EQ(rotolo.usate, QStringList{"Zebra ZD420"});
}

// On the smallest screens of a shop the rows and the variants keep a working height and every
// control of the document page can be reached.
TEST_F(DocumentiDimostrativi, TheDocumentPageWorksOnSmallScreens)
{
    const VarianteDemo b = variante(0);
    // Two small screen sizes, each in a fresh window resized before it is shown.
    for (const QSize schermo : {QSize(1280, 1024), QSize(1366, 768)}) {
        SCOPED_TRACE(schermo.height());
        DialoghiScriptati dialoghi;
        GestDoc f;
        f.resize(schermo);
        ApriFinestra(f);
        nuovoDocumento(f, "FATTURA VENDITA (FV)");
        Digita(f.testo(QStringLiteral("Codice:")), b.codice);
        // The variant frame is opened so both grids share the page while their heights are
        // measured.
        ASSERT_TRUE(f.cornice(QStringLiteral(" Taglie && Colori "))->isVisible());
        QApplication::processEvents();
        const auto visibili = [](const QTableView* g) {
            // Rows that fit in the viewport at the default row height. For example, 240 pixels at
            // 24 per row gives 10.
            return g->viewport()->height() / g->verticalHeader()->defaultSectionSize();
        };
        EXPECT_GE(visibili(f.righe()), 8);
        EXPECT_GE(visibili(f.varianti()), 4);
        QStringList fuori;
        for (QWidget* w : f.findChildren<QWidget*>()) {
            const bool controllo = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
            // Hidden controls and the parts inside a combo box are skipped.
            if (!controllo || !w->isVisible() || qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            // Focusing may scroll the page. A control counts as unreachable only if, after
            // focusing, it still lies outside the window or has nothing visible.
            w->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QRect dove(w->mapTo(&f, QPoint(0, 0)), w->size());
            if (!f.rect().contains(dove) || w->visibleRegion().isEmpty())
                fuori << w->accessibleName();
        }
        EXPECT_TRUE(fuori.isEmpty()) << fuori.join(u',').toStdString();
    }
}
