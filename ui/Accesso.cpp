/*
 * Keeps one installed access prompt in a function-local static; checking access runs it, and an
 * empty prompt refuses.
 */
#include "ui/Accesso.h"

#include <utility>

namespace {

DomandaAccesso& domanda()
{
    static DomandaAccesso installata;
    return installata;
}

} // namespace

DomandaAccesso ImpostaDomandaAccesso(DomandaAccesso nuova)
{
    return std::exchange(domanda(), std::move(nuova));
}

bool AccessoConfermato(QWidget* parent)
{
    return domanda() && domanda()(parent);
}
