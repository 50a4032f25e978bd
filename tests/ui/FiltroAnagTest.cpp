/*
 * Drives the FiltroAnag picker with the same keys, clicks and captions a user works with, against
 * six anag rows that the Picker fixture adds. Every control is found through the buddy of the
 * QLabel that names it, and grid cells are read by header title, so the tests rely on captions
 * rather than object names or column positions. Each test builds a picker on the key "MAG", shows
 * it with apri, acts on it, and checks the listed codes, the RECORD counter and the selected line
 * through verificaElenco. The last tests check that every way out leaves ArticoliTrovati empty,
 * and that CercaArticolo opens the picker as a modal window, which a zero-delay timer then drives.
 */
#include "tests/support/StampaQt.h"
#include "ui/screens/FiltroAnag.h"
#include "core/Money.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "tests/support/ArchivioDiProva.h"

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

// Expected both as the window title and as the accessible name. The modal test also checks it to
// tell the picker from any other window.
const QString Titolo = QStringLiteral("Articolo non Univico - Selezionare");

// Rows are added after the base SetUp has run. articolo is static so that a test body can add rows
// while a picker is already open.
class Picker : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        // The three MAG articles come in a different order by code, description, brand and category.
        articolo("MAG001", "DOLCEVITA", "GAMMA", "TOP", 3, 123450, "02");
        // The only zero quantity, so the only row whose TGL column reads "0". Its 2990 cents
        // appears as "29,90".
        articolo("MAG002", "GILET", "ALFA", "MAGLIERIA", 0, 2990, "01");
        // A negative quantity still gets TGL "#0", and a zero price appears as "0,00".
        articolo("MAG003", "CARDIGAN", "BETA", "CAPI SPALLA", -2, 0, "01");
        // The "100%" in the description is the only text that the search "0%" may match. If %
        // acted as a wildcard, every code containing a 0 would match too.
        articolo("PAN001", "PANTALONE 100% LANA", "ZETA", "PANTALONI", 1, 4500, "01");
        // The "_" in the code makes "N_0" match only this row. As a wildcard it would also match
        // "PAN001" through its "N00".
        articolo("PAN_02", "JEANS", "OMEGA", "PANTALONI", 1, 3900, "01");
        // The apostrophe lets the search "'" find exactly this row.
        articolo("GIA001", "GIACCA DELL'ANNO", "OMEGA", "CAPI SPALLA", 1, 9900, "01");
    }

    // Stores the price through Money::fromCents(...).toDb(), so the cents given here are what the
    // grid's PREZZO column formats.
    static void articolo(const char* codice, const char* descrizione, const char* marca, const char* categoria, int qta,
                         qlonglong centesimi, const char* puntoVendita)
    {
        Inserisci(QStringLiteral("anag"),
                  {{"Codice", QString::fromUtf8(codice)}, {"Descrizione", QString::fromUtf8(descrizione)},
                   {"Marca", QString::fromUtf8(marca)}, {"Categ", QString::fromUtf8(categoria)}, {"Qta", qta},
                   {"V1Iva", Money::fromCents(centesimi).toDb()}, {"PuntoV", QString::fromUtf8(puntoVendita)}},
                  QStringLiteral("CodBarre"));
    }

    // The window must be active before the focusWidget checks and key clicks that follow. A failed
    // ASSERT_TRUE returns only from apri, not from the calling test.
    static void apri(FiltroAnag& f)
    {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
};

// Controls are reached as a user of a screen reader reaches them: by their names.
QWidget* campo(const QWidget& w, const QString& etichetta)
{
    // The label text must match exactly, leading and trailing spaces included. The first such
    // label's buddy is returned, or null when no label matches.
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == etichetta)
            return l->buddy();
    return nullptr;
}

QLineEdit* chiave(const QWidget& w)
{
    // The search key field, found by its label text including the colon.
    return qobject_cast<QLineEdit*>(campo(w, QStringLiteral("CHIAVE:")));
}

QString record(const QWidget& w)
{
    // A missing field yields a placeholder text, so an EXPECT_EQ on the counter fails with a
    // readable value instead of dereferencing null.
    auto* r = qobject_cast<QLineEdit*>(campo(w, QStringLiteral("RECORD:")));
    return r ? r->text() : QStringLiteral("(nessun campo RECORD:)");
}

