/*
 * Builds the receipts the printer is given: a one-line deposit receipt, or a sale's receipt from
 * its cart and payment.
 */
#include "fiscal/ScontrinoFiscale.h"

#include "stock/RegolePrezzi.h"

ScontrinoFiscale ScontrinoAcconto(Money acconto, Money contanti)
{
    RigaCarrello riga;
    riga.codice = QStringLiteral("!");
    riga.descrizione = QStringLiteral("ACCONTO PRENOTA");
    riga.quantita = 1;
    riga.listino = acconto;
    riga.reparto = QStringLiteral("01");
    ScontrinoFiscale s;
    s.righe << riga;
    s.incassato = contanti;
    return s;
}

ScontrinoFiscale ScontrinoDellaVendita(const Carrello& carrello, const Incasso& incasso, bool scontrinoAcconto)
{
    ScontrinoFiscale s;
    s.righe = carrello.righe();
    s.abbuono = incasso.TotAbbuono;
    s.acconto = incasso.Acconto;
    s.numeroAcconto = incasso.numeroAcconto;
    // Every ticket's used amount is summed into one deduction.
    for (const TicketUsato& t : incasso.ticket)
        s.ticket += t.usato();
    s.incassato = incasso.TotInc;
    // Left empty at zero, so model 2 writes no allowance line.
    s.percentoAbbuono = carrello.percentoAbbuono() == 0 ? QString() : TestoPercento(carrello.percentoAbbuono());
    s.scontrinoAcconto = scontrinoAcconto;
    return s;
}
