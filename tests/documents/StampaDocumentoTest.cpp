/*
 * Tests StampaDocumento, which renders a document to PDF, by reading the file back with the
 * poppler tools. pdftotext gives the text of each page, pdffonts the fonts, pdfinfo the title, and
 * ParolePdf gives word boxes. The fixture saves a note and a fiscal code into the shop header,
 * then reads the header into intestazione, which a test may change before printing. Totals are
 * first worked out by Ricalcola and then looked for in the text. Positions given in page-layer
 * centimetres are turned into pdftotext points, measured from the top of the sheet, for
 * comparison.
 */
#include "db/AvviaSessione.h"
#include "documents/StampaDocumento.h"
#include "tests/pdf/NegozioIntestato.h"
#include "tests/support/StampaQt.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// 72 points to the inch over 2.54 cm to the inch, about 28,35 points per cm.
constexpr double PuntiPerCm = 72 / 2.54;

Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

// Only the typed fields are set. Line value, taxable and VAT are left for Ricalcola to fill.
RigaDocumento riga(const QString& codice, const QString& descrizione, double qta, const char* prezzo, double aliquota,
                   double sconto = 0, bool omaggio = false)
{
    RigaDocumento r;
    r.CodP = codice;
    r.DesP = descrizione;
    r.UM = QStringLiteral("PZ");
    r.QtaP = qta;
    r.PrezzoP = euro(prezzo);
    r.Aiva = aliquota;
    r.Sconto = sconto;
    r.Omaggio = omaggio;
    return r;
}

// The kind is looked up by number and dereferenced unchecked. Number 15 and 5/3/2024 appear in the
// header as "15/FV/2024 del: 05/03/2024" for kind 4.
Documento documento(int tipo, QList<RigaDocumento> righe)
{
    Documento d;
    d.tipo = *TipoDocumentoNumero(tipo);
    TestataDocumento& t = d.testata;
    t.NrDoc = 15;
    t.DatDoc = QDate(2024, 3, 5);
    t.Ditta = QStringLiteral("ROSSI ABBIGLIAMENTO SNC");
    t.Via = QStringLiteral("VIA GARIBALDI 7");
    t.Cap = QStringLiteral("56100");
    t.Citta = QStringLiteral("PISA");
    t.Prov = QStringLiteral("PI");
    t.Piva = QStringLiteral("09876543210");
    t.CodFisc = QStringLiteral("RSSMRA70A01G702X");
    t.Pagam = QStringLiteral("RIMESSA DIRETTA");
    t.Banca = QStringLiteral("BANCA DI PISA");
    d.righe = std::move(righe);
    return d;
}

// pdftotext -layout, one text per page.
QStringList pagine(const QString& pdf)
{
    // "-" sends the text to standard output, and pdftotext ends each page with a form feed.
    QStringList p = Esegui(QStringLiteral("pdftotext"), QStringList{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                          QStringLiteral("-")})
                        .testo.split(u'\f');
    // The last page's form feed leaves an empty piece after the split. Dropping it makes the list
    // size equal to the page count.
    if (!p.isEmpty() && p.last().trimmed().isEmpty())
        p.removeLast();
    return p;
}

