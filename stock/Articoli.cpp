/*
 * Looks up and maintains articles (table anag) and their size and colour variants (TabTag) through
 * the database helpers Esegui, Valore and PrimaRiga. The lookups CaricaArticolo, CercaRigaArticolo
 * and CercaVariante record the codes they found in one static list. That list is stamped with the
 * connection's generation, and ArticoliTrovati returns it only while that generation still
 * matches. Articles and variants draw barcodes from one shared space: NuovoCodiceBarre reads the
 * highest number either table or its counters has reached, and CodiceBarreAssegnato moves both
 * tables' counters past a number once it is written, inside the same Transazione. Several stock
 * changes are single UPDATE statements, and EliminaColore checks its rows under locks, so
 * concurrent workstations change stock without reading it first.
 */
#include "stock/Articoli.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "stock/Magazzini.h"

namespace {

// Barcodes are whole numbers; any other text names no barcode.
std::optional<qlonglong> numeroBarcode(const QString& testo)
{
    // The text is trimmed first. More than 18 characters is refused because 18 digits always fit a
    // qlonglong while 19 may not. Signs and spaces fail the digit check, so no negative number
    // ever comes out.
    const QString t = testo.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t.toLongLong();
}

// Collects every record of the query into a list, with valori bound to the placeholders in order.
QList<QSqlRecord> righe(const QString& sql, const QVariantList& valori)
{
    QList<QSqlRecord> elenco;
    for (QSqlQuery q = Esegui(sql, valori); q.next();)
        elenco << q.record();
    return elenco;
}

// A limit of 0 or below adds no LIMIT clause. CercaRigaArticolo passes 2 only to tell one match
// from several.
QList<QSqlRecord> articoliPerCodice(const QString& codice, int limite = 0)
{
    const QString limitato = limite > 0 ? QStringLiteral(" LIMIT %1").arg(limite) : QString();
    return righe(QStringLiteral("SELECT * FROM anag WHERE Codice = ? ORDER BY Codice") + limitato, {codice});
}

// One ModelloContiene pattern is bound per column searched: one for Codice alone, three when
// CodAlt and Descrizione are added. This keeps the OR conditions and valori aligned.
QList<QSqlRecord> articoliCheContengono(const QString& testo, bool ancheAltriCampi, int limite = 0)
{
    QString sql = QStringLiteral("SELECT * FROM anag WHERE ") + SimileA(QStringLiteral("Codice"));
    QVariantList valori = {ModelloContiene(testo)};
    if (ancheAltriCampi) {
        sql += QStringLiteral(" OR ") + SimileA(QStringLiteral("CodAlt")) + QStringLiteral(" OR ") + SimileA(QStringLiteral("Descrizione"));
        valori << ModelloContiene(testo) << ModelloContiene(testo);
    }
    sql += QStringLiteral(" ORDER BY Codice");
    if (limite > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limite);
    return righe(sql, valori);
}

QStringList codiciDi(const QList<QSqlRecord>& articoli)
{
    QStringList codici;
    for (const QSqlRecord& r : articoli)
        codici << r.value(QStringLiteral("Codice")).toString();
    return codici;
}

// Reading the rows of many articles a slice at a time keeps each statement within the number of
// values every engine binds.
constexpr qsizetype CodiciPerLettura = 500;

// Maps a movement code to the sign of its quantity: "V" and "RA" give -1, "R" and "A" give +1. Any
// other code gives 0, which MuoviGiacenza refuses.
int segnoMovimento(const QString& codiceMovimento)
{
    if (codiceMovimento == QStringLiteral("V") || codiceMovimento == QStringLiteral("RA"))
        return -1;
    if (codiceMovimento == QStringLiteral("R") || codiceMovimento == QStringLiteral("A"))
        return 1;
    return 0;
}

} // namespace

