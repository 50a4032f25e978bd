/*
 * Tests the one-page privacy consent form printed for a customer. The fixture saves the shop's
 * heading, fixes the working date and the base font, and replaces the document viewer with a
 * lambda that records each path instead of showing it. stampato() prints the form, checks that the
 * PDF is valid and was handed over once, and returns its text with blanks folded. It also keeps
 * the path in percorso_, so ParolePdf can read word positions, which means it must run before any
 * position check. The tests then compare printed fragments, margins and order on the page, and
 * check that a PRIVACY.TXT file in the archive folder replaces the built-in text.
 */
#include "accounts/ModuloPrivacy.h"
#include "tables/Azienda.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/ArchivioDiProva.h"

#include <QFile>

#include <algorithm>

namespace {

// PDF points per centimetre: 72 points per inch over 2.54 cm per inch, about 28.35, so a distance
// of 3.1 cm becomes about 87.9 points.
constexpr double PuntiPerCm = 72 / 2.54;

// A shop with its company record; the form is handed to nobody's viewer.
class ModuloPrivacy : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        // Each pair is a company field that comes back in the first test's expected fragments, for
        // example Cap, Citta and Prov as "55100 Lucca LU". A successful save is expected to report
        // no error (std::nullopt), and the ASSERT stops SetUp if it does report one.
        ASSERT_EQ(SalvaIntestazione({{"Intesta", "MODA BELLA"}, {"Titol", "MODA SRL"}, {"Indiriz", "Via Roma 1"},
                                     {"Cap", "55100"}, {"Citta", "Lucca"}, {"Prov", "LU"}, {"Tel", "0583 111"},
                                     {"Fax", "0583 222"}, {"Piva", "01234567890"}, {"Privacy", "Anna Verdi"},
                                     {"Sito", "www.moda.it"}, {"Mail", "info@moda.it"}}),
                  std::nullopt);
        // A fixed working date makes the printed "Data: 13/12/2026" predictable.
        sessione().DataLavoro = QDate(2026, 12, 13);
        sessione().FontBase = QStringLiteral("Times New Roman");
        // The apostrophes are checked to reach the page unchanged in the "La sottoscritta..."
        // line.
        cliente.Nominativo = QStringLiteral("D'ANGELO SNC");
        cliente.Titol = QStringLiteral("Luca D'Angelo");
        // The hook returns true as if the viewer had opened the file, and it collects every path
        // in aperti, so stampato can demand exactly one hand-over per print.
        ImpostaApriDocumento([this](const QString& percorso) {
            aperti << percorso;
            return true;
        });
    }
    void TearDown() override
    {
        // Emptying the hook before the base teardown means no later code can call a lambda bound
        // to this destroyed fixture.
        ImpostaApriDocumento({});
        ArchivioDiProva::TearDown();
    }

    // The form written, valid, handed to the viewer, on one page; its text with blanks folded.
    QString stampato()
    {
        // FileScritto carries either the written path or an error text. An empty path means the
        // print failed, and errore is then shown as the failure message.
        const FileScritto modulo = StampaModuloPrivacy(cliente);
        const QString& percorso = modulo.percorso;
        EXPECT_FALSE(percorso.isEmpty()) << modulo.errore.toStdString();
        EXPECT_TRUE(PdfValido(percorso));
        // Comparing the whole list requires exactly one hand-over, so a test that prints twice has
        // to clear aperti in between.
        EXPECT_EQ(aperti, QStringList{percorso});
        percorso_ = percorso;
        const QString testo = TestoPdf(percorso);
        // The extracted text is expected to hold exactly one form feed, which stands for a single
        // page.
        EXPECT_EQ(testo.count(u'\f'), 1) << "una sola pagina";
        // simplified() turns every run of spaces and line breaks into one space, so phrases that
        // wrap across lines in the PDF still match a one-line expectation.
        return testo.simplified();
    }

    void scriviPrivacyTxt(const QByteArray& contenuto)
    {
        // The file goes in the archive folder, where TestiPrivacy picks it up, as the third test
        // shows.
        QFile f(cartella() + QStringLiteral("PRIVACY.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Opening with WriteOnly truncates the file, so each call replaces the previous content
        // rather than appending to it. QFile closes and flushes when f goes out of scope, before
        // TestiPrivacy reads the file.
        f.write(contenuto);
    }

    // cliente is the partner named on the form, aperti holds the paths given to the viewer, and
    // percorso_ is the last form printed, kept for ParolePdf.
    Cliente cliente;
    QStringList aperti;
    QString percorso_;
};

// Applies the same folding as stampato, so the program's paragraphs can be looked up in the folded
// print.
QString piegato(const QString& t)
{
    return t.simplified();
}

} // namespace

