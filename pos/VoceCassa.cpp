/*
 * Holds the till's entry line for one article until it becomes a cart line. compilaDaArticolo or
 * iniziaGenerica fills it in. The price-field methods keep list price, price, euro discount and
 * percent in step as the clerk types. controllaTetto checks the percent against the limits, and
 * preparaRiga validates the line and copies it into a RigaCarrello. State passes between calls:
 * listinoScheda, set at load, is what confermaListino falls back to, and percentoControllato holds
 * the highest percent accepted. Rounding and percent arithmetic come from the price-rule
 * functions.
 */
#include "pos/VoceCassa.h"

#include "core/Testo.h"
#include "stock/RegolePrezzi.h"

#include <algorithm>
#include <cmath>

int LarghezzaDescrizioneBreve(int modelloRegistratore)
{
    // Model 3 gives 20 characters, model 5 gives 25, and any other model gives 15.
    return modelloRegistratore == 3 ? 20 : modelloRegistratore == 5 ? 25 : 15;
}

EsitoVoce ControllaQuantita(double quantita)
{
    if (quantita == 0)
        return EsitoVoce::Quantita;
    // Returns are lines of their own; the register counts whole pieces.
    if (quantita < 0)
        return EsitoVoce::QuantitaNegativa;
    // A fractional quantity such as 1.5 is refused.
    if (quantita != std::floor(quantita))
        return EsitoVoce::QuantitaNonIntera;
    return EsitoVoce::Aggiunta;
}

void VoceCassa::svuota(const QString& siglaPV)
{
    *this = VoceCassa();
    // Everything is reset except the origin warehouse, which becomes the point of sale.
    magazzinoOrigine = siglaPV;
}

void VoceCassa::iniziaGenerica()
{
    // The generic flag later exempts the line from the size check and from the list-price
    // confirmation.
    generica = true;
    codice = QStringLiteral("!");
    iva = 22;
    reparto = QStringLiteral("01");
}

void VoceCassa::compilaDaArticolo(const Articolo& a, const ImpostazioniVoce& imp)
{
    const PrezziArticolo& p = a.prezzi;
    codice = a.Codice.trimmed();
    descrizione = a.Descrizione.trimmed().left(40);
    quantita = 1;
    prezziVendita = p.VIva;
    iva = p.Iva;
    // The purchase cost plus its VAT percent: the price of a self-consumption sale, and the cost
    // that rigaCosto writes.
    costoIva = p.Acquisto + p.Acquisto.percent(iva);

    // The index is kept within the four selling prices, 0 to 3.
    indicePrezzo = std::clamp(imp.indiceListino, 0, 3);
    const Money proposto = prezziVendita[std::size_t(indicePrezzo)];
    cons = p.Cons;
    // Self-consumption sells at cost. With usaListino, the list price is the higher of Cons and
    // the first selling price, so the gap to the proposed price shows as a discount. Otherwise
    // list price and price are both the proposed one.
    if (imp.autoConsumo) {
        listino = prezzo = costoIva;
    } else if (imp.usaListino) {
        listino = std::max(cons, prezziVendita[0]);
        prezzo = proposto;
    } else {
        listino = prezzo = proposto;
    }
    if (listino.isZero())
        listino = prezzo;
    // What the card proposes: typing another list price asks whether to override it.
    listinoScheda = listino;
    scontoEuro = listino - prezzo;
    // listino − scontoEuro is the price itself; a percent that cannot be worked out counts as 0.
    percento = PercentoSconto(listino - scontoEuro, listino, quantita).value_or(0);
    sc1 = p.Sc[0];
    if (imp.scontoFisso != 0) {
        // With a fixed shop discount, the higher of the article's first discount and that one is
        // applied.
        percento = std::max(sc1, imp.scontoFisso);
        // The fields show the price the shop's own discount gives, as the line will be sold.
        applicaPercento();
    }
    percentoControllato = percento;

    reparto = a.RepRg.trimmed();
    if (reparto.isEmpty())
        reparto = QStringLiteral("01");
    tabellaTaglie = a.TabTag.trimmed();
    // A size table named "FALSE" means the article has none.
    if (tabellaTaglie.compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) == 0)
        tabellaTaglie.clear();
    fornitore = a.F[0].trimmed();
    marca = a.Marca.trimmed();
    stagione = a.Stagione.trimmed();
    categoria = a.Categ.trimmed();
    qta = a.Qta;
    qtaN = a.QtaN;
    scorta = a.Scorta;
}

QString VoceCassa::rigaCosto() const
{
    // The cost is written with its commas removed, after the qtaN figure, in the fixed field
    // layout.
    const QString costo = costoIva.toPlain(2).remove(u',');
    return QStringLiteral("F10*") + TestoNumero(qtaN) + QStringLiteral("I* *") + costo + QStringLiteral("*I");
}

bool VoceCassa::listinoDaConfermare() const
{
    // A confirmation is due only for an article line with a positive list price that differs from
    // the card's.
    return listino > Money() && !generica && listino != listinoScheda;
}

void VoceCassa::confermaListino(bool forza, bool arrotonda)
{
    // On a generic line or a forced change, the typed list price becomes the card's; otherwise a
    // differing one reverts to the card's. Rounding follows in every case.
    if (generica || forza)
        listinoScheda = listino;
    else if (listinoDaConfermare())
        listino = listinoScheda;
    listino = ArrotondaPrezzo(listino, arrotonda);
}

void VoceCassa::scontoDalPrezzo()
{
    // A zero list price takes the price, so that the discount comes out 0.
    if (listino.isZero())
        listino = prezzo;
    maggiorazione = false;
    scontoEuro = listino - prezzo;
    percento = PercentoSconto(prezzo, listino, quantita).value_or(0);
}

