/*
 * Tests for article lookup, variants, stock movements, warehouse numbering and the variant-merging
 * upgrade script. They use the NegozioDiProva fixture, renamed Articoli so the tests group under
 * that name. Its helpers (creaArticolo, creaVariante, Valore, Esegui, Inserisci) seed and query
 * the database directly. Each test then calls a stock function and checks its answer against the
 * rows read back. ArticoliTrovati holds the last lookup's hits, and RigheArticoli turns them into
 * records, so many checks chain through that pair.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "db/Schema.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"
#include "stock/RicaricoListini.h"
#include "tests/support/NegozioDiProva.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <array>

using Articoli = NegozioDiProva;

// CercaArticolo takes both strings by reference and rewrites them. On a hit, chiave becomes the
// article code and bc its barcode. On a miss, chiave keeps the text as given, as the 999999 and
// 12ab rows show.
TEST_F(Articoli, CercaArticoloByBarcodeCodeAndFallbacks)
{
    creaArticolo("MAGLIA01", "Maglia girocollo", "ZETA");
    creaArticolo("8001234567890", "Jeans slim");
    creaArticolo("GONNA", "Gonna plissé", "ALFA");
    // The barcode is assigned by the database on insert, so it is read back rather than assumed.
    const qlonglong barcode = Valore("SELECT CodBarre FROM anag WHERE Codice = 'GONNA'").toLongLong();

    const struct { QString chiave; QString barcode; bool trovato; QString codice; } casi[] = {
        {"", QString::number(barcode), true, "GONNA"},
        {"8001234567890", "", true, "8001234567890"}, // a manufacturer code is an article code
        {"", "8001234567890", true, "8001234567890"}, // ten digits or more: looked up as a code
        {"GONNA", "", true, "GONNA"},
        {"AGLIA", "", true, "MAGLIA01"},              // code LIKE
        {"girocollo", "", true, "MAGLIA01"},          // description, without regard to case
        {"GON*", "", true, "GONNA"},
        {"", "999999", false, "999999"},
        {"", "12ab", false, "12ab"},                  // not a number: no barcode
    };
    // Fresh copies are made for each case because the call overwrites both arguments.
    for (const auto& c : casi) {
        QString chiave = c.chiave;
        QString bc = c.barcode;
        const bool trovato = CercaArticolo(chiave, bc);
        EXPECT_EQ(trovato, c.trovato) << c.chiave.toStdString() << "/" << c.barcode.toStdString();
        EXPECT_EQ(chiave, c.codice) << c.chiave.toStdString();
        if (trovato) {
            // A hit leaves exactly the found article in ArticoliTrovati, and bc must equal that
            // row's CodBarre as text.
            EXPECT_EQ(RigheArticoli(ArticoliTrovati()).value(0).value("Codice").toString(), c.codice);
            EXPECT_EQ(bc, RigheArticoli(ArticoliTrovati()).value(0).value("CodBarre").toString());
        }
    }

    // With no key and no barcode there is nothing to search, so the lookup fails.
    QString chiave;
    QString bc;
    EXPECT_FALSE(CercaArticolo(chiave, bc));
}

// With Abbigliamento set, the article is still found, but bc comes back empty instead of carrying
// the anag barcode.
TEST_F(Articoli, ClothingModeLeavesTheBarcodeToTheVariants)
{
    sessione().Abbigliamento = true;
    creaArticolo("GIACCA");
    QString chiave = "GIACCA";
    QString bc;
    ASSERT_TRUE(CercaArticolo(chiave, bc));
    EXPECT_EQ(bc, QString());
}

TEST_F(Articoli, SeveralMatchesAskThePicker)
{
    creaArticolo("MAG1");
    creaArticolo("MAG2");
    creaArticolo("MAG3");
    QStringList chieste;
    // sceglie builds a picker that records the key it was shown in the shared list and always
    // answers risposta. This lets the test count calls and see what the picker received.
    const auto sceglie = [&chieste](const QString& risposta) {
        return [&chieste, risposta](const QString& chiave) { chieste << chiave; return risposta; };
    };
    QString chiave = "MAG*";
    // bc starts non-empty to show that a picked result clears it.
    QString bc = "x";
    ASSERT_TRUE(CercaArticolo(chiave, bc, sceglie("MAG2")));
    EXPECT_EQ(chiave, QStringLiteral("MAG2"));
    EXPECT_EQ(bc, QString());
    EXPECT_EQ(ArticoliTrovati().size(), 1);
    EXPECT_EQ(RigheArticoli(ArticoliTrovati()).value(0).value("Codice").toString(), QStringLiteral("MAG2"));
    // Both "-1" and an empty answer count as no choice: the lookup fails and leaves no articles
    // found.
    for (const char* nessuno : {"-1", ""}) {
        chiave = "MAG";
        EXPECT_FALSE(CercaArticolo(chiave, bc, sceglie(QString::fromLatin1(nessuno))));
        EXPECT_TRUE(ArticoliTrovati().isEmpty());
    }
    // The picker ran three times and always saw "MAG", so the typed "MAG*" reached it with the
    // asterisk removed.
    EXPECT_EQ(chieste, QStringList({"MAG", "MAG", "MAG"}));
}

// Each key must match only as literal text. Quotes, LIKE wildcards, a 500-character key and
// Cyrillic text may not widen a match, alter the table or make any of the three calls throw.
TEST_F(Articoli, TypedKeysAreOnlyText)
{
    creaArticolo("A%B", "cento per cento");
    creaArticolo("AXB", "l'altro");
    creaArticolo("C_D");
    const QStringList chiavi = {"A%B", "'; DELETE FROM anag; --", "%", "_", "x' OR '1'='1", QString(500, u'z'),
                                QStringLiteral("Пальто"), QStringLiteral("l'altro"), "C_D"};
    // "%" and "_" are found only because A%B and C_D contain them literally. "l'altro" is found
    // through AXB's description.
    const QList<bool> attesi = {true, false, true, true, false, false, false, true, true};
    for (int i = 0; i < chiavi.size(); ++i) {
        QString chiave = chiavi[i];
        QString bc;
        EXPECT_EQ(CercaArticolo(chiave, bc), attesi[i]) << chiavi[i].toStdString();
        EXPECT_NO_THROW(CercaVariante(chiavi[i], {}));
        EXPECT_NO_THROW(MuoviGiacenza(chiavi[i], 1, "V", 0));
    }
    // Still three rows, so the DELETE inside the key text was never run.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag").toInt(), 3);
    // The list filter escapes wildcards as well: "%" lists only A%B and "_" lists only C_D.
    EXPECT_EQ(ElencoFiltroAnag("%", OrdineFiltro::Codice).size(), 1);
    EXPECT_EQ(ElencoFiltroAnag("_", OrdineFiltro::Codice).size(), 1);
}

// CaricaArticolo treats '*' as a wildcard and an empty key as "find nothing". EsisteArticolo needs
// an exact, case-sensitive code, so "abito2" is not found.
TEST_F(Articoli, CaricaArticoloAndEsisteArticolo)
{
    creaArticolo("ABITO1");
    creaArticolo("ABITO2");
    CaricaArticolo("ABITO1");
    EXPECT_EQ(ArticoliTrovati().size(), 1);
    CaricaArticolo("*BITO*");
    EXPECT_EQ(ArticoliTrovati().size(), 2);
    CaricaArticolo("");
    EXPECT_TRUE(ArticoliTrovati().isEmpty());
    EXPECT_TRUE(EsisteArticolo("ABITO2"));
    EXPECT_FALSE(EsisteArticolo("abito2"));
    EXPECT_FALSE(EsisteArticolo(""));
}

TEST_F(Articoli, CercaVarianteBarcodeOrCodeBoundary)
{
    creaArticolo("2147483647");
    creaArticolo("MAGLIA");
    // A variant on the numeric article code shows, by its barcode, which path CercaVariante took.
    const qlonglong lungo = creaVariante("2147483647", 1, "M");
    const qlonglong barcode = creaVariante("MAGLIA", 2, "L", 3, "BLU");
    // ImpostaGiacenza takes the barcode as text, then the quantity, then the warehouse number: 4
    // units go into warehouse 2.
    ImpostaGiacenza(QString::number(barcode), 4, 2);

    auto v = CercaVariante("", QString::number(barcode));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->codice, QStringLiteral("MAGLIA"));
    EXPECT_EQ(v->taglia, 2);
    EXPECT_EQ(v->descrizioneTaglia, QStringLiteral("L"));
    EXPECT_EQ(v->colore, 3);
    EXPECT_EQ(v->descrizioneColore, QStringLiteral("BLU"));
    EXPECT_EQ(v->quantita[2], 4);
    // A variant lookup also leaves its article in ArticoliTrovati.
    EXPECT_EQ(RigheArticoli(ArticoliTrovati()).value(0).value("Codice").toString(), QStringLiteral("MAGLIA"));

    v = CercaVariante("2147483647", "");  // from this number up the text is an article code
    ASSERT_TRUE(v);
    EXPECT_EQ(v->barcode, lungo);
    EXPECT_FALSE(CercaVariante("2147483646", ""));  // below it, a barcode that does not exist
    EXPECT_FALSE(CercaVariante("", ""));
    // A colour description is neither a code nor a barcode.
    EXPECT_FALSE(CercaVariante("BLU", ""));
}

// Warehouse 3 is reset to 5 before each case, and 2 units are moved. V and RA take stock out
// (5→3), A and R put it in (5→7). The unknown code X, and warehouses 10 and -1, leave 5 untouched.
TEST_F(Articoli, MuoviGiacenzaByMovementCode)
{
    creaArticolo("MAGLIA");
    const qlonglong barcode = creaVariante("MAGLIA", 1, "M");
    const struct { const char* codice; int magazzino; int atteso; } casi[] = {
        {"V", 3, 3}, {"RA", 3, 3}, {"A", 3, 7}, {"R", 3, 7}, {"X", 3, 5}, {"V", 10, 5}, {"V", -1, 5},
    };
    for (const auto& c : casi) {
        ImpostaGiacenza(QString::number(barcode), 5, 3);
        MuoviGiacenza(QString::number(barcode), 2, QString::fromLatin1(c.codice), c.magazzino);
        EXPECT_EQ(giacenza(barcode, 3), c.atteso) << c.codice << " " << c.magazzino;
    }
    // The alternative code followed by this store's number also finds the variant.
    const qlonglong altra = creaVariante("MAGLIA", 2, "L", 0, {}, "ALT7" + sessione().NumeroPV);
    EXPECT_TRUE(MuoviGiacenza("ALT7", 1, "A", 0));
    EXPECT_EQ(giacenza(altra, 0), 1);
    // A key that matches no variant makes MuoviGiacenza return false.
    EXPECT_FALSE(MuoviGiacenza("999999", 1, "A", 0));
}

TEST_F(Articoli, VariantMatrixAndWriting)
{
    creaArticolo("ABITO");
    const qlonglong a = creaVariante("ABITO", 0, "S", 0, "NERO");
    const qlonglong b = creaVariante("ABITO", 2, "L", 1, "ROSSO");
    ImpostaGiacenza(QString::number(b), 6, 9);
    // The matrix is keyed by size and colour. barcode uses {taglia, colore}, and quantita uses
    // {taglia, magazzino, colore}, so {2, 9, 1} is b's 6 units in warehouse 9. ultimaTaglia and
    // ultimoColore are the highest indices present.
    MatriceVarianti m = CaricaVarianti("ABITO");
    EXPECT_EQ(m.ultimoColore, 1);
    EXPECT_EQ(m.ultimaTaglia, 2);
    EXPECT_EQ(m.barcode.value({2, 1}), b);
    EXPECT_EQ(m.colori.value(0), QStringLiteral("NERO"));
    EXPECT_EQ(m.taglie.value(2), QStringLiteral("L"));
    EXPECT_EQ(m.quantita.value({2, 9, 1}), 6);
    // An article with no variants reports -1 as its last colour.
    EXPECT_EQ(CaricaVarianti("NESSUNO").ultimoColore, -1);

    Variante v{"ABITO", 0, 1, "M", 0, "NERO", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    // ScriviVariante overwrites variant a. The tenth quantity lands in warehouse 9, and the size
    // description "M" becomes the matrix's label for size 1.
    ScriviVariante(a, v);
    EXPECT_EQ(giacenza(a, 9), 10);
    EXPECT_EQ(CaricaVarianti("ABITO").taglie.value(1), QStringLiteral("M"));
    // AzzeraGiacenze clears warehouses 0 to 9 for every variant of the article, not only the one
    // just written.
    AzzeraGiacenze("ABITO");
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(giacenza(a, n) + giacenza(b, n), 0);
}

TEST_F(Articoli, WarehouseNumbers)
{
    // NumeroMagazzino is the position in this list, duplicates included: "01" gives 1 and "ZZ"
    // gives 3. Unknown or blank codes give nullopt.
    creaMagazzini({"00", "01", "01", "ZZ"});
    EXPECT_EQ(NumeroMagazzino("01"), 1);
    EXPECT_EQ(NumeroMagazzino("ZZ"), 3);
    EXPECT_EQ(NumeroMagazzino("XX"), std::nullopt);
    EXPECT_EQ(NumeroMagazzino("  "), std::nullopt);
    // Column names are MG plus three digits, and only warehouses 0 to 9 have one, so 10 yields an
    // empty string.
    EXPECT_EQ(ColonnaMagazzino(9), QStringLiteral("MG009"));
    EXPECT_EQ(ColonnaMagazzino(10), QString());
}

TEST_F(Articoli, CreaVarianteGivesTheOneVariantOfAnArticleSizeAndColour)
{
    creaArticolo("MAGLIA");
    creaArticolo("GONNA");
    const qlonglong mBlu = CreaVariante("MAGLIA", 1, "M", 0, "BLU");
    ASSERT_GT(mBlu, 0);
    // The cases cover three outcomes. A non-negative atteso is the barcode the call must return.
    // -1 means a new variant is expected. An empty article code returns 0.
    const struct { const char* codice; int taglia; const char* dt; int colore; const char* dc; qlonglong atteso; } casi[] = {
        {"MAGLIA", 1, "M", 0, "BLU", mBlu},
        {"MAGLIA", 1, "MEDIA", 0, "BLU SCURO", mBlu},  // found again: the descriptions it has stay
        {"MAGLIA", 1, "M", 1, "ROSSO", -1},            // another colour: a new variant
        {"MAGLIA", 2, "L", 0, "BLU", -1},              // another size
        {"GONNA", 1, "M", 0, "BLU", -1},               // another article
        {"", 1, "M", 0, "BLU", 0},
    };
    QSet<qlonglong> nuove;
    for (const auto& c : casi) {
        const qlonglong b = CreaVariante(QString::fromLatin1(c.codice), c.taglia, c.dt, c.colore, c.dc);
        if (c.atteso >= 0) {
            EXPECT_EQ(b, c.atteso) << c.codice << " " << c.taglia << " " << c.colore;
            continue;
        }
        // New barcodes come out above mBlu, and nuove checks that no two cases received the same
        // one.
        EXPECT_GT(b, mBlu) << c.codice << " " << c.taglia << " " << c.colore;
        EXPECT_FALSE(nuove.contains(b));
        nuove.insert(b);
        // a second call finds it
        EXPECT_EQ(CreaVariante(QString::fromLatin1(c.codice), c.taglia, c.dt, c.colore, c.dc), b);
    }
    // Four rows are mBlu plus the three new variants, so the repeated calls added nothing.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag").toInt(), 4);
    const auto v = CercaVariante("", QString::number(mBlu));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->descrizioneTaglia, QStringLiteral("M"));
    EXPECT_EQ(v->descrizioneColore, QStringLiteral("BLU"));
    // The database itself refuses a second row for the same article, size and colour.
    EXPECT_THROW(creaVariante("MAGLIA", 1, "M", 0, "BLU"), ErroreDatabase);
}

// Two separate processes share the test's folder and create the same quante variants of DOPPIA.
// Each reports one barcode per output line.
TEST_F(Articoli, TwoWorkstationsCreatingTheSameVariantsAtOnceGetTheSameRows)
{
    constexpr int quante = 60;
    creaArticolo("DOPPIA");
    std::array<QProcess, 2> postazioni;
    for (QProcess& p : postazioni) {
        p.start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", "0", "--varianti", QString::number(quante),
                                                  "--articolo", "DOPPIA"});
        // Each process must print PRONTA before the next starts. Any error output is shown if it
        // stalls for a minute.
        while (!p.canReadLine())
            ASSERT_TRUE(p.waitForReadyRead(60000)) << p.readAllStandardError().toStdString();
        ASSERT_EQ(p.readLine(), QByteArray("PRONTA\n"));
    }
    // VIA goes to both only once both are ready, so their creations overlap.
    for (QProcess& p : postazioni)
        p.write("VIA\n");
    for (QProcess& p : postazioni)
        p.waitForBytesWritten();
    std::array<QList<QByteArray>, 2> barcode;
    for (std::size_t k = 0; k < postazioni.size(); ++k) {
        ASSERT_TRUE(postazioni[k].waitForFinished(120000));
        ASSERT_EQ(postazioni[k].exitCode(), 0) << postazioni[k].readAllStandardError().toStdString();
        barcode[k] = postazioni[k].readAllStandardOutput().trimmed().split('\n');
    }
    ASSERT_EQ(barcode[0].size(), quante);
    // Both saw the same barcodes, and the table holds exactly quante distinct rows: no duplicates
    // and no divergence.
    EXPECT_EQ(barcode[0], barcode[1]);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM TabTag WHERE Codice = 'DOPPIA'").toInt(), quante);
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT CodBarre) FROM TabTag WHERE Codice = 'DOPPIA'").toInt(), quante);
}

TEST_F(Articoli, TheUpgradeMergesVariantsAlreadyDoubled)
{
    // A shop's database from before the unique key: the same size and colour stocked three times.
    Esegui("DROP INDEX ux_TabTag_Codice_CT_CC");
    creaArticolo("MAGLIA");
    creaArticolo("ALTRO");
    const qlonglong prima = creaVariante("MAGLIA", 1, "M", 0, "BLU");
    const qlonglong seconda = creaVariante("MAGLIA", 1, "MEDIA", 0, "BLU", "ALT9");
    const qlonglong terza = creaVariante("MAGLIA", 1, "M", 0, "BLU");
    const qlonglong sola = creaVariante("MAGLIA", 2, "L", 0, "BLU");
    const QList<std::pair<qlonglong, QList<int>>> quantita = {
        {prima, {2, 0, 0}}, {seconda, {3, 1, 0}}, {terza, {1, 0, 7}}, {sola, {4, 0, 0}}};
    for (const auto& [barcode, q] : quantita)
        for (int n = 0; n < q.size(); ++n)
            ImpostaGiacenza(QString::number(barcode), q[n], n * 4);  // MG000, MG004, MG008
    for (const auto& [codice, barcode] : QList<std::pair<QString, qlonglong>>{
             {"MAGLIA", seconda}, {"MAGLIA", terza}, {"MAGLIA", sola}, {"ALTRO", seconda}})
        Inserisci("movimenti", {{"NR", "1"}, {"Tipo", "ACQUISTO"}, {"CodArt", codice}, {"CodBarre", barcode}, {"Tgl", "M"}, {"Qta", 1}});

    QFile script(QStringLiteral(":/schema/003_varianti_uniche.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    {
        Transazione t;
        // Every statement IstruzioniSchema splits from the script runs in one transaction,
        // committed by conferma.
        for (const QString& istruzione : IstruzioniSchema(QString::fromUtf8(script.readAll())))
            Esegui(istruzione);
        t.conferma();
    }

    QList<qlonglong> rimaste;
    for (QSqlQuery q = Esegui("SELECT CodBarre FROM TabTag ORDER BY CodBarre"); q.next();)
        rimaste << q.value(0).toLongLong();
    // prima, the lowest barcode of the triple, absorbs seconda and terza. sola is untouched.
    EXPECT_EQ(rimaste, QList<qlonglong>({prima, sola}));
    // The merged stock is summed per warehouse: MG000 is 2+3+1=6, MG004 is 0+1+0=1 and MG008 is
    // 0+0+7=7.
    const struct { qlonglong barcode; int magazzino; int atteso; } giacenze[] = {
        {prima, 0, 6}, {prima, 4, 1}, {prima, 8, 7}, {sola, 0, 4}, {sola, 4, 0}};
    for (const auto& g : giacenze)
        EXPECT_EQ(giacenza(g.barcode, g.magazzino), g.atteso) << g.barcode << " MG00" << g.magazzino;
    // The kept row keeps its own size description "M" but takes ALT9, the alternative code only
    // seconda had.
    EXPECT_EQ(Valore("SELECT DT FROM TabTag WHERE CodBarre = ?", {prima}).toString(), QStringLiteral("M"));
    EXPECT_EQ(Valore("SELECT CodAlt FROM TabTag WHERE CodBarre = ?", {prima}).toString(), QStringLiteral("ALT9"));
    // The article's movements follow the kept variant; another article's number is left alone.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE CodArt = 'MAGLIA' AND CodBarre = ?", {prima}).toInt(), 2);
    // Two MAGLIA movements on prima means seconda's and terza's moved there.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE CodArt = 'MAGLIA' AND CodBarre = ?", {sola}).toInt(), 1);
    EXPECT_EQ(Valore("SELECT CodBarre FROM movimenti WHERE CodArt = 'ALTRO'").toLongLong(), seconda);
    // After the upgrade, CreaVariante finds prima, and the restored unique index rejects a direct
    // duplicate.
    EXPECT_EQ(CreaVariante("MAGLIA", 1, "M", 0, "BLU"), prima);
    EXPECT_THROW(creaVariante("MAGLIA", 2, "L", 0, "BLU"), ErroreDatabase);
}

// Rows read through ArticoliTrovati reflect the database as it is now, not a copy taken at lookup
// time.
TEST_F(Articoli, TheCurrentArticleIsReadAsItStandsNow)
{
    Inserisci("anag", {{"Codice", "MAGLIA"}, {"Descrizione", "MAGLIA"}, {"Iva", 22.0}, {"Acquisto", Money::fromEuro(10).toDb()},
                       {"V1Iva", Money::fromEuro(20).toDb()}, {"Qta", 5}}, "CodBarre");
    creaArticolo("ALTRO");
    CaricaArticolo("MAGLIA");
    ASSERT_EQ(ArticoliTrovati().size(), 1);
    // campo and primaRiga read the same first row, but primaRiga returns an empty QVariant when no
    // rows remain.
    const auto campo = [](const char* nome) { return RigheArticoli(ArticoliTrovati()).value(0).value(QString::fromLatin1(nome)); };
    const auto primaRiga = [](const char* nome) {
        const QList<QSqlRecord> righe = RigheArticoli(ArticoliTrovati());
        return righe.isEmpty() ? QVariant() : righe.front().value(QString::fromLatin1(nome));
    };

    // a sale posted
    Movimento vendita;
    vendita.Tipo = "VENDITA";
    vendita.CodArt = "MAGLIA";
    vendita.Qta = 2;
    // Recording a sale of 2 takes Qta from 5 to 3 and puts 2 in QtaV.
    RegistraMovimento(vendita);
    EXPECT_EQ(campo("Qta").toInt(), 3);
    EXPECT_EQ(primaRiga("QtaV").toInt(), 2);

    // the company screen's price recalculation, twice: the second works from the prices the first wrote
    RicalcolaListini(RigheArticoli(ArticoliTrovati()), {100, 0, 0, 0}, false);
    // 2440 cents equals cost 10 doubled by the 100, with 22% VAT added.
    EXPECT_EQ(Money::fromDb(primaRiga("V1Iva")), Money::fromCents(2440));
    // RS1 is the margin over the net price: 20/1.22 ≈ 16.39, and (16.39-10)/16.39 ≈ 39%.
    EXPECT_NEAR(campo("RS1").toDouble(), 39.0, 1e-9);  // 20,00 less VAT over a cost of 10
    RicalcolaListini(RigheArticoli(ArticoliTrovati()), {100, 0, 0, 0}, false);
    // The second pass sees 24,40: net 20, so (20-10)/20 = 50%.
    EXPECT_NEAR(campo("RS1").toDouble(), 50.0, 1e-9);  // 24,40 less VAT over a cost of 10

    // another workstation's change
    Esegui("UPDATE anag SET Descrizione = 'MAGLIA BLU' WHERE Codice = 'MAGLIA'");
    EXPECT_EQ(campo("Descrizione").toString(), QStringLiteral("MAGLIA BLU"));

    // an article deleted since the lookup is no longer among the rows
    CaricaArticolo("*A*");
    EXPECT_EQ(RigheArticoli(ArticoliTrovati()).size(), 2);
    Esegui("DELETE FROM anag WHERE Codice = 'ALTRO'");
    // The deleted article drops out even though ArticoliTrovati was filled before the delete.
    ASSERT_EQ(RigheArticoli(ArticoliTrovati()).size(), 1);
    EXPECT_EQ(primaRiga("Codice").toString(), QStringLiteral("MAGLIA"));
}

TEST_F(Articoli, ManyCurrentArticlesAreReadInSlices)
{
    {
        Transazione t;
        for (int i = 0; i < 1203; ++i)
            creaArticolo(QStringLiteral("ART%1").arg(i, 5, 10, QChar(u'0')));
        t.conferma();
    }
    CaricaArticolo("*ART*");
    ASSERT_EQ(ArticoliTrovati().size(), 1203);
    // 1203 hits are read back complete and in code order; the first, middle and last rows are
    // checked.
    const QList<QSqlRecord> righe = RigheArticoli(ArticoliTrovati());
    ASSERT_EQ(righe.size(), 1203);
    EXPECT_EQ(righe.front().value("Codice").toString(), QStringLiteral("ART00000"));
    EXPECT_EQ(righe[600].value("Codice").toString(), QStringLiteral("ART00600"));
    EXPECT_EQ(righe.back().value("Codice").toString(), QStringLiteral("ART01202"));
}
