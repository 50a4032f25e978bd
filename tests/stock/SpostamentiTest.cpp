/*
 * Tests the transfer logic without the screen: GrigliaSpostamento computes origin and destination
 * cells from what is typed and reports the changes, SalvaSpostamento turns them into register
 * rows, variant stock and journal lines, and the arrivals helpers walk the articles of an order.
 * Stock is posted through the register in carica so RicalcolaGiacenze can check that the saved
 * stock matches what the register implies, and AnnullaMovimento can undo a transfer row.
 * fotografia and righeRegistro snapshot the counters, the per-warehouse columns and the
 * non-fixture register rows, so refused or failed saves can be shown to write nothing. The last
 * test checks the journal filters and the spreadsheet export with its heading rows.
 */
#include "tests/support/StampaQt.h"
#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "stock/AnnullaMovimento.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"
#include "stock/Ricalcolo.h"
#include "stock/Spostamenti.h"
#include "tests/support/LibroLetto.h"
#include "tests/support/NegozioDiProva.h"

#include <QFile>
#include <QSqlQuery>

namespace {

// Warehouses 00 to 02 are stores, 03 holds what is ordered. The article has three sizes in
// two colours; its stock comes from the register, so that a recalculation can check it.
class Spostamenti : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        sessione().MagazzinoOrdini = QStringLiteral("03");
        sessione().DataLavoro = QDate(2026, 12, 14);
        // The article has Acquisto 10 and Cons 25, which reach the journal as purchase and list
        // price.
        creaArticolo("GIACCA", "Giacca a vento");
        Esegui("UPDATE anag SET Acquisto = ?, Cons = ?, F1 = 'TESSITURA', Iva = 22, Stagione = 'INVERNO', TabTag = 'T1' "
               "WHERE Codice = 'GIACCA'",
               {Money::fromEuro(10).toDb(), Money::fromEuro(25).toDb()});
        for (int c = 0; c < 2; ++c)
            for (int t = 0; t < 3; ++t)
                barcode[c][t] = creaVariante("GIACCA", t, taglie[t], c, colori[c]);
    }

    // Posts stock into a warehouse as the shop does: bought, or ordered for the orders warehouse.
    void carica(int colore, int taglia, int magazzino, int qta)
    {
        Movimento m;
        // Warehouse index 3 is the orders warehouse set above, so stock there arrives as an order,
        // elsewhere as a purchase.
        m.Tipo = magazzino == 3 ? "ORDINE" : "ACQUISTO";
        m.Data = QDate(2026, 12, 1);
        m.CodArt = "GIACCA";
        m.CodBarre = barcode[colore][taglia];
        m.Tgl = taglie[taglia];
        m.Clr = colori[colore];
        m.Qta = qta;
        m.Totale = Money::fromEuro(10) * qta;
        // Every fixture posting carries ORD7, which righeRegistro leaves out.
        m.NR = "ORD7";
        m.PuntoV = m.OrigPV = sessione().magazzino(magazzino).Sigla;
        RegistraMovimento(m);
    }

    GrigliaSpostamento griglia(int origine, int destinazione)
    {
        const MatriceVarianti v = CaricaVarianti("GIACCA");
        // The grid is loaded from the variants as stored now; later changes to the stock don't
        // reach a grid already built.
        return GrigliaSpostamento(v, QStringList(std::begin(taglie), std::end(taglie)), origine, destinazione);
    }

    Spostamento spostamento(int origine, int destinazione, const QList<CellaSpostata>& celle)
    {
        Spostamento s;
        s.codice = "GIACCA";
        s.origine = origine;
        s.destinazione = destinazione;
        s.operatore = "ANNA";
        s.numeroDocumento = "DDT5";
        s.data = sessione().DataLavoro;
        s.ora = QTime(16, 30);
        s.celle = celle;
        return s;
    }

    // Every stock value the transfer may touch.
    QStringList fotografia()
    {
        QStringList righe;
        // The six counters of each anag row, then each variant's key and its four warehouse
        // columns in key order.
        for (QSqlQuery q = Esegui("SELECT Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF FROM anag"); q.next();)
            for (int i = 0; i < 6; ++i)
                righe << q.value(i).toString();
        for (QSqlQuery q = Esegui("SELECT CodBarre, MG000, MG001, MG002, MG003 FROM TabTag ORDER BY CodBarre"); q.next();)
            for (int i = 0; i < 5; ++i)
                righe << q.value(i).toString();
        return righe;
    }

    QStringList righeRegistro()
    {
        QStringList righe;
        // Tipo, Qta, OrigPV, PuntoV, Tgl, Clr, Arrivi and NR of every row written after the
        // fixture postings.
        for (QSqlQuery q = Esegui("SELECT Tipo, Qta, OrigPV, PuntoV, Tgl, Clr, Arrivi, NR FROM movimenti WHERE NR <> 'ORD7' ORDER BY ID");
             q.next();) {
            QStringList r;
            for (int i = 0; i < 8; ++i)
                r << q.value(i).toString();
            righe << r.join(u' ');
        }
        return righe;
    }

    const char* taglie[3] = {"S", "M", "L"};
    const char* colori[2] = {"BLU", "ROSSO"};
    qlonglong barcode[2][3] = {};
};

} // namespace

