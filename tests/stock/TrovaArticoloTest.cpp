/*
 * Checks TrovaArticolo, which turns typed or scanned text into an article and, where it applies, a
 * size/colour variant. A fixture makes two articles and one variant of MAGLIA whose barcode equals
 * ABI0001's own. A table of cases then runs each search order with clothing mode on or off. Each
 * successful lookup is also checked against ArticoliTrovati, the list of codes found, which a new
 * connection empties.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "stock/TrovaArticolo.h"
#include "tests/support/NegozioDiProva.h"

namespace {

// An article whose own barcode is the very number of another article's variant, as happens
// when both counters start together: "000001" on a size/colour label must never ring up ABI0001.
class Ricerca : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        creaArticolo("ABI0001", "Abito lungo");
        creaArticolo("MAGLIA", "Maglia girocollo");
        variante = creaVariante("MAGLIA", 1, "M", 2, "BLU");
        // The fixture stops at once if the two barcodes do not coincide, since every case below
        // relies on it.
        ASSERT_EQ(Valore("SELECT CodBarre FROM anag WHERE Codice = 'ABI0001'").toLongLong(), variante);
    }
    qlonglong variante = 0;
};

TEST_F(Ricerca, EachOrderTriesAVariantLabelBeforeAnArticlesOwnBarcode)
{
    // Among the first six cases the variant wins in clothing mode and for documents; otherwise, at
    // the till and in goods receipt, the article's own barcode does.
    const struct Caso {
        const char* nome;
        bool abbigliamento;
        OrdineRicerca ordine;
        QString testo;
        QString codice; // empty: nothing found
        bool conVariante;
    } casi[] = {
        {"till scan, clothing", true, OrdineRicerca::Cassa, "000001", "MAGLIA", true},
        {"article screen, clothing", true, OrdineRicerca::Magazzino, "000001", "MAGLIA", true},
        {"document, clothing", true, OrdineRicerca::Documento, "000001", "MAGLIA", true},
        {"document, no clothing: variants still read", false, OrdineRicerca::Documento, "1", "MAGLIA", true},
        {"till scan, no clothing: the article's barcode", false, OrdineRicerca::Cassa, "000001", "ABI0001", false},
        {"goods receipt, no clothing: the article's barcode", false, OrdineRicerca::Magazzino, "1", "ABI0001", false},
        {"code field: a key, never a variant", true, OrdineRicerca::Chiave, "MAGLIA", "MAGLIA", false},
        {"a pattern", true, OrdineRicerca::Magazzino, "ABI*", "ABI0001", false},
        {"a description", true, OrdineRicerca::Documento, "girocollo", "MAGLIA", false},
        {"nothing", true, OrdineRicerca::Cassa, "987654", "", false},
        {"blank", true, OrdineRicerca::Chiave, "  ", "", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clothing mode is read from the session, so each case sets it before searching.
        sessione().Abbigliamento = c.abbigliamento;
        const auto t = TrovaArticolo(c.testo, c.ordine);
        // An empty expected code means the lookup must return nothing. The check is fatal so the
        // lines below never read an empty result.
        ASSERT_EQ(t.has_value(), !c.codice.isEmpty());
        if (!t)
            continue;
        EXPECT_EQ(t->articolo.Codice, c.codice);
        EXPECT_EQ(t->articolo.Descrizione, c.codice == "MAGLIA" ? "Maglia girocollo" : "Abito lungo");
        EXPECT_EQ(t->variante.has_value(), c.conVariante);
        if (c.conVariante) {
            EXPECT_EQ(t->variante->barcode, variante);
            EXPECT_EQ(t->variante->descrizioneColore, "BLU");
        }
        // Outside clothing mode the article's own barcode is the one to sell; in it, only a variant's.
        const qlonglong atteso = c.conVariante ? variante
                                 : c.abbigliamento ? 0
                                                   : Valore("SELECT CodBarre FROM anag WHERE Codice = ?", {c.codice}).toLongLong();
        EXPECT_EQ(t->barcode, atteso);
        // Each iteration expects exactly one code, so a lookup replaces what the previous one
        // recorded rather than adding to it.
        EXPECT_EQ(ArticoliTrovati(), QStringList({c.codice}));
    }
}

TEST_F(Ricerca, AKeyMatchingSeveralArticlesAsksAndTakesTheChoice)
{
    // The chooser's answer: a code picks that article, while an empty string or -1 picks none.
    const struct { QString scelta; QString codice; } casi[] = {{"MAGLIA", "MAGLIA"}, {"", ""}, {"-1", ""}};
    for (const auto& c : casi) {
        QString chiesto;
        const auto t = TrovaArticolo("A", OrdineRicerca::Chiave, [&](const QString& chiave) {
            chiesto = chiave;
            return c.scelta;
        });
        // The callback receives the text typed, showing the key matching several articles is what
        // triggers the question.
        EXPECT_EQ(chiesto, "A");
        EXPECT_EQ(t ? t->articolo.Codice : QString(), c.codice);
    }
}

TEST_F(Ricerca, WhatALookupFoundIsForgottenByANewConnection)
{
    ASSERT_TRUE(TrovaArticolo("ABI0001", OrdineRicerca::Chiave));
    EXPECT_EQ(ArticoliTrovati(), QStringList({"ABI0001"}));
    // Reopening the connection on the same session clears the list.
    ASSERT_EQ(ApriConnessione(sessione()), QString());
    EXPECT_TRUE(ArticoliTrovati().isEmpty());
}

} // namespace
