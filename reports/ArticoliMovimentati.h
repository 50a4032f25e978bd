#pragma once

#include "core/Money.h"
#include "reports/SelezioneStampe.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

// "Articoli Movimentati" and "SELL-IN && SELL-OUT": per article, what was bought and sold in the
// period, at what average prices, what is left and what it earned.

// Where a movement kind goes: the purchase or the sale side with its sign, or nowhere. An
// order counts only the pieces that arrived against it.
enum class Lato { Acquisti, Vendite, Ignorato };
struct EffettoStampa {
    Lato lato = Lato::Ignorato;
    int segno = 0;
    bool soloArrivati = false;
};
EffettoStampa EffettoSuMovimentati(QByteArrayView tipo);
EffettoStampa EffettoSuMovimentati(const QString& tipo);
// The same for a row with its transfer marker: a purchase whose goods went back to the orders
// warehouse (arrivi below 0) takes its pieces and value off the purchases.
EffettoStampa EffettoSuMovimentati(QByteArrayView tipo, qlonglong arrivi);

struct ArticoloMovimentato {
    QString codice;
    QString descrizione;
    QString fornitore;
    QString marca;
    QString categoria;
    double aliquota = 0;  // AIva of the first row
    qlonglong qa = 0;     // purchased pieces and value
    Money va;
    qlonglong qv = 0;     // sold pieces and value
    Money vv;

    // Adds one movement row of the article.
    void aggiungi(const EffettoStampa& effetto, qlonglong qta, Money totale, qlonglong arrivi);
    void aggiungi(const QString& tipo, qlonglong qta, Money totale, qlonglong arrivi)
    {
        aggiungi(EffettoSuMovimentati(QByteArrayView(tipo.toUtf8()), arrivi), qta, totale, arrivi);
    }
    bool elencato() const { return qa + qv != 0; }

    // The figures of the report, from the sums above.
    Money pap() const;             // VA ÷ QA
    Money prezzoLordo() const;     // VV ÷ QV
    Money pvp() const;             // the gross price without VAT
    qlonglong es() const;          // QA − QV, 0 when nothing was bought
    bool senzaAcquisti() const { return qa == 0; }  // the line ends with "*"
    Money ta() const;
    Money tv() const;
    Money te() const;
    Money margine() const;         // m
    double ricarico() const;       // "% RIC"
    Money ricavo() const;          // m × QV
    double soQta() const;          // 100 × QV ÷ QA
    double soImp() const;          // 100 × TV ÷ TA

private:
    double costoUnitario() const;  // h, in ten-thousandths
};

// The sums of the listed articles of a pass, or of all passes.
struct TotaliMovimentati {
    int articoli = 0;
    double sommaRicarichi = 0;
    Money ricavo;
    qlonglong qa = 0;
    qlonglong qv = 0;
    qlonglong es = 0;
    Money ta;
    Money tv;
    Money te;
    // For the grand totals: the passes' average mark-ups above 0.
    double sommaMedie = 0;
    int medie = 0;

    void aggiungi(const ArticoloMovimentato& a);
    // Adds a finished pass to the grand totals.
    void aggiungiPasso(const TotaliMovimentati& passo);
    double ricaricoMedio() const;      // of a pass: Σ % RIC ÷ articles
    double mediaDeiPassi() const;      // of the grand totals
    double soQta() const;
    double soImp() const;
    Money pap() const;
    Money pvp() const;
    Money pes() const;
};

// The listed articles of one pass in code order, each handed over once its rows are summed.
// The store narrows by the row's store (NegozioDellaRiga), the supplier by Forn or Cliente; nothing is kept but one article.
void ArticoliDelPasso(const Combinazione& c, const QDate& dal, const QDate& al,
                      const std::function<void(const ArticoloMovimentato&)>& articolo,
                      const std::function<void()>& perRiga = {});

enum class TitoloMovimentati { Movart, SellOut };
RisultatoStampa StampaArticoliMovimentati(const SelezioneStampe& s, const OpzioniStampe& o, TitoloMovimentati titolo,
                                          const Avanzamento& avanzamento = {});
