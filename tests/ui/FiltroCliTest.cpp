/*
 * Exercises the FiltroCli client search and ScegliCliente, which returns a lone match at once or
 * otherwise opens the search as a modal dialog. The RicercaClienti fixture adds six partners of
 * Tipo "C". Helpers find controls through their label buddies, as in the picker tests, but take
 * pointers so they also work on the QDialog that scegli receives. scegli arms a zero-delay timer
 * that acts on the modal window from inside ScegliCliente and rejects it if left open. Tests cover
 * accessible names, narrowing by typing, an apostrophe in the key, the order options and each way
 * out.
 */
#include "tests/support/StampaQt.h"
#include "ui/screens/FiltroCli.h"
#include "db/Database.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/FinestreModali.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Shown as a hint, and the label whose buddy is the grid.
const QString Suggerimento = QStringLiteral(" INVIO O DOPPIO CLIC DEL MOUSE SELEZIONA CODICE ");

// Six partners that come in a different order by name, holder, town and province.
class RicercaClienti : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        // Only this partner has a P.IVA. Lucca/LU, "Luca D'Angelo" and "Bruno Lucchesi" make "lu"
        // match three partners, and "lucc" match only two.
        partner("ROSSI ABBIGLIAMENTO", "Mario Rossi", "Lucca", "LU", "01234567890", "");
        partner("BIANCHI MODA", "Anna Bianchi", "Pisa", "PI", "", "");
        partner("D'ANGELO SNC", "Luca D'Angelo", "Arezzo", "AR", "", "");
        // The only partner with a C.F., which the key "G491" finds without any window.
        partner("VERDI TESSUTI", "Carlo Verdi", "Pescia", "PT", "", "VRDCRL70A01G491X");
        partner("ZETA SPA", "Bruno Lucchesi", "Firenze", "FI", "", "");
        partner("D'AMICO GIOIELLI", "Elena Amici", "Bari", "BA", "", "");
    }

    static void partner(const char* nome, const char* titolare, const char* citta, const char* prov, const char* piva,
                        const char* cf)
    {
        // Every row is stored with Tipo "C".
        Inserisci(QStringLiteral("Clienti"),
                  {{"Tipo", QStringLiteral("C")}, {"Nominativo", QString::fromUtf8(nome)}, {"Titol", QString::fromUtf8(titolare)},
                   {"Citta", QString::fromUtf8(citta)}, {"Prov", QString::fromUtf8(prov)}, {"PIva", QString::fromUtf8(piva)},
                   {"CodFisc", QString::fromUtf8(cf)}});
    }

    // ScegliCliente as a caller opens it, with the clerk's doings on the window once it is up. A
    // window the doings leave open is a failure, and is closed so that the test goes on.
    static QString scegli(const QString& chiave, std::function<void(QDialog*)> azione)
    {
        // The callback runs inside ScegliCliente's modal loop. A failed ASSERT_NE returns only
        // from the lambda, so the dialog stays for ScegliCliente to end.
        QTimer::singleShot(0, [azione] {
            auto* finestra = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(finestra, nullptr);
            // Key clicks go to the active window, so the dialog is made active before the actions
            // run.
            QApplication::setActiveWindow(finestra);
            azione(finestra);
            if (finestra->isVisible()) {
                ADD_FAILURE() << "la ricerca e' rimasta aperta";
                // Rejecting ends the modal loop, so ScegliCliente returns and the failure is
                // reported instead of hanging.
                finestra->reject();
            }
        });
        return ScegliCliente(chiave);
    }
};

QWidget* campo(const QWidget* w, const QString& etichetta)
{
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->text() == etichetta)
            return l->buddy();
    return nullptr;
}

QLineEdit* chiave(const QWidget* w)
{
    return qobject_cast<QLineEdit*>(campo(w, QStringLiteral("CHIAVE:")));
}

QString record(const QWidget* w)
{
    auto* r = qobject_cast<QLineEdit*>(campo(w, QStringLiteral("RECORD:")));
    return r ? r->text() : QStringLiteral("(nessun campo RECORD:)");
}

QTableView* griglia(const QWidget* w)
{
    // The grid, found through the hint label.
    return qobject_cast<QTableView*>(campo(w, Suggerimento));
}

QAbstractButton* pulsante(const QWidget* w, const QString& didascalia)
{
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == didascalia)
            return b;
    return nullptr;
}

QStringList intestazioni(const QTableView* g)
{
    QStringList titoli;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        titoli << g->model()->headerData(c, Qt::Horizontal).toString();
    return titoli;
}

