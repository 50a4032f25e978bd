/*
 * Keeps the label settings in the ETICHETTE section of the ini file, builds label rows from
 * article records, and maintains table etic. Rows can be read back in ID order, added one at a
 * time, or added in bulk from a stock grid row or from a goods document. They can also be deleted
 * singly or all at once. Bulk adds open a Transazione and call conferma only after the loop has
 * inserted every row.
 */
#include "labels/Etichette.h"

#include "core/Ini.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "stock/CercaMovimenti.h"

#include <array>
#include <cmath>

namespace {

// One section name, shared by reading and writing.
const QString Sezione = QStringLiteral("ETICHETTE");

// An ini key paired with a pointer to the bool it fills, so read and write loop over the same
// table.
struct Chiave {
    const char* nome;
    bool ImpostazioniEtichette::*campo;
};

// The yes/no keys in the order the screen lists them; "Listino" is the number before them.
const std::array<Chiave, 7> Chiavi = {{
    {"Prezzo in etichetta", &ImpostazioniEtichette::prezzoInEtichetta},
    {"Prezzo Cammuffato", &ImpostazioniEtichette::prezzoCamuffato},
    {"Stagione in etichetta", &ImpostazioniEtichette::stagione},
    {"Stampa Listino Barrato", &ImpostazioniEtichette::listinoBarrato},
    {"Stampa Intestazione", &ImpostazioniEtichette::intestazione},
    {"Stampa Fornitore", &ImpostazioniEtichette::fornitore},
    {"Sconto in etichetta", &ImpostazioniEtichette::sconto},
}};

// Indexed by price options 0 to 3: option 0 is V1Iva, option 3 is V4Iva.
const std::array<const char*, 4> Listini = {"V1Iva", "V2Iva", "V3Iva", "V4Iva"};

// A text column read by name, passed through TestoPulito.
QString testo(const QSqlRecord& r, const char* campo)
{
    return TestoPulito(r.value(QString::fromLatin1(campo)));
}

Money importo(const QSqlRecord& r, const char* campo)
{
    return Money::fromDb(r.value(QString::fromLatin1(campo)));
}

// The etic columns AggiungiEtichetta writes. The row's id is not among them.
Campi campiDi(const RigaEtichetta& r)
{
    return {{QStringLiteral("Codice"), r.codice},   {QStringLiteral("NrEtic"), r.nrEtic},
            {QStringLiteral("CodBarre"), r.codBarre}, {QStringLiteral("CodAlt"), r.codAlt},
            {QStringLiteral("Descr"), r.descr},     {QStringLiteral("Listino"), r.listino.toDb()},
            {QStringLiteral("Prezzo"), r.prezzo.toDb()}, {QStringLiteral("Agg"), r.agg},
            {QStringLiteral("Camuf"), r.camuf},     {QStringLiteral("Stag"), r.stag},
            {QStringLiteral("Marca"), r.marca},     {QStringLiteral("Categ"), r.categ},
            {QStringLiteral("DesTag"), r.desTag},   {QStringLiteral("DesClr"), r.desClr},
            {QStringLiteral("Forn"), r.forn}};
}

} // namespace

ImpostazioniEtichette LeggiImpostazioniEtichette(const QString& fileIni)
{
    ImpostazioniEtichette i;
    // A missing or non-numeric key reads as 0 through toInt.
    const int listino = LeggiIni(fileIni, Sezione, QStringLiteral("Listino")).toInt();
    // Only 0 to OpzioneListino is kept: 7 or -1 becomes 0.
    i.listino = listino >= 0 && listino <= OpzioneListino ? listino : 0;
    for (const Chiave& c : Chiavi)
        i.*c.campo = LeggiIni(fileIni, Sezione, QString::fromLatin1(c.nome)).toInt() != 0;
    return i;
}

bool ScriviImpostazioniEtichette(const QString& fileIni, const ImpostazioniEtichette& impostazioni)
{
    bool scritto = ScriviIni(fileIni, Sezione, QStringLiteral("Listino"), QString::number(impostazioni.listino));
    // The write comes before && so every key is still written after an earlier failure. The result
    // turns false if any single write failed.
    for (const Chiave& c : Chiavi)
        scritto = ScriviIni(fileIni, Sezione, QString::fromLatin1(c.nome), impostazioni.*c.campo ? QStringLiteral("1") : QStringLiteral("0")) && scritto;
    return scritto;
}

