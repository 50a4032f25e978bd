/*
 * Builds the MOVART or SELL OUT report of articles moved in a period. For each pass (a combination
 * of selection filters) ArticoliDelPasso reads the QMovim rows ordered by article code and folds
 * each run of rows with one code into an ArticoloMovimentato. That object sums purchased and sold
 * pieces and values by document type, and from them derives per-piece prices, stock, margin,
 * markup and sell-out ratios. UscitaMovimentati writes each article, the totals of each pass and
 * the grand totals either to paged PDF or to a workbook. StampaArticoliMovimentati drives the
 * calls in order: apri, then passo, the articles and totaliPasso for each pass, then totali and
 * chiudi, or abbandona when the run is dropped.
 */
#include "reports/ArticoliMovimentati.h"

#include "core/Sessione.h"
#include "db/Scansione.h"
#include "pdf/Pdf.h"
#include "reports/PagineStampe.h"
#include "stock/Prezzi.h"
#include "tables/Azienda.h"
#include "uscita/Foglio.h"

#include <cstdlib>
#include <optional>

namespace {

// value ÷ pieces to the cent, halves away from zero; 0 when either is 0.
Money perPezzo(Money valore, qlonglong pezzi)
{
    // Both zero cases return an empty Money, so a purchase or sale total without pieces never
    // divides.
    if (pezzi == 0 || valore.isZero())
        return {};
    // The signs are dropped here and applied again at the end, so the rounding is symmetric around
    // zero.
    const std::int64_t n = std::llabs(valore.units());
    const std::int64_t d = std::llabs(pezzi) * 100;
    // Units are a hundredth of a cent, since dividing by pieces × 100 gives cents. For example,
    // 100000 units over 3 pieces gives (200000 + 300) / 600 = 333 cents, and 150 units over 1
    // piece gives 400 / 200 = 2, so the half rounds up.
    const std::int64_t centesimi = (2 * n + d) / (2 * d);
    // The result is negative only when exactly one of value and pieces is negative.
    return Money::fromCents((valore.units() < 0) != (pezzi < 0) ? -centesimi : centesimi);
}

// 100 × a ÷ b, 0 when either is 0.
double cento(double a, double b)
{
    // Covers both a zero numerator and a zero denominator, so callers need no guard of their own.
    return a == 0 || b == 0 ? 0 : 100.0 * a / b;
}

// Reports whether tipo equals any of the listed names, compared byte for byte.
bool uguale(QByteArrayView tipo, std::initializer_list<const char*> tipi)
{
    for (const char* t : tipi)
        if (tipo == QByteArrayView(t))
            return true;
    return false;
}

} // namespace

// Read on every row of a long register: compared as the bytes the database gives.
EffettoStampa EffettoSuMovimentati(QByteArrayView tipo)
{
    // ACQUISTO adds to purchases. ORDINE adds to purchases but counts only the arrived pieces.
    // RESO ACQUISTI and DDT subtract from purchases. The listed sales types add to sales, and RESO
    // subtracts from them. Any other type gets a default-constructed effect.
    if (tipo == QByteArrayView("ACQUISTO"))
        return {Lato::Acquisti, 1, false};
    if (tipo == QByteArrayView("ORDINE"))
        return {Lato::Acquisti, 1, true};
    if (uguale(tipo, {"RESO ACQUISTI", "DDT"}))
        return {Lato::Acquisti, -1, false};
    if (uguale(tipo, {"FATTURA VENDITA", "RICEVUTA", "NOTA DI CONSEGNA", "VENDITA", "AUTOCONSUMO", "PRENOTA", "SOSPESO"}))
        return {Lato::Vendite, 1, false};
    if (tipo == QByteArrayView("RESO"))
        return {Lato::Vendite, -1, false};
    return {};
}

EffettoStampa EffettoSuMovimentati(const QString& tipo)
{
    // Encodes the text to UTF-8 on every call; the byte overload is the one used inside the row
    // scan.
    return EffettoSuMovimentati(QByteArrayView(tipo.toUtf8()));
}

