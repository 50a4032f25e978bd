#include "uscita/CartaIntestata.h"

#include "pdf/Pdf.h"

#include <algorithm>

namespace {

constexpr double MargineSinistro = 1;
constexpr double MargineDestroVerticale = 20.5;
constexpr double MargineDestroOrizzontale = 29.2;

// The logo keeps its proportions inside the corner left free by the heading.
constexpr double LogoY = 1.8;
constexpr double LogoLarghezza = 3.2;
constexpr double LogoAltezza = 1.8;

void testo(double x, double y, const QString& t, double corpo, bool grassetto)
{
    PdfText(x, y, t, QStringLiteral("S"), corpo, grassetto);
}

} // namespace

std::pair<double, double> CartaIntestata::misuraLogo(double larghezza, double altezza) const
{
    if (puntiLogoX <= 0 || puntiLogoY <= 0)
        return {0, 0};
    const double scala = std::min(larghezza / puntiLogoX, altezza / puntiLogoY);
    return {puntiLogoX * scala, puntiLogoY * scala};
}

StampaAPagine::StampaAPagine(CartaIntestata carta, double primaRiga, double limite, std::function<void(double)> piede,
                             Verso verso)
    : carta_(std::move(carta)), primaRiga_(primaRiga), limite_(limite), piede_(std::move(piede)), verso_(verso)
{
}

StampaAPagine::StampaAPagine(CartaIntestata carta, double primaRiga, double limite, std::function<void()> teste,
                             std::function<void(double)> piede, Verso verso)
    : StampaAPagine(std::move(carta), primaRiga, limite, std::move(piede), verso)
{
    teste_ = std::move(teste);
}

StampaAPagine StampaAPagine::conTestata(CartaIntestata carta, double primaRiga, double limite,
                                        std::function<void(int)> testata, std::function<void(double)> piede)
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
    if (!PdfOpen(carta_.titoloDocumento, nomeFile, carta_.logo,
                 verso_ == Verso::Orizzontale ? QStringLiteral("O") : QString()))
        return false;
    nuovaPagina();
    return true;
}

double StampaAPagine::riga()
{
    if (y_ >= limite_ - 1e-6) {
        chiudiPagina();
        nuovaPagina();
    }
    return y_;
}

QString StampaAPagine::chiudi()
{
    chiudiPagina();
    return PdfClose();
}

void StampaAPagine::nuovaPagina()
{
    const int pagina = PdfNewPage();
    if (testata_) {
        testata_(pagina);
    } else {
        intestazione(pagina);
        if (teste_)
            teste_();
    }
    y_ = primaRiga_;
}

void StampaAPagine::intestazione(int pagina)
{
    // Title, page and date keep their distance from the right edge on a wider sheet.
    const double spostamento = margineDestro() - MargineDestroVerticale;
    testo(MargineSinistro, 1, carta_.negozio, 12, true);
    for (int i = 0; i < carta_.azienda.size(); ++i)
        testo(MargineSinistro, 1.4 + 0.4 * i, carta_.azienda[i], 10, i == 0);
    if (!carta_.sedeOperativa.isEmpty())
        testo(MargineSinistro, 3.5, carta_.sedeOperativa, 8, false);
    testo(9.5 + spostamento / 2, 1.5, carta_.titolo, 12, true);
    testo(14 + spostamento, 2.5, QStringLiteral("Foglio: %1").arg(pagina, 5, 10, QChar(u'0')), 10, true);
    testo(14 + spostamento, 3, QStringLiteral("Data   : ") + carta_.dataLavoro, 10, true);
    if (!carta_.logo.isEmpty()) {
        const auto [larghezza, altezza] = carta_.misuraLogo(LogoLarghezza, LogoAltezza);
        PdfImage(carta_.logo, margineDestro() - larghezza, LogoY, margineDestro(), LogoY + altezza);
    }
    PdfDashLine(MargineSinistro, 3.8, margineDestro(), 3.8);
}

void StampaAPagine::chiudiPagina()
{
    if (piede_)
        piede_(y_);
    PdfFooter(carta_.sito, carta_.mail);
}
