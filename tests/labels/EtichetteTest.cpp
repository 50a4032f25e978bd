/*
 * Tests label printing from end to end. It covers price coding, barcode padding and sheet layout
 * arithmetic. It covers roll printing to the QL and Godex families through an UscitaRotolo that
 * either records pictures or writes a PDF. It covers the label layout table as filled from
 * articles, goods receipts and transfers. It checks sheet and badge PDFs with qpdf, text
 * extraction and a barcode reader. The LayoutEtichette fixture adds anag rows and stock movements
 * to a test shop's database.
 */
#include "core/Ini.h"
#include "db/Database.h"
#include "labels/Code39.h"
#include "labels/Etichette.h"
#include "labels/StampaEtichette.h"
#include "labels/Tesserini.h"
#include "stock/Movimenti.h"
#include "stock/Spostamenti.h"
#include "core/Sessione.h"
#include "tests/labels/LettoreBarcode.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/NegozioDiProva.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {

// Draws the roll jobs into pictures instead of sending them to a printer.
class RotoloDiProva : public UscitaRotolo {
public:
    explicit RotoloDiProva(QStringList installate) : installate_(std::move(installate)) {}
    // The print functions pick their printer from these names, so each test controls which
    // families exist.
    QStringList stampanti() const override { return installate_; }
    bool stampa(const QString& stampante, int copie, QSizeF mm, const std::function<void(QPainter&)>& disegna) override
    {
        QImage immagine = EtichettaBianca(mm.width(), mm.height());
        {
            // The painter lives in its own block so it has finished on the picture before the
            // picture is stored with the job.
            QPainter p(&immagine);
            disegna(p);
        }
        lavori << Lavoro{stampante, copie, immagine};
        return true;
    }
    struct Lavoro {
        QString stampante;
        int copie = 0;
        QImage immagine;
    };
    QList<Lavoro> lavori;

private:
    QStringList installate_;
};

RigaEtichetta riga(const QString& codice, int nr, const QString& barcode, const QString& descrizione = {}, Money prezzo = {})
{
    RigaEtichetta r;
    r.codice = codice;
    r.nrEtic = nr;
    // The barcode goes through BarcodeEtichetta, so test rows carry the same padding as real ones.
    r.codBarre = BarcodeEtichetta(barcode);
    r.descr = descrizione;
    r.prezzo = prezzo;
    return r;
}

