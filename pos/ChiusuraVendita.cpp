/*
 * Closes a sale on a private copy of the cart. The constructor settles the closing mode, avvia
 * decides what happens before the payment, and registra posts through RegistraVendita. registra
 * keeps the payment, the context and the number only when the posting succeeds, and righeGiornale
 * and stampe then read those kept values. Until a successful registra they see a default Incasso
 * and number 0. TestoRifiuto turns a refused posting into the message the clerk reads.
 */
#include "pos/ChiusuraVendita.h"

ChiusuraVendita::ChiusuraVendita(const Carrello& carrello, ModoChiusura modo, int modelloRegistratore)
    : carrello_(carrello), modo_(modo)
{
    // Register model 0 turns a receipt closing into one without a receipt; the other modes stay as
    // asked.
    if (modo_ == ModoChiusura::Scontrino && modelloRegistratore == 0)
        modo_ = ModoChiusura::SenzaScontrino;
}

ChiusuraVendita::Avvio ChiusuraVendita::avvia()
{
    if (carrello_.vuoto())
        return Avvio::CarrelloVuoto;
    // The allowance must pass both the cart's own confirmation and the sign check before any
    // payment is taken.
    if (!carrello_.confermaAbbuono(carrello_.abbuono(), true) || carrello_.abbuono() < Money())
        return Avvio::ImportiErrati;
    // A negative amount due goes to the refund path instead of the payment dialog.
    if (carrello_.daPagare() < Money())
        return Avvio::Rimborso;
    return Avvio::Pagamento;
}

Registrazione ChiusuraVendita::registra(const Incasso& incasso, const ContestoVendita& contesto, qlonglong numero)
{
    const Registrazione r = RegistraVendita(carrello_, incasso, contesto, numero);
    // A refused or thrown posting leaves the kept values as they were, so the same closing can be
    // registered again.
    if (r.registrata()) {
        incasso_ = incasso;
        contesto_ = contesto;
        numero_ = r.numero;
    }
    return r;
}

QStringList ChiusuraVendita::righeGiornale() const
{
    return RigheGiornale(carrello_, incasso_, contesto_, numero_);
}

QList<Stampa> ChiusuraVendita::stampe(bool reportVendita, bool scontrinoAcconto) const
{
    QList<Stampa> dovute;
    if (reportVendita)
        dovute << Stampa::ReportVendita;
    if (incasso_.Prenota || incasso_.Sospesi)
        dovute << Stampa::Prenotazione;
    // Each ticket with something left adds its own printout: two such tickets give two entries.
    for (const TicketUsato& t : incasso_.ticket)
        if (t.residuo > Money())
            dovute << Stampa::TicketResiduo;
    if (incasso_.CORTESIA)
        dovute << Stampa::Cortesia;
    // The receipts are due only above −1 euro: daPagare −0.50 still prints, −1.00 or less prints
    // neither. A reservation that collected something prints the deposit receipt when asked, in
    // place of the fiscal one.
    if (carrello_.daPagare() > -Money::fromEuro(1)) {
        if (incasso_.Prenota && incasso_.TotInc > Money() && scontrinoAcconto)
            dovute << Stampa::ScontrinoAcconto;
        else if (modo_ == ModoChiusura::Scontrino)
            dovute << Stampa::ScontrinoFiscale;
    }
    return dovute;
}

QString TestoRifiuto(const Registrazione& r)
{
    // This suffix is appended to every refusal.
    const QString nonRegistrata = QStringLiteral(": LA VENDITA NON E' STATA REGISTRATA, RIFARE IL PAGAMENTO");
    switch (r.esito) {
    case Registrazione::Esito::Registrata:
        return {};
    case Registrazione::Esito::TicketRipetuto:
        return QStringLiteral("IL TICKET NR %1 E' INDICATO PIU' VOLTE").arg(r.buono) + nonRegistrata;
    case Registrazione::Esito::TicketInsufficiente:
        return QStringLiteral("IL TICKET NR %1 HA ORMAI SOLO € %2 DISPONIBILI").arg(r.buono, r.disponibile.toString(2)) + nonRegistrata;
    case Registrazione::Esito::AccontoSenzaNumero:
        return QStringLiteral("MANCA IL NUMERO DELL'ACCONTO DA SCALARE") + nonRegistrata;
    case Registrazione::Esito::AccontoInsufficiente:
        return QStringLiteral("L'ACCONTO NR %1 HA ORMAI SOLO € %2 DISPONIBILI").arg(r.buono, r.disponibile.toString(2)) + nonRegistrata;
    }
    return {};
}
