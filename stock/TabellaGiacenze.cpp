/*
 * Builds an article's stock grid from its variant matrix. CaricaList picks the size headings and
 * every warehouse of the session. ComponiGiacenze walks warehouses and colours, reading one
 * quantity per size and adding it into the row, size and grand totals. The matrix is kept in the
 * table so barcode() can later find a cell's variant.
 */
#include "stock/TabellaGiacenze.h"

#include "stock/Magazzini.h"
#include "tables/TabelleTaglie.h"

qlonglong TabellaGiacenze::barcode(int riga, int taglia) const
{
    // A row outside the list gives 0; otherwise the lookup is by size index and the row's colour,
    // and value() gives 0 when absent.
    if (riga < 0 || riga >= righe.size())
        return 0;
    return varianti.barcode.value({taglia, righe[riga].colore});
}

TabellaGiacenze ComponiGiacenze(const QString& codice, const MatriceVarianti& varianti, const QStringList& taglie,
                                const QList<int>& magazzini, const QString& magazzinoOrdini)
{
    TabellaGiacenze t;
    t.codice = codice;
    t.taglie = taglie;
    t.varianti = varianti;
    // One zeroed total per heading, so the sums below can add into them.
    t.totaliTaglie = QList<int>(taglie.size(), 0);
    const Sessione& s = sessione();
    for (const int m : magazzini) {
        const QString sigla = s.magazzino(m).Sigla;
        const bool contaNellaGiacenza = ContaNellaGiacenza(sigla, magazzinoOrdini);
        // Every colour gets a row in every warehouse, even when all its quantities are 0.
        for (auto c = varianti.colori.cbegin(); c != varianti.colori.cend(); ++c) {
            RigaGiacenze r;
            r.magazzino = m;
            r.sigla = sigla;
            r.colore = c.key();
            r.descrizioneColore = c.value();
            // Warehouses 1, 3, 5… are marked alternata.
            r.alternata = m % 2 == 1;
            for (int taglia = 0; taglia < taglie.size(); ++taglia) {
                const int q = varianti.quantita.value({taglia, m, c.key()});
                r.quantita << q;
                r.totale += q;
                t.totaliTaglie[taglia] += q;
            }
            t.totaleRighe += r.totale;
            // Only warehouses that ContaNellaGiacenza accepts add to qta.
            if (contaNellaGiacenza)
                t.qta += r.totale;
            t.righe << r;
        }
    }
    return t;
}

TabellaGiacenze CaricaList(const QString& codice, const QString& tabTag)
{
    const MatriceVarianti varianti = CaricaVarianti(codice);
    const QStringList etichette = EtichetteTaglie(tabTag);
    QStringList taglie;
    // A size beyond the table's labels (a table shortened since) still shows, under its own name.
    for (int t = 0; t <= varianti.ultimaTaglia; ++t) {
        // With 5 labels and ultimaTaglia 6, columns 5 and 6 take the names stored with the
        // variants.
        const QString etichetta = etichette.value(t);
        taglie << (etichetta.isEmpty() ? varianti.taglie.value(t) : etichetta);
    }
    const Sessione& s = sessione();
    QList<int> magazzini;
    for (int m = 0; m <= s.UltimoMagazzino; ++m)
        magazzini << m;
    return ComponiGiacenze(codice, varianti, taglie, magazzini, s.MagazzinoOrdini);
}
