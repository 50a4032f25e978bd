/*
 * Tests the printing of repair documents: the customer receipt on an A4 sheet or on a roll, the
 * choice of the receipt and label printers, and the repair label sent to a roll printer. A fixed
 * repair document and shop header feed each print, and the resulting PDFs are checked with
 * pdfinfo, pdftotext and the zbarimg-based barcode reader. RotoloInPdf is a roll output that draws
 * each job into its own PDF and records the printer, copies and file, so tests can inspect what
 * was sent. The last test instead reads the receipt data from the database shop that
 * NegozioIntestato prepares.
 */
#include "core/Configurazione.h"
#include "db/AvviaSessione.h"
#include "core/Ini.h"
#include "labels/StampeRiparazione.h"
#include "tests/labels/LettoreBarcode.h"
#include "tests/pdf/NegozioIntestato.h"
#include "tests/support/StampaQt.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Number 15 is what the receipt prints as 0015 and encodes in its barcode. The fault text is long
// enough to wrap over several lines. The three flags set to true give the "Intervento
// Esterno/Garanzia/Recupero Dati" line checked on the label. TipoDocumentoNumero(8) is
// dereferenced, so it must yield a value for 8.
Documento riparazione()
{
    Documento d;
    d.tipo = *TipoDocumentoNumero(8);
    TestataDocumento& t = d.testata;
    t.NrDoc = 15;
    t.DatDoc = QDate(2024, 3, 5);
    t.Ora = QStringLiteral("10:30");
    t.DtRes = QDate(2024, 3, 20);
    t.Ditta = QStringLiteral("ROSSI MARIO");
    t.Tel = QStringLiteral("050 123");
    t.Cell = QStringLiteral("333 4567");
    t.Tecnico = QStringLiteral("BIANCHI");
    t.Difetto = QStringLiteral("Il telefono non si accende dopo la caduta in acqua, schermo rotto nell'angolo in alto a destra");
    t.GARANZIA = true;
    t.Esterno = true;
    t.Recupero = true;
    return d;
}

DatiRicevuta negozio()
{
    // Positional, so the order must follow DatiRicevuta's members. These values are the ones the
    // A4 test expects to find in the printed text.
    return {QStringLiteral("NEGOZIO CENTRO"), QStringLiteral("MODA SRL"), QStringLiteral("Via Roma 1"), QStringLiteral("55100"),
            QStringLiteral("Lucca"), QStringLiteral("LU"), QStringLiteral("01234567890"), QStringLiteral("0583 111"),
            QStringLiteral("01"), QStringLiteral("0583 999"), QStringLiteral("Via Po 2 Lucca (LU)")};
}

QString compatto(QString testo)
{
    // Runs of spaces and tabs become one space while newlines stay, so the column-padded output of
    // pdftotext -layout can be matched against plain strings.
    return testo.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

QString testoLayout(const QString& pdf)
{
    // The final "-" makes pdftotext write to standard output, which Esegui hands back in testo.
    return compatto(Esegui(QStringLiteral("pdftotext"), QStringList{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                                    QStringLiteral("-")})
                        .testo);
}

// The roll printers installed; each job drawn into a PDF of the label's size for reading back.
class RotoloInPdf : public UscitaRotolo {
public:
    // installate is what stampanti() reports, so a test chooses which printers exist. cartella
    // must be an existing folder for the job files.
    RotoloInPdf(QStringList installate, QString cartella) : installate_(std::move(installate)), cartella_(std::move(cartella)) {}
    QStringList stampanti() const override { return installate_; }
    bool stampa(const QString& stampante, int copie, QSizeF mm, const std::function<void(QPainter&)>& disegna) override
    {
        // Each job gets its own file, numbered by how many jobs came before it: etichetta0.pdf,
        // etichetta1.pdf and so on.
        const QString file = cartella_ + QStringLiteral("/etichetta%1.pdf").arg(lavori.size());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // Full page, zero margins and a page the size of the label in millimetres, so the drawing
        // lands in the PDF exactly where it would on the label.
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(mm, QPageSize::Millimeter));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter p(&printer);
        disegna(p);
        p.end();
        // Recorded only after the painter has ended, so the PDF is complete by the time a test
        // reads it.
        lavori << Lavoro{stampante, copie, file};
        // This output never reports a failure.
        return true;
    }
    struct Lavoro {
        QString stampante;
        int copie = 0;
        QString pdf;
    };
    // The jobs in printing order, read directly by the tests.
    QList<Lavoro> lavori;

private:
    QStringList installate_;
    QString cartella_;
};

QString ricevutaPdf(const QString& file, const QPageSize& carta)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(carta);
    // Prints the fixed receipt with the fixed shop header onto the given paper; the file name is
    // returned for chaining.
    StampaRicevuta(printer, riparazione(), negozio());
    return file;
}

class StampeRiparazione : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

} // namespace

