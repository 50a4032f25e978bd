/*
 * Tests receiving goods: the pure helpers that compute a line's discount and build register rows
 * for a single line or a grid cell, and the posting calls SalvaCarico, SalvaGriglia and
 * AdeguaGiacenze, which write register rows and move the article's counters and each variant's
 * warehouse columns. The Carico fixture prepares a size table S/M/L, an article holding 10 pieces,
 * one BLU/M variant with 5 pieces in warehouses 0 and 1, and a receipt header each test edits
 * before posting. Its helpers read counters, warehouse columns and a full snapshot of stock
 * values. Tests compare stock before and after a post, after a failed grid, and after
 * RicalcolaGiacenze rebuilds it from the register.
 */
#include "tests/support/StampaQt.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "purchasing/Carico.h"
#include "stock/Magazzini.h"
#include "stock/Ricalcolo.h"
#include "tests/support/NegozioDiProva.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Parses an amount written with a decimal comma, such as "9,99", and dereferences the result, so
// it is only given literals that parse.
Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

class Carico : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // Orders are posted on this warehouse: ORDINE rows below carry PuntoV "03" whatever
        // warehouse the line or cell names.
        sessione().MagazzinoOrdini = QStringLiteral("03");
        // The working date stands in for a header without a date, as the grid row check below
        // expects.
        sessione().DataLavoro = QDate(2026, 12, 14);
        // Size table with three sizes; the grid's size positions 0, 1 and 2 stand for S, M and L.
        Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES ('TGL', 'S', 'M', 'L')");
        // The long description and supplier let the row builders show their cuts (15 and 30
        // characters of description, 15 and 25 of supplier); 9,99 is the price a grid cell takes,
        // and Qta and QtaA of 10 match the variant's 5 + 5 below.
        Inserisci("anag", {{"Codice", "GIACCA"}, {"Descrizione", "Giacca di lana cotta sfoderata, due bottoni"}, {"Iva", 22},
                           {"Acquisto", euro("9,99").toDb()}, {"TabTag", "TGL"}, {"F1", "LANIFICIO DEL NORD S.R.L. DI BIELLA"},
                           {"PuntoV", "00"}, {"Marca", "ZEDA"}, {"Categ", "CAPI"}, {"Colloc", "A3"}, {"Qta", 10}, {"QtaA", 10}},
                  "CodBarre");
        // Size position 1 (M) and colour position 0 (BLU); the returned barcode is the one lines
        // and cells refer to.
        blu = creaVariante("GIACCA", 1, "M", 0, "BLU");
        // Warehouses 0 and 1 each hold 5, so the variant's stock agrees with the article's 10.
        ImpostaGiacenza(QString::number(blu), 5, 0);
        ImpostaGiacenza(QString::number(blu), 5, 1);
        testata.operatore = "ANNA";
        testata.fornitore = "LANIFICIO";
        testata.numeroDocumento = "DDT 12";
        testata.data = QDate(2026, 12, 10);
        testata.stagione = "AI26";
        testata.ora = QTime(10, 30);
    }

    // A single-variant line at 10,00 a piece; the header's discounts apply on top of it.
    RigaCarico variante(int magazzino, int quantita)
    {
        return RigaCarico{blu, "M", "BLU", magazzino, euro("10"), quantita};
    }

    // QtaG is dropped because no expected map lists it.
    QMap<QString, int> conti()
    {
        QMap<QString, int> c = contatori("GIACCA");
        c.remove("QtaG");
        return c;
    }

    QStringList colonne(qlonglong barcode)
    {
        QStringList c;
        for (int n = 0; n < NumeroColonneMagazzino; ++n)
            c << QString::number(giacenza(barcode, n));
        return c;
    }

    int righe() { return Valore("SELECT COUNT(*) FROM movimenti").toInt(); }

    // Every stock value of the article: counters, purchase value and the variants' columns.
    QStringList fotografia()
    {
        QStringList f;
        // Positions 0–5 are the counters and 6–7 the purchase value and its coefficient, which the
        // recalculation comparison leaves out with mid(0, 6) + mid(8).
        const auto a = PrimaRiga("SELECT Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF, PrezM, CoefM FROM anag WHERE Codice = 'GIACCA'");
        for (int i = 0; i < 8; ++i)
            f << a->value(i).toString();
        // Per variant in barcode order: colour and size, then every warehouse column, so a variant
        // created or deleted also changes the snapshot.
        for (QSqlQuery q = Esegui("SELECT * FROM TabTag ORDER BY CodBarre"); q.next();) {
            f << q.value("DC").toString() + q.value("DT").toString();
            for (int n = 0; n < NumeroColonneMagazzino; ++n)
                f << q.value(ColonnaMagazzino(n)).toString();
        }
        return f;
    }

    // Two colours × three sizes in the first two warehouses.
    GrigliaCarico griglia(const QList<CellaCarico>& celle)
    {
        GrigliaCarico g;
        g.taglie = {"S", "M", "L"};
        // Colour positions 0 and 1; each cell is {warehouse, colour position, size position,
        // quantity}.
        g.colori = {{0, "BLU"}, {1, "ROSSO"}};
        g.celle = celle;
        return g;
    }

    TestataCarico testata;
    qlonglong blu = 0;
};