void VoceCassa::confermaPrezzo(bool arrotonda)
{
    // Rounded first, so that the discount shown is the one the rounded price gives.
    prezzo = ArrotondaPrezzo(prezzo, arrotonda);
    scontoDalPrezzo();
}

void VoceCassa::applicaPercento()
{
    prezzo = PrezzoDaPercento(listino, percento);
    scontoEuro = listino - prezzo;
    // A negative percent makes the price exceed the list price and marks the line as a surcharge.
    maggiorazione = percento < 0;
}

void VoceCassa::confermaSecondoPercento()
{
    if (secondoPercento == 0)
        return;
    // The second percent is folded into the first and cleared, so that it is not applied twice.
    percento = ArrotondaPercento(ComponiPercento(percento, secondoPercento));
    secondoPercento = 0;
}

void VoceCassa::scorriPrezziVendita(int passo)
{
    // The step wraps around the four prices: from index 0, step −1 gives (0 − 1 + 4) % 4 = 3; from
    // index 3, step 5 gives 0.
    indicePrezzo = (indicePrezzo + passo % 4 + 4) % 4;
    listino = prezzo = prezziVendita[std::size_t(indicePrezzo)];
    scontoEuro = Money();
    percento = 0;
    maggiorazione = false;
}

void VoceCassa::concilia(CampoPrezzo digitato)
{
    switch (digitato) {
    case CampoPrezzo::Nessuno:
        return;
    case CampoPrezzo::Listino:
        // A list price typed for a line still without a price leaves the price to be typed.
        if (!prezzo.isZero())
            scontoDalPrezzo();
        return;
    case CampoPrezzo::Prezzo:
        if (!listino.isZero() || !prezzo.isZero())
            scontoDalPrezzo();
        return;
    case CampoPrezzo::ScontoEuro:
        maggiorazione = false;
        // The price never drops below zero: a list price of 50 with a 60 discount gives price 0.
        prezzo = std::max(listino - scontoEuro, Money());
        percento = PercentoSconto(prezzo, listino, quantita).value_or(0);
        return;
    case CampoPrezzo::SecondoPercento:
        confermaSecondoPercento();
        applicaPercento();
        return;
    case CampoPrezzo::Percento:
        applicaPercento();
        return;
    }
}

bool VoceCassa::controllaTetto(int massimo, const QString& password, double massimoStagione,
                               const std::function<QString()>& chiediPassword, const std::function<void(const QString&)>& avvisa)
{
    auto rifiuta = [this] {
        percento = 0;
        return false;
    };
    // Above massimo, the password is asked only when one is set. A refusal sets the percent back
    // to 0, and the password may be asked twice when both limits are passed.
    if (percento > massimo && !password.isEmpty() && chiediPassword() != password)
        return rifiuta();
    if (massimoStagione > 0 && percento > massimoStagione) {
        if (password.isEmpty()) {
            avvisa(QStringLiteral("SUPERATO IL TETTO MASSIMO DI SCONTO RIMODULARE"));
            return rifiuta();
        }
        if (chiediPassword() != password)
            return rifiuta();
    }
    // Only the highest percent that passed is kept.
    percentoControllato = std::max(percentoControllato, percento);
    return true;
}

EsitoVoce VoceCassa::preparaRiga(bool reso, const QString& operatore, const ImpostazioniVoce& imp, RigaCarrello& riga)
{
    // An article with a size table and no barcode must have its size picked first.
    if (!tabellaTaglie.isEmpty() && barcode == 0 && !codice.isEmpty() && !generica)
        return EsitoVoce::SelezionareTaglia;
    if (const EsitoVoce q = ControllaQuantita(quantita); q != EsitoVoce::Aggiunta)
        return q;
    if (prezzo.isZero() && !prezzoCancelletto)
        return EsitoVoce::ImportoZero;
    // With prezzoCancelletto set, a zero price is accepted and the price is forced to zero.
    if (prezzoCancelletto)
        prezzo = Money();
    if (listino.isZero())
        listino = prezzo;
    // Example: a list price of 40 with a price of 45 gives scontoEuro −5, so the list price
    // becomes 45 and the percent 0.
    if (scontoEuro < Money() && !maggiorazione) {
        // A price above the list price is the new list price, not a surcharge.
        listino = prezzo;
        percento = 0;
    } else if (percento == 0) {
        percento = PercentoSconto(prezzo, listino, quantita).value_or(0);
    } else if (scontoEuro.isZero()) {
        // From the list price: the percent is taken off once, whatever the price field showed.
        applicaPercento();
    }
    // Worked out again after the branch, so that the discount matches the final list price and
    // price.
    scontoEuro = listino - prezzo;

    riga = RigaCarrello();
    riga.tipo = reso ? QStringLiteral("R") : QStringLiteral(" ");
    riga.codice = codice;
    riga.descrizione = descrizione;
    // The description is cut or padded with spaces to the width of the register model.
    riga.descrizioneBreve = descrizione.leftJustified(LarghezzaDescrizioneBreve(imp.modelloRegistratore), u' ', true);
    riga.quantita = quantita;
    riga.taglia = taglia;
    riga.colore = colore;
    riga.barcode = barcode;
    riga.barcodeCella = barcodeCella;
    // A return carries a negative list price. The line's discount is the unit discount times the
    // quantity: 5 × 3 gives 15.
    riga.listino = reso ? -listino : listino;
    riga.percento = percento;
    riga.sconto = scontoEuro.times(quantita);
    riga.iva = iva;
    riga.reparto = reparto;
    riga.operatore = operatore;
    riga.magazzinoOrigine = magazzinoOrigine;
    riga.fornitore = fornitore;
    riga.marca = marca;
    riga.stagione = stagione;
    riga.bloccato = bloccato;
    return EsitoVoce::Aggiunta;
}