namespace {

// The last lookup's codes, stored with the connection generation they were found under. After a
// reconnect the generation differs, so an older list is ignored rather than cleared.
struct Trovati {
    QStringList codici;
    qulonglong generazione = 0;
};

// A function-local static, created on first use: one list shared by every lookup in the process.
Trovati& trovati()
{
    static Trovati t;
    return t;
}

// Replaces the whole remembered list and stamps it with the current generation. An empty list
// records that the lookup found nothing.
void ricorda(QStringList codici)
{
    trovati() = {std::move(codici), GenerazioneConnessione()};
}

} // namespace

// Returns the list only when it was recorded on the current connection. Otherwise, for example
// after reconnecting, it returns an empty list.
QStringList ArticoliTrovati()
{
    return trovati().generazione == GenerazioneConnessione() ? trovati().codici : QStringList();
}

// Clears only the codes; the generation stamp stays as it was.
void DimenticaArticoliTrovati()
{
    trovati().codici.clear();
}

// Reads in slices of CodiciPerLettura, each with one placeholder per code: 1200 codes make
// statements of 500, 500 and 200. Each statement orders its own slice by Codice, and rows are
// appended slice after slice. An empty list runs no query.
QList<QSqlRecord> RigheArticoli(const QStringList& codici)
{
    QList<QSqlRecord> elenco;
    for (qsizetype da = 0; da < codici.size(); da += CodiciPerLettura) {
        const QStringList parte = codici.mid(da, CodiciPerLettura);
        QStringList segni;
        QVariantList valori;
        for (const QString& codice : parte) {
            segni << QStringLiteral("?");
            valori << codice;
        }
        for (QSqlQuery q = Esegui(QStringLiteral("SELECT * FROM anag WHERE Codice IN (%1) ORDER BY Codice").arg(segni.join(u',')), valori); q.next();)
            elenco << q.record();
    }
    return elenco;
}

// A "*" anywhere turns the code into a substring search on Codice alone, with every star removed:
// "AB*1" searches for codes containing "AB1". Otherwise the code must match exactly. An empty code
// remembers nothing and runs no query.
void CaricaArticolo(const QString& codice)
{
    if (codice.contains(u'*')) {
        // remove() changes the string in place, so it works on a copy of the const argument.
        QString resto = codice;
        ricorda(codiciDi(articoliCheContengono(resto.remove(u'*'), false)));
        return;
    }
    ricorda(codice.isEmpty() ? QStringList() : codiciDi(articoliPerCodice(codice)));
}

// An empty code is answered false without a query. Otherwise the article exists when the SELECT
// yields a valid value.
bool EsisteArticolo(const QString& codice)
{
    return !codice.isEmpty() && Valore(QStringLiteral("SELECT 1 FROM anag WHERE Codice = ?"), {codice}).isValid();
}

bool CercaArticolo(QString& chiave, QString& barcode, const SceltaArticolo& scegli)
{
    return CercaRigaArticolo(chiave, barcode, scegli).has_value();
}