TEST_F(Carico, CombinedDiscountAndLineTotal)
{
    // Discounts compound: 10 then 5 leave 0,90 × 0,95 = 0,855, a combined 14,5 %, so 3 × 10,00 =
    // 30,00 becomes 25,65. A negative second discount counts as none, zero pieces give a zero
    // total, and 20,31 less 14,5 % is expected as 17,3650.
    const struct { const char* prezzo; int qta; const char* s1; const char* s2; double sconto; const char* totale; } casi[] = {
        {"10", 3, "10", "5", 14.5, "25,65"},
        {"10", 3, "10", "0", 10, "27"},
        {"10", 3, "10", "-5", 10, "27"},
        {"10", 3, "0", "20", 20, "24"},
        {"10", 0, "10", "5", 14.5, "0"},
        {"20,31", 1, "14,5", "0", 14.5, "17,3650"},
    };
    for (const auto& c : casi) {
        const ImportiCarico i = CalcolaImporti(euro(c.prezzo), c.qta, euro(c.s1), euro(c.s2));
        EXPECT_DOUBLE_EQ(i.sconto, c.sconto) << c.prezzo << " " << c.s1 << "+" << c.s2;
        EXPECT_EQ(i.totale(), euro(c.totale)) << c.prezzo << " " << c.s1 << "+" << c.s2;
        // The gross amount ignores both discounts.
        EXPECT_EQ(i.lordo, euro(c.prezzo) * c.qta);
    }
}