TEST_F(Spostamenti, TheOriginFollowsWhatIsTypedInTheDestination)
{
    // BLU: origin 5, 0, 3 / destination 2, 0, 0; ROSSO: origin 3, 0, 2 / destination 1, 0, 0.
    ImpostaGiacenza(QString::number(barcode[0][0]), 5, 0);
    ImpostaGiacenza(QString::number(barcode[0][2]), 3, 0);
    ImpostaGiacenza(QString::number(barcode[0][0]), 2, 1);
    ImpostaGiacenza(QString::number(barcode[1][0]), 3, 0);
    ImpostaGiacenza(QString::number(barcode[1][2]), 2, 0);
    ImpostaGiacenza(QString::number(barcode[1][0]), 1, 1);

    GrigliaSpostamento g = griglia(0, 1);
    ASSERT_EQ(g.righe(), 2);
    EXPECT_EQ(g.descrizioneColore(1), "ROSSO");
    EXPECT_EQ(g.totaleOrigine(), 13);
    // BLU S goes 2 → 4 in the destination, so the origin goes 5 → 3.
    g.imposta(0, 0, 4);
    EXPECT_EQ(g.origine(0, 0), 3);
    EXPECT_EQ(g.destinazione(0, 0), 4);
    // imposta sets the destination value; it does not add to it.
    g.imposta(0, 0, 4);  // the same number again moves nothing more
    EXPECT_EQ(g.origine(0, 0), 3);

    // ROSSO's origin 3, 0, 2 join the destination's 1, 0, 0; the S column's origin total is then
    // BLU's 3 plus ROSSO's 0.
    g.spostaColore(1);  // "TOT" of the ROSSO row
    EXPECT_EQ((QList<int>{g.destinazione(1, 0), g.destinazione(1, 1), g.destinazione(1, 2)}), (QList<int>{4, 0, 2}));
    EXPECT_EQ(g.totaleOrigineRiga(1), 0);
    EXPECT_EQ(g.totaleOrigineTaglia(0), 3);

    g.imposta(0, 2, 5);  // more than the origin holds: the origin goes below zero, as typed
    EXPECT_EQ(g.origine(0, 2), -2);

    // One entry per cell that differs from the loaded grid, in row and size order, each holding
    // only the change: BLU S +2, BLU L +5, ROSSO S +3, ROSSO L +2.
    const QList<CellaSpostata> d = g.differenze();
    ASSERT_EQ(d.size(), 4);
    EXPECT_EQ(d[0].quantita, 2);
    EXPECT_EQ(d[0].descrizioneTaglia, "S");
    EXPECT_EQ(d[1].quantita, 5);
    EXPECT_EQ(d[1].descrizioneTaglia, "L");
    EXPECT_EQ(d[2].colore, 1);
    EXPECT_EQ(d[2].descrizioneColore, "ROSSO");
    EXPECT_EQ(d[2].quantita, 3);
    EXPECT_EQ(d[3].quantita, 2);

    // A cell changed back to what was loaded is no transfer; one emptied gives its pieces back.
    GrigliaSpostamento h = griglia(0, 1);
    h.imposta(0, 0, 7);
    // Back to the loaded 2: no change to report.
    h.imposta(0, 0, 2);
    EXPECT_TRUE(h.differenze().isEmpty());
    // ROSSO S from 1 to 0: the origin's 3 becomes 4 and the change is -1.
    h.imposta(1, 0, 0);
    EXPECT_EQ(h.origine(1, 0), 4);
    ASSERT_EQ(h.differenze().size(), 1);
    EXPECT_EQ(h.differenze()[0].quantita, -1);

    GrigliaSpostamento tutto = griglia(0, 1);
    tutto.spostaTutto();
    EXPECT_EQ(tutto.totaleOrigine(), 0);
    // spostaTutto moves every origin piece, so BLU L's 3 reach the destination.
    EXPECT_EQ(tutto.destinazione(0, 2), 3);

    // A size column without a name in the size table holds no variant: nothing is typed there,
    // and "TOT" leaves its pieces where they are.
    GrigliaSpostamento senzaNome(CaricaVarianti("GIACCA"), {"S", "", "L"}, 0, 1);
    // An empty name in the size list makes its column read-only.
    ASSERT_FALSE(senzaNome.modificabile(1));
    senzaNome.imposta(0, 1, 3);
    EXPECT_EQ(senzaNome.destinazione(0, 1), 0);
    EXPECT_TRUE(senzaNome.differenze().isEmpty());
    // With pieces in the unnamed column, moving the whole colour must still report no cell without
    // a size name.
    ImpostaGiacenza(QString::number(barcode[0][1]), 2, 0);
    GrigliaSpostamento conPezzi(CaricaVarianti("GIACCA"), {"S", "", "L"}, 0, 1);
    conPezzi.spostaColore(0);
    for (const CellaSpostata& c : conPezzi.differenze())
        EXPECT_FALSE(c.descrizioneTaglia.isEmpty());
}

