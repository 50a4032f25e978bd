/*
 * Shared machinery of the reports. Progresso counts passes and rows and asks the Avanzamento
 * callback whether to go on, throwing StampaInterrotta when it answers false. EseguiStampa turns
 * that throw into Annullato after calling the report's drop function. ElencoStampa writes the same
 * lines either to a workbook or to paged PDF: apri comes first, then selezione and riga in any
 * mix, then chiudi, or abbandona on a stop. Each cell is drawn by its QVariant type: Money as an
 * amount, double as a percent, and anything else as text.
 */
#include "reports/PagineStampe.h"

#include "core/Sessione.h"
#include "pdf/Pdf.h"
#include "tables/Azienda.h"
#include "uscita/Foglio.h"

#include <cmath>

namespace {

// Rows between two progress notices from riga, so notices fall on the 2000th row, the 4000th and
// so on.
constexpr int RighePerAvviso = 2000;
// Where the first list line sits under the heading and where a page ends, in cm; both are handed
// to StampaAPagine.
constexpr double PrimaRigaElenco = 4.3;
constexpr double Limite = 27.5;

} // namespace

Progresso::Progresso(Avanzamento avanzamento, qlonglong passi) : avanzamento_(std::move(avanzamento)), passi_(passi)
{
}

// The pass is counted before the notice, so after the third of ten passes the callback hears 3 of
// 10.
void Progresso::passo()
{
    ++fatti_;
    avvisa();
}

// The notice still reports passes done, not rows; rows only make it come more often inside a long
// pass.
void Progresso::riga()
{
    if (++righe_ % RighePerAvviso == 0)
        avvisa();
}

// An empty callback, the default, never stops the report.
void Progresso::avvisa()
{
    if (avanzamento_ && !avanzamento_(fatti_, passi_))
        throw StampaInterrotta{};
}

// The first line of the company block is replaced by the Intesta heading field only when that
// field and the block are both non-empty.
CartaIntestata CartaStampe(const QString& documento, const QString& titolo)
{
    CartaIntestata carta = LeggiCartaIntestata(documento, titolo);
    const QString nome = CampoIntestazione(LeggiIntestazione(), "Intesta");
    if (!nome.isEmpty() && !carta.azienda.isEmpty())
        carta.azienda[0] = nome;
    return carta;
}

// With three lines in the block, they land at y 1, 1.5 and 2.
void BloccoAzienda(Pdf& pdf, const CartaIntestata& carta)
{
    for (int i = 0; i < carta.azienda.size(); ++i)
        PdfText(pdf, 1, 1 + 0.5 * i, carta.azienda[i], QStringLiteral("S"), i == 0 ? 12 : 10, i == 0);
}

QString Importo(Money valore)
{
    return valore.toDisplay(sessione().Decimali);
}

double DueDecimali(double valore)
{
    return std::round(valore * 100.0) / 100.0;
}

// Zero gives an empty string, which riga leaves undrawn on a page; 12.3456 becomes "12,35".
QString Percento(double valore)
{
    return valore == 0 ? QString() : QString::number(DueDecimali(valore), 'f', 2).replace(u'.', u',');
}

ElencoStampa::ElencoStampa(const QString& documento, const QString& titolo, QList<ColonnaElenco> colonne, bool excel,
                           double xTitolo)
    : carta_(CartaStampe(documento, titolo)), colonne_(std::move(colonne)), excel_(excel), xTitolo_(xTitolo)
{
}

// Returns false when the file can't be made, and errore then gives the reason. The heading
// callback holds this, so the list must not move while its pages are open.
bool ElencoStampa::apri()
{
    if (excel_) {
        foglio_ = ApriFoglio(carta_.titoloDocumento, sessione().CartellaApp);
        if (!foglio_)
            return false;
        // The heads go on row 1; rigaFoglio_ starts at 1, so the first pre-incremented line lands
        // on row 2.
        for (int c = 0; c < colonne_.size(); ++c)
            ScriviCella(foglio_, 1, 1, c + 1, QString::fromUtf8(colonne_[c].testa), FormatoTesto);
        return true;
    }
    pagine_.emplace(StampaAPagine::conTestata(carta_, PrimaRigaElenco, Limite,
                                              [this](Pdf& pdf, int pagina) { testata(pdf, pagina); }));
    return pagine_->apri();
}