EffettoStampa EffettoSuMovimentati(QByteArrayView tipo, qlonglong arrivi)
{
    EffettoStampa e = EffettoSuMovimentati(tipo);
    // A purchase with negative arrivals is turned into a deduction from purchases. The pieces
    // added are still the row's quantity, because ACQUISTO does not set soloArrivati.
    if (arrivi < 0 && tipo == QByteArrayView("ACQUISTO"))
        e.segno = -1;
    return e;
}

void ArticoloMovimentato::aggiungi(const EffettoStampa& e, qlonglong qta, Money totale, qlonglong arrivi)
{
    // Rows whose type has no effect change neither side.
    if (e.lato == Lato::Ignorato)
        return;
    qlonglong pezzi = qta;
    // For orders the arrived pieces replace the quantity. An order with nothing arrived also drops
    // its value, so it adds nothing at all.
    if (e.soloArrivati) {
        pezzi = arrivi;
        if (arrivi == 0)
            totale = {};
    }
    if (e.lato == Lato::Acquisti) {
        // The sign turns returns into deductions. For example, a RESO of 2 pieces worth 50 reduces
        // qv by 2 and vv by 50.
        qa += e.segno * pezzi;
        va += totale * e.segno;
    } else {
        qv += e.segno * pezzi;
        vv += totale * e.segno;
    }
}

// Average purchase price: net purchase value over net purchased pieces.
Money ArticoloMovimentato::pap() const { return perPezzo(va, qa); }
Money ArticoloMovimentato::prezzoLordo() const { return perPezzo(vv, qv); }
// Hands the average gross sale price and the article's rate to Scorporo.
Money ArticoloMovimentato::pvp() const { return Scorporo(prezzoLordo(), aliquota); }
// Stock is counted only for articles with purchases. Sales alone give 0, not a negative stock.
qlonglong ArticoloMovimentato::es() const { return qa == 0 ? 0 : qa - qv; }
// The totals are rebuilt from the rounded per-piece price, so they may differ by cents from the
// raw sums va and vv.
Money ArticoloMovimentato::ta() const { return pap() * qa; }
Money ArticoloMovimentato::tv() const { return pvp() * qv; }
Money ArticoloMovimentato::te() const { return pap() * es(); }

double ArticoloMovimentato::costoUnitario() const
{
    // Both terms use pap, so with stock present the result is pap in units. For example, qa 10 and
    // qv 4 give es 6, and (pap×10 + pap×6) / 16 = pap. With no pieces, or a zero value, it is 0.
    const Money valore = ta() + te();
    const qlonglong pezzi = qa + es();
    return valore.isZero() || pezzi == 0 ? 0 : double(valore.units()) / double(pezzi);
}

Money ArticoloMovimentato::margine() const
{
    const Money prezzo = pvp();
    if (prezzo <= Money())
        return {};
    // The selling price in units minus the unit cost in units, divided by 100 to give cents and
    // rounded. A selling price of zero or less gives no margin.
    return Money::fromCents(std::llround((double(prezzo.units()) - costoUnitario()) / 100.0));
}

double ArticoloMovimentato::ricarico() const
{
    // The margin as a percentage of unit cost. For example, a cost of 100000 units and a pvp of
    // 150000 units give a margin of 50000 units, so 50.00. Without a positive selling price the
    // result is 0.
    return pvp() > Money() ? DueDecimali(cento(double(margine().units()), costoUnitario())) : 0;
}

// Margin per piece times pieces sold.
Money ArticoloMovimentato::ricavo() const { return margine() * qv; }
// Sell-out by quantity: the share of purchased pieces that was sold.
double ArticoloMovimentato::soQta() const { return cento(double(qv), double(qa)); }
double ArticoloMovimentato::soImp() const { return cento(double(tv().units()), double(ta().units())); }

