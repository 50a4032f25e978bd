#pragma once

#include <QString>
#include <QtGlobal>

// Moves every article and category from one VAT rate to another. With aggiornaPrezzi the
// VAT-inclusive prices of the four price lists are worked out again from the net ones at the
// new rate; without, they keep their values. All in one transaction. Returns the articles changed.
qlonglong CambiaAliquotaIva(double vecchia, double nuova, bool aggiornaPrezzi);

enum class EsitoCambioAliquota { Fatto, VecchiaNonValida, NuovaNonValida };

// The same from the two rates as the user typed them ("21", "4", "10,5"). A rate that is no
// number (or below zero) changes nothing: read as zero it would move every 0 % article, and
// the change cannot be undone. Empty text counts as no number. articoli gets the articles changed.
EsitoCambioAliquota CambiaAliquotaIva(const QString& vecchia, const QString& nuova, bool aggiornaPrezzi, qlonglong* articoli = nullptr);