TEST_F(Carico, TheRowsOfALineAndOfAGridCell)
{
    testata.sconto1 = euro("10");
    testata.sconto2 = euro("5");
    const ArticoloCarico a = *LeggiArticoloCarico("GIACCA");
    // Warehouse 1, 3 pieces at 10,00 less 10 + 5 %: the same 25,65 as the first case above.
    const Movimento m = MovimentoCarico(testata, a, variante(1, 3));
    EXPECT_EQ(m.NR, "DDT 12");
    EXPECT_EQ(m.Data, QDate(2026, 12, 10));
    EXPECT_EQ(m.Tipo, "ACQUISTO");
    // The header's 10:30 becomes "10:30" with "AM".
    EXPECT_EQ(m.orario, "10:30");
    EXPECT_EQ(m.AMPM, "AM");
    EXPECT_TRUE(m.Cliente.isEmpty());
    EXPECT_EQ(m.Forn, "LANIFICIO");
    EXPECT_EQ(m.CodBarre, blu);
    EXPECT_EQ(m.Sconto, euro("14,5"));
    EXPECT_EQ(m.Totale, euro("25,65"));
    // A line's description is cut to 15 characters, trailing space kept.
    EXPECT_EQ(m.Desc, "Giacca di lana ");
    EXPECT_DOUBLE_EQ(m.AIva, 22);
    EXPECT_EQ(m.Tgl, "M");
    EXPECT_EQ(m.Clr, "BLU");
    // The line's warehouse, as two digits, is both the store and the origin of the row.
    EXPECT_EQ(m.PuntoV, "01");
    EXPECT_EQ(m.OrigPV, "01");
    EXPECT_EQ(m.Categ, "CAPI");
    EXPECT_EQ(m.Colloc, "A3");
    EXPECT_EQ(m.Marca, "ZEDA");

    // A cell of 3 at 9,99 less 33 %: unit 9,99, cut 3,30, total 3 × 6,69.
    testata.sconto1 = euro("33");
    testata.sconto2 = {};
    testata.fornitore.clear();
    testata.data = {};
    GrigliaCarico g = griglia({});
    g.colori[1] = "ROSSO CARMINIO SCURO OPACO";
    const CellaCarico cella{2, 1, 2, 3};
    // Cell: warehouse 2, colour position 1, size position 2 (L), 3 pieces.
    const Movimento c = MovimentoTaglia(testata, a, g, cella, 77, "9");
    EXPECT_EQ(c.Totale, euro("20,07"));
    EXPECT_EQ(c.Prezzo, euro("9,99"));
    EXPECT_EQ(c.Sconto, euro("33"));
    EXPECT_EQ(c.Data, QDate(2026, 12, 14)) << "no date: the working date";
    EXPECT_EQ(c.Cliente, "LANIFICIO DEL NORD S.R.L.") << "the article's supplier, cut to 25";
    // With the header's supplier cleared, the article's supplier is used, cut to 15.
    EXPECT_EQ(c.Forn, "LANIFICIO DEL N");
    // A grid row keeps 30 characters of description, twice a line's 15.
    EXPECT_EQ(c.Desc, "Giacca di lana cotta sfoderata");
    // The colour name is cut to 16 characters.
    EXPECT_EQ(c.Clr, "ROSSO CARMINIO S");
    EXPECT_EQ(c.Tgl, "L");
    EXPECT_EQ(c.PuntoV, "02");
    // Unlike the line row above, the grid row carries no category.
    EXPECT_TRUE(c.Categ.isEmpty());
    testata.tipo = "RESO ACQUISTI";
    // For a return to the supplier the counterpart field holds the kind instead of the supplier.
    EXPECT_EQ(MovimentoTaglia(testata, a, g, cella, 77, "9").Cliente, "RESO ACQUISTI");
    testata.tipo = "ORDINE";
    // An order goes to the orders warehouse from a cell and from a line alike, overriding
    // warehouses 2 and 1.
    EXPECT_EQ(MovimentoTaglia(testata, a, g, cella, 77, "9").PuntoV, "03");
    EXPECT_EQ(MovimentoCarico(testata, a, variante(1, 3)).PuntoV, "03");
}