TEST_F(StampeRiparazione, OnAnA4SheetBothCopiesStandSideBySideWithTheirBarcode)
{
    const QString pdf = ricevutaPdf(dir.filePath(QStringLiteral("a4.pdf")), QPageSize(QPageSize::A4));
    const QString info = Esegui(QStringLiteral("pdfinfo"), QStringList{pdf}).testo;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n")))) << info.toStdString();
    // A4 across, in points: 841.89 × 595.28 shows as 841 or 842 by 595. Both copies share this one
    // sheet.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +84[12](\\.\\d+)? x 595")))) << info.toStdString();
    // Each half of the sheet read on its own: a reader reports a code once per picture.
    const QList<QImage> pagine = PaginePdf(pdf);
    ASSERT_EQ(pagine.size(), 1);
    // The halves are cut at the middle of the rendered width, and each half must carry exactly one
    // code, 0015.
    const int meta = pagine[0].width() / 2;
    EXPECT_EQ(LeggiBarcode(pagine[0].copy(0, 0, meta, pagine[0].height())), QStringList{"0015"});
    EXPECT_EQ(LeggiBarcode(pagine[0].copy(meta, 0, meta, pagine[0].height())), QStringList{"0015"});

    const QString testo = testoLayout(pdf);
    // Every line must appear exactly twice, once per copy. The fault text is cut at a fixed width,
    // which is why its pieces split in the middle of words.
    for (const char* riga : {"NEGOZIO CENTRO", "P.Iva: 01234567890 Tel: 0583 111", "Documento emesso dalla Sede Operativa:",
                             "01: TEL. 0583 999", "RICEVUTA PER LA RICONSEGNA", "0015 DEL: 05/03/2024 10:30", "ROSSI MARIO",
                             "050 123 333 4567", "Il telefono non si accende dopo la cadut", "a in acqua, schermo rotto nell'angolo in",
                             "Riconsegna prevista il: 20/03/2024 - Garanzia: SI", "IL CLIENTE DICHIARA DI ACCETTARE TUTTE LE CONDIZIONI.",
                             "FIRMA: ____________________________________"})
        EXPECT_EQ(testo.count(QString::fromUtf8(riga)), 2) << riga << "\n" << testo.toStdString();
}

TEST_F(StampeRiparazione, OnARollEachCopyHasItsOwnUprightPage)
{
    // A roll 80 mm wide and 297 mm long.
    const QString pdf = ricevutaPdf(dir.filePath(QStringLiteral("rotolo.pdf")), QPageSize(QSizeF(80, 297), QPageSize::Millimeter));
    const QString info = Esegui(QStringLiteral("pdfinfo"), QStringList{pdf}).testo;
    // Two pages on a roll, one per copy, each with its own barcode.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\n")))) << info.toStdString();
    EXPECT_EQ(LeggiBarcodePdf(pdf), (QList<QStringList>{{QStringLiteral("0015")}, {QStringLiteral("0015")}}));
    EXPECT_EQ(testoLayout(pdf).count(QStringLiteral("RICEVUTA PER LA RICONSEGNA")), 2);
}