TEST_F(ModuloPrivacy, OnePageWithCompanyPartnerDateControllerAndFooter)
{
    const QString testo = stampato();
    // The spacing must match the print exactly, for example no blank after "Tel:" but one after
    // "Fax:".
    for (const char* atteso : {"MODA BELLA", "MODA SRL", "Via Roma 1", "55100 Lucca LU", "Tel:0583 111 - Fax: 0583 222",
                               "Partita Iva: 01234567890",
                               "INFORMATIVA PER IL TRATTAMENTO DEI SOLI DATI PERSONALI COMUNI E RELATIVO CONSENSO",
                               "ai sensi dell'art. 13", "trattamento: Anna Verdi", "Data: 13/12/2026",
                               "La sottoscritta azienda/società/persona: D'ANGELO SNC Luca D'Angelo",
                               "Timbro e firma dell'interessato", "www.moda.it", "info@moda.it"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;

    // Every paragraph of the program's text is printed, and all of it stays between the margins
    // and above the signatures.
    const QStringList paragrafi = TestiPrivacy();
    for (const QString& p : paragrafi)
        EXPECT_TRUE(testo.contains(piegato(p))) << p.toStdString();

    const QList<Parola> parole = ParolePdf(percorso_);
    ASSERT_FALSE(parole.isEmpty());
    for (const Parola& p : parole) {
        // The bounds are 0.95 cm and 20.85 cm, about 26.9 and 591.0 points. Every word must start
        // at or after the left bound and end at or before the right one.
        EXPECT_GE(p.xMin, 0.95 * PuntiPerCm) << p.testo.toStdString();
        EXPECT_LE(p.xMax, 20.85 * PuntiPerCm) << p.testo.toStdString();
    }
    // The first "Titolare" word marks the top of the signature block that the text must stay
    // above.
    const auto titolare = std::find_if(parole.begin(), parole.end(), [](const Parola& p) { return p.testo == QStringLiteral("Titolare"); });
    ASSERT_NE(titolare, parole.end());
    // section(u' ', -1) takes the last blank-separated word of the last paragraph. Searching from
    // rbegin finds its last occurrence on the page, which is the true end of the text.
    const QString ultima = piegato(paragrafi.last()).section(u' ', -1);
    const auto fine = std::find_if(parole.rbegin(), parole.rend(), [&](const Parola& p) { return p.testo == ultima; });
    ASSERT_NE(fine, parole.rend());
    // y grows down the page, as the title check below shows: a larger yMin means a lower position.
    // So the text's end must lie wholly above the signature word.
    EXPECT_LT(fine->yMax, titolare->yMin);
    // The company's name heads the page, the title sits below the dashed line at 3.1 cm.
    const auto intitolato = std::find_if(parole.begin(), parole.end(), [](const Parola& p) { return p.testo == QStringLiteral("INFORMATIVA"); });
    ASSERT_NE(intitolato, parole.end());
    EXPECT_GT(intitolato->yMin, 3.1 * PuntiPerCm);
    // 3.5 cm ± 0.2 cm is about 99.2 ± 5.7 points for the bottom of the title line.
    EXPECT_NEAR(intitolato->yMax, 3.5 * PuntiPerCm, 0.2 * PuntiPerCm);
}

TEST_F(ModuloPrivacy, TheProgramsTextKeepsItsSections)
{
    const QStringList righe = TestiPrivacy();
    const auto voci = [&righe](const QString& sezione) {
        // indexOf gives -1 for a missing heading. The EXPECT records the failure, and the loop
        // guard i >= 0 then keeps the count at 0 instead of scanning from the start.
        int i = int(righe.indexOf(sezione));
        EXPECT_GE(i, 0) << sezione.toStdString();
        int n = 0;
        while (i >= 0 && ++i < righe.size() && righe[i].startsWith(QStringLiteral("[X] ")))
            ++n;
        return n;
    };
    EXPECT_EQ(voci(QStringLiteral("FINALITA':")), 9);
    EXPECT_EQ(voci(QStringLiteral("TRATTAMENTO DEI DATI:")), 2);
    EXPECT_EQ(voci(QStringLiteral("COMUNICAZIONE X ESCLUSIVA RAGIONE FUNZIONALE/AMMINISTRATIVA:")), 6);
    // At least one empty line is kept as spacing between paragraphs.
    EXPECT_TRUE(righe.contains(QString()));
    EXPECT_TRUE(righe.filter(QStringLiteral("2016/679")).size() > 0);
}

TEST_F(ModuloPrivacy, TheShopsPrivacyTxtReplacesTheProgramsText)
{
    // The built-in text is taken before any file exists, for the comparison with an empty file at
    // the end.
    const QStringList propri = TestiPrivacy();

    // Windows line ends, accents, an empty line kept as spacing.
    scriviPrivacyTxt("Informativa della bottega, aggiornata.\r\n\r\nFinalit\xc3\xa0: vendita e assistenza.\r\n");
    // The \r\n ends are dropped, the blank line becomes an empty QString, and the final line end
    // adds no empty last entry.
    EXPECT_EQ(TestiPrivacy(), (QStringList{QStringLiteral("Informativa della bottega, aggiornata."), QString(),
                                           QStringLiteral("Finalità: vendita e assistenza.")}));
    const QString testo = stampato();
    // The empty line folds away in the print, so the two text lines join with a single space.
    EXPECT_TRUE(testo.contains(QStringLiteral("Informativa della bottega, aggiornata. Finalità: vendita e assistenza.")));
    EXPECT_FALSE(testo.contains(QStringLiteral("FINALITA':")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Data: 13/12/2026")));

    // A text longer than the page still gives one page with the signatures.
    QByteArray lungo;
    // The loop builds eighty lines, "Riga 1" to "Riga 80", each ended by \n.
    for (int i = 1; i <= 80; ++i)
        lungo += "Riga " + QByteArray::number(i) + "\n";
    scriviPrivacyTxt(lungo);
    // stampato expects exactly one path per print, so the first print's path is cleared.
    aperti.clear();
    const QString troncato = stampato();
    // The trailing blank keeps "Riga 1 " from matching "Riga 10" and the other two-digit lines.
    EXPECT_TRUE(troncato.contains(QStringLiteral("Riga 1 ")));
    EXPECT_FALSE(troncato.contains(QStringLiteral("Riga 80")));
    EXPECT_TRUE(troncato.contains(QStringLiteral("Timbro e firma dell'interessato")));

    // An empty or blank file is no text: the program's own is printed.
    for (const QByteArray& vuoto : {QByteArray(), QByteArray(" \r\n\n")}) {
        scriviPrivacyTxt(vuoto);
        EXPECT_EQ(TestiPrivacy(), propri);
    }
}