void TotaliMovimentati::aggiungi(const ArticoloMovimentato& a)
{
    // Each delivered article counts once, and its markup feeds the pass average in ricaricoMedio.
    ++articoli;
    sommaRicarichi += a.ricarico();
    ricavo += a.ricavo();
    qa += a.qa;
    qv += a.qv;
    es += a.es();
    ta += a.ta();
    tv += a.tv();
    te += a.te();
}

void TotaliMovimentati::aggiungiPasso(const TotaliMovimentati& p)
{
    articoli += p.articoli;
    sommaRicarichi += p.sommaRicarichi;
    ricavo += p.ricavo;
    qa += p.qa;
    qv += p.qv;
    es += p.es;
    ta += p.ta;
    tv += p.tv;
    te += p.te;
    // Only passes with a positive average markup enter the mean of passes, so empty passes do not
    // pull it toward zero.
    if (p.ricaricoMedio() > 0) {
        sommaMedie += p.ricaricoMedio();
        ++medie;
    }
}

double TotaliMovimentati::ricaricoMedio() const { return articoli == 0 ? 0 : DueDecimali(sommaRicarichi / articoli); }
double TotaliMovimentati::mediaDeiPassi() const { return medie == 0 ? 0 : DueDecimali(sommaMedie / medie); }
double TotaliMovimentati::soQta() const { return cento(double(qv), double(qa)); }
double TotaliMovimentati::soImp() const { return cento(double(tv.units()), double(ta.units())); }
// Unlike the article line, the totals line divides the summed amounts, and its stock price comes
// from te over es.
Money TotaliMovimentati::pap() const { return perPezzo(ta, qa); }
Money TotaliMovimentati::pvp() const { return perPezzo(tv, qv); }
Money TotaliMovimentati::pes() const { return perPezzo(te, es); }

void ArticoliDelPasso(const Combinazione& c, const QDate& dal, const QDate& al,
                      const std::function<void(const ArticoloMovimentato&)>& articolo, const std::function<void()>& perRiga)
{
    // The date range and the store always filter. The supplier matches either the Forn or the
    // Cliente column, and only when it is given.
    Condizioni w;
    w.dal("Data", dal).al("Data", al).uguale(NegozioDellaRiga, c.puntoV);
    if (!c.fornitore.isEmpty())
        w.aggiungi(QStringLiteral("(Forn = ? OR Cliente = ?)"), {c.fornitore, c.fornitore});
    w.uguale("Stag", c.stagione).uguale("Marca", c.marca).uguale("Categ", c.categoria).uguale("UDB", c.vestibilita)
        .uguale("Oper", c.operatore).uguale("Colloc", c.collocazione);
    // Grouping relies on ORDER BY CodArt: all rows of an article arrive together. consegna hands
    // over the article just closed, both when the code changes and once after the scan, and only
    // if elencato() accepts it.
    std::optional<ArticoloMovimentato> corrente;
    QByteArray codiceCorrente;
    const auto consegna = [&] {
        if (corrente && corrente->elencato())
            articolo(*corrente);
    };
    Scorri(QStringLiteral("SELECT CodArt, \"desc\", AIva, Forn, Marca, Categ, Tipo, Qta, Totale, Arrivi FROM QMovim")
               + w.where() + QStringLiteral(" ORDER BY CodArt"),
           w.valori(), [&](const Riga& r) {
               // Called for every row, blank codes included, so progress follows the rows read.
               if (perRiga)
                   perRiga();
               // The code is compared as bytes: a text is made only once per article.
               const QByteArrayView codice = r.utf8(0);
               // Rows without a code belong to no article and are skipped.
               if (codice.trimmed().isEmpty())
                   return;
               if (!corrente || codice != codiceCorrente) {
                   consegna();
                   // The code is stored as its own copy, to compare it with the rows that follow.
                   codiceCorrente = codice.toByteArray();
                   corrente.emplace();
                   corrente->codice = QString::fromUtf8(codiceCorrente);
                   corrente->descrizione = r.testo(1);
                   corrente->aliquota = r.testo(2).toDouble();
                   corrente->fornitore = r.testo(3);
                   corrente->marca = r.testo(4);
                   corrente->categoria = r.testo(5);
               }
               // Columns 6 to 9 are Tipo, Qta, Totale and Arrivi. The arrivals serve twice: to
               // pick the effect and as the pieces counted for orders.
               corrente->aggiungi(EffettoSuMovimentati(r.utf8(6), r.intero(9)), r.intero(7), Money::fromUnits(r.intero(8)), r.intero(9));
           });
    consegna();
}

