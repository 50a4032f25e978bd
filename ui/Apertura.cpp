#include "ui/Apertura.h"

#include "ui/Dialoghi.h"

#include <QMap>

namespace {

QMap<Finestra, Apertura>& aperture()
{
    static QMap<Finestra, Apertura> registro;
    return registro;
}

} // namespace

void RegistraFinestra(Finestra finestra, Apertura apertura)
{
    aperture().insert(finestra, std::move(apertura));
}

void ApriFinestra(Finestra finestra, QWidget* padre, const QString& argomento)
{
    const Apertura apertura = aperture().value(finestra);
    if (!apertura) {
        FunzioneNonDisponibile(QStringLiteral("QUESTA FINESTRA"));
        return;
    }
    apertura(padre, argomento);
}
