/*
 * Converts between rows of the anag table and the Articolo struct, and reads, copies, saves and
 * deletes articles. articoloDa reads every column, while colonneModificabili lists only the
 * editable ones; both walk the same column-name arrays, so reads and writes use the same names.
 * Saving trims the texts, stamps the session's point of sale, then hands the columns to
 * ScriviArticolo. ScriviArticolo updates by CodBarre or inserts a new row in one transaction, and
 * reports a code clash as CodiceEsistente. The remaining functions adjust one stock cell, clear
 * size/colour rows, total the Spostamenti quantities and reprice the whole table by reading
 * everything before writing anything.
 */
#include "stock/SchedaArticolo.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "db/Scansione.h"
#include "stock/Articoli.h"
#include "stock/Magazzini.h"
#include "stock/Rettifica.h"

#include <algorithm>

namespace {

// Entry k of each four-entry array names the column of price list k+1, so one index k walks
// supplier, mark-up, net, gross and discount together.
const std::array<QString, 4> ColonneFornitore = {"F1", "F2", "F3", "F4"};
const std::array<QString, 4> ColonneRicarico = {"RS1", "RS2", "RS3", "RS4"};
const std::array<QString, 4> ColonneNetto = {"V1", "V2", "V3", "V4"};
const std::array<QString, 4> ColonneLordo = {"V1Iva", "V2Iva", "V3Iva", "V4Iva"};
const std::array<QString, 4> ColonneSconto = {"Sc1", "Sc2", "Sc3", "Sc4"};
const std::array<QString, 5> ColonneImmagine = {"IMG0", "IMG1", "IMG2", "IMG3", "IMG4"};

// What the article screen edits and saves: every column but the code, the barcode and the
// counters that postings change.
Campi colonneModificabili(const Articolo& a)
{
    // Codice is deliberately absent: ScriviArticolo puts it first. The order here becomes the
    // order of the SET assignments or inserted columns.
    Campi c = {
        {"CodAlt", a.CodAlt}, {"Descrizione", a.Descrizione}, {"UM", a.UM}, {"Marca", a.Marca},
        {"Categ", a.Categ}, {"TabTag", a.TabTag}, {"Stagione", a.Stagione}, {"UDB", a.UDB},
    };
    const PrezziArticolo& p = a.prezzi;
    for (std::size_t k = 0; k < 4; ++k)
        c.append({ColonneFornitore[k], a.F[k]});
    // Amounts go to the database through toDb and come back through Money::fromDb in articoloDa,
    // so both sides use the same stored form.
    c.append({{"Iva", p.Iva}, {"Acquisto", p.Acquisto.toDb()}, {"Cons", p.Cons.toDb()}, {"RicLis", p.RicLis},
              {"Sconto", p.Sconto}, {"TabSconti", p.TabSconti}});
    for (std::size_t k = 0; k < 4; ++k)
        c.append({{ColonneRicarico[k], p.RS[k]}, {ColonneNetto[k], p.V[k].toDb()}, {ColonneLordo[k], p.VIva[k].toDb()},
                  {ColonneSconto[k], p.Sc[k]}});
    c.append({{"Scorta", a.Scorta}, {"Colloc", a.Colloc}, {"RepRg", a.RepRg}, {"Note", a.Note},
              {"Matricola", a.Matricola ? 1 : 0}, {"PuntoV", a.PuntoV}});
    for (std::size_t k = 0; k < 5; ++k)
        c.append({ColonneImmagine[k], a.IMG[k]});
    return c;
}

// Unlike colonneModificabili, this also reads the key and the posting counters. A column that is
// absent or null yields an empty string or zero through QVariant's conversions.
Articolo articoloDa(const QSqlRecord& r)
{
    const auto testo = [&](const QString& colonna) { return r.value(colonna).toString(); };
    const auto intero = [&](const QString& colonna) { return r.value(colonna).toInt(); };
    const auto reale = [&](const QString& colonna) { return r.value(colonna).toDouble(); };
    const auto importo = [&](const QString& colonna) { return Money::fromDb(r.value(colonna)); };
    Articolo a;
    // A CodBarre of zero is what ScriviArticolo takes as "no row yet" and answers with an insert.
    a.CodBarre = r.value(QStringLiteral("CodBarre")).toLongLong();
    a.Codice = testo("Codice");
    a.CodAlt = testo("CodAlt");
    a.Descrizione = testo("Descrizione");
    a.UM = testo("UM");
    a.Marca = testo("Marca");
    a.Categ = testo("Categ");
    a.TabTag = testo("TabTag");
    a.Stagione = testo("Stagione");
    a.UDB = testo("UDB");
    PrezziArticolo& p = a.prezzi;
    p.Iva = reale("Iva");
    p.Acquisto = importo("Acquisto");
    p.Cons = importo("Cons");
    p.RicLis = reale("RicLis");
    p.Sconto = reale("Sconto");
    p.TabSconti = testo("TabSconti");
    for (std::size_t k = 0; k < 4; ++k) {
        a.F[k] = testo(ColonneFornitore[k]);
        p.RS[k] = reale(ColonneRicarico[k]);
        p.V[k] = importo(ColonneNetto[k]);
        p.VIva[k] = importo(ColonneLordo[k]);
        p.Sc[k] = reale(ColonneSconto[k]);
    }
    a.Scorta = intero("Scorta");
    a.Colloc = testo("Colloc");
    a.RepRg = testo("RepRg");
    a.Note = testo("Note");
    a.Matricola = intero("Matricola") != 0;
    a.PuntoV = testo("PuntoV");
    for (std::size_t k = 0; k < 5; ++k)
        a.IMG[k] = testo(ColonneImmagine[k]);
    a.Qta = intero("Qta");
    a.QtaA = intero("QtaA");
    a.QtaV = intero("QtaV");
    a.QtaO = intero("QtaO");
    a.QtaRB = intero("QtaRB");
    a.QtaRF = intero("QtaRF");
    a.QtaG = intero("QtaG");
    a.QtaN = intero("QtaN");
    a.PrezM = importo("PrezM");
    a.CoefM = reale("CoefM");
    a.DtUC = LeggiData(r.value(QStringLiteral("DtUC")));
    return a;
}

// Clears exactly the fields that postings maintain and colonneModificabili never writes, so a
// fresh row shows no stock, average price or last-load date.
void azzeraContatori(Articolo& a)
{
    a.Qta = a.QtaA = a.QtaV = a.QtaO = a.QtaRB = a.QtaRF = a.QtaG = a.QtaN = 0;
    a.PrezM = Money();
    a.CoefM = 0;
    a.DtUC = QDate();
}

// Trimming before saving makes " A1 " and "A1" the same code for the duplicate check.
void pulisciTesti(Articolo& a)
{
    for (QString* t : {&a.Codice, &a.CodAlt, &a.Descrizione, &a.UM, &a.Marca, &a.Categ, &a.TabTag, &a.Stagione, &a.UDB,
                       &a.prezzi.TabSconti, &a.Colloc, &a.RepRg, &a.Note, &a.PuntoV})
        *t = t->trimmed();
    for (QString& t : a.F)
        t = t.trimmed();
    for (QString& t : a.IMG)
        t = t.trimmed();
}

// Another workstation saved the same code between our check and our write: the unique key on
// the code refuses it (SQLSTATE 23505 on the server, SQLITE_CONSTRAINT_UNIQUE embedded).
bool codiceDoppio(const ErroreDatabase& e)
{
    static const QStringList codici = {"23505", "2067"};
    return codici.contains(e.codice);
}

} // namespace

