/*
 * Builds the sample cart rows, receipts and printer settings that the fiscal tests send. Vendita
 * fills a row and derives its discount from the list price times the quantity. Reso reuses Vendita
 * with the price negated and marks the row "R". The receipt builders put rows together with the
 * amounts collected, and Impostazioni fills a meter setup with fixed values and four default
 * serial ports.
 */
#include "tests/fiscal/Scontrini.h"

#include "stock/RegolePrezzi.h"

RigaCarrello Vendita(const QString& codice, const QString& descrizione, double quantita, Money listino, double percento,
                     const QString& reparto)
{
    RigaCarrello r;
    r.codice = codice;
    r.descrizione = descrizione;
    r.quantita = quantita;
    r.listino = listino;
    r.percento = percento;
    // The quantity is cut to whole units before it multiplies the price, so the discount base for
    // 2 pieces at 30,00 is 60,00, and Money::percent takes percento of that.
    r.sconto = (listino * std::int64_t(quantita)).percent(percento);
    r.reparto = reparto;
    return r;
}

RigaCarrello Reso(const QString& codice, const QString& descrizione, double quantita, Money listino)
{
    // No percent is passed, so a return row has percento 0 and the header's default department
    // "01".
    RigaCarrello r = Vendita(codice, descrizione, quantita, -listino);
    r.tipo = QStringLiteral("R");
    return r;
}

ScontrinoFiscale MagliettaDue()
{
    ScontrinoFiscale s;
    s.righe << Vendita(QStringLiteral("TS01"), QStringLiteral("T-SHIRT"), 2, Money::fromCents(1250));
    s.incassato = Money::fromEuro(25);
    return s;
}

ScontrinoFiscale VenditaCompleta()
{
    ScontrinoFiscale s;
    s.righe << Vendita(QStringLiteral("GC1"), QStringLiteral("GIACCA"), 1, Money::fromEuro(100), 10, QStringLiteral("02"))
            << Vendita(QStringLiteral("CM2"), QStringLiteral("CAMICIA"), 2, Money::fromEuro(30), -5)
            << Reso(QStringLiteral("JN3"), QStringLiteral("JEANS"), 2, Money::fromEuro(20));
    s.abbuono = Money::fromEuro(3);
    s.percentoAbbuono = QStringLiteral("2,65");
    s.acconto = Money::fromEuro(20);
    s.numeroAcconto = QStringLiteral("15");
    s.ticket = Money::fromEuro(10);
    s.incassato = Money::fromEuro(80);
    return s;
}

ScontrinoFiscale CinturaScontataInEuro()
{
    RigaCarrello r = Vendita(QStringLiteral("CN4"), QStringLiteral("CINTURA"), 1, Money::fromEuro(30));
    // The amount typed at the till replaces the one Vendita derived from a 0 percent.
    r.sconto = Money::fromEuro(5);
    // The percent comes from the net 25,00 against the list 30,00; value_or(0) gives 0 when
    // PercentoSconto yields nothing.
    r.percento = PercentoSconto(r.listino - r.sconto, r.listino).value_or(0);
    ScontrinoFiscale s;
    s.righe << r;
    s.incassato = Money::fromEuro(25);
    return s;
}

ImpostazioniMisuratore Impostazioni(int modello, int porta, const QString& percorso)
{
    ImpostazioniMisuratore i;
    i.modello = modello;
    i.porta = porta;
    i.ip = QStringLiteral("192.168.1.50");
    i.percorso = percorso;
    i.driver = QStringLiteral("registra.sh");
    // A printer that answers is never taken for a silent one, however busy the machine: a
    // printer that keeps silent on purpose costs this wait once.
    i.attesaMs = 5000;
    // COM1 to COM4, each with the default that PortaSerialePredefinita gives for its number.
    for (int com = 1; com <= 4; ++com)
        i.porteSeriali << PortaSerialePredefinita(com);
    return i;
}