// Blanks of the layout collapse to one, so that a test reads the words of a line in their order.
QString compatto(const QString& testo)
{
    QString t = testo;
    return t.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

::testing::AssertionResult SoloTimes(const QString& pdf)
{
    // pdffonts prints a caption line and a dashes line before one row per font, hence mid(2). Each
    // row begins with the font name.
    const QStringList righe = Esegui(QStringLiteral("pdffonts"), QStringList{pdf}).testo.split(u'\n', Qt::SkipEmptyParts).mid(2);
    if (righe.isEmpty())
        return ::testing::AssertionFailure() << "no fonts";
    for (const QString& r : righe)
        if (!r.startsWith(QStringLiteral("TimesNewRoman")))
            return ::testing::AssertionFailure() << r.toStdString();
    return ::testing::AssertionSuccess();
}

// The words of the page whose baseline is at the page layer's y.
QList<Parola> allaRiga(const QList<Parola>& parole, double yCm)
{
    // Adding 842 points, the A4 height, makes 29.6 cm fall on the sheet's bottom edge. For 8.53
    // cm: 8.53 × 28.35 - 839.06 + 842 ≈ 244.7 points.
    const double linea = (yCm - 29.6 + 842 / PuntiPerCm) * PuntiPerCm;
    QList<Parola> trovate;
    // yMax is the word's bottom. The window, half a point above and four below, takes in baselines
    // that differ slightly between fonts.
    for (const Parola& p : parole)
        if (p.yMax > linea - 0.5 && p.yMax < linea + 4)
            trovate << p;
    return trovate;
}

class StampaDocumentoTest : public NegozioIntestato {
protected:
    void SetUp() override
    {
        NegozioIntestato::SetUp();
        // SalvaIntestazione is expected to return no value on success. The note shows later as
        // "NOTA DDT" and the fiscal code as "LCDF: LU-123".
        ASSERT_EQ(SalvaIntestazione({{"Note", "NOTA DDT: MERCE IN CONTO VISIONE"}, {"DocFisc", "LU-123"}}), std::nullopt);
        intestazione = LeggiIntestazioneDocumento();
    }

    QString stampa(const Documento& d, const OpzioniStampaDocumento& o = {}, const QString& nome = QStringLiteral("doc.pdf"))
    {
        // Each file is written into the program folder under the given name, so cases that print
        // several documents pass distinct names.
        const EsitoStampaDocumento esito = StampaDocumento(d, o, intestazione, sessione().CartellaApp + nome);
        EXPECT_EQ(esito.errore, QString());
        return controllato(esito.file);
    }

    // A per-test copy: tests change its regime, stamp and phone fields before printing.
    IntestazioneDocumento intestazione;
};

} // namespace

TEST_F(StampaDocumentoTest, WithoutACustomerNothingIsRendered)
{
    // A name of blanks only counts as no customer, so nothing is written.
    Documento d = documento(4, {riga("A1", "MAGLIA", 1, "10", 22)});
    d.testata.Ditta = QStringLiteral("   ");
    const EsitoStampaDocumento esito = StampaDocumento(d, {}, intestazione, sessione().CartellaApp + QStringLiteral("x.pdf"));
    EXPECT_FALSE(esito.riuscita());
    EXPECT_EQ(esito.errore, QStringLiteral("NON E' STATO CARICATO NESSUN DOCUMENTO"));
    EXPECT_FALSE(QFile::exists(sessione().CartellaApp + QStringLiteral("x.pdf")));
    EXPECT_TRUE(aperti.isEmpty());
}

