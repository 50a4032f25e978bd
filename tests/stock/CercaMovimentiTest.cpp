/*
 * Tests for movement search and export. A fixture writes eight movements out of date order, and
 * each test compares a search against them. CercaMovimenti returns whole rows. CercaIdMovimenti
 * returns only IDs, which LeggiMovimenti turns back into rows. ScorriPerRaggruppamento feeds the
 * grouped report one movement at a time, and EsportaMovimenti writes a spreadsheet read back with
 * LeggiLibro. CriteriMovimenti carries every filter, and qualcuno tells whether any of them is
 * set.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "pdf/ApriDocumento.h"
#include "stock/CercaMovimenti.h"
#include "stock/StampaMovimenti.h"
#include "tests/support/LibroLetto.h"
#include "tests/support/NegozioDiProva.h"

namespace {

// One seed row, with its fields in the order SetUp copies them into a Movimento.
struct RigaProva {
    const char* nr;
    QDate data;
    const char* orario;
    const char* tipo;
    const char* codice;
    qlonglong barcode;
    const char* negozio;
    const char* cliente;
    const char* fornitore;
    const char* stagione;
    const char* operatore;
    const char* marca;
    const char* categoria;
    const char* collocazione;
};

// A small register written out of date order, with the texts a clerk's search trips over:
// quotes, a percent sign and an underscore in the stored values.
class CercaMovimentiTest : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // Rows 3 and 1 share barcodes with other rows, and both NR 1 rows fall on one day, so
        // order by date and time is tested.
        const RigaProva righe[] = {
            {"3", {2026, 12, 3}, "11:00", "RESO ACQUISTI", "MAGLIA", 201, "00", "RESO ACQUISTI", "", "", "", "", "", ""},
            {"1", {2026, 12, 1}, "09:30", "VENDITA", "ABBA", 102, "00", "ROSSI MARIO", "", "PE26", "ANNA", "", "", ""},
            {"1", {2026, 12, 1}, "09:00", "VENDITA", "ABITO", 101, "00", "ROSSI MARIO", "", "PE26", "ANNA", "", "GIACCHE", "A1"},
            {"2", {2026, 12, 2}, "10:30", "ACQUISTO", "ABITO", 101, "01", "", "D'AMICO SRL", "AI26", "LUCA", "Zara", "", ""},
            {"4", {2026, 12, 4}, "12:00", "SPOSTA", "MAGLIA", 202, "01", "", "", "", "", "", "", ""},
            {"5", {2026, 12, 5}, "08:00", "TICKET", "", 0, "00", "O'BRIEN", "", "", "ANNA", "", "", ""},
            {"6", {2026, 12, 6}, "15:00", "ORDINE", "X%Y", 301, "02", "100% COTONE", "", "", "", "", "", ""},
            {"7", {2026, 12, 6}, "16:00", "GIACENZA INIZIALE", "XAY", 302, "02", "A_B", "", "", "", "", "", ""},
        };
        for (const RigaProva& r : righe) {
            Movimento m;
            m.NR = r.nr;
            m.Data = r.data;
            m.orario = r.orario;
            m.Tipo = r.tipo;
            m.CodArt = r.codice;
            m.CodBarre = r.barcode;
            m.PuntoV = r.negozio;
            m.Cliente = r.cliente;
            m.Forn = r.fornitore;
            m.Stag = r.stagione;
            m.Oper = r.operatore;
            m.Marca = r.marca;
            m.Categ = r.categoria;
            m.Colloc = r.collocazione;
            // Every row carries quantity 1 and 10,50, which later checks rely on.
            m.Qta = 1;
            m.Prezzo = Money::fromCents(1050);
            m.Totale = Money::fromCents(1050);
            ScriviMovimento(m);
        }
    }

    // The rows found, as "NR CodArt" in the order they came.
    static QStringList trovati(const CriteriMovimenti& c)
    {
        QStringList elenco;
        for (const Movimento& m : CercaMovimenti(c))
            elenco << m.NR + u' ' + m.CodArt;
        return elenco;
    }
};

} // namespace

TEST_F(CercaMovimentiTest, EachCriterionAloneFindsItsRowsInDateAndTimeOrder)
{
    // con starts from default criteria and lets a lambda set the one field under test.
    const auto con = [](auto imposta) {
        CriteriMovimenti c;
        imposta(c);
        return c;
    };
    // The cases show several rules. The code is trimmed, and a trailing '*' means "starts with".
    // The barcode text is read as a number, so 000101 is 101. dal and al are inclusive. Type,
    // name, operator, brand and category match without regard to case and anywhere in the text.
    // NOT keeps only the sale, ticket and order rows. ALL means every store.
    const struct {
        const char* caso;
        CriteriMovimenti criteri;
        QStringList attesi;
    } casi[] = {
        {"codice", con([](auto& c) { c.codice = " ABITO "; }), {"1 ABITO", "2 ABITO"}},
        {"codice che inizia", con([](auto& c) { c.codice = "AB*"; }), {"1 ABITO", "1 ABBA", "2 ABITO"}},
        {"percento nel codice", con([](auto& c) { c.codice = "X%*"; }), {"6 X%Y"}},
        {"barcode", con([](auto& c) { c.barcode = "000101"; }), {"1 ABITO", "2 ABITO"}},
        {"barcode non numerico", con([](auto& c) { c.barcode = "10A"; }), {}},
        {"solo dal", con([](auto& c) { c.dal = QDate(2026, 12, 5); }), {"5 ", "6 X%Y", "7 XAY"}},
        {"solo al", con([](auto& c) { c.al = QDate(2026, 12, 1); }), {"1 ABITO", "1 ABBA"}},
        {"numero", con([](auto& c) { c.numero = "1"; }), {"1 ABITO", "1 ABBA"}},
        {"tipo", con([](auto& c) { c.tipo = "vendita"; }), {"1 ABITO", "1 ABBA"}},
        {"NOT", con([](auto& c) { c.tipo = "NOT"; }), {"1 ABITO", "1 ABBA", "5 ", "6 X%Y"}},
        {"negozio", con([](auto& c) { c.negozio = "01"; }), {"2 ABITO", "4 MAGLIA"}},
        {"tutti i negozi", con([](auto& c) { c.negozio = "ALL"; c.al = QDate(2026, 12, 2); }), {"1 ABITO", "1 ABBA", "2 ABITO"}},
        {"fornitore con apostrofo", con([](auto& c) { c.nominativo = "d'amico"; }), {"2 ABITO"}},
        {"cliente con apostrofo", con([](auto& c) { c.nominativo = "O'Brien"; }), {"5 "}},
        {"percento nel cliente", con([](auto& c) { c.nominativo = "0%"; }), {"6 X%Y"}},
        {"sottolineato nel cliente", con([](auto& c) { c.nominativo = "A_"; }), {"7 XAY"}},
        {"stagione", con([](auto& c) { c.stagione = "26"; }), {"1 ABITO", "1 ABBA", "2 ABITO"}},
        {"operatore", con([](auto& c) { c.operatore = "ann"; }), {"1 ABITO", "1 ABBA", "5 "}},
        {"marca", con([](auto& c) { c.marca = "ZAR"; }), {"2 ABITO"}},
        {"categoria", con([](auto& c) { c.categoria = "giac"; }), {"1 ABITO"}},
        {"collocazione", con([](auto& c) { c.collocazione = "A1"; }), {"1 ABITO"}},
        {"insieme", con([](auto& c) { c.codice = "ABITO"; c.tipo = "VENDITA"; }), {"1 ABITO"}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(trovati(c.criteri), c.attesi) << c.caso;
}

// A long list holds the IDs only and reads its rows by them later: the same rows in the same
// order for every criterion, and rows read back in the order asked, past a statement's worth of
// IDs, without the ones gone.
TEST_F(CercaMovimentiTest, TheIdsOfASearchReadBackAsItsRows)
{
    const QList<CriteriMovimenti> casi = [] {
        CriteriMovimenti tutte, codice, niente;
        tutte.dal = QDate(2026, 1, 1);
        codice.codice = "AB*";
        niente.barcode = "10A";
        return QList<CriteriMovimenti>{tutte, codice, niente};
    }();
    // Both entry points must agree on rows and order for a full search, a prefix search and a
    // search that finds nothing.
    for (const CriteriMovimenti& c : casi) {
        QList<qlonglong> attesi;
        for (const Movimento& m : CercaMovimenti(c))
            attesi << m.ID;
        EXPECT_EQ(CercaIdMovimenti(c), attesi) << c.codice.toStdString();
    }

    CriteriMovimenti tutte;
    tutte.dal = QDate(2026, 1, 1);
    const QList<qlonglong> id = CercaIdMovimenti(tutte);
    ASSERT_EQ(id.size(), 8);
    QList<qlonglong> chiesti;
    QStringList attesi;
    // 80 reversed passes over the 8 IDs make 640 requests, repeats included, and each must come
    // back in the order asked.
    for (int giro = 0; giro < 80; ++giro)
        for (qsizetype i = id.size() - 1; i >= 0; --i) {
            chiesti << id[i];
            attesi << QString::number(id[i]);
        }
    // The deleted ID disappears from every pass, and the unknown 999999 put in front returns
    // nothing.
    Esegui(QStringLiteral("DELETE FROM movimenti WHERE ID = ?"), {id[3]});
    attesi.removeAll(QString::number(id[3]));
    chiesti.insert(0, 999999);
    QStringList letti;
    for (const Movimento& m : LeggiMovimenti(chiesti))
        letti << QString::number(m.ID);
    EXPECT_EQ(letti, attesi);
    // A single ID still reads the whole row, money total included.
    const QList<Movimento> uno = LeggiMovimenti({id[0]});
    ASSERT_EQ(uno.size(), 1);
    EXPECT_EQ(uno[0].NR + u' ' + uno[0].CodArt, QStringLiteral("1 ABITO"));
    EXPECT_EQ(uno[0].Totale, Money::fromCents(1050));
    // An empty ID list gives an empty result.
    EXPECT_TRUE(LeggiMovimenti({}).isEmpty());
}

TEST_F(CercaMovimentiTest, QuotesAndPatternCharactersAreOnlyText)
{
    CriteriMovimenti c;
    c.nominativo = "' OR 1=1 --";
    EXPECT_TRUE(trovati(c).isEmpty());
    // Each check starts from fresh criteria, so only the one field is set.
    c = {};
    c.codice = "%";
    EXPECT_TRUE(trovati(c).isEmpty());
    c.codice = "_BITO";
    // "_" is not a one-character wildcard, so ABITO is not found.
    EXPECT_TRUE(trovati(c).isEmpty());
    // All eight rows remain after the quoted text was searched.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 8);
}

TEST_F(CercaMovimentiTest, TheWholeRowComesBack)
{
    CriteriMovimenti c;
    c.numero = "2";
    const QList<Movimento> righe = CercaMovimenti(c);
    ASSERT_EQ(righe.size(), 1);
    const Movimento& m = righe.first();
    EXPECT_GT(m.ID, 0);
    EXPECT_EQ(m.Data, QDate(2026, 12, 2));
    EXPECT_EQ(m.orario, QStringLiteral("10:30"));
    EXPECT_EQ(m.Forn, QStringLiteral("D'AMICO SRL"));
    EXPECT_EQ(m.CodBarre, 101);
    EXPECT_EQ(m.Totale, Money::fromCents(1050));
    // LeggiMovimento returns an optional: the row for a known ID, nothing for an unknown one.
    EXPECT_EQ(LeggiMovimento(m.ID)->NR, QStringLiteral("2"));
    EXPECT_FALSE(LeggiMovimento(m.ID + 1000));
}

TEST_F(CercaMovimentiTest, GroupedSearchKeepsTransfersAndReadsByBarcode)
{
    CriteriMovimenti c;
    c.tipo = "NOT";
    // The grouped scan ignores categoria, so setting it changes nothing.
    c.categoria = "NESSUNA"; // not a criterion of the grouped report
    QList<qlonglong> barcode;
    QStringList tipi;
    ScorriPerRaggruppamento(c, [&](const Movimento& m) {
        barcode << m.CodBarre;
        tipi << m.Tipo;
    });
    // The ticket names no article nor variant: it would be a blank "0/" line of its own.
    EXPECT_EQ(barcode, (QList<qlonglong>{101, 102, 202, 301}));
    EXPECT_TRUE(tipi.contains("SPOSTA"));

    // The store is one store, not any store whose code contains the text; dates count both days.
    c = {};
    c.negozio = "0";
    int righe = 0;
    ScorriPerRaggruppamento(c, [&](const Movimento&) { ++righe; });
    EXPECT_EQ(righe, 0);
    // righe is still 0 here. The three store-00 rows dated the 1st to the 3rd are counted, with
    // both ends included.
    c.negozio = "00";
    c.dal = QDate(2026, 12, 1);
    c.al = QDate(2026, 12, 3);
    ScorriPerRaggruppamento(c, [&](const Movimento&) { ++righe; });
    EXPECT_EQ(righe, 3);
}

// qualcuno reports whether any filter is set. A store of ALL and a code of blanks do not count,
// but a real store, a date or a location each does.
TEST(CriteriMovimenti, AnyCriterionCountsButTheStoreAll)
{
    CriteriMovimenti c;
    EXPECT_FALSE(c.qualcuno());
    c.negozio = "ALL";
    c.codice = "  ";
    EXPECT_FALSE(c.qualcuno());
    c.negozio = "01";
    EXPECT_TRUE(c.qualcuno());
    c = {};
    c.dal = QDate(2026, 1, 1);
    EXPECT_TRUE(c.qualcuno());
    c = {};
    c.collocazione = "A1";
    EXPECT_TRUE(c.qualcuno());
}

TEST_F(CercaMovimentiTest, TheExportStraightFromTheSearchWritesTheRowsTheSearchLists)
{
    QStringList aperti;
    // The opener is swapped for one that records each path and reports success, so no viewer
    // starts. It is cleared again at the end.
    ImpostaApriDocumento([&aperti](const QString& percorso) {
        aperti << percorso;
        return true;
    });
    CriteriMovimenti c;
    c.negozio = "00";
    const QList<Movimento> elencate = CercaMovimenti(c);
    ASSERT_EQ(elencate.size(), 4);
    // Exporting the listed rows and exporting straight from the criteria must give identical
    // sheets: four movements plus a header row.
    const FileScritto dallElenco = EsportaMovimenti(elencate);
    const FileScritto dallaRicerca = EsportaMovimenti(c);
    ASSERT_FALSE(dallaRicerca.percorso.isEmpty()) << dallaRicerca.errore.toStdString();
    EXPECT_EQ(aperti, (QStringList{dallElenco.percorso, dallaRicerca.percorso}));
    const Libro atteso = LeggiLibro(dallElenco.percorso);
    const Libro letto = LeggiLibro(dallaRicerca.percorso);
    ASSERT_TRUE(letto.errore.isEmpty()) << letto.errore.toStdString();
    ASSERT_EQ(letto.numeroRighe(), 5);
    EXPECT_EQ(letto.righe, atteso.righe);
    EXPECT_EQ(letto.testiRiga(2).mid(2, 1), QStringList{"1"});   // by date and time: NR 1 at 09:00 first
    // The last row's third column is NR 5, the ticket dated the 5th.
    EXPECT_EQ(letto.testiRiga(5).value(2), QStringLiteral("5"));

    // A search that can find nothing writes the heads alone.
    c.barcode = "non un numero";
    const Libro vuoto = LeggiLibro(EsportaMovimenti(c).percorso);
    ImpostaApriDocumento({});
    EXPECT_EQ(vuoto.numeroRighe(), 1);
}
