#pragma once

#include "pos/Chiusura.h"

#include <QList>
#include <QStringList>

// The printouts a closed sale is due, in the order they come out. The courtesy receipt comes
// before the fiscal one, so that the printers that print it inside the receipt can.
enum class Stampa { ReportVendita, Prenotazione, TicketResiduo, Cortesia, ScontrinoAcconto, ScontrinoFiscale };

// Closing a sale, from the cart to what is posted and printed, without windows: the till
// gathers the payment in between and shows what this decides. The till's own cart is never
// changed, so a closing given up leaves the sale exactly as it was.
class ChiusuraVendita {
public:
    ChiusuraVendita(const Carrello& carrello, ModoChiusura modo, int modelloRegistratore);

    // Before the payment: nothing to close, a negative allowance, a cart worth less than
    // nothing (the refund), or the payment to take.
    enum class Avvio { CarrelloVuoto, ImportiErrati, Rimborso, Pagamento };
    Avvio avvia();

    // The cart as the payment sees it: the deposit taken off the total.
    const Carrello& carrello() const { return carrello_; }
    // A receipt asked of a till without a fiscal printer closes without one.
    ModoChiusura modo() const { return modo_; }
    bool prenotazione() const { return modo_ == ModoChiusura::Prenotazione; }

    // Posts the confirmed payment under the number given (a reservation completed, the earlier
    // sale of a return) or under a new one. Throws ErroreDatabase as the posting does.
    Registrazione registra(const Incasso& incasso, const ContestoVendita& contesto, qlonglong numero = 0);

    // Once posted: the lines of the day's log and the printouts due, in their order.
    QStringList righeGiornale() const;
    QList<Stampa> stampe(bool reportVendita, bool scontrinoAcconto) const;
    const Incasso& incasso() const { return incasso_; }
    const ContestoVendita& contesto() const { return contesto_; }
    qlonglong numero() const { return numero_; }

private:
    Carrello carrello_;
    ModoChiusura modo_;
    Incasso incasso_;
    ContestoVendita contesto_;
    qlonglong numero_ = 0;
};

// Why a sale was refused at posting, as the clerk reads it.
QString TestoRifiuto(const Registrazione& r);
