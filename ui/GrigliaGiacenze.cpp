/*
 * Shows an article's stock in a QTableWidget, using a TabellaGiacenze kept in tabella_. The first
 * mostra builds that table for the chosen stores with ComponiGiacenze. The second mostra stores
 * the table and rebuilds every cell from it: store code in column 0, colour in column 1, sizes
 * from PrimaTaglia, a total column after the last size, and a totals row under the last data row.
 * cellaQuantita and sceltaIn map a clicked cell back to tabella_. They therefore answer only for
 * cells drawn by the last mostra, and refuse every cell after svuota.
 */
#include "ui/GrigliaGiacenze.h"

#include "core/Sessione.h"

#include <QHeaderView>

namespace {

// Narrow size lists are padded with empty columns up to this count.
const int ColonneMinime = 14;

} // namespace

GrigliaGiacenze::GrigliaGiacenze(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("GrigliaGiacenze"));
    setAccessibleName(QStringLiteral("Giacenze"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(44);
    verticalHeader()->setDefaultSectionSize(20);
    svuota();
}

void GrigliaGiacenze::svuota()
{
    clear();
    // Resetting the table makes cellaQuantita refuse every cell until the next mostra.
    tabella_ = {};
    // righeMinime_ is read here, so a change made with impostaRigheMinime shows at the next svuota
    // or mostra.
    setRowCount(righeMinime_);
    setColumnCount(ColonneMinime);
    setHorizontalHeaderLabels({QStringLiteral("PV"), QStringLiteral("COLOR")});
    // Colour names are the longest texts of the grid.
    setColumnWidth(1, 110);
}

void GrigliaGiacenze::mostra(const MatriceVarianti& varianti, const QStringList& etichette, int magazzinoCorrente, bool tutti)
{
    QStringList taglie = etichette;
    // Only trailing empty labels are dropped, so no empty size column ends the grid. An empty
    // label between two sizes keeps its column.
    while (!taglie.isEmpty() && taglie.last().isEmpty())
        taglie.removeLast();
    const Sessione& s = sessione();
    QList<int> magazzini;
    // When tutti is set, every store from 0 to UltimoMagazzino is included; with UltimoMagazzino 3
    // that is 0, 1, 2, 3. Otherwise the list holds only magazzinoCorrente.
    for (int m = tutti ? 0 : magazzinoCorrente; m <= (tutti ? s.UltimoMagazzino : magazzinoCorrente); ++m)
        magazzini << m;
    mostra(ComponiGiacenze({}, varianti, taglie, magazzini, s.MagazzinoOrdini));
}

void GrigliaGiacenze::mostra(TabellaGiacenze tabella)
{
    // Taken by value: redrawing the grid from its own table is allowed.
    svuota();
    tabella_ = std::move(tabella);
    const TabellaGiacenze& dati = tabella_;
    const int taglie = int(dati.taglie.size());
    const int colonnaTotale = PrimaTaglia + taglie;
    // Example: 5 sizes put the total in column 7, which needs 8 columns; the grid still gets 14.
    setColumnCount(std::max(ColonneMinime, colonnaTotale + 1));
    QStringList intestazioni = {QStringLiteral("PV"), QStringLiteral("COLOR")};
    intestazioni += dati.taglie;
    intestazioni << QStringLiteral("TOT");
    setHorizontalHeaderLabels(intestazioni);
    const int righe = int(dati.righe.size());
    // The extra row holds the totals.
    setRowCount(std::max(righeMinime_, righe + 1));

    auto cella = [this](int r, int c, const QString& testo, const QColor& sfondo) {
        auto* item = new QTableWidgetItem(testo);
        if (sfondo.isValid())
            item->setBackground(sfondo);
        setItem(r, c, item);
    };
    for (int r = 0; r < righe; ++r) {
        const RigaGiacenze& rg = dati.righe[r];
        // Alternate colours tell the stores apart when several are shown.
        const QColor sfondo = rg.alternata ? QColor(255, 248, 225) : QColor(235, 245, 255);
        cella(r, 0, rg.sigla, sfondo);
        cella(r, 1, rg.descrizioneColore, sfondo);
        for (int t = 0; t < taglie; ++t) {
            // QList::value gives 0 past the end, so a row with fewer quantities than sizes shows
            // blanks. A zero quantity is shown blank as well.
            const int q = rg.quantita.value(t);
            cella(r, PrimaTaglia + t, q == 0 ? QString() : QString::number(q), sfondo);
        }
        cella(r, colonnaTotale, QString::number(rg.totale), sfondo);
    }
    // The totals row gets no background colour, which sets it apart from the store rows.
    cella(righe, 0, QStringLiteral("TOT"), {});
    for (int t = 0; t < taglie; ++t)
        cella(righe, PrimaTaglia + t, QString::number(dati.totaliTaglie.value(t)), {});
    cella(righe, colonnaTotale, QString::number(dati.totaleRighe), {});
}

bool GrigliaGiacenze::cellaQuantita(int riga, int colonna) const
{
    const int taglia = colonna - PrimaTaglia;
    // Example: with 3 sizes, only columns 2 to 4 qualify. Column 5 is the total column, and row
    // index righe is the totals row, which lies outside tabella_.righe.
    return riga >= 0 && riga < tabella_.righe.size() && taglia >= 0 && taglia < tabella_.taglie.size();
}

std::optional<GrigliaGiacenze::Scelta> GrigliaGiacenze::sceltaIn(int riga, int colonna) const
{
    if (!cellaQuantita(riga, colonna))
        return std::nullopt;
    const int taglia = colonna - PrimaTaglia;
    const RigaGiacenze& rg = tabella_.righe[riga];
    Scelta s;
    s.barcode = tabella_.barcode(riga, taglia);
    s.taglia = tabella_.taglie[taglia];
    s.colore = rg.descrizioneColore;
    s.magazzino = rg.sigla;
    s.quantita = rg.quantita.value(taglia);
    return s;
}
