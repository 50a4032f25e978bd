/*
 * Draws the first-note book's register, its open-items list and the payment reminder as PDF pages,
 * and writes the register as a spreadsheet. The register and the open items go through
 * StampaAPagine::conTestata, which calls the heading lambda for each page and hands out row
 * positions through riga() and avanza(); after the loop their totals go on the row it gives last.
 * The reminder draws a single page itself, between PdfOpen and PdfClose. All three PDF prints put
 * the letterhead read by LeggiCartaIntestata on the page through carta.
 */
#include "accounts/StampePrimaNota.h"

#include "core/Sessione.h"
#include "pdf/Pdf.h"
#include "tables/Azienda.h"
#include "uscita/Foglio.h"
#include "uscita/CartaIntestata.h"

#include <algorithm>
#include <functional>

namespace {

// Alignment codes handed to PdfText: testo always passes Sinistra, aDestra always passes Destra.
const QString Sinistra = QStringLiteral("S");
const QString Destra = QStringLiteral("D");

// The bottom limit handed to StampaAPagine by both paged prints.
constexpr double FinePagina = 27;

QString data(const QDate& d)
{
    // An invalid date prints as empty text, so a filter bound not given leaves a blank after "Dal
    // :" or "al  :".
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void testo(Pdf& pdf, double x, double y, const QString& t, double corpo, bool grassetto = false)
{
    PdfText(pdf, x, y, t, Sinistra, corpo, grassetto);
}

void aDestra(Pdf& pdf, double x, double y, const QString& t, double corpo, bool grassetto = false)
{
    PdfText(pdf, x, y, t, Destra, corpo, grassetto);
}

constexpr double LogoY = 0.6;
constexpr double LogoLarghezza = 3;
constexpr double LogoAltezza = 1.2;
constexpr double LogoDestra = 20.5;

void carta(Pdf& pdf, const CartaIntestata& i, bool conSede)
{
    testo(pdf, 1, 1, i.negozio, 12, true);
    for (int r = 0; r < i.azienda.size(); ++r)
        testo(pdf, 1, 1.4 + 0.4 * r, i.azienda[r], 10, r == 0);
    if (conSede && !i.sedeOperativa.isEmpty())
        testo(pdf, 1, 3.4, i.sedeOperativa, 8);
    if (!i.logo.isEmpty()) {
        // misuraLogo fits the logo within 3 by 1.2; a width of 2.4 puts it from 18.1 to 20.5.
        const auto [larghezza, altezza] = i.misuraLogo(LogoLarghezza, LogoAltezza);
        PdfImage(pdf, i.logo, LogoDestra - larghezza, LogoY, LogoDestra, LogoY + altezza);
    }
}

QString foglio(int pagina)
{
    // Five digits padded with zeros: page 3 gives "Foglio: 00003".
    return QStringLiteral("Foglio: %1").arg(pagina, 5, 10, QChar(u'0'));
}

// The register --------------------------------------------------------------------------------

constexpr double DestraRegistro = 20.8;
// Right edges of the credit, debit, collection and payment columns, in that order; the heading and
// importi use the same indexes.
constexpr double ColonneImporti[] = {15.2, 17, 18.8, 20.8};
// x of the vertical dashed lines between columns, each drawn from CimaSeparatori down.
constexpr double Separatori[] = {2.2, 5.1, 9.9, 13.5, 15.3, 17.1, 18.9};
constexpr double CimaSeparatori = 3.2;

void testataRegistro(Pdf& pdf, const CartaIntestata& i, int pagina, const QDate& dal, const QDate& al)
{
    carta(pdf, i, true);
    testo(pdf, 11, 1.5, QStringLiteral("PRIMA NOTA CASSA"), 12, true);
    testo(pdf, 14, 2, foglio(pagina), 10, true);
    testo(pdf, 14, 2.5, QStringLiteral("Dal  : ") + data(dal), 10, true);
    testo(pdf, 14, 3, QStringLiteral("   al  : ") + data(al), 10, true);
    PdfDashLine(pdf, 1, CimaSeparatori, DestraRegistro, CimaSeparatori);
    constexpr double y = 4;
    constexpr double corpo = 7;
    testo(pdf, 1, y, QStringLiteral("DATA"), corpo, true);
    aDestra(pdf, 3.5, y, QStringLiteral("NR DOC."), corpo, true);
    testo(pdf, 3.7, y, QStringLiteral("DATA DOC."), corpo, true);
    testo(pdf, 5.2, y, QStringLiteral("DITTA"), corpo, true);
    testo(pdf, 10, y, QStringLiteral("DESCRIZIONE"), corpo, true);
    const char* const importi[] = {"CREDITI", "DEBITI", "INCASSI", "PAGAMENTI"};
    for (int c = 0; c < 4; ++c)
        aDestra(pdf, ColonneImporti[c], y, QLatin1String(importi[c]), corpo, true);
    PdfDashLine(pdf, 1, 4.1, DestraRegistro, 4.1);
}

// Runs each separator from the top rule down to fino: at a page's foot through the footer lambda,
// and once under the totals row.
void separatori(Pdf& pdf, double fino)
{
    for (const double x : Separatori)
        PdfDashLine(pdf, x, CimaSeparatori, x, fino);
}

void importi(Pdf& pdf, double y, const Money (&valori)[4], double corpo)
{
    for (int c = 0; c < 4; ++c)
        PdfAmount(pdf, ColonneImporti[c], y, valori[c], 0, 3, corpo);
}

// The partners ----------------------------------------------------------------------------------

constexpr double DestraPartite = 20.5;
// Index 0 is the count of entries, 1 to 5 the four sums and the balance.
constexpr double ColonnePartite[] = {13, 14.5, 16, 17.5, 19, 20.5};

QString importoPartita(Money m)
{
    // Two decimals, padded on the left to 11 characters.
    return m.toDisplay(2).rightJustified(11);
}

void cifrePartita(Pdf& pdf, double y, qlonglong registrazioni, const TotaliPrimaNota& t)
{
    aDestra(pdf, ColonnePartite[0], y, QString::number(registrazioni), 8, true);
    // saldo is signed: credit 100, collected 30, debit 20, paid 0 gives 50.
    const Money valori[] = {t.crediti, t.debiti, t.incassi, t.pagamenti, t.saldo()};
    for (int c = 0; c < 5; ++c)
        aDestra(pdf, ColonnePartite[c + 1], y, importoPartita(valori[c]), 8, true);
}

void testataPartite(Pdf& pdf, const CartaIntestata& i, int pagina, const QDate& dal, const QDate& al)
{
    carta(pdf, i, true);
    testo(pdf, 9, 1.5, QStringLiteral("PARTITE APERTE DAL: ") + data(dal) + QStringLiteral(" AL ") + data(al), 10, true);
    testo(pdf, 14, 2.5, foglio(pagina), 10, true);
    testo(pdf, 14, 3, QStringLiteral("Data   : ") + i.dataLavoro, 10, true);
    PdfDashLine(pdf, 1, 3.8, DestraPartite, 3.8);
    constexpr double y = 4.3;
    testo(pdf, 1, y, QStringLiteral("DITTA"), 8, true);
    const char* const teste[] = {"MOVIMENTI", "CREDITO", "DEBITO", "INCASSI", "PAGAM.TI", "SALDO"};
    for (int c = 0; c < 6; ++c)
        aDestra(pdf, ColonnePartite[c], y, QLatin1String(teste[c]), 8, true);
    PdfDashLine(pdf, 1, 4.45, DestraPartite, 4.45);
}

// The reminder ----------------------------------------------------------------------------------

const char* const Informativa[] = {
    "Informativa ai sensi dell'art13 del D.Lgs. 196/2003 - Codice in materia di protezione dei dati personali.",
    "I Vs dati vengono trattati attraverso mezzi meccanici ai fini tributari,fiscali,per attività e/o finalità "
    "annesse,nonchè ai fini di elaborazione statistica e per iniziative essa inerenti.",
    "In ogni momento, l'interessato potrà esercitare, nei confronti del titolare del trattamento, i diritti di cui "
    "all'art 7 del D.Lgs. 196/2003.",
};
// Fixed heights of the three notice lines at the foot of the reminder.
constexpr double RigheInformativa[] = {27.2, 27.5, 27.9};

} // namespace

FileScritto StampaPrimaNota(const QList<VocePrimaNota>& voci, const QDate& dal, const QDate& al)
{
    const CartaIntestata i = LeggiCartaIntestata(QStringLiteral("PRIMA NOTA"), QStringLiteral("PRIMA NOTA CASSA"));
    // The totals close the last page's columns themselves, above the balancing line.
    bool totali = false;
    auto elenco = StampaAPagine::conTestata(i, 4.5, FinePagina,
                                            [&](Pdf& pdf, int pagina) { testataRegistro(pdf, i, pagina, dal, al); },
                                            [&totali](Pdf& pdf, double y) {
                                                // The lambda reads totali by reference, so once it
                                                // is set any page foot drawn afterwards skips the
                                                // separators that the totals draw for themselves.
                                                if (!totali)
                                                    separatori(pdf, y);
                                            });
    // When the file cannot be opened, the result carries no path and the error.
    if (!elenco.apri())
        return {{}, elenco.errore()};
    Pdf& pdf = elenco.pdf();
    TotaliPrimaNota somme;
    for (const VocePrimaNota& v : voci) {
        // riga gives the current row's height and avanza(0.5) moves on; StampaAPagine decides when
        // a new page starts.
        const double y = elenco.riga();
        testo(pdf, 1, y, data(v.Data), 7, true);
        aDestra(pdf, 3.5, y, v.NrDoc, 7, true);
        testo(pdf, 3.7, y, data(v.DtDoc), 7, true);
        // The name is cut to 32 characters so that it ends before DESCRIZIONE at 10.
        testo(pdf, 5.2, y, v.Ditta.left(32), 7, true);
        testo(pdf, 10, y, v.TipoIn, 7, true);
        importi(pdf, y, {v.Credito, v.Debito, v.Entrate, v.Uscite}, 7);
        PdfDashLine(pdf, 1, y + 0.12, DestraRegistro, y + 0.12);
        somme.aggiungi(v);
        elenco.avanza(0.5);
    }
    double y = elenco.riga();
    totali = true;
    testo(pdf, 10, y, QStringLiteral("TOTALI"), 8, true);
    importi(pdf, y, {somme.crediti, somme.debiti, somme.incassi, somme.pagamenti}, 8);
    separatori(pdf, y + 0.12);
    PdfDashLine(pdf, 1, y + 0.12, DestraRegistro, y + 0.12);
    y += 0.5;
    // Credit less debit under the credits when the debits weigh more, else debit less credit under
    // the debits: the sign tells which side is short.
    testo(pdf, 10, y, QStringLiteral("A SALDO"), 8, true);
    // Credits 100 and debits 150 give -50 under the credits and nothing under the debits; credits
    // 150 and debits 100 give nothing under the credits and -50 under the debits; equal sums give
    // zero under both.
    const Money credito = somme.crediti < somme.debiti ? somme.crediti - somme.debiti : Money();
    const Money debito = somme.crediti < somme.debiti ? Money() : somme.debiti - somme.crediti;
    // What is still to collect and to pay, not clamped at zero as daIncassare is: credits 100 with
    // 130 collected print -30.
    importi(pdf, y, {credito, debito, somme.crediti - somme.incassi, somme.debiti - somme.pagamenti}, 8);
    PdfDashLine(pdf, 1, y + 0.12, DestraRegistro, y + 0.12);
    PdfDashLine(pdf, 1, y + 0.2, DestraRegistro, y + 0.2);
    return elenco.chiudi();
}

FileScritto EsportaPrimaNota(const QList<VocePrimaNota>& voci)
{
    // The header goes on row 1 and each entry on its own row from 2, in list order.
    Foglio libro = ApriFoglio(QStringLiteral("PRIMA NOTA"), sessione().CartellaApp);
    if (!libro)
        return {{}, ErroreFoglio(libro)};
    const char* const teste[] = {"Data", "Nr.Doc.", "Dt Doc.", "Ditta", "Movimento", "Credito", "Debito", "Incasso", "Pagamento"};
    for (int c = 0; c < 9; ++c)
        ScriviCella(libro, 1, 1, c + 1, QString::fromLatin1(teste[c]), FormatoTesto);
    int riga = 1;
    for (const VocePrimaNota& v : voci) {
        ++riga;
        // Dates are written with the date format and amounts as Money values with the amount
        // format, so the sheet keeps them as dates and numbers.
        const QVariant valori[] = {v.Data, v.NrDoc, v.DtDoc, v.Ditta, v.TipoIn, QVariant::fromValue(v.Credito),
                                   QVariant::fromValue(v.Debito), QVariant::fromValue(v.Entrate), QVariant::fromValue(v.Uscite)};
        const int formati[] = {FormatoData, FormatoTesto, FormatoData, FormatoTesto, FormatoTesto,
                               FormatoImporto, FormatoImporto, FormatoImporto, FormatoImporto};
        for (int c = 0; c < 9; ++c)
            ScriviCella(libro, 1, riga, c + 1, valori[c], formati[c]);
    }
    // The error is read after MostraFoglio, so a failure while writing is returned next to
    // whatever path it gave.
    const QString percorso = MostraFoglio(libro);
    return {percorso, ErroreFoglio(libro)};
}

FileScritto StampaPartiteAperte(const QList<PartitaAperta>& partite, const QDate& dal, const QDate& al)
{
    const CartaIntestata i = LeggiCartaIntestata(QStringLiteral("PARTITE APERTE"), QStringLiteral("PARTITE APERTE"));
    auto elenco = StampaAPagine::conTestata(i, 4.9, FinePagina,
                                            [&](Pdf& pdf, int pagina) { testataPartite(pdf, i, pagina, dal, al); });
    if (!elenco.apri())
        return {{}, elenco.errore()};
    Pdf& pdf = elenco.pdf();
    // The four sums are added field by field and the balance is drawn from them through saldo, so
    // the period's balance equals the sum of the partners' balances.
    TotaliPrimaNota totali;
    qlonglong registrazioni = 0;
    for (const PartitaAperta& p : partite) {
        const double y = elenco.riga();
        testo(pdf, 1, y, p.Ditta, 8, true);
        cifrePartita(pdf, y, p.registrazioni, p.totali);
        PdfDashLine(pdf, 1, y + 0.12, DestraPartite, y + 0.12);
        registrazioni += p.registrazioni;
        totali.crediti += p.totali.crediti;
        totali.debiti += p.totali.debiti;
        totali.incassi += p.totali.incassi;
        totali.pagamenti += p.totali.pagamenti;
        elenco.avanza(0.5);
    }
    // An extra half step leaves an empty row before the period's total.
    elenco.avanza(0.5);
    const double y = elenco.riga();
    testo(pdf, 1, y, QStringLiteral("TOTALE PERIODO:"), 8, true);
    cifrePartita(pdf, y, registrazioni, totali);
    PdfDashLine(pdf, 1, y + 0.12, DestraPartite, y + 0.12);
    return elenco.chiudi();
}

FileScritto StampaSollecito(const QString& ditta, const std::optional<DestinatarioSollecito>& destinatario,
                            Money dovuto, bool legale)
{
    const CartaIntestata i = LeggiCartaIntestata(QStringLiteral("SOLLECITO"), QStringLiteral("SOLLECITO"));
    // With no partner found, only the trimmed name is known; the title and the address lines print
    // empty.
    const DestinatarioSollecito d = destinatario.value_or(DestinatarioSollecito{ditta.trimmed(), {}, {}, {}, {}, {}});
    Pdf pdf = PdfOpen(QStringLiteral("SOLLECITO"), i.impostazioni, {}, i.logo);
    // When the PDF cannot be opened, nothing is drawn and the result carries only the error.
    if (!pdf)
        return {{}, PdfErrore(pdf)};
    PdfNewPage(pdf);
    carta(pdf, i, false);
    PdfDashLine(pdf, 1, 3.5, 19, 3.5);
    testo(pdf, 11, 5.2, QStringLiteral("Spett.le"), 10);
    testo(pdf, 11, 5.8, d.Nominativo, 8, true);
    testo(pdf, 11, 6.2, d.Titol, 8, true);
    testo(pdf, 11, 6.6, d.Via, 8, true);
    testo(pdf, 11, 7, d.Cap, 8, true);
    testo(pdf, 12, 7, d.Citta, 8, true);
    testo(pdf, 17, 7, d.Prov, 8, true);
    testo(pdf, 1, 8.5, QStringLiteral("Oggetto: Sollecito di pagamento"), 8, true);

    // Each line of the body: x defaults to 1.5 and poi to 1.
    struct Rigo {
        QString testo;
        double x = 1.5;
        double poi = 1; // how far down the next line goes
    };
    QList<Rigo> righi = {
        {QStringLiteral("Da un controllo della nostra contabilità si evince il mancato pagamento della somma di €.")
             + dovuto.toString(2) + u'.'},
        {QStringLiteral("Se il mancato pagamento fosse dipeso da un disguido, La preghiamo gentilmente di contattare i ns "
                        "uffici amministrativi.")},
        {QStringLiteral("Nel caso il ritardo nel pagamento fosse dipeso da una semplice dimenticanza, La invitiamo "
                        "gentilmente a regolarizzare la Sua posizione contabile.")},
    };
    if (legale) {
        righi.append({QStringLiteral("Ci teniamo altresì ad informarla che nel caso non si ottenga dovuto riscontro alla "
                                     "presente entro il termine di giorni 10 (dieci) dalla ricezione della")});
        // Starts at x 1 instead of 1.5, since this line continues the previous sentence.
        righi.append({QStringLiteral("presente ci vedremo costretti, nostro malgrado, ad  agire per vie legali."), 1});
    }
    righi.append({QStringLiteral("Confidiamo nella Sua premura, per la quale fin da ora ringraziamo. "), 1.5, 1.5});
    // The larger step leaves room before the place-and-date line.
    righi.append({QStringLiteral("La preghiamo di ritenere nulla la presente richiesta nel caso Lei avesse già provveduto "
                                 "al pagamento di quanto dovuto."),
                  1.5, 2.5});
    // Without legale the five lines sit at 9.5, 10.5, 11.5, 12.5 and 14, and the place and date at
    // 16.5; with legale the two added lines push them 2 lower, to 18.5.
    double y = 9.5;
    for (const Rigo& r : righi) {
        testo(pdf, r.x, y, r.testo, 8);
        y += r.poi;
    }
    testo(pdf, 1, y, i.citta + QStringLiteral(" lì, ") + i.dataLavoro, 8);
    testo(pdf, 12, y, QStringLiteral(" DISTINTI SALUTI"), 8);
    testo(pdf, 12, y + 0.5, QStringLiteral("L'AMMINISTRAZIONE"), 8);
    for (int r = 0; r < 3; ++r)
        testo(pdf, 1, RigheInformativa[r], QString::fromUtf8(Informativa[r]), 6, true);
    PdfFooter(pdf, i.sito, i.mail);
    // PdfClose returns the path; the error is read afterwards, so a failure while closing is
    // reported with it.
    const QString percorso = PdfClose(pdf);
    return {percorso, PdfErrore(pdf)};
}