TEST_F(Spostamenti, BetweenStoresOnlyTheColumnsMoveAndTheRegisterAgrees)
{
    carica(0, 0, 0, 5);
    carica(0, 0, 1, 2);
    carica(1, 2, 0, 2);
    // Rebuilds the stock first so the counters compared later start from what the register
    // implies.
    RicalcolaGiacenze();  // QtaG follows the stock
    const auto prima = contatori("GIACCA");

    GrigliaSpostamento g = griglia(0, 1);
    g.imposta(0, 0, 4);   // 2 more pieces of BLU S
    g.imposta(1, 2, 2);   // 2 pieces of ROSSO L
    g.imposta(0, 1, 0);   // left as it was
    ASSERT_EQ(SalvaSpostamento(spostamento(0, 1, g.differenze())), EsitoSpostamento::Registrato);

    // BLU S: 00 goes 5 → 3, 01 goes 2 → 4; ROSSO L: all 2 move from 00 to 01.
    EXPECT_EQ(giacenza(barcode[0][0], 0), 3);
    EXPECT_EQ(giacenza(barcode[0][0], 1), 4);
    EXPECT_EQ(giacenza(barcode[1][2], 0), 0);
    EXPECT_EQ(giacenza(barcode[1][2], 1), 2);
    // Moves between stores leave every article counter as it was.
    EXPECT_EQ(contatori("GIACCA"), prima);
    // Rows read Tipo, Qta, origin, destination, size, colour, Arrivi and number; Arrivi stays 0
    // between stores.
    EXPECT_EQ(righeRegistro(), (QStringList{"SPOSTA 2 00 01 S BLU 0 DDT5", "SPOSTA 2 00 01 L ROSSO 0 DDT5"}));
    const QList<RigaSpostamento> giornale = LeggiSpostamenti();
    ASSERT_EQ(giornale.size(), 2);
    EXPECT_EQ(giornale[0].Codice, "GIACCA");
    EXPECT_EQ(giornale[0].CodBarre, QString::number(barcode[0][0]));
    EXPECT_EQ(giornale[0].Descr, "Giacca a vento");
    EXPECT_EQ(giornale[0].PrezzoAcq, Money::fromEuro(10));
    EXPECT_EQ(giornale[0].PrezzoList, Money::fromEuro(25));
    EXPECT_EQ(giornale[0].Data, QDate(2026, 12, 14));
    // The time is kept in the journal as "HH:mm" text.
    EXPECT_EQ(giornale[0].Ora, "16:30");
    EXPECT_EQ(giornale[0].Qta, 2);
    EXPECT_EQ(giornale[0].MagOrigine, "00");
    EXPECT_EQ(giornale[0].MagDestinazione, "01");
    EXPECT_EQ(giornale[0].Operatore, "ANNA");

    // Emptying a destination cell sends its pieces back: a row the other way round.
    GrigliaSpostamento indietro = griglia(0, 1);
    // The new grid loads BLU S at 4 in 01; emptying it gives a change of -4.
    indietro.imposta(0, 0, 0);
    SalvaSpostamento(spostamento(0, 1, indietro.differenze()));
    EXPECT_EQ(giacenza(barcode[0][0], 0), 7);
    EXPECT_EQ(giacenza(barcode[0][0], 1), 0);
    // A negative change is written as a positive row from the destination back to the origin.
    EXPECT_EQ(righeRegistro().value(2), "SPOSTA 4 01 00 S BLU 0 DDT5");

    const QStringList stock = fotografia();
    RicalcolaGiacenze();
    // The stored stock equals what a rebuild from the register gives, so transfers keep the two in
    // step.
    EXPECT_EQ(fotografia(), stock);
    // Undoing a transfer row from the register browser gives its pieces back exactly, and the
    // journal no longer lists it.
    const auto giornalePrima = LeggiSpostamenti();
    // Undoing the 4-piece return brings back the 3 and 4 of the first save and drops its journal
    // line.
    AnnullaMovimento(Valore("SELECT MAX(ID) FROM movimenti").toLongLong());
    EXPECT_EQ(giacenza(barcode[0][0], 0), 3);
    EXPECT_EQ(giacenza(barcode[0][0], 1), 4);
    EXPECT_EQ(contatori("GIACCA"), prima);
    const auto giornaleDopo = LeggiSpostamenti();
    ASSERT_EQ(giornaleDopo.size(), giornalePrima.size() - 1);
    EXPECT_EQ(giornaleDopo.last().ID, giornalePrima[giornalePrima.size() - 2].ID);
    EXPECT_EQ(QuantitaSpostata(giornaleDopo), QuantitaSpostata(giornalePrima) - 4);
}

