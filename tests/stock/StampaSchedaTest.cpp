/*
 * Checks the printed article sheet end to end. A fixture builds one fully priced article and a
 * made-up stock grid, StampaSchedaArticolo writes a PDF into the test's folder, and each test
 * inspects the result with pdfinfo and the extracted text. The grid helper makes rows in pairs per
 * warehouse, alternating two colours. Each row holds 1, 0 and 2 pieces of the three sizes, so
 * every row totals 3 and the grand total is three times the row count.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "stock/StampaScheda.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/NegozioDiProva.h"

#include <QRegularExpression>

namespace {

class StampaSchedaProva : public NegozioDiProva {
protected:
    static Articolo maglia()
    {
        Articolo a;
        a.CodBarre = 42;
        a.Codice = QStringLiteral("MAGLIA01");
        a.Descrizione = QStringLiteral("Maglia girocollo lana");
        a.Marca = QStringLiteral("ALFA");
        a.Categ = QStringLiteral("MAGLIERIA");
        a.TabTag = QStringLiteral("ADULTO");
        a.F = {QStringLiteral("Tessitura Rossi"), QString(), QStringLiteral("Filati Bianchi"), QString()};
        a.prezzi.Acquisto = Money::fromEuro(10);
        a.prezzi.Iva = 22;
        a.prezzi.Cons = Money::fromEuro(20);
        a.prezzi.RS[0] = 50;
        a.prezzi.V[0] = Money::fromEuro(15);
        a.prezzi.VIva[0] = Money::fromCents(1830);
        a.prezzi.Sconto = 8.5;
        a.Qta = 7;
        return a;
    }

    // Two warehouses, two colours, sizes S M L.
    static TabellaGiacenze giacenze(int righe)
    {
        TabellaGiacenze g;
        g.codice = QStringLiteral("MAGLIA01");
        g.taglie = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")};
        for (int i = 0; i < righe; ++i) {
            RigaGiacenze r;
            // Rows i and i+1 share a warehouse. For 4 rows the warehouses are 0,0,1,1, their codes
            // "00","00","01","01" and the colours 0,1,0,1.
            r.magazzino = i / 2;
            r.sigla = QStringLiteral("%1").arg(i / 2, 2, 10, QChar(u'0'));
            r.colore = i % 2;
            r.descrizioneColore = i % 2 ? QStringLiteral("BLU NOTTE") : QStringLiteral("ROSSO");
            r.quantita = {1, 0, 2};
            r.totale = 3;
            g.righe << r;
        }
        // Per-size totals follow from 1,0,2 per row. 4 rows give {4,0,8} and 12 overall, the
        // figure the first test reads as the stock in the shops.
        g.totaliTaglie = {righe, 0, 2 * righe};
        g.totaleRighe = 3 * righe;
        g.qta = 3 * righe;
        return g;
    }
};

} // namespace

TEST_F(StampaSchedaProva, TheSheetIsALandscapePdfWithPricesSuppliersAndTheStockGrid)
{
    const FileScritto scheda = StampaSchedaArticolo(maglia(), giacenze(4), cartella() + QStringLiteral("scheda.pdf"));
    const QString& percorso = scheda.percorso;
    // An empty path means the print failed, and the error text is then shown.
    ASSERT_FALSE(percorso.isEmpty()) << scheda.errore.toStdString();
    ASSERT_TRUE(PdfValido(percorso));
    const Uscita info = Esegui(QStringLiteral("pdfinfo"), QStringList{percorso});
    // 842 x 595 points is A4 with the long side across, as pdfinfo reports the page size.
    EXPECT_TRUE(info.testo.contains(QStringLiteral("842 x 595"))) << info.testo.toStdString();

    // simplified() collapses line breaks and runs of spaces, so phrases the extractor splits over
    // lines still match.
    const QString t = TestoPdf(percorso).simplified();
    // Amounts are expected with a comma and two decimals, e.g. 1830 cents as 18,30 and 8.5 as
    // 8,50. The barcode 42 is expected as 000042, and the four-name list as its two non-empty
    // names joined by a comma.
    for (const char* atteso : {"SCHEDA ARTICOLO", "MAGLIA01", "Maglia girocollo lana", "000042", "ALFA", "MAGLIERIA",
                               "Tessitura Rossi, Filati Bianchi", "18,30", "15,00", "20,00", "50,00", "8,50",
                               "BLU NOTTE", "Giacenza nei punti vendita: 12"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
}

TEST_F(StampaSchedaProva, AGridLongerThanAPageGoesOnWithItsHeads)
{
    const QString percorso = StampaSchedaArticolo(maglia(), giacenze(60), cartella() + QStringLiteral("lunga.pdf")).percorso;
    ASSERT_TRUE(PdfValido(percorso));
    const Uscita info = Esegui(QStringLiteral("pdfinfo"), QStringList{percorso});
    // 60 rows give 180 pieces and need more than one page, and the grid header holding COLOR must
    // appear again after the break.
    EXPECT_TRUE(info.testo.contains(QRegularExpression(QStringLiteral("Pages:\\s+[2-9]")))) << info.testo.toStdString();
    const QString t = TestoPdf(percorso);
    EXPECT_GE(t.count(QStringLiteral("COLOR")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("180"))); // the grand total on the last page
}

TEST_F(StampaSchedaProva, AnArticleWithoutSizesHasNoGrid)
{
    Articolo a = maglia();
    a.TabTag.clear();
    // With no size table and an empty grid the sheet must print without the grid header.
    const QString percorso = StampaSchedaArticolo(a, {}, cartella() + QStringLiteral("senza.pdf")).percorso;
    ASSERT_TRUE(PdfValido(percorso));
    EXPECT_FALSE(TestoPdf(percorso).contains(QStringLiteral("COLOR")));
}
