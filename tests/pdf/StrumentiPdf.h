#pragma once

#include "pdf/ApriDocumento.h"
#include "pdf/Pdf.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

// The outside tools that judge our PDF files: qpdf and poppler-utils, run as processes.

struct Uscita {
    int codice = -1;
    QString testo;       // standard output and error together
};
Uscita Esegui(const QString& programma, const QStringList& argomenti);

QByteArray LeggiFile(const QString& percorso);

// qpdf --check finds nothing, the cross-reference table points at every object line and
// startxref at the table.
::testing::AssertionResult PdfValido(const QString& percorso);

// The numbers of the objects in the order their lines appear in the file.
QList<int> OrdineOggetti(const QByteArray& pdf);

// The file as qpdf rewrites it with every stream decoded, so that the drawing operators of the
// deflated page contents can be read; empty when qpdf cannot read the file.
QByteArray ContenutoPdf(const QString& percorso);

QString TestoPdf(const QString& percorso);

// A word as pdftotext -bbox places it: points, y from the top of the page.
struct Parola {
    QString testo;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};
QList<Parola> ParolePdf(const QString& percorso);
// The words on the baseline of the first word reading `inizio`, left to right, joined by a
// space (from that word on, with daInizio); empty when no word reads so.
QString RigaPdf(const QList<Parola>& parole, const QString& inizio, bool daInizio = false);

struct Colore {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Colore&) const = default;
};

bool Scuro(const Colore& c);

// The page layer's height of an upright A4 sheet, against which its y become the sheet's.
constexpr double AltezzaA4 = 29.6;

// The first page of an upright A4 PDF rendered by pdftoppm.
class Pagina {
public:
    explicit Pagina(const QString& pdf, int dpi = 72);
    bool valida() const { return larghezza_ > 0; }
    // In points, y from the top of the sheet.
    Colore a(double x, double y) const;
    // In the page layer's centimetres.
    Colore aCm(double x, double y) const;

private:
    int dpi_ = 72;
    int larghezza_ = 0;
    int altezza_ = 0;
    QByteArray rgb_;
};

// An uncompressed Windows bitmap: colore(x, y) with y from the top gives the palette index, or
// 0xRRGGBB for 24 bits. A negative height stores the rows top-down.
QByteArray CreaBmp(int larghezza, int altezza, int bit, const QList<Colore>& tavolozza,
                   const std::function<int(int x, int y)>& colore);

void PrintTo(const Colore& c, std::ostream* os);

// Each test writes into a folder of its own, with the shop's base font.
class ProvaPdf : public ::testing::Test {
protected:
    void TearDown() override { ImpostaApriDocumento({}); }
    QString file(const QString& nome) const { return dir.filePath(nome); }
    ImpostazioniPdf impostazioni() const { return {dir.path() + u'/', QStringLiteral("Times New Roman")}; }

    QTemporaryDir dir;
};