TEST_F(Spostamenti, RefusalsAndEmptyTransfersWriteNothing)
{
    carica(0, 0, 0, 5);
    const QStringList stock = fotografia();
    // Cell fields: size index, colour index, size name, colour name, quantity.
    const QList<CellaSpostata> una = {CellaSpostata{0, 0, "S", "BLU", 1}};
    EXPECT_EQ(SalvaSpostamento(spostamento(0, 0, una)), EsitoSpostamento::StessoMagazzino);
    EXPECT_EQ(SalvaSpostamento(spostamento(0, 1, {})), EsitoSpostamento::NienteDaSpostare);
    Spostamento assente = spostamento(0, 1, una);
    assente.codice = "NESSUNO";
    EXPECT_EQ(SalvaSpostamento(assente), EsitoSpostamento::ArticoloAssente);
    // A size column the size table gives no name moves no variant: refused, not half-written.
    EXPECT_EQ(SalvaSpostamento(spostamento(0, 1, {una[0], CellaSpostata{5, 0, "", "BLU", 2}})), EsitoSpostamento::TagliaSenzaNome);
    // None of the refusals changed stock, register or journal.
    EXPECT_EQ(fotografia(), stock);
    EXPECT_TRUE(righeRegistro().isEmpty());
    EXPECT_TRUE(LeggiSpostamenti().isEmpty());
}

