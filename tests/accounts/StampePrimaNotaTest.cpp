/*
 * Checks the cash-book printouts and the export: the register of entries over several sheets with
 * totals and balance, the open-items list per partner, the payment reminder with and without the
 * legal-action warning, and the spreadsheet of entries. Each test builds entries in memory with
 * voce and calls the print or export routine. It then reads the written file back, either as plain
 * text, as rows rebuilt from positioned words, or as spreadsheet cells. The fixture fixes the
 * working date, which the printed header and the reminder's date line then show.
 */
#include "tests/support/StampaQt.h"
#include "accounts/StampePrimaNota.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "tables/Azienda.h"
#include "tests/pdf/NegozioIntestato.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/LibroLetto.h"
#include "tests/support/NegozioDiProva.h"
#include "uscita/Foglio.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole euros as Money, so amounts can be written as plain numbers such as 500.
Money euro(std::int64_t e)
{
    return Money::fromEuro(e);
}

// Builds one entry dated day giorno of March 2026, with the same date for the entry and its
// document; an amount passed as {} stays a default Money.
VocePrimaNota voce(const char* ditta, int giorno, const char* tipo, const char* nrDoc, Money credito, Money debito,
                   Money entrate, Money uscite)
{
    VocePrimaNota v;
    v.Ditta = QString::fromUtf8(ditta);
    v.Data = v.DtDoc = QDate(2026, 3, giorno);
    v.TipoIn = QString::fromUtf8(tipo);
    v.NrDoc = QString::fromUtf8(nrDoc);
    v.Credito = credito;
    v.Debito = debito;
    v.Entrate = entrate;
    v.Uscite = uscite;
    return v;
}

// Fixture over the store with its heading; every test here prints through it.
class StampePrimaNota : public NegozioIntestato {
protected:
    void SetUp() override
    {
        NegozioIntestato::SetUp();
        // 13/03/2026 is the date the open-items header and the reminder's "Lucca lì" line are
        // expected to show.
        sessione().DataLavoro = QDate(2026, 3, 13);
    }

    // The file written, valid and handed to the viewer; its text.
    QString testoDi(const FileScritto& file) { return TestoPdf(controllato(file)); }
    // Both sides go through simplified(), so line breaks and runs of blanks in either compare as
    // one blank; each missing fragment is reported with the whole text.
    static void contiene(const QString& testo, std::initializer_list<const char*> attesi)
    {
        for (const char* atteso : attesi)
            // pdftotext keeps one blank of several.
            EXPECT_TRUE(testo.simplified().contains(QString::fromUtf8(atteso).simplified())) << atteso << "\n" << testo.toStdString();
    }
};

} // namespace

TEST_F(StampePrimaNota, RegisterListsEveryEntryOverPagesWithTotalsAndBalance)
{
    // The first partner name is longer than 32 characters; only its first 32 are expected in
    // print.
    QList<VocePrimaNota> voci = {
        voce("D'ANGELO SAS CON UN NOME MOLTO PIU' LUNGO DI TRENTADUE", 2, "FATTURA VENDITA", "15/FV", euro(500), euro(100), {}, {}),
        voce("ROSSI SPA", 3, "PAGAMENTO", "88", {}, {}, {}, euro(120)),
    };
    // Enough entries for a second sheet.
    for (int i = 0; i < 50; ++i)
        voci << voce("BIANCHI", 4, "INCASSO", "7", {}, {}, euro(2), {});
    // The two dates bound the period printed in the header as Dal and al.
    const QString testo = testoDi(StampaPrimaNota(voci, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    contiene(testo, {"Negozio 01", "MODA SRL", "Via Roma 1", "55100 Lucca LU", "Tel:0583 111 - Fax: 0583 222",
                     "Partita Iva: 01234567890", "S.Op. Via Po 2", "PRIMA NOTA CASSA", "Foglio: 00001", "Foglio: 00002",
                     "Dal  : 01/03/2026", "al  : 31/03/2026", "DATA DOC.", "DESCRIZIONE", "PAGAMENTI",
                     "02/03/2026", "15/FV", "D'ANGELO SAS CON UN NOME MOLTO P", "FATTURA VENDITA", "TOTALI", "A SALDO",
                     "www.moda.it", "info@moda.it"});
    // The part of the name past the 32nd character must not reach the page.
    EXPECT_FALSE(testo.contains(QStringLiteral("PIU' LUNGO")));
    // Totals: 500 credit, 100 debit, 100 collected, 120 paid; to balance: 400 debit, 400 and −20.
    const QStringList pagine = testo.split(u'\f');
    // Pages come apart on form feeds; if only one page was written, ultima is empty and the next
    // check fails instead of indexing past the list.
    const QString ultima = pagine.size() > 1 ? pagine[1] : QString();
    EXPECT_TRUE(ultima.contains(QStringLiteral("TOTALI")));
    // Totals are printed only on the last sheet.
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("TOTALI")));
    // Plain substring checks: they show each figure is on the last page, not in which column.
    for (const char* cifra : {"500", "100", "120", "400", "-20"})
        EXPECT_TRUE(ultima.contains(QString::fromUtf8(cifra))) << cifra << "\n" << ultima.toStdString();
}