QTableView* griglia(const QWidget& w)
{
    // The grid is the buddy of the hint label, whose text has a space at each end.
    return qobject_cast<QTableView*>(campo(w, QStringLiteral(" INVIO O DOPPIO CLIC DEL MOUSE SELEZIONA CODICE ")));
}

QAbstractButton* pulsante(const QWidget& w, const QString& didascalia)
{
    // The first button of any kind whose caption matches exactly. It finds radio options and push
    // buttons alike.
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->text() == didascalia)
            return b;
    return nullptr;
}

// Column captions in model order, read from the model's horizontal header data.
QStringList intestazioni(const QTableView* g)
{
    QStringList titoli;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        titoli << g->model()->headerData(c, Qt::Horizontal).toString();
    return titoli;
}

// The display text of every cell on line r. The "=>" marker column is included.
QStringList riga(const QTableView* g, int r)
{
    QStringList celle;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        celle << g->model()->index(r, c).data().toString();
    return celle;
}

// The CODICE column is found by caption on every call, so a reordered model still gives the codes
// top to bottom.
QStringList codici(const QWidget& w)
{
    const QTableView* g = griglia(w);
    const int colonna = int(intestazioni(g).indexOf(QStringLiteral("CODICE")));
    QStringList elenco;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        elenco << g->model()->index(r, colonna).data().toString();
    return elenco;
}

// After every reload the counter matches the lines and the first line is the one selected.
void verificaElenco(const QWidget& w, const QStringList& attesi)
{
    EXPECT_EQ(codici(w), attesi);
    EXPECT_EQ(record(w), QString::number(attesi.size()));
    const QTableView* g = griglia(w);
    if (!attesi.isEmpty()) {
        EXPECT_EQ(g->currentIndex().row(), 0);
        const auto selezionate = g->selectionModel()->selectedRows();
        ASSERT_EQ(selezionate.size(), 1);
        EXPECT_EQ(selezionate.front().row(), 0);
    }
}

} // namespace