namespace {

// The thirteen figures of an article line or of a totals line, in column order.
struct Cifre {
    Money ricavo;
    double ricarico = 0;
    double soQta = 0;
    double soImp = 0;
    qlonglong qa = 0;
    Money pap;
    Money ta;
    qlonglong qv = 0;
    Money pvp;
    Money tv;
    qlonglong es = 0;
    Money pes;
    Money te;
};

Cifre cifre(const ArticoloMovimentato& a)
{
    // In an article line the stock price column repeats pap, since stock is valued at the purchase
    // price.
    return {a.ricavo(), a.ricarico(), a.soQta(), a.soImp(), a.qa, a.pap(), a.ta(), a.qv, a.pvp(), a.tv(), a.es(), a.pap(), a.te()};
}

Cifre cifre(const TotaliMovimentati& t, double ricarico)
{
    // The markup is passed in: the pass average for a pass, or the mean of the passes for the
    // grand totals.
    return {t.ricavo, ricarico, t.soQta(), t.soImp(), t.qa, t.pap(), t.ta, t.qv, t.pvp(), t.tv, t.es, t.pes(), t.te};
}

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Empty texts (zero amounts) are not drawn at all: a long report has many.
void aSinistra(Pdf& pdf, double x, double y, const QString& t, double corpo, bool grassetto = false)
{
    if (!t.isEmpty())
        PdfText(pdf, x, y, t, QStringLiteral("S"), corpo, grassetto);
}

void aDestra(Pdf& pdf, double x, double y, const QString& t, double corpo, bool grassetto = false)
{
    if (!t.isEmpty())
        PdfText(pdf, x, y, t, QStringLiteral("D"), corpo, grassetto);
}

QString pezzi(qlonglong q)
{
    // Zero pieces give an empty text, which aDestra then does not draw.
    return q == 0 ? QString() : QString::number(q);
}

// The printed report or its workbook.
class UscitaMovimentati {
public:
    // The document title follows the report kind, and the caption is the same for both.
    UscitaMovimentati(const OpzioniStampe& o, TitoloMovimentati titolo, const QDate& dal, const QDate& al)
        : o_(o), titolo_(titolo), dal_(dal), al_(al),
          carta_(CartaStampe(titolo == TitoloMovimentati::Movart ? QStringLiteral("MOVART") : QStringLiteral("SELL OUT"),
                                     QStringLiteral("SITUAZIONE MAGAZZINO:")))
    {
    }

    bool apri()
    {
        // The workbook gets a 19-column header in row 1. Column 6 has no caption and holds the
        // margin.
        if (o_.excel) {
            foglio_ = ApriFoglio(carta_.titoloDocumento, sessione().CartellaApp);
            if (!foglio_)
                return false;
            const char* teste[] = {"FORNITORE", "MARCA", "CATEGORIA", "CODICE", "DESCRIZIONE", "", "VAL.RICAV", "% RICAR",
                                   "SO Q.", "SO I.", "ACQUISTI", "P.A.P.", "TOTALE", "VENDITA", "P.V.P.", "TOTALE",
                                   "ESISTENZA", "P.ACQ.", "TOTALE"};
            // Only sheet 1 is written, here and in every later call.
            for (int c = 0; c < 19; ++c)
                ScriviCella(foglio_, 1, 1, c + 1, QString::fromLatin1(teste[c]), FormatoTesto);
            riga_ = 1;
            return true;
        }
        pagine_.emplace(StampaAPagine::conTestata(carta_, 4.9, 27.5, [this](Pdf& pdf, int p) { testata(pdf, p); },
                                                  [this](Pdf& pdf, double y) { piede(pdf, y); }));
        return pagine_->apri();
    }