TEST_F(StampePrimaNota, RegisterTotalsAndBalanceCarryTheirSigns)
{
    // One case: the entries, then the expected totals row and balance row as their words joined by
    // single blanks.
    struct Caso {
        QList<VocePrimaNota> voci;
        const char* totali;
        const char* saldo;
    };
    const Caso casi[] = {
        // More credit than debit: debit less credit under the debits; 400 to collect, 20 paid past the debit.
        {{voce("ROSSI", 2, "FATTURA VENDITA", "1", euro(500), euro(100), {}, {}),
          voce("ROSSI", 3, "INCASSO", "1", {}, {}, euro(100), {}), voce("VERDI", 4, "PAGAMENTO", "2", {}, {}, {}, euro(120))},
         "TOTALI 500,00 100,00 100,00 120,00", "A SALDO -400,00 400,00 -20,00"},
        // More debit than credit: credit less debit under the credits.
        {{voce("BIANCHI", 2, "FATTURA ACQUISTO", "3", euro(50), Money::fromCents(30050), {}, {}),
          voce("BIANCHI", 3, "PAGAMENTO", "3", {}, {}, {}, euro(300))},
         "TOTALI 50,00 300,500 300,00", "A SALDO -250,500 50,00 0,500"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.totali);
        const FileScritto file = StampaPrimaNota(c.voci, QDate(2026, 3, 1), QDate(2026, 3, 31));
        controllato(file);
        // Words with their positions, so a row can be rebuilt from left to right.
        const QList<Parola> parole = ParolePdf(file.percorso);
        // An amount is drawn as its whole part and its decimals apart.
        const auto riga = [&](const char* inizio) {
            // The whole part and the decimals come back as separate words, so joining them leaves
            // a blank before the comma; removing it turns "500 ,00" into "500,00".
            return RigaPdf(parole, QString::fromUtf8(inizio), true).replace(QStringLiteral(" ,"), QStringLiteral(","));
        };
        EXPECT_EQ(riga("TOTALI"), QString::fromUtf8(c.totali));
        // The balance row is found by its first word, the "A" of "A SALDO".
        EXPECT_EQ(riga("A"), QString::fromUtf8(c.saldo));
    }
}

