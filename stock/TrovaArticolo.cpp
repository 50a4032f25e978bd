/*
 * Resolves typed or scanned text to an article, with the screen's OrdineRicerca deciding how
 * all-digit text is read. Digits are tried first as a variant barcode where allowed. Then they are
 * read as an article barcode or as a code passed to CercaRigaArticolo, which may ask the picker
 * through scelta.
 */
#include "stock/TrovaArticolo.h"

#include "core/Sessione.h"
#include "core/Testo.h"

namespace {

bool varianteAmmessa(OrdineRicerca ordine)
{
    switch (ordine) {
    case OrdineRicerca::Documento:
        return true;
    case OrdineRicerca::Cassa:
    case OrdineRicerca::Magazzino:
        return sessione().Abbigliamento;
    case OrdineRicerca::Chiave:
        return false;
    }
    // Reached only by a value outside the enum.
    return false;
}

// Digits read as an article's own barcode rather than as a key.
bool perBarcodeArticolo(OrdineRicerca ordine)
{
    switch (ordine) {
    case OrdineRicerca::Magazzino:
        return true;
    case OrdineRicerca::Cassa:
        return !sessione().Abbigliamento;
    case OrdineRicerca::Documento:
    case OrdineRicerca::Chiave:
        return false;
    }
    return false;
}

// Fills in the variant's article; nothing when its code names no article, which sends
// TrovaArticolo on to the other readings.
std::optional<ArticoloTrovato> conArticolo(ArticoloTrovato t, const QString& codice)
{
    const auto articolo = LeggiArticolo(codice);
    if (!articolo)
        return std::nullopt;
    t.articolo = *articolo;
    return t;
}

} // namespace

std::optional<ArticoloTrovato> TrovaArticolo(const QString& testo, OrdineRicerca ordine, const SceltaArticolo& scelta)
{
    const QString chiave = testo.trimmed();
    if (chiave.isEmpty())
        return std::nullopt;
    const bool cifre = SoloCifre(chiave);
    // A variant left behind by a deleted article names no article: the digits read on.
    if (cifre && varianteAmmessa(ordine))
        if (const auto v = CercaVariante(QString(), chiave))
            if (auto t = conArticolo({.articolo = {}, .variante = v, .barcode = v->barcode}, v->codice))
                return t;

    QString codice = chiave;
    QString barcode;
    if (cifre && perBarcodeArticolo(ordine)) {
        codice.clear();
        barcode = chiave;
    }
    const auto riga = CercaRigaArticolo(codice, barcode, scelta);
    // An empty row counts as not found, like no row at all.
    if (!riga || riga->isEmpty())
        return std::nullopt;
    // With no barcode read, toLongLong on the empty string gives 0.
    return ArticoloTrovato{.articolo = ArticoloDaRiga(*riga), .variante = std::nullopt, .barcode = barcode.toLongLong()};
}
