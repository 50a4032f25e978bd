/*
 * Tests the category routines: converting articles from one category code to another, and
 * exporting the categories as a semicolon-separated file for the web.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "tables/Categorie.h"
#include "tests/support/ArchivioDiProva.h"

#include <QFile>

using Categorie = ArchivioDiProva;

TEST_F(Categorie, ConverteMovesEveryArticleWhoseCategoryBeginsWithTheCode)
{
    const struct { const char* codice; const char* categoria; } articoli[] = {
        {"A", "MAG"}, {"B", "MAGL"}, {"C", "CAM"}, {"D", "mag"}, {"E", "XMAG"},
    };
    for (const auto& a : articoli)
        Inserisci("anag", {{"Codice", a.codice}, {"Categ", a.categoria}}, "CodBarre");
    // A, B and D are counted: the code is trimmed and matched as a prefix regardless of case. B,
    // already MAGL, counts too, while E, with MAG further in, does not.
    EXPECT_EQ(ConvertiCategoria(" MAG ", "MAGL"), 3);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag WHERE Categ = 'MAGL'").toInt(), 3);
    EXPECT_EQ(Valore("SELECT Categ FROM anag WHERE Codice = 'E'").toString(), QStringLiteral("XMAG"));
    EXPECT_EQ(ConvertiCategoria("", "X"), 0);
    EXPECT_EQ(ConvertiCategoria("CAM", ""), 0);
    // An empty code or target converts nothing, and so does "%", which as a LIKE pattern would
    // match every article.
    EXPECT_EQ(ConvertiCategoria("%", "X"), 0);
}

TEST_F(Categorie, WebFileByteForByte)
{
    const QString file = FileCategorieWeb();
    EXPECT_EQ(file, cartella() + QStringLiteral("categories_import.CSV"));
    EXPECT_EQ(EsportaCategorieWeb(file), QString());
    // With no categories the export reports no error yet writes no file.
    EXPECT_FALSE(QFile::exists(file));

    Inserisci("categ", {{"Codice", "MAG"}, {"Descr", "Maglieria"}});
    Inserisci("categ", {{"Codice", "ACC"}, {"Descr", "Più accessori"}});
    ASSERT_EQ(EsportaCategorieWeb(file), QString());
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    // The bytes are compared exactly, with lines ended by CR LF, so the encoding of the accented
    // letter is part of what is checked.
    EXPECT_EQ(letto.readAll(), QByteArray("1;1;MAG;Home;0;Maglieria;MAG;MAG;MAG;;\r\n"
                                          "2;1;ACC;Home;0;Pi\xF9 accessori;ACC;ACC;ACC;;\r\n"));
    EXPECT_FALSE(EsportaCategorieWeb(cartella() + "manca/categorie.csv").isEmpty());
}