std::optional<Articolo> LeggiArticolo(const QString& codice)
{
    const auto riga = PrimaRiga(QStringLiteral("SELECT * FROM anag WHERE Codice = ?"), {codice});
    if (!riga)
        return std::nullopt;
    return articoloDa(*riga);
}

// With CodBarre at 0 the next save inserts a new row. With Codice empty that save returns
// CodiceVuoto until the user types a code.
Articolo DuplicaArticolo(const Articolo& a)
{
    Articolo copia = a;
    copia.CodBarre = 0;
    copia.Codice.clear();
    copia.CodAlt.clear();
    azzeraContatori(copia);
    return copia;
}

// The code check, the update-or-insert and the commit happen in one transaction. The caller's
// codBarre changes only after conferma succeeds.
EsitoSalvaArticolo ScriviArticolo(qlonglong& codBarre, const QString& codice, const QList<std::pair<QString, QVariant>>& colonne)
{
    if (codice.isEmpty())
        return EsitoSalvaArticolo::CodiceVuoto;
    Campi campi = {{QStringLiteral("Codice"), codice}};
    campi.append(colonne);
    try {
        Transazione t;
        // Excluding CodBarre = codBarre stops a row being updated from clashing with its own code.
        // For a new article (codBarre 0), any row whose CodBarre is not 0 counts as a clash.
        if (Valore(QStringLiteral("SELECT 1 FROM anag WHERE Codice = ? AND CodBarre <> ?"), {codice, codBarre}).isValid())
            return EsitoSalvaArticolo::CodiceEsistente;
        qlonglong scritto = codBarre;
        bool aggiornato = false;
        if (codBarre != 0) {
            QStringList assegna;
            QVariantList valori;
            for (const auto& [colonna, valore] : campi) {
                assegna << colonna + QStringLiteral(" = ?");
                valori << valore;
            }
            aggiornato = Esegui(QStringLiteral("UPDATE anag SET %1 WHERE CodBarre = ?").arg(assegna.join(QStringLiteral(", "))),
                                valori << codBarre).numRowsAffected() > 0;
        }
        // An update that touches no rows means the row has gone since it was read. The article is
        // then inserted again and gets a new CodBarre, which SalvaArticolo detects by comparison.
        if (!aggiornato)
            scritto = InserisciArticoloConCodiceBarre(campi);
        t.conferma();
        codBarre = scritto;
        return EsitoSalvaArticolo::Salvato;
    } catch (const ErroreDatabase& e) {
        if (codiceDoppio(e))
            return EsitoSalvaArticolo::CodiceEsistente;
        throw;
    }
}