TEST_F(Carico, EachKindOfALineMovesItsCountersAndVariant)
{
    // Each case posts 2 pieces of BLU/M into warehouse 1: a purchase adds them to stock and
    // warehouse 1 (5 → 7); an order leaves stock alone and waits in column 3; a return and
    // defective goods both take 2 from stock and from warehouse 1, and only the return counts them
    // in QtaRF.
    const struct { const char* tipo; QMap<QString, int> conti; QStringList colonne; } casi[] = {
        {"ACQUISTO", {{"Qta", 12}, {"QtaA", 12}}, {"5", "7", "0", "0"}},
        // Orders wait on the orders warehouse, as the recalculation counts them.
        {"ORDINE", {{"Qta", 10}, {"QtaA", 10}, {"QtaO", 2}}, {"5", "5", "0", "2"}},
        {"RESO ACQUISTI", {{"Qta", 8}, {"QtaA", 8}, {"QtaRF", 2}}, {"5", "3", "0", "0"}},
        {"MERCE DIFETTOSA", {{"Qta", 8}, {"QtaA", 8}}, {"5", "3", "0", "0"}},
    };
    for (const auto& c : casi) {
        // Each case starts from the same 10 pieces, 5 + 5 in the first two warehouses, and an
        // empty register, so cases do not build on each other.
        Esegui("UPDATE anag SET Qta = 10, QtaA = 10, QtaO = 0, QtaRF = 0");
        for (int n = 0; n < 4; ++n)
            ImpostaGiacenza(QString::number(blu), n < 2 ? 5 : 0, n);
        Esegui("DELETE FROM movimenti");
        testata.tipo = QString::fromLatin1(c.tipo);
        ASSERT_EQ(SalvaCarico(testata, "GIACCA", variante(1, 2)), EsitoCarico::Registrato);
        auto attesi = c.conti;
        // conti returns every counter, so those a case leaves out are expected at zero.
        for (const char* n : {"QtaV", "QtaO", "QtaRB", "QtaRF"})
            if (!attesi.contains(QString::fromLatin1(n)))
                attesi[QString::fromLatin1(n)] = 0;
        EXPECT_EQ(conti(), attesi) << c.tipo;
        EXPECT_EQ(colonne(blu).mid(0, 4), c.colonne) << c.tipo;
        const auto r = PrimaRiga("SELECT Tipo, Qta, PuntoV, NR FROM movimenti");
        EXPECT_EQ(r->value(0).toString(), c.tipo);
        EXPECT_EQ(r->value(1).toInt(), 2);
        EXPECT_EQ(r->value(2).toString(), testata.tipo == "ORDINE" ? "03" : "01");
    }
    // Refused lines post nothing: the register still holds only the last case's row.
    EXPECT_EQ(SalvaCarico(testata, "GIACCA", variante(1, 0)), EsitoCarico::QuantitaZero);
    EXPECT_EQ(SalvaCarico(testata, "NESSUNO", variante(1, 2)), EsitoCarico::ArticoloAssente);
    EXPECT_EQ(righe(), 1);
    // more pieces than a shop receives, or a price beyond what an amount holds: nothing posted
    RigaCarico troppi = variante(1, 100000);
    RigaCarico carissimo = variante(1, 1000);
    carissimo.prezzo = Money::fromEuro(1000000000000);
    const auto prima = conti();
    for (const RigaCarico& r : {troppi, carissimo})
        EXPECT_EQ(SalvaCarico(testata, "GIACCA", r), EsitoCarico::FuoriLimite);
    EXPECT_EQ(conti(), prima);
    EXPECT_EQ(righe(), 1);
}

TEST_F(Carico, PurchaseValueStartsWithTheFirstPurchaseThenAdds)
{
    testata.sconto1 = euro("10");
    testata.sconto2 = euro("5");
    // An article with no size table: the line below has barcode 0, no size or colour and warehouse
    // 0.
    Inserisci("anag", {{"Codice", "CINTURA"}, {"Descrizione", "Cintura"}}, "CodBarre");
    const qlonglong proprio = Valore("SELECT CodBarre FROM anag WHERE Codice = 'CINTURA'").toLongLong();
    RigaCarico r{0, {}, {}, 0, euro("10"), 3};
    SalvaCarico(testata, "CINTURA", r);
    auto a = PrimaRiga("SELECT PrezM, CoefM, DtUC, Qta FROM anag WHERE Codice = 'CINTURA'");
    // The first purchase sets the value to its discounted total, 3 × 10,00 × 0,855 = 25,65, and
    // the coefficient to its 3 pieces.
    EXPECT_EQ(Money::fromDb(a->value(0)), euro("25,65"));
    EXPECT_DOUBLE_EQ(a->value(1).toDouble(), 3);
    // The date of last purchase is the header's document date.
    EXPECT_EQ(DataSql(a->value(2)), "10/12/2026");
    r.quantita = 1;
    SalvaCarico(testata, "CINTURA", r);
    a = PrimaRiga("SELECT PrezM, CoefM, DtUC, Qta FROM anag WHERE Codice = 'CINTURA'");
    // The second purchase adds 1 × 8,55: 25,65 + 8,55 = 34,20, coefficient 4, stock 4.
    EXPECT_EQ(Money::fromDb(a->value(0)), euro("34,2"));
    EXPECT_DOUBLE_EQ(a->value(1).toDouble(), 4);
    EXPECT_EQ(a->value(3).toInt(), 4);
    // Without sizes the row carries the article's own barcode and no size.
    const auto m = PrimaRiga("SELECT CodBarre, Tgl, Sconto, Totale FROM movimenti ORDER BY ID");
    EXPECT_EQ(m->value(0).toLongLong(), proprio);
    EXPECT_TRUE(m->value(1).toString().isEmpty());
    EXPECT_EQ(Money::fromDb(m->value(2)), euro("14,5"));
    EXPECT_EQ(Money::fromDb(m->value(3)), euro("25,65"));
}