void ElencoStampa::testata(Pdf& pdf, int pagina)
{
    BloccoAzienda(pdf, carta_);
    PdfText(pdf, xTitolo_, 1, carta_.titolo, QStringLiteral("S"), 12, true);
    // The page number is zero-padded to five digits, so page 3 prints "Foglio: 00003".
    PdfText(pdf, 14, 1.5, QStringLiteral("Foglio: %1").arg(pagina, 5, 10, QChar(u'0')), QStringLiteral("S"), 10, false);
    PdfText(pdf, 14, 2, QStringLiteral("Data  : ") + carta_.dataLavoro, QStringLiteral("S"), 10, false);
    PdfDashLine(pdf, 1, 3.2, 20.5, 3.2);
    for (const ColonnaElenco& c : colonne_)
        PdfText(pdf, c.x, 3.7, QString::fromUtf8(c.testa), c.aDestra ? QStringLiteral("D") : QStringLiteral("S"), 8, true);
    PdfDashLine(pdf, 1, 3.85, 20.5, 3.85);
}

void ElencoStampa::selezione(const QString& testo)
{
    if (excel_) {
        ScriviCella(foglio_, 1, ++rigaFoglio_, 1, QStringLiteral("SELEZIONE: ") + testo, FormatoTesto);
        return;
    }
    const double y = pagine_->riga();
    PdfText(pagine_->pdf(), 1, y, QStringLiteral("SELEZIONE: ") + testo, QStringLiteral("S"), 9, true);
    // The dashed rule sits 0.15 below the text, and the 0.6 step leaves room for both.
    PdfDashLine(pagine_->pdf(), 1, y + 0.15, 20.5, y + 0.15);
    pagine_->avanza(0.6);
}

namespace {

QString testoCella(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return Importo(v.value<Money>());
    if (v.typeId() == QMetaType::Double)
        return Percento(v.toDouble());
    return v.toString();
}

int formatoCella(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return FormatoImporto;
    if (v.typeId() == QMetaType::Double)
        return FormatoAliquota;
    return FormatoTesto;
}

} // namespace

void ElencoStampa::riga(const QVariantList& valori, bool grassetto)
{
    if (excel_) {
        ++rigaFoglio_;
        // Values beyond the columns are dropped, and missing ones leave their cells empty; bold
        // applies only on pages.
        for (int c = 0; c < valori.size() && c < colonne_.size(); ++c) {
            const QVariant& v = valori[c];
            ScriviCella(foglio_, 1, rigaFoglio_, c + 1, v, formatoCella(v));
        }
        return;
    }
    const double y = pagine_->riga();
    for (int c = 0; c < valori.size() && c < colonne_.size(); ++c)
        if (const QString t = testoCella(valori[c]); !t.isEmpty())
            PdfText(pagine_->pdf(), colonne_[c].x, y, t, colonne_[c].aDestra ? QStringLiteral("D") : QStringLiteral("S"), 8,
                grassetto);
    pagine_->avanza(0.45);
}

RisultatoStampa ElencoStampa::chiudi()
{
    if (!excel_)
        return EsitoFile(pagine_->chiudi());
    // For a workbook, the path comes from showing the sheet and the reason from its error.
    const QString percorso = MostraFoglio(foglio_);
    return EsitoFile({percorso, ErroreFoglio(foglio_)});
}

void ElencoStampa::abbandona()
{
    // A PDF dropped unfinished leaves no file.
    if (excel_)
        AbbandonaFoglio(foglio_);
    else
        pagine_.reset();
}

// With pages not yet opened, the reason is empty.
QString ElencoStampa::errore() const
{
    return excel_ ? ErroreFoglio(foglio_) : pagine_ ? pagine_->errore() : QString();
}

RisultatoStampa EsitoFile(const FileScritto& file)
{
    return {file.scritto() ? EsitoStampa::Fatto : EsitoStampa::NonScritto, file.percorso, file.errore};
}

// A stop calls abbandona and yields Annullato with no path. Any other exception also calls it,
// then goes on up unchanged.
RisultatoStampa EseguiStampa(const std::function<RisultatoStampa()>& lavoro, const std::function<void()>& abbandona)
{
    try {
        return lavoro();
    } catch (const StampaInterrotta&) {
        abbandona();
        return {EsitoStampa::Annullato, {}, {}};
    } catch (...) {
        abbandona();
        throw;
    }
}