// Opens on key "MAG" and checks names, focus, captions and the grid contents before any user
// action.
TEST_F(Picker, ControlsCarryTheirNamesAndTheKeyStartsTheSearch)
{
    FiltroAnag f(QStringLiteral("MAG"));
    apri(f);
    // The title doubles as the accessible name, so a screen reader announces the same text.
    EXPECT_EQ(f.windowTitle(), Titolo);
    EXPECT_EQ(f.accessibleName(), Titolo);
    EXPECT_TRUE(f.isModal());

    ASSERT_NE(chiave(f), nullptr);
    // The caller's key is shown in the field and the field holds the focus, so the user can type
    // at once.
    EXPECT_EQ(chiave(f)->text(), QStringLiteral("MAG"));
    EXPECT_EQ(chiave(f)->accessibleName(), QStringLiteral("CHIAVE:"));
    EXPECT_EQ(f.focusWidget(), chiave(f));
    ASSERT_NE(griglia(f), nullptr);
    // The default order is by description: CARDIGAN, DOLCEVITA, GILET gives MAG003, MAG001,
    // MAG002.
    verificaElenco(f, {"MAG003", "MAG001", "MAG002"});

    // All four sort options plus the RICERCA and ANNULLA buttons must exist under exactly these
    // captions.
    for (const char* didascalia : {"CODICE", "DESCRIZIONE", "MARCA", "CATEGORIA", "RICERCA", "ANNULLA"})
        EXPECT_NE(pulsante(f, QString::fromUtf8(didascalia)), nullptr) << didascalia;
    // DESCRIZIONE starts checked, which matches the order checked just above.
    EXPECT_TRUE(pulsante(f, QStringLiteral("DESCRIZIONE"))->isChecked());
    auto* gruppo = f.findChild<QGroupBox*>();
    ASSERT_NE(gruppo, nullptr);
    EXPECT_EQ(gruppo->title(), QStringLiteral(" ORDINA PER:"));
    // Both hint labels must be present and shown on screen, not just exist among the children.
    for (const char* suggerimento : {" INVIO O DOPPIO CLIC DEL MOUSE SELEZIONA CODICE ", "RICERCA IN: CODICE, DESCRIZIONE, MARCA, CATEGORIA"}) {
        bool trovato = false;
        for (const QLabel* l : f.findChildren<QLabel*>())
            trovato = trovato || (l->text() == QString::fromUtf8(suggerimento) && l->isVisible());
        EXPECT_TRUE(trovato) << suggerimento;
    }
    // The grid's own header and corner parts take their names from Qt.
    for (const QWidget* w : f.findChildren<QWidget*>())
        if ((qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
             || qobject_cast<const QGroupBox*>(w))
            && !griglia(f)->isAncestorOf(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
        }

    // Nine columns in this order. The first one holds the "=>" marker of the current line.
    EXPECT_EQ(intestazioni(griglia(f)), QStringList({"=>", "CODICE", "DESCRIZIONE", "MARCA", "CATEGORIA", "QTA", "TGL", "PREZZO", "P.V."}));
    // The marker follows the current line; TGL is "0" only for a zero quantity.
    EXPECT_EQ(riga(griglia(f), 0), QStringList({"=>", "MAG003", "CARDIGAN", "BETA", "CAPI SPALLA", "-2", "#0", "0,00", "01"}));
    EXPECT_EQ(riga(griglia(f), 1), QStringList({"", "MAG001", "DOLCEVITA", "GAMMA", "TOP", "3", "#0", "1.234,50", "02"}));
    EXPECT_EQ(riga(griglia(f), 2), QStringList({"", "MAG002", "GILET", "ALFA", "MAGLIERIA", "0", "0", "29,90", "01"}));
    // Down in the search field hands the focus to the grid. A second Down, now in the grid, moves
    // the current line and the marker with it from row 0 to row 1.
    QTest::keyClick(chiave(f), Qt::Key_Down);
    EXPECT_EQ(f.focusWidget(), griglia(f));
    QTest::keyClick(griglia(f), Qt::Key_Down);
    EXPECT_EQ(riga(griglia(f), 0).front(), QString());
    EXPECT_EQ(riga(griglia(f), 1).front(), QStringLiteral("=>"));
}

// Each case clears the key and types the new text one key at a time, then checks the list that
// results.
TEST_F(Picker, TheListFollowsTheSearchTextTakenLiterally)
{
    // With an empty text all six rows are listed by description: CARDIGAN, DOLCEVITA, GIACCA
    // DELL'ANNO, GILET, JEANS, PANTALONE.
    const struct { const char* testo; QStringList attesi; } casi[] = {
        {"ZETA", {"PAN001"}},                         // brand only
        {"pantaloni", {"PAN_02", "PAN001"}},          // category only, whatever the case
        {"", {"MAG003", "MAG001", "GIA001", "MAG002", "PAN_02", "PAN001"}},
        {"NIENTE", {}},
        {"0%", {"PAN001"}},
        {"N_0", {"PAN_02"}},
        {"'", {"GIA001"}},
    };
    FiltroAnag f(QStringLiteral("MAG"));
    apri(f);
    for (const auto& c : casi) {
        // Names the failing case in gtest's output.
        SCOPED_TRACE(c.testo);
        chiave(f)->clear();
        QTest::keyClicks(chiave(f), QString::fromUtf8(c.testo));
        verificaElenco(f, c.attesi);
    }

    // RICERCA and Enter read the archive again with the same text.
    chiave(f)->setText(QStringLiteral("GIACCA"));
    articolo("GIA002", "GIACCA A VENTO", "OMEGA", "CAPI SPALLA", 1, 100, "01");
    QTest::mouseClick(pulsante(f, QStringLiteral("RICERCA")), Qt::LeftButton);
    // "GIACCA A VENTO" sorts before "GIACCA DELL'ANNO", so the new row comes first.
    verificaElenco(f, {"GIA002", "GIA001"});
    articolo("GIA003", "GIACCA A QUADRI", "OMEGA", "CAPI SPALLA", 1, 100, "01");
    // Return in the key field reloads as RICERCA does and moves the focus to the grid. The picker
    // stays open, because no line has been chosen yet.
    QTest::keyClick(chiave(f), Qt::Key_Return);
    verificaElenco(f, {"GIA003", "GIA002", "GIA001"});
    EXPECT_EQ(f.focusWidget(), griglia(f));
    EXPECT_TRUE(f.isVisible());
}

// Each option is clicked in turn. MARCA gives ALFA, BETA, GAMMA, so MAG002, MAG003, MAG001;
// CATEGORIA gives CAPI SPALLA, MAGLIERIA, TOP.
TEST_F(Picker, SortOptionsChangeTheOrder)
{
    const struct { const char* opzione; QStringList attesi; } casi[] = {
        {"CODICE", {"MAG001", "MAG002", "MAG003"}},
        {"MARCA", {"MAG002", "MAG003", "MAG001"}},
        {"CATEGORIA", {"MAG003", "MAG002", "MAG001"}},
        {"DESCRIZIONE", {"MAG003", "MAG001", "MAG002"}},
    };
    FiltroAnag f(QStringLiteral("MAG"));
    apri(f);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.opzione);
        // Start away from the first line, so that the reload has to select it again.
        griglia(f)->selectRow(2);
        QTest::mouseClick(pulsante(f, QString::fromUtf8(c.opzione)), Qt::LeftButton);
        verificaElenco(f, c.attesi);
    }

    // The arrows move between the options just as well.
    pulsante(f, QStringLiteral("DESCRIZIONE"))->setFocus();
    // Right arrow on the focused DESCRIZIONE option checks the next option, MARCA, and that alone
    // reorders the list.
    QTest::keyClick(pulsante(f, QStringLiteral("DESCRIZIONE")), Qt::Key_Right);
    EXPECT_TRUE(pulsante(f, QStringLiteral("MARCA"))->isChecked());
    verificaElenco(f, {"MAG002", "MAG003", "MAG001"});
}

