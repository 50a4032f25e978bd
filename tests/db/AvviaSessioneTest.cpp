/*
 * Checks AvviaSessione, which loads the warehouse list and the heading from the archive into a
 * Sessione and reports through EsitoAvvio. The ArchivioDiProva fixture provides the archive and
 * the session; each test fills tables with Inserisci or Esegui, starts the session, then inspects
 * the loaded warehouses, the result flags, the connection state and the current articles.
 */
#include "tests/support/StampaQt.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "tests/support/ArchivioDiProva.h"

using AvviaSessioneTest = ArchivioDiProva;

TEST_F(AvviaSessioneTest, LoadsTwelveWarehousesInStoredOrder)
{
    // Codes run zero-padded from "00" to "11", and the blanks around description, street and city
    // are there to be trimmed.
    for (int i = 0; i < 12; ++i)
        Inserisci("magaz", {{"Sigla", QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'))}, {"Descrizione", QStringLiteral(" Negozio %1 ").arg(i)},
                            {"Via", " Via Roma 1"}, {"Città", "Lucca "}, {"Prov", "LU"}, {"Tel", "0583 1"}});
    Esegui("INSERT INTO intesta (Intesta) VALUES (?)", {"Moda Srl"});
    const EsitoAvvio esito = AvviaSessione(sessione());
    ASSERT_TRUE(esito.riuscito()) << esito.errore.toStdString();
    EXPECT_FALSE(esito.senzaIntestazione);
    ASSERT_EQ(sessione().ElencoMagazzini.size(), 12);
    // UltimoMagazzino is the index of the last entry, the count minus one, here 11.
    EXPECT_EQ(sessione().UltimoMagazzino, 11);
    const Magazzino m = sessione().magazzino(11);
    EXPECT_EQ(m.Sigla, QStringLiteral("11"));
    EXPECT_EQ(m.Descrizione, QStringLiteral("Negozio 11"));
    // The address joins trimmed street and city with the province in brackets.
    EXPECT_EQ(m.Indirizzo, QStringLiteral("Via Roma 1 Lucca (LU)"));
    EXPECT_EQ(m.Tel, QStringLiteral("0583 1"));
    // An index past the end yields an empty warehouse instead of failing.
    EXPECT_EQ(sessione().magazzino(12).Sigla, QString());
}

TEST_F(AvviaSessioneTest, AnEmptyWarehouseTableKeepsTheList)
{
    // The warehouse table has no rows, so this preset list must survive; with no heading row
    // either, senzaIntestazione is set.
    sessione().ElencoMagazzini = {Magazzino{QStringLiteral("00"), QStringLiteral("Sede"), {}, {}}};
    sessione().UltimoMagazzino = 0;
    const EsitoAvvio esito = AvviaSessione(sessione());
    ASSERT_TRUE(esito.riuscito());
    EXPECT_TRUE(esito.senzaIntestazione);
    ASSERT_EQ(sessione().ElencoMagazzini.size(), 1);
    EXPECT_EQ(sessione().ElencoMagazzini[0].Sigla, QStringLiteral("00"));
    EXPECT_EQ(sessione().UltimoMagazzino, 0);
}

TEST_F(AvviaSessioneTest, EachStartOpensAFreshConnection)
{
    EXPECT_TRUE(AvviaSessione(sessione()).riuscito());
    EXPECT_TRUE(AvviaSessione(sessione()).riuscito());
    EXPECT_TRUE(ConnessioneAperta());
    ChiudiConnessione();
    EXPECT_FALSE(ConnessioneAperta());
    ChiudiConnessione();
}

TEST_F(AvviaSessioneTest, ANewSessionHasNoCurrentArticle)
{
    Inserisci("anag", {{"Codice", "MAGLIA"}}, "CodBarre");
    CaricaArticolo("MAGLIA");
    ASSERT_FALSE(ArticoliTrovati().isEmpty());
    ASSERT_TRUE(AvviaSessione(sessione()).riuscito());
    // Starting a session clears the articles loaded before it.
    EXPECT_TRUE(ArticoliTrovati().isEmpty());
    EXPECT_TRUE(RigheArticoli(ArticoliTrovati()).isEmpty());
}
