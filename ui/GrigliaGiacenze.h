#pragma once

#include "stock/Articoli.h"
#include "stock/TabellaGiacenze.h"

#include <QTableWidget>
#include <optional>

// The stock grid of an article with sizes, as the till and the article master show it: one row
// per store and colour, one column per size, with row, column and grand totals.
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
    // Draws a stock already laid out.
    void mostra(TabellaGiacenze tabella);
    void svuota();
    // The grid never shows fewer rows than these, empty ones filling the rest.
    void impostaRigheMinime(int righe) { righeMinime_ = righe; }
    // The total of every row shown.
    int totale() const { return tabella_.totaleRighe; }
    const TabellaGiacenze& tabella() const { return tabella_; }
    // The first column of sizes; the "TOT" column follows the last size.
    static constexpr int PrimaTaglia = 2;
    // Whether the cell holds a quantity of a variant: not a header, total or store/colour cell.
    bool cellaQuantita(int riga, int colonna) const;
    // The choice of the cell; nothing for headers, totals and the store/colour columns.
    std::optional<Scelta> sceltaIn(int riga, int colonna) const;

private:
    TabellaGiacenze tabella_;
    int righeMinime_ = 10;
};
