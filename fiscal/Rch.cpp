#include "fiscal/FileComandi.h"
#include "fiscal/Formati.h"
#include "fiscal/Modelli.h"
#include "pos/Chiusura.h"

namespace {

const QString Segnaposto = QStringLiteral("XXX");

QString reparto(const RigaCarrello& riga)
{
    return QString::number(NumeroReparto(riga.reparto));
}

QStringList deduzione(const Deduzione& d)
{
    return {QStringLiteral("=S"), QStringLiteral("=V/*") + QString::number(Centesimi(d.importo))};
}

} // namespace

// The register's cleaning keeps out the characters that would break "/(...)"; the short
// description is narrower than the register's, so nothing more is cut.
QString Rch::descrizione(const RigaCarrello& riga) const
{
    return DescrizioneMovimento(DescrizioneBreve(riga, modello_));
}

QStringList Rch::apertura(const ImpostazioniMisuratore& imp) const
{
    QStringList righe = IntestazioneDriver(imp, Segnaposto) << QStringLiteral("=K");
    if (modello_ != 6)
        righe << QStringLiteral("=C1");
    return righe;
}

QStringList Rch::vendita(const RigaCarrello& riga, int) const
{
    return {QStringLiteral("=R") + reparto(riga) + QStringLiteral("/$") + QString::number(Centesimi(ImportoVendita(riga)))
            + QStringLiteral("/(") + descrizione(riga) + u')'};
}

QStringList Rch::sconto(const RigaCarrello& riga, int) const
{
    // A surcharge is already in the line's amount.
    if (riga.percento < 0)
        return {};
    return {QStringLiteral("=V/*") + QString::number(Centesimi(riga.sconto))};
}

QStringList Rch::reso(const RigaCarrello& riga, int) const
{
    return {QStringLiteral("=r"), QStringLiteral("=R") + reparto(riga) + QStringLiteral("/$") + QString::number(Centesimi(riga.valore()))
                                      + QStringLiteral("/(") + descrizione(riga) + u')'};
}

QStringList Rch::abbuono(const Deduzione& d) const
{
    return deduzione(d);
}

QStringList Rch::acconto(const Deduzione& d, bool) const
{
    return deduzione(d);
}

QStringList Rch::ticket(const Deduzione& d) const
{
    return deduzione(d);
}

QStringList Rch::chiusura(const ScontrinoFiscale&, int) const
{
    return {QStringLiteral("=T1")};
}

QStringList Rch::finitura(QStringList comandi, const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp) const
{
    // The placeholder of the count reads as the number 0 until the driver's file is written.
    if (!imp.inRete() && comandi.size() > 2 && comandi[2] == Segnaposto)
        comandi[2] = NumeroSuRiga(0);
    if (modello_ == 5)
        comandi << QStringLiteral("=c");
    if (modello_ != 6)
        comandi << s.cortesia;
    return comandi;
}