// Searches fall through from most to least precise, each reading at most 2 rows. First a barcode
// number, an exact "*"-free code, or a "*" pattern on the code; then any code containing the key;
// then code, alternative code or description containing it. The barcode is cleared on entry and
// refilled only on a unique match.
std::optional<QSqlRecord> CercaRigaArticolo(QString& chiave, QString& barcode, const SceltaArticolo& scegli)
{
    if (chiave.trimmed().isEmpty() && barcode.trimmed().isEmpty())
        return std::nullopt;
    // perBarcode tests the untrimmed key, so a key of only spaces counts as given and the barcode
    // is not used.
    const bool perBarcode = chiave.isEmpty();
    if (perBarcode)
        chiave = barcode;
    barcode.clear();

    // Two rows are enough to know that the key is not unique: the picker lists its own.
    QList<QSqlRecord> trovati;
    // Only a key shorter than 10 characters and made only of digits is tried as a barcode number.
    // A longer one goes to the code searches through the fallbacks below.
    if (perBarcode && chiave.size() < 10) {
        if (const auto numero = numeroBarcode(chiave))
            trovati = righe(QStringLiteral("SELECT * FROM anag WHERE CodBarre = ? ORDER BY Codice LIMIT 2"), {*numero});
    } else if (chiave.contains(u'*')) {
        // The stars are removed from the caller's key as well, so the fallbacks and the picker see
        // it without them.
        chiave.remove(u'*');
        trovati = articoliCheContengono(chiave, false, 2);
    } else {
        trovati = articoliPerCodice(chiave, 2);
    }
    if (trovati.isEmpty())
        trovati = articoliCheContengono(chiave, false, 2);
    if (trovati.isEmpty())
        trovati = articoliCheContengono(chiave, true, 2);

    // No match clears the remembered list, so ArticoliTrovati no longer names the article of an
    // earlier lookup.
    if (trovati.isEmpty()) {
        ricorda({});
        return std::nullopt;
    }
    if (trovati.size() == 1) {
        ricorda(codiciDi(trovati));
        chiave = trovati.front().value(QStringLiteral("Codice")).toString();
        if (!sessione().Abbigliamento)
            barcode = trovati.front().value(QStringLiteral("CodBarre")).toString();
        return trovati.front();
    }
    // Several matches: the list is cleared before the picker runs, so it stays empty if the user
    // picks nothing. Without a picker the key becomes empty and nothing is found.
    ricorda({});
    chiave = scegli ? scegli(chiave) : QString();
    if (chiave.isEmpty() || chiave == QStringLiteral("-1"))
        return std::nullopt;
    // The chosen code is read again by exact match with no limit. If that code no longer exists,
    // value(0) returns an empty QSqlRecord instead of nullopt.
    const QList<QSqlRecord> scelto = articoliPerCodice(chiave);
    ricorda(codiciDi(scelto));
    return scelto.value(0);
}

std::optional<Variante> CercaVariante(const QString& codice, const QString& barcode)
{
    if (codice.isEmpty() && barcode.isEmpty())
        return std::nullopt;
    // The code takes precedence over the barcode when both are given. Either way the text must be
    // all digits, so a code with letters finds no variant.
    const QString testo = codice.isEmpty() ? barcode : codice;
    const auto numero = numeroBarcode(testo);
    if (!numero)
        return std::nullopt;
    // A number below 2147483647 is matched against CodBarre; "1234" looks up CodBarre 1234. From
    // 2147483647 up, the text is matched against Codice, taking the variant with the lowest
    // barcode.
    const auto riga = *numero < 2147483647LL
        ? PrimaRiga(QStringLiteral("SELECT * FROM TabTag WHERE CodBarre = ?"), {*numero})
        : PrimaRiga(QStringLiteral("SELECT * FROM TabTag WHERE Codice = ? ORDER BY CodBarre LIMIT 1"), {testo});
    if (!riga)
        return std::nullopt;
    Variante v;
    v.codice = riga->value(QStringLiteral("Codice")).toString();
    v.barcode = riga->value(QStringLiteral("CodBarre")).toLongLong();
    v.colore = riga->value(QStringLiteral("CC")).toInt();
    v.descrizioneColore = riga->value(QStringLiteral("DC")).toString();
    v.taglia = riga->value(QStringLiteral("CT")).toInt();
    v.descrizioneTaglia = riga->value(QStringLiteral("DT")).toString();
    // Reads one quantity per warehouse column, indexed 0 to NumeroColonneMagazzino - 1.
    for (int n = 0; n < NumeroColonneMagazzino; ++n)
        v.quantita[std::size_t(n)] = riga->value(ColonnaMagazzino(n)).toInt();
    // Only the code is remembered: the caller reads the article itself, once.
    ricorda({v.codice});
    return v;
}

