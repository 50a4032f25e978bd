/*
 * Keeps the opener in a function-local static, empty until one is installed; ApriDocumento returns
 * false while it is empty.
 */
#include "pdf/ApriDocumento.h"

#include <utility>

namespace {

Apritore& apritore()
{
    static Apritore installato;
    return installato;
}

} // namespace

Apritore ImpostaApriDocumento(Apritore nuovo)
{
    return std::exchange(apritore(), std::move(nuovo));
}

bool ApriDocumento(const QString& percorso)
{
    return apritore() && apritore()(percorso);
}