TEST_F(Carico, AGridPostsOneRowPerCellAndCompletesTheVariants)
{
    // Stock the register knows nothing of would not recalculate: this article starts empty.
    Esegui("UPDATE anag SET Qta = 0, QtaA = 0");
    ImpostaGiacenza(QString::number(blu), 0, 0);
    ImpostaGiacenza(QString::number(blu), 0, 1);
    testata.numeroDocumento.clear();
    // With no document number the grid takes the next registration number, 41 + 1, and returns it
    // as text.
    Esegui("UPDATE NRMOV SET NumRCL = 41");
    // Six cells, the last of 0 pieces; the rest total 2 + 1 + 4 + 3 + 1 = 11, so five rows and 11
    // pieces.
    const QList<CellaCarico> celle = {{0, 0, 0, 2}, {0, 0, 1, 1}, {0, 1, 2, 4}, {1, 0, 1, 3}, {1, 1, 0, 1}, {1, 1, 1, 0}};
    EXPECT_EQ(SalvaGriglia(testata, "GIACCA", griglia(celle)), "42");
    // Two colours × three sizes: every combination exists afterwards, the existing BLU/M among
    // them.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE Codice = 'GIACCA'").toInt(), 6);
    EXPECT_EQ(righe(), 5);
    // All five rows share the registration number, are purchases and have no payment date.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = '42' AND Tipo = 'ACQUISTO' AND DtPag IS NULL").toInt(), 5);
    EXPECT_EQ(conti()["Qta"], 11);
    EXPECT_EQ(conti()["QtaA"], 11);
    // BLU/M, which started empty, takes 1 in warehouse 0 and 3 in warehouse 1.
    EXPECT_EQ(colonne(blu).mid(0, 2), QStringList({"1", "3"})) << "the existing variant is the one moved";
    const auto vm = [](const char* dc, const char* dt) {
        return Valore("SELECT CodBarre FROM TabTag WHERE DC = ? AND DT = ?", {dc, dt}).toLongLong();
    };
    EXPECT_EQ(giacenza(vm("BLU", "S"), 0), 2);
    EXPECT_EQ(giacenza(vm("ROSSO", "L"), 0), 4);
    EXPECT_EQ(giacenza(vm("ROSSO", "S"), 1), 1);
    // A variant created only by a cell of 0 pieces holds nothing anywhere.
    EXPECT_EQ(colonne(vm("ROSSO", "M")), QStringList(10, "0"));
    const auto r = PrimaRiga("SELECT CodBarre, Tgl, Clr, PuntoV, Cliente, Totale FROM movimenti WHERE Qta = 4");
    EXPECT_EQ(r->value(0).toLongLong(), vm("ROSSO", "L"));
    EXPECT_EQ(r->value(3).toString(), "00");
    EXPECT_EQ(r->value(4).toString(), "LANIFICIO");
    // A cell is priced at the article's purchase price, here with no discount in the header: 4 ×
    // 9,99 = 39,96.
    EXPECT_EQ(Money::fromDb(r->value(5)), euro("39,96"));
    // The purchase value sums the five rows: 11 × 9,99.
    EXPECT_EQ(Money::fromDb(Valore("SELECT PrezM FROM anag WHERE Codice = 'GIACCA'")), euro("9,99") * 11);

    // A document number is cut to 16 characters and takes no registration number.
    testata.numeroDocumento = "FATTURA 2026/000123";
    EXPECT_EQ(SalvaGriglia(testata, "GIACCA", griglia({{0, 0, 0, 1}})), "FATTURA 2026/000");
    EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV").toInt(), 42);
    // A grid with nothing to post posts nothing.
    EXPECT_TRUE(SalvaGriglia(testata, "GIACCA", griglia({{0, 0, 0, 0}})).isEmpty());
    // Only the one-cell grid added a row: 5 + 1.
    EXPECT_EQ(righe(), 6);

    // The register alone gives back the same stock.
    const QStringList prima = fotografia().mid(0, 6) + fotografia().mid(8);
    RicalcolaGiacenze("GIACCA");
    EXPECT_EQ(fotografia().mid(0, 6) + fotografia().mid(8), prima);
}