// The DITTA column is located by caption, then read top to bottom.
QStringList ditte(const QWidget* w)
{
    const QTableView* g = griglia(w);
    const int colonna = int(intestazioni(g).indexOf(QStringLiteral("DITTA")));
    QStringList elenco;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        elenco << g->model()->index(r, colonna).data().toString();
    return elenco;
}

void doppioClic(QTableView* g, int riga)
{
    const QModelIndex i = g->model()->index(riga, 1);
    // Scrolling first puts the row inside the viewport, so the clicked point lies on it. The
    // single click selects and the double click chooses.
    g->scrollTo(i);
    const QPoint punto = g->visualRect(i).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
}

// Name order. "D'AMICO" comes before "D'ANGELO" because M sorts before N.
const QStringList PerNome = {"BIANCHI MODA",  "D'AMICO GIOIELLI", "D'ANGELO SNC",
                             "ROSSI ABBIGLIAMENTO", "VERDI TESSUTI", "ZETA SPA"};

} // namespace

// Key "qqq" matches nothing, so the search opens on an empty grid and stays up until typing
// narrows it to one partner.
TEST_F(RicercaClienti, ControlsAreNamedAndTypingNarrowsTheListUntilOneIsChosen)
{
    FiltroCli f(QStringLiteral("qqq"));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("RICERCA CLIENTI"));
    EXPECT_TRUE(f.isModal());
    for (QWidget* w : f.findChildren<QWidget*>()) {
        // The grid's own corner button is Qt's, not one of the screen's controls.
        if (qobject_cast<QAbstractItemView*>(w->parentWidget()))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QTableView*>(w)
            || qobject_cast<QGroupBox*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
    ASSERT_NE(chiave(&f), nullptr);
    ASSERT_NE(griglia(&f), nullptr);
    EXPECT_EQ(intestazioni(griglia(&f)), (QStringList{"=>", "DITTA", "TITOLARE", "CITTA'", "PROV", "P.IVA", "C.F."}));
    // Each text must be some widget's accessible name, not just shown on a label.
    for (const char* testo : {"ORDINA PER:", "RICERCA IN: NOMINATIVO, TITOLARE, CITTA', PROV, P. IVA, CODICE FISCALE"}) {
        bool trovato = false;
        for (QWidget* w : f.findChildren<QWidget*>())
            trovato = trovato || w->accessibleName() == QLatin1String(testo);
        EXPECT_TRUE(trovato) << testo;
    }
    for (const char* d : {"NOMINATIVO", "TITOLARE", "CITTA", "PROVINCIA", "RICERCA", "ANNULLA"})
        EXPECT_NE(pulsante(&f, QString::fromLatin1(d)), nullptr) << d;

    // Nothing found: an empty grid that stays open.
    EXPECT_EQ(record(&f), QStringLiteral("0"));
    EXPECT_TRUE(ditte(&f).isEmpty());

    // The clerk erases the caller's key and types another, letter by letter.
    chiave(&f)->setFocus();
    // Moves the cursor to the end of "qqq" without selecting, so three Backspaces erase it and all
    // six partners are listed.
    chiave(&f)->end(false);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(chiave(&f), Qt::Key_Backspace);
    EXPECT_EQ(ditte(&f), PerNome);
    EXPECT_EQ(record(&f), QStringLiteral("6"));
    QTest::keyClicks(chiave(&f), QStringLiteral("lu"));
    EXPECT_EQ(ditte(&f), (QStringList{"D'ANGELO SNC", "ROSSI ABBIGLIAMENTO", "ZETA SPA"}));
    EXPECT_EQ(record(&f), QStringLiteral("3"));
    QTest::keyClicks(chiave(&f), QStringLiteral("cc"));
    EXPECT_EQ(ditte(&f), (QStringList{"ROSSI ABBIGLIAMENTO", "ZETA SPA"}));
    EXPECT_EQ(record(&f), QStringLiteral("2"));
    EXPECT_TRUE(f.isVisible());
    // "lucca" leaves only ROSSI ABBIGLIAMENTO, since "Lucchesi" no longer matches. The lone match
    // accepts the dialog with no further key.
    QTest::keyClick(chiave(&f), Qt::Key_A);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.scelto(), QStringLiteral("ROSSI ABBIGLIAMENTO"));
}

TEST_F(RicercaClienti, AKeyMatchingOnePartnerReturnsItWithoutAWindow)
{
    // Records any modal window opened during the calls. None may be.
    FinestreModali finestre;
    // Each key matches a single partner, by town, by name and by tax code respectively.
    EXPECT_EQ(ScegliCliente(QStringLiteral("pescia")), QStringLiteral("VERDI TESSUTI"));
    EXPECT_EQ(ScegliCliente(QStringLiteral("D'ANGELO")), QStringLiteral("D'ANGELO SNC"));
    EXPECT_EQ(ScegliCliente(QStringLiteral("G491")), QStringLiteral("VERDI TESSUTI"));
    EXPECT_TRUE(finestre.aperte.isEmpty()) << finestre.aperte.join(u',').toStdString();
}