// Every case shows, acts and checks that the picker is hidden with its own answer. Escape gives
// "-1", while ANNULLA gives an empty string, so callers can tell the two apart.
TEST_F(Picker, EveryWayOutReturnsItsAnswerAndClosesTheCurrentArticles)
{
    using Azione = std::function<void(FiltroAnag&)>;
    // Each row holds a caption for SCOPED_TRACE, the user's actions and the scelto value expected
    // afterwards.
    const struct { const char* caso; Azione azione; QString atteso; } casi[] = {
        {"Enter on the second line",
         [](FiltroAnag& f) {
             griglia(f)->setFocus();
             // From row 0 (MAG003), one Down reaches MAG001, which Return then chooses.
             QTest::keyClick(griglia(f), Qt::Key_Down);
             QTest::keyClick(griglia(f), Qt::Key_Return);
         },
         QStringLiteral("MAG001")},
        {"double click on the third line",
         [](FiltroAnag& f) {
             QTableView* g = griglia(f);
             const QPoint punto = g->visualRect(g->model()->index(2, 1)).center();
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
         },
         QStringLiteral("MAG002")},
        {"typing, Enter, Enter",
         [](FiltroAnag& f) {
             chiave(f)->selectAll();
             QTest::keyClicks(chiave(f), QStringLiteral("ZETA"));
             // The first Enter reloads with "ZETA", leaving PAN001 alone, and moves focus to the
             // grid. The second Enter, sent to whatever holds focus, chooses it.
             QTest::keyClick(chiave(f), Qt::Key_Enter);
             QTest::keyClick(f.focusWidget(), Qt::Key_Enter);
         },
         QStringLiteral("PAN001")},
        {"Down from the search field, Down, Enter",
         [](FiltroAnag& f) {
             QTest::keyClick(chiave(f), Qt::Key_Down);
             QTest::keyClick(f.focusWidget(), Qt::Key_Down);
             QTest::keyClick(f.focusWidget(), Qt::Key_Return);
         },
         QStringLiteral("MAG001")},
        {"Escape in the grid",
         [](FiltroAnag& f) { QTest::keyClick(griglia(f), Qt::Key_Escape); },
         QStringLiteral("-1")},
        {"Enter on an empty list chooses nothing",
         [](FiltroAnag& f) {
             chiave(f)->setText(QStringLiteral("NIENTE"));
             QTest::keyClick(chiave(f), Qt::Key_Return);
             // Enter in an empty grid chooses nothing and leaves the picker open. Escape then
             // closes it with "-1".
             QTest::keyClick(f.focusWidget(), Qt::Key_Return);
             EXPECT_TRUE(f.isVisible());
             QTest::keyClick(f.focusWidget(), Qt::Key_Escape);
         },
         QStringLiteral("-1")},
        {"ANNULLA",
         [](FiltroAnag& f) { QTest::mouseClick(pulsante(f, QStringLiteral("ANNULLA")), Qt::LeftButton); },
         QString()},
        {"ANNULLA by keyboard",
         [](FiltroAnag& f) {
             pulsante(f, QStringLiteral("ANNULLA"))->setFocus();
             // Space on the focused button presses it, just as the mouse click does.
             QTest::keyClick(pulsante(f, QStringLiteral("ANNULLA")), Qt::Key_Space);
         },
         QString()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Loads an article before each case, so the final check shows that this way out emptied
        // ArticoliTrovati.
        CaricaArticolo(QStringLiteral("GIA001"));
        ASSERT_FALSE(ArticoliTrovati().isEmpty());
        // Each case closes its picker, so a fresh one is built every time.
        FiltroAnag f(QStringLiteral("MAG"));
        apri(f);
        c.azione(f);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.scelto(), c.atteso);
        EXPECT_TRUE(ArticoliTrovati().isEmpty());
    }
}