TEST_F(Spostamenti, ArrivalsOutOfTheOrdersWarehouseBookThePurchaseAndGoingBackGivesItBack)
{
    carica(0, 1, 3, 10);
    // One piece already bought into store 00, worth 10.
    carica(0, 1, 0, 1);  // a purchase already on the article: its value stays in PrezM
    EXPECT_EQ(contatori("GIACCA")["QtaO"], 10);
    const auto prezzo = [] { return Money::fromDb(Valore("SELECT PrezM FROM anag")); };
    const auto coef = [] { return Valore("SELECT CoefM FROM anag").toInt(); };
    // Cleared so the test can see the arrival set the last-purchase date.
    Esegui("UPDATE anag SET DtUC = NULL");

    GrigliaSpostamento arrivo = griglia(3, 0);
    // BLU M in store 00 loaded at 1; setting 11 moves 10 out of the orders warehouse.
    arrivo.imposta(0, 1, 11);
    Spostamento s = spostamento(3, 0, arrivo.differenze());
    // With no document number the row is expected to take the register's next number, here 1.
    s.numeroDocumento.clear();  // numbered by the register's counter
    ASSERT_EQ(SalvaSpostamento(s), EsitoSpostamento::Registrato);
    auto c = contatori("GIACCA");
    // The arrival is booked as a purchase: Qta and QtaA 1 + 10 = 11, average price data 11 pieces
    // worth 110, while QtaO stays at the 10 ordered.
    EXPECT_EQ(c["Qta"], 11);
    EXPECT_EQ(c["QtaA"], 11);
    EXPECT_EQ(c["QtaO"], 10);
    EXPECT_EQ(coef(), 11);
    EXPECT_EQ(prezzo(), Money::fromEuro(110));
    EXPECT_EQ(LeggiData(Valore("SELECT DtUC FROM anag")), QDate(2026, 12, 14));
    EXPECT_EQ(giacenza(barcode[0][1], 3), 0);
    EXPECT_EQ(giacenza(barcode[0][1], 0), 11);
    // Arrivi records the 10 arrived pieces; the total is 10 pieces at the purchase price of 10.
    EXPECT_EQ(righeRegistro(), QStringList{"ACQUISTO 10 03 00 M BLU 10 1"});
    EXPECT_EQ(Money::fromDb(Valore("SELECT Totale FROM movimenti WHERE NR = '1'")), Money::fromEuro(100));

    GrigliaSpostamento ritorno = griglia(0, 3);
    // Store 00 back to the orders warehouse: 4 of the loaded 0 are moved into 03.
    ritorno.imposta(0, 1, 4);
    ASSERT_EQ(SalvaSpostamento(spostamento(0, 3, ritorno.differenze())), EsitoSpostamento::Registrato);
    c = contatori("GIACCA");
    EXPECT_EQ(c["Qta"], 7);
    EXPECT_EQ(c["QtaA"], 7);
    EXPECT_EQ(coef(), 7);
    EXPECT_EQ(prezzo(), Money::fromEuro(70));
    EXPECT_EQ(giacenza(barcode[0][1], 3), 4);
    EXPECT_EQ(giacenza(barcode[0][1], 0), 7);
    // The return is a purchase with negative Arrivi, taking 4 off the counters: 11 - 4 = 7 pieces,
    // worth 70.
    EXPECT_EQ(righeRegistro().value(1), "ACQUISTO 4 00 03 M BLU -4 DDT5");

    // The stock is what the register says; undoing the return books the 4 pieces again.
    const QStringList stock = fotografia();
    RicalcolaGiacenze();
    EXPECT_EQ(fotografia(), stock);
    // Undoing the return restores 11 pieces in 00 and none in 03.
    AnnullaMovimento(Valore("SELECT MAX(ID) FROM movimenti").toLongLong());
    EXPECT_EQ(LeggiSpostamenti().size(), 1);
    EXPECT_EQ(contatori("GIACCA")["Qta"], 11);
    EXPECT_EQ(giacenza(barcode[0][1], 3), 0);
    EXPECT_EQ(giacenza(barcode[0][1], 0), 11);
}

TEST_F(Spostamenti, OnlyTheDifferenceMovesSoASaleInBetweenKeepsItsPiece)
{
    carica(0, 0, 0, 5);
    // The grid keeps the loaded 5 while the sale below takes the stock to 4.
    GrigliaSpostamento g = griglia(0, 1);  // loaded with 5 in the origin
    Movimento vendita;
    vendita.Tipo = "VENDITA";
    vendita.CodArt = "GIACCA";
    vendita.CodBarre = barcode[0][0];
    vendita.Tgl = "S";
    vendita.Qta = 1;
    vendita.PuntoV = vendita.OrigPV = "00";
    RegistraMovimento(vendita);
    // Only the change of +2 is saved, so 00 ends at 4 - 2 = 2, not 5 - 2 = 3.
    g.imposta(0, 0, 2);
    SalvaSpostamento(spostamento(0, 1, g.differenze()));
    EXPECT_EQ(giacenza(barcode[0][0], 0), 2);
    EXPECT_EQ(giacenza(barcode[0][0], 1), 2);
}

