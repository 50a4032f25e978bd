#pragma once

#include "ui/screens/FinestraFiltro.h"

#include <QString>

class ModelloFiltroCli;

// "RICERCA CLIENTI": the partner whose name, holder, town, province, VAT number or tax code
// holds the key, chosen by the user (or at once when only one does). Empty when cancelled.
QString ScegliCliente(const QString& chiave, QWidget* parent = nullptr);

// The window behind ScegliCliente, rebuilt at every call. The search runs as it is built: when
// that search alone decides (one partner only), the window has nothing left to ask.
class FiltroCli : public FinestraFiltro {
    Q_OBJECT
public:
    explicit FiltroCli(const QString& chiave, QWidget* parent = nullptr);

    using FinestraFiltro::concluso;

private:
    bool cerca(const QString& chiave, int ordine) override;
    QString codiceRiga(int riga) const override;
    void invioSuChiave() override;

    ModelloFiltroCli* modello_;
};
