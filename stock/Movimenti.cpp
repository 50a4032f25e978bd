/*
 * Books register movements. Each type maps to an EffettoStock that gives the per-unit change of
 * each anag counter and the variant column that receives the goods. RegistraMovimento applies that
 * effect, to the anag counters and then to the variant stock, and then inserts the register row
 * under one transaction. The EffettoRegistrato overloads refine the bare type table for related
 * types, arrivals from the orders warehouse, supplier delivery notes and counts made on the orders
 * warehouse; Inverso turns an effect around. Rows can also be written in bulk, a voucher can be
 * charged, and registrations can be deleted by number.
 */
#include "stock/Movimenti.h"

#include "core/Sessione.h"
#include "db/Database.h"
#include "db/Scansione.h"

#include <QHash>
#include <cmath>
#include "stock/Articoli.h"
#include "stock/Magazzini.h"

namespace {

QVariant data(const QDate& d)
{
    // An invalid date is bound as a typed null date, so the column receives NULL.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

void aggiornaContatori(const Movimento& m, const EffettoStock& e)
{
    // Money rows and generic lines move no counter: no statement for them.
    if (!e.Qta && !e.QtaA && !e.QtaV && !e.QtaO && !e.QtaRB && !e.QtaRF && !e.valoreAcquisto && !e.stornoAcquisto)
        return;
    // Each counter moves by its factor times the quantity: a VENDITA of 3 adds -3 to Qta and 3 to
    // QtaV.
    const int q = m.Qta;
    QString sql = QStringLiteral(
        "UPDATE anag SET Qta = COALESCE(Qta, 0) + ?, QtaA = COALESCE(QtaA, 0) + ?, QtaV = COALESCE(QtaV, 0) + ?, "
        "QtaO = COALESCE(QtaO, 0) + ?, QtaRB = COALESCE(QtaRB, 0) + ?, QtaRF = COALESCE(QtaRF, 0) + ?");
    QVariantList valori = {e.Qta * q, e.QtaA * q, e.QtaV * q, e.QtaO * q, e.QtaRB * q, e.QtaRF * q};
    if (e.valoreAcquisto) {
        // A purchase value of zero means no history yet: value and quantity restart from this line.
        sql += QStringLiteral(
            ", CoefM = CASE WHEN COALESCE(PrezM, 0) = 0 THEN ? ELSE COALESCE(CoefM, 0) + ? END"
            ", PrezM = CASE WHEN COALESCE(PrezM, 0) = 0 THEN ? ELSE PrezM + ? END, DtUC = ?");
        // The values follow the five markers: quantity and total twice each, one per CASE branch,
        // then the date. A first purchase of 4 pieces for 40.00 sets CoefM to 4 and PrezM to
        // 40.00; a later purchase of 2 for 22.00 raises them to 6 and 62.00.
        valori << q << q << m.Totale.toDb() << m.Totale.toDb() << data(m.Data);
    } else if (e.stornoAcquisto) {
        sql += QStringLiteral(", CoefM = COALESCE(CoefM, 0) - ?, PrezM = COALESCE(PrezM, 0) - ?");
        valori << q << m.Totale.toDb();
    }
    // CodArt is bound last, after any purchase values, to match the final marker.
    Esegui(sql + QStringLiteral(" WHERE Codice = ?"), valori << m.CodArt);
}

} // namespace

Money PercentoRegistro(double percento)
{
    // Turns a percentage into Money units: 22.5 becomes 22.5 times Money::Scala, rounded to the
    // nearest unit.
    return Money::fromUnits(std::llround(percento * Money::Scala));
}

const QStringList& TipiVendita()
{
    static const QStringList tipi = {
        "VENDITA", "SOSPESO", "PRENOTA", "AUTOCONSUMO", "NOTA DI CONSEGNA", "SCONTRINO", "DDT", "FATTURA IMMEDIATA",
        "PREVENTIVO", "PREVENTIVO RIP.", "FATTURA VENDITA", "FATTURA DIFFERITA", "FATTURA IVA AGEV.", "NOLEGGIO",
    };
    return tipi;
}

bool TipoVendita(const QString& tipo)
{
    return TipiVendita().contains(tipo);
}

bool TipoResoCliente(const QString& tipo)
{
    return tipo == QStringLiteral("RESO") || tipo == QStringLiteral("NOTA DI CREDITO");
}

const QString TipoRettificaCarico = QStringLiteral("RETTIFICA CARICO");
const QString TipoRettificaScarico = QStringLiteral("RETTIFICA SCARICO");

EffettoStock EffettoDi(const QString& tipo)
{
    // variant code, then Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF, and whether the purchase value follows
    static const QHash<QString, EffettoStock> effetti = {
        {"VENDITA", {"V", -1, 0, 1, 0, 0, 0, false}},
        {"SOSPESO", {"V", -1, 0, 1, 0, 0, 0, false}},
        {"PRENOTA", {"V", -1, 0, 1, 0, 0, 0, false}},
        {"AUTOCONSUMO", {"V", -1, 0, 1, 0, 0, 0, false}},
        {"RESO", {"R", 1, 0, -1, 0, 1, 0, false}},
        {"ACQUISTO", {"A", 1, 1, 0, 0, 0, 0, true}},
        // What is ordered waits on the orders warehouse until it arrives.
        {"ORDINE", {"A", 0, 0, 0, 1, 0, 0, false}},
        {"RESO ACQUISTI", {"RA", -1, -1, 0, 0, 0, 1, false}},
        {"MERCE DIFETTOSA", {"RA", -1, -1, 0, 0, 0, 0, false}},
        // Goods passing between two stores: they leave one column for the other, the article
        // keeps the stock it had.
        {"SPOSTA", {"RA", 0, 0, 0, 0, 0, 0, false, false, "A"}},
        // Pieces found or missing at a count: stock only, nothing bought or sold.
        {TipoRettificaCarico, {"A", 1, 0, 0, 0, 0, 0, false}},
        {TipoRettificaScarico, {"RA", -1, 0, 0, 0, 0, 0, false}},
    };
    // A type missing from the table gets a default-constructed EffettoStock.
    return effetti.value(tipo);
}

EffettoStock EffettoRegistrato(const QString& tipo)
{
    const EffettoStock e = EffettoDi(tipo);
    // A type that has its own entry in the table keeps it; only the other types are matched to a
    // sale or a customer return.
    if (!e.variante.isEmpty() || e.Qta || e.QtaO || e.valoreAcquisto)
        return e;
    // Deferred invoices and rental bills bill goods that delivery notes already took, or none:
    // they move no stock, and their rows stand for no movement either.
    if (tipo == QStringLiteral("FATTURA DIFFERITA") || tipo == QStringLiteral("NOLEGGIO"))
        return e;
    if (TipoVendita(tipo))
        return EffettoDi(QStringLiteral("VENDITA"));
    if (TipoResoCliente(tipo))
        return EffettoDi(QStringLiteral("RESO"));
    return e;
}

EffettoStock EffettoRegistrato(const QString& tipo, int arrivi)
{
    if (arrivi == 0 || tipo != QStringLiteral("ACQUISTO"))
        return EffettoRegistrato(tipo);
    // The purchase is booked when its goods leave the orders warehouse for a store, and given
    // back when they return there; the goods themselves pass from one column to the other.
    EffettoStock e = EffettoDi(tipo);
    e.variante = QStringLiteral("RA");
    e.varianteDestinazione = QStringLiteral("A");
    // A negative Arrivi flips the stock and purchase counts and swaps the purchase value for its
    // reversal, so aggiornaContatori subtracts the quantity and the total from CoefM and PrezM.
    if (arrivi < 0) {
        e.Qta = -e.Qta;
        e.QtaA = -e.QtaA;
        e.valoreAcquisto = false;
        e.stornoAcquisto = true;
    }
    return e;
}

EffettoStock EffettoDocumento(const QString& tipo, bool fornitore)
{
    EffettoStock e = EffettoRegistrato(tipo);
    // For a supplier document, the units a sale would count as sold count as supplier returns: a
    // DDT of 2 adds 2 to QtaRF instead of QtaV.
    if (fornitore && e.QtaV) {
        e.QtaRF = e.QtaV;
        e.QtaV = 0;
    }
    return e;
}

EffettoStock EffettoRegistrato(const Movimento& m)
{
    const QString tipo = m.Tipo.trimmed();
    // A DDT whose number ends in "/DF" is handled as a supplier document.
    if (tipo == QStringLiteral("DDT") && m.NR.trimmed().endsWith(QStringLiteral("/DF")))
        return EffettoDocumento(tipo, true);
    EffettoStock e = EffettoRegistrato(tipo, m.Arrivi);
    // What waits in the orders warehouse is on order, not in stock: counted there, it is an order.
    if ((tipo == TipoRettificaCarico || tipo == TipoRettificaScarico) && !ContaNellaGiacenza(m.OrigPV, sessione().MagazzinoOrdini))
        std::swap(e.Qta, e.QtaO);
    return e;
}

EffettoStock Inverso(EffettoStock e)
{
    // Codes missing from the map, including an empty code, become empty, so an effect with no
    // destination still has none.
    static const QHash<QString, QString> variante = {{"V", "R"}, {"R", "V"}, {"A", "RA"}, {"RA", "A"}};
    e.variante = variante.value(e.variante);
    e.varianteDestinazione = variante.value(e.varianteDestinazione);
    for (int* conto : {&e.Qta, &e.QtaA, &e.QtaV, &e.QtaO, &e.QtaRB, &e.QtaRF})
        *conto = -*conto;
    // Giving back a purchase that was itself given back books it again.
    std::swap(e.stornoAcquisto, e.valoreAcquisto);
    return e;
}

std::optional<int> MagazzinoDelMovimento(const QString& tipo, const QString& origPV)
{
    // An ORDINE lands on the orders warehouse set in the session; every other type lands on the
    // row's origin store.
    return NumeroMagazzino(tipo == QStringLiteral("ORDINE") ? sessione().MagazzinoOrdini : origPV);
}

Money TotalePerUnita(Money prezzo, int qta, double sconto)
{
    // With no discount, the total is price times quantity, unrounded.
    const Money lordo = prezzo * qta;
    if (sconto == 0)
        return lordo;
    if (qta == 0)
        return {};
    // With a discount, the unit price is rounded to two decimals and the rounded discount is taken
    // from it before multiplying by the quantity; a net at or below zero gives zero.
    const Money unitario = prezzo.rounded(2);
    const Money netto = unitario - unitario.percentRounded(sconto, 2);
    return netto > Money() ? netto * qta : Money();
}

qlonglong NuovoNrMov()
{
    return IncrementaContatore(QStringLiteral("NRMOV"), QStringLiteral("NumRCL"));
}

qlonglong RegistraMovimento(const Movimento& m)
{
    // Uses the bare type table, without the refinements of EffettoRegistrato.
    return RegistraMovimento(m, EffettoDi(m.Tipo));
}

qlonglong RegistraMovimento(const Movimento& m, const EffettoStock& e)
{
    // The row is written only after the goods have moved, and conferma is reached only when both
    // steps return.
    Transazione t;
    MuoviMerce(m, e);
    const qlonglong id = ScriviMovimento(m);
    t.conferma();
    return id;
}

void MuoviMerce(const Movimento& m, const EffettoStock& e)
{
    aggiornaContatori(m, e);
    // Variant stock moves only for lines with a size and a warehouse that resolves; other lines
    // change only the anag counters.
    if (!m.Tgl.trimmed().isEmpty() && !e.variante.isEmpty())
        if (const auto magazzino = MagazzinoDelMovimento(m.Tipo, m.OrigPV))
            MuoviGiacenza(QString::number(m.CodBarre), m.Qta, e.variante, *magazzino);
    // The second move, used for transfers and arrivals, puts the goods on the destination column
    // of the store named by PuntoV.
    if (!m.Tgl.trimmed().isEmpty() && !e.varianteDestinazione.isEmpty())
        if (const auto destinazione = NumeroMagazzino(m.PuntoV))
            MuoviGiacenza(QString::number(m.CodBarre), m.Qta, e.varianteDestinazione, *destinazione);
}

namespace {

Campi campiMovimento(const Movimento& m)
{
    // These names also serve as the bulk insert's column list; desc is quoted as a column name.
    return {
        {"NR", m.NR}, {"Data", data(m.Data)}, {"orario", m.orario}, {"AMPM", m.AMPM}, {"Tipo", m.Tipo},
        {"Cliente", m.Cliente}, {"CodArt", m.CodArt}, {"CodBarre", m.CodBarre}, {"\"desc\"", m.Desc},
        {"Tgl", m.Tgl}, {"Clr", m.Clr}, {"Stag", m.Stag}, {"Qta", m.Qta}, {"Prezzo", m.Prezzo.toDb()},
        {"Sconto", m.Sconto.toDb()}, {"Totale", m.Totale.toDb()}, {"AIva", m.AIva}, {"Acconto", m.Acconto.toDb()},
        {"Contanti", m.Contanti.toDb()}, {"Abbuono", m.Abbuono.toDb()}, {"Pos", m.Pos.toDb()},
        {"Sospeso", m.Sospeso.toDb()}, {"Entrate", m.Entrate.toDb()}, {"Uscite", m.Uscite.toDb()},
        {"Oper", m.Oper}, {"Forn", m.Forn}, {"Marca", m.Marca}, {"Categ", m.Categ}, {"Colloc", m.Colloc},
        {"RepRg", m.RepRg}, {"TabTag", m.TabTag}, {"Prenot", m.Prenot}, {"Prenote", m.Prenote},
        {"Telnote", m.Telnote}, {"DtPag", data(m.DtPag)}, {"Promoz", m.Promoz}, {"RigSco", m.RigSco},
        {"BW", m.BW}, {"Blocco", m.Blocco}, {"Arrivi", m.Arrivi}, {"PuntoV", m.PuntoV}, {"OrigPV", m.OrigPV},
    };
}

} // namespace

qlonglong ScriviMovimento(const Movimento& m)
{
    return Inserisci(QStringLiteral("movimenti"), campiMovimento(m));
}

void ScriviMovimenti(const QList<Movimento>& righe)
{
    if (righe.isEmpty())
        return;
    QStringList colonne;
    // The column list is taken once, from the first row, because every row yields the same names
    // in the same order.
    for (const auto& campo : campiMovimento(righe.first()))
        colonne << campo.first;
    InserimentoMultiplo inserimento(QStringLiteral("movimenti"), colonne);
    for (const Movimento& m : righe) {
        QVariantList valori;
        for (const auto& campo : campiMovimento(m))
            valori << campo.second;
        inserimento.aggiungi(valori);
    }
    inserimento.svuota();
}

// Shared by the voucher statements, so they take a voucher's rows in the same order: date, then
// time, then ID.
const QString RigheBuonoInOrdine = QStringLiteral("FROM movimenti WHERE Tipo = ? AND NR = ? ORDER BY Data, orario, ID");

void SpendiBuono(const QString& tipo, const QString& numero, Money usato, const QDate& data, const QString& siglaPV)
{
    // Only the first row of that voucher in that order takes the amount. Acconto grows by the
    // amount spent, and the payment date and store are overwritten; the values bind in the order
    // amount, date, store, type, number.
    Esegui(QStringLiteral("UPDATE movimenti SET Acconto = COALESCE(Acconto, 0) + ?, DtPag = ?, PuntoV = ? WHERE ID = "
                          "(SELECT ID ") + RigheBuonoInOrdine + QStringLiteral(" LIMIT 1)"),
           {usato.toDb(), data.toString(Qt::ISODate), siglaPV, tipo, numero});
}

void EliminaRegistrazioni(const QString& tipo, const QStringList& numeri)
{
    // Returning here avoids building an empty "IN ()" list.
    if (numeri.isEmpty())
        return;
    QVariantList valori;
    for (const QString& n : numeri)
        valori << n;
    // One marker per number: three numbers give "?,?,?".
    const QString segni = QStringLiteral("?,").repeated(int(numeri.size())).chopped(1);
    Esegui(QStringLiteral("DELETE FROM movimenti WHERE NR IN (%1) AND Tipo = ?").arg(segni), valori << tipo);
}
