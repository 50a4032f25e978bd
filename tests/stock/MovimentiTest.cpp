/*
 * Tests that posting a stock movement moves the article counters in anag, the variant's stock
 * column and the movimenti register together. The fixture creates one article, MAGLIA, with a
 * single size-M variant and sets its counters and column 1 to 10. `riga` builds a movement of that
 * variant for any kind and quantity. Most tests post through RegistraMovimento. One test instead
 * calls MuoviMerce and ScriviMovimento separately inside one Transazione, and another checks the
 * numbers NuovoNrMov hands out.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "core/Testo.h"
#include "stock/Articoli.h"
#include "stock/Movimenti.h"
#include "tests/support/NegozioDiProva.h"

namespace {

// Each test starts from MAGLIA with Qta and QtaA at 10 and 10 pieces in column 1 of its only
// variant.
class Movimenti : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        creaArticolo("MAGLIA", "Maglia");
        barcode = creaVariante("MAGLIA", 1, "M");
        ImpostaGiacenza(QString::number(barcode), 10, 1);
        Esegui("UPDATE anag SET Qta = 10, QtaA = 10");
    }
    // Builds a movement with fixed number "7", a fixed date and time, a unit price of 25,00 and a
    // total of price times qta. `magazzino` goes to OrigPV: "01" moves column 1, while an unknown
    // sigla such as "ZZ" moves no column. An empty `tgl` also moves no column.
    Movimento riga(const QString& tipo, int qta, const QString& magazzino = "01", const QString& tgl = "M")
    {
        Movimento m;
        m.NR = "7";
        m.Data = QDate(2026, 12, 13);
        m.orario = "10:15";
        m.Tipo = tipo;
        m.CodArt = "MAGLIA";
        m.CodBarre = barcode;
        m.Desc = "Maglia";
        m.Tgl = tgl;
        m.Qta = qta;
        m.Prezzo = Money::fromCents(2500);
        m.Totale = Money::fromCents(2500) * qta;
        m.PuntoV = "01";
        m.OrigPV = magazzino;
        return m;
    }
    qlonglong barcode = 0;
};

} // namespace

TEST_F(Movimenti, EachKindMovesCountersAndTheVariantColumn)
{
    // Each case posts 2 pieces starting from 10. For example, VENDITA takes Qta to 8 and QtaV to 2
    // and column 1 to 8, while RESO takes Qta to 12, QtaV to -2 and QtaRB to 2. ORDINE only raises
    // QtaO, and TICKET and DDT move nothing.
    const struct { const char* tipo; QMap<QString, int> contatori; int colonna; } casi[] = {
        {"VENDITA", {{"Qta", 8}, {"QtaA", 10}, {"QtaV", 2}}, 8},
        {"SOSPESO", {{"Qta", 8}, {"QtaA", 10}, {"QtaV", 2}}, 8},
        {"AUTOCONSUMO", {{"Qta", 8}, {"QtaA", 10}, {"QtaV", 2}}, 8},
        {"RESO", {{"Qta", 12}, {"QtaA", 10}, {"QtaV", -2}, {"QtaRB", 2}}, 12},
        {"ACQUISTO", {{"Qta", 12}, {"QtaA", 12}}, 12},
        {"ORDINE", {{"Qta", 10}, {"QtaA", 10}, {"QtaO", 2}}, 10},
        {"RESO ACQUISTI", {{"Qta", 8}, {"QtaA", 8}, {"QtaRF", 2}}, 8},
        {"MERCE DIFETTOSA", {{"Qta", 8}, {"QtaA", 8}}, 8},
        {"TICKET", {{"Qta", 10}, {"QtaA", 10}}, 10},
        {"DDT", {{"Qta", 10}, {"QtaA", 10}}, 10},
    };
    for (const auto& c : casi) {
        // Counters and column are reset for each case, but the register rows are not, so the count
        // below sees every case.
        Esegui("UPDATE anag SET Qta = 10, QtaA = 10, QtaV = 0, QtaO = 0, QtaRB = 0, QtaRF = 0");
        ImpostaGiacenza(QString::number(barcode), 10, 1);
        RegistraMovimento(riga(QString::fromLatin1(c.tipo), 2));
        auto attesi = c.contatori;
        // Counters not named in the table are expected at zero. QtaG is removed from the read
        // values because it is not compared.
        for (const char* nome : {"Qta", "QtaA", "QtaV", "QtaO", "QtaRB", "QtaRF"})
            if (!attesi.contains(QString::fromLatin1(nome)))
                attesi[QString::fromLatin1(nome)] = 0;
        auto avuti = contatori("MAGLIA");
        avuti.remove("QtaG");
        EXPECT_EQ(avuti, attesi) << c.tipo;
        EXPECT_EQ(giacenza(barcode, 1), c.colonna) << c.tipo;
    }
    // One register row is written per case, ten in all.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 10);

    // What is ordered waits on the orders warehouse, whichever store ordered it.
    sessione().MagazzinoOrdini = QStringLiteral("02");
    RegistraMovimento(riga(QStringLiteral("ORDINE"), 3));
    EXPECT_EQ(giacenza(barcode, 2), 3);
    EXPECT_EQ(giacenza(barcode, 1), 10);
}

// Checks that each field set here is read back unchanged, including an apostrophe in the
// description and both dates. A field that was never set, Prenote, comes back empty.
TEST_F(Movimenti, TheRowKeepsEveryFieldTheWriterGave)
{
    Movimento m = riga("VENDITA", 1);
    m.Cliente = "AL BANCO";
    m.Desc = "Maglia l'originale";
    m.Contanti = Money::fromCents(2500);
    m.AIva = 22;
    m.DtPag = QDate(2026, 12, 31);
    m.Blocco = "X";
    m.BW = 1;
    const qlonglong id = RegistraMovimento(m);
    const auto r = PrimaRiga("SELECT * FROM movimenti WHERE ID = ?", {id});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("Cliente").toString(), QStringLiteral("AL BANCO"));
    EXPECT_EQ(r->value("desc").toString(), QStringLiteral("Maglia l'originale"));
    EXPECT_EQ(Money::fromDb(r->value("Contanti")), Money::fromCents(2500));
    EXPECT_EQ(Money::fromDb(r->value("Totale")), Money::fromCents(2500));
    EXPECT_DOUBLE_EQ(r->value("AIva").toDouble(), 22.0);
    EXPECT_EQ(DataSql(r->value("Data")), QStringLiteral("13/12/2026"));
    EXPECT_EQ(DataSql(r->value("DtPag")), QStringLiteral("31/12/2026"));
    EXPECT_EQ(r->value("orario").toString(), QStringLiteral("10:15"));
    EXPECT_EQ(r->value("Blocco").toString(), QStringLiteral("X"));
    EXPECT_EQ(r->value("CodBarre").toLongLong(), barcode);
    EXPECT_TRUE(r->value("Prenote").toString().isEmpty());
}

// The first purchase of 2 pieces for 20,00 sets PrezM to 20 and CoefM to 2. The second, 4 pieces
// for 60,00, adds to both: 20+60 = 80 and 2+4 = 6.
TEST_F(Movimenti, PurchaseValueRestartsFromZero)
{
    Movimento m = riga("ACQUISTO", 2);
    m.Totale = Money::fromEuro(20);
    RegistraMovimento(m);
    auto r = PrimaRiga("SELECT PrezM, CoefM, DtUC FROM anag");
    EXPECT_EQ(Money::fromDb(r->value("PrezM")), Money::fromEuro(20));
    EXPECT_DOUBLE_EQ(r->value("CoefM").toDouble(), 2);
    EXPECT_EQ(DataSql(r->value("DtUC")), QStringLiteral("13/12/2026"));
    m.Qta = 4;
    m.Totale = Money::fromEuro(60);
    RegistraMovimento(m);
    r = PrimaRiga("SELECT PrezM, CoefM FROM anag");
    EXPECT_EQ(Money::fromDb(r->value("PrezM")), Money::fromEuro(80));
    EXPECT_DOUBLE_EQ(r->value("CoefM").toDouble(), 6);
}

// Without a size or with the unknown warehouse "ZZ", the counters still fall (10 to 9 to 8) but
// column 1 stays at 10. With an unknown article, MAGLIA's counters stay at 8, yet the barcode
// still takes column 1 to 9. All three rows are written.
TEST_F(Movimenti, WithoutSizeUnknownWarehouseOrArticleOnlyWhatApplies)
{
    RegistraMovimento(riga("VENDITA", 1, "01", ""));
    RegistraMovimento(riga("VENDITA", 1, "ZZ"));
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 8);
    EXPECT_EQ(giacenza(barcode, 1), 10);
    Movimento altro = riga("VENDITA", 1);
    altro.CodArt = "NON ESISTE";
    RegistraMovimento(altro);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 8);
    EXPECT_EQ(giacenza(barcode, 1), 9);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 3);
}

// Renaming the register makes the insert fail. The counters and the column must read as before,
// and after the rename back a sale of 3 takes column 1 from 10 to 7.
TEST_F(Movimenti, AFailedPostingLeavesNothing)
{
    // The register cannot take the row: counters and variant must stay as they were.
    Esegui("ALTER TABLE movimenti RENAME TO movimenti_altrove");
    EXPECT_THROW(RegistraMovimento(riga("VENDITA", 3)), ErroreDatabase);
    Esegui("ALTER TABLE movimenti_altrove RENAME TO movimenti");
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
    EXPECT_EQ(contatori("MAGLIA")["QtaV"], 0);
    EXPECT_EQ(giacenza(barcode, 1), 10);
    RegistraMovimento(riga("VENDITA", 3));
    EXPECT_EQ(giacenza(barcode, 1), 7);
}

// Numbers start at 1 and rise by one. Emptying NRMOV or nulling NumRCL starts them again at 1, and
// after the restart the table holds one row.
TEST_F(Movimenti, RegistrationNumbers)
{
    EXPECT_EQ(NuovoNrMov(), 1);
    EXPECT_EQ(NuovoNrMov(), 2);
    Esegui("DELETE FROM NRMOV");
    EXPECT_EQ(NuovoNrMov(), 1);
    EXPECT_EQ(NuovoNrMov(), 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM NRMOV").toInt(), 1);
    Esegui("UPDATE NRMOV SET NumRCL = NULL");
    EXPECT_EQ(NuovoNrMov(), 1);
}

// Only the movement (merce) leaves counters and column at 8 with no row. Only the row leaves both
// at 10 with one row. Both, for a RESO, give 12, 12 and one row.
TEST_F(Movimenti, TheStockAndTheRowCanBeWrittenApart)
{
    // what a writer that numbers its rows last does: the stock of a row first, the row afterwards
    const struct { const char* tipo; bool merce; bool riga; int qta; int colonna; int righe; } casi[] = {
        {"VENDITA", true, false, 8, 8, 0},
        {"VENDITA", false, true, 10, 10, 1},
        {"RESO", true, true, 12, 12, 1},
    };
    for (const auto& c : casi) {
        // The register is emptied so each case counts only its own row.
        Esegui("DELETE FROM movimenti");
        Esegui("UPDATE anag SET Qta = 10");
        ImpostaGiacenza(QString::number(barcode), 10, 1);
        const Movimento m = riga(QString::fromLatin1(c.tipo), 2);
        {
            Transazione t;
            if (c.merce)
                MuoviMerce(m, EffettoDi(m.Tipo));
            if (c.riga)
                EXPECT_GT(ScriviMovimento(m), 0);
            t.conferma();
        }
        EXPECT_EQ(contatori("MAGLIA")["Qta"], c.qta) << c.tipo << c.merce << c.riga;
        EXPECT_EQ(giacenza(barcode, 1), c.colonna) << c.tipo << c.merce << c.riga;
        EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = '7' AND Tipo = ?", {c.tipo}).toInt(), c.righe) << c.tipo;
    }
}
