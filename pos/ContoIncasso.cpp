/*
 * Keeps the payment dialog's amounts consistent as the clerk fills it in. calcolato derives what
 * the sale still owes, and each entry method resets the fields that depend on it and recomputes
 * daPagare or the change. verifica checks the amounts at confirmation and may propose cash or
 * clear wrong amounts on the way. incasso then copies the result into the Incasso the posting
 * reads. All state lives in the public fields.
 */
#include "pos/ContoIncasso.h"

Money ContoIncasso::calcolato() const
{
    Money usati;
    for (const TicketUsato& t : ticket)
        usati += t.usato();
    // Example: lordo 100, scontiRiga 10, tickets used 20, abbuono 5, acconto 0 give 65, rounded to
    // the cent.
    return (lordo - scontiRiga - usati - abbuono - acconto).rounded();
}

bool ContoIncasso::confermaAbbuono()
{
    // The allowance is cleared and daPagare takes the amount worked out without it, which can
    // still be negative.
    if (calcolato() < Money()) {
        abbuono = Money();
        daPagare = calcolato();
        sospeso = Money();
        return false;
    }
    daPagare = calcolato();
    // An accepted allowance puts the whole amount due now, and the account, cash, card and change
    // are cleared to be entered again.
    sospeso = pos = moneta = resto = Money();
    return true;
}

void ContoIncasso::usaTicket(int i, const Buono& buono)
{
    TicketUsato& t = ticket[std::size_t(i)];
    // The row is emptied first, so that calcolato works out the amount due without this row's
    // earlier ticket.
    t = TicketUsato();
    // The ticket pays at most what is still due; what it is worth beyond that stays on it.
    const Money dovuto = calcolato();
    t.numero = buono.numero;
    t.valore = buono.valore;
    // Example: 30 due and a ticket worth 50 leave 20 on it and use 30. With nothing due, the whole
    // value stays on it, and a ticket worth no more than the amount due is used in full.
    if (t.valore > dovuto)
        t.residuo = t.valore - std::max(dovuto, Money());
    daPagare = calcolato();
    sospeso = Money();
}

void ContoIncasso::togliTicket(int i)
{
    ticket[std::size_t(i)] = TicketUsato();
    daPagare = calcolato();
}

void ContoIncasso::proponiPos()
{
    // Only a positive shortfall is proposed on the card; otherwise pos keeps its value.
    if (daPagare - moneta > Money())
        pos = daPagare - moneta;
    ricalcolaResto();
}

void ContoIncasso::aggiungiMoneta(Money valore)
{
    moneta += valore;
    ricalcolaResto();
}

void ContoIncasso::ricalcolaResto()
{
    // No cash, no change: a change left from an earlier amount must not block the card payment.
    resto = moneta.isZero() ? Money() : moneta + pos - daPagare;
}

ContoIncasso::EsitoMoneta ContoIncasso::confermaMoneta()
{
    // With no cash, the card alone must cover the amount due, or cash is required. With cash, a
    // negative change means too little was handed over.
    if (moneta.isZero())
        return pos >= daPagare ? EsitoMoneta::Avanti : EsitoMoneta::Obbligatorio;
    resto = pos + moneta - daPagare;
    return resto < Money() ? EsitoMoneta::Errato : EsitoMoneta::Avanti;
}

void ContoIncasso::pagaConPos()
{
    moneta = resto = Money();
    pos = daPagare;
}

void ContoIncasso::pagaInContanti()
{
    pos = resto = Money();
    moneta = daPagare;
}

Incasso ContoIncasso::incasso(bool prenotazione, const QString& numeroAcconto) const
{
    Incasso i;
    i.TotInc = daPagare;
    i.Moneta = moneta;
    i.POS = pos;
    i.Resto = resto;
    i.TotAbbuono = abbuono;
    i.IMPSOSP = sospeso;
    i.Acconto = acconto;
    i.numeroAcconto = numeroAcconto;
    i.Prenota = prenotazione;
    // Only a sale that is not a reservation and leaves something on account counts as suspended.
    i.Sospesi = sospeso > Money() && !prenotazione;
    for (const TicketUsato& t : ticket)
        if (!t.numero.isEmpty() && t.usato() > Money()) {
            i.ticket << t;
            i.UsaTicket += t.usato();
        }
    return i;
}

ContoIncasso::EsitoConferma ContoIncasso::verifica(bool prenotazione, bool conCliente)
{
    const bool sospesa = sospeso > Money() && !prenotazione;
    if ((prenotazione || sospesa) && !conCliente)
        return EsitoConferma::ClienteMancante;
    // With no cash and the card short, the shortfall is proposed as cash and confirmation stops so
    // the clerk sees it.
    if (moneta.isZero() && daPagare - pos > Money()) {
        moneta = daPagare - pos;
        ricalcolaResto();
        return EsitoConferma::ContantiObbligatori;
    }
    ricalcolaResto();
    if (resto < Money()) {
        // A negative change clears cash, card and change together.
        moneta = pos = resto = Money();
        return EsitoConferma::ImportiErrati;
    }
    // Example: calcolato 65 passes with daPagare 50 and sospeso 15, but fails with 50 and 10.
    if (daPagare < Money() || sospeso < Money() || daPagare + sospeso != calcolato())
        return EsitoConferma::TotaleNonTorna;
    if (moneta + pos - resto != daPagare)
        return EsitoConferma::PagamentoNonTorna;
    return EsitoConferma::Ok;
}
