#include "stock/AnnullaMovimento.h"

#include "core/Testo.h"
#include "db/Database.h"
#include "stock/CercaMovimenti.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool articoloEsiste(const QString& codice)
{
    return PrimaRiga(QStringLiteral("SELECT 1 FROM anag WHERE Codice = ?"), {codice}).has_value();
}

// A transfer's rows: between two stores, and out of or back into the orders warehouse.
bool diSpostamento(const Movimento& m)
{
    return m.Tipo.trimmed() == QStringLiteral("SPOSTA") || (m.Tipo.trimmed() == QStringLiteral("ACQUISTO") && m.Arrivi != 0);
}

// The journal row written beside the register row: same article, variant, quantity, warehouses
// and time. The latest such goes, one for one.
void eliminaDalGiornale(const Movimento& m)
{
    Esegui(QStringLiteral("DELETE FROM Spostamenti WHERE ID = (SELECT MAX(ID) FROM Spostamenti WHERE Codice = ? AND CodBarre = ? "
                          "AND Qta = ? AND MagOrigine = ? AND MagDestinazione = ? AND Ora = ?)"),
           {m.CodArt, QString::number(m.CodBarre), m.Qta, m.OrigPV, m.PuntoV, m.orario});
}

bool annulla(const Movimento& riga)
{
    // Deleted first: a second workstation undoing the same row waits here, then finds it gone
    // and changes nothing.
    if (Esegui(QStringLiteral("DELETE FROM movimenti WHERE ID = ?"), {riga.ID}).numRowsAffected() == 0)
        return false;
    const QString codice = riga.CodArt.trimmed();
    if (!codice.isEmpty() && codice != QStringLiteral("!") && articoloEsiste(riga.CodArt))
        MuoviMerce(riga, EffettoAnnullamento(riga));
    if (diSpostamento(riga))
        eliminaDalGiornale(riga);
    return true;
}

// The rows still there, in the order the tills lock articles and variants (article code, then
// barcode): a deletion and a sale sharing articles wait for each other instead of deadlocking.
QList<Movimento> righeInOrdine(const QList<qlonglong>& id)
{
    QList<Movimento> righe = LeggiMovimenti(id);
    std::stable_sort(righe.begin(), righe.end(),
                     [](const Movimento& a, const Movimento& b) { return std::tie(a.CodArt, a.CodBarre) < std::tie(b.CodArt, b.CodBarre); });
    return righe;
}

Annullamento annullaTutte(const QList<qlonglong>& id)
{
    Transazione t;
    Annullamento esito;
    const QList<Movimento> righe = righeInOrdine(id);
    for (const Movimento& m : righe) {
        const QString documento = DocumentoDelMovimento(m);
        if (!documento.isEmpty())
            return {EsitoAnnullamento::DiUnDocumento, 0, documento};
    }
    for (const Movimento& m : righe)
        esito.annullati += annulla(m) ? 1 : 0;
    t.conferma();
    if (esito.annullati == 0 && !id.isEmpty())
        esito.esito = EsitoAnnullamento::GiaEliminato;
    return esito;
}

} // namespace

const QString AvvisoEliminazioneInterrotta =
    QStringLiteral("L'ELIMINAZIONE SI E' SCONTRATA DUE VOLTE CON UNA VENDITA IN CORSO SUGLI STESSI ARTICOLI: NULLA E' STATO ELIMINATO, RIPROVARE");

QString AvvisoMovimentoDiDocumento(const QString& documento)
{
    return QStringLiteral("IL MOVIMENTO APPARTIENE AL DOCUMENTO %1: SI CORREGGE O SI ELIMINA DAL DOCUMENTO, NON DA QUI").arg(documento);
}

QString DocumentoDelMovimento(const Movimento& m)
{
    // A document numbers its rows "number/code" and writes them with its own kind (Tipo).
    static const QRegularExpression riferimento(QStringLiteral(R"(^(\d{1,18})/[A-Z]{2}$)"));
    const auto trovato = riferimento.match(m.NR.trimmed());
    if (!trovato.hasMatch() || m.Tipo.trimmed().isEmpty())
        return {};
    const auto r = PrimaRiga(QStringLiteral("SELECT NrDoc, DatDoc FROM IntRic WHERE Tipo = ? AND NrDoc = ? ORDER BY ID DESC LIMIT 1"),
                             {m.Tipo.trimmed(), trovato.captured(1).toLongLong()});
    if (!r)
        return {};
    const QDate data = LeggiData(r->value(1));
    return QStringLiteral("%1 %2%3").arg(m.Tipo.trimmed(), m.NR.trimmed(),
                                         data.isValid() ? QStringLiteral(" DEL ") + data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

EffettoStock EffettoAnnullamento(const Movimento& m)
{
    // A reservation being collected was a "PRENOTA" when it took the goods out.
    if (m.Tipo.trimmed() == QStringLiteral("EVADI"))
        return Inverso(EffettoDi(QStringLiteral("PRENOTA")));
    return Inverso(EffettoRegistrato(m));
}

Annullamento AnnullaMovimento(qlonglong id)
{
    return AnnullaMovimenti({id});
}

Annullamento AnnullaMovimenti(const QList<qlonglong>& id)
{
    try {
        return RiprovaSeStallo([&] { return annullaTutte(id); });
    } catch (const ErroreDatabase& e) {
        if (e.stallo())
            throw ErroreDatabase(AvvisoEliminazioneInterrotta, e.codice);
        throw;
    }
}

int RicalcolaTotali(QList<Movimento>& righe)
{
    Transazione t;
    QList<std::pair<qsizetype, Money>> nuovi;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const Movimento& m = righe[i];
        // Payments, deposits and tickets carry their amount in Totale with no quantity behind it.
        if (m.Qta == 0)
            continue;
        const Money totale = TotalePerUnita(m.Prezzo, m.Qta, m.Sconto.units() / 10000.0);
        if (totale == m.Totale)
            continue;
        Esegui(QStringLiteral("UPDATE movimenti SET Totale = ? WHERE ID = ?"), {totale.toDb(), m.ID});
        nuovi << std::pair{i, totale};
    }
    t.conferma();
    // The rows in hand follow the database only once it has them all.
    for (const auto& [i, totale] : nuovi)
        righe[i].Totale = totale;
    return int(nuovi.size());
}

int RicalcolaTotali(const QList<qlonglong>& id)
{
    constexpr qsizetype Blocco = 500;
    Transazione t;
    int cambiate = 0;
    for (qsizetype inizio = 0; inizio < id.size(); inizio += Blocco) {
        QList<Movimento> righe = LeggiMovimenti(id.mid(inizio, Blocco));
        cambiate += RicalcolaTotali(righe);
    }
    t.conferma();
    return cambiate;
}