TEST_F(Carico, GridKindsMoveTheVariantsAsTheirLinesDo)
{
    // Returns take from the cell's warehouse; orders wait on the orders warehouse.
    testata.tipo = "RESO ACQUISTI";
    // Warehouse 1, BLU, size M, 2 pieces returned: warehouse 1 goes 5 → 3 and stock 10 → 8.
    SalvaGriglia(testata, "GIACCA", griglia({{1, 0, 1, 2}}));
    EXPECT_EQ(colonne(blu).mid(0, 4), QStringList({"5", "3", "0", "0"}));
    EXPECT_EQ(conti()["QtaRF"], 2);
    EXPECT_EQ(conti()["Qta"], 8);
    testata.tipo = "ORDINE";
    // The order names warehouse 1 but its 4 pieces land in column 3; stock stays at 8.
    SalvaGriglia(testata, "GIACCA", griglia({{1, 0, 1, 4}}));
    EXPECT_EQ(colonne(blu).mid(0, 4), QStringList({"5", "3", "0", "4"}));
    EXPECT_EQ(conti()["QtaO"], 4);
    EXPECT_EQ(conti()["Qta"], 8);
    EXPECT_EQ(Valore("SELECT PuntoV FROM movimenti WHERE Tipo = 'ORDINE'").toString(), "03");
}

TEST_F(Carico, ANewColourGetsEverySize)
{
    GrigliaCarico g = griglia({{0, 2, 2, 3}});
    // The grid's colours are replaced by VERDE at position 2, so no ROSSO variant is created.
    g.colori = {{2, "VERDE"}};
    SalvaGriglia(testata, "GIACCA", g);
    // The whole size row of the new colour is created, though only size L was received.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE DC = 'VERDE' AND CC = 2").toInt(), 3);
    EXPECT_EQ(Valore("SELECT MG000 FROM TabTag WHERE DC = 'VERDE' AND DT = 'L'").toInt(), 3);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE DC = 'BLU'").toInt(), 1) << "other colours untouched";
}

TEST_F(Carico, AdjustmentSetsEveryVariantAndTheStockThroughTheRegister)
{
    // Target stock, not amounts received: BLU/S 2 and BLU/M 0 in warehouse 0, BLU/M 7 and ROSSO/L
    // 3 in warehouse 1. Stock becomes 2 + 0 + 7 + 3 = 12 while QtaA, the purchases, stays 10.
    const QList<CellaCarico> celle = {{0, 0, 0, 2}, {0, 0, 1, 0}, {1, 0, 1, 7}, {1, 1, 2, 3}};
    AdeguaGiacenze("GIACCA", griglia(celle));
    EXPECT_EQ(conti()["Qta"], 12);
    EXPECT_EQ(conti()["QtaA"], 10);
    // Each difference is an adjustment row: what came in less what went out is the 2 pieces gained.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE Tipo NOT IN ('RETTIFICA CARICO', 'RETTIFICA SCARICO')").toInt(), 0);
    EXPECT_GT(righe(), 0);
    // +2 for BLU/S, −5 and +2 for BLU/M, +3 for ROSSO/L: net +2.
    EXPECT_EQ(Valore("SELECT SUM(CASE WHEN Tipo = 'RETTIFICA CARICO' THEN Qta ELSE -Qta END) FROM movimenti").toInt(), 2);
    EXPECT_EQ(colonne(blu).mid(0, 2), QStringList({"0", "7"}));
    EXPECT_EQ(Valore("SELECT MG001 FROM TabTag WHERE DC = 'ROSSO' AND DT = 'L'").toInt(), 3);
}

