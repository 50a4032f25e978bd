#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The letterhead of the shop's printed lists, gathered before the first page is drawn: nothing
// is read from the database while a PDF is open.
struct CartaIntestata {
    QString titoloDocumento;
    QString titolo;
    QString negozio;
    QStringList azienda;    // one line every 0.4 cm from 1.4 down
    QString sedeOperativa;  // empty when the store has no address
    QString dataLavoro;
    QString sito;
    QString mail;
    QString logo;           // empty when the program folder has none
    double larghezzaLogo = 0;
    double altezzaLogo = 0;
};

// The store of this workstation, the company record, the working date and LOGO.BMP of the
// program folder.
CartaIntestata LeggiCartaIntestata(const QString& titoloDocumento, const QString& titolo);

// A print under way on A4 sheets: heads each page with the letterhead and the column heads, and
// starts a new page when the next line would pass the limit, closing the full one with its own
// foot and the site and mail of the company.
class StampaAPagine {
public:
    enum class Verso { Verticale, Orizzontale };

    StampaAPagine(CartaIntestata carta, double primaRiga, double limite, std::function<void()> teste,
                  std::function<void(double y)> piede = {}, Verso verso = Verso::Verticale);

    // Starts the file and its first page; false when the file cannot be created (PdfErrore).
    bool apri(const QString& nomeFile = {});
    // Where the next line goes.
    double riga();
    void avanza(double passo) { y_ += passo; }
    double y() const { return y_; }
    // The right edge of the printed area: wider on a landscape sheet.
    double margineDestro() const;
    // Completes and opens the file; its path, or empty when it could not be written.
    QString chiudi();

private:
    void nuovaPagina();
    void chiudiPagina();

    CartaIntestata carta_;
    double primaRiga_;
    double limite_;
    std::function<void()> teste_;
    std::function<void(double)> piede_;
    Verso verso_;
    double y_ = 0;
};