QString Camuffato(Money acquisto, double iva, bool conIva)
{
    if (conIva) {
        // Units times (100 + VAT) / 100, divided by Scala, then truncated. The 1e-9 keeps a result
        // such as 60.9999999 (cost 50.00 at 22%) from dropping to 60 instead of 61.
        const qlonglong euro = std::trunc(double(acquisto.units()) * (100.0 + iva) / 100.0 / Money::Scala + 1e-9);
        return QString::number(euro);
    }
    // Integer division truncates toward zero: 37.80 gives 37.
    qlonglong euro = acquisto.units() / Money::Scala;
    if (euro % 2 != 0)
        euro += euro > 0 ? 1 : -1;
    return QString::number(euro);
}

QString BarcodeEtichetta(const QString& barcode)
{
    const QString t = barcode.trimmed();
    bool numero = false;
    const qlonglong n = t.toLongLong(&numero);
    // "123" becomes "000123" and "1234567" stays as it is. "-5", "AB12" and blank text are
    // returned trimmed but otherwise unchanged.
    return numero && n >= 0 ? QStringLiteral("%1").arg(n, 6, 10, QChar(u'0')) : t;
}

Money PrezzoEtichetta(const QSqlRecord& articolo, int listino, bool daCarico)
{
    // For the list-price option, goods-receipt rows take Cons and all other rows take V1Iva.
    if (listino == OpzioneListino)
        return daCarico ? importo(articolo, "Cons") : importo(articolo, "V1Iva");
    // An option outside 0 to 3 falls back to V1Iva.
    return importo(articolo, Listini[listino >= 0 && listino < 4 ? listino : 0]);
}

RigaEtichetta CampiArticolo(const QSqlRecord& articolo, int listino, bool camuffatoConIva)
{
    RigaEtichetta r;
    r.codice = testo(articolo, "Codice");
    r.descr = testo(articolo, "Descrizione");
    // The list price is always Cons, whatever the option.
    r.listino = importo(articolo, "Cons");
    r.codAlt = testo(articolo, "CodAlt");
    r.stag = testo(articolo, "Stagione");
    r.marca = testo(articolo, "Marca");
    r.categ = testo(articolo, "Categ");
    r.forn = testo(articolo, "F1");
    // Passes daCarico false, so the list-price option gives V1Iva here.
    r.prezzo = PrezzoEtichetta(articolo, listino, false);
    r.camuf = Camuffato(importo(articolo, "Acquisto"), articolo.value(QStringLiteral("Iva")).toDouble(), camuffatoConIva);
    r.codBarre = testo(articolo, "CodBarre");
    // The label count starts from the article's stock quantity.
    r.nrEtic = articolo.value(QStringLiteral("Qta")).toInt();
    return r;
}

std::optional<QSqlRecord> RigaArticolo(const QString& codice)
{
    // Only the first matching row is used.
    return PrimaRiga(QStringLiteral("SELECT * FROM anag WHERE Codice = ?"), {codice});
}

QList<RigaEtichetta> LeggiLayout()
{
    QList<RigaEtichetta> righe;
    // Columns are listed explicitly so the positional reads below match: ID is 0, NrEtic 2,
    // Listino 6, Prezzo 7.
    QSqlQuery q = Esegui(QStringLiteral("SELECT ID, Codice, NrEtic, CodBarre, CodAlt, Descr, Listino, Prezzo, Agg, Camuf, "
                                        "Stag, Marca, Categ, DesTag, DesClr, Forn FROM etic ORDER BY ID"));
    while (q.next()) {
        const QSqlRecord r = q.record();
        RigaEtichetta e;
        e.id = r.value(0).toLongLong();
        e.codice = testo(r, "Codice");
        e.nrEtic = r.value(2).toInt();
        e.codBarre = testo(r, "CodBarre");
        e.codAlt = testo(r, "CodAlt");
        e.descr = testo(r, "Descr");
        e.listino = Money::fromDb(r.value(6));
        e.prezzo = Money::fromDb(r.value(7));
        e.agg = testo(r, "Agg");
        e.camuf = testo(r, "Camuf");
        e.stag = testo(r, "Stag");
        e.marca = testo(r, "Marca");
        e.categ = testo(r, "Categ");
        e.desTag = testo(r, "DesTag");
        e.desClr = testo(r, "DesClr");
        e.forn = testo(r, "Forn");
        righe << e;
    }
    return righe;
}