QString pdfDelleEtichette(const QString& cartella, const std::function<void(QPrinter&)>& stampa)
{
    // One fixed name in the folder: each call overwrites the previous PDF.
    const QString percorso = cartella + QStringLiteral("etichette.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(percorso);
    stampa(printer);
    return percorso;
}

::testing::AssertionResult QpdfAccetta(const QString& pdf)
{
    const Uscita u = Esegui(QStringLiteral("qpdf"), QStringList{QStringLiteral("--check"), pdf});
    // qpdf --check must exit with 0; otherwise its output becomes the failure message.
    if (u.codice == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << u.testo.toStdString();
}

QStringList ripetuto(const QString& testo, int volte)
{
    QStringList l;
    for (int i = 0; i < volte; ++i)
        l << testo;
    return l;
}

} // namespace

TEST(Etichette, CodedPriceIsTheWholeCostEvenUpOrWithVat)
{
    struct Caso {
        qint64 centesimi;
        double iva;
        bool conIva;
        const char* atteso;
    };
    const Caso casi[] = {
        {1340, 22, false, "14"}, {1200, 22, false, "12"}, {1000, 22, true, "12"},
        {1299, 0, false, "12"},  {999, 22, true, "12"},   {0, 22, false, "0"},
    };
    // The cases expect whole euros, cents dropped, and an odd result raised to the next even:
    // 13,40 gives 13, then 14; 12,99 gives 12; 10,00 with 22 % VAT is 12,20, so 12.
    for (const Caso& c : casi)
        EXPECT_EQ(Camuffato(Money::fromCents(c.centesimi), c.iva, c.conIva), QString::fromUtf8(c.atteso)) << c.centesimi;
}

TEST(Etichette, BarcodesCarryAtLeastSixDigits)
{
    // Fewer than six digits are zero-padded; longer codes are only trimmed; a code with letters is
    // kept as it is.
    EXPECT_EQ(BarcodeEtichetta(QStringLiteral("123")), QStringLiteral("000123"));
    EXPECT_EQ(BarcodeEtichetta(QStringLiteral(" 1234567 ")), QStringLiteral("1234567"));
    EXPECT_EQ(BarcodeEtichetta(QStringLiteral("AB12")), QStringLiteral("AB12"));
}

TEST(Etichette, SheetsCountEveryLabelAndAtLeastOne)
{
    const FormatoFoglio& f = FormatoPredefinito();
    EXPECT_EQ(EtichettePerFoglio(f), 40);
    // 45 labels at 40 a sheet need 2 sheets; even zero labels need one.
    EXPECT_EQ(FogliNecessari(45, f), 2);
    EXPECT_EQ(FogliNecessari(40, f), 1);
    EXPECT_EQ(FogliNecessari(0, f), 1);
    // A row asking for 0 labels still counts as one: 1 + 44 = 45.
    EXPECT_EQ(EtichetteDaStampare({riga("A", 0, "1"), riga("B", 44, "2")}), 45);
    EXPECT_EQ(DomandaFogli(45, 2, QStringLiteral("Ufficio")),
              QStringLiteral("ETICHETTE DA STAMPARE: 45\n INSERIRE: \n>>> 2 <<<\nFOGLI PER ETICHETTE NELLA STAMPANTE: \nUfficio"));
    EXPECT_EQ(FormatoDi(QStringLiteral("67 x 36")).altezzaBarcode, 12);
    // An unknown caption falls back to the default format.
    EXPECT_EQ(FormatoDi(QStringLiteral("?")).didascalia, QStringLiteral("52,5 x 29,7"));
}

TEST(Etichette, EmptyLabelsMoveTheFirstOneOnAndOffsetsMoveThemAll)
{
    OpzioniStampa o;
    o.vuote = 3;
    o.origineX = 2;
    o.origineY = 1.5;
    const PostoEtichetta primo = PostoSulFoglio(0, o);
    EXPECT_EQ(primo.foglio, 0);
    // Three empty places push the first label to the fourth column of the first row, shifted by
    // the origin; the next label then starts the second row.
    EXPECT_EQ(primo.millimetri, QRectF(2 + 3 * 52, 1.5, 52, 29.3));
    EXPECT_EQ(PostoSulFoglio(1, o).millimetri.topLeft(), QPointF(2, 1.5 + 29.3));
    EXPECT_EQ(PostoSulFoglio(36, o).foglio, 0);
    // Index 36 plus 3 empties is place 39, the last of sheet 0; index 37 starts sheet 1, at the
    // bare origin.
    EXPECT_EQ(PostoSulFoglio(37, o).foglio, 1);
    EXPECT_EQ(PostoSulFoglio(37, o).millimetri.topLeft(), QPointF(2, 1.5));
}

TEST(Etichette, NoRollPrinterMeansNoPrintAndAMessageNamingTheFamily)
{
    RotoloDiProva uscita({QStringLiteral("HP LaserJet"), QStringLiteral("PDF")});
    // Without a printer of the family, nothing prints and the message names it: "QL-" here,
    // "GODEX" for Godex.
    const QString ql = StampaRotoloQL({riga("A", 1, "1")}, {}, uscita);
    EXPECT_TRUE(ql.contains(QStringLiteral("QL-"))) << ql.toStdString();
    const QString godex = StampaRotoloGodex({riga("A", 1, "1")}, {}, uscita);
    EXPECT_TRUE(godex.contains(QStringLiteral("GODEX"))) << godex.toStdString();
    EXPECT_TRUE(uscita.lavori.isEmpty());
    // With 0 copies the article print returns no message, even with no roll printer installed.
    EXPECT_TRUE(StampaEtichetteArticoloQL(QStringLiteral("A"), 0, uscita).isEmpty());
}

TEST(Etichette, RollLabelsGoToTheirFamilyOneJobPerRowAndScan)
{
    RotoloDiProva uscita({QStringLiteral("HP LaserJet"), QStringLiteral("Godex G500"), QStringLiteral("Brother QL-560"),
                          QStringLiteral("Brother QL-700")});
    OpzioniStampa o;
    o.impostazioni.prezzoInEtichetta = true;
    o.impostazioni.listinoBarrato = true;
    o.impostazioni.sconto = true;
    o.abbigliamento = true;
    RigaEtichetta a = riga("GIACCA", 2, "123", QStringLiteral("Giacca lana"), Money::fromCents(8990));
    a.listino = Money::fromEuro(120);
    a.desTag = QStringLiteral("48");
    a.desClr = QStringLiteral("BLU NOTTE");
    // One job per row: the row asking 2 labels prints 2 copies, and the row asking 0 still prints
    // one; the QL-560 listed before the QL-700 is the one expected.
    EXPECT_EQ(StampaRotoloQL({a, riga("MAGLIA", 0, "987654")}, o, uscita), QString());
    ASSERT_EQ(uscita.lavori.size(), 2);
    EXPECT_EQ(uscita.lavori[0].stampante, QStringLiteral("Brother QL-560"));
    EXPECT_EQ(uscita.lavori[0].copie, 2);
    EXPECT_EQ(uscita.lavori[1].copie, 1);
    // "123" scans as the padded "000123".
    EXPECT_EQ(LeggiBarcode(uscita.lavori[0].immagine), QStringList{QStringLiteral("000123")});
    EXPECT_EQ(LeggiBarcode(uscita.lavori[1].immagine), QStringList{QStringLiteral("987654")});

    uscita.lavori.clear();
    EXPECT_EQ(StampaRotoloGodex({riga("ANELLO", 3, "4711")}, o, uscita), QString());
    ASSERT_EQ(uscita.lavori.size(), 1);
    EXPECT_EQ(uscita.lavori[0].stampante, QStringLiteral("Godex G500"));
    EXPECT_EQ(uscita.lavori[0].copie, 3);
    EXPECT_EQ(LeggiBarcode(uscita.lavori[0].immagine), QStringList{QStringLiteral("004711")});
}

class LayoutEtichette : public NegozioDiProva {
protected:
    void articolo(const QString& codice, const Campi& campi)
    {
        Campi tutti = {{QStringLiteral("Codice"), codice}};
        tutti += campi;
        Inserisci(QStringLiteral("anag"), tutti, QStringLiteral("CodBarre"));
    }
    static QSqlRecord anag(const QString& codice)
    {
        return *PrimaRiga(QStringLiteral("SELECT * FROM anag WHERE Codice = ?"), {codice});
    }
    // Each movement has a fixed date, size M, colour NERO and point of sale "00"; the type
    // defaults to ACQUISTO.
    void carico(const QString& nr, const QString& codice, qlonglong barcode, int qta, const QString& tipo = QStringLiteral("ACQUISTO"))
    {
        Movimento m;
        m.NR = nr;
        m.Data = QDate(2026, 12, 1);
        m.Tipo = tipo;
        m.CodArt = codice;
        m.CodBarre = barcode;
        m.Desc = QStringLiteral("Riga ") + codice;
        m.Tgl = QStringLiteral("M");
        m.Clr = QStringLiteral("NERO");
        m.Qta = qta;
        m.PuntoV = QStringLiteral("00");
        ScriviMovimento(m);
    }
};

TEST_F(LayoutEtichette, SettingsAreWrittenUnderTheirKeysAndReadBack)
{
    const ImpostazioniEtichette vuote = LeggiImpostazioniEtichette(fileIni());
    // With no keys written, the list is 0 and the flags are false.
    EXPECT_EQ(vuote.listino, 0);
    EXPECT_FALSE(vuote.fornitore);
    ImpostazioniEtichette i;
    i.listino = 3;
    i.prezzoInEtichetta = true;
    i.prezzoCamuffato = true;
    i.fornitore = true;
    i.sconto = true;
    ASSERT_TRUE(ScriviImpostazioniEtichette(fileIni(), i));
    const ImpostazioniEtichette lette = LeggiImpostazioniEtichette(fileIni());
    EXPECT_EQ(lette.listino, 3);
    EXPECT_TRUE(lette.prezzoInEtichetta && lette.prezzoCamuffato && lette.fornitore && lette.sconto);
    EXPECT_FALSE(lette.stagione || lette.listinoBarrato || lette.intestazione);
    const auto chiave = [&](const char* k) { return LeggiIni(fileIni(), QStringLiteral("etichette"), QString::fromUtf8(k)); };
    // Boolean options are stored as "1" or "0" under these key names, and the list as its number.
    EXPECT_EQ(chiave("Prezzo cammuffato"), QStringLiteral("1"));
    EXPECT_EQ(chiave("Sconto in etichetta"), QStringLiteral("1"));
    EXPECT_EQ(chiave("Stampa Intestazione"), QStringLiteral("0"));
    EXPECT_EQ(chiave("Listino"), QStringLiteral("3"));
}

TEST_F(LayoutEtichette, AnArticleFillsTheLabelFieldsWithThePriceOfTheChosenList)
{
    articolo(QStringLiteral("ABITO"), {{"Descrizione", "Abito sartoriale"}, {"Cons", Money::fromEuro(300).toDb()},
                                       {"V1Iva", Money::fromEuro(250).toDb()}, {"V3Iva", Money::fromEuro(200).toDb()},
                                       {"Acquisto", Money::fromCents(10000).toDb()}, {"Iva", 22}, {"F1", "SARTORIA SPA"},
                                       {"Qta", 4}, {"Marca", "UNA MARCA MOLTO LUNGA DAVVERO"}});
    // With list 2 the price is V3Iva's 200,00 and the list price is Cons. The coded price 122 is
    // the 100,00 purchase cost with 22 % VAT. The label count comes from Qta.
    const RigaEtichetta r = CampiArticolo(anag(QStringLiteral("ABITO")), 2, true);
    EXPECT_EQ(r.descr, QStringLiteral("Abito sartoriale"));
    EXPECT_EQ(r.prezzo, Money::fromEuro(200));
    EXPECT_EQ(r.listino, Money::fromEuro(300));
    EXPECT_EQ(r.camuf, QStringLiteral("122"));
    EXPECT_EQ(r.forn, QStringLiteral("SARTORIA SPA"));
    EXPECT_EQ(r.nrEtic, 4);
    // The list-price option shows list "1" on the screen.
    EXPECT_EQ(CampiArticolo(anag(QStringLiteral("ABITO")), OpzioneListino, false).prezzo, Money::fromEuro(250));
}

TEST_F(LayoutEtichette, AColourRowAddsOneRowPerSizeWithStock)
{
    creaArticolo(QStringLiteral("MAGLIA"), QStringLiteral("Maglia"));
    const qlonglong s = creaVariante(QStringLiteral("MAGLIA"), 0, QStringLiteral("S"), 1, QStringLiteral("ROSSO"));
    const qlonglong m = creaVariante(QStringLiteral("MAGLIA"), 1, QStringLiteral("M"), 1, QStringLiteral("ROSSO"));
    const qlonglong l = creaVariante(QStringLiteral("MAGLIA"), 2, QStringLiteral("L"), 1, QStringLiteral("ROSSO"));
    ImpostaGiacenza(QString::number(s), 2, 0);
    ImpostaGiacenza(QString::number(m), 0, 0);
    ImpostaGiacenza(QString::number(l), 1, 0);
    const TabellaGiacenze t = ComponiGiacenze(QStringLiteral("MAGLIA"), CaricaVarianti(QStringLiteral("MAGLIA")),
                                              {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}, {0}, QStringLiteral("  "));
    ASSERT_EQ(t.righe.size(), 1);
    RigaEtichetta campi;
    campi.codice = QStringLiteral("MAGLIA");
    campi.marca = QStringLiteral("12345678901234567890");
    campi.prezzo = Money::fromEuro(30);
    // S has stock 2 and L has 1, while M has none and is skipped: two rows, each asking as many
    // labels as its stock.
    EXPECT_EQ(AggiungiRigheColore(t, 0, campi), 2);
    const QList<RigaEtichetta> layout = LeggiLayout();
    ASSERT_EQ(layout.size(), 2);
    EXPECT_EQ(layout[0].nrEtic, 2);
    EXPECT_EQ(layout[0].codBarre, BarcodeEtichetta(QString::number(s)));
    EXPECT_EQ(layout[0].desTag, QStringLiteral("S"));
    EXPECT_EQ(layout[0].desClr, QStringLiteral("ROSSO"));
    // The 20-character brand is cut to 16 on a colour row.
    EXPECT_EQ(layout[0].marca, QStringLiteral("1234567890123456"));
    EXPECT_EQ(layout[0].prezzo, Money::fromEuro(30));
    EXPECT_EQ(layout[1].nrEtic, 1);
    EXPECT_EQ(layout[1].desTag, QStringLiteral("L"));
}

TEST_F(LayoutEtichette, AGoodsReceiptAddsItsPurchaseRowsWithTheirQuantities)
{
    articolo(QStringLiteral("A1"), {{"Cons", Money::fromEuro(50).toDb()}, {"V2Iva", Money::fromEuro(40).toDb()},
                                    {"Acquisto", Money::fromCents(1340).toDb()}, {"F1", "FORNITORE UNO"},
                                    {"Marca", "MARCA LUNGA VENTIDUE C"}, {"Stagione", "PE27"}, {"Categ", "GONNE"}});
    articolo(QStringLiteral("A2"), {{"Cons", Money::fromEuro(20).toDb()}});
    carico(QStringLiteral("F77"), QStringLiteral("A1"), 501, 3);
    carico(QStringLiteral("F77"), QStringLiteral("A2"), 502, 5);
    carico(QStringLiteral("F77"), QStringLiteral("A1"), 503, 1);
    carico(QStringLiteral("F77"), QStringLiteral("A1"), 501, 9, QStringLiteral("VENDITA"));
    carico(QStringLiteral("F78"), QStringLiteral("A1"), 501, 7);

    // An unknown document adds nothing.
    EXPECT_EQ(AggiungiDaCarico(QStringLiteral("F99"), 1, false, {}), 0);
    // F77 has three purchase rows, A1/501 ×3, A2/502 ×5 and A1/503 ×1; its sale row and the F78
    // row are left out.
    EXPECT_EQ(AggiungiDaCarico(QStringLiteral("F77"), 1, false, QStringLiteral("SALDI")), 3);
    const QList<RigaEtichetta> layout = LeggiLayout();
    ASSERT_EQ(layout.size(), 3);
    QList<int> quantita;
    for (const RigaEtichetta& r : layout)
        quantita << r.nrEtic;
    std::sort(quantita.begin(), quantita.end());
    EXPECT_EQ(quantita, (QList<int>{1, 3, 5}));
    // Found by quantity, since the test does not rely on the layout's order.
    const RigaEtichetta a1 = *std::find_if(layout.begin(), layout.end(), [](const RigaEtichetta& r) { return r.nrEtic == 3; });
    EXPECT_EQ(a1.codice, QStringLiteral("A1"));
    EXPECT_EQ(a1.codBarre, QStringLiteral("000501"));
    // With list 1 the price is V2Iva's 40,00. The coded price 14 comes from the 13,40 cost without
    // VAT. The 22-character brand is cut to 20. Description, size and colour come from the
    // movement, and "SALDI" goes to agg.
    EXPECT_EQ(a1.prezzo, Money::fromEuro(40));
    EXPECT_EQ(a1.listino, Money::fromEuro(50));
    EXPECT_EQ(a1.camuf, QStringLiteral("14"));
    EXPECT_EQ(a1.forn, QStringLiteral("FORNITORE UNO"));
    EXPECT_EQ(a1.marca, QStringLiteral("MARCA LUNGA VENTIDUE"));
    EXPECT_EQ(a1.descr, QStringLiteral("Riga A1"));
    EXPECT_EQ(a1.desTag, QStringLiteral("M"));
    EXPECT_EQ(a1.desClr, QStringLiteral("NERO"));
    EXPECT_EQ(a1.agg, QStringLiteral("SALDI"));
    // With the list-price option a receipt's labels carry the list price.
    SvuotaLayout();
    AggiungiDaCarico(QStringLiteral("F78"), OpzioneListino, false, {});
    // F78's only row is A1 with Cons 50,00 as its list price.
    EXPECT_EQ(LeggiLayout().value(0).prezzo, Money::fromEuro(50));
}

TEST_F(LayoutEtichette, ATransferBetweenStoresAddsItsRowsToo)
{
    sessione().MagazzinoOrdini = QStringLiteral("03");
    articolo(QStringLiteral("GIACCA"), {{"Cons", Money::fromEuro(80).toDb()}, {"V1Iva", Money::fromEuro(70).toDb()}});
    const qlonglong s = creaVariante(QStringLiteral("GIACCA"), 0, QStringLiteral("S"), 0, QStringLiteral("BLU"));
    const qlonglong m = creaVariante(QStringLiteral("GIACCA"), 1, QStringLiteral("M"), 0, QStringLiteral("BLU"));
    ImpostaGiacenza(QString::number(s), 4, 0);
    ImpostaGiacenza(QString::number(m), 4, 0);
    Spostamento t;
    t.codice = QStringLiteral("GIACCA");
    t.origine = 0;
    t.destinazione = 1;
    t.numeroDocumento = QStringLiteral("TR5");
    t.celle = {{0, 0, QStringLiteral("S"), QStringLiteral("BLU"), 2}, {1, 0, QStringLiteral("M"), QStringLiteral("BLU"), 3}};
    ASSERT_EQ(SalvaSpostamento(t), EsitoSpostamento::Registrato);

    // A transfer's document number is accepted here too: one row per size moved, asking the
    // quantity moved and priced at V1Iva.
    EXPECT_EQ(AggiungiDaCarico(QStringLiteral("TR5"), 0, false, {}), 2);
    QMap<QString, int> perTaglia;
    for (const RigaEtichetta& r : LeggiLayout()) {
        perTaglia.insert(r.desTag, r.nrEtic);
        EXPECT_EQ(r.prezzo, Money::fromEuro(70));
    }
    EXPECT_EQ(perTaglia, (QMap<QString, int>{{QStringLiteral("S"), 2}, {QStringLiteral("M"), 3}}));
}

TEST_F(LayoutEtichette, RowsAreDeletedOneOrAll)
{
    // The returned id is what EliminaEtichetta removes; B and C remain in their order.
    const qlonglong a = AggiungiEtichetta(riga("A", 1, "1"));
    AggiungiEtichetta(riga("B", 2, "2"));
    AggiungiEtichetta(riga("C", 3, "3"));
    EliminaEtichetta(a);
    QStringList codici;
    for (const RigaEtichetta& r : LeggiLayout())
        codici << r.codice;
    EXPECT_EQ(codici, (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    SvuotaLayout();
    EXPECT_TRUE(LeggiLayout().isEmpty());
}

TEST_F(LayoutEtichette, SheetsToPdfCarryTextsAndBarcodesAReaderReads)
{
    RigaEtichetta giacca = riga("GIACCA", 44, "123", QStringLiteral("GIACCA LANA BLU"), Money::fromCents(8990));
    giacca.camuf = QStringLiteral("42");
    giacca.desTag = QStringLiteral("48");
    RigaEtichetta abito = riga("ABITO", 0, "654321", QStringLiteral("ABITO SARTORIALE"), Money::fromCents(25000));
    abito.forn = QStringLiteral("SARTORIA");
    OpzioniStampa o;
    o.impostazioni.prezzoInEtichetta = true;
    o.impostazioni.fornitore = true;
    const QString pdf = pdfDelleEtichette(cartella(), [&](QPrinter& p) { StampaFogli(p, {giacca, abito}, o); });
    ASSERT_TRUE(QpdfAccetta(pdf));
    const QString testo = TestoPdf(pdf);
    for (const char* atteso : {"GIACCA LANA BLU", "ABITO SARTORIALE", "€89,90", "€250,00", "000123", "SARTORIA", "TGL:48"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    // Sorted by code: the suit first, then 39 jackets on the first sheet and 5 on the second.
    // Each label read on its own: every one of the 45 scans.
    const QList<QStringList> pagine = LeggiEtichette(pdf, 52, 29.3, 4, 10);
    // 45 labels on 40-place sheets: 40 on the first, 5 on the second, and the 35 empty places read
    // as empty strings.
    ASSERT_EQ(pagine.size(), 2);
    EXPECT_EQ(pagine[0], QStringList{QStringLiteral("654321")} + ripetuto(QStringLiteral("000123"), 39));
    EXPECT_EQ(pagine[1], ripetuto(QStringLiteral("000123"), 5) + ripetuto(QString(), 35));
}

// Every sheet format with the code lengths a shop's numbering reaches: each label scans, and its
// price and struck list price lie whole inside the label, clear of each other. A code that would
// need bars too narrow to read is refused before anything prints.
TEST_F(LayoutEtichette, EverySheetFormatPrintsEveryCodeLengthReadableWithItsPrices)
{
    OpzioniStampa o;
    o.impostazioni.prezzoInEtichetta = true;
    o.impostazioni.listinoBarrato = true;
    // PDF points per millimetre, about 2.835.
    const double pt = 72.0 / 25.4;
    for (const FormatoFoglio& formato : FormatiFoglio()) {
        for (const char* codice : {"654321", "1234567", "12345678"}) {
            SCOPED_TRACE(formato.didascalia.toStdString() + " " + codice);
            RigaEtichetta r = riga("GIACCA", 1, QString::fromLatin1(codice), QStringLiteral("GIACCA"), Money::fromCents(12990));
            r.listino = Money::fromCents(18990);
            o.formato = formato;
            const QString rifiuto = BarcodeNonStampabile({r}, formato);
            // Below this module width the check must refuse and name both the code and the format,
            // and nothing is printed for that case.
            if (ModuloBarcodeFoglio(r.codBarre, formato.larghezza) < 0.19) {
                EXPECT_TRUE(rifiuto.contains(r.codBarre) && rifiuto.contains(formato.didascalia)) << rifiuto.toStdString();
                continue;
            }
            EXPECT_TRUE(rifiuto.isEmpty()) << rifiuto.toStdString();
            const QString pdf = pdfDelleEtichette(cartella(), [&](QPrinter& p) { StampaFogli(p, {r}, o); });
            EXPECT_EQ(LeggiEtichette(pdf, formato.larghezza, formato.altezza, 1, 1).value(0), QStringList{r.codBarre});
            QMap<QString, Parola> prezzi;
            for (const Parola& w : ParolePdf(pdf))
                if (w.testo == QStringLiteral("€129,90") || w.testo == QStringLiteral("189,90"))
                    prezzi.insert(w.testo, w);
            ASSERT_EQ(prezzi.size(), 2) << "price and list price both printed";
            for (const Parola& w : prezzi) {
                EXPECT_GE(w.xMin, 0);
                // Half a point of tolerance on the label's right and bottom edges.
                EXPECT_LE(w.xMax, formato.larghezza * pt + 0.5) << w.testo.toStdString();
                EXPECT_LE(w.yMax, formato.altezza * pt + 0.5) << w.testo.toStdString();
            }
            const Parola& a = prezzi[QStringLiteral("€129,90")];
            const Parola& b = prezzi[QStringLiteral("189,90")];
            // A line's box reaches down to the font's descent, which digits leave empty: a point of it may touch.
            constexpr double discesa = 1;
            // The two boxes must be apart either across or down, with one point of grace down for
            // the empty descent.
            EXPECT_TRUE(a.xMin >= b.xMax || b.xMin >= a.xMax || a.yMin + discesa >= b.yMax || b.yMin + discesa >= a.yMax)
                << "the prices overlap: " << a.xMin << "," << a.yMin << "-" << a.xMax << "," << a.yMax << " and " << b.xMin << "," << b.yMin
                << "-" << b.xMax << "," << b.yMax;
        }
    }
    // The narrowest label takes six and seven digits, not eight.
    EXPECT_TRUE(BarcodeNonStampabile({riga("A", 1, "1234567")}, FormatoDi(QStringLiteral("17 x 54"))).isEmpty());
    EXPECT_FALSE(BarcodeNonStampabile({riga("A", 1, "12345678")}, FormatoDi(QStringLiteral("17 x 54"))).isEmpty());
}

// Draws one roll job into a PDF of the label's size, so that its words can be placed.
class RotoloInPdf : public UscitaRotolo {
public:
    explicit RotoloInPdf(QString percorso) : percorso_(std::move(percorso)) {}
    QStringList stampanti() const override { return {QStringLiteral("Brother QL-560")}; }
    bool stampa(const QString&, int, QSizeF mm, const std::function<void(QPainter&)>& disegna) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(percorso_);
        printer.setFullPage(true);
        // Full page, zero margins and a page of the label's size in mm, so PDF coordinates start
        // at the label's corner.
        printer.setPageSize(QPageSize(mm, QPageSize::Millimeter));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter p(&printer);
        disegna(p);
        // The job succeeds only if the painter ends cleanly.
        return p.end();
    }

private:
    QString percorso_;
};

TEST_F(LayoutEtichette, OnTheRollTheDiscountAndThePricesKeepClearOfEachOtherAndOfTheBars)
{
    OpzioniStampa o;
    o.impostazioni.prezzoInEtichetta = true;
    o.impostazioni.listinoBarrato = true;
    o.impostazioni.sconto = true;
    const double pt = 72.0 / 25.4;
    for (const char* codice : {"000123", "12345678"}) {
        SCOPED_TRACE(codice);
        RigaEtichetta r = riga("GIACCA", 1, QString::fromLatin1(codice), QStringLiteral("Giacca"), Money::fromCents(8990));
        r.listino = Money::fromCents(12000);
        const QString pdf = cartella() + QStringLiteral("rotolo.pdf");
        RotoloInPdf uscita(pdf);
        ASSERT_EQ(StampaRotoloQL({r}, o, uscita), QString());
        QMap<QString, Parola> parole;
        for (const Parola& w : ParolePdf(pdf))
            parole.insert(w.testo, w);
        // 120,00 less 89,90 is 30,10 off, 25,08 % of the list price.
        ASSERT_TRUE(parole.contains(QStringLiteral("25,08%")) && parole.contains(QStringLiteral("89,90")) && parole.contains(QStringLiteral("120,00")));
        const Parola& sconto = parole[QStringLiteral("25,08%")];
        // The price is "€ 89,90": its first word is the euro sign before the amount.
        double inizioPrezzo = parole[QStringLiteral("89,90")].xMin;
        for (const Parola& w : ParolePdf(pdf))
            if (w.testo == QStringLiteral("€") && w.yMin > sconto.yMin - 3 && w.xMin < inizioPrezzo)
                inizioPrezzo = std::min(inizioPrezzo, w.xMin);
        EXPECT_LT(sconto.xMax, inizioPrezzo);
        EXPECT_LE(parole[QStringLiteral("89,90")].xMax, RotoloQL.width() * pt);
        // The bars (12 twips a module, 565 high; 20 twips a point) end before the list price begins.
        const double barre = ModuliCode39(ElementiCode39(r.codBarre)) * 12 / 20.0;
        for (const Parola& w : ParolePdf(pdf))
            if (w.yMin < 565 / 20.0 && (w.testo == QStringLiteral("120,00") || w.testo == QStringLiteral("25,08%")))
                EXPECT_GT(w.xMin, barre) << w.testo.toStdString();
        EXPECT_EQ(LeggiBarcodePdf(pdf).value(0), QStringList{r.codBarre});
    }
}

TEST(Etichette, TheSheetsAskedForCountTheEmptyLabels)
{
    OpzioniStampa o;
    EXPECT_EQ(FogliDellaStampa(40, o), 1);
    o.vuote = 1;
    // 40 labels plus one empty place overflow one sheet; 39 plus one fit.
    EXPECT_EQ(FogliDellaStampa(40, o), 2);
    EXPECT_EQ(FogliDellaStampa(39, o), 1);
    o.formato = FormatoDi(QStringLiteral("17 x 54"));
    o.vuote = 0;
    // One label more than a 17 x 54 sheet holds needs a second sheet.
    EXPECT_EQ(FogliDellaStampa(EtichettePerFoglio(o.formato) + 1, o), 2);
}

TEST_F(LayoutEtichette, EmptyLabelsLeaveTheFirstThreePlacesOfTheSheetFree)
{
    OpzioniStampa o;
    o.vuote = 3;
    const QString pdf = pdfDelleEtichette(cartella(), [&](QPrinter& p) { StampaFogli(p, {riga("X", 1, "777")}, o); });
    const QList<Parola> parole = ParolePdf(pdf);
    const auto codice = std::find_if(parole.begin(), parole.end(), [](const Parola& w) { return w.testo == QStringLiteral("000777"); });
    ASSERT_NE(codice, parole.end());
    const double mm = 72.0 / 25.4;
    // The code's text starts beyond three label widths and inside the first row.
    EXPECT_GT(codice->xMin, 3 * 52 * mm);
    EXPECT_LT(codice->yMin, 29.3 * mm);
    // First five places: three empty, the label, then an empty one.
    EXPECT_EQ(LeggiEtichette(pdf, 52, 29.3, 4, 10).value(0).mid(0, 5),
              (QStringList{QString(), QString(), QString(), QStringLiteral("000777"), QString()}));
}

TEST_F(LayoutEtichette, OperatorBadgesCarryTheCodeTheTillReads)
{
    // "OP" and the id zero-padded to five digits.
    EXPECT_EQ(CodiceTesserino(12), QStringLiteral("OP00012"));
    EXPECT_EQ(CodiceTesserino(1234), QStringLiteral("OP01234"));
    // 41 operators: one more than a 40-place sheet, so the second sheet holds only the last badge.
    for (int i = 1; i <= 41; ++i)
        Inserisci(QStringLiteral("venditore"), {{"Nome", QStringLiteral("OPERATORE %1").arg(i)}, {"PV", "00"}});
    const QList<Operatore> operatori = OperatoriPerTesserini();
    ASSERT_EQ(operatori.size(), 41);
    EXPECT_EQ(FogliNecessari(int(operatori.size()), FormatoPredefinito()), 2);
    const QString pdf = pdfDelleEtichette(cartella(), [&](QPrinter& p) { StampaTesserini(p, operatori, QStringLiteral("NEGOZIO CENTRO")); });
    ASSERT_TRUE(QpdfAccetta(pdf));
    // Each badge carries the operator's name, a space, and its code.
    EXPECT_TRUE(TestoPdf(pdf).contains(QStringLiteral("OPERATORE 12 ") + CodiceTesserino(operatori[11].id)));
    EXPECT_TRUE(TestoPdf(pdf).contains(QStringLiteral("NEGOZIO CENTRO")));
    const QList<QStringList> pagine = LeggiBarcodePdf(pdf);
    ASSERT_EQ(pagine.size(), 2);
    EXPECT_EQ(pagine[0].size(), 40);
    EXPECT_TRUE(pagine[0].contains(CodiceTesserino(operatori[0].id)));
    EXPECT_EQ(pagine[1], QStringList{CodiceTesserino(operatori[40].id)});
}

TEST_F(LayoutEtichette, TheArticleScreensRollLabelScans)
{
    articolo(QStringLiteral("BORSA"), {{"Descrizione", "Borsa pelle"}, {"Cons", Money::fromEuro(100).toDb()},
                                       {"V1Iva", Money::fromEuro(80).toDb()}});
    // The expected scan is the article's stored CodBarre with label padding; 3 copies go out as a
    // single job.
    const QString barcode = BarcodeEtichetta(anag(QStringLiteral("BORSA")).value(QStringLiteral("CodBarre")).toString());
    RotoloDiProva uscita({QStringLiteral("Brother QL-560")});
    EXPECT_EQ(StampaEtichetteArticoloQL(QStringLiteral("BORSA"), 3, uscita), QString());
    ASSERT_EQ(uscita.lavori.size(), 1);
    EXPECT_EQ(uscita.lavori[0].copie, 3);
    EXPECT_EQ(LeggiBarcode(uscita.lavori[0].immagine), QStringList{barcode});
}