// Builds the matrix in one pass over the variants, sorted by colour and then barcode. When two
// rows share a colour or size number, the later row's description is the one kept in colori or
// taglie.
MatriceVarianti CaricaVarianti(const QString& codice)
{
    MatriceVarianti m;
    if (codice.isEmpty())
        return m;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT * FROM TabTag WHERE Codice = ? ORDER BY CC, CodBarre"), {codice}); q.next();) {
        const QSqlRecord r = q.record();
        const int cc = r.value(QStringLiteral("CC")).toInt();
        const int ct = r.value(QStringLiteral("CT")).toInt();
        // ultimoColore starts at -1 and ultimaTaglia at 0, so an article with no variants keeps
        // exactly those values.
        m.ultimoColore = std::max(m.ultimoColore, cc);
        m.ultimaTaglia = std::max(m.ultimaTaglia, ct);
        // A variant with CT 3 and CC 2 stores its barcode under (3, 2) and its quantities under
        // (3, n, 2) for each warehouse n.
        m.barcode[{ct, cc}] = r.value(QStringLiteral("CodBarre")).toLongLong();
        m.colori[cc] = r.value(QStringLiteral("DC")).toString();
        m.taglie[ct] = r.value(QStringLiteral("DT")).toString();
        for (int n = 0; n < NumeroColonneMagazzino; ++n)
            m.quantita[{ct, n, cc}] = r.value(ColonnaMagazzino(n)).toInt();
    }
    return m;
}

// Overwrites the code, size, colour, descriptions and every warehouse quantity in one UPDATE. The
// barcode for WHERE is appended last to match the placeholders' order. If no variant has that
// barcode, nothing changes.
void ScriviVariante(qlonglong barcode, const Variante& v)
{
    QString sql = QStringLiteral("UPDATE TabTag SET Codice = ?, CC = ?, CT = ?, DT = ?, DC = ?");
    QVariantList valori = {v.codice, v.colore, v.taglia, v.descrizioneTaglia, v.descrizioneColore};
    for (int n = 0; n < NumeroColonneMagazzino; ++n) {
        sql += QStringLiteral(", %1 = ?").arg(ColonnaMagazzino(n));
        valori << v.quantita[std::size_t(n)];
    }
    Esegui(sql + QStringLiteral(" WHERE CodBarre = ?"), valori << barcode);
}

qlonglong NuovoCodiceBarre()
{
    if (motore() == Motore::PostgreSQL) {
        // Held to the end of the unit of work: two workstations never take the same number for
        // an article and a variant. SQLite's writers already queue behind one another.
        Esegui(QStringLiteral("SELECT COUNT(*) FROM (SELECT pg_advisory_xact_lock(73301)) AS turno"));
        // The result is one above the greatest of four values: the highest CodBarre in anag and in
        // TabTag, and the last values of both serial sequences. A sequence never used gives NULL,
        // which MAX ignores. COALESCE turns an all-NULL result into 0, so an empty database starts
        // at 1. For example, maxima of 120 and 450 and sequences at 300 give 451.
        return Valore(QStringLiteral(
                   "SELECT COALESCE(MAX(n), 0) + 1 FROM (SELECT MAX(CodBarre) AS n FROM anag UNION ALL SELECT MAX(CodBarre) FROM TabTag "
                   "UNION ALL SELECT pg_sequence_last_value(pg_get_serial_sequence('anag', 'codbarre')::regclass) "
                   "UNION ALL SELECT pg_sequence_last_value(pg_get_serial_sequence('tabtag', 'codbarre')::regclass)) AS numeri"))
            .toLongLong();
    }
    // On SQLite the counters come from the sqlite_sequence rows of either table, with names
    // compared in lower case. A table without such a row adds nothing.
    return Valore(QStringLiteral("SELECT COALESCE(MAX(n), 0) + 1 FROM (SELECT MAX(CodBarre) AS n FROM anag UNION ALL "
                                 "SELECT MAX(CodBarre) FROM TabTag UNION ALL "
                                 "SELECT seq FROM sqlite_sequence WHERE lower(name) IN ('anag', 'tabtag')) AS numeri"))
        .toLongLong();
}

