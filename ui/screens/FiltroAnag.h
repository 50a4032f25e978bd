#pragma once

#include "stock/Articoli.h"
#include "ui/screens/FinestraFiltro.h"

class ModelloFiltroAnag;

// The article picker, opened when a key matches several articles. Returns the chosen code,
// "-1" when left with Escape or "" when cancelled with ANNULLA.
class FiltroAnag : public FinestraFiltro {
    Q_OBJECT
public:
    explicit FiltroAnag(const QString& chiave, QWidget* parent = nullptr);

    void reject() override;

private:
    bool cerca(const QString& chiave, int ordine) override;
    QString codiceRiga(int riga) const override;
    void invioSuChiave() override;
    void annulla() override;
    void chiusura() override;

    ModelloFiltroAnag* modello_;
};

// The choice CercaArticolo asks for when a key is not unique: the picker, modal over padre.
SceltaArticolo ScegliConFiltroAnag(QWidget* padre = nullptr);
