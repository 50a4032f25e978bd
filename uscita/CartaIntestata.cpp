/*
 * Draws the shop's letterhead and handles paging for a PDF print. apri opens the document and
 * starts the first page. Each page begins in nuovaPagina, which either calls the caller's own
 * heading or draws the letterhead followed by the optional column heads, and then resets y to
 * primaRiga. Before each line, callers call riga() and move down with avanza. Once y reaches the
 * limit, the page is closed with the caller's foot and the site and mail footer, and a new page
 * begins. chiudi closes the last page and the file.
 */
#include "uscita/CartaIntestata.h"

#include <algorithm>

namespace {

constexpr double MargineSinistro = 1;
constexpr double MargineDestroVerticale = 20.5;
constexpr double MargineDestroOrizzontale = 29.2;

// The logo keeps its proportions inside the corner left free by the heading.
constexpr double LogoY = 1.8;
constexpr double LogoLarghezza = 3.2;
constexpr double LogoAltezza = 1.8;

void testo(Pdf& pdf, double x, double y, const QString& t, double corpo, bool grassetto)
{
    PdfText(pdf, x, y, t, QStringLiteral("S"), corpo, grassetto);
}

} // namespace

std::pair<double, double> CartaIntestata::misuraLogo(double larghezza, double altezza) const
{
    // Without a known pixel size the logo is given no size.
    if (puntiLogoX <= 0 || puntiLogoY <= 0)
        return {0, 0};
    // The tighter side sets the scale. A 400×100 px picture in the 3.2×1.8 box gives min(0.008,
    // 0.018) = 0.008, so it measures 3.2×0.8.
    const double scala = std::min(larghezza / puntiLogoX, altezza / puntiLogoY);
    return {puntiLogoX * scala, puntiLogoY * scala};
}

StampaAPagine::StampaAPagine(CartaIntestata carta, double primaRiga, double limite,
                             std::function<void(Pdf&, double)> piede, Verso verso)
    : carta_(std::move(carta)), primaRiga_(primaRiga), limite_(limite), piede_(std::move(piede)), verso_(verso)
{
}

StampaAPagine::StampaAPagine(CartaIntestata carta, double primaRiga, double limite, std::function<void(Pdf&)> teste,
                             std::function<void(Pdf&, double)> piede, Verso verso)
    : StampaAPagine(std::move(carta), primaRiga, limite, std::move(piede), verso)
{
    teste_ = std::move(teste);
}

StampaAPagine StampaAPagine::conTestata(CartaIntestata carta, double primaRiga, double limite,
                                        std::function<void(Pdf&, int)> testata, std::function<void(Pdf&, double)> piede)
{
    StampaAPagine stampa(std::move(carta), primaRiga, limite, std::move(piede), Verso::Verticale);
    stampa.testata_ = std::move(testata);
    return stampa;
}

double StampaAPagine::margineDestro() const
{
    return verso_ == Verso::Orizzontale ? MargineDestroOrizzontale : MargineDestroVerticale;
}

bool StampaAPagine::apri(const QString& nomeFile)
{
    pdf_ = PdfOpen(carta_.titoloDocumento, carta_.impostazioni, nomeFile, carta_.logo,
                   verso_ == Verso::Orizzontale ? QStringLiteral("O") : QString());
    if (!pdf_)
        return false;
    nuovaPagina();
    return true;
}

double StampaAPagine::riga()
{
    // The small tolerance makes a y that reaches the limit through summed floating-point steps
    // count as reaching it.
    if (y_ >= limite_ - 1e-6) {
        chiudiPagina();
        nuovaPagina();
    }
    return y_;
}

FileScritto StampaAPagine::chiudi()
{
    chiudiPagina();
    const QString percorso = PdfClose(pdf_);
    return {percorso, PdfErrore(pdf_)};
}

void StampaAPagine::nuovaPagina()
{
    const int pagina = PdfNewPage(pdf_);
    // A heading of the print's own replaces both the letterhead and the column heads.
    if (testata_) {
        testata_(pdf_, pagina);
    } else {
        intestazione(pagina);
        if (teste_)
            teste_(pdf_);
    }
    y_ = primaRiga_;
}

void StampaAPagine::intestazione(int pagina)
{
    // Title, page and date keep their distance from the right edge on a wider sheet.
    const double spostamento = margineDestro() - MargineDestroVerticale;
    testo(pdf_, MargineSinistro, 1, carta_.negozio, 12, true);
    for (int i = 0; i < carta_.azienda.size(); ++i)
        testo(pdf_, MargineSinistro, 1.4 + 0.4 * i, carta_.azienda[i], 10, i == 0);
    if (!carta_.sedeOperativa.isEmpty())
        testo(pdf_, MargineSinistro, 3.5, carta_.sedeOperativa, 8, false);
    testo(pdf_, 9.5 + spostamento / 2, 1.5, carta_.titolo, 12, true);
    // The sheet number is zero-padded to five digits, so page 3 prints as 00003.
    testo(pdf_, 14 + spostamento, 2.5, QStringLiteral("Foglio: %1").arg(pagina, 5, 10, QChar(u'0')), 10, true);
    testo(pdf_, 14 + spostamento, 3, QStringLiteral("Data   : ") + carta_.dataLavoro, 10, true);
    if (!carta_.logo.isEmpty()) {
        const auto [larghezza, altezza] = carta_.misuraLogo(LogoLarghezza, LogoAltezza);
        // The logo is aligned to the right margin, with its scaled width measured leftwards from
        // it.
        PdfImage(pdf_, carta_.logo, margineDestro() - larghezza, LogoY, margineDestro(), LogoY + altezza);
    }
    PdfDashLine(pdf_, MargineSinistro, 3.8, margineDestro(), 3.8);
}

void StampaAPagine::chiudiPagina()
{
    // The foot receives the y where the page's last line ended.
    if (piede_)
        piede_(pdf_, y_);
    PdfFooter(pdf_, carta_.sito, carta_.mail);
}