TEST_F(StampaDocumentoTest, TheHeaderCarriesShopKindNumberAndCustomer)
{
    const QString pdf = stampa(documento(4, {riga("A1", "MAGLIA", 1, "10", 22)}));
    ASSERT_TRUE(SoloTimes(pdf));
    const QString testo = compatto(pagine(pdf).value(0));
    for (const char* atteso : {"NEGOZIO", "MODA SRL", "Via Roma 1", "55100 Lucca LU", "Tel: 0583 111 - Fax: 0583 222",
                               "Partita Iva: 01234567890", "S.Op. Via Po 2", "LCDF: LU-123", "FATTURA VENDITA", "Nr: 15/FV/2024 del: 05/03/2024 Pagina: 0001",
                               "Modalità di pagamento....:", "RIMESSA DIRETTA", "Banca d'appoggio.........:", "BANCA DI PISA",
                               "SPETT.LE", "ROSSI ABBIGLIAMENTO SNC", "VIA GARIBALDI 7", "56100 PISA PI",
                               "Partita Iva : 09876543210 C.F.: RSSMRA70A01G702X", "Codice Descrizione UM Qta Prezzo U Sconto Imp.Sc. Tot.Imp. Iva",
                               "www.moda.it", "info@moda.it"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    // The document kind's title is also set as the PDF's Title.
    EXPECT_EQ(Esegui(QStringLiteral("pdfinfo"), QStringList{pdf}).testo.contains(QRegularExpression(QStringLiteral("Title: +FATTURA VENDITA\n"))), true);
}

// Every kind: its title, its number, its rows, and the totals and VAT split the model worked out.
TEST_F(StampaDocumentoTest, EveryKindPrintsItsRowsAndTheModelsFigures)
{
    // presenti must all appear in the compacted text and assenti must not.
    struct Caso {
        const char* nome;
        Documento documento;
        OpzioniStampaDocumento opzioni;
        QStringList presenti;
        QStringList assenti;
    };
    QList<Caso> casi;

    Documento preventivo = documento(0, {riga("P1", "GIACCA DI LANA", 2, "120", 22), riga("P2", "CAMICIA", 1, "45,50", 22)});
    preventivo.righe[0].Note = QStringLiteral("CONSEGNA IN DUE SETTIMANE DALLA CONFERMA");
    // Only the transport-note form carries the driver's signature, so the quote must not print it
    // even when accompanying.
    casi.append({"preventivo", preventivo, {.accompagnatoria = true}, {"PREVENTIVO", "15/PR/2024", "CONSEGNA IN DUE SETTIMANE", "Firma Proponente", "Firma Accettazione"}, {"Firma Conducente"}});

    Documento ddt = documento(3, {riga("D1", "PANTALONE", 3, "50", 22)});
    // Without prices a transport note drops the price column, totals and payment lines. The same
    // note with default options prints 3 × 50 = 150,00.
    casi.append({"ddt senza prezzi", ddt, {.prezzi = false, .accompagnatoria = true},
                 {"D.D.T.", "15/DD/2024", "Qta", "PANTALONE", "3,00", "Causale del trasporto", "Firma Conducente", "Firma per Ricevuta", "NOTA DDT"},
                 {"Prezzo U", "TOTALE", "Imponibile", "D.Lgs.30.6.2003", "Modalità di pagamento"}});
    casi.append({"ddt con prezzi", ddt, {}, {"D.D.T.", "Prezzo U", "TOTALE", "D.Lgs.30.6.2003", "150,00"}, {"Causale del trasporto"}});

    // F4 is a gift row, which brings the discount-goods legend. F3 carries a 10 % row discount.
    // The three rates each get a split line.
    Documento fattura = documento(4, {riga("F1", "MAGLIA", 2, "24,40", 22), riga("F2", "LIBRO", 1, "11", 10),
                                      riga("F3", "GUANTI", 3, "10,40", 4, 10), riga("F4", "SCIARPA", 1, "15", 22, 0, true)});
    // Size and colour are appended to the description as "MAGLIA : M-BLU".
    fattura.righe[0].TGL = QStringLiteral("M");
    fattura.righe[0].CLR = QStringLiteral("BLU");
    casi.append({"fattura", fattura, {}, {"FATTURA VENDITA", "15/FV/2024", "MAGLIA : M-BLU", "SCIARPA", "* Beni ceduti a titolo di sconto - Art. 15-I-2",
                                          "4,00%", "10,00%", "22,00%", "D.Lgs.30.6.2003"}, {"ESENTE", "E98"}});

    casi.append({"nota di credito", documento(7, {riga("N1", "RESO GIUBBOTTO", 1, "80", 22)}), {}, {"NOTA DI CREDITO", "15/NC/2024", "RESO GIUBBOTTO"}, {}});

    Documento riparazione = documento(8, {riga("!", "SOSTITUZIONE DISPLAY", 1, "90", 22)});
    riparazione.testata.Esterno = true;
    riparazione.testata.Tecnico = QStringLiteral("BIANCHI");
    riparazione.testata.Difetto = QStringLiteral("NON SI ACCENDE");
    riparazione.testata.GARANZIA = true;
    riparazione.testata.Sede = QStringLiteral("PISA CENTRO");
    casi.append({"riparazione", riparazione, {}, {"PREVENTIVO RIPARAZIONE", "15/RI/2024", ">> INTERVENTO: BIANCHI", "Dalle _________", "Alle _________",
                                                  "NON SI ACCENDE", ">>>>> PRODOTTO IN GARANZIA", ">>>> SEDE: PISA CENTRO", "SOSTITUZIONE DISPLAY"},
                 {">>>>> PRONTO PER LA RICONSEGNA"}});

    // The expected differences are current, less previous, less included: black 4500 - 1000 - 3000
    // = 500, colour 700 - 200 - 400 = 100.
    LetturaNoleggio lettura;
    lettura.DataLettura = QDate(2024, 3, 1);
    lettura.Periodo = QStringLiteral("T");
    lettura.prima = {euro("60"), 1000, 200, 4500, 700, euro("0,02"), euro("0,1"), 3000, 400};
    Documento noleggio = documento(13, RigheNoleggio(lettura));
    noleggio.noleggio = lettura;
    casi.append({"noleggio", noleggio, {}, {"NOLEGGIO", "15/NO/2024", "NOLEGGIO OPERATIVO: Trimestrale", "DATA LETTURA: 01/03/2024",
                                            "COPIE NERO: 4500", "PRECEDENTE: 1000", "COPIE COMPRESE: 3000", "DIFFERENZA COPIE: 500",
                                            "COPIE CLR: 700", "DIFFERENZA COPIE: 100", "CANONE", "ECCEDENZA B/N", "ECCEDENZA CLR"}, {}});

    // Every case must fit one page and use only Times New Roman. Each row's description must
    // appear upper-cased.
    for (Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const TotaliDocumento totali = Ricalcola(c.documento);
        const QString pdf = stampa(c.documento, c.opzioni, QString::fromLatin1(c.nome).replace(u' ', u'_') + QStringLiteral(".pdf"));
        ASSERT_TRUE(SoloTimes(pdf));
        const QStringList p = pagine(pdf);
        ASSERT_EQ(p.size(), 1);
        const QString testo = compatto(p[0]);
        for (const QString& atteso : c.presenti)
            EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
        for (const QString& assente : c.assenti)
            EXPECT_FALSE(testo.contains(assente)) << assente.toStdString();
        for (const RigaDocumento& r : c.documento.righe)
            EXPECT_TRUE(testo.contains(r.DesP.toUpper())) << r.DesP.toStdString();
        // A transport note printed without prices has no totals to check.
        if (c.documento.tipo.ddt && !c.opzioni.prezzi)
            continue;
        // The totals as "RICALCOLA" found them, and each rate's taxable and VAT.
        EXPECT_TRUE(testo.contains(QStringLiteral("€. ") + totali.totale.toString(2))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("€. ") + totali.imponibile.toString(2)));
        EXPECT_TRUE(testo.contains(QStringLiteral("€. ") + totali.imposta.toString(2)));
        // The split lines show taxable and VAT with three decimals, side by side.
        for (const IvaAliquota& a : totali.perAliquota)
            EXPECT_TRUE(testo.contains(a.imponibile.toString(3) + u' ' + a.imposta.toString(3)))
                << a.aliquota << " " << a.imponibile.toString(3).toStdString() << "\n" << testo.toStdString();
    }
}

TEST_F(StampaDocumentoTest, TheVatSplitGoesByIncreasingRateAndFollowsTheDocumentDiscount)
{
    // Prices include VAT: taxable is 100 + 2 × 50 = 200 at 22 % and 100 at 10 %. Less the 5 %
    // document discount this gives 190 and 95, with VAT 41,80 and 9,50.
    Documento d = documento(4, {riga("A", "UNO", 1, "122", 22), riga("B", "DUE", 1, "110", 10), riga("C", "TRE", 2, "61", 22)});
    d.testata.Aliq = 5;
    const TotaliDocumento totali = Ricalcola(d);
    const QString testo = compatto(pagine(stampa(d)).value(0));
    // The 10 % line must come before the 22 % line. The two 22 % rows share a single split line.
    const qsizetype dieci = testo.indexOf(QStringLiteral("10,00% "));
    const qsizetype ventidue = testo.indexOf(QStringLiteral("22,00% "));
    ASSERT_GE(dieci, 0);
    ASSERT_GE(ventidue, 0);
    EXPECT_LT(dieci, ventidue);
    EXPECT_EQ(testo.count(QStringLiteral("22,00%")), 1);
    // 200 + 100 taxable, less 5 %.
    EXPECT_TRUE(testo.contains(QStringLiteral("190,000 41,800"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("95,000 9,500"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Sconto 5,00%")));
    EXPECT_TRUE(testo.contains(QStringLiteral("€. ") + totali.totale.toString(2)));
    // Lordo 354, its 5 % 17,70.
    EXPECT_TRUE(testo.contains(QStringLiteral("€. 17,70"))) << testo.toStdString();
}

TEST_F(StampaDocumentoTest, FlatRateInvoiceChargesTheStampDuty)
{
    // A flat-rate shop with a 2,00 stamp. At 100 both the stamp and X15 print, at 77,47 only the
    // stamp, and at 50 neither.
    intestazione.RegimeMin = true;
    intestazione.ImpBol = euro("2");
    const struct { const char* prezzo; bool bollo; bool x15; } casi[] = {
        {"100", true, true},
        {"77,47", true, false},   // taxable over 77,46 but the total not over 77,47
        {"50", false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.prezzo);
        Documento d = documento(4, {riga("A", "CONSULENZA", 1, c.prezzo, 0)});
        Ricalcola(d);
        const QString testo = compatto(pagine(stampa(d, {}, QStringLiteral("min%1.pdf").arg(c.prezzo))).value(0));
        // The row price is printed with two decimals after the unit and quantity.
        EXPECT_TRUE(testo.contains(QStringLiteral("CONSULENZA PZ 1 ") + euro(c.prezzo).toString(2))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral(" E98"))) << testo.toStdString();
        EXPECT_EQ(testo.contains(QStringLiteral("BOLLI IN FATTURA 2,00 X15")), c.bollo) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("E98: Operazione effettuata senza applicazione di IVA")));
        EXPECT_EQ(testo.contains(QStringLiteral("X15: Escluso Art. 15 DPR 633/72")), c.x15);
        EXPECT_FALSE(testo.contains(QStringLiteral("ESENTE")));
    }
}

TEST_F(StampaDocumentoTest, RowCodesDropTheirPrefixAndFreeLinesPrintNone)
{
    // Expected output: the first code prints only as "ABC", the free "!" row prints no code, and a
    // plain long code prints whole.
    Documento d = documento(4, {riga("#12345ABC", "PRIMA", 1, "10", 22), riga("!", "SECONDA", 1, "10", 22),
                                riga("CODICELUNGO123", "TERZA", 1, "10", 22)});
    Ricalcola(d);
    const QString testo = compatto(pagine(stampa(d)).value(0));
    EXPECT_TRUE(testo.contains(QStringLiteral("\nABC PRIMA PZ"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("\n ?SECONDA PZ")))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("#12345")));
    EXPECT_FALSE(testo.contains(QStringLiteral("! SECONDA")));
    EXPECT_TRUE(testo.contains(QStringLiteral("CODICELUNGO123 TERZA")));
}

TEST_F(StampaDocumentoTest, ALongDocumentBreaksIntoPagesWithTheRunningTaxable)
{
    // 120 rows of 12,20 at 22 %, so each row's taxable is 10,00 and the running taxable after k
    // rows is 10 × k.
    QList<RigaDocumento> righe;
    for (int i = 1; i <= 120; ++i)
        righe << riga(QStringLiteral("R%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("ARTICOLO NUMERO %1").arg(i), 1, "12,20", 22);
    Documento d = documento(4, righe);
    const TotaliDocumento totali = Ricalcola(d);
    const QStringList p = pagine(stampa(d));
    ASSERT_GT(p.size(), 3);
    Money corrente;
    int stampate = 0;
    // Every page repeats the header and customer block and numbers itself with four digits.
    for (int n = 0; n < p.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const QString testo = compatto(p[n]);
        EXPECT_TRUE(testo.contains(QStringLiteral("Pagina: %1").arg(n + 1, 4, 10, QChar(u'0'))));
        EXPECT_TRUE(testo.contains(QStringLiteral("SPETT.LE")));
        const int suPagina = int(testo.count(QStringLiteral("ARTICOLO NUMERO")));
        EXPECT_GT(suPagina, 0);
        // Rows are taken as printed in order, so this page's rows are the next suPagina rows of
        // the document.
        for (int i = stampate; i < stampate + suPagina; ++i)
            corrente += d.righe[i].Timp;
        stampate += suPagina;
        const bool ultima = n == p.size() - 1;
        // Each page but the last ends with "segue" and the running taxable. Only the last page
        // carries the total and the legal line.
        EXPECT_EQ(testo.contains(QStringLiteral("*** segue ***")), !ultima);
        EXPECT_EQ(testo.contains(QStringLiteral("IMPONIBILE")), !ultima);
        EXPECT_EQ(testo.contains(QStringLiteral("€. ") + corrente.toString(2) + u'\n'), !ultima) << testo.toStdString();
        EXPECT_EQ(testo.contains(QStringLiteral("TOTALE")), ultima);
        EXPECT_EQ(testo.contains(QStringLiteral("D.Lgs.30.6.2003")), ultima);
    }
    EXPECT_EQ(stampate, 120);
    EXPECT_TRUE(compatto(p.last()).contains(QStringLiteral("€. ") + totali.totale.toString(2)));
}

TEST_F(StampaDocumentoTest, ALongDescriptionWrapsWithoutReachingTheNextRow)
{
    QString lunga;
    while (lunga.size() < 300)
        lunga += QStringLiteral("TESSUTO MISTO LANA ");
    lunga = lunga.left(300);
    Documento d = documento(4, {riga("LUNGA", lunga, 1, "10", 22), riga("DOPO", "RIGA SUCCESSIVA", 1, "10", 22)});
    Ricalcola(d);
    // ParolePdf gives boxes in points, and x is turned into centimetres to compare with the
    // layout.
    const QList<Parola> parole = ParolePdf(stampa(d));
    double fondoDescrizione = 0;
    double dopo = 0;
    for (const Parola& p : parole) {
        const double x = p.xMin / PuntiPerCm;
        if (p.testo == QLatin1String("DOPO"))
            dopo = p.yMin;
        // Words of the long description left of 13.75 cm must stay in the description column,
        // between 3 and 13.75 cm.
        if ((p.testo == QLatin1String("TESSUTO") || p.testo == QLatin1String("MISTO") || p.testo == QLatin1String("LANA")) && x < 13.75) {
            EXPECT_GE(x, 3 - 0.01);
            EXPECT_LT(p.xMax / PuntiPerCm, 13.75) << p.testo.toStdString();
            fondoDescrizione = std::max(fondoDescrizione, p.yMax);
        }
    }
    // 8.53 cm is where the test looks for the first row's baseline.
    ASSERT_FALSE(allaRiga(parole, 8.53).isEmpty());
    ASSERT_GT(dopo, 0);
    ASSERT_GT(fondoDescrizione, 0);
    EXPECT_LT(fondoDescrizione, dopo);
    // Six lines of 54 characters at most, 0.3 cm apart: the next row is 0.5 + 5 × 0.32 cm lower.
    EXPECT_NEAR(fondoDescrizione - allaRiga(parole, 8.53).first().yMax, 5 * 0.3 * PuntiPerCm, 0.5);
}

TEST_F(StampaDocumentoTest, DateAndTimeOptionSetsTheTransportStart)
{
    Documento d = documento(3, {riga("D1", "PANTALONE", 3, "50", 22)});
    d.testata.Colli.clear();
    // The time is passed in, so the printed transport start is 09:05 on every run.
    const EsitoStampaDocumento esito = StampaDocumento(d, {.dataOra = true, .accompagnatoria = true}, intestazione,
                                                       sessione().CartellaApp + QStringLiteral("ora.pdf"), QTime(9, 5));
    const QString testo = compatto(pagine(controllato(esito.file)).value(0));
    // "Colli:" 0 when empty, the pieces, the working date and the time.
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("\\n ?0 3 13/12/2026 09:05\\n")))) << testo.toStdString();
}

