/*
 * Exercises saving, reopening, duplicating, deleting and discharging documents, and checks what
 * each step leaves in the stock counters, per-warehouse stock, movements, first-note entries,
 * headers (IntRic) and rows (CorpoR). The fixture loads a small shop: two articles, a blue M
 * variant, opening stock and one customer. documento builds a two-row document totalling 75,00.
 * archivio snapshots every table a save may touch, so a test can check that a refused or failed
 * action left nothing behind. rompi and ripara install and drop a trigger that makes chosen writes
 * fail, and the concurrency tests start the helper program ZEDA_POSTAZIONE_DOCUMENTI as separate
 * workstations.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "core/Testo.h"
#include "documents/ArchivioDocumenti.h"
#include "documents/StampaDocumento.h"
#include "pdf/ApriDocumento.h"
#include "pos/Chiusura.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"
#include "stock/Ricalcolo.h"
#include "tables/Contatori.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/NegozioDiProva.h"

#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <functional>
#include <memory>

namespace {

// Parses a dotted decimal literal into Money; for example, "75.01" is seventy-five euros and one
// cent.
Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

// The apostrophe and the ampersand let the tests check that such text is stored, filtered and
// printed as typed.
const QString Cliente = QStringLiteral("D'ANGELO & FIGLI");

class ArchivioDocumenti : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // Store 01 is where the opening stock is loaded, and warehouse 03 receives the order
        // movement, which is why giacenza(blu, 3) starts at 1.
        sessione().SiglaPV = QStringLiteral("01");
        sessione().MagazzinoOrdini = QStringLiteral("03");
        sessione().DataLavoro = QDate(2026, 12, 14);
        // MAGLIA's TabTag points at this row, which offers the sizes S, M and L; the variant below
        // uses M.
        Esegui("INSERT INTO tagclr (ID, D0, D1, D2) VALUES ('TGL', 'S', 'M', 'L')");
        Inserisci("anag", {{"Codice", "MAGLIA"}, {"Descrizione", "Maglia girocollo"}, {"Iva", 22}, {"TabTag", "TGL"}}, "CodBarre");
        Inserisci("anag", {{"Codice", "CALZE"}, {"Descrizione", "Calze corte"}, {"Iva", 22}}, "CodBarre");
        // The variant's barcode is kept because shirt rows carry it in CBT and giacenza looks
        // stock up by it.
        blu = creaVariante("MAGLIA", 1, "M", 0, "BLU");
        // The stock the register accounts for: 5 blue M here and 5 without a size, 20 socks, 1 on order.
        const auto carica = [this](const char* tipo, const char* codice, int qta, bool taglia) {
            Movimento m;
            m.Tipo = tipo;
            m.NR = "CARICO";
            m.Data = QDate(2026, 12, 1);
            m.CodArt = codice;
            m.Qta = qta;
            m.OrigPV = m.PuntoV = "01";
            if (taglia) {
                m.CodBarre = blu;
                m.Tgl = "M";
                m.Clr = "BLU";
            }
            RegistraMovimento(m);
        };
        // With these postings MAGLIA's Qta starts at 10, CALZE's at 20 and giacenza(blu, 1) at 5;
        // the ORDINE posting leaves Qta at 10.
        carica("ACQUISTO", "MAGLIA", 5, true);
        carica("ACQUISTO", "MAGLIA", 5, false);
        carica("ACQUISTO", "CALZE", 20, false);
        carica("ORDINE", "MAGLIA", 1, true);
        // List 2 is the price list a document built for this customer inherits (NrList 2 later).
        // ContatB and ContatC match the first machine's previous readings in the rental test.
        Inserisci("Clienti", {{"Tipo", "C"}, {"Nominativo", Cliente}, {"Via", "Via dell'Olmo 3"}, {"List", 2},
                              {"ContatB", 10000}, {"ContatC", 2000}});
    }

    // Two blue M shirts at 30,00, so TotP is 60,00.
    RigaDocumento maglia(double qta = 2) const
    {
        RigaDocumento r;
        r.CodP = "MAGLIA";
        r.CodB = "1";
        r.DesP = "Maglia girocollo dell'anno";
        r.UM = "PZ";
        r.QtaP = qta;
        r.PrezzoP = euro("30");
        r.TotP = euro("30").times(qta);
        r.Aiva = 22;
        r.CBT = QString::number(blu);
        r.TGL = "M";
        r.CLR = "BLU";
        r.FORN = "LANIFICIO";
        return r;
    }

    // Three pairs of socks at 5,00, so TotP is 15,00, with no variant.
    RigaDocumento calze(double qta = 3) const
    {
        RigaDocumento r;
        r.CodP = "CALZE";
        r.CodB = "2";
        r.DesP = "Calze corte";
        r.UM = "PZ";
        r.QtaP = qta;
        r.PrezzoP = euro("5");
        r.TotP = euro("5").times(qta);
        r.Aiva = 22;
        return r;
    }

    // The totals are recalculated before returning so a freshly built document is already
    // consistent: 60 + 15 = 75,00 of goods.
    Documento documento(int tipo, bool fornitore = false) const
    {
        Documento d;
        d.tipo = *TipoDocumentoNumero(tipo, fornitore);
        d.testata.Ditta = Cliente;
        d.testata.DatDoc = QDate(2026, 12, 10);
        d.righe = {maglia(), calze()};
        Ricalcola(d);
        return d;
    }

    // The ID column is left out, matched case-insensitively, so snapshots compare content and not
    // generated keys. A row prints as "Field=value|Field=value".
    static QStringList tabella(const QString& nome, const QString& ordine = QStringLiteral("ID"))
    {
        QStringList righe;
        for (QSqlQuery q = Esegui(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(nome, ordine)); q.next();) {
            QStringList campi;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i).compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
                    campi << r.fieldName(i) + u'=' + r.value(i).toString();
            righe << campi.join(u'|');
        }
        return righe;
    }

    // Everything a save, a delete or a discharge may touch.
    static QStringList archivio()
    {
        QStringList a;
        for (const char* t : {"anag", "TabTag", "movimenti", "PrimaN", "IntRic", "CorpoR", "Noleggi", "NumDoc", "Clienti"})
            a << QString::fromLatin1(t) << tabella(QString::fromLatin1(t), QStringLiteral("1"));
        return a;
    }

    static int conta(const char* sql, const QVariantList& valori = {})
    {
        return Valore(QString::fromLatin1(sql), valori).toInt();
    }

    // Creates a trigger named "rotto" that aborts any matching row write with "disco pieno".
    // Postgres needs a plpgsql function for this, while SQLite raises in the trigger body. Because
    // the name is fixed, ripara must run before rompi is called again.
    void rompi(const char* tabella, const char* evento, const char* condizione)
    {
        const QString t = QString::fromLatin1(tabella), e = QString::fromLatin1(evento), c = QString::fromLatin1(condizione);
        if (suPostgres()) {
            Esegui("CREATE OR REPLACE FUNCTION rifiuta() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disco pieno'; END $$ LANGUAGE plpgsql");
            Esegui(QStringLiteral("CREATE TRIGGER rotto BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION rifiuta()")
                       .arg(e, t, c));
        } else {
            Esegui(QStringLiteral("CREATE TRIGGER rotto BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'disco pieno'); END")
                       .arg(e, t, c));
        }
    }

    void ripara(const char* tabella)
    {
        // SQLite trigger names are unique per database, so there the drop needs no table; Postgres
        // needs the table the trigger sits on.
        Esegui(suPostgres() ? QStringLiteral("DROP TRIGGER rotto ON %1").arg(QString::fromLatin1(tabella))
                            : QStringLiteral("DROP TRIGGER rotto"));
    }

    qlonglong blu = 0;
};

} // namespace

TEST_F(ArchivioDocumenti, ANewSalesInvoiceAndTheSameSavedAgain)
{
    // Type 4 is the sales invoice, which both moves stock and writes a first-note entry.
    Documento d = documento(4);
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);

    EXPECT_EQ(d.testata.NrDoc, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IntRic"), 1);
    // CorpoR's NrDoc holds the header's ID, not the document number.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorpoR WHERE NrDoc = ? AND Tipo = 'FATTURA VENDITA'", {QString::number(d.testata.ID)}), 2);
    const auto voce = PrimaRiga("SELECT NrDoc, TipoIn, Ditta, Credito FROM PrimaN");
    ASSERT_TRUE(voce);
    EXPECT_EQ(voce->value(0).toString(), "1/FV");
    EXPECT_EQ(voce->value(1).toString(), "FATTURA VENDITA");
    EXPECT_EQ(voce->value(2).toString(), Cliente);
    // 75,00 of goods at 22 %: taxable 61,48 and its VAT 13,53, the invoice's total in cents
    EXPECT_EQ(Money::fromDb(voce->value(3)), euro("75.01"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR = '1/FV' AND Tipo = 'FATTURA VENDITA'"), 2);
    // 10 − 2 shirts = 8 and 20 − 3 socks = 17, and the blue M column at store 01 goes from 5 to 3.
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 8);
    EXPECT_EQ(contatori("MAGLIA")["QtaV"], 2);
    EXPECT_EQ(contatori("CALZE")["Qta"], 17);
    EXPECT_EQ(giacenza(blu, 1), 3);
    // What was typed is kept as typed, apostrophes included.
    EXPECT_EQ(Valore("SELECT DesP FROM CorpoR ORDER BY ID").toString(), "Maglia girocollo dell'anno");
    // Every row comes back from the save with its database ID, and none is marked as discharged.
    EXPECT_TRUE(std::all_of(d.righe.cbegin(), d.righe.cend(), [](const RigaDocumento& r) { return !r.Scaricato && r.ID; }));
    EXPECT_EQ(d.totali().totale, euro("75.01"));

    // Saved again as it was opened, twice: stock, movements and first note stay as they were.
    const QStringList prima = archivio();
    // Two saves in a row prove the first resave leaves nothing for the second to move.
    for (int volta = 0; volta < 2; ++volta) {
        Documento riaperto = *Apri(d.testata.ID);
        ASSERT_EQ(Salva(riaperto, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    }
    QStringList dopo = archivio();
    EXPECT_EQ(dopo, prima);

    // Recounting the register gives the stock the documents left.
    const auto stock = [this] {
        auto maglia = contatori("MAGLIA"), calze = contatori("CALZE");
        maglia.remove("QtaG"); // the recalculation sets it, postings leave it
        calze.remove("QtaG");
        return std::tuple(maglia, calze, giacenza(blu, 1), giacenza(blu, 3));
    };
    const auto lasciato = stock();
    // The recount is compared with what the postings left, so the two ways of keeping stock must
    // agree.
    RicalcolaGiacenze();
    EXPECT_EQ(stock(), lasciato);
}

TEST_F(ArchivioDocumenti, WhatEachKindWritesAndItsDeletionTakesBack)
{
    const struct {
        int tipo;
        bool fornitore;
        const char* nr;
        // The first-note reason is empty when the type writes no entry.
        const char* voce; // the first-note reason, empty when there is none
        // conti holds the expected change to each counter of MAGLIA, while mg1 and mg3 are the
        // changes to the blue M stock at stores 1 and 3.
        QMap<QString, int> conti; // on MAGLIA
        int mg1;
        int mg3;
    } casi[] = {
        {0, false, "1/PR", "", {}, 0, 0},
        {2, false, "1/SC", "SCONTRINO", {{"Qta", -2}, {"QtaV", 2}}, -2, 0},
        {3, false, "1/DD", "", {{"Qta", -2}, {"QtaV", 2}}, -2, 0},
        {3, true, "2/DF", "", {{"Qta", -2}, {"QtaRF", 2}}, -2, 0},
        {5, false, "1/OR", "", {{"QtaO", 2}}, 0, 2},
        {6, false, "1/CO", "", {{"Qta", -2}, {"QtaV", 2}}, -2, 0},
        {7, false, "1/NC", "NOTA CREDITO", {{"Qta", 2}, {"QtaV", -2}, {"QtaRB", 2}}, 2, 0},
        {8, false, "1/RI", "", {{"Qta", -2}, {"QtaV", 2}}, -2, 0},
        {10, false, "1/PC", "FT IVA AG.", {{"Qta", -2}, {"QtaV", 2}}, -2, 0},
        {4, false, "1/FV", "FATTURA VENDITA", {{"Qta", -2}, {"QtaV", 2}}, -2, 0},
        {11, false, "2/FD", "FATTURA DIFFERITA", {}, 0, 0}, // the invoices' series
        {13, false, "1/NO", "NOLEGGIO", {}, 0, 0},
    };
    // "anag" is at position 0, so the length equals the position of "movimenti" and the slice
    // covers the anag and TabTag rows.
    const QStringList inizio = archivio().mid(archivio().indexOf("anag"), archivio().indexOf("movimenti"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nr);
        const auto primaConti = contatori("MAGLIA");
        const int primaMg1 = giacenza(blu, 1), primaMg3 = giacenza(blu, 3);
        Documento d = documento(c.tipo, c.fornitore);
        ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
        EXPECT_EQ(d.riferimento(), c.nr);
        const bool magazzino = d.tipo.magazzino;
        // Only types whose magazzino flag is set write movements, one per row.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR = ? AND Tipo = ?", {c.nr, d.tipo.tipo}), magazzino ? 2 : 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM PrimaN WHERE NrDoc = ? AND TipoIn = ?", {c.nr, c.voce}), *c.voce ? 1 : 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM PrimaN"), *c.voce ? 1 : 0);
        auto attesi = primaConti;
        for (auto [nome, cambio] : c.conti.asKeyValueRange())
            attesi[nome] += cambio;
        // QtaG is excluded from the expected changes and held at its previous value.
        attesi["QtaG"] = primaConti["QtaG"];
        EXPECT_EQ(contatori("MAGLIA"), attesi);
        EXPECT_EQ(giacenza(blu, 1), primaMg1 + c.mg1);
        EXPECT_EQ(giacenza(blu, 3), primaMg3 + c.mg3);

        // Each deletion must restore the counters, the stock and every table to the state before
        // the save, so every case starts from the same stock.
        EXPECT_TRUE(Elimina(d));
        EXPECT_EQ(contatori("MAGLIA"), primaConti);
        EXPECT_EQ(giacenza(blu, 1), primaMg1);
        EXPECT_EQ(giacenza(blu, 3), primaMg3);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR <> 'CARICO'"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM PrimaN"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CorpoR"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM IntRic"), 0);
    }
    EXPECT_EQ(archivio().mid(archivio().indexOf("anag"), archivio().indexOf("movimenti")), inizio);
    // Deleting a document that was never saved reports false.
    EXPECT_FALSE(Elimina(documento(4)));
}

TEST_F(ArchivioDocumenti, AQuoteLeavesStockAloneUntilItsDischargeOnceOnly)
{
    Documento d = documento(0);
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    // The quote is saved but Qta stays at 10 and no movement appears.
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR <> 'CARICO'"), 0);

    // The second discharge must change nothing: still 8 shirts, 17 socks and two movements.
    for (int volta = 0; volta < 2; ++volta) {
        ScaricaPreventivo(d);
        EXPECT_EQ(contatori("MAGLIA")["Qta"], 8);
        EXPECT_EQ(contatori("CALZE")["Qta"], 17);
        EXPECT_EQ(giacenza(blu, 1), 3);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR = '1/PR' AND Tipo = 'PREVENTIVO'"), 2);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CorpoR WHERE Scaricato <> 0"), 2);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PrimaN"), 0);

    // A discharge stays a discharge: the quote still on screen saved again, twice (a telephone
    // number corrected), moves nothing and keeps its movement rows.
    d.testata.Tel = "0612345";
    // Resaving the discharged quote must neither undo the discharge nor post it again.
    for (int volta = 0; volta < 2; ++volta) {
        ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
        EXPECT_EQ(contatori("MAGLIA")["Qta"], 8);
        EXPECT_EQ(contatori("CALZE")["Qta"], 17);
        EXPECT_EQ(giacenza(blu, 1), 3);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR = '1/PR' AND Tipo = 'PREVENTIVO'"), 2);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CorpoR WHERE Scaricato <> 0"), 2);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IntRic WHERE Tel = '0612345'"), 1);

    // Its rows changed: only the difference moves (the socks come back, one more shirt leaves).
    Documento riaperto = *Apri(d.testata.ID);
    riaperto.righe.removeLast();
    // Against the discharge, the socks' 3 come back (17 → 20) and one more shirt leaves (8 → 7),
    // so only one movement row remains, with Qta 3.
    riaperto.righe[0].QtaP = 3;
    ASSERT_EQ(Salva(riaperto, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 7);
    EXPECT_EQ(contatori("CALZE")["Qta"], 20);
    EXPECT_EQ(giacenza(blu, 1), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR = '1/PR' AND Qta = 3"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR <> 'CARICO'"), 1);
    // The rows are already discharged, so this discharge moves nothing.
    ScaricaPreventivo(riaperto);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 7);
    // Deleting a discharged quote returns all its goods: 10 shirts, 20 socks and 5 at store 01.
    EXPECT_TRUE(Elimina(riaperto));
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
    EXPECT_EQ(contatori("CALZE")["Qta"], 20);
    EXPECT_EQ(giacenza(blu, 1), 5);

    // A quote never discharged stays out of stock however often it is saved.
    Documento nuovo = documento(0);
    for (int volta = 0; volta < 2; ++volta)
        ASSERT_EQ(Salva(nuovo, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorpoR WHERE Scaricato <> 0"), 0);
}

TEST_F(ArchivioDocumenti, RowsSoldAtTheTillMoveNothingAndAreNotRegisteredTwice)
{
    Documento d = documento(4);
    // The shirt row is marked as already sold and discharged at the till, so only the socks should
    // post.
    d.righe[0].Scaricato = d.righe[0].DaCassa = true;
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
    EXPECT_EQ(contatori("CALZE")["Qta"], 17);
    // The single movement is the socks': shirts stay at 10 while socks drop to 17.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR <> 'CARICO'"), 1);
    EXPECT_TRUE(d.righe[0].DaCassa);

    Documento riaperto = *Apri(d.testata.ID);
    EXPECT_TRUE(riaperto.righe[0].Scaricato);
    EXPECT_FALSE(riaperto.righe[1].Scaricato);
    const QStringList prima = archivio();
    ASSERT_EQ(Salva(riaperto, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    // Reopened and resaved, the till-flagged row keeps its flag and the archive is unchanged.
    EXPECT_EQ(archivio(), prima);
    EXPECT_TRUE(Elimina(riaperto));
    // Deletion returns only what the document moved: the socks go back to 20 and the shirts stay
    // at 10.
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
    EXPECT_EQ(contatori("CALZE")["Qta"], 20);
}

TEST_F(ArchivioDocumenti, AFailureHalfwayLeavesTheArchiveAndTheDocumentAsBefore)
{
    // A new invoice: the second movement row cannot be written.
    Documento d = documento(4);
    // Rows post MAGLIA first in the document, so this trigger fails on the second movement after
    // the first one has been written.
    rompi("movimenti", "INSERT", "NEW.CodArt = 'CALZE'");
    QStringList prima = archivio();
    const Documento copia = d;
    EXPECT_THROW(Salva(d, sessione().DataLavoro), ErroreDatabase);
    EXPECT_EQ(archivio(), prima);
    // After the failure the document in memory still has no number and keeps its earlier ID, so
    // the retry below is treated as a new save.
    EXPECT_EQ(d.testata.NrDoc, 0);
    EXPECT_EQ(d.testata.ID, copia.testata.ID);
    EXPECT_EQ(d.righe.size(), 2);
    ripara("movimenti");
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    // The failed attempt did not use up a number: the retry still gets 1.
    EXPECT_EQ(d.testata.NrDoc, 1);

    // The stored invoice changed: its old rows are given back, then the new ones fail.
    Documento modificato = *Apri(d.testata.ID);
    modificato.righe[1].QtaP = 5;
    rompi("movimenti", "INSERT", "NEW.CodArt = 'CALZE'");
    prima = archivio();
    // The old rows' reversal and the failing new rows must both be undone, so the archive matches
    // the snapshot.
    EXPECT_THROW(Salva(modificato, sessione().DataLavoro), ErroreDatabase);
    EXPECT_EQ(archivio(), prima);
    // The user's edit survives the failure in memory.
    EXPECT_EQ(modificato.righe[1].QtaP, 5);
    ripara("movimenti");

    // The deletion fails on its last step.
    rompi("IntRic", "DELETE", "OLD.Ditta <> ''");
    EXPECT_THROW(Elimina(modificato), ErroreDatabase);
    EXPECT_EQ(archivio(), prima);
    ripara("IntRic");

    // A quote's discharge fails on its second row.
    Documento preventivo = documento(0);
    ASSERT_EQ(Salva(preventivo, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    rompi("movimenti", "INSERT", "NEW.CodArt = 'CALZE'");
    prima = archivio();
    // The discharge fails on the socks' movement, and the shirts' movement must be rolled back
    // with it.
    EXPECT_THROW(ScaricaPreventivo(preventivo), ErroreDatabase);
    EXPECT_EQ(archivio(), prima);
    ripara("movimenti");
    ScaricaPreventivo(preventivo);
    // After the repair the discharge goes through once: 20 − 3 socks.
    EXPECT_EQ(contatori("CALZE")["Qta"], 17 - 3);
}

TEST_F(ArchivioDocumenti, NoCustomerNoSave)
{
    Documento d = documento(4);
    // A name of blanks counts as no name.
    d.testata.Ditta = "   ";
    const QStringList prima = archivio();
    EXPECT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::SenzaIntestazione);
    EXPECT_EQ(archivio(), prima);
    // The refusal writes nothing and comes with this exact warning text.
    EXPECT_EQ(AvvisoSenzaIntestazione, "INTESTAZIONE NON TROVATA, NON E' POSSIBILE SALVARE IL DOCUMENTO");
}

TEST_F(ArchivioDocumenti, TheHeaderIsStoredAsTheOfficeTypedIt)
{
    Documento d = documento(8);
    TestataDocumento& h = d.testata;
    // 60 characters go in and 50 are read back.
    h.Via = QString(60, u'V');
    // Examples of the header's normalisation: " 301 " reads back as "301  ", an empty OraTra as
    // "00:00" and "9:05" as "09:05".
    h.Cap = " 301 ";
    h.Dest = "Magazzino dell'Est";
    h.Aliq = 5;
    h.Spese = euro("7.50");
    h.Acconto = euro("20");
    h.OraTra = "";
    h.Ora = "9:05";
    h.DtPrev = QDate(2026, 12, 20);
    h.Pronto = h.GARANZIA = h.Recupero = true;
    h.Opzion2 = "X";
    // The free socks drop out of the total, so 60 less 5 % is 57,00, plus 7,50 of expenses makes
    // 64,50.
    d.righe[1].Omaggio = true;
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    const auto r = PrimaRiga("SELECT Via, Cap, OraTra, Ora, DtPrev, DtRes, Pronto, Esterno, GARANZIA, Recupero, Opzion2, "
                             "Totale, Importo, Dest FROM IntRic");
    EXPECT_EQ(r->value(0).toString(), QString(50, u'V'));
    EXPECT_EQ(r->value(1).toString(), "301  ");
    EXPECT_EQ(r->value(2).toString(), "00:00");
    EXPECT_EQ(r->value(3).toString(), "09:05");
    EXPECT_EQ(r->value(4).toDate(), QDate(2026, 12, 20));
    EXPECT_TRUE(r->value(5).isNull());
    // Pronto was set, so its column is non-zero, while Esterno stays 0.
    EXPECT_NE(r->value(6).toInt(), 0);
    EXPECT_EQ(r->value(7).toInt(), 0);
    EXPECT_EQ(r->value(10).toString(), "X");
    EXPECT_EQ(Money::fromDb(r->value(11)), euro("64.50")); // 60 less 5 %, plus 7,50
    // Importo is the total less the deposit: 64,50 − 20,00 = 44,50.
    EXPECT_EQ(Money::fromDb(r->value(12)), euro("44.50"));
    EXPECT_EQ(r->value(13).toString(), "Magazzino dell'Est");
    EXPECT_EQ(Valore("SELECT Omaggio FROM CorpoR ORDER BY ID DESC").toString(), "1");

    const Documento letto = *Apri(d.testata.ID);
    EXPECT_EQ(letto.tipo.numero, 8);
    EXPECT_EQ(letto.testata.Via, QString(50, u'V'));
    EXPECT_TRUE(letto.testata.GARANZIA);
    // Salvataggio reads back false on a freshly opened document.
    EXPECT_FALSE(letto.testata.Salvataggio);
    EXPECT_TRUE(letto.righe[1].Omaggio);
    EXPECT_EQ(letto.totali().totale, euro("64.50"));
    EXPECT_EQ(ApriNumero(*TipoDocumentoNumero(8), 1)->testata.ID, d.testata.ID);
    // Lookup by number is per type: repair quote 1 is found, but there is no sales invoice 1.
    EXPECT_FALSE(ApriNumero(*TipoDocumentoNumero(4), 1));
}

TEST_F(ArchivioDocumenti, ADuplicateIsANewDocumentWithItsOwnNumberStockAndEntry)
{
    Documento d = documento(4);
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    Documento copia = d;
    // The duplicate counts as new and carries the new date; its number is not yet taken.
    Duplica(copia, QDate(2026, 12, 14));
    EXPECT_TRUE(copia.nuovo());
    EXPECT_EQ(LeggiContatore(4), 1); // the number is taken by the save, not before
    ASSERT_EQ(Salva(copia, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(copia.testata.NrDoc, 2);
    EXPECT_NE(copia.testata.ID, d.testata.ID);
    EXPECT_EQ(copia.testata.DatDoc, QDate(2026, 12, 14));
    // Each of the two saved invoices took 2 shirts: 10 − 2 − 2 = 6.
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 6);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PrimaN"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR = '2/FV'"), 2);
}

TEST_F(ArchivioDocumenti, ARentalBillWithTwoMachines)
{
    Documento d = documento(13);
    LetturaNoleggio l;
    l.DataLettura = QDate(2026, 12, 1);
    l.Periodo = "M";
    // The counts in the sum below match these readings: 13500 − 10000 less 3000 gives 500, 2300 −
    // 2000 less 200 gives 100, and 1300 − 100 less 1000 gives 200 on the second machine.
    l.prima = {euro("80"), 10000, 2000, 13500, 2300, euro("0.012"), euro("0.08"), 3000, 200};
    l.seconda = {euro("40"), 100, 0, 1300, 0, euro("0.01"), Money(), 1000, 0};
    d.noleggio = l;
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    QStringList descrizioni;
    for (const RigaDocumento& r : d.righe)
        descrizioni << r.DesP;
    // The save generates three rows per machine in place of the two article rows.
    EXPECT_EQ(descrizioni, QStringList({"CANONE", "ECCEDENZA B/N", "ECCEDENZA CLR", "CANONE", "ECCEDENZA B/N", "ECCEDENZA CLR"}));
    // 80 + 500 × 0,012 + 100 × 0,08 + 40 + 200 × 0,01 = 136,00: taxable 111,48 and VAT 24,53
    EXPECT_EQ(d.totali().totale, euro("136.01"));
    // A rental bill moves no stock.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR <> 'CARICO'"), 0);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
    // Noleggi is keyed to the header by its ID, like CorpoR.
    const auto n = PrimaRiga("SELECT NrDoc, Cliente, ContNewB, CostoB, CostoB1, Canon1, ContNewB1 FROM Noleggi");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->value(0).toString(), QString::number(d.testata.ID));
    EXPECT_EQ(n->value(1).toString(), Cliente);
    EXPECT_EQ(n->value(2).toInt(), 13500);
    // Per-copy costs are stored as text with a decimal comma and four decimals.
    EXPECT_EQ(n->value(3).toString(), "0,0120"); // per-copy costs to the ten-thousandth
    EXPECT_EQ(n->value(4).toString(), "0,0100");
    EXPECT_EQ(Money::fromDb(n->value(5)), euro("40"));
    EXPECT_EQ(n->value(6).toInt(), 1300);
    // The customer's counters are updated to the new readings, so the next bill starts from them.
    const auto c = PrimaRiga("SELECT DataLettura, ContatB, ContatC, ContatB1 FROM Clienti WHERE Nominativo = ?", {Cliente});
    EXPECT_EQ(c->value(0).toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(c->value(1).toInt(), 13500);
    EXPECT_EQ(c->value(2).toInt(), 2300);
    EXPECT_EQ(c->value(3).toInt(), 1300);

    const Documento letto = *Apri(d.testata.ID);
    ASSERT_TRUE(letto.noleggio);
    EXPECT_EQ(letto.noleggio->prima.CostoB, euro("0.012"));
    EXPECT_EQ(letto.noleggio->seconda.ContNewB, 1300);
    Documento ancora = letto;
    ASSERT_EQ(Salva(ancora, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    // Resaving keeps one Noleggi row and six rows instead of adding more.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Noleggi"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CorpoR"), 6);
    EXPECT_EQ(ancora.totali().totale, euro("136.01"));
}

TEST_F(ArchivioDocumenti, TheListFiltersByTextRepairsOutsideAndDates)
{
    const struct { const char* ditta; const char* citta; QDate data; bool esterno; } documenti[] = {
        {"D'ANGELO & FIGLI", "L'AQUILA", {2026, 11, 30}, false},
        {"BIANCHI", "ROMA", {2026, 12, 5}, true},
        {"ANGELONI 100%", "RIETI", {2026, 12, 12}, false},
    };
    for (const auto& c : documenti) {
        Documento d = documento(8);
        d.testata.Ditta = c.ditta;
        d.testata.Citta = c.citta;
        d.testata.DatDoc = c.data;
        d.testata.Esterno = c.esterno;
        // The filters only look at headers, so these quotes need no rows.
        d.righe.clear();
        ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    }
    const auto ditte = [](const CriteriDocumenti& c) {
        QStringList nomi;
        for (const TestataDocumento& h : ElencoDocumenti(c))
            nomi << h.Ditta;
        return nomi;
    };
    const QString tipo = "PREVENTIVO RIP.";
    // Unfiltered, all three come back in date order.
    EXPECT_EQ(ditte({tipo}), QStringList({"D'ANGELO & FIGLI", "BIANCHI", "ANGELONI 100%"}));
    // Text matching ignores case.
    EXPECT_EQ(ditte({tipo, FiltroDocumenti::Cliente, "angel"}), QStringList({"D'ANGELO & FIGLI", "ANGELONI 100%"}));
    EXPECT_EQ(ditte({tipo, FiltroDocumenti::Cliente, "d'angelo"}), QStringList({"D'ANGELO & FIGLI"}));
    // "%" is matched as a plain character, not a wildcard, so only "ANGELONI 100%" matches.
    EXPECT_EQ(ditte({tipo, FiltroDocumenti::Cliente, "0%"}), QStringList({"ANGELONI 100%"}));
    EXPECT_EQ(ditte({tipo, FiltroDocumenti::Citta, "l'aq"}), QStringList({"D'ANGELO & FIGLI"}));
    // BIANCHI has no "angel" in it yet is listed: this filter picks documents marked Esterno and
    // does not apply the text.
    EXPECT_EQ(ditte({tipo, FiltroDocumenti::InterventiEsterni, "angel"}), QStringList({"BIANCHI"}));
    // Both ends of the range are included: 5 and 12 December are in.
    EXPECT_EQ(ditte({tipo, FiltroDocumenti::Cliente, "", {2026, 12, 1}, {2026, 12, 12}}), QStringList({"BIANCHI", "ANGELONI 100%"}));
    // With no start date, everything up to 5 December inclusive is listed.
    EXPECT_EQ(ditte({tipo, FiltroDocumenti::Cliente, "", {}, {2026, 12, 5}}), QStringList({"D'ANGELO & FIGLI", "BIANCHI"}));
    EXPECT_TRUE(ditte({"FATTURA VENDITA"}).isEmpty());
}

TEST_F(ArchivioDocumenti, WorkstationsSavingInvoicesAtOnceNeverShareANumber)
{
    constexpr int postazioni = 4;
    // Postgres handles 100 invoices per workstation, SQLite 25.
    const int volte = suPostgres() ? 100 : 25;
    std::vector<std::unique_ptr<QProcess>> processi;
    for (int k = 0; k < postazioni; ++k) {
        auto p = std::make_unique<QProcess>();
        // Each helper saves its invoices against the same archive folder and prints one number per
        // line.
        p->start(QStringLiteral(ZEDA_POSTAZIONE_DOCUMENTI), {"--cartella", cartella(), "--fatture", QString::number(volte)});
        processi.push_back(std::move(p));
    }
    QSet<qlonglong> numeri;
    int dati = 0;
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& riga : p->readAllStandardOutput().split('\n'))
            if (!riga.isEmpty()) {
                numeri.insert(riga.toLongLong());
                ++dati;
            }
    }
    EXPECT_EQ(dati, postazioni * volte);
    // Every printed number is distinct, and each one is stored once with its own first-note entry.
    EXPECT_EQ(numeri.size(), postazioni * volte);
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT NrDoc) FROM IntRic"), postazioni * volte);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PrimaN"), postazioni * volte);
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT ID) FROM PrimaN"), postazioni * volte);
    // Each invoice takes one pair of socks, so with 25 per workstation CALZE ends at 20 − 100 =
    // −80.
    EXPECT_EQ(contatori("CALZE")["Qta"], 20 - postazioni * volte);
}

TEST_F(ArchivioDocumenti, AnInvoiceTheTillWroteFromItsCartSavesLikeAnyOther)
{
    Carrello carrello;
    RigaCarrello r;
    r.codice = "MAGLIA";
    r.descrizione = "Maglia girocollo";
    r.quantita = 2;
    r.taglia = "M";
    r.colore = "BLU";
    r.barcode = r.barcodeCella = blu;
    r.listino = euro("30");
    r.percento = 10;
    // 10 % of the 30,00 list price is 3,00 a piece.
    r.sconto = euro("6"); // what the till takes off the line: 2 × 3,00
    r.iva = 22;
    carrello.aggiungi(r);
    // The till writes the invoice and returns its number, but posts no stock.
    const qlonglong numero = CreaDocumentoDaCarrello(carrello, DocumentoCarrello::Fattura, Cliente, {}, QDate(2026, 12, 14));
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10); // the till moved nothing

    std::optional<Documento> d = ApriNumero(*TipoDocumentoNumero(4), numero);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->testata.Ditta, Cliente);
    EXPECT_EQ(d->testata.NrList, 2);
    EXPECT_EQ(d->totali().totale, euro("54")); // 2 × (30 less 3): taxable 44,26, VAT 9,74
    ASSERT_EQ(Salva(*d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    // Saving the till's invoice keeps the number the till gave it, and only now do the 2 shirts
    // leave.
    EXPECT_EQ(d->testata.NrDoc, numero);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IntRic"), 1);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 8);
    EXPECT_EQ(giacenza(blu, 1), 3);
    EXPECT_EQ(Money::fromDb(Valore("SELECT Credito FROM PrimaN WHERE NrDoc = ?", {QStringLiteral("%1/FV").arg(numero)})), euro("54"));
}

TEST_F(ArchivioDocumenti, ASaveElsewhereGivesBackWhereTheGoodsLeftAndMovesOnlyWhatChanged)
{
    Documento d = documento(4);
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(giacenza(blu, 1), 3);

    // Saved again unchanged at store 02's workstation: the shirts go back to 01's column and leave 02's.
    sessione().SiglaPV = QStringLiteral("02");
    Documento altrove = *Apri(d.testata.ID);
    ASSERT_EQ(Salva(altrove, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(giacenza(blu, 1), 5);
    // The two shirts return to store 01 (3 → 5) and leave 02 (0 → −2), while Qta stays at 8.
    EXPECT_EQ(giacenza(blu, 2), -2);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 8);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM movimenti WHERE NR = '1/FV' AND OrigPV = '02'"), 2);

    // One shirt more, the socks dropped: only that moves; deleted at 03's, all comes back to 02.
    sessione().SiglaPV = QStringLiteral("03");
    // The edits are made while the session is at 03, but the save below runs at 02.
    altrove.righe[0].QtaP = 3;
    altrove.righe.removeLast();
    sessione().SiglaPV = QStringLiteral("02");
    ASSERT_EQ(Salva(altrove, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    // Only the extra shirt posts at 02 (−2 → −3), and the socks' 3 come back (CALZE 20).
    EXPECT_EQ(giacenza(blu, 2), -3);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 7);
    EXPECT_EQ(contatori("CALZE")["Qta"], 20);
    const auto registro = [this] { return std::tuple(contatori("MAGLIA")["Qta"], contatori("CALZE")["Qta"], giacenza(blu, 1), giacenza(blu, 2)); };
    const auto lasciato = registro();
    RicalcolaGiacenze();
    EXPECT_EQ(registro(), lasciato);

    sessione().SiglaPV = QStringLiteral("03");
    // Deleted at 03, the goods go back to 02, where they last left: 02 returns to 0 and 03 gains
    // nothing.
    EXPECT_TRUE(Elimina(altrove));
    EXPECT_EQ(giacenza(blu, 1), 5);
    EXPECT_EQ(giacenza(blu, 2), 0);
    EXPECT_EQ(giacenza(blu, 3), 1); // the order in the orders warehouse, untouched
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
}

// Two workstations opened the same stored document; the first one's save, deletion or discharge
// stands, the second one's is refused with the document's name and leaves the archive alone.
TEST_F(ArchivioDocumenti, AChangeMadeElsewhereSinceOpeningIsRefusedNotOverwritten)
{
    // prima runs on the first copy, then seconda on the second copy, which was opened before the
    // first acted and so is out of date.
    const struct {
        const char* caso;
        int tipo;
        std::function<void(Documento&)> prima;
        std::function<void(Documento&)> seconda;
    } casi[] = {
        {"salva, salva", 4,
         [](Documento& d) { d.righe[0].QtaP = 3; ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato); },
         [](Documento& d) { d.righe[1].QtaP = 1; Salva(d, sessione().DataLavoro); }},
        {"elimina, elimina", 4, [](Documento& d) { EXPECT_TRUE(Elimina(d)); }, [](Documento& d) { Elimina(d); }},
        {"elimina, salva", 4, [](Documento& d) { EXPECT_TRUE(Elimina(d)); },
         [](Documento& d) { Salva(d, sessione().DataLavoro); }},
        {"scarica, scarica", 0, [](Documento& d) { ScaricaPreventivo(d); }, [](Documento& d) { ScaricaPreventivo(d); }},
        {"scarica, salva", 0, [](Documento& d) { ScaricaPreventivo(d); },
         [](Documento& d) { d.testata.Tel = "1"; Salva(d, sessione().DataLavoro); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Documento d = documento(c.tipo);
        ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
        Documento qui = *Apri(d.testata.ID);
        Documento la = *Apri(d.testata.ID);
        c.prima(qui);
        const QStringList dopoLaPrima = archivio();
        try {
            c.seconda(la);
            // Reaching this line means the stale copy was not refused.
            ADD_FAILURE() << "the second workstation overwrote the first one's work";
        } catch (const DocumentoRifiutato& e) {
            // The refusal names the document by title and reference, and says another workstation
            // changed it.
            EXPECT_TRUE(e.testo.contains(d.tipo.titolo + QStringLiteral(" NR. ") + d.riferimento())) << e.testo.toStdString();
            EXPECT_TRUE(e.testo.contains(QStringLiteral("ALTRA POSTAZIONE"))) << e.testo.toStdString();
        }
        EXPECT_EQ(archivio(), dopoLaPrima);
        // Reopened, it is the first one's and can be changed again.
        if (auto ora = Apri(d.testata.ID)) {
            ASSERT_EQ(Salva(*ora, sessione().DataLavoro), EsitoSalvataggio::Salvato);
            EXPECT_TRUE(Elimina(*ora));
        }
        EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
        EXPECT_EQ(contatori("CALZE")["Qta"], 20);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM IntRic"), 0);
    }
}

// A document's read-back is part of its save: when it fails the document was not saved, and the
// next SALVA stores it once.
TEST_F(ArchivioDocumenti, AFailureReadingTheSavedDocumentBackNeverLeavesItSavedTwice)
{
    if (!suPostgres())
        GTEST_SKIP() << "on the embedded file readers never wait for a writer";
    Documento d = documento(0);
    {
        QSqlDatabase altra = QSqlDatabase::cloneDatabase(connessione(), QStringLiteral("altra_postazione"));
        ASSERT_TRUE(altra.open());
        QSqlQuery q(altra);
        ASSERT_TRUE(q.exec("BEGIN"));
        // Holding this lock in an open transaction on a second connection makes the save wait on
        // movimenti.
        ASSERT_TRUE(q.exec("LOCK TABLE movimenti IN ACCESS EXCLUSIVE MODE"));
        // With a 300 ms lock timeout the blocked save fails instead of waiting forever.
        Esegui("SET lock_timeout = '300ms'");
        try {
            // The save may fail at any step, the read-back included; whatever happens, the
            // document's own state must agree with the archive.
            Salva(d, sessione().DataLavoro);
        } catch (const ErroreDatabase& e) {
            EXPECT_FALSE(e.testo.trimmed().isEmpty());
        }
        Esegui("SET lock_timeout = 0");
        const int salvati = conta("SELECT COUNT(*) FROM IntRic");
        // A document still marked new must have nothing stored, and one given an identity must be
        // stored exactly once.
        EXPECT_EQ(salvati, d.nuovo() ? 0 : 1) << "the archive and the screen disagree on whether it was saved";
        q.exec("ROLLBACK");
        // The query is released before its connection is closed and removed.
        q = QSqlQuery();
        altra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("altra_postazione"));
    // The retry stores one header, never a second one.
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IntRic"), 1);
}

// A counter set back by hand: the number already used that year is refused at save, nothing is
// written; the other year's document of that number does not stand in the way. A number no
// document can keep is looked for as none.
TEST_F(ArchivioDocumenti, ANumberAlreadyUsedThatYearIsRefused)
{
    Documento prima = documento(4);
    ASSERT_EQ(Salva(prima, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    // Resetting the counter makes the next sales invoice ask for number 1 again.
    Esegui("UPDATE NumDoc SET NumF = 0");
    Documento seconda = documento(4);
    const QStringList stato = archivio();
    try {
        Salva(seconda, sessione().DataLavoro);
        ADD_FAILURE() << "a second invoice 1 of 2026";
    } catch (const DocumentoRifiutato& e) {
        EXPECT_TRUE(e.testo.contains(QStringLiteral("IL NUMERO 1 E' GIA' DI UN ALTRO DOCUMENTO FATTURA VENDITA DEL 2026")))
            << e.testo.toStdString();
    }
    EXPECT_EQ(archivio(), stato);
    // The refused document stays new and is not numbered.
    EXPECT_TRUE(seconda.nuovo());
    seconda.testata.DatDoc = QDate(2027, 1, 2);
    ASSERT_EQ(Salva(seconda, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    // In 2027 number 1 is free, so the same counter value is accepted.
    EXPECT_EQ(seconda.testata.NrDoc, 1);
    // Moved into the first one's year, it is refused again.
    seconda.testata.DatDoc = QDate(2026, 12, 31);
    EXPECT_THROW(Salva(seconda, sessione().DataLavoro), DocumentoRifiutato);

    // Values beyond the 32-bit integer range, or negative ones, find no document.
    for (const qlonglong numero : {qlonglong(2147483648LL), qlonglong(-1), qlonglong(99999999999LL)})
        EXPECT_FALSE(ApriNumero(*TipoDocumentoNumero(4), numero)) << numero;
    // The counter is at the 32-bit maximum, so the next number, 2147483648, cannot be stored and
    // the save is refused.
    Esegui("UPDATE NumDoc SET NumF = 2147483647");
    Documento oltre = documento(4);
    EXPECT_THROW(Salva(oltre, sessione().DataLavoro), DocumentoRifiutato);
}

// What the clerk reads of a database failure: Italian, with its cause, never empty.
TEST(CausaInItaliano, EveryFailureHasAnItalianCause)
{
    const struct {
        const char* codice;
        const char* testo;
        const char* inizio;
    } casi[] = {
        {"", "", "il database non ha indicato la causa"},
        {"08006", "", "il collegamento con il server si è interrotto"},
        {"", "server closed the connection unexpectedly", "il collegamento con il server si è interrotto (server closed"},
        {"57P01", "terminating connection due to administrator command", "il collegamento con il server si è interrotto"},
        {"40P01", "deadlock detected", "un'altra postazione aggiornava gli stessi dati"},
        {"22003", "integer out of range", "un numero è oltre i limiti che l'archivio ammette (integer out of range)"},
        {"P0001", "disco pieno", "disco pieno"},
    };
    for (const auto& c : casi)
        EXPECT_TRUE(CausaInItaliano(QString::fromLatin1(c.codice), QString::fromLatin1(c.testo)).startsWith(QString::fromUtf8(c.inizio)))
            << c.codice << ' ' << c.testo << ": " << CausaInItaliano(QString::fromLatin1(c.codice), QString::fromLatin1(c.testo)).toStdString();
    // An empty or blank message still yields text the clerk can read.
    EXPECT_FALSE(ErroreDatabase(QString()).testo.isEmpty());
    EXPECT_FALSE(ErroreDatabase(QStringLiteral("  "), QStringLiteral("08006")).testo.trimmed().isEmpty());
}

// "STAMPA DETTAGLIO" of a first-note entry: the document it was written for, though a newer one
// of its kind carries the same number (a counter set back by hand before saves refused it).
TEST_F(ArchivioDocumenti, TheDetailPrintOfAnEntryIsItsOwnDocument)
{
    Documento d = documento(4);
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    const auto voce = PrimaRiga("SELECT TipoIn, NrDoc, Ditta, DtDoc FROM PrimaN");
    ASSERT_TRUE(voce);
    // A newer invoice with the same number and type but a different customer is added beside the
    // saved one.
    Inserisci("IntRic", {{"NrDoc", 1}, {"Tipo", "FATTURA VENDITA"}, {"DatDoc", QDate(2026, 12, 12)}, {"Ditta", "ALTRO CLIENTE"}});
    // A plain lookup by number now finds the newer one.
    ASSERT_EQ(ApriNumero(d.tipo, 1)->testata.Ditta, "ALTRO CLIENTE");

    QStringList aperti;
    // The opener is replaced so the printed PDF is only collected, and the default is restored
    // after the print.
    ImpostaApriDocumento([&aperti](const QString& percorso) {
        aperti << percorso;
        return true;
    });
    // The print is driven only by the entry's fields: type, reference, customer and date.
    const EsitoStampaDocumento esito = StampaDocumentoDiPrimaNota(voce->value(0).toString(), voce->value(1).toString(),
                                                                  voce->value(2).toString(), LeggiData(voce->value(3)));
    ImpostaApriDocumento({});
    ASSERT_TRUE(esito.riuscita()) << esito.errore.toStdString();
    const QString testo = TestoPdf(esito.file);
    EXPECT_TRUE(testo.contains(Cliente)) << testo.toStdString();
    // The PDF is the original customer's invoice, not the newer one with the same number.
    EXPECT_FALSE(testo.contains(QStringLiteral("ALTRO CLIENTE")));
    EXPECT_TRUE(testo.contains(QStringLiteral("MAGLIA GIROCOLLO"))) << testo.toStdString();
}

// Two workstations open the same stored document, then act on it at the same moment: one
// saves, deletes or discharges, the other is refused; the goods move once, as the register says.
TEST_F(ArchivioDocumenti, TwoWorkstationsAtTheSameDocumentAtOnce)
{
    const struct {
        const char* azione;
        int tipo;
        // maglia is MAGLIA's Qta once the pair has finished; the saved document already took 2
        // shirts out of 10.
        int maglia; // MAGLIA's Qta after the pair
    } casi[] = {{"salva", 4, 7}, {"elimina", 4, 10}, {"scarica", 0, 8}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.azione);
        // Three pairs per action.
        for (int coppia = 0; coppia < 3; ++coppia) {
            Documento d = documento(c.tipo);
            ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
            std::vector<std::unique_ptr<QProcess>> postazioni;
            for (int k = 0; k < 2; ++k) {
                auto p = std::make_unique<QProcess>();
                p->start(QStringLiteral(ZEDA_POSTAZIONE_DOCUMENTI), {"--cartella", cartella(), "--documento",
                                                                     QString::number(d.testata.ID), "--azione", c.azione});
                postazioni.push_back(std::move(p));
            }
            for (auto& p : postazioni) {
                // Both helpers must print APERTO, meaning they opened the document, before either
                // is released.
                while (!p->canReadLine() && p->waitForReadyRead(120000)) {
                }
                ASSERT_EQ(p->readLine().trimmed(), QByteArray("APERTO")) << p->readAllStandardError().toStdString();
            }
            // Releasing both together makes them act at the same moment.
            for (auto& p : postazioni)
                p->write("via\n");
            QStringList esiti;
            for (auto& p : postazioni) {
                ASSERT_TRUE(p->waitForFinished(120000));
                EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
                esiti << QString::fromUtf8(p->readAllStandardOutput()).trimmed().section(u' ', 0, 0);
            }
            esiti.sort();
            // Exactly one helper succeeds and the other is refused.
            EXPECT_EQ(esiti, QStringList({"FATTO", "RIFIUTATO"}));
            EXPECT_EQ(contatori("MAGLIA")["Qta"], c.maglia);
            const auto stock = [this] { return std::tuple(contatori("MAGLIA")["Qta"], contatori("CALZE")["Qta"]); };
            const auto lasciato = stock();
            RicalcolaGiacenze();
            EXPECT_EQ(stock(), lasciato);
            // Deleting whatever remains must bring the shirts back to 10 before the next pair.
            if (auto resta = Apri(d.testata.ID))
                ASSERT_TRUE(Elimina(*resta));
            EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
        }
    }
}

// A document moves stock in the till's order, by article code: held up on the first article,
// it has taken no other, so a sale of those never waits for it in a cycle.
TEST_F(ArchivioDocumenti, ADocumentMovesStockInTheTillsOrder)
{
    if (!suPostgres())
        GTEST_SKIP() << "the embedded database lets one workstation write at a time";
    // The document's rows are MAGLIA then CALZE, but by code CALZE comes first, so a till-order
    // delete reaches CALZE first.
    Documento d = documento(4); // rows MAGLIA then CALZE
    ASSERT_EQ(Salva(d, sessione().DataLavoro), EsitoSalvataggio::Salvato);
    QSqlDatabase altra = QSqlDatabase::cloneDatabase(connessione(), QStringLiteral("altra_postazione"));
    ASSERT_TRUE(altra.open());
    QSqlQuery q(altra);
    ASSERT_TRUE(q.exec("BEGIN"));
    // The other connection locks CALZE's article row, which blocks the delete on its first
    // article.
    ASSERT_TRUE(q.exec("SELECT Codice FROM anag WHERE Codice = 'CALZE' FOR UPDATE"));

    QProcess p;
    p.start(QStringLiteral(ZEDA_POSTAZIONE_DOCUMENTI),
            {"--cartella", cartella(), "--documento", QString::number(d.testata.ID), "--azione", "elimina"});
    while (!p.canReadLine() && p.waitForReadyRead(120000)) {
    }
    ASSERT_EQ(p.readLine().trimmed(), QByteArray("APERTO"));
    p.write("via\n");
    ASSERT_TRUE(p.waitForBytesWritten(60000));
    bool attende = false;
    // Waits up to 1200 × 50 ms, 60 seconds, for a session waiting on a lock.
    for (int prova = 0; prova < 1200 && !attende; ++prova) {
        attende = conta("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'") > 0;
        if (!attende)
            QThread::msleep(50);
    }
    ASSERT_TRUE(attende);
    // NOWAIT fails at once if a lock is held, so these succeeding show the blocked delete holds
    // nothing on MAGLIA's article or its variants.
    EXPECT_NO_THROW(Esegui("SELECT Codice FROM anag WHERE Codice = 'MAGLIA' FOR UPDATE NOWAIT"));
    EXPECT_NO_THROW(Esegui("SELECT CodBarre FROM TabTag WHERE Codice = 'MAGLIA' FOR UPDATE NOWAIT"));
    // Releasing CALZE lets the delete finish and return all the goods.
    ASSERT_TRUE(q.exec("COMMIT"));
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("FATTO"));
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 10);
    EXPECT_EQ(contatori("CALZE")["Qta"], 20);
    // The query and the handle are released before the connection is removed.
    q = QSqlQuery();
    altra.close();
    altra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("altra_postazione"));
}