TEST_F(Picker, CercaArticoloOpensThePickerForAKeyMatchingSeveralArticles)
{
    const struct { const char* caso; QList<int> tasti; bool trovato; QString codice; } casi[] = {
        {"second line chosen", {Qt::Key_Down, Qt::Key_Return}, true, QStringLiteral("MAG001")},
        {"Escape", {Qt::Key_Escape}, false, QString()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        CaricaArticolo(QStringLiteral("GIA001"));
        // Set only when the timer found the picker, so a call that never opened it fails the check
        // after CercaArticolo.
        bool aperto = false;
        // The timer is tied to this object, so a callback that has not run is dropped once this
        // iteration's object is destroyed.
        QObject contesto;
        // With zero delay the callback runs once the event loop turns, which happens inside the
        // picker's modal loop while CercaArticolo is still waiting.
        QTimer::singleShot(0, &contesto, [&] {
            auto* f = qobject_cast<FiltroAnag*>(QApplication::activeModalWidget());
            if (!f) {
                ADD_FAILURE() << "the picker is not the modal window";
                // Closing any other modal window lets CercaArticolo return, so the loop can go on
                // to the next case.
                if (QWidget* altra = QApplication::activeModalWidget())
                    altra->close();
                return;
            }
            aperto = true;
            EXPECT_EQ(f->windowTitle(), Titolo);
            EXPECT_EQ(chiave(*f)->text(), QStringLiteral("MAG"));
            EXPECT_EQ(codici(*f), QStringList({"MAG003", "MAG001", "MAG002"}));
            // Return moves focus to the grid, and the case's keys then go to whatever holds focus.
            // Down then Return chooses MAG001.
            QTest::keyClick(chiave(*f), Qt::Key_Return);
            for (int tasto : c.tasti)
                QTest::keyClick(f->focusWidget(), Qt::Key(tasto));
        });
        // On success CercaArticolo writes the chosen code back into this variable, while barcode
        // stays empty either way.
        QString codice = QStringLiteral("MAG*");
        QString barcode;
        EXPECT_EQ(CercaArticolo(codice, barcode, ScegliConFiltroAnag()), c.trovato);
        EXPECT_TRUE(aperto);
        EXPECT_TRUE(barcode.isEmpty());
        if (c.trovato) {
            EXPECT_EQ(codice, c.codice);
            EXPECT_EQ(ArticoliTrovati().size(), 1);
            // The single article found must be the one chosen, read from its Codice field.
            EXPECT_EQ(RigheArticoli(ArticoliTrovati()).value(0).value(QStringLiteral("Codice")).toString(), c.codice);
        } else {
            EXPECT_TRUE(ArticoliTrovati().isEmpty());
        }
    }
}