TEST_F(StampaDocumentoTest, WithoutAPresetNameTheFileGoesToTheProgramFolder)
{
    Documento d = documento(4, {riga("A1", "MAGLIA", 1, "10", 22)});
    Ricalcola(d);
    // With no file name given, the PDF goes to the program folder under a name starting with '~'.
    const EsitoStampaDocumento esito = StampaDocumento(d, {}, intestazione);
    ASSERT_TRUE(esito.riuscita()) << esito.errore.toStdString();
    EXPECT_TRUE(esito.file.startsWith(sessione().CartellaApp + u'~'));
    EXPECT_TRUE(esito.file.endsWith(QStringLiteral(".pdf")));
    controllato(esito.file);
}

namespace {

// The page layer's y as pdftotext's points from the top of the sheet.
double punti(double yCm)
{
    // Same conversion as allaRiga: 22.2 cm gives 22.2 × 28.35 - 839.06 + 842 ≈ 632.2 points.
    return (yCm - 29.6 + 842 / PuntiPerCm) * PuntiPerCm;
}

QList<RigaDocumento> righeBrevi(int quante)
{
    QList<RigaDocumento> righe;
    for (int i = 1; i <= quante; ++i)
        righe << riga(QStringLiteral("R%1").arg(i), QStringLiteral("ARTICOLO NUMERO %1").arg(i), 1, "12,20", 22);
    return righe;
}

} // namespace

