#pragma once

#include "fiscal/ImpostazioniMisuratore.h"
#include "fiscal/ScontrinoFiscale.h"

// The sales the fiscal tests send.

RigaCarrello Vendita(const QString& codice, const QString& descrizione, double quantita, Money listino,
                     double percento = 0, const QString& reparto = QStringLiteral("01"));
RigaCarrello Reso(const QString& codice, const QString& descrizione, double quantita, Money listino);

// T-SHIRT, department "01", 2 pieces at 12,50, paid 25,00.
ScontrinoFiscale MagliettaDue();
// A jacket at 100,00 less 10 %, two shirts at 30,00 with 5 % more, two jeans at 20,00 given
// back; an allowance of 3,00, deposit nr 15 of 20,00, a ticket of 10,00; 80,00 collected.
ScontrinoFiscale VenditaCompleta();
// A belt at 30,00 with 5,00 off typed in euro at the till, which keeps the amount and derives
// the percent from it (16,67); 25,00 collected.
ScontrinoFiscale CinturaScontataInEuro();

ImpostazioniMisuratore Impostazioni(int modello, int porta = 1, const QString& percorso = {});
