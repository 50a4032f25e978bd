#pragma once

#include "core/Money.h"
#include "reports/SelezioneStampe.h"
#include "uscita/Foglio.h"
#include "uscita/CartaIntestata.h"

#include <QList>
#include <QVariantList>
#include <functional>
#include <optional>

// What the reports share: their progress, their page heading and a list of lines under column
// heads that goes either onto A4 pages or into a workbook.

// Thrown from a report's reading when the user stops it; caught once by the report.
struct StampaInterrotta {};

// The progress of a report over its passes, told to the screen every pass and every few rows.
class Progresso {
public:
    Progresso(Avanzamento avanzamento, qlonglong passi);
    void passo();
    void riga();

private:
    void avvisa();
    Avanzamento avanzamento_;
    qlonglong passi_;
    qlonglong fatti_ = 0;
    qlonglong righe_ = 0;
};

// The letterhead of the reports: the company block starts with the company's name (Intesta), or
// with its holder on a record that has no name.
CartaIntestata CartaStampe(const QString& documento, const QString& titolo);

// The company block of the reports' own headings: the name in bold 12 at (1, 1), then a line
// every 0.5 cm.
void BloccoAzienda(Pdf& pdf, const CartaIntestata& carta);

// An amount as the reports print it, with the company's decimals; empty for zero.
QString Importo(Money valore);
QString Percento(double valore);
// Halves away from zero, to two decimals.
double DueDecimali(double valore);

struct ColonnaElenco {
    const char* testa;
    double x;
    bool aDestra;
};

// A report made of lines under column heads: on A4 pages headed by the company block, the title,
// the sheet and the date, a new page at 27.5 cm; or, with the spreadsheet chosen, one row per line
// under a row of heads. Every value is drawn as its type asks: text, whole number, Money, percent.
class ElencoStampa {
public:
    // The document names the file; the title heads every page.
    ElencoStampa(const QString& documento, const QString& titolo, QList<ColonnaElenco> colonne, bool excel, double xTitolo = 14);
    bool apri();
    // The "SELEZIONE" line of a pass.
    void selezione(const QString& testo);
    void riga(const QVariantList& valori, bool grassetto = false);
    RisultatoStampa chiudi();
    void abbandona();
    // Why the file could not be created or written.
    QString errore() const;

private:
    void testata(Pdf& pdf, int pagina);
    CartaIntestata carta_;
    QList<ColonnaElenco> colonne_;
    bool excel_;
    double xTitolo_;
    std::optional<StampaAPagine> pagine_;
    Foglio foglio_;
    int rigaFoglio_ = 1;
};

// What a report's file came to: Fatto with its path, or NonScritto with the reason.
RisultatoStampa EsitoFile(const FileScritto& file);

// Runs a report's work, turning a stop into Annullato and dropping what was written.
RisultatoStampa EseguiStampa(const std::function<RisultatoStampa()>& lavoro, const std::function<void()>& abbandona);