// A row is printed whole inside the table, on the next page when it would cross its bottom;
// a page is begun only for a row.
TEST_F(StampaDocumentoTest, RowsStayInsideTheTableAndEveryPageHasRows)
{
    // 28 short rows fill the table exactly and still keep the totals on the page. With 27 rows and
    // a wrapped row at the bottom, that row moves whole to a second page.
    QString lunga;
    while (lunga.size() < 300)
        lunga += QStringLiteral("TESSUTO MISTO LANA ");
    const struct {
        const char* nome;
        QList<RigaDocumento> righe;
        int pagine;
    } casi[] = {
        // the table holds exactly these: the totals stay on their page
        {"a full page", righeBrevi(28), 1},
        {"a wrapped row at the bottom", righeBrevi(27) << riga("LUNGA", lunga.left(300), 1, "10", 22), 2},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Documento d = documento(4, c.righe);
        Ricalcola(d);
        const QString pdf = stampa(d, {}, QString::fromLatin1(c.nome).replace(u' ', u'_') + QStringLiteral(".pdf"));
        const QStringList p = pagine(pdf);
        ASSERT_EQ(p.size(), c.pagine);
        // Every page must hold row text, so no page is begun for the totals alone.
        for (const QString& pagina : p)
            EXPECT_TRUE(pagina.contains(QStringLiteral("ARTICOLO NUMERO")) || pagina.contains(QStringLiteral("TESSUTO")));
        // No row word may reach below the table's bottom at 22.2 cm.
        for (const Parola& w : ParolePdf(pdf))
            if (QStringList{"ARTICOLO", "NUMERO", "TESSUTO", "MISTO", "LANA"}.contains(w.testo))
                EXPECT_LT(w.yMax, punti(22.2)) << w.testo.toStdString() << ' ' << w.yMax;
    }
}

