#include "stock/Prezzi.h"

#include "core/Testo.h"
#include "db/Database.h"
#include "db/Scansione.h"
#include "stock/RegolePrezzi.h"

#include <algorithm>
#include <cmath>

namespace {

// gross ÷ (1 + VAT ÷ 100) on whole ten-thousandths, the VAT in hundredths of a percent, so the
// one rounding to the decimals is exact rather than the rounding of a binary factor.
Money senzaIva(Money lordo, double iva, int decimali)
{
    if (lordo <= Money() || iva <= 0)
        return lordo;
    const __int128 aliquota = 10000 + std::llround(iva * 100.0);
    std::int64_t passo = 1;
    for (int d = std::clamp(decimali, 0, 4); d < 4; ++d)
        passo *= 10;
    const __int128 numeratore = static_cast<__int128>(lordo.units()) * 10000;
    const __int128 divisore = aliquota * passo;
    __int128 q = numeratore / divisore;
    if (2 * (numeratore % divisore) >= divisore)
        ++q;
    return Money::fromUnits(static_cast<std::int64_t>(q) * passo);
}

double zeroSeVuoto(std::optional<double> valore)
{
    return valore.value_or(0.0);
}

Money zeroSeVuoto(std::optional<Money> valore)
{
    return valore.value_or(Money());
}

// The discount of list A from the list price, once V1Iva has changed.
void scontoDaPrezzo(PrezziArticolo& p)
{
    p.Sconto = zeroSeVuoto(ScontoListino(p.VIva[0], p.Cons));
}

// The VAT-inclusive price and the mark-up that follow a list's net price.
void daNetto(PrezziArticolo& p, std::size_t k, int decimali)
{
    p.VIva[k] = zeroSeVuoto(Maggiora(p.V[k], p.Iva, 0, decimali));
    p.RS[k] = zeroSeVuoto(Ricarico(p.Acquisto, p.V[k]));
}

// The net price and the mark-up that follow a list's VAT-inclusive price.
void daLordo(PrezziArticolo& p, std::size_t k)
{
    p.V[k] = Scorporo(p.VIva[k], p.Iva);
    p.RS[k] = zeroSeVuoto(Ricarico(p.Acquisto, p.V[k]));
}

// The cost the supplier's discount leaves from the list price, and list A from it.
void costoDaSconto(PrezziArticolo& p, int decimali)
{
    p.Acquisto = PrezzoDaPercento(p.Cons, p.Sconto);
    ScontoDaListino(p, decimali);
}

} // namespace

std::optional<Money> Maggiora(Money base, double p1, double p2, int decimali)
{
    if (base.isZero() && p1 == 0)
        return std::nullopt;
    // Both factors make one percent of the base, so the price is rounded once.
    const double fattore1 = p1 > 0 ? 100.0 + p1 : 100.0;
    const double fattore2 = p2 > 0 ? 100.0 + p2 : 100.0;
    return base.percentRounded(fattore1 * fattore2 / 100.0, decimali);
}

std::optional<double> Ricarico(Money costo, Money prezzo)
{
    if (prezzo.isZero())
        return std::nullopt;
    if (costo.isZero())
        return -100.0;
    return PercentoDi((prezzo - costo).units(), costo.units());
}

std::optional<double> ScontoListino(Money prezzo, Money listino)
{
    if (prezzo.isZero() || listino.isZero())
        return std::nullopt;
    // The till's discount rule, which has no discount for the list price itself.
    return PercentoSconto(prezzo, listino).value_or(0.0);
}

Money Scorporo(Money lordo, double iva)
{
    return senzaIva(lordo, iva, 2);
}

Money ArrotondaSu(Money valore)
{
    return valore.roundedUpToHalfEuro();
}

Money PrezziArticolo::costoIvaInclusa(int decimali) const
{
    return Acquisto.percentRounded(100.0 + Iva, decimali);
}

void ConfermaListino(PrezziArticolo& p)
{
    if (p.Cons > Money())
        p.RicLis = zeroSeVuoto(Ricarico(p.Acquisto, p.Cons));
}

void ConfermaRicaricoListino(PrezziArticolo& p, int decimali)
{
    if (p.RicLis > 0)
        p.Cons = zeroSeVuoto(Maggiora(p.Acquisto, p.RicLis, 0, decimali));
}

void ConfermaSconto(PrezziArticolo& p, int decimali)
{
    if (p.Sconto <= 0)
        return;
    p.TabSconti = TestoNumero(p.Sconto);
    costoDaSconto(p, decimali);
}

void ConfermaSecondoSconto(PrezziArticolo& p, double secondo, int decimali)
{
    if (p.Sconto <= 0 || secondo <= 0)
        return;
    // A first discount typed without Enter has left no text: the table starts from it.
    const QString primo = p.TabSconti.isEmpty() ? TestoNumero(p.Sconto) : p.TabSconti;
    p.TabSconti = primo + u'+' + TestoNumero(secondo);
    p.Sconto = ArrotondaPercento(ComponiPercento(p.Sconto, secondo));
    costoDaSconto(p, decimali);
}