    void passo(const Combinazione& c, bool nuovaPagina)
    {
        if (o_.excel) {
            // In the workbook a pass is one row with its selection text in column 1.
            ScriviCella(foglio_, 1, ++riga_, 1, c.testoCombinazione(), FormatoTesto);
            return;
        }
        // A change of store in SELL OUT starts a new page, and the first pass sets the store for
        // the header.
        if (nuovaPagina)
            pagine_->avanza(100);
        // The store heads the page the pass starts on.
        if (nuovaPagina || primoPasso_)
            negozio_ = c.puntoV;
        primoPasso_ = false;
        const double y = pagine_->riga() + 0.2;
        PdfBox(pagine_->pdf(), 1, y - 0.45, 20.5, y + 0.15, 9, false, QStringLiteral("SELEZIONE"), true, false, c.testoCombinazione(), false);
        pagine_->avanza(0.9);
    }

    void articolo(const ArticoloMovimentato& a)
    {
        // The summary keeps only the pass rows and totals, in both outputs.
        if (o_.sintesi)
            return;
        if (o_.excel) {
            ++riga_;
            const QVariantList testi{a.fornitore, a.marca, a.categoria, a.codice, a.descrizione};
            for (int c = 0; c < testi.size(); ++c)
                ScriviCella(foglio_, 1, riga_, c + 1, testi[c], FormatoTesto);
            ScriviCella(foglio_, 1, riga_, 6, QVariant::fromValue(a.margine()), FormatoImporto);
            celle(cifre(a));
            return;
        }
        Pdf& pdf = pagine_->pdf();
        const double y = pagine_->riga();
        aSinistra(pdf, 1, y - 0.2, a.codice, 6, true);
        aSinistra(pdf, 1, y + 0.2, a.descrizione.left(27), 6);
        linea(pdf, cifre(a), y, false);
        // An asterisk past the last column marks an article without purchases.
        if (a.senzaAcquisti())
            aSinistra(pdf, 20.9, y, QStringLiteral("*"), 8, true);
        PdfDashLine(pdf, 1, y + 0.35, 20.5, y + 0.35);
        pagine_->avanza(0.7);
    }

    void totaliPasso(const TotaliMovimentati& t)
    {
        // A pass that found nothing shows only its selection.
        if (t.articoli == 0)
            return;
        if (o_.excel) {
            ++riga_;
            // Ratio and price columns are written as 0 on pass rows. Only the piece and amount
            // sums in columns 11, 13, 14, 16, 17 and 19 carry values.
            for (int c : {6, 7, 8, 9, 10, 12, 15, 18})
                ScriviCella(foglio_, 1, riga_, c, 0, FormatoImporto);
            const std::pair<int, QVariant> somme[] = {{11, t.qa}, {13, QVariant::fromValue(t.ta)}, {14, t.qv},
                                                      {16, QVariant::fromValue(t.tv)}, {17, t.es}, {19, QVariant::fromValue(t.te)}};
            for (const auto& [c, v] : somme)
                ScriviCella(foglio_, 1, riga_, c, v, FormatoImporto);
            return;
        }
        Pdf& pdf = pagine_->pdf();
        const double y = pagine_->riga();
        if (!o_.sintesi)
            aSinistra(pdf, 1, y, QStringLiteral("TOT.IVA ESCLUSA :"), 7, true);
        linea(pdf, cifre(t, t.ricaricoMedio()), y, true);
        PdfDashLine(pdf, 1, y + 0.2, 20.5, y + 0.2);
        pagine_->avanza(0.8);
    }