qlonglong AggiungiEtichetta(const RigaEtichetta& riga)
{
    return Inserisci(QStringLiteral("etic"), campiDi(riga));
}

int AggiungiRigheColore(const TabellaGiacenze& tabella, int riga, const RigaEtichetta& campi)
{
    // A row outside the grid adds nothing and opens no transaction.
    if (riga < 0 || riga >= tabella.righe.size())
        return 0;
    const RigaGiacenze& rg = tabella.righe[riga];
    // Every insert of this grid row runs inside one transaction, confirmed after the loop.
    Transazione tx;
    int aggiunte = 0;
    for (int t = 0; t < rg.quantita.size(); ++t) {
        const qlonglong barcode = tabella.barcode(riga, t);
        // Sizes with no stock or no barcode are skipped, so the count can be lower than the number
        // of sizes.
        if (rg.quantita[t] <= 0 || barcode == 0)
            continue;
        RigaEtichetta r = campi;
        r.nrEtic = rg.quantita[t];
        // The grid barcode is padded to at least six digits.
        r.codBarre = BarcodeEtichetta(QString::number(barcode));
        // A size index beyond taglie gives an empty size name.
        r.desTag = tabella.taglie.value(t);
        r.desClr = rg.descrizioneColore;
        // The brand is cut to 16 characters on this path; goods-receipt rows keep 20.
        r.marca = r.marca.left(MarcaEtichetta);
        AggiungiEtichetta(r);
        ++aggiunte;
    }
    tx.conferma();
    return aggiunte;
}

int AggiungiDaCarico(const QString& documento, int listino, bool camuffatoConIva, const QString& rigaAggiunta)
{
    // A blank document number returns 0 without querying.
    if (documento.trimmed().isEmpty())
        return 0;
    CriteriMovimenti criteri;
    criteri.numero = documento;
    Transazione tx;
    // A transfer between stores leaves "SPOSTA" rows under its number; out of the orders
    // warehouse it leaves purchases: both are goods that arrived and want labels.
    QList<Movimento> movimenti;
    // The same criteria object is reused with only the type changed, so all ACQUISTO rows are
    // added before the SPOSTA rows.
    for (const QString& tipo : {QStringLiteral("ACQUISTO"), QStringLiteral("SPOSTA")}) {
        criteri.tipo = tipo;
        movimenti << CercaMovimenti(criteri);
    }
    for (const Movimento& m : movimenti) {
        // An unknown article code still adds a row; its article fields are read from an empty
        // record.
        const QSqlRecord articolo = RigaArticolo(m.CodArt).value_or(QSqlRecord());
        RigaEtichetta r;
        r.codice = m.CodArt;
        r.nrEtic = m.Qta;
        r.forn = testo(articolo, "F1");
        r.codBarre = BarcodeEtichetta(QString::number(m.CodBarre));
        r.codAlt = testo(articolo, "CodAlt");
        r.descr = m.Desc;
        r.listino = importo(articolo, "Cons");
        // daCarico true: with the list-price option the price is Cons, not V1Iva.
        r.prezzo = PrezzoEtichetta(articolo, listino, true);
        r.agg = rigaAggiunta;
        r.camuf = Camuffato(importo(articolo, "Acquisto"), articolo.value(QStringLiteral("Iva")).toDouble(), camuffatoConIva);
        r.stag = testo(articolo, "Stagione");
        r.marca = testo(articolo, "Marca").left(MarcaDaCarico);
        r.categ = testo(articolo, "Categ");
        r.desTag = m.Tgl;
        r.desClr = m.Clr;
        AggiungiEtichetta(r);
    }
    tx.conferma();
    // Each movement adds exactly one row, so the movement count is the number of rows added.
    return int(movimenti.size());
}

void EliminaEtichetta(qlonglong id)
{
    Esegui(QStringLiteral("DELETE FROM etic WHERE ID = ?"), {id});
}

void SvuotaLayout()
{
    // Deletes every row of the layout.
    Esegui(QStringLiteral("DELETE FROM etic"));
}
