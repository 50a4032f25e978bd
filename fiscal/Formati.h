#pragma once

#include "core/Money.h"
#include "pos/Carrello.h"

#include <QString>

// How the command languages write amounts, percents, departments and descriptions.

// The amount in cents, rounded; or cut off where the printer's language truncates.
qint64 Centesimi(Money importo);
qint64 CentesimiTroncati(Money importo);
// The share of a total, in percent with two decimals; 0 when the total is not positive.
double PercentoDi(Money parte, Money totale);
// The department as a number ("01" is 1).
int NumeroReparto(const QString& reparto);
// Cut or padded with blanks to a column of this width.
QString Colonna(const QString& testo, int larghezza);
// The short description of a receipt, of the width the model prints.
QString DescrizioneBreve(const RigaCarrello& riga, int modello);
// What a sale line costs on the receipt: the list amount, where a surcharge is part of the price.
Money ImportoVendita(const RigaCarrello& riga);