    void totali(const TotaliMovimentati& t)
    {
        // The grand totals appear only in the PDF; the workbook has none.
        if (o_.excel)
            return;
        Pdf& pdf = pagine_->pdf();
        const double y = pagine_->riga() + 0.2;
        PdfRect(pdf, 1, y - 0.45, 20.5, y + 0.2);
        aSinistra(pdf, 1.1, y, QStringLiteral("TOTALI:"), 8, true);
        linea(pdf, cifre(t, t.mediaDeiPassi()), y, true);
        pagine_->avanza(0.9);
    }

    RisultatoStampa chiudi()
    {
        if (!o_.excel)
            return EsitoFile(pagine_->chiudi());
        const QString percorso = MostraFoglio(foglio_);
        return EsitoFile({percorso, ErroreFoglio(foglio_)});
    }

    void abbandona()
    {
        // A PDF dropped unfinished leaves no file.
        if (o_.excel)
            AbbandonaFoglio(foglio_);
        else
            pagine_.reset();
    }

    QString errore() const
    {
        // Before a PDF is opened there is no error to report.
        return o_.excel ? ErroreFoglio(foglio_) : pagine_ ? pagine_->errore() : QString();
    }

private:
    void testata(Pdf& pdf, int pagina)
    {
        BloccoAzienda(pdf, carta_);
        aSinistra(pdf, 14, 1, QStringLiteral("SITUAZIONE MAGAZZINO:"), 12, true);
        aSinistra(pdf, 14, 1.5, QStringLiteral("DAL: ") + data(dal_) + QStringLiteral(" AL: ") + data(al_), 10);
        // The page number is padded to five digits: page 3 reads "Foglio : 00003".
        aSinistra(pdf, 14, 2, QStringLiteral("Foglio : %1").arg(pagina, 5, 10, QChar(u'0')), 10);
        aSinistra(pdf, 14, 2.5, QStringLiteral("Data   : ") + carta_.dataLavoro, 10);
        aSinistra(pdf, 14, 3, QStringLiteral("PuntoV : ") + negozio_, 10);
        PdfDashLine(pdf, 1, 3.2, 20.5, 3.2);
        const std::pair<double, const char*> gruppi[] = {{1, "CODICE"}, {4.6, "SELL OUT"}, {9.6, "ACQUISTI"},
                                                         {13.4, "VENDITE"}, {17.2, "ESISTENZA"}};
        for (const auto& [x, t] : gruppi)
            aSinistra(pdf, x, 3.6, QString::fromLatin1(t), 8, true);
        aSinistra(pdf, 1, 4, QStringLiteral("DESCRIZIONE"), 8, true);
        const std::pair<double, const char*> teste[] = {{5.8, "RICAVO"}, {7, "% RIC"}, {8.2, "QTA"}, {9.4, "IMP"},
                                                        {10.6, "PEZZI"}, {11.8, "PREZZO"}, {13.2, "TOTALE"},
                                                        {14.4, "PEZZI"}, {15.6, "PREZZO"}, {17, "TOTALE"},
                                                        {18.2, "PEZZI"}, {19.4, "PREZZO"}, {20.8, "TOTALE"}};
        for (const auto& [x, t] : teste)
            aDestra(pdf, x, 4, QString::fromLatin1(t), 8, true);
        PdfDashLine(pdf, 1, 4.15, 20.5, 4.15);
        // Records where the footer's vertical rules begin on each page.
        inizioPagina_ = 3.2;
    }

    void piede(Pdf& pdf, double y)
    {
        // The column separators are drawn only in the summary, from the header rule down to y.
        if (!o_.sintesi)
            return;
        for (double x : {4.5, 9.5, 13.3, 17.1})
            PdfDashLine(pdf, x, inizioPagina_, x, y);
    }

