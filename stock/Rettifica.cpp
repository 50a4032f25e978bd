#include "stock/Rettifica.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"

#include <algorithm>

namespace {

// Where an adjustment without a size is written: this store, unless it is where orders wait.
QString magazzinoDelResto()
{
    const Sessione& s = sessione();
    if (ContaNellaGiacenza(s.SiglaPV, s.MagazzinoOrdini))
        return s.SiglaPV;
    for (int n = 0; n <= s.UltimoMagazzino; ++n)
        if (ContaNellaGiacenza(s.magazzino(n).Sigla, s.MagazzinoOrdini))
            return s.magazzino(n).Sigla;
    return {};
}

Movimento rettifica(const Movimento& base, int differenza)
{
    Movimento m = base;
    m.Tipo = differenza > 0 ? TipoRettificaCarico : TipoRettificaScarico;
    m.Qta = std::abs(differenza);
    return m;
}

} // namespace

int RettificaGiacenze(const QString& codice, const QList<GiacenzaContata>& celle, const ContestoRettifica& c)
{
    Transazione t;
    // The article row, then its variants by barcode, locked as a sale takes them.
    const auto articolo = PrimaRiga(BloccandoLeRighe(QStringLiteral("SELECT Descrizione, Stagione, Marca, Categ, Colloc, COALESCE(Qta, 0), CodBarre "
                                                             "FROM anag WHERE Codice = ?")), {codice});
    if (!articolo)
        return 0;
    Movimento base;
    base.Data = c.data;
    base.orario = c.ora.toString(QStringLiteral("HH:mm"));
    base.AMPM = TurnoDi(c.ora);
    base.Oper = c.operatore;
    base.CodArt = codice;
    base.Desc = TestoPulito(articolo->value(0)).left(30);
    base.Stag = TestoPulito(articolo->value(1));
    base.Marca = TestoPulito(articolo->value(2));
    base.Categ = TestoPulito(articolo->value(3));
    base.Colloc = TestoPulito(articolo->value(4));
    base.NR = QString::number(NuovoNrMov());

    QList<GiacenzaContata> ordinate = celle;
    std::stable_sort(ordinate.begin(), ordinate.end(), [](const GiacenzaContata& a, const GiacenzaContata& b) { return a.barcode < b.barcode; });
    QList<Movimento> righe;
    for (const GiacenzaContata& cella : ordinate) {
        const QString colonna = ColonnaMagazzino(cella.magazzino);
        if (colonna.isEmpty())
            continue;
        const auto variante = PrimaRiga(BloccandoLeRighe(QStringLiteral("SELECT CT, DT, DC, COALESCE(%1, 0) FROM TabTag WHERE CodBarre = ? AND Codice = ?")
                                                      .arg(colonna)),
                                        {cella.barcode, codice});
        if (!variante)
            continue;
        const int differenza = cella.quantita - variante->value(3).toInt();
        if (differenza == 0)
            continue;
        Movimento m = rettifica(base, differenza);
        m.CodBarre = cella.barcode;
        // A size is what makes the row move its variant's column: a size without a name keeps its index.
        const QString taglia = TestoPulito(variante->value(1)).left(16);
        m.Tgl = taglia.isEmpty() ? QString::number(variante->value(0).toInt()) : taglia;
        m.Clr = TestoPulito(variante->value(2)).left(16);
        m.PuntoV = m.OrigPV = sessione().magazzino(cella.magazzino).Sigla;
        MuoviMerce(m, EffettoRegistrato(m));
        righe << m;
    }
    // What the article counted beyond its variants (sales of no size, stock set by hand before)
    // is adjusted too: its stock is what its variants hold.
    const int qtaDopo = GiacenzaVarianti(codice);
    const int resto = qtaDopo - Valore(QStringLiteral("SELECT COALESCE(Qta, 0) FROM anag WHERE Codice = ?"), {codice}).toInt();
    if (resto != 0) {
        Movimento m = rettifica(base, resto);
        m.CodBarre = articolo->value(6).toLongLong();
        m.PuntoV = m.OrigPV = magazzinoDelResto();
        MuoviMerce(m, EffettoRegistrato(m));
        righe << m;
    }
    ScriviMovimenti(righe);
    t.conferma();
    return qtaDopo;
}
