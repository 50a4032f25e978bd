#pragma once

#include "core/Money.h"
#include "pos/Carrello.h"
#include "pos/Chiusura.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the fiscal printer needs of a closed sale. Taken from the cart and the payment values
// as the payment dialog confirmed them, before the posting spends them.
struct ScontrinoFiscale {
    QList<RigaCarrello> righe;   // in cart order; a line's number is its position from 1
    Money abbuono;               // the sale allowance (TotAbbuono)
    Money acconto;               // the deposit used in this sale (Acconto)
    QString numeroAcconto;       // the deposit's number: without it no deposit is deducted
    Money ticket;                // credit tickets used (UsaTicket)
    Money incassato;             // collected now (TotInc), paid at the closing
    QString percentoAbbuono;     // the till's allowance percent as its field shows it
    bool scontrinoAcconto = false; // "Scontrino Acconto": the deposit had a receipt of its own
    // Courtesy receipt commands, sent after the closing (models 3, 5 and 7).
    QStringList cortesia;
};

// The receipt of a closed sale, from its cart and the payment values as confirmed (before the
// posting spends them); all the tickets used are deducted.
ScontrinoFiscale ScontrinoDellaVendita(const Carrello& carrello, const Incasso& incasso, bool scontrinoAcconto);

// The receipt of a deposit taken for a reservation: one line on department "01", closed with
// the cash handed over.
ScontrinoFiscale ScontrinoAcconto(Money acconto, Money contanti);