// Counters only ever move forward. On PostgreSQL, setval takes the larger of numero and the
// sequence's last value (1 when the sequence was never used). On SQLite, seq is raised only when
// it is smaller, and the row is created when the table has none.
void CodiceBarreAssegnato(qlonglong numero)
{
    // Both tables' own counters move past it: a row the database numbers by itself then skips it too.
    if (motore() == Motore::PostgreSQL) {
        for (const char* tabella : {"anag", "tabtag"})
            Esegui(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, 'codbarre'), "
                                  "GREATEST(?, COALESCE(pg_sequence_last_value(pg_get_serial_sequence(?, 'codbarre')::regclass), 1)))"),
                   {QString::fromLatin1(tabella), numero, QString::fromLatin1(tabella)});
        return;
    }
    // Here the names are matched exactly. Together the UPDATE and the conditional INSERT change at
    // most one row, and neither lowers a seq already at or above numero.
    for (const char* tabella : {"anag", "TabTag"}) {
        Esegui(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ? AND seq < ?"), {numero, QString::fromLatin1(tabella), numero});
        Esegui(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?)"),
               {QString::fromLatin1(tabella), numero, QString::fromLatin1(tabella)});
    }
}

// Takes the number, writes the row and advances the counters inside one Transazione, so the number
// stays taken until the commit. If Inserisci throws, conferma is never reached.
qlonglong InserisciArticoloConCodiceBarre(const QList<std::pair<QString, QVariant>>& campi)
{
    Transazione tx;
    const qlonglong numero = NuovoCodiceBarre();
    Campi tutti = campi;
    tutti.prepend({QStringLiteral("CodBarre"), numero});
    Inserisci(QStringLiteral("anag"), tutti, QStringLiteral("CodBarre"));
    CodiceBarreAssegnato(numero);
    tx.conferma();
    return numero;
}

// Lists every article whose own barcode equals some variant's barcode, one entry per matching
// variant, ordered by barcode. Each text column passes through TestoPulito.
QList<CodiceBarreDoppio> CodiciBarreDoppi()
{
    QList<CodiceBarreDoppio> doppi;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT a.CodBarre, a.Codice, t.Codice, t.DT, t.DC FROM anag a "
                                             "JOIN TabTag t ON t.CodBarre = a.CodBarre ORDER BY a.CodBarre"));
         q.next();)
        doppi << CodiceBarreDoppio{q.value(0).toLongLong(), TestoPulito(q.value(1)), TestoPulito(q.value(2)),
                                   TestoPulito(q.value(3)), TestoPulito(q.value(4))};
    return doppi;
}

qlonglong CreaVariante(const QString& codice, int taglia, const QString& descrizioneTaglia, int colore,
                       const QString& descrizioneColore)
{
    if (codice.isEmpty())
        return 0;
    Transazione tx;
    const qlonglong numero = NuovoCodiceBarre();
    // The unique key on (Codice, CT, CC) decides between two workstations: the one that comes
    // second waits for the first to commit, inserts nothing and reads the row the first made.
    const QVariant nuova = Valore(QStringLiteral("INSERT INTO TabTag (CodBarre, Codice, CT, DT, CC, DC) VALUES (?, ?, ?, ?, ?, ?) "
                                                 "ON CONFLICT (Codice, CT, CC) DO NOTHING RETURNING CodBarre"),
                                  {numero, codice, taglia, descrizioneTaglia, colore, descrizioneColore});
    // A valid returned value means this call inserted the row, so only then are the counters moved
    // past the new number.
    if (nuova.isValid()) {
        CodiceBarreAssegnato(numero);
        tx.conferma();
        return nuova.toLongLong();
    }
    // On conflict the drawn number is left unused, and the existing variant's barcode is read
    // after the commit. A second request for size 3 and colour 2 therefore returns the first
    // request's barcode.
    tx.conferma();
    return Valore(QStringLiteral("SELECT CodBarre FROM TabTag WHERE Codice = ? AND CT = ? AND CC = ?"), {codice, taglia, colore}).toLongLong();
}

void ImpostaTabellaTaglie(const QString& codice, const QString& tabella)
{
    Esegui(QStringLiteral("UPDATE anag SET TabTag = ? WHERE Codice = ?"), {tabella, codice});
}