TEST_F(StampeRiparazione, TheReceiptPrinterIsTheNamedOneElseTheDefault)
{
    const QStringList installate = {QStringLiteral("HP LaserJet"), QStringLiteral("EPSON TM-T20")};
    // A named printer that is installed wins. An empty or vanished name falls back to the default,
    // and an empty default gives HP LaserJet, the first one installed here. With nothing installed
    // the choice is empty.
    const struct { const char* nome; const char* predefinita; QStringList installate; const char* scelta; } casi[] = {
        {"EPSON TM-T20", "HP LaserJet", installate, "EPSON TM-T20"},
        {"", "HP LaserJet", installate, "HP LaserJet"},
        {"STAMPANTE SPARITA", "HP LaserJet", installate, "HP LaserJet"},
        {"STAMPANTE SPARITA", "", installate, "HP LaserJet"},
        {"EPSON TM-T20", "", {}, ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(StampanteRicevuta(c.installate, QString::fromUtf8(c.nome), QString::fromUtf8(c.predefinita)), QString::fromUtf8(c.scelta))
            << c.nome;
}

TEST_F(StampeRiparazione, TheLabelGoesToTheRollPrinterOfTheSettings)
{
    RotoloInPdf uscita({QStringLiteral("HP LaserJet"), QStringLiteral("Brother QL-700")}, dir.path());
    // "QL-" is part of the name "Brother QL-700", the printer expected below. An empty return
    // means the label was printed.
    ASSERT_EQ(StampaEtichettaRiparazione(riparazione(), QStringLiteral("QL-"), uscita), QString());
    ASSERT_EQ(uscita.lavori.size(), 1);
    EXPECT_EQ(uscita.lavori[0].stampante, QStringLiteral("Brother QL-700"));
    EXPECT_EQ(uscita.lavori[0].copie, 1);
    const QString info = Esegui(QStringLiteral("pdfinfo"), QStringList{uscita.lavori[0].pdf}).testo;
    // A 62 × 29 mm page in points: 62 / 25.4 × 72 ≈ 175.7 and 29 / 25.4 × 72 ≈ 82.2.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +17[56](\\.\\d+)? x 82")))) << info.toStdString();
    const QStringList righe = Esegui(QStringLiteral("pdftotext"), QStringList{QStringLiteral("-layout"), uscita.lavori[0].pdf, QStringLiteral("-")})
                                  .testo.split(u'\n', Qt::SkipEmptyParts);
    QStringList pulite;
    for (const QString& r : righe)
        if (!r.trimmed().isEmpty() && r.trimmed() != QStringLiteral("\f"))
            pulite << compatto(r).trimmed();
    // The fault is wrapped at a width on the label, so "destra" is split and its tail stands on a
    // line of its own.
    EXPECT_EQ(pulite, (QStringList{QStringLiteral("15"), QStringLiteral("BIANCHI"), QStringLiteral("05/03/2024 10:30"),
                                   QStringLiteral("ROSSI MARIO"), QStringLiteral("050 123 333 4567"),
                                   QStringLiteral("Il telefono non si accende dopo la caduta in"),
                                   QStringLiteral("acqua, schermo rotto nell'angolo in alto a de"), QStringLiteral("stra"),
                                   QStringLiteral("Intervento Esterno/Garanzia/Recupero Dati")}))
        << pulite.join(u'|').toStdString();
}

TEST_F(StampeRiparazione, TheLabelRefusesWithoutTechnicianOrPrinterAndTakesTheTimeWhenMissing)
{
    RotoloInPdf senzaQl({QStringLiteral("HP LaserJet")}, dir.path());
    // No installed name contains "QL-", so nothing prints and the returned message gives the
    // reason.
    EXPECT_EQ(StampaEtichettaRiparazione(riparazione(), QStringLiteral("QL-"), senzaQl),
              QStringLiteral("NESSUNA STAMPANTE PER ETICHETTE \"QL-\" INSTALLATA: L'ETICHETTA NON E' STATA STAMPATA"));
    Documento d = riparazione();
    // A technician made only of blanks counts as missing.
    d.testata.Tecnico = QStringLiteral("  ");
    RotoloInPdf uscita({QStringLiteral("Brother QL-700"), QStringLiteral("Zebra ZD420")}, dir.path());
    EXPECT_EQ(StampaEtichettaRiparazione(d, QStringLiteral("QL-"), uscita), QStringLiteral("INDICARE IL NOME DEL TECNICO CHE RITIRA L'APPARECCHIO"));
    // The refusal comes before any job reaches the output.
    EXPECT_TRUE(uscita.lavori.isEmpty());

    d = riparazione();
    // "00:00" counts as no time, so the label uses the time passed in, 16:45, after the document's
    // date.
    d.testata.Ora = QStringLiteral("00:00");
    // "Zebra" selects the other installed printer of the same output. The output still has no
    // jobs, so this job is at index 0.
    ASSERT_EQ(StampaEtichettaRiparazione(d, QStringLiteral("Zebra"), uscita, QTime(16, 45)), QString());
    ASSERT_EQ(uscita.lavori.size(), 1);
    EXPECT_EQ(uscita.lavori[0].stampante, QStringLiteral("Zebra ZD420"));
    EXPECT_TRUE(TestoPdf(uscita.lavori[0].pdf).contains(QStringLiteral("05/03/2024 16:45")));
}

TEST_F(StampeRiparazione, TheLabelPrinterIsASettingWithTheRollPrinterAsDefault)
{
    const QString ini = dir.filePath(QStringLiteral("VERDAL.INI"));
    // The ini file does not exist yet, so the default "QL-" comes back.
    EXPECT_EQ(StampanteEtichettaRiparazione(ini), QStringLiteral("QL-"));
    // Written under the section and key the setting is read from, so the next read returns it.
    ASSERT_TRUE(ScriviIni(ini, QStringLiteral("STAMPA RIPARAZIONI"), QStringLiteral("Etichetta"), QStringLiteral("Zebra")));
    EXPECT_EQ(StampanteEtichettaRiparazione(ini), QStringLiteral("Zebra"));
}

// Reuses NegozioIntestato's database shop. Its company record and the address of store 01 are what
// LeggiDatiRicevuta reads.
class DatiRicevutaDelNegozio : public NegozioIntestato {};

TEST_F(DatiRicevutaDelNegozio, ComeFromTheCompanyRecordAndThisStore)
{
    // The header fields come from the saved company record, while the store code and address come
    // from store 01, this workstation's store.
    const DatiRicevuta d = LeggiDatiRicevuta();
    EXPECT_EQ(d.Titol, QStringLiteral("MODA SRL"));
    EXPECT_EQ(d.Indiriz, QStringLiteral("Via Roma 1"));
    EXPECT_EQ(d.Piva, QStringLiteral("01234567890"));
    EXPECT_EQ(d.Tel, QStringLiteral("0583 111"));
    EXPECT_EQ(d.siglaNegozio, QStringLiteral("01"));
    EXPECT_TRUE(d.indirizzoNegozio.contains(QStringLiteral("Via Po 2")));
    EXPECT_FALSE(d.negozio.isEmpty());
}
