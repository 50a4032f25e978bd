/*
 * Builds model 3's key strings. "K" starts each article, and a sale carries quantity times list
 * price and its department. The discount follows on a key of its own.
 */
#include "fiscal/Formati.h"
#include "core/Testo.h"
#include "fiscal/Modelli.h"
#include "stock/RegolePrezzi.h"

namespace {

// The description travels between double quotes, so it cannot hold one.
QString descrizione(const RigaCarrello& riga)
{
    const QString testo = DescrizioneBreve(riga, 3);
    // The width is the length before the quotes are dropped, so the field keeps its size.
    return u'"' + Colonna(QString(testo).remove(u'"'), int(testo.size())) + u'"';
}

QString reparto(const RigaCarrello& riga)
{
    return QString::number(NumeroReparto(riga.reparto));
}

QString deduzione(Money importo)
{
    return u'=' + QString::number(Centesimi(importo)) + QStringLiteral("H4M");
}

const QString Articolo = QStringLiteral("K");

} // namespace

QStringList Speed::vendita(const RigaCarrello& riga, int) const
{
    return {Articolo, descrizione(riga) + TestoNumero(riga.quantita) + u'*' + QString::number(Centesimi(riga.listino)) + u'H'
                          + reparto(riga) + u'R'};
}

QStringList Speed::sconto(const RigaCarrello& riga, int) const
{
    // A surcharge is a negative discount amount on its own key.
    const QString tasto = riga.percento > 0 ? QStringLiteral("H3M") : QStringLiteral("H7M");
    return {QString::number(CentesimiTroncati(riga.sconto)) + tasto};
}

QStringList Speed::reso(const RigaCarrello& riga, int) const
{
    return {Articolo, descrizione(riga) + QStringLiteral("0M") + QString::number(CentesimiTroncati(riga.netto())) + u'H'
                          + reparto(riga) + u'R'};
}

QStringList Speed::abbuono(const Deduzione& d) const
{
    // Unlike the deposit and the ticket, the allowance starts its own article and truncates its
    // cents.
    return {Articolo, u'=' + QString::number(CentesimiTroncati(d.importo)) + QStringLiteral("H4M")};
}

QStringList Speed::acconto(const Deduzione& d, bool) const
{
    // Written even when the deposit had its own receipt, so ComandiScontrino always subtracts it.
    return {deduzione(d.importo)};
}

QStringList Speed::ticket(const Deduzione& d) const
{
    return {deduzione(d.importo)};
}

QStringList Speed::chiusura(const ScontrinoFiscale& s, int) const
{
    // The courtesy commands follow the payment line here, as Speed has no finitura.
    return QStringList{Articolo, QStringLiteral("39F"), u'=' + QString::number(CentesimiTroncati(s.incassato)) + QStringLiteral("H1T")}
        + s.cortesia;
}
