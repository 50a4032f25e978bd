#pragma once

#include "stock/Articoli.h"

#include <QTableWidget>
#include <optional>

// The till's stock grid: one row per store and colour, one column per size of the article's
// size table, with row, column and grand totals.
class GrigliaGiacenze : public QTableWidget {
    Q_OBJECT
public:
    explicit GrigliaGiacenze(QWidget* parent = nullptr);

    // What a click on a quantity cell chose.
    struct Scelta {
        qlonglong barcode = 0; // 0 when no variant has that size and colour
        QString taglia;
        QString colore;
        QString magazzino;     // the row's store code
        int quantita = 0;
    };

    // Draws the article's stock: this store only, or every store when tutti is set.
    void mostra(const MatriceVarianti& varianti, const QStringList& etichette, int magazzinoCorrente, bool tutti);
    void svuota();
    int totale() const { return totale_; }
    // The choice of the cell; nothing for headers, totals and the store/colour columns.
    std::optional<Scelta> sceltaIn(int riga, int colonna) const;

private:
    struct RigaGriglia {
        int magazzino = -1; // -1 for the total row
        int colore = 0;
    };
    MatriceVarianti varianti_;
    QStringList etichette_;
    QList<RigaGriglia> righe_;
    int totale_ = 0;
};