TEST_F(StampePrimaNota, OpenItemsShowEachPartnersBalanceAndThePeriodsTotal)
{
    // Four amounts per partner; an amount left as {} prints as an empty cell, so ROSSI's row below
    // lists only its two non-zero amounts before the balance.
    PartitaAperta bianchi{QStringLiteral("BIANCHI"), 3, {euro(500), euro(100), euro(250), {}}};
    PartitaAperta rossi{QStringLiteral("ROSSI SPA"), 2, {{}, euro(300), {}, Money::fromCents(12050)}};
    const FileScritto ultimo = StampaPartiteAperte({bianchi, rossi}, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const QString testo = testoDi(ultimo);
    contiene(testo, {"Negozio 01", "S.Op. Via Po 2", "PARTITE APERTE DAL: 01/03/2026 AL 31/03/2026", "Foglio: 00001",
                     "Data   : 13/03/2026", "DITTA", "MOVIMENTI", "PAGAM.TI", "SALDO", "TOTALE PERIODO:"});
    const QList<Parola> parole = ParolePdf(ultimo.percorso);
    const auto riga = [&](const char* inizio) { return RigaPdf(parole, QString::fromUtf8(inizio)); };
    // (500 − 250) − (100 − 0); (0 − 0) − (300 − 120,50)
    EXPECT_EQ(riga("BIANCHI"), QStringLiteral("BIANCHI 3 500,00 100,00 250,00 150,00"));
    EXPECT_EQ(riga("ROSSI"), QStringLiteral("ROSSI SPA 2 300,00 120,50 -179,50"));
    // The total row adds the counts (3 + 2 = 5), each amount column and the balances: 150,00 +
    // (−179,50) = −29,50.
    EXPECT_EQ(riga("TOTALE"), QStringLiteral("TOTALE PERIODO: 5 500,00 400,00 250,00 120,50 -29,50"));
}

TEST_F(StampePrimaNota, ReminderWarnsOfLegalActionOnlyWhenAsked)
{
    const DestinatarioSollecito d{QStringLiteral("D'ANGELO SAS"), QStringLiteral("MARIO D'ANGELO"), QStringLiteral("VIA ROMA 5"),
                                  QStringLiteral("55100"), QStringLiteral("LUCCA"), QStringLiteral("LU")};
    // The same recipient and amount are printed once without and once with the legal warning.
    for (const bool legale : {false, true}) {
        SCOPED_TRACE(legale);
        // 47655 cents are expected to print as "€.476,55".
        const QString testo = testoDi(StampaSollecito(d.Nominativo, d, Money::fromCents(47655), legale)).simplified();
        contiene(testo, {"Negozio 01", "MODA SRL", "Spett.le", "D'ANGELO SAS", "MARIO D'ANGELO", "VIA ROMA 5", "55100",
                         "LUCCA", "Oggetto: Sollecito di pagamento",
                         "mancato pagamento della somma di €.476,55.", "Confidiamo nella Sua premura",
                         "già provveduto al pagamento di quanto dovuto.", "Lucca lì, 13/03/2026", "DISTINTI SALUTI",
                         "L'AMMINISTRAZIONE", "Informativa ai sensi dell'art13", "diritti di cui all'art 7"});
        // The letter leaves the store's address to the documents.
        EXPECT_FALSE(testo.contains(QStringLiteral("S.Op.")));
        // Each legal sentence is present exactly when legale is true.
        EXPECT_EQ(testo.contains(QStringLiteral("agire per vie legali")), legale);
        EXPECT_EQ(testo.contains(QStringLiteral("giorni 10 (dieci)")), legale);
    }
    // A partner the book does not hold still gets the letter, by name.
    const QString senza = testoDi(StampaSollecito(QStringLiteral(" VERDI "), std::nullopt, euro(1500), false));
    EXPECT_TRUE(senza.contains(QStringLiteral("VERDI")));
    EXPECT_TRUE(senza.simplified().contains(QStringLiteral("somma di €.1.500,00.")));
}

TEST_F(StampePrimaNota, SpreadsheetHasOneRowPerEntry)
{
    const QList<VocePrimaNota> voci = {
        voce("D'ANGELO SAS", 2, "FATTURA VENDITA", "15/FV", Money::fromCents(50050), euro(100), {}, {}),
        voce("ROSSI SPA", 3, "PAGAMENTO", "88", {}, {}, {}, euro(120)),
    };
    // The path comes back empty on failure, with the reason in errore.
    const FileScritto foglio = EsportaPrimaNota(voci);
    const QString& percorso = foglio.percorso;
    ASSERT_FALSE(percorso.isEmpty()) << foglio.errore.toStdString();
    // The written sheet is expected to be the only entry in aperti.
    EXPECT_EQ(aperti, QStringList{percorso});
    const Libro libro = LeggiLibro(percorso);
    // One header row plus one row per entry.
    ASSERT_EQ(libro.numeroRighe(), 3) << libro.errore.toStdString();
    EXPECT_EQ(libro.testiRiga(1),
              QStringList({"Data", "Nr.Doc.", "Dt Doc.", "Ditta", "Movimento", "Credito", "Debito", "Incasso", "Pagamento"}));
    // Cells are addressed by row, then column, both counting from 1; the entry date is a typed
    // datetime cell, not text.
    EXPECT_EQ(libro.cella(2, 1).value(u"t").toString(), QStringLiteral("datetime"));
    EXPECT_EQ(libro.cella(2, 1).value(u"v").toString(), QStringLiteral("2026-03-02T00:00:00"));
    // Columns 2 to 6: number, document date, partner, movement and the credit 500,50 written as
    // the number 500.5.
    EXPECT_EQ(libro.testiRiga(2).mid(1, 5),
              QStringList({"15/FV", "2026-03-02T00:00:00", "D'ANGELO SAS", "FATTURA VENDITA", "500.5"}));
    EXPECT_EQ(libro.cella(2, 6).value(u"t").toString(), QStringLiteral("number"));
    // value(8) counts from 0 within the row texts, so this is column 9, the payment.
    EXPECT_EQ(libro.testiRiga(3).value(8), QStringLiteral("120"));
    // The second entry has no credit; its credit cell reads as 0.
    EXPECT_EQ(libro.cella(3, 6).value(u"v").toDouble(), 0);
}
