#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "tests/support/NegozioDiProva.h"

using Articoli = NegozioDiProva;

TEST_F(Articoli, CercaArticoloByBarcodeCodeAndFallbacks)
{
    creaArticolo("MAGLIA01", "Maglia girocollo", "ZETA");
    creaArticolo("8001234567890", "Jeans slim");
    creaArticolo("GONNA", "Gonna plissé", "ALFA");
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
    for (const auto& c : casi) {
        QString chiave = c.chiave;
        QString bc = c.barcode;
        const bool trovato = CercaArticolo(chiave, bc);
        EXPECT_EQ(trovato, c.trovato) << c.chiave.toStdString() << "/" << c.barcode.toStdString();
        EXPECT_EQ(chiave, c.codice) << c.chiave.toStdString();
        if (trovato) {
            EXPECT_EQ(articoliCorrenti().campo("Codice").toString(), c.codice);
            EXPECT_EQ(bc, articoliCorrenti().campo("CodBarre").toString());
        }
    }

    QString chiave;
    QString bc;
    EXPECT_FALSE(CercaArticolo(chiave, bc));
}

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
    const auto sceglie = [&chieste](const QString& risposta) {
        return [&chieste, risposta](const QString& chiave) { chieste << chiave; return risposta; };
    };
    QString chiave = "MAG*";
    QString bc = "x";
    ASSERT_TRUE(CercaArticolo(chiave, bc, sceglie("MAG2")));
    EXPECT_EQ(chiave, QStringLiteral("MAG2"));
    EXPECT_EQ(bc, QString());
    EXPECT_EQ(articoliCorrenti().conta(), 1);
    EXPECT_EQ(articoliCorrenti().campo("Codice").toString(), QStringLiteral("MAG2"));
    for (const char* nessuno : {"-1", ""}) {
        chiave = "MAG";
        EXPECT_FALSE(CercaArticolo(chiave, bc, sceglie(QString::fromLatin1(nessuno))));
        EXPECT_TRUE(articoliCorrenti().vuoto());
    }
    EXPECT_EQ(chieste, QStringList({"MAG", "MAG", "MAG"}));
}

TEST_F(Articoli, TypedKeysAreOnlyText)
{
    creaArticolo("A%B", "cento per cento");
    creaArticolo("AXB", "l'altro");
    creaArticolo("C_D");
    const QStringList chiavi = {"A%B", "'; DELETE FROM anag; --", "%", "_", "x' OR '1'='1", QString(500, u'z'),
                                QStringLiteral("Пальто"), QStringLiteral("l'altro"), "C_D"};
    const QList<bool> attesi = {true, false, true, true, false, false, false, true, true};
    for (int i = 0; i < chiavi.size(); ++i) {
        QString chiave = chiavi[i];
        QString bc;
        EXPECT_EQ(CercaArticolo(chiave, bc), attesi[i]) << chiavi[i].toStdString();
        EXPECT_NO_THROW(CercaVariante(chiavi[i], {}));
        EXPECT_NO_THROW(MuoviGiacenza(chiavi[i], 1, "V", 0));
    }
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag").toInt(), 3);
    EXPECT_EQ(ElencoFiltroAnag("%", OrdineFiltro::Codice).size(), 1);
    EXPECT_EQ(ElencoFiltroAnag("_", OrdineFiltro::Codice).size(), 1);
}

TEST_F(Articoli, CaricaArticoloAndEsisteArticolo)
{
    creaArticolo("ABITO1");
    creaArticolo("ABITO2");
    CaricaArticolo("ABITO1");
    EXPECT_EQ(articoliCorrenti().conta(), 1);
    CaricaArticolo("*BITO*");
    EXPECT_EQ(articoliCorrenti().conta(), 2);
    CaricaArticolo("");
    EXPECT_TRUE(articoliCorrenti().vuoto());
    EXPECT_TRUE(EsisteArticolo("ABITO2"));
    EXPECT_FALSE(EsisteArticolo("abito2"));
    EXPECT_FALSE(EsisteArticolo(""));
}

TEST_F(Articoli, CercaVarianteBarcodeOrCodeBoundary)
{
    creaArticolo("2147483647");
    creaArticolo("MAGLIA");
    const qlonglong lungo = creaVariante("2147483647", 1, "M");
    const qlonglong barcode = creaVariante("MAGLIA", 2, "L", 3, "BLU");
    ImpostaGiacenza(QString::number(barcode), 4, 2);

    auto v = CercaVariante("", QString::number(barcode));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->codice, QStringLiteral("MAGLIA"));
    EXPECT_EQ(v->taglia, 2);
    EXPECT_EQ(v->descrizioneTaglia, QStringLiteral("L"));
    EXPECT_EQ(v->colore, 3);
    EXPECT_EQ(v->descrizioneColore, QStringLiteral("BLU"));
    EXPECT_EQ(v->quantita[2], 4);
    EXPECT_EQ(articoliCorrenti().campo("Codice").toString(), QStringLiteral("MAGLIA"));

    v = CercaVariante("2147483647", "");  // from this number up the text is an article code
    ASSERT_TRUE(v);
    EXPECT_EQ(v->barcode, lungo);
    EXPECT_FALSE(CercaVariante("2147483646", ""));  // below it, a barcode that does not exist
    EXPECT_FALSE(CercaVariante("", ""));
    EXPECT_FALSE(CercaVariante("BLU", ""));
}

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
    EXPECT_FALSE(MuoviGiacenza("999999", 1, "A", 0));
}

TEST_F(Articoli, VariantMatrixAndWriting)
{
    creaArticolo("ABITO");
    const qlonglong a = creaVariante("ABITO", 0, "S", 0, "NERO");
    const qlonglong b = creaVariante("ABITO", 2, "L", 1, "ROSSO");
    ImpostaGiacenza(QString::number(b), 6, 9);
    MatriceVarianti m = CaricaVarianti("ABITO");
    EXPECT_EQ(m.ultimoColore, 1);
    EXPECT_EQ(m.ultimaTaglia, 2);
    EXPECT_EQ(m.barcode.value({2, 1}), b);
    EXPECT_EQ(m.colori.value(0), QStringLiteral("NERO"));
    EXPECT_EQ(m.taglie.value(2), QStringLiteral("L"));
    EXPECT_EQ(m.quantita.value({2, 9, 1}), 6);
    EXPECT_EQ(CaricaVarianti("NESSUNO").ultimoColore, -1);

    Variante v{"ABITO", 0, 1, "M", 0, "NERO", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    ScriviVariante(a, v);
    EXPECT_EQ(giacenza(a, 9), 10);
    EXPECT_EQ(CaricaVarianti("ABITO").taglie.value(1), QStringLiteral("M"));
    AzzeraGiacenze("ABITO");
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(giacenza(a, n) + giacenza(b, n), 0);
}

TEST_F(Articoli, WarehouseNumbers)
{
    creaMagazzini({"00", "01", "01", "ZZ"});
    EXPECT_EQ(NumeroMagazzino("01"), 1);
    EXPECT_EQ(NumeroMagazzino("ZZ"), 3);
    EXPECT_EQ(NumeroMagazzino("XX"), std::nullopt);
    EXPECT_EQ(NumeroMagazzino("  "), std::nullopt);
    EXPECT_EQ(ColonnaMagazzino(9), QStringLiteral("MG009"));
    EXPECT_EQ(ColonnaMagazzino(10), QString());
}
