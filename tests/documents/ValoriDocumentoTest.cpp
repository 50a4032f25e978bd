/*
 * Saves documents through the test shop and checks what each leaves in the database: the entry in
 * PrimaN, the total in IntRic, the open balance of the customer and the stock of the one article.
 * The fixture seeds that article and a customer. Its helpers build lines and documents and read
 * back the credit and debit of a saved one. Each test saves and then reads the tables back with
 * plain SQL.
 */
#include "tests/support/StampaQt.h"
#include "accounts/PrimaNota.h"
#include "core/Limiti.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"
#include "tests/support/NegozioDiProva.h"

namespace {

Money euro(const char* testo)
{
    // The parse result is dereferenced without a check, so every literal passed here must be a
    // valid amount with a decimal comma, as in "6,8325".
    return *Money::parse(QString::fromLatin1(testo));
}

const QString Cliente = QStringLiteral("ROSSI & FIGLI");

// What a saved document puts in the book, in the register and in stock.
class ValoriDocumento : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        sessione().SiglaPV = QStringLiteral("01");
        sessione().DataLavoro = QDate(2026, 12, 14);
        // The article starts with a quantity of 20, and the bounds test checks that it is still 20
        // after the refused saves.
        Inserisci("anag", {{"Codice", "CALZE"}, {"Descrizione", "Calze corte"}, {"Iva", 22}, {"Qta", 20}}, "CodBarre");
        Inserisci("Clienti", {{"Tipo", "C"}, {"Nominativo", Cliente}});
    }

    static RigaDocumento calze(double qta, const char* valore)
    {
        RigaDocumento r;
        r.CodP = "CALZE";
        r.DesP = "Calze corte";
        r.UM = "PZ";
        r.QtaP = qta;
        r.PrezzoP = euro("5");
        // The total is given apart from quantity × price, so a test can pass an unrounded value
        // such as 6,8325 for 3 pieces.
        r.TotP = euro(valore);
        r.Aiva = 22;
        return r;
    }

    static Documento documento(int tipo, QList<RigaDocumento> righe, const char* acconto = "0")
    {
        Documento d;
        // The type is looked up by its number and dereferenced without a check; 4, 7 and 13 are
        // the only numbers used here.
        d.tipo = *TipoDocumentoNumero(tipo);
        d.testata.Ditta = Cliente;
        d.testata.DatDoc = QDate(2026, 12, 10);
        d.testata.Acconto = euro(acconto);
        d.righe = righe;
        return d;
    }

    static std::pair<Money, Money> voce(const Documento& d)
    {
        const auto r = PrimaRiga("SELECT Credito, Debito FROM PrimaN WHERE NrDoc = ? AND TipoIn = ?",
                                 {d.riferimento(), d.tipo.titolo});
        // A missing entry fails the test but returns two empty amounts, so the comparison that
        // follows still runs.
        EXPECT_TRUE(r);
        return r ? std::pair{Money::fromDb(r->value(0)), Money::fromDb(r->value(1))} : std::pair<Money, Money>{};
    }
};

} // namespace

// An invoice raises what the customer owes by its total less the deposit; a credit note lowers
// it. Both in cents, as the document's summary adds up.
TEST_F(ValoriDocumento, TheFirstNoteGetsTheTotalTheDepositAndTheRightSide)
{
    Documento fattura = documento(4, {calze(3, "6,8325")}, "2,50");
    ASSERT_EQ(Salva(fattura, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    // Credit holds the total rounded to cents (6,8325 → 6,83), and debit holds the deposit.
    EXPECT_EQ(voce(fattura), std::pair(euro("6,83"), euro("2,50")));

    Documento nota = documento(7, {calze(1, "5")});
    ASSERT_EQ(Salva(nota, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(voce(nota), std::pair(Money(), euro("5")));

    const QList<PartitaAperta> partite = PartiteAperte({}, {});
    ASSERT_EQ(partite.size(), 1);
    EXPECT_EQ(partite[0].totali.saldo(), euro("-0,67")); // (6,83 - 0) - (2,50 + 5,00 - 0)

    // saved again, the entry stays one and on its side
    ASSERT_EQ(Salva(nota, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(voce(nota), std::pair(Money(), euro("5")));
    // There is one row per document: the second save of the note replaced its entry instead of
    // adding a third.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM PrimaN").toInt(), 2);
}

TEST_F(ValoriDocumento, ARentalBillSavedAgainKeepsItsAmount)
{
    Documento d = documento(13, {});
    LetturaNoleggio l;
    l.DataLettura = QDate(2026, 12, 1);
    l.Periodo = "M";
    l.prima = {euro("100"), 0, 0, 0, 0, Money(), Money(), 0, 0};
    l.seconda = {euro("10"), 0, 0, 500, 0, euro("0,015"), Money(), 0, 0};
    d.noleggio = l;
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(d.totali().totale, euro("117,50")); // 100 + 10 + 500 × 0,015
    Documento ancora = *Apri(d.testata.ID);
    // The unit cost has three decimals. Rounded to 0,02 it would give 500 × 0,02 = 10,00 and a
    // total of 120,00, so it must come back from the database unchanged.
    EXPECT_EQ(ancora.noleggio->seconda.CostoB, euro("0,015"));
    ASSERT_EQ(Salva(ancora, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(ancora.totali().totale, euro("117,50"));
    EXPECT_EQ(Money::fromDb(Valore("SELECT Totale FROM IntRic WHERE ID = ?", {d.testata.ID})), euro("117,50"));
}

// A quantity or an amount beyond the bounds is refused before anything is written.
TEST_F(ValoriDocumento, ASaveBeyondTheBoundsWritesNothing)
{
    // A 13-digit quantity, far above any real count of pieces.
    RigaDocumento scansione = calze(8001234567890, "0");
    RigaDocumento enorme = calze(1000, "0");
    // 10^12 euro per piece, times 1000 pieces.
    enorme.PrezzoP = Money::fromEuro(1000000000000);
    for (const RigaDocumento& r : {scansione, enorme}) {
        Documento d = documento(4, {calze(1, "5"), r});
        EXPECT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::FuoriLimite);
        EXPECT_FALSE(d.fuoriLimite().isEmpty());
        // Saving as a draft returns no result here; it throws instead.
        EXPECT_THROW(SalvaBozza(d), ImportoFuoriLimite);
    }
    // None of the four tables was written, not even for the valid first line of each document.
    for (const char* tabella : {"IntRic", "CorpoR", "PrimaN", "movimenti"})
        EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabella)).toInt(), 0) << tabella;
    EXPECT_EQ(Valore("SELECT Qta FROM anag WHERE Codice = 'CALZE'").toInt(), 20);
}
