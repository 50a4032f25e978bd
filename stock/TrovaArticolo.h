#pragma once

#include "stock/Articoli.h"
#include "stock/SchedaArticolo.h"

#include <optional>

// Which kinds of key a screen's field takes, and in what order. A variant's barcode is always
// tried before an article's own barcode or code, so a size/colour label never rings up
// another article whose barcode or code holds the same digits. A key is what CercaArticolo
// takes: a code, a "*" pattern, an alternative code or a description, with the picker asked
// when several articles match.
enum class OrdineRicerca {
    // The till's scan field. Digits: a variant's barcode in clothing mode, then, if none, the
    // digits as a key; outside clothing mode an article's own barcode. Other text: a key.
    Cassa,
    // Goods receipt, transfers and the article screen. Digits: a variant's barcode in clothing
    // mode, then an article's own barcode. Other text: a key.
    Magazzino,
    // Documents and labels. Digits: a variant's barcode in any mode, then a key. Other text: a key.
    Documento,
    // The till's code field and the movement browser: only a key, never a variant.
    Chiave,
};
struct ArticoloTrovato {
    Articolo articolo;
    // The variant whose barcode the text was; then its barcode is the one to sell.
    std::optional<Variante> variante;
    // The variant's barcode, or outside clothing mode the article's own; 0 when neither.
    qlonglong barcode = 0;
};

// The article the text names, read as it stands now; nothing when the text names none or the
// picker was left without a choice. Throws ErroreDatabase.
std::optional<ArticoloTrovato> TrovaArticolo(const QString& testo, OrdineRicerca ordine, const SceltaArticolo& scelta = {});