// "d'a" lists both D' partners. Typing "n" leaves "d'an", a single match, which closes the dialog
// with it.
TEST_F(RicercaClienti, AKeyWithAnApostropheStaysAsTyped)
{
    const QString scelto = scegli(QStringLiteral("d'a"), [](QDialog* f) {
        EXPECT_EQ(chiave(f)->text(), QStringLiteral("d'a"));
        EXPECT_EQ(ditte(f), (QStringList{"D'AMICO GIOIELLI", "D'ANGELO SNC"}));
        EXPECT_EQ(record(f), QStringLiteral("2"));
        // The key comes selected, as every field entered: the clerk goes to its end to add to it.
        QTest::keyClick(chiave(f), Qt::Key_End);
        QTest::keyClicks(chiave(f), QStringLiteral("n"));
    });
    EXPECT_EQ(scelto, QStringLiteral("D'ANGELO SNC"));
}

// TITOLARE goes Anna, Bruno, Carlo, Elena, Luca, Mario. CITTA goes Arezzo, Bari, Firenze, Lucca,
// Pescia, Pisa. PROVINCIA goes AR, BA, FI, LU, PI, PT.
TEST_F(RicercaClienti, EachOrderOptionReordersTheList)
{
    struct Caso {
        const char* opzione;
        QStringList attese;
    };
    const Caso casi[] = {
        {"TITOLARE", {"BIANCHI MODA", "ZETA SPA", "VERDI TESSUTI", "D'AMICO GIOIELLI", "D'ANGELO SNC", "ROSSI ABBIGLIAMENTO"}},
        {"CITTA", {"D'ANGELO SNC", "D'AMICO GIOIELLI", "ZETA SPA", "ROSSI ABBIGLIAMENTO", "VERDI TESSUTI", "BIANCHI MODA"}},
        {"PROVINCIA", {"D'ANGELO SNC", "D'AMICO GIOIELLI", "ZETA SPA", "ROSSI ABBIGLIAMENTO", "BIANCHI MODA", "VERDI TESSUTI"}},
        {"NOMINATIVO", PerNome},
    };
    // An empty key lists all six partners, in name order.
    FiltroCli f(QString{});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(ditte(&f), PerNome);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.opzione);
        QAbstractButton* opzione = pulsante(&f, QString::fromLatin1(c.opzione));
        ASSERT_NE(opzione, nullptr);
        QTest::mouseClick(opzione, Qt::LeftButton);
        EXPECT_EQ(ditte(&f), c.attese);
        // After each reorder the first line becomes current again.
        EXPECT_EQ(griglia(&f)->currentIndex().row(), 0);
    }
}

TEST_F(RicercaClienti, EnterOrDoubleClickReturnTheRowEscapeAndAnnullaNothing)
{
    struct Caso {
        const char* nome;
        std::function<void(QDialog*)> azione;
        QString atteso;
    };
    // Down twice from row 0 reaches row 2, D'ANGELO SNC. After "i", BIANCHI MODA is still the
    // first line, and Enter in the key returns it.
    const Caso casi[] = {
        {"Invio nella griglia",
         [](QDialog* f) {
             griglia(f)->setFocus();
             QTest::keyClick(griglia(f), Qt::Key_Down);
             QTest::keyClick(griglia(f), Qt::Key_Down);
             QTest::keyClick(griglia(f), Qt::Key_Return);
         },
         QStringLiteral("D'ANGELO SNC")},
        {"Invio nella chiave sulla riga corrente",
         [](QDialog* f) {
             QTest::keyClicks(chiave(f), QStringLiteral("i"));
             QTest::keyClick(chiave(f), Qt::Key_Enter);
         },
         QStringLiteral("BIANCHI MODA")},
        {"doppio clic", [](QDialog* f) { doppioClic(griglia(f), 3); }, QStringLiteral("ROSSI ABBIGLIAMENTO")},
        {"Esc", [](QDialog* f) { QTest::keyClick(griglia(f), Qt::Key_Escape); }, QString()},
        {"ANNULLA mentre si scrive la chiave",
         [](QDialog* f) {
             QTest::keyClicks(chiave(f), QStringLiteral("ss"));
             QTest::mouseClick(pulsante(f, QStringLiteral("ANNULLA")), Qt::LeftButton);
         },
         QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case runs through ScegliCliente with an empty key, so it starts from the full list.
        EXPECT_EQ(scegli(QString{}, c.azione), c.atteso);
    }
}
