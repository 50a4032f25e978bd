#pragma once

#include "pdf/ApriDocumento.h"
#include "pdf/Pdf.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// The letterhead of the shop's printed lists, gathered by the caller before the first page is
// drawn: nothing is read from the session or the database while a PDF is open.
struct CartaIntestata {
    QString titoloDocumento;
    QString titolo;
    QString negozio;
    QStringList azienda;    // one line every 0.4 cm from 1.4 down
    QString sedeOperativa;  // empty when the store has no address
    QString citta;          // the company's town, where letters are dated
    QString dataLavoro;
    QString sito;
    QString mail;
    QString logo;           // empty when the program folder has none
    int puntiLogoX = 0;     // the picture's size in pixels
    int puntiLogoY = 0;
    ImpostazioniPdf impostazioni;  // where the file goes and its font

    // The logo's width and height in centimetres, as large as the box allows with its proportions.
    std::pair<double, double> misuraLogo(double larghezza, double altezza) const;
};

// A print under way on A4 sheets: heads each page with the letterhead and the column heads, and
// starts a new page when the next line would pass the limit, closing the full one with its own
// foot and the site and mail of the company. The drawings of the print's own are made on pdf().
class StampaAPagine {
public:
    enum class Verso { Verticale, Orizzontale };

    // Each page headed by the letterhead, title, sheet number and date, then the column heads.
    StampaAPagine(CartaIntestata carta, double primaRiga, double limite, std::function<void(Pdf&)> teste,
                  std::function<void(Pdf&, double y)> piede = {}, Verso verso = Verso::Verticale);
    // Each page headed by a drawing of the print's own, given the page number.
    static StampaAPagine conTestata(CartaIntestata carta, double primaRiga, double limite,
                                    std::function<void(Pdf&, int pagina)> testata,
                                    std::function<void(Pdf&, double y)> piede = {});

    // Starts the file and its first page; false when the file cannot be created (errore()).
    bool apri(const QString& nomeFile = {});
    Pdf& pdf() { return pdf_; }
    // Where the next line goes.
    double riga();
    void avanza(double passo) { y_ += passo; }
    double y() const { return y_; }
    // The right edge of the printed area: wider on a landscape sheet.
    double margineDestro() const;
    // Completes and opens the file: its path, or why there is none.
    FileScritto chiudi();
    QString errore() const { return PdfErrore(pdf_); }

private:
    StampaAPagine(CartaIntestata carta, double primaRiga, double limite, std::function<void(Pdf&, double)> piede,
                  Verso verso);
    void intestazione(int pagina);
    void nuovaPagina();
    void chiudiPagina();

    CartaIntestata carta_;
    double primaRiga_;
    double limite_;
    std::function<void(Pdf&)> teste_;            // under the letterhead
    std::function<void(Pdf&, int)> testata_;     // or a heading of the print's own
    std::function<void(Pdf&, double)> piede_;
    Verso verso_;
    Pdf pdf_;
    double y_ = 0;
};
