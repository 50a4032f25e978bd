#include "stock/AnnullaMovimento.h"

#include "db/Database.h"
#include "stock/CercaMovimenti.h"

namespace {

bool articoloEsiste(const QString& codice)
{
    return PrimaRiga(QStringLiteral("SELECT 1 FROM anag WHERE Codice = ?"), {codice}).has_value();
}

bool annulla(qlonglong id)
{
    const std::optional<Movimento> riga = LeggiMovimento(id);
    // Deleted first: a second workstation undoing the same row waits here, then finds it gone
    // and changes nothing.
    if (!riga || Esegui(QStringLiteral("DELETE FROM movimenti WHERE ID = ?"), {id}).numRowsAffected() == 0)
        return false;
    const QString codice = riga->CodArt.trimmed();
    if (!codice.isEmpty() && codice != QStringLiteral("!") && articoloEsiste(riga->CodArt))
        MuoviMerce(*riga, riga->Arrivi ? Inverso(EffettoRegistrato(riga->Tipo, riga->Arrivi)) : EffettoAnnullamento(riga->Tipo));
    return true;
}

} // namespace

EffettoStock EffettoAnnullamento(const QString& tipo)
{
    static const QStringList senzaEffetto = {"FATTURA DIFFERITA", "NOLEGGIO"};
    if (senzaEffetto.contains(tipo))
        return {};
    const EffettoStock posato = EffettoRegistrato(tipo);
    // Rows that post nothing of their own (reservations being collected) took goods out.
    return Inverso(posato.variante.isEmpty() ? EffettoDi(QStringLiteral("VENDITA")) : posato);
}

bool AnnullaMovimento(qlonglong id)
{
    Transazione t;
    const bool annullato = annulla(id);
    t.conferma();
    return annullato;
}

int AnnullaMovimenti(const QList<qlonglong>& id)
{
    Transazione t;
    int annullati = 0;
    for (const qlonglong uno : id)
        annullati += annulla(uno) ? 1 : 0;
    t.conferma();
    return annullati;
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
