/*
 * Keeps the till's single set of fiscal printer functions, replaced whole by
 * ImpostaMisuratoreCassa and read back through MisuratoreCassa.
 */
#include "ui/MisuratoreCassa.h"

namespace {

FunzioniMisuratore& funzioni()
{
    // A function-local static, so the harmless defaults exist even before ImpostaMisuratoreCassa
    // is called.
    static FunzioniMisuratore f{
        [](const ScontrinoFiscale&) { return false; },
        [] {},
        [] {},
        [](QWidget*) {},
    };
    return f;
}

} // namespace

void ImpostaMisuratoreCassa(FunzioniMisuratore f)
{
    funzioni() = std::move(f);
}

const FunzioniMisuratore& MisuratoreCassa()
{
    return funzioni();
}
