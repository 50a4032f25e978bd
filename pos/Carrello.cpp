/*
 * Formats a cart line for the list and keeps the sale's running totals. aggiungi adds each line's
 * amounts to the totals, and elimina goes through ricalcola, which rebuilds them from the lines
 * kept. The conferma methods set the allowance from an amount, a percent or a typed total. Each
 * works against a rounded base: the list total less discounts, and less the deposit when the sale
 * is closing. daPagare_ is the lines' net total less the allowance.
 */
#include "pos/Carrello.h"

#include "core/Testo.h"
#include "stock/RegolePrezzi.h"

#include <algorithm>

namespace {

QString importo(Money m)
{
    return m.toPlain().rightJustified(6, u' ');
}

// "00,00": two digits at least before the comma, the sign in front.
QString dueCifre(const QString& assoluto, bool negativo)
{
    // Pads with zeros to five characters, so a four-character text gains one leading zero before
    // the sign goes in front.
    const QString t = assoluto.rightJustified(5, u'0');
    return negativo ? QStringLiteral("-") + t : t;
}

QString dueCifre(double percento)
{
    return dueCifre(TestoPercento(std::abs(percento)), percento < 0);
}

QString dueCifre(Money importo)
{
    const Money m = importo.rounded();
    // The amount is rounded first, and its sign is split from its digits so the zeros go between
    // them.
    return dueCifre((m < Money() ? -m : m).toPlain(), m < Money());
}

} // namespace

QString RigaCarrello::testo() const
{
    // The code is cut or padded to 18 characters, keeping the columns of the list aligned.
    return tipo + u' ' + TestoNumero(quantita) + u')' + u' ' + codice.leftJustified(18, u' ', true) + u' ' + descrizioneBreve
        + QStringLiteral("  € ") + importo(lordo()) + QStringLiteral("  ") + dueCifre(percento) + u'%'
        + QStringLiteral("  € ") + dueCifre(sconto) + QStringLiteral("  € ") + importo(netto())
        + QStringLiteral("  T:") + taglia + QStringLiteral("  C:") + colore + QStringLiteral("  B:")
        + (bloccato ? QStringLiteral("X") : QString()) + QStringLiteral("  S:") + stagione;
}

bool Carrello::aggiungi(const RigaCarrello& riga)
{
    if (pieno())
        return false;
    righe_.append(riga);
    pezzi_ += riga.quantita;
    lordo_ += riga.lordo();
    // A return's discount is taken off the discount total, matching how netto adds it back for
    // returns.
    sconti_ += riga.reso() ? -riga.sconto : riga.sconto;
    daPagare_ += riga.netto();
    return true;
}

void Carrello::elimina(QList<int> posizioni)
{
    // Removing from the highest position down keeps the lower positions valid; after sorting,
    // duplicates are adjacent and unique drops them. Positions out of range are skipped.
    std::sort(posizioni.begin(), posizioni.end(), std::greater<int>());
    posizioni.erase(std::unique(posizioni.begin(), posizioni.end()), posizioni.end());
    for (int p : posizioni)
        if (p >= 0 && p < righe_.size())
            righe_.removeAt(p);
    if (righe_.isEmpty()) {
        // An empty cart also loses its allowance and deposit, because svuota resets every field.
        svuota();
        return;
    }
    ricalcola();
}

void Carrello::svuota()
{
    *this = Carrello();
}

void Carrello::ricalcola()
{
    const Money abbuono = abbuono_;
    const double percento = percentoAbbuono_;
    const Money acconto = acconto_;
    const QList<RigaCarrello> righe = righe_;
    svuota();
    // Cannot fail: the lines were already in the cart, so there are never more than MassimoRighe
    // of them.
    for (const RigaCarrello& r : righe)
        aggiungi(r);
    abbuono_ = abbuono;
    percentoAbbuono_ = percento;
    acconto_ = acconto;
    // The kept allowance amount is taken off again as it was, not worked out anew from the
    // percent.
    daPagare_ -= abbuono_;
}

Money Carrello::base(bool inChiusura) const
{
    return (lordo_ - sconti_ - (inChiusura ? acconto_ : Money())).rounded();
}

bool Carrello::confermaAbbuono(Money abbuono, bool inChiusura)
{
    const Money b = base(inChiusura);
    abbuono = abbuono.rounded();
    // Only a positive allowance is checked, so a negative one passes and raises the total to pay.
    if (abbuono > Money() && abbuono > b)
        return false;
    abbuono_ = abbuono;
    percentoAbbuono_ = PercentoSconto(b - abbuono, b).value_or(0);
    daPagare_ = b - abbuono_;
    return true;
}

void Carrello::confermaPercentoAbbuono(double percento, bool inChiusura)
{
    const Money b = base(inChiusura);
    percentoAbbuono_ = percento;
    // A negative percent gives no allowance: the sale is never surcharged as a whole.
    abbuono_ = b - PrezzoDaPercento(b, std::max(percento, 0.0));
    daPagare_ = b - abbuono_;
}

bool Carrello::confermaDaPagare(Money totale, bool inChiusura)
{
    // The allowance is the gap to the typed total: a base of 100 and a typed 90 give an allowance
    // of 10.
    return confermaAbbuono(base(inChiusura) - totale.rounded(), inChiusura);
}

void Carrello::confermaAcconto(Money acconto, bool inChiusura)
{
    acconto_ = acconto;
    // The percent already set is applied again, so the allowance amount follows the base the new
    // deposit changes.
    confermaPercentoAbbuono(percentoAbbuono_, inChiusura);
}