TEST_F(Spostamenti, AFailureHalfWayLeavesEverythingAsBefore)
{
    carica(0, 0, 0, 5);
    carica(0, 1, 3, 5);
    const QStringList stock = fotografia();
    const int righe = Valore("SELECT COUNT(*) FROM movimenti").toInt();
    const QVariant numero = Valore("SELECT NumRCL FROM NRMOV");
    // The journal is written last: without its table the variants and the register rows
    // have already been written when the transfer fails.
    Esegui("DROP TABLE Spostamenti");
    // Both a move between stores and an arrival out of the orders warehouse (numbered from the
    // counter) are tried.
    for (int origine : {0, 3}) {
        GrigliaSpostamento g = griglia(origine, 1);
        g.spostaTutto();
        Spostamento s = spostamento(origine, 1, g.differenze());
        s.numeroDocumento.clear();
        EXPECT_THROW(SalvaSpostamento(s), ErroreDatabase);
        // The test expects the stock, the register rows and the counter to be left as before the
        // failed save.
        EXPECT_EQ(fotografia(), stock);
        EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), righe);
        EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV"), numero);
    }
}

TEST_F(Spostamenti, AMoveIntoASizeWithoutVariantCreatesIt)
{
    // ROSSO M loses its variant before the move.
    Esegui("DELETE FROM TabTag WHERE CodBarre = ?", {barcode[1][1]});
    SalvaSpostamento(spostamento(0, 1, {CellaSpostata{1, 1, "M", "ROSSO", 2}}));
    const auto r = PrimaRiga("SELECT CodBarre, MG000, MG001, DT, DC FROM TabTag WHERE Codice = 'GIACCA' AND CT = 1 AND CC = 1");
    ASSERT_TRUE(r.has_value());
    // The recreated variant takes -2 in 00 and 2 in 01, keeps the colour name, and its new key is
    // the one written on the register row.
    EXPECT_EQ(r->value(1).toInt(), -2);
    EXPECT_EQ(r->value(2).toInt(), 2);
    EXPECT_EQ(r->value(4).toString(), "ROSSO");
    EXPECT_EQ(Valore("SELECT CodBarre FROM movimenti").toLongLong(), r->value(0).toLongLong());
}

TEST_F(Spostamenti, TheArticlesOfAnOrderAreWalkedOneByOne)
{
    creaArticolo("ZAINO");
    creaArticolo("BORSA");
    const QList<std::pair<const char*, const char*>> righe = {
        {"ZAINO", "ORDINE"}, {"GIACCA", "ACQUISTO"}, {"GIACCA", "ORDINE"}, {"BORSA", "VENDITA"}, {"BORSA", "RESO ACQUISTI"}};
    for (const auto& [codice, tipo] : righe)
        Inserisci("movimenti", {{"NR", "A12"}, {"CodArt", QString::fromLatin1(codice)}, {"Tipo", QString::fromLatin1(tipo)}});
    Inserisci("movimenti", {{"NR", "A13"}, {"CodArt", "BORSA"}, {"Tipo", "ACQUISTO"}});
    // Each distinct code on document A12 once, sorted; A13's row is not included.
    EXPECT_EQ(ArticoliDelDocumento("A12"), (QStringList{"BORSA", "GIACCA", "ZAINO"}));
    // A number holding quotes is matched as plain text and finds no document.
    EXPECT_TRUE(ArticoliDelDocumento("X' OR 1=1 --").isEmpty());
    EXPECT_TRUE(ArticoliDelDocumento("A99").isEmpty());

    ArriviDaOrdine a("A12", ArticoliDelDocumento("A12"));
    // The position label counts from 1; going back from the first article fails and leaves it
    // there.
    EXPECT_EQ(a.etichetta(), "1/3");
    EXPECT_FALSE(a.indietro());
    EXPECT_TRUE(a.avanti());
    EXPECT_TRUE(a.avanti());
    EXPECT_EQ(a.attuale(), "ZAINO");
    EXPECT_EQ(a.etichetta(), "3/3");
    // Past the last article avanti fails and the current code stays.
    EXPECT_FALSE(a.avanti());
    EXPECT_EQ(a.attuale(), "ZAINO");
}

