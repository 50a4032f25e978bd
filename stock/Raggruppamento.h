#pragma once

#include "core/Money.h"
#include "stock/Movimenti.h"

#include <QList>

// One variant of the grouped report: what was ordered, bought, returned and sold of it.
struct VarianteRaggruppata {
    QString CodArt;
    qlonglong CodBarre = 0;
    QString Tgl;
    QString Clr;
    QString Desc;
    int ordinato = 0;
    int acquistato = 0;
    int resoFornitore = 0;
    int resoCliente = 0;
    int venduto = 0;
    Money importoAcquisti;
    Money importoVendite;

    int giacenza() const;            // (bought − returned to supplier) − (sold − returned by customers)
    Money prezzoMedioAcquisto() const; // 0 when either operand is 0
    Money prezzoMedioVendita() const;
};

// Adds up the rows of the grouped search (in barcode order) variant by variant: consecutive
// rows with one barcode are one variant.
class Raggruppamento {
public:
    void aggiungi(const Movimento& riga);
    const QList<VarianteRaggruppata>& varianti() const { return varianti_; }

private:
    QList<VarianteRaggruppata> varianti_;
};