EsitoSalvaArticolo SalvaArticolo(Articolo& a)
{
    pulisciTesti(a);
    // The point of sale always comes from the session, whatever the screen held.
    a.PuntoV = sessione().SiglaPV.trimmed();
    const qlonglong prima = a.CodBarre;
    const EsitoSalvaArticolo esito = ScriviArticolo(a.CodBarre, a.Codice, colonneModificabili(a));
    // A new row, or one inserted again, starts with no stock.
    if (esito == EsitoSalvaArticolo::Salvato && a.CodBarre != prima)
        azzeraContatori(a);
    return esito;
}

EsitoEliminaArticolo EliminaArticolo(const QString& codice)
{
    Transazione t;
    // The stock test sits in the delete itself, so a sale posted meanwhile keeps the article.
    if (Esegui(QStringLiteral("DELETE FROM anag WHERE Codice = ? AND COALESCE(Qta, 0) <= 0"), {codice}).numRowsAffected() == 0)
        return EsisteArticolo(codice) ? EsitoEliminaArticolo::ConEsistenza : EsitoEliminaArticolo::NonTrovato;
    // Size/colour rows go only once the article row has gone, in the same transaction.
    Esegui(QStringLiteral("DELETE FROM TabTag WHERE Codice = ?"), {codice});
    t.conferma();
    return EsitoEliminaArticolo::Eliminato;
}

void ImpostaQtaN(const QString& codice, int quantita)
{
    Esegui(QStringLiteral("UPDATE anag SET QtaN = ? WHERE Codice = ?"), {quantita, codice});
}

// The transaction is opened inside the lambda, so each attempt by RiprovaSeStallo starts a fresh
// one. A zero barcode from CreaVariante returns 0 without committing.
int ImpostaGiacenzaArticolo(const CellaGiacenza& cella, int quantita, const ContestoRettifica& contesto)
{
    return RiprovaSeStallo([&] {
        Transazione t;
        const qlonglong barcode = CreaVariante(cella.codice, cella.taglia, cella.descrizioneTaglia, cella.colore, cella.descrizioneColore);
        if (barcode == 0)
            return 0;
        const int qta = RettificaGiacenze(cella.codice, {GiacenzaContata{barcode, cella.magazzino, quantita}}, contesto);
        t.conferma();
        return qta;
    });
}

