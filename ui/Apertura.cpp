/*
 * Holds three function-local registries: how each screen opens, how each screen is built, and what
 * follows each notice. ApriFinestra uses the opening registered for a screen when there is one.
 * Otherwise it builds the screen from its construction, runs it modally and deletes it, returning
 * an empty choice.
 */
#include "ui/Apertura.h"

#include "ui/Dialoghi.h"

#include <QDialog>
#include <QMap>
#include <memory>

namespace {

QMap<Finestra, Apertura>& aperture()
{
    static QMap<Finestra, Apertura> registro;
    return registro;
}

QMap<Finestra, Creazione>& creazioni()
{
    static QMap<Finestra, Creazione> registro;
    return registro;
}

QMap<Avviso, QList<std::function<void()>>>& seguiti()
{
    static QMap<Avviso, QList<std::function<void()>>> registro;
    return registro;
}

} // namespace

void RegistraFinestra(Finestra finestra, Apertura apertura)
{
    // A second registration for the same screen replaces the first.
    aperture().insert(finestra, std::move(apertura));
}

void RegistraCreazione(Finestra finestra, Creazione creazione)
{
    creazioni().insert(finestra, std::move(creazione));
}

QString ApriFinestra(Finestra finestra, QWidget* padre, const QString& argomento)
{
    if (const Apertura apertura = aperture().value(finestra))
        return apertura(padre, argomento);
    // The unique_ptr deletes the dialog once exec returns; an unregistered screen has already had
    // its message from CreaFinestra and gives nullptr here.
    if (const std::unique_ptr<QDialog> schermata{CreaFinestra(finestra, padre)})
        schermata->exec();
    return {};
}

QDialog* CreaFinestra(Finestra finestra, QWidget* padre)
{
    const Creazione creazione = creazioni().value(finestra);
    if (!creazione) {
        FunzioneNonDisponibile(QStringLiteral("QUESTA FINESTRA"));
        return nullptr;
    }
    return creazione(padre);
}

void SuAvviso(Avviso avviso, std::function<void()> seguito)
{
    // Followers pile up in registration order and Avvisa runs them in that order; a notice nobody
    // follows does nothing.
    seguiti()[avviso] << std::move(seguito);
}

void Avvisa(Avviso avviso)
{
    for (const auto& seguito : seguiti().value(avviso))
        seguito();
}