// What is empty is left out: a fax number, a transport start without a date.
TEST_F(StampaDocumentoTest, EmptyFaxAndTransportDateAreLeftOut)
{
    Documento d = documento(3, {riga("D1", "PANTALONE", 3, "50", 22)});
    // A transport time of "00:00" counts as empty and must not print.
    d.testata.OraTra = QStringLiteral("00:00");
    const struct {
        const char* tel;
        const char* fax;
        const char* riga;
    } casi[] = {{"0583 111", "", "Tel: 0583 111\n"}, {"", "0583 222", "Fax: 0583 222\n"}, {"0583 111", "0583 222", "Tel: 0583 111 - Fax: 0583 222\n"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        intestazione.Tel = QString::fromLatin1(c.tel);
        intestazione.Fax = QString::fromLatin1(c.fax);
        // The fax goes into the file name so each case writes its own file.
        const QString testo = compatto(pagine(stampa(d, {.accompagnatoria = true}, QStringLiteral("fax%1.pdf").arg(c.fax))).value(0));
        EXPECT_TRUE(testo.contains(QString::fromLatin1(c.riga))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("Fax: \n"))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("00:00"))) << testo.toStdString();
    }
}

// The VAT lines start under the "Imposta" caption; the page footer's line passes under the
// last legal line.
TEST_F(StampaDocumentoTest, TheVatLinesAndTheLegalLinesClearTheirNeighbours)
{
    // The 0 % row gives an "ESENTE" split line. It must start no higher than the bottom of the
    // "Imposta" caption printed below 25 cm.
    Documento d = documento(4, {riga("A", "LIBRO", 1, "10", 0), riga("B", "MAGLIA", 1, "12,20", 22)});
    Ricalcola(d);
    const QList<Parola> parole = ParolePdf(stampa(d));
    std::optional<Parola> imposta, esente;
    double fondoLegale = 0;
    for (const Parola& p : parole) {
        if (p.testo == QLatin1String("Imposta") && p.yMin > punti(25))
            imposta = p;
        if (p.testo == QLatin1String("ESENTE"))
            esente = p;
        // Words between 28.3 and 28.9 cm and left of 20.8 cm form the last legal line. Its lowest
        // bottom is kept.
        if (p.yMin > punti(28.3) && p.yMax < punti(28.9) && p.xMin < 20.8 * PuntiPerCm)
            fondoLegale = std::max(fondoLegale, p.yMax);
    }
    ASSERT_TRUE(imposta && esente);
    EXPECT_GE(esente->yMin, imposta->yMax) << esente->yMin << ' ' << imposta->yMax;
    ASSERT_GT(fondoLegale, 0);
    // the footer's dashed line is 0.9 cm above the bottom edge, clear of the text's descenders
    EXPECT_LT(fondoLegale, punti(29.6 - 0.9) - 2) << fondoLegale << ' ' << punti(28.7);
}
