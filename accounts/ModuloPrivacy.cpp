/*
 * Prints the privacy consent form for one partner as a single PDF page. All data is gathered
 * first: the shop's heading fields, the session's working date and the paragraphs, taken from the
 * shop's own text file or, failing that, from the text embedded in the program. The page then lays
 * out the heading, the title, the paragraphs and a signature block at fixed positions. It returns
 * the written path together with any error the PDF layer reports.
 */
#include "accounts/ModuloPrivacy.h"

#include "core/Sessione.h"
#include "pdf/Pdf.h"
#include "tables/Azienda.h"

#include <QFile>

// The library's resources are linked in only when something names them.
static void caricaTesti()
{
    // Must run before the embedded path is opened, or the resource is not found.
    Q_INIT_RESOURCE(testi);
}

namespace {

const QString Sinistra = QStringLiteral("S");

// Positions on the page, in the units PdfText takes; paragraphs start at RigaParagrafi and step by
// Interlinea.
constexpr double Margine = 1;
constexpr double RigaParagrafi = 4.55;
constexpr double Interlinea = 0.35;
// The signature block keeps its place at the foot of the page, whatever the paragraphs above.
constexpr double RigaTitolare = 25.3;
constexpr double RigaData = 26;
constexpr double RigaSottoscritta = 26.7;
constexpr double RigaFirma = 27.6;

// Carriage returns are dropped and one trailing newline is removed, so a file ending in a newline
// gives no empty last line.
QStringList righe(const QByteArray& contenuto)
{
    QString testo = QString::fromUtf8(contenuto);
    testo.remove(u'\r');
    if (testo.endsWith(u'\n'))
        testo.chop(1);
    return testo.split(u'\n');
}

// An unreadable, missing or blank file gives an empty list, which TestiPrivacy treats as no file.
QStringList righeDelFile(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray contenuto = file.readAll();
    if (contenuto.trimmed().isEmpty())
        return {};
    return righe(contenuto);
}

// Everything the page shows, read before the PDF is opened.
struct Modulo {
    QString intesta;
    QStringList azienda;
    QString privacy;
    QString sito;
    QString mail;
    QString data;
    QStringList paragrafi;
};

Modulo leggiModulo()
{
    Modulo m;
    const auto azienda = LeggiIntestazione();
    const auto campo = [&azienda](const char* nome) { return CampoIntestazione(azienda, nome); };
    m.intesta = campo("Intesta");
    m.azienda = RigheIntestazione(azienda);
    m.privacy = campo("Privacy");
    m.sito = campo("Sito");
    m.mail = campo("Mail");
    m.data = sessione().DataLavoro.toString(QStringLiteral("dd/MM/yyyy"));
    m.paragrafi = TestiPrivacy();
    return m;
}

void testo(Pdf& pdf, double x, double y, const QString& t, double corpo = 10, bool grassetto = false)
{
    PdfText(pdf, x, y, t, Sinistra, corpo, grassetto);
}

} // namespace

QStringList TestiPrivacy()
{
    // The shop's file in the program folder wins whenever it has any non-blank content.
    const QStringList propri = righeDelFile(sessione().CartellaApp + QStringLiteral("PRIVACY.TXT"));
    if (!propri.isEmpty())
        return propri;
    caricaTesti();
    return righeDelFile(QStringLiteral(":/testi/privacy.txt"));
}

FileScritto StampaModuloPrivacy(const Cliente& cliente)
{
    const Modulo m = leggiModulo();
    Pdf pdf = PdfOpen(QStringLiteral("Informativa privacy"), ImpostazioniPdfPostazione());
    if (!pdf)
        return {{}, PdfErrore(pdf)};
    PdfNewPage(pdf);
    testo(pdf, Margine, 1, m.intesta, 12, true);
    for (int i = 0; i < m.azienda.size(); ++i)
        testo(pdf, Margine, 1.4 + 0.4 * i, m.azienda[i]);
    PdfDashLine(pdf, Margine, 3.1, 20.8, 3.1);
    testo(pdf, Margine, 3.5, QStringLiteral("INFORMATIVA PER IL TRATTAMENTO DEI SOLI DATI PERSONALI COMUNI E RELATIVO CONSENSO"), 11, true);
    testo(pdf, 5, 4, QStringLiteral("Informativa sul trattamento dei dati personali, ai sensi dell'art. 13 del D. Lgs. n. 196/03"));

    // One page: a shop's own text too long for it loses the lines that would run into the signatures.
    double y = RigaParagrafi;
    for (const QString& riga : m.paragrafi) {
        // Lines are placed while they stay at least one step above the holder line. Starting at
        // 4.55 in steps of 0.35, the last one fits at 24.85, which makes 59 lines in all. The
        // small tolerance absorbs the rounding of the repeated additions.
        if (y > RigaTitolare - Interlinea + 1e-6)
            break;
        testo(pdf, Margine, y, riga);
        y += Interlinea;
    }

    testo(pdf, Margine, RigaTitolare,
          QStringLiteral("Titolare del trattamento: la scrivente azienda. Referente per il trattamento: ") + m.privacy);
    testo(pdf, Margine, RigaData, QStringLiteral("Data: ") + m.data);
    testo(pdf, Margine, RigaSottoscritta,
          QStringLiteral("La sottoscritta azienda/società/persona: ") + cliente.Nominativo + u' ' + cliente.Titol);
    testo(pdf, 13, RigaFirma, QStringLiteral("Timbro e firma dell'interessato"));
    PdfFooter(pdf, m.sito, m.mail);
    const QString percorso = PdfClose(pdf);
    return {percorso, PdfErrore(pdf)};
}
