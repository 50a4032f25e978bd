/*
 * Shows an article's stock as a grid: one row per store and colour, one column per size, with a
 * total for each row, each size and the whole grid. mostra() fills it from a MatriceVarianti and
 * keeps the row list and labels, so sceltaIn() can turn a clicked cell back into the barcode,
 * size, colour, store and quantity it shows. svuota() resets it to an empty grid of the minimum
 * size.
 */
#include "pos/screens/GrigliaGiacenze.h"

#include "core/Sessione.h"

#include <QHeaderView>

namespace {

// The grid never shrinks below 14 columns and 10 rows, so an empty or small grid still fills its
// space.
const int ColonneMinime = 14;
const int RigheMinime = 10;
// Columns 0 and 1 hold store and colour; sizes start at column 2.
const int PrimaTaglia = 2;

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
    righe_.clear();
    totale_ = 0;
    setRowCount(RigheMinime);
    setColumnCount(ColonneMinime);
    setHorizontalHeaderLabels({QStringLiteral("PV"), QStringLiteral("COLOR")});
    // Colour names are the longest texts of the grid.
    setColumnWidth(1, 110);
}

void GrigliaGiacenze::mostra(const MatriceVarianti& varianti, const QStringList& etichette, int magazzinoCorrente, bool tutti)
{
    svuota();
    varianti_ = varianti;
    etichette_ = etichette;
    // Trailing blank size labels are dropped: six labels with the last two blank give four sizes,
    // put the total in column 6 and still make 14 columns.
    while (!etichette_.isEmpty() && etichette_.last().isEmpty())
        etichette_.removeLast();
    const int taglie = int(etichette_.size());
    const int colonnaTotale = PrimaTaglia + taglie;
    setColumnCount(std::max(ColonneMinime, colonnaTotale + 1));
    QStringList intestazioni = {QStringLiteral("PV"), QStringLiteral("COLOR")};
    intestazioni += etichette_;
    intestazioni << QStringLiteral("TOT");
    setHorizontalHeaderLabels(intestazioni);

    const Sessione& s = sessione();
    // Either the current store alone or every store from 0 to UltimoMagazzino, each repeated for
    // every colour. The last row, {-1, 0}, holds the totals.
    const int primo = tutti ? 0 : magazzinoCorrente;
    const int ultimo = tutti ? s.UltimoMagazzino : magazzinoCorrente;
    for (int m = primo; m <= ultimo; ++m)
        for (auto c = varianti.colori.cbegin(); c != varianti.colori.cend(); ++c)
            righe_.append({m, c.key()});
    righe_.append({-1, 0});
    setRowCount(std::max(RigheMinime, int(righe_.size())));

    QList<int> totaliColonna(taglie, 0);
    auto cella = [this](int r, int c, const QString& testo, const QColor& sfondo) {
        auto* item = new QTableWidgetItem(testo);
        if (sfondo.isValid())
            item->setBackground(sfondo);
        setItem(r, c, item);
    };
    for (int r = 0; r < righe_.size() - 1; ++r) {
        const RigaGriglia& rg = righe_[r];
        // Alternate colours tell the stores apart when all of them are shown.
        const QColor sfondo = rg.magazzino % 2 == 0 ? QColor(235, 245, 255) : QColor(255, 248, 225);
        cella(r, 0, s.magazzino(rg.magazzino).Sigla, sfondo);
        cella(r, 1, varianti.colori.value(rg.colore), sfondo);
        int totaleRiga = 0;
        for (int t = 0; t < taglie; ++t) {
            // A missing (size, store, colour) entry counts as 0, and a zero cell is left blank.
            const int q = varianti.quantita.value({t, rg.magazzino, rg.colore});
            totaleRiga += q;
            totaliColonna[t] += q;
            cella(r, PrimaTaglia + t, q == 0 ? QString() : QString::number(q), sfondo);
        }
        cella(r, colonnaTotale, QString::number(totaleRiga), sfondo);
        totale_ += totaleRiga;
    }
    const int rigaTotale = int(righe_.size()) - 1;
    cella(rigaTotale, 0, QStringLiteral("TOT"), {});
    for (int t = 0; t < taglie; ++t)
        cella(rigaTotale, PrimaTaglia + t, QString::number(totaliColonna[t]), {});
    cella(rigaTotale, colonnaTotale, QString::number(totale_), {});
}

std::optional<GrigliaGiacenze::Scelta> GrigliaGiacenze::sceltaIn(int riga, int colonna) const
{
    // Only size cells of store rows give a choice; the PV, COLOR and TOT columns, the total row
    // and the padding rows return nothing. The barcode is looked up by size and colour alone, the
    // quantity by store as well.
    const int taglia = colonna - PrimaTaglia;
    if (riga < 0 || riga >= righe_.size() - 1 || taglia < 0 || taglia >= etichette_.size())
        return std::nullopt;
    const RigaGriglia& rg = righe_[riga];
    Scelta s;
    s.barcode = varianti_.barcode.value({taglia, rg.colore});
    s.taglia = etichette_[taglia];
    s.colore = varianti_.colori.value(rg.colore);
    s.magazzino = sessione().magazzino(rg.magazzino).Sigla;
    s.quantita = varianti_.quantita.value({taglia, rg.magazzino, rg.colore});
    return s;
}