int EliminaTaglieColori(const QString& codice)
{
    return Esegui(QStringLiteral("DELETE FROM TabTag WHERE Codice = ?"), {codice}).numRowsAffected();
}

// All codes are collected before any delete, so the query is not scanned while rows change. The
// return value is the total number of TabTag rows removed.
int PulisciTaglieColori()
{
    Transazione t;
    QStringList codici;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT Codice FROM TROVA_ARTICOLO ORDER BY Codice")); q.next();)
        codici << q.value(0).toString();
    int eliminate = 0;
    for (const QString& codice : codici)
        eliminate += EliminaTaglieColori(codice);
    t.conferma();
    return eliminate;
}

// Columns read by position: 0 CodBarre, 1 Iva, 2–4 Acquisto/Cons/RicLis, 5–8 V1..V4, 9–12
// V1Iva..V4Iva, 13–16 RS1..RS4. For list 3 (k=2) that gives V3 at 7, V3Iva at 11 and RS3 at 15.
int RicalcolaPrezziArticoli(bool usaArrotonda)
{
    // The columns the recalculation reads, in this order, and the ones it writes.
    const QString lettura = QStringLiteral("SELECT CodBarre, Iva, Acquisto, Cons, RicLis, V1, V2, V3, V4, "
                                           "V1Iva, V2Iva, V3Iva, V4Iva, RS1, RS2, RS3, RS4 FROM anag ORDER BY Codice");
    // The order is RicLis, then V1Iva, RS1, V2Iva, RS2 and so on; the values built per row follow
    // that same order. The net prices V1..V4 are read but never written back.
    QStringList scritte = {QStringLiteral("RicLis")};
    for (std::size_t k = 0; k < 4; ++k)
        scritte << ColonneLordo[k] << ColonneRicarico[k];

    Transazione t;
    // Read first, then write: the table is not changed under a scan that is still running.
    QList<std::pair<qlonglong, QVariantList>> nuovi;
    Scorri(lettura, {}, [&](const Riga& r) {
        PrezziArticolo p;
        p.Iva = r.testo(1).toDouble();
        p.Acquisto = Money::fromUnits(r.intero(2));
        p.Cons = Money::fromUnits(r.intero(3));
        p.RicLis = r.testo(4).toDouble();
        for (int k = 0; k < 4; ++k) {
            p.V[std::size_t(k)] = Money::fromUnits(r.intero(5 + k));
            p.VIva[std::size_t(k)] = Money::fromUnits(r.intero(9 + k));
            p.RS[std::size_t(k)] = r.testo(13 + k).toDouble();
        }
        const PrezziArticolo prima = p;
        RicalcolaDaPercentuali(p, usaArrotonda);
        // Rows whose RicLis, gross prices and mark-ups all stay the same are skipped. The result
        // therefore counts only articles that actually changed.
        if (p.RicLis == prima.RicLis && p.VIva == prima.VIva && p.RS == prima.RS)
            return;
        QVariantList valori = {p.RicLis};
        for (std::size_t k = 0; k < 4; ++k)
            valori << p.VIva[k].toDb() << p.RS[k];
        nuovi.append({r.intero(0), valori});
    });
    // concludi is called before t.conferma, inside the same transaction as the read.
    AggiornamentoMultiplo aggiorna(QStringLiteral("anag"), QStringLiteral("CodBarre"), scritte);
    for (const auto& [codBarre, valori] : nuovi)
        aggiorna.aggiungi(codBarre, valori);
    aggiorna.concludi();
    t.conferma();
    return int(nuovi.size());
}

// COALESCE turns "no movements" into 0 rather than NULL.
qlonglong TotaleSpostamenti(const QString& codice)
{
    return Valore(QStringLiteral("SELECT COALESCE(SUM(Qta), 0) FROM Spostamenti WHERE Codice = ?"), {codice}).toLongLong();
}

// Public entry to the row conversion, for callers that already hold an anag record.
Articolo ArticoloDaRiga(const QSqlRecord& riga)
{
    return articoloDa(riga);
}