TEST_F(Spostamenti, TheJournalFiltersAndTheDayGoesToASpreadsheet)
{
    Esegui("DELETE FROM intesta");
    Esegui("INSERT INTO intesta (Titol, Indiriz, Cap, Citta, Prov, Piva) VALUES ('MODA SRL', 'Via Roma 1', '00100', 'Roma', 'RM', "
           "'01234567890')");
    // Shop number 1 is expected to head the sheet as "Negozio 01".
    sessione().NumeroPV = "1";
    carica(0, 0, 0, 5);
    carica(1, 2, 0, 5);
    // Two cells on the 14th (2 + 3), then one piece on the 15th: 6 in all.
    SalvaSpostamento(spostamento(0, 1, {CellaSpostata{0, 0, "S", "BLU", 2}, CellaSpostata{2, 1, "L", "ROSSO", 3}}));
    sessione().DataLavoro = QDate(2026, 12, 15);
    SalvaSpostamento(spostamento(0, 2, {CellaSpostata{0, 0, "S", "BLU", 1}}));

    EXPECT_EQ(QuantitaSpostata(LeggiSpostamenti()), 6);
    // Filter fields: code, size, colour, then the date left empty; GIACCA S covers 2 + 1 = 3.
    EXPECT_EQ(QuantitaSpostata(LeggiSpostamenti({"GIACCA", "S", "", {}})), 3);
    EXPECT_EQ(QuantitaSpostata(LeggiSpostamenti({"", "", "ROSSO", {}})), 3);
    // Quotes in a filter value match nothing instead of widening the query.
    EXPECT_EQ(LeggiSpostamenti({"GIACCA' OR '1'='1", "", "", {}}).size(), 0);

    const FileScritto esportato = EsportaSpostamenti(QDate(2026, 12, 14));
    const QString& percorso = esportato.percorso;
    ASSERT_FALSE(percorso.isEmpty()) << esportato.errore.toStdString();
    const Libro libro = LeggiLibro(percorso);
    ASSERT_TRUE(libro.errore.isEmpty()) << libro.errore.toStdString();
    // Rows 1 to 5 carry the shop and its header data from intesta.
    EXPECT_EQ(libro.testiRiga(1).value(0), "Negozio 01");
    EXPECT_EQ(libro.testiRiga(2).value(0), "MODA SRL");
    EXPECT_EQ(libro.testiRiga(3).value(0), "Via Roma 1");
    EXPECT_EQ(libro.testiRiga(4).value(0), "00100 Roma (RM)");
    EXPECT_EQ(libro.testiRiga(5).value(0), "Partita Iva: 01234567890");
    // Row 8 holds the chosen day as a date-time cell.
    EXPECT_EQ(libro.cella(8, 1).value("t").toString(), "datetime");
    EXPECT_EQ(libro.testiRiga(8).value(5), "DDT");
    // Row 10 is the column heading, followed by one row per transfer on the day.
    EXPECT_EQ(libro.testiRiga(10), (QStringList{"NR", "CODICE ART", "QTA", "TAGLIA", "COLORE", "ORIGINE", "DESTINAZIONE"}));
    const QList<RigaSpostamento> giornale = LeggiSpostamenti();
    EXPECT_EQ(libro.testiRiga(11), (QStringList{QString::number(giornale[0].ID), "GIACCA", "2", "S", "BLU", "00", "01"}));
    EXPECT_EQ(libro.testiRiga(12).value(4), "ROSSO");
    // Only the two transfers of the 14th are written.
    EXPECT_EQ(libro.numeroRighe(), 12);
    QFile::remove(percorso);

    // An empty date exports every day, adding the 15th's row and leaving the date cell empty.
    const Libro tutto = LeggiLibro(EsportaSpostamenti(QDate()).percorso);
    EXPECT_EQ(tutto.numeroRighe(), 13);
    EXPECT_TRUE(tutto.cella(8, 1).isEmpty());
}
