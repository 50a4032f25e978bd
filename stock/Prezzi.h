#pragma once

#include "core/Money.h"

#include <QString>
#include <array>
#include <optional>

// The price rules of the article master. Prices are rounded once to the given decimals (the
// session's Decimali), halves away from zero, unless said; percents to two decimals.
// "Nothing" stands for a field the rule leaves empty.

// base × (1 + p1 ÷ 100) × (1 + p2 ÷ 100), where a p of 0 or below is skipped; nothing when
// base and p1 are both 0.
std::optional<Money> Maggiora(Money base, double p1, double p2, int decimali);
// (price ÷ cost − 1) × 100 to two decimals; nothing when the price is 0, −100 when the cost is 0.
std::optional<double> Ricarico(Money costo, Money prezzo);
// 100 − 100 × price ÷ list, the hundredfold ratio to two decimals; nothing when the list price
// or the price is 0.
std::optional<double> ScontoListino(Money prezzo, Money listino);
// gross ÷ (1 + VAT ÷ 100) to the cent when gross and VAT are both above 0; otherwise gross.
Money Scorporo(Money lordo, double iva);
// Up to the next multiple of 0,50; a multiple stays.
Money ArrotondaSu(Money valore);

// The price fields of an article, as the master screen edits them. List k (0..3) is A..D:
// RS = mark-up (negative: discount from the list price), V = net price, VIva = VAT-inclusive
// price, Sc = till discount. An empty percent field is 0.
struct PrezziArticolo {
    Money Acquisto;       // cost, VAT excluded
    double Iva = 0;
    Money Cons;           // list price, VAT included
    double RicLis = 0;    // mark-up of the list price over cost
    double Sconto = 0;    // discount of V1Iva from the list price
    QString TabSconti;    // the discounts that made Sconto: "10" or "10+5"
    std::array<double, 4> RS{};
    std::array<Money, 4> V{};
    std::array<Money, 4> VIva{};
    std::array<double, 4> Sc{};

    // "Costo Iva Incl:": cost × (1 + VAT ÷ 100), shown only.
    Money costoIvaInclusa(int decimali) const;
};

// What confirming a price field does to the others. Each leaves untouched what its rule does
// not name; a value at or below 0 where the rule needs one above 0 changes nothing.

// "Prezzo di Listino:": RicLis = Ricarico(cost, list).
void ConfermaListino(PrezziArticolo& p);
// "% Ricarico Listino:": list = Maggiora(cost, RicLis, 0).
void ConfermaRicaricoListino(PrezziArticolo& p, int decimali);
// "Sconto da Listino%:": TabSconti = that percent, cost = list less it, then ScontoDaListino.
void ConfermaSconto(PrezziArticolo& p, int decimali);
// The second discount field: TabSconti = previous text + "+" + second, Sconto = the compound
// discount, cost = list less it, then ScontoDaListino. Nothing unless both are above 0.
void ConfermaSecondoSconto(PrezziArticolo& p, double secondo, int decimali);
// The mark-up of list k. List A above 0: V1, V1Iva and Sconto follow; below 0: a discount from
// the list price (V1Iva, V1, and RS1 back as a mark-up over cost). Lists B..D above 0: net and
// VAT-inclusive price follow.
void ConfermaRicarico(PrezziArticolo& p, int lista, int decimali);
// The net price of list A: V1Iva, RS1 and Sconto follow.
void ConfermaNetto(PrezziArticolo& p, int decimali);
// The VAT-inclusive price of list k: its net and mark-up follow.
void ConfermaLordo(PrezziArticolo& p, int lista);
// The End key in "Prezzo di Costo:": the cost loses its VAT.
void ScorporaCosto(PrezziArticolo& p);
// List A from the list price less Sconto: V1Iva, V1 and RS1. Nothing when the list price is 0.
void ScontoDaListino(PrezziArticolo& p, int decimali);
// "&Ric standard [F5]": the four mark-ups take the company's standard ones and, with a cost
// above 0, every list's net and VAT-inclusive price follow.
void RicaricoStandard(PrezziArticolo& p, const std::array<double, 4>& standard, int decimali);

// The price rules of "&Salva [F2]": rounding up to half a euro with usaArrotonda, Sconto from
// V1Iva, and the list price check. ListinoInferiore: nothing may be saved (the list price is
// below V1Iva and the shop does not work from list prices).
enum class EsitoPrezzi { Salvabile, ListinoInferiore };
EsitoPrezzi PrezziDaSalvare(PrezziArticolo& p, bool usaArrotonda, bool usaListino);

// "Ricalcola Prezzi in base alle percentuali": every list's VAT-inclusive price from its net
// (rounded up to half a euro with usaArrotonda), RicLis and the four mark-ups back from cost.
void RicalcolaDaPercentuali(PrezziArticolo& p, bool usaArrotonda);

// A percent as the fields show it: "12,50"; empty for 0.
QString TestoPercentuale(double percento);

// Moves every article of one VAT rate to another; with aggiornaPrezzi the four VAT-inclusive
// prices follow from the net ones. Returns the articles moved. Throws ErroreDatabase.
qlonglong CambiaAliquotaArticoli(double vecchia, double nuova, bool aggiornaPrezzi);