void ConfermaRicarico(PrezziArticolo& p, int lista, int decimali)
{
    if (lista < 0 || lista > 3)
        return;
    const auto k = std::size_t(lista);
    if (p.RS[k] > 0) {
        p.V[k] = zeroSeVuoto(Maggiora(p.Acquisto, p.RS[k], 0, decimali));
        p.VIva[k] = zeroSeVuoto(Maggiora(p.V[k], p.Iva, 0, decimali));
        if (k == 0)
            scontoDaPrezzo(p);
    } else if (k == 0 && p.RS[0] < 0 && p.Cons > Money()) {
        // A negative mark-up is a discount from the list price; without one there is nothing
        // to discount, and the prices stay as they are.
        p.VIva[0] = PrezzoDaPercento(p.Cons, -p.RS[0]);
        daLordo(p, 0);
    }
}

void ConfermaNetto(PrezziArticolo& p, int decimali)
{
    if (p.V[0] <= Money())
        return;
    daNetto(p, 0, decimali);
    scontoDaPrezzo(p);
}

void ConfermaLordo(PrezziArticolo& p, int lista)
{
    if (lista < 0 || lista > 3 || p.VIva[std::size_t(lista)] <= Money())
        return;
    daLordo(p, std::size_t(lista));
}

void ScorporaCosto(PrezziArticolo& p)
{
    p.Acquisto = Scorporo(p.Acquisto, p.Iva);
}

void ScontoDaListino(PrezziArticolo& p, int decimali)
{
    if (p.Cons <= Money())
        return;
    // List price, cost and discount are taken as they stand: rounding them to whole units or the
    // discount to the price decimals first would move the price by up to a euro or a percent.
    p.VIva[0] = p.Cons.percentRounded(100.0 - p.Sconto, decimali);
    p.V[0] = senzaIva(p.VIva[0], p.Iva, decimali);
    p.RS[0] = zeroSeVuoto(Ricarico(p.Acquisto, p.V[0]));
}

void RicaricoStandard(PrezziArticolo& p, const std::array<double, 4>& standard, int decimali)
{
    p.RS = standard;
    if (p.Acquisto <= Money())
        return;
    for (std::size_t k = 0; k < 4; ++k) {
        p.V[k] = p.Acquisto.percentRounded(100.0 + p.RS[k], decimali);
        p.VIva[k] = zeroSeVuoto(Maggiora(p.Acquisto, p.RS[k], p.Iva, decimali));
    }
}

EsitoPrezzi PrezziDaSalvare(PrezziArticolo& p, bool usaArrotonda, bool usaListino)
{
    if (usaArrotonda)
        for (std::size_t k = 0; k < 4; ++k)
            if (p.VIva[k] > Money()) {
                p.VIva[k] = ArrotondaSu(p.VIva[k]);
                daLordo(p, k);
            }
    if (p.VIva[0].isZero())
        p.VIva[0] = p.Cons;
    scontoDaPrezzo(p);
    if (usaListino) {
        if (p.Cons.isZero())
            p.Cons = p.VIva[0];
        return EsitoPrezzi::Salvabile;
    }
    return p.Cons < p.VIva[0] ? EsitoPrezzi::ListinoInferiore : EsitoPrezzi::Salvabile;
}

void RicalcolaDaPercentuali(PrezziArticolo& p, bool usaArrotonda)
{
    for (std::size_t k = 0; k < 4; ++k) {
        p.VIva[k] = p.V[k] + p.V[k].percentRounded(p.Iva, 2);
        if (usaArrotonda)
            p.VIva[k] = ArrotondaSu(p.VIva[k]);
        p.RS[k] = zeroSeVuoto(Ricarico(p.Acquisto, p.V[k]));
    }
    p.RicLis = zeroSeVuoto(Ricarico(p.Acquisto, p.Cons));
}

QString TestoPercentuale(double percento)
{
    return percento == 0 ? QString() : TestoPercento(percento);
}

qlonglong CambiaAliquotaArticoli(double vecchia, double nuova, bool aggiornaPrezzi)
{
    Transazione t;
    qlonglong articoli = 0;
    if (aggiornaPrezzi) {
        // Read first, then write: the table is not changed under a scan that is still running.
        QList<std::pair<QString, QVariantList>> nuoviPrezzi;
        Scorri(QStringLiteral("SELECT Codice, V1, V2, V3, V4 FROM anag WHERE Iva = ?"), {vecchia}, [&](const Riga& r) {
            QVariantList valori{nuova};
            for (int listino = 1; listino <= 4; ++listino)
                valori << Money::fromUnits(r.intero(listino)).percent(100.0 + nuova).toDb();
            nuoviPrezzi.append({r.testo(0), valori});
        });
        AggiornamentoMultiplo prezzi(QStringLiteral("anag"), QStringLiteral("Codice"), {"Iva", "V1Iva", "V2Iva", "V3Iva", "V4Iva"});
        for (const auto& [codice, valori] : nuoviPrezzi)
            prezzi.aggiungi(codice, valori);
        prezzi.concludi();
        articoli = nuoviPrezzi.size();
    } else {
        articoli = Esegui(QStringLiteral("UPDATE anag SET Iva = ? WHERE Iva = ?"), {nuova, vecchia}).numRowsAffected();
    }
    t.conferma();
    return articoli;
}
