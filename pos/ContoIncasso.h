#pragma once

#include "pos/Chiusura.h"

#include <array>

// The arithmetic of the payment dialog: what is still to collect once tickets, allowance and
// deposit are taken off, how it splits between now and the customer's account, and the change.
class ContoIncasso {
public:
    Money lordo;        // gross total of the cart
    Money scontiRiga;   // the lines' discounts
    Money abbuono;
    Money acconto;      // deposit used
    std::array<TicketUsato, 3> ticket;
    Money daPagare;
    Money sospeso;
    Money moneta;
    Money pos;
    Money resto;

    // What is left to collect once tickets, allowance and deposit are taken off, to the cent.
    Money calcolato() const;

    // Enter in "ABBUONO €.": false when the allowance leaves a negative amount (it is then reset).
    bool confermaAbbuono();
    void confermaDaPagare() { sospeso = calcolato() - daPagare; }
    void confermaSospeso() { daPagare = calcolato() - sospeso; }
    // A ticket found for row i: what of it goes into this sale, the rest stays on the ticket.
    void usaTicket(int i, const Buono& buono);
    void togliTicket(int i);

    // Entering the cash and card fields proposes what is missing.
    void proponiMoneta() { moneta = daPagare - pos; ricalcolaResto(); }
    void proponiPos();
    void aggiungiMoneta(Money valore);
    void ricalcolaResto();
    enum class EsitoMoneta { Avanti, Obbligatorio, Errato };
    EsitoMoneta confermaMoneta();
    void pagaConPos();
    void pagaInContanti();

    enum class EsitoConferma { Ok, ClienteMancante, ContantiObbligatori, ImportiErrati, TotaleNonTorna, PagamentoNonTorna };
    // The checks at confirmation, in their order; a sale left partly on account or a
    // reservation needs a customer. Then the payment must add up: collected + on account +
    // allowance + tickets + deposit is what the sale is worth, and cash + card − change is
    // what is collected, so that no overtyped amount is posted as a silent loss.
    EsitoConferma verifica(bool prenotazione, bool conCliente);

    // The payment values the posting reads. Every ticket used counts, not only the last one.
    Incasso incasso(bool prenotazione, const QString& numeroAcconto) const;
};
