#include "fiscal/ScontrinoFiscale.h"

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
