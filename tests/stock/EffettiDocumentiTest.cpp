/*
 * Each kind of sales document is saved, recalculated and undone in turn, checking that all three
 * change stock the same way. SetUp builds a shop 01 with orders warehouse 03, a sweater variant
 * bought 10 times and a client. documento builds a one-row document of a given type number. stock
 * reads the article counters plus the variant's stock in stores 01 and 03. The table of cases
 * states, per document type, the change each counter must show. A second test checks that undoing
 * a list of register rows is refused as a whole when any of them belongs to a document.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"
#include "documents/Documento.h"
#include "stock/AnnullaMovimento.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"
#include "stock/Ricalcolo.h"
#include "tests/support/NegozioDiProva.h"

#include <QSqlQuery>

namespace {

// Every kind of document posts its rows, the recalculation counts them and the undo gives them
// back by one rule: what each kind does to stock, written here from what the shop expects of it.
class EffettiDocumenti : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // The shop's own store is 01 and goods on order go to 03. The two stores read by stock()
        // match these.
        sessione().SiglaPV = QStringLiteral("01");
        sessione().MagazzinoOrdini = QStringLiteral("03");
        // The working date is later than both the purchase (1 December) and the documents (10
        // December).
        sessione().DataLavoro = QDate(2026, 12, 14);
        Inserisci("anag", {{"Codice", "MAGLIA"}, {"Descrizione", "Maglia"}, {"Iva", 22}, {"TabTag", "TGL"}}, "CodBarre");
        blu = creaVariante("MAGLIA", 1, "M", 0, "BLU");
        Movimento carico;
        carico.Tipo = "ACQUISTO";
        carico.NR = "CARICO";
        carico.Data = QDate(2026, 12, 1);
        carico.CodArt = "MAGLIA";
        carico.CodBarre = blu;
        carico.Tgl = "M";
        carico.Qta = 10;
        carico.OrigPV = carico.PuntoV = "01";
        // The purchase of 10 pieces gives every document's two-piece row stock to take from.
        RegistraMovimento(carico);
        Inserisci("Clienti", {{"Tipo", "C"}, {"Nominativo", "ROSSI"}});
    }

    // Builds a document of type number tipo, for a supplier when fornitore is set, with a single
    // row of two blue M sweaters at 30 euro each. Ricalcola fills in the totals before it is
    // returned.
    Documento documento(int tipo, bool fornitore) const
    {
        Documento d;
        // The type is dereferenced unchecked, so every number in the case table must be a known
        // document type.
        d.tipo = *TipoDocumentoNumero(tipo, fornitore);
        d.testata.Ditta = "ROSSI";
        d.testata.DatDoc = QDate(2026, 12, 10);
        RigaDocumento r;
        r.CodP = "MAGLIA";
        r.DesP = "Maglia";
        r.UM = "PZ";
        r.QtaP = 2;
        r.PrezzoP = Money::fromEuro(30);
        r.TotP = Money::fromEuro(60);
        r.Aiva = 22;
        r.CBT = QString::number(blu);
        r.TGL = "M";
        r.CLR = "BLU";
        d.righe = {r};
        Ricalcola(d);
        return d;
    }

    // The stock counters and the variant in the shop (01) and in the orders warehouse (03).
    QMap<QString, int> stock()
    {
        QMap<QString, int> s = contatori("MAGLIA");
        s.remove("QtaG"); // the recalculation sets it, postings leave it
        s["MG01"] = giacenza(blu, 1);
        s["MG03"] = giacenza(blu, 3);
        return s;
    }

    // Barcode of the blue M variant, assigned in SetUp and written into every document row.
    qlonglong blu = 0;
};

} // namespace

TEST_F(EffettiDocumenti, PostingRecalculationAndUndoAgreeForEveryKind)
{
    // The effect shared by every kind that sells two pieces out of store 01.
    const QMap<QString, int> vendita = {{"Qta", -2}, {"QtaV", 2}, {"MG01", -2}};
    const struct {
        const char* caso;
        int tipo;
        bool fornitore;
        bool scarica; // a quote's goods leave stock when it is discharged
        QMap<QString, int> effetto;
    } casi[] = {
        {"preventivo", 0, false, false, {}},
        {"preventivo scaricato", 0, false, true, vendita},
        {"scontrino", 2, false, false, vendita},
        {"ddt a cliente", 3, false, false, vendita},
        {"ddt a fornitore: reso, non venduto", 3, true, false, {{"Qta", -2}, {"QtaRF", 2}, {"MG01", -2}}},
        {"fattura vendita", 4, false, false, vendita},
        {"ordine: merce ordinata", 5, false, false, {{"QtaO", 2}, {"MG03", 2}}},
        {"nota di consegna", 6, false, false, vendita},
        {"nota di credito: merce rientrata", 7, false, false, {{"Qta", 2}, {"QtaV", -2}, {"QtaRB", 2}, {"MG01", 2}}},
        {"preventivo riparazione", 8, false, false, vendita},
        {"fattura immediata", 9, false, false, vendita},
        {"fattura iva agevolata", 10, false, false, vendita},
        {"fattura differita: la merce l'hanno mossa i ddt", 11, false, false, {}},
        {"noleggio", 13, false, false, {}},
    };
    // Each case ends by undoing its rows, which puts the stock back to prima, so every case starts
    // from the same stock.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const auto prima = stock();
        Documento d = documento(c.tipo, c.fornitore);
        ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
        if (c.scarica)
            ScaricaPreventivo(d);
        auto atteso = prima;
        // Counters the case does not change stay as in prima. A counter missing from prima is
        // inserted at 0 before the change is added.
        for (auto [nome, cambio] : c.effetto.asKeyValueRange())
            atteso[nome] += cambio;
        EXPECT_EQ(stock(), atteso);

        // The register accounts for what the document did.
        RicalcolaGiacenze();
        EXPECT_EQ(stock(), atteso);

        // Its rows are the document's: the register browser leaves them to it.
        QList<qlonglong> righe;
        for (QSqlQuery q = Esegui("SELECT ID FROM movimenti WHERE NR = ?", {d.riferimento()}); q.next();)
            righe << q.value(0).toLongLong();
        // Every row of a saved document is refused one by one. The refusal names the document by
        // its reference and its 10/12/2026 date, and the stock does not move.
        for (const qlonglong id : righe) {
            const Annullamento a = AnnullaMovimento(id);
            EXPECT_EQ(a.esito, EsitoAnnullamento::DiUnDocumento);
            EXPECT_TRUE(a.documento.contains(d.riferimento())) << qPrintable(a.documento);
            EXPECT_TRUE(a.documento.contains("10/12/2026")) << qPrintable(a.documento);
        }
        EXPECT_EQ(stock(), atteso);

        // Rows whose document is gone (an old archive's) are undone alone, exactly.
        Esegui("DELETE FROM IntRic");
        // For the kinds that post nothing the list is empty and zero rows must be undone.
        EXPECT_EQ(AnnullaMovimenti(righe).annullati, righe.size());
        EXPECT_EQ(stock(), prima);
        Esegui("DELETE FROM CorpoR");
    }
}

TEST_F(EffettiDocumenti, ListDeletionIsRefusedWholeWhenARowIsADocuments)
{
    // Type 4 is the sales invoice, whose description the refusal below must carry.
    Documento d = documento(4, false);
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    const auto dopo = stock();
    QList<qlonglong> tutte;
    // The list holds the purchase from SetUp as well as the invoice rows.
    for (QSqlQuery q = Esegui("SELECT ID FROM movimenti ORDER BY ID"); q.next();)
        tutte << q.value(0).toLongLong();
    const Annullamento a = AnnullaMovimenti(tutte);
    EXPECT_EQ(a.esito, EsitoAnnullamento::DiUnDocumento);
    // One document row in the list refuses the whole list: nothing is undone and the row count
    // stays the same.
    EXPECT_EQ(a.annullati, 0);
    EXPECT_EQ(a.documento, "FATTURA VENDITA 1/FV DEL 10/12/2026");
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), tutte.size());
    EXPECT_EQ(stock(), dopo);
    EXPECT_TRUE(AvvisoMovimentoDiDocumento(a.documento).contains("FATTURA VENDITA 1/FV DEL 10/12/2026"));
}