// Goods on order wait in the orders warehouse: the grid sets them there, but they are not stock,
// as the article screen's grid and the till count it.
TEST_F(Carico, AdjustmentLeavesWhatIsOnOrderOutOfTheStock)
{
    // BLU/M at 4 in warehouse 0, 2 in warehouse 1 and 5 in the orders warehouse 3; stock counts
    // only 4 + 2 = 6.
    const QList<CellaCarico> celle = {{0, 0, 1, 4}, {1, 0, 1, 2}, {3, 0, 1, 5}};
    AdeguaGiacenze("GIACCA", griglia(celle));
    EXPECT_EQ(Valore("SELECT MG003 FROM TabTag WHERE CodBarre = ?", {blu}).toInt(), 5);
    EXPECT_EQ(conti()["Qta"], 6);
    // The same grid saved again, unchanged, changes nothing.
    AdeguaGiacenze("GIACCA", griglia(celle));
    EXPECT_EQ(conti()["Qta"], 6);
}

TEST_F(Carico, OnlyAColourWithoutStockIsDeleted)
{
    // Both ROSSO variants are created without stock, while BLU holds 10.
    const qlonglong rosso = creaVariante("GIACCA", 0, "S", 1, "ROSSO");
    creaVariante("GIACCA", 2, "L", 1, "ROSSO");
    EXPECT_EQ(ColoreSenzaGiacenza("GIACCA"), QString("ROSSO"));
    // Stock arrived in the meantime: the deletion is refused.
    ImpostaGiacenza(QString::number(rosso), -1, 9);
    EXPECT_FALSE(ColoreSenzaGiacenza("GIACCA"));
    EXPECT_FALSE(EliminaColore("GIACCA", "ROSSO"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE DC = 'ROSSO'").toInt(), 2);
    ImpostaGiacenza(QString::number(rosso), 0, 9);
    // Once every ROSSO column is zero the colour's two variants are deleted.
    EXPECT_TRUE(EliminaColore("GIACCA", "ROSSO"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE DC = 'ROSSO'").toInt(), 0);
    // BLU holds stock, so it is refused; with ROSSO gone no colour remains without stock.
    EXPECT_FALSE(EliminaColore("GIACCA", "BLU"));
    EXPECT_FALSE(ColoreSenzaGiacenza("GIACCA"));
}

TEST_F(Carico, AFailureHalfwayThroughAGridLeavesNothing)
{
    // The trigger refuses any row of colour ROSSO, written in the dialect of the backend in use.
    if (suPostgres()) {
        Esegui("CREATE FUNCTION rifiuta() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disco pieno'; END $$ LANGUAGE plpgsql");
        Esegui("CREATE TRIGGER rotto BEFORE INSERT ON movimenti FOR EACH ROW WHEN (NEW.Clr = 'ROSSO') EXECUTE FUNCTION rifiuta()");
    } else {
        Esegui("CREATE TRIGGER rotto BEFORE INSERT ON movimenti WHEN NEW.Clr = 'ROSSO' BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    }
    testata.numeroDocumento.clear();
    const QStringList prima = fotografia();
    // The third cell is ROSSO/L, so rows for the first two are inserted before the refusal.
    const QList<CellaCarico> celle = {{0, 0, 0, 2}, {0, 0, 1, 1}, {0, 1, 2, 4}, {1, 0, 1, 3}};
    EXPECT_THROW(SalvaGriglia(testata, "GIACCA", griglia(celle)), ErroreDatabase);
    // The snapshot lists the variants too, so rows, counters and variants made before the failure
    // are all undone, and the registration number is not consumed.
    EXPECT_EQ(fotografia(), prima);
    EXPECT_EQ(righe(), 0);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM NRMOV WHERE NumRCL > 0").toInt(), 0);
}

TEST_F(Carico, QtaNAndTheOperatorBadge)
{
    // The value moves by the amount and the new value is returned: 0 + 4, then 4 − 6 = −2; an
    // unknown article gives no value.
    EXPECT_EQ(MuoviQtaN("GIACCA", 4), 4);
    EXPECT_EQ(MuoviQtaN("GIACCA", -6), -2);
    EXPECT_FALSE(MuoviQtaN("NESSUNO", 1));
    Inserisci("venditore", {{"Nome", "ANNA"}, {"PV", "00"}});
    Inserisci("venditore", {{"Nome", "BRUNO"}, {"PV", "01"}});
    const QList<OperatoreCarico> operatori = OperatoriCarico();
    // In insertion order: the first operator belongs to store 00, the second to store 01.
    ASSERT_EQ(operatori.size(), 2);
    const qlonglong anna = operatori[0].ID;
    // A badge is "op0" plus the ID padded to four digits, and resolves to the operator's name for
    // the store given.
    EXPECT_EQ(OperatoreDigitato(operatori, QStringLiteral("op0%1").arg(anna, 4, 10, QChar('0')), "00"), "ANNA");
    // A badge of another store's operator gives an empty name.
    EXPECT_EQ(OperatoreDigitato(operatori, QStringLiteral("OP0%1").arg(operatori[1].ID, 4, 10, QChar('0')), "00"), "")
        << "another store's badge";
    // Typed text that is not a badge is trimmed and upper-cased.
    EXPECT_EQ(OperatoreDigitato(operatori, " carla ", "00"), "CARLA");
}

TEST_F(Carico, SizeColumnsFollowTheTableAndTheVariants)
{
    MatriceVarianti v;
    EXPECT_EQ(TaglieCarico("TGL", v), QStringList({"S", "M", "L"}));
    v.ultimoColore = 0;
    v.ultimaTaglia = 4;
    v.taglie = {{4, "XXL"}};
    // A variant at size position 4 extends the columns to it, leaving position 3 empty.
    EXPECT_EQ(TaglieCarico("TGL", v), QStringList({"S", "M", "L", "", "XXL"}));
    // An unknown table gives no columns.
    EXPECT_TRUE(TaglieCarico("NESSUNA", MatriceVarianti()).isEmpty());
}

// A till sells the variant while another workstation receives the same article: nothing is
// lost, and the register recalculates to the stock both left.
TEST_F(Carico, ATillAndAReceiptAtOnceLoseNothing)
{
    constexpr int volte = 200;
    Inserisci("anag", {{"Codice", "CONC"}, {"Descrizione", "Concorrenza"}, {"TabTag", "TGL"}}, "CodBarre");
    const qlonglong v = creaVariante("CONC", 0, "S", 0, "NERO");
    // An opening purchase of 1000 pieces, turned into stock by the recalculation.
    Inserisci("movimenti", {{"Tipo", "ACQUISTO"}, {"CodArt", "CONC"}, {"CodBarre", v}, {"Tgl", "S"}, {"Qta", 1000},
                            {"OrigPV", "00"}, {"Data", QDate(2026, 1, 1)}, {"orario", "08:00"}});
    RicalcolaGiacenze("CONC");
    ASSERT_EQ(giacenza(v, 0), 1000);
    QProcess cassa;
    // The till sells the variant volte times while the receiving program posts volte single pieces
    // on warehouse 0.
    cassa.start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", "0", "--vendite", QString::number(volte)});
    QProcess carico;
    carico.start(QStringLiteral(ZEDA_POSTAZIONE_CARICO), {"--cartella", cartella(), "--articolo", "CONC", "--carichi", QString::number(volte)});
    for (QProcess* p : {&cassa, &carico}) {
        // Up to five minutes each.
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // 200 sold and 200 received leave warehouse 0 at 1000.
    EXPECT_EQ(giacenza(v, 0), 1000);
    const QMap<QString, int> c = contatori("CONC");
    // Purchases 1000 + 200 and sales 200: neither program's updates were lost.
    EXPECT_EQ(c["QtaA"], 1000 + volte);
    EXPECT_EQ(c["QtaV"], volte);
    EXPECT_EQ(c["Qta"], 1000);
    RicalcolaGiacenze("CONC");
    EXPECT_EQ(giacenza(v, 0), 1000);
    // The recalculation from the register agrees with the stock both programs left.
    EXPECT_EQ(contatori("CONC"), c);
}

} // namespace
