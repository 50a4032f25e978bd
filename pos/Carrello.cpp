#include "pos/Carrello.h"

#include "core/Testo.h"
#include "pos/RegolePrezzi.h"

#include <algorithm>

namespace {

QString importo(Money m)
{
    return m.toPlain().rightJustified(6, u' ');
}

// "00.00": two digits at least before the comma.
QString dueCifre(double valore)
{
    const QString t = TestoPercento(std::abs(valore)).rightJustified(5, u'0');
    return valore < 0 ? QStringLiteral("-") + t : t;
}

} // namespace

QString RigaCarrello::testo() const
{
    return tipo + u' ' + TestoNumero(quantita) + u')' + u' ' + codice.leftJustified(18, u' ', true) + u' ' + descrizioneBreve
        + QStringLiteral("  € ") + importo(lordo()) + QStringLiteral("  ") + dueCifre(percento) + u'%'
        + QStringLiteral("  € ") + dueCifre(double(sconto.rounded().units()) / Money::Scala) + QStringLiteral("  € ") + importo(netto())
        + QStringLiteral("  T:") + taglia + QStringLiteral("  C:") + colore + QStringLiteral("  B:")
        + (bloccato ? QStringLiteral("X") : QString()) + QStringLiteral("  S:") + stagione;
}

bool Carrello::aggiungi(const RigaCarrello& riga)
{
    if (pieno())
        return false;
    righe_.append(riga);
    pezzi_ += riga.quantita;
    lordo_ += riga.lordo();
    sconti_ += riga.reso() ? -riga.sconto : riga.sconto;
    daPagare_ += riga.netto();
    return true;
}

void Carrello::elimina(QList<int> posizioni)
{
    std::sort(posizioni.begin(), posizioni.end(), std::greater<int>());
    posizioni.erase(std::unique(posizioni.begin(), posizioni.end()), posizioni.end());
    for (int p : posizioni)
        if (p >= 0 && p < righe_.size())
            righe_.removeAt(p);
    if (righe_.isEmpty()) {
        svuota();
        return;
    }
    ricalcola();
}

void Carrello::svuota()
{
    *this = Carrello();
}

void Carrello::ricalcola()
{
    const Money abbuono = abbuono_;
    const double percento = percentoAbbuono_;
    const Money acconto = acconto_;
    const QList<RigaCarrello> righe = righe_;
    svuota();
    for (const RigaCarrello& r : righe)
        aggiungi(r);
    abbuono_ = abbuono;
    percentoAbbuono_ = percento;
    acconto_ = acconto;
    daPagare_ -= abbuono_;
}

Money Carrello::base(bool inChiusura) const
{
    return lordo_ - sconti_ - (inChiusura ? acconto_ : Money());
}

void Carrello::confermaAbbuono(Money abbuono, bool inChiusura)
{
    const Money b = base(inChiusura);
    abbuono_ = abbuono;
    percentoAbbuono_ = PercentoSconto(b - abbuono, b).value_or(0);
    daPagare_ = b - abbuono_;
}

void Carrello::confermaPercentoAbbuono(double percento, bool inChiusura)
{
    const Money b = base(inChiusura);
    percentoAbbuono_ = percento;
    abbuono_ = b - PrezzoDaPercento(b, percento);
    daPagare_ = b - abbuono_;
}

void Carrello::confermaDaPagare(Money totale, bool inChiusura)
{
    confermaAbbuono(base(inChiusura) - totale, inChiusura);
}

void Carrello::confermaAcconto(Money acconto, bool inChiusura)
{
    acconto_ = acconto;
    confermaPercentoAbbuono(percentoAbbuono_, inChiusura);
}
