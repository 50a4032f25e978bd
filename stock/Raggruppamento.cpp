#include "stock/Raggruppamento.h"

namespace {

// An amount shared among pieces, to the cent in one rounding: dividing by a hundred times the
// pieces gives the cents as the ten-thousandths of the quotient.
Money prezzoMedio(Money importo, int pezzi)
{
    if (importo.isZero() || pezzi == 0)
        return {};
    return Money::fromCents(importo.divided(std::int64_t(pezzi) * 100).units());
}

} // namespace

int VarianteRaggruppata::giacenza() const
{
    return (acquistato - resoFornitore) - (venduto - resoCliente);
}

Money VarianteRaggruppata::prezzoMedioAcquisto() const
{
    return prezzoMedio(importoAcquisti, acquistato - resoFornitore);
}

Money VarianteRaggruppata::prezzoMedioVendita() const
{
    return prezzoMedio(importoVendite, venduto - resoCliente);
}

void Raggruppamento::aggiungi(const Movimento& riga)
{
    // Transfers only move goods between warehouses: the variant neither gains nor loses by them.
    if (riga.Tipo == QLatin1String("SPOSTA"))
        return;
    if (varianti_.isEmpty() || varianti_.constLast().CodBarre != riga.CodBarre) {
        VarianteRaggruppata nuova;
        nuova.CodArt = riga.CodArt;
        nuova.CodBarre = riga.CodBarre;
        nuova.Tgl = riga.Tgl;
        nuova.Clr = riga.Clr;
        nuova.Desc = riga.Desc;
        varianti_ << nuova;
    }
    VarianteRaggruppata& v = varianti_.last();
    const int q = riga.Qta;
    if (riga.Tipo == QLatin1String("ORDINE")) {
        v.ordinato += q;
    } else if (riga.Tipo == QLatin1String("ACQUISTO")) {
        v.acquistato += q;
        v.importoAcquisti += riga.Totale;
    } else if (riga.Tipo == QLatin1String("RESO ACQUISTI")) {
        v.resoFornitore += q;
        v.importoAcquisti -= riga.Totale;
    } else if (riga.Tipo == QLatin1String("RESO")) {
        v.resoCliente += q;
        v.importoVendite -= riga.Totale;
    } else {
        v.venduto += q;
        v.importoVendite += riga.Totale;
    }
}
