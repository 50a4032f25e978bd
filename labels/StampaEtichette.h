#pragma once

#include "labels/Etichette.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QPrinter;

// The label sheets: an A4 page (210 × 297.8 mm) filled with labels of one size, row by row.
struct FormatoFoglio {
    QString didascalia;
    double larghezza = 0;      // mm
    double altezza = 0;        // mm
    int corpo = 8;             // the texts without a size of their own
    double altezzaBarcode = 0; // mm
};
const QList<FormatoFoglio>& FormatiFoglio();
// "52,5 x 29,7", the sheet the shop buys: 40 labels.
const FormatoFoglio& FormatoPredefinito();
// The format with that caption; the default for any other.
const FormatoFoglio& FormatoDi(const QString& didascalia);

constexpr double LarghezzaFoglio = 210.0;
constexpr double AltezzaFoglio = 297.8;

// What a printout reads besides the rows.
struct OpzioniStampa {
    ImpostazioniEtichette impostazioni;
    FormatoFoglio formato = FormatoPredefinito();
    int vuote = 0;          // labels already used at the start of the first sheet
    double origineX = 0;    // mm, on the sheets and on the Godex roll
    double origineY = 0;
    QString intestazione;   // this store's description
    bool abbigliamento = false;
};

int EtichettePerFoglio(const FormatoFoglio& formato);
// Every row's labels, a row of 0 counting one.
int EtichetteDaStampare(const QList<RigaEtichetta>& righe);
// The sheets the labels need, at least one.
int FogliNecessari(int etichette, const FormatoFoglio& formato);
// The question asked before the sheets go to the printer.
QString DomandaFogli(int etichette, int fogli, const QString& stampante);

// The place of the label at this position of the printout (0 the first printed): its sheet and
// its rectangle in millimetres, the empty labels and the origin offsets counted.
struct PostoEtichetta {
    int foglio = 0;
    QRectF millimetri;
};
PostoEtichetta PostoSulFoglio(int posizione, const OpzioniStampa& opzioni);
// The sheets a printout of that many labels takes, the empty labels of the first one counted;
// at least one.
int FogliDellaStampa(int etichette, const OpzioniStampa& opzioni);

// The sheet's page on the printer: 210 × 297.8 mm, drawn to its edges.
void ImpostaFoglio(QPrinter& stampante);
// Labels one after the other on the sheets of the format, after the empty ones: the drawer gets
// the painter at the corner of each label, clipped to it, and the label's position.
void DisegnaFogli(QPrinter& stampante, int etichette, const OpzioniStampa& opzioni,
                  const std::function<void(QPainter&, int)>& disegna);
// StampaFogli: the layout sorted by code on label sheets, on a printer or a PDF file already
// chosen. Nothing is drawn for an empty layout.
void StampaFogli(QPrinter& stampante, const QList<RigaEtichetta>& righe, const OpzioniStampa& opzioni);
// One sheet label, in device units from its top-left corner.
void DisegnaEtichettaFoglio(QPainter& p, const RigaEtichetta& riga, const OpzioniStampa& opzioni);
// The sheet barcode: 1 mm down and 0.75 mm across from the label's corner (its quiet zone), the
// module factor 2.3 (a narrow element of 0.23 mm) made narrower when the code would not fit the
// label's width. Returns where the bars end, in millimetres across.
double DisegnaBarcodeFoglio(QPainter& p, const QString& codice, double altezza, double larghezzaEtichetta);
// The narrow element of a code on a label of that width, in millimetres.
double ModuloBarcodeFoglio(const QString& codice, double larghezzaEtichetta);
// The refusal of a printout with a code that fits its label only with bars too narrow to be
// read (under 0.19 mm); empty when every code fits.
QString BarcodeNonStampabile(const QList<RigaEtichetta>& righe, const FormatoFoglio& formato);

// Where roll labels go: the printers installed and one print job per layout row. The system's
// printers by default; tests draw the jobs into pictures instead.
class UscitaRotolo {
public:
    virtual ~UscitaRotolo() = default;
    virtual QStringList stampanti() const;
    // One job of copie identical labels of the given size; false when the job failed.
    virtual bool stampa(const QString& stampante, int copie, QSizeF millimetri, const std::function<void(QPainter&)>& disegna);
};
UscitaRotolo& UscitaPredefinita();

// The first printer whose name contains the text; empty when none does.
QString StampanteRotolo(const QStringList& stampanti, const QString& famiglia);

// The roll label sizes, in millimetres.
inline const QSizeF RotoloQL(62, 29);
inline const QSizeF RotoloGodex(75, 12);

// StampaRotoloQL / StampaRotoloGodex: one job per layout row on the first "QL-" / "Godex"
// printer. Returns the message for the user: when no such printer is installed nothing goes to
// any other printer. Empty when every job went.
QString StampaRotoloQL(const QList<RigaEtichetta>& righe, const OpzioniStampa& opzioni, UscitaRotolo& uscita = UscitaPredefinita());
QString StampaRotoloGodex(const QList<RigaEtichetta>& righe, const OpzioniStampa& opzioni, UscitaRotolo& uscita = UscitaPredefinita());
void DisegnaRotoloQL(QPainter& p, const RigaEtichetta& riga, const OpzioniStampa& opzioni);
void DisegnaRotoloGodex(QPainter& p, const RigaEtichetta& riga, const OpzioniStampa& opzioni);

// The article screen's roll label of one article, as that screen prints it (its own layout):
// copie labels on the first "QL-" printer; nothing for 0 copies or an unknown code.
// Returns the message for the user, empty when printed or when there was nothing to print.
QString StampaEtichetteArticoloQL(const QString& codice, int copie, UscitaRotolo& uscita = UscitaPredefinita());
// The same label drawn from the article's row and the company's list-price flag.
void DisegnaEtichettaArticoloQL(QPainter& p, const QSqlRecord& articolo, bool listinoAzienda);