// Nothing happens when the barcode is not all digits or ColonnaMagazzino gives no column. The
// column name is written into the SQL text because identifiers cannot be bound.
void ImpostaGiacenza(const QString& barcode, int quantita, int magazzino)
{
    const auto numero = numeroBarcode(barcode);
    const QString colonna = ColonnaMagazzino(magazzino);
    if (!numero || colonna.isEmpty())
        return;
    Esegui(QStringLiteral("UPDATE TabTag SET %1 = ? WHERE CodBarre = ?").arg(colonna), {quantita, *numero});
}

bool MuoviGiacenza(const QString& codice, int quantita, const QString& codiceMovimento, int magazzino)
{
    // The sign turns the quantity into a delta: 3 with "V" subtracts 3, and 3 with "R" adds 3.
    // COALESCE counts a NULL quantity as 0.
    const int segno = segnoMovimento(codiceMovimento);
    const QString colonna = ColonnaMagazzino(magazzino);
    if (segno == 0 || colonna.isEmpty())
        return false;
    // One statement finds the variant and changes it, so two workstations never lose a change.
    const QString sql = QStringLiteral(
        "UPDATE TabTag SET %1 = COALESCE(%1, 0) + ? WHERE CodBarre = "
        "(SELECT CodBarre FROM TabTag WHERE CodBarre = ? OR CodAlt = ? ORDER BY CodBarre LIMIT 1)").arg(colonna);
    // Text that is not a number is compared as barcode 0. CodAlt is compared with the code
    // followed by the session's NumeroPV. When several variants match, only the one with the
    // lowest barcode changes. The result is true only if a row was updated.
    const QSqlQuery q = Esegui(sql, {segno * quantita, numeroBarcode(codice).value_or(0), codice + sessione().NumeroPV});
    return q.numRowsAffected() > 0;
}

// Sets every warehouse column of every variant of the article to 0 in one statement.
void AzzeraGiacenze(const QString& codice)
{
    QStringList colonne;
    for (int n = 0; n < NumeroColonneMagazzino; ++n)
        colonne << ColonnaMagazzino(n) + QStringLiteral(" = 0");
    Esegui(QStringLiteral("UPDATE TabTag SET %1 WHERE Codice = ?").arg(colonne.join(QStringLiteral(", "))), {codice});
}

// The ordine value indexes ordini, so the enum's four values and these column names must stay in
// the same order. Codice breaks ties. The same pattern is bound four times, once per column
// searched.
QList<RigaFiltro> ElencoFiltroAnag(const QString& testo, OrdineFiltro ordine)
{
    static const char* const ordini[] = {"Codice", "Descrizione", "Marca", "Categ"};
    const QString modello = ModelloContiene(testo);
    const QString sql = QStringLiteral("SELECT Codice, Descrizione, Marca, Categ, Qta, V1Iva, PuntoV FROM anag WHERE %1 OR %2 OR %3 OR %4 ORDER BY %5, Codice")
                            .arg(SimileA(QStringLiteral("Codice")), SimileA(QStringLiteral("Descrizione")), SimileA(QStringLiteral("Marca")),
                                 SimileA(QStringLiteral("Categ")), QString::fromLatin1(ordini[int(ordine)]));
    QList<RigaFiltro> elenco;
    for (QSqlQuery q = Esegui(sql, {modello, modello, modello, modello}); q.next();)
        elenco << RigaFiltro{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toInt(), q.value(5).toLongLong(), q.value(6).toString()};
    return elenco;
}

namespace {

// What the variants of an article hold in the warehouses that count, as one query.
QString sommaGiacenzaVarianti()
{
    // Only warehouses from 0 up to the lower of UltimoMagazzino and the last column are looked at,
    // and of those only the ones ContaNellaGiacenza accepts. With UltimoMagazzino 2 and warehouse
    // 1 excluded, the query sums the columns of warehouses 0 and 2. With no warehouse counted it
    // sums the constant 0.
    const Sessione& s = sessione();
    QStringList colonne;
    for (int n = 0; n <= std::min(s.UltimoMagazzino, NumeroColonneMagazzino - 1); ++n)
        if (ContaNellaGiacenza(s.magazzino(n).Sigla, s.MagazzinoOrdini))
            colonne << QStringLiteral("COALESCE(%1, 0)").arg(ColonnaMagazzino(n));
    return QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM TabTag WHERE Codice = ?")
        .arg(colonne.isEmpty() ? QStringLiteral("0") : colonne.join(QStringLiteral(" + ")));
}

} // namespace