    void linea(Pdf& pdf, const Cifre& c, double y, bool grassetto)
    {
        const auto importo = [&](double x, Money v) { aDestra(pdf, x, y, Importo(v), 8, grassetto); };
        importo(5.8, c.ricavo);
        aDestra(pdf, 7, y, Percento(c.ricarico), 8, grassetto);
        aDestra(pdf, 8.2, y, Percento(c.soQta), 8, grassetto);
        aDestra(pdf, 9.4, y, Percento(c.soImp), 8, grassetto);
        aDestra(pdf, 10.6, y, pezzi(c.qa), 8, grassetto);
        importo(11.8, c.pap);
        importo(13.2, c.ta);
        aDestra(pdf, 14.4, y, pezzi(c.qv), 8, grassetto);
        importo(15.6, c.pvp);
        importo(17, c.tv);
        // The three stock columns stay blank when there is no stock.
        if (c.es != 0) {
            aDestra(pdf, 18.2, y, pezzi(c.es), 8, grassetto);
            importo(19.4, c.pes);
            importo(20.8, c.te);
        }
    }

    void celle(const Cifre& c)
    {
        const QVariant valori[] = {QVariant::fromValue(c.ricavo), c.ricarico, c.soQta, c.soImp, c.qa, QVariant::fromValue(c.pap),
                                   QVariant::fromValue(c.ta), c.qv, QVariant::fromValue(c.pvp), QVariant::fromValue(c.tv),
                                   c.es, QVariant::fromValue(c.pes), QVariant::fromValue(c.te)};
        // The thirteen figures go to columns 7 to 19, after the five texts and the margin.
        for (int i = 0; i < 13; ++i)
            ScriviCella(foglio_, 1, riga_, 7 + i, valori[i], FormatoImporto);
    }

    OpzioniStampe o_;
    TitoloMovimentati titolo_;
    QDate dal_;
    QDate al_;
    CartaIntestata carta_;
    std::optional<StampaAPagine> pagine_;
    Foglio foglio_;
    QString negozio_;
    double inizioPagina_ = 3.2;
    bool primoPasso_ = true;
    int riga_ = 0;  // the workbook's last row written
};

} // namespace

RisultatoStampa StampaArticoliMovimentati(const SelezioneStampe& s, const OpzioniStampe& o, TitoloMovimentati titolo,
                                          const Avanzamento& avanzamento)
{
    const bool sellOut = titolo == TitoloMovimentati::SellOut;
    // SELL OUT leaves PerOperatore out of the flags. Both report kinds add PerMese.
    const QList<Combinazione> passi = Combinazioni(s, (sellOut ? PerTutte & ~PerOperatore : PerTutte) | PerMese);
    UscitaMovimentati uscita(o, titolo, s.dal, s.al);
    return EseguiStampa(
        [&]() -> RisultatoStampa {
            if (!uscita.apri())
                return EsitoFile({{}, uscita.errore()});
            Progresso progresso(avanzamento, passi.size());
            TotaliMovimentati generali;
            for (qsizetype i = 0; i < passi.size(); ++i) {
                const Combinazione& c = passi[i];
                // A new page is asked for only in SELL OUT, and only when the store differs from
                // the previous pass.
                uscita.passo(c, sellOut && i > 0 && c.puntoV != passi[i - 1].puntoV);
                TotaliMovimentati passo;
                // Each pass reads its own dates, c.dal and c.al, not the whole selection's.
                ArticoliDelPasso(c, c.dal, c.al, [&](const ArticoloMovimentato& a) {
                    passo.aggiungi(a);
                    uscita.articolo(a);
                }, [&] { progresso.riga(); });
                uscita.totaliPasso(passo);
                // Pass totals are added after the pass row is written, so each pass's own average
                // counts in the mean of passes.
                generali.aggiungiPasso(passo);
                progresso.passo();
            }
            uscita.totali(generali);
            return uscita.chiudi();
        },
        [&] { uscita.abbandona(); });
}
