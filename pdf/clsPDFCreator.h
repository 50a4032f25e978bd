#pragma once

#include "pdf/Flate.h"
#include "pdf/ImmagineBmp.h"
#include "pdf/MetricheFont.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class QSaveFile;

// A colour for SetColorFill: red in the low byte, then green, then blue.
constexpr int ColoreRGB(int rosso, int verde, int blu)
{
    return (rosso & 0xFF) | (verde & 0xFF) << 8 | (blu & 0xFF) << 16;
}

// Writes a PDF 1.3 file while the caller draws: objects go to the file as they are made, the
// shared resources, the page tree and the cross-reference table when it is closed.
//
// Objects 1 (Info) and 2 (Catalog) open the file; 3 (Pages) and 4 (Resources) are written last;
// fonts, images and pages take the numbers from 5 on, each page three of them (the page, its
// content stream, the stream's length). A page's content is drawn in memory and goes to the
// file deflated (/FlateDecode) when the page ends. The file is written beside its final name and takes
// that name only when it is complete, so a failed write never leaves a truncated PDF behind.
class clsPDFCreator {
public:
    // Painting of Rectangle, LineTo and Curve: any combination of the three.
    enum Tratto { Traccia = 1, Chiudi = 2, Riempi = 4 };
    enum Allineamento { Sinistra = 0, Destra = 1, Centro = 2 };

    clsPDFCreator();
    ~clsPDFCreator();
    clsPDFCreator(const clsPDFCreator&) = delete;
    clsPDFCreator& operator=(const clsPDFCreator&) = delete;

    QString Title = QStringLiteral("(senza titolo)");
    int ScaleMode = 0;          // 0 points, 1 inches, 2 millimetres, 3 centimetres
    int PaperSize = 0;          // 0 A4, 1 A3, 2 8.5x11, 3 8.5x12, 4 A4 landscape, 255 PaperWidth x PaperHeight
    double Margin = 0;          // user units
    int Orientation = 0;        // 1 shows the pages turned by 90 degrees
    bool EncodeASCII85 = false;
    double PaperWidth = 595.2;  // points, for PaperSize 255
    double PaperHeight = 842;
    QString Cartella;           // where a file the caller does not name is written

    // Closes a file still open, then starts a new one. An empty name chooses "~<hex>.pdf" in
    // Cartella. False when the file cannot be created (see Errore).
    bool InitPDFFile(const QString& nomeFile);
    QString FileName() const { return percorso_; }
    bool IsOpen() const { return file_ != nullptr; }

    // Fonts and images are written in place: load them while no page is open.
    bool LoadFont(const QString& nome, const QString& famiglia, int stile);
    bool LoadFontStandard(const QString& nome, const QString& famiglia, int stile);
    // False, and no image, for a file that is not a bitmap this writer can read.
    bool LoadImgFromBMPFile(const QString& nome, const QString& file, bool grigio = false);
    bool LoadImgFromArray(const QString& nome, const ImmagineBmp& immagine, bool grigio = false);

    int BeginPage();            // the new page's number, 0 when no file is open
    void EndPage();
    // Writes the resources, the page tree and the cross-reference table and gives the file its
    // name. False when anything could not be written; the file is then not there at all.
    bool ClosePDFFile();
    QString Errore() const { return errore_; }
    // The sheet of PaperSize in points, before any turning.
    double LarghezzaCarta() const;
    double AltezzaCarta() const;

    // Drawing, in user units with y from the bottom of the page; ignored outside a page.
    void DrawText(double x, double y, const QString& testo, const QString& font, double corpo,
                  int allineamento = Sinistra, double rotazione = 0);
    void Rectangle(double x, double y, double larghezza, double altezza, int opzioni, double raggio = 0);
    void MoveTo(double x, double y);
    void LineTo(double x, double y, int opzioni);
    void Curve(double x1, double y1, double x2, double y2, double x3, double y3, int opzioni);
    void SetDash(double pieno, double vuoto);
    // -255..0 a grey level (0 black, -255 white), anything else a ColoreRGB.
    void SetColorFill(int colore);
    // The bitmap's bottom-up rows fill the box from y downwards.
    void DrawImg(const QString& nome, double x, double y, double larghezza, double altezza);

    // The width of a text in user units, from the glyph widths of a loaded font.
    double Length(const QString& testo, const QString& font, double corpo) const;

private:
    double punti(double valore) const;
    double larghezzaByte(const QByteArray& byte, const MetricheFont& metriche, double corpo) const;
    QString nomeScelto() const;

    void scrivi(const char* testo) { buffer_.append(testo); }
    void scrivi(const QByteArray& testo) { buffer_.append(testo); }
    void numero(double valore);
    void coordinate(double x, double y);
    void riga(const char* testo);
    void stringa(const QByteArray& byte);
    void apriOggetto(int numero);
    void chiudiOggetto();
    int nuovoOggetto();
    void svuota();
    void dipingi(int opzioni);
    void scriviInfo();
    void scriviCatalogo();
    void scriviRisorse();
    void scriviPagine();
    void scriviXref();
    void scriviDescrittore(int numero, const MetricheFont& m);
    void scriviImmagine(int numero, const QString& nome, const ImmagineBmp& immagine, bool grigio);
    void chiudiFile(bool completo);

    std::unique_ptr<QSaveFile> file_;
    QString percorso_;
    QString errore_;
    QByteArray buffer_;
    qint64 scritti_ = 0;                        // bytes already handed to the file
    bool erroreScrittura_ = false;
    QList<qint64> posizioni_;                   // byte offset of each object line, by number
    int ultimoOggetto_ = 0;
    int pagine_ = 0;
    QByteArray elencoPagine_;                   // "n 0 R " per page
    QByteArray elencoFont_;
    QByteArray elencoImmagini_;
    struct FontCaricato {
        const MetricheFont* metriche = nullptr;
        QByteArray risorsa;                     // "/name " as the page selects it
    };
    QHash<QString, FontCaricato> font_;
    QSet<QString> immagini_;

    bool paginaAperta_ = false;
    qsizetype inizioContenuto_ = 0;             // where the open page's content starts in buffer_
    int oggettoContenuto_ = 0;
    int oggettoLunghezza_ = 0;
    CompressoreFlate compressore_;
    QByteArray compresso_;
    int coloreRiempimento_ = 0;                 // the page's current fill colour and dash
    double trattoPieno_ = 0;
    double trattoVuoto_ = 0;
    bool tracciatoAperto_ = false;              // a path drawn but not painted yet
};