int GiacenzaVarianti(const QString& codice)
{
    return Valore(sommaGiacenzaVarianti(), {codice}).toInt();
}

// The sum query is used twice inside one Transazione: first as the subquery of the UPDATE, then
// again to return the value. Its placeholder comes before the outer WHERE's, which is why codice
// is bound twice.
int AllineaGiacenzaArticolo(const QString& codice)
{
    const QString somma = sommaGiacenzaVarianti();
    Transazione t;
    Esegui(QStringLiteral("UPDATE anag SET Qta = (%1) WHERE Codice = ?").arg(somma), {codice, codice});
    const int qta = Valore(somma, {codice}).toInt();
    t.conferma();
    return qta;
}

// When no article row is updated (an unknown code), nullopt is returned before conferma. Otherwise
// the new value is read back inside the same transaction.
std::optional<int> MuoviQtaN(const QString& codice, int delta)
{
    Transazione tx;
    if (Esegui(QStringLiteral("UPDATE anag SET QtaN = COALESCE(QtaN, 0) + ? WHERE Codice = ?"), {delta, codice}).numRowsAffected() <= 0)
        return std::nullopt;
    const int qtaN = Valore(QStringLiteral("SELECT QtaN FROM anag WHERE Codice = ?"), {codice}).toInt();
    tx.conferma();
    return qtaN;
}

bool EliminaColore(const QString& codice, const QString& colore)
{
    // RiprovaSeStallo wraps the whole transaction, so a retry repeats both the check and the
    // delete. Any nonzero column, negative stock included, returns false before conferma. If no
    // variant has that colour, nothing is deleted and the result is still true.
    return RiprovaSeStallo([&] {
        Transazione tx;
        // The rows are locked while they are checked: a sale of the colour in the meantime waits,
        // or has already left its stock to be seen here.
        const QString sql = BloccandoLeRighe(QStringLiteral("SELECT %1 FROM TabTag WHERE Codice = ? AND DC = ?").arg(ColonneGiacenza()));
        for (QSqlQuery q = Esegui(sql, {codice, colore}); q.next();)
            for (int n = 0; n < NumeroColonneMagazzino; ++n)
                if (q.value(n).toInt() != 0)
                    return false;
        Esegui(QStringLiteral("DELETE FROM TabTag WHERE Codice = ? AND DC = ?"), {codice, colore});
        tx.conferma();
        return true;
    });
}

// Only da is trimmed before ModelloInizia builds the prefix pattern; the new category a is written
// as given. The result is the number of articles updated.
qlonglong ConvertiCategoriaArticoli(const QString& da, const QString& a)
{
    return Esegui(QStringLiteral("UPDATE anag SET Categ = ? WHERE ") + SimileA(QStringLiteral("Categ")), {a, ModelloInizia(da.trimmed())})
        .numRowsAffected();
}

// Deletes the dependent rows of each table in RigheDegliArticoli before the articles themselves,
// all in one Transazione. codici is SQL text placed inside IN (...), and the same valori are bound
// for every statement.
void EliminaArticoliDi(const QString& codici, const QVariantList& valori)
{
    Transazione t;
    for (const RigheDiArticolo& d : RigheDegliArticoli)
        Esegui(QStringLiteral("DELETE FROM %1 WHERE %2 IN (").arg(QLatin1String(d.tabella), QLatin1String(d.colonna)) + codici + u')', valori);
    Esegui(QStringLiteral("DELETE FROM anag WHERE Codice IN (") + codici + u')', valori);
    t.conferma();
}

// Removes only the variants, in a single statement with no Transazione of its own.
void EliminaVariantiDi(const QString& codici, const QVariantList& valori)
{
    Esegui(QStringLiteral("DELETE FROM TabTag WHERE Codice IN (") + codici + u')', valori);
}
