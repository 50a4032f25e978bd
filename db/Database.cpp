#include "db/Database.h"

#include "db/Schema.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// Every function here works on this one named connection.
const QString NomeConnessione = QStringLiteral("zeda");
// Number of live Transazione levels; only the outermost touches the database.
int profondita = 0;
// Set when a level is destroyed unconfirmed, so the outermost conferma refuses to commit.
bool annullata = false;

bool nomeValido(const QString& nome)
{
    // Names are pasted into SQL text, so only one identifier passes: a letter or underscore, then
    // letters, digits or underscores, with an optional double quote at either end.
    static const QRegularExpression identificatore(QStringLiteral(R"(^"?[\p{L}_][\p{L}\p{N}_]*"?$)"));
    return identificatore.match(nome).hasMatch();
}

// The catalogue becomes a file name of the program folder, so it may name nothing else.
bool catalogoValido(const QString& catalogo)
{
    // Slashes, backslashes and a leading dot never match, and ".." is refused separately.
    static const QRegularExpression nome(QStringLiteral(R"(^[A-Za-z0-9_][A-Za-z0-9_ .-]*$)"));
    return nome.match(catalogo).hasMatch() && !catalogo.contains(QStringLiteral(".."));
}

QString ragione(const QSqlError& errore)
{
    // The driver's own message when there is one, otherwise Qt's summary.
    const QString testo = (errore.databaseText().isEmpty() ? errore.text() : errore.databaseText()).trimmed();
    const QString minuscolo = testo.toLower();
    // Known opening failures are recognised by their lowercased message and worded in Italian;
    // anything else goes to CausaInItaliano with the native code.
    if (minuscolo.contains(QStringLiteral("password authentication failed")) || minuscolo.contains(QStringLiteral("no password supplied")))
        return QStringLiteral("nome utente o password non accettati dal server");
    if (minuscolo.contains(QStringLiteral("does not exist")) && minuscolo.contains(QStringLiteral("database")))
        return QStringLiteral("l'archivio non esiste sul server");
    if (minuscolo.contains(QStringLiteral("connection refused")) || minuscolo.contains(QStringLiteral("no such file or directory")))
        return QStringLiteral("il server non risponde (spento o indirizzo errato)");
    if (minuscolo.contains(QStringLiteral("timeout")))
        return QStringLiteral("il server non risponde entro il tempo previsto");
    if (minuscolo.contains(QStringLiteral("not a database")) || minuscolo.contains(QStringLiteral("malformed")))
        return QStringLiteral("il file non è un archivio valido o è danneggiato");
    if (minuscolo.contains(QStringLiteral("unable to open")) || minuscolo.contains(QStringLiteral("readonly")) || minuscolo.contains(QStringLiteral("read-only")))
        return QStringLiteral("il file non può essere aperto o scritto");
    return CausaInItaliano(errore.nativeErrorCode(), testo);
}

QString dove(const Sessione& s)
{
    const Archivio& a = s.archivio;
    // The embedded file is shown with native separators; a server is shown by catalogue, host and
    // port, never the password.
    if (a.incorporato())
        return QStringLiteral("IMPOSSIBILE APRIRE L'ARCHIVIO %1").arg(QDir::toNativeSeparators(s.CartellaApp + a.Catalogo + QStringLiteral(".sqlite")));
    return QStringLiteral("IMPOSSIBILE COLLEGARSI ALL'ARCHIVIO %1 SUL SERVER %2 (PORTA %3)").arg(a.Catalogo, a.Server).arg(a.Porta);
}

void configuraSQLite(QSqlDatabase& db, const QString& file)
{
    db.setDatabaseName(file);
    // Waits up to 10 seconds (the value is in milliseconds) for another workstation's lock before
    // the statement fails as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
}

void configuraPostgres(QSqlDatabase& db, const Archivio& a)
{
    db.setHostName(a.Server);
    db.setPort(a.Porta);
    db.setDatabaseName(a.Catalogo);
    db.setUserName(a.Utente);
    if (!a.Password.isEmpty())
        db.setPassword(a.Password);
    // connect_timeout is in seconds, so an unreachable server fails after 10; the application name
    // labels the session on the server.
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=zeda"));
}

} // namespace

QString CausaInItaliano(const QString& codice, const QString& testo)
{
    const QString t = testo.trimmed();
    const QString minuscolo = t.toLower();
    // Adds the database text in parentheses when there is one: "deadlock detected" becomes the
    // Italian cause followed by " (deadlock detected)".
    const auto conTesto = [&t](const QString& causa) { return t.isEmpty() ? causa : causa + QStringLiteral(" (") + t + u')'; };
    // SQLSTATE classes: 08 connection, 57P operator intervention (the server shutting down).
    if (codice.startsWith(QStringLiteral("08")) || codice.startsWith(QStringLiteral("57P"))
        || minuscolo.contains(QStringLiteral("server closed the connection")) || minuscolo.contains(QStringLiteral("no connection to the server"))
        || minuscolo.contains(QStringLiteral("terminating connection")) || minuscolo.contains(QStringLiteral("connection to server")))
        return conTesto(QStringLiteral("il collegamento con il server si è interrotto"));
    // 40P01 is the SQLSTATE for a deadlock, 40001 for a serialization failure and 22003 for a
    // numeric value out of range.
    if (codice == QStringLiteral("40P01") || minuscolo.contains(QStringLiteral("deadlock detected")))
        return conTesto(QStringLiteral("un'altra postazione aggiornava gli stessi dati nello stesso momento e il server "
                                       "ha annullato l'operazione (stallo)"));
    if (codice == QStringLiteral("40001"))
        return conTesto(QStringLiteral("un'altra postazione aggiornava gli stessi dati nello stesso momento"));
    if (codice == QStringLiteral("22003") || minuscolo.contains(QStringLiteral("out of range")))
        return conTesto(QStringLiteral("un numero è oltre i limiti che l'archivio ammette"));
    // Unknown causes pass through as the database worded them; only an empty text gets the generic
    // message.
    if (t.isEmpty())
        return CausaNonIndicata;
    return t;
}

const QString CausaNonIndicata = QStringLiteral("il database non ha indicato la causa (collegamento interrotto?)");

QSqlDatabase connessione()
{
    // The false argument looks up the existing connection without trying to open it.
    return QSqlDatabase::database(NomeConnessione, false);
}

bool ConnessioneAperta()
{
    // contains is asked first, because a missing name gives an invalid connection.
    return QSqlDatabase::contains(NomeConnessione) && connessione().isOpen();
}

namespace {

// A checkpoint that cannot run now runs at the next one, or when the connection closes.
void pragmaSenzaErrori(const QString& pragma)
{
    if (!ConnessioneAperta() || motore() != Motore::SQLite)
        return;
    QSqlQuery q(connessione());
    q.exec(pragma);
}

} // namespace

void CheckpointManuale(bool manuale)
{
    // 0 stops SQLite's automatic WAL checkpoints so the caller runs them through EseguiCheckpoint;
    // 1000 pages is SQLite's default threshold.
    pragmaSenzaErrori(manuale ? QStringLiteral("PRAGMA wal_autocheckpoint=0") : QStringLiteral("PRAGMA wal_autocheckpoint=1000"));
}

void EseguiCheckpoint()
{
    // PASSIVE copies what it can without waiting for readers or writers, so it never holds up
    // other workstations.
    pragmaSenzaErrori(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

bool ConnessioneViva()
{
    if (!ConnessioneAperta())
        return false;
    QSqlQuery q(connessione());
    // A real round trip, which fails when the server has dropped a connection that Qt still
    // reports open.
    return q.exec(QStringLiteral("SELECT 1"));
}

Motore motore()
{
    // Any driver other than QPSQL counts as SQLite, including no connection at all, whose driver
    // name is empty.
    return connessione().driverName() == QStringLiteral("QPSQL") ? Motore::PostgreSQL : Motore::SQLite;
}

QString BloccandoLeRighe(const QString& sql)
{
    // On PostgreSQL the selected rows stay locked until the transaction ends; SQLite has no row
    // locks, and BEGIN IMMEDIATE already holds its write lock.
    return motore() == Motore::PostgreSQL ? sql + QStringLiteral(" FOR UPDATE") : sql;
}

namespace {

// Set by ForzaSenzaManiglia; while true, ManigliaSQLite returns null as though no handle were
// usable.
bool senzaManiglia = false;

// Whether Qt's driver runs on this program's own SQLite library. A setting of the library as a
// whole, written through the program's copy, reads back through the driver only when both are
// one library; two copies (Qt's bundled one on Windows) each keep their own. The handle must
// never reach a copy that did not make it.
bool stessaLibreria(const QSqlDatabase& db)
{
    // Worked out on the first call and kept for the rest of the process.
    static std::optional<bool> esito;  // the libraries a running program uses do not change
    if (esito)
        return *esito;
    // A negative argument reads the current limit without changing it, so it can be restored after
    // the probe.
    const sqlite3_int64 prima = sqlite3_soft_heap_limit64(-1);
    bool uguale = true;
    // Far above any real heap, so that the library never acts on them in the meantime.
    for (const sqlite3_int64 prova : {(sqlite3_int64(1) << 44) + 8191, (sqlite3_int64(1) << 45) + 4099}) {
        sqlite3_soft_heap_limit64(prova);
        QSqlQuery q(db);
        uguale = uguale && q.exec(QStringLiteral("PRAGMA soft_heap_limit")) && q.next() && q.value(0).toLongLong() == prova;
    }
    sqlite3_soft_heap_limit64(prima);
    esito = uguale;
    return uguale;
}

// LIKE without regard to case for every letter, not only A-Z as SQLite's own: each character
// is compared by its Unicode case folding, as the server's ILIKE does.
char32_t piega(char32_t c)
{
    // ASCII letters are folded directly, without a call into Qt: 'Q' gives 'q'.
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    // Outside ASCII, Unicode case folding: 'À' gives 'à'.
    return QChar::toCaseFolded(c);
}

// The next character of SQLite's UTF-8 text; a stray byte stands for itself.
char32_t prossimo(const unsigned char*& p, const unsigned char* fine)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    // The lead byte gives the number of continuation bytes: 0xC3 needs 1, 0xE2 needs 2, 0xF0 needs
    // 3; a lead from 0x80 to 0xBF is stray.
    const int seguono = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence cut short by the end returns the lead byte alone, and the next call resumes right
    // after it.
    if (seguono == 0 || fine - p < seguono)
        return b;
    // Keeps the payload bits of the lead byte: 0xC3 masked with 0x1F gives 0x03, then a following
    // 0xA0 adds 0x20, giving 0xE0.
    char32_t c = b & (0x3F >> seguono);
    for (int i = 0; i < seguono; ++i) {
        // A bad continuation byte returns only the lead byte; p has not advanced past the
        // followers, so they are read again as characters of their own.
        if ((p[i] & 0xC0) != 0x80)
            return b;
        c = (c << 6) | (p[i] & 0x3F);
    }
    // Consumed only once every continuation byte has checked out.
    p += seguono;
    return c;
}

void pieghi(sqlite3_value* valore, std::u32string& in)
{
    in.clear();
    // The byte count is read after the text, so it measures the UTF-8 form just produced.
    const auto* p = sqlite3_value_text(valore);
    const auto* fine = p + sqlite3_value_bytes(valore);
    while (p < fine)
        in.push_back(piega(prossimo(p, fine)));
}

// A pattern read once per statement: "%" is any run, "_" one character, the escape makes the
// next character plain.
struct ModelloLike {
    // Both markers lie beyond any Unicode code point, so no folded text character can equal them.
    static constexpr char32_t Molti = 0xFFFFFFFF;
    static constexpr char32_t Uno = 0xFFFFFFFE;
    std::u32string pezzi;  // folded characters and the two markers
    char32_t fuga = 0;     // 0: no escape character

    ModelloLike(sqlite3_value* modello, char32_t escape) : fuga(escape)
    {
        const auto* p = sqlite3_value_text(modello);
        const auto* fine = p + sqlite3_value_bytes(modello);
        while (p < fine) {
            char32_t c = prossimo(p, fine);
            // The escape makes the next character plain even when it is % or _; an escape as the
            // very last character falls to the other branch and is kept as it is.
            if (fuga != 0 && c == fuga && p < fine)
                pezzi.push_back(piega(prossimo(p, fine)));
            else
                pezzi.push_back(c == U'%' ? Molti : c == U'_' ? Uno : piega(c));
        }
    }

    bool combacia(const std::u32string& t) const
    {
        // Wildcard matching with one backtrack point: i walks the pattern and j the text.
        size_t i = 0, j = 0;
        size_t dopoStella = std::u32string::npos, ripresa = 0;
        while (j < t.size()) {
            if (i < pezzi.size() && pezzi[i] == Molti) {
                // Remembers the pattern position after the % and the text position from which it
                // may absorb characters.
                dopoStella = ++i;
                ripresa = j;
            } else if (i < pezzi.size() && (pezzi[i] == Uno || pezzi[i] == t[j])) {
                ++i;
                ++j;
            } else if (dopoStella != std::u32string::npos) {
                // After a %, a mismatch lets the % swallow one more text character and retries:
                // "a%c" on "abxc" fails at b and x, then matches at c.
                i = dopoStella;
                j = ++ripresa;
            } else {
                // No % seen yet, so the mismatch is final.
                return false;
            }
        }
        // With the text used up, only trailing % may remain: "ab%" matches "ab" but "ab_" does
        // not.
        while (i < pezzi.size() && pezzi[i] == Molti)
            ++i;
        return i == pezzi.size();
    }
};

// like(pattern, text [, escape]): what "text LIKE pattern [ESCAPE escape]" calls.
void like(sqlite3_context* contesto, int argomenti, sqlite3_value** valori)
{
    // Returning without setting a result makes SQLite yield NULL, as its own LIKE does for a NULL
    // argument.
    for (int i = 0; i < argomenti; ++i)
        if (sqlite3_value_type(valori[i]) == SQLITE_NULL)
            return;
    char32_t fuga = 0;
    if (argomenti == 3) {
        const auto* p = sqlite3_value_text(valori[2]);
        const auto* fine = p + sqlite3_value_bytes(valori[2]);
        if (p != fine)
            fuga = prossimo(p, fine);
        // An empty escape, one of more than one character, or a NUL character is refused.
        if (fuga == 0 || p != fine) {
            sqlite3_result_error(contesto, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // Kept across calls on this thread to avoid an allocation per row; pieghi clears it first.
    thread_local std::u32string testo;
    pieghi(valori[1], testo);
    // The same bound pattern serves every row of the statement: it is read only once.
    if (auto* pronto = static_cast<ModelloLike*>(sqlite3_get_auxdata(contesto, 0)); pronto && pronto->fuga == fuga) {
        sqlite3_result_int(contesto, pronto->combacia(testo));
        return;
    }
    // Matched before the hand-over, because sqlite3_set_auxdata may free the object at once.
    auto nuovo = std::make_unique<ModelloLike>(valori[0], fuga);
    sqlite3_result_int(contesto, nuovo->combacia(testo));
    // From here SQLite owns the pattern and deletes it through the lambda.
    sqlite3_set_auxdata(contesto, 0, nuovo.release(), [](void* m) { delete static_cast<ModelloLike*>(m); });
}

// One body serves both lower and upper, chosen at compile time by the QString member; Qt changes
// every letter, not only ASCII ones.
template <QString (QString::*Cambia)() const &>
void caso(sqlite3_context* contesto, int, sqlite3_value** valori)
{
    if (sqlite3_value_type(valori[0]) == SQLITE_NULL)
        return;
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(valori[0])), sqlite3_value_bytes(valori[0]));
    const QByteArray cambiato = (t.*Cambia)().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since cambiato is destroyed when the function
    // returns.
    sqlite3_result_text(contesto, cambiato.constData(), int(cambiato.size()), SQLITE_TRANSIENT);
}

#ifndef SQLITE_INNOCUOUS
// For SQLite headers without this flag, 0 registers the functions without it.
#define SQLITE_INNOCUOUS 0
#endif

// Searches then ignore case for accented capitals too ("città" finds "CITTÀ"), as on the server.
// Where registering fails, SQLite's own functions stay.
void registraConfronti(sqlite3* maniglia)
{
    const int opzioni = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The built-in names are replaced on this connection only, so existing queries use these
    // versions; 2 and 3 arguments cover LIKE without and with ESCAPE.
    sqlite3_create_function_v2(maniglia, "like", 2, opzioni, nullptr, like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(maniglia, "like", 3, opzioni, nullptr, like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(maniglia, "lower", 1, opzioni, nullptr, caso<&QString::toLower>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(maniglia, "upper", 1, opzioni, nullptr, caso<&QString::toUpper>, nullptr, nullptr, nullptr);
}

} // namespace

sqlite3* ManigliaSQLite()
{
    // ZEDA_SQLITE_SOLO_QT runs a whole test suite or benchmark as where Qt brings its own SQLite.
    static const bool soloQt = !qEnvironmentVariableIsEmpty("ZEDA_SQLITE_SOLO_QT");
    // Null when the handle cannot be used directly: forced off, no open connection, PostgreSQL, or
    // a different SQLite library.
    if (senzaManiglia || soloQt || !ConnessioneAperta() || motore() != Motore::SQLite)
        return nullptr;
    const QSqlDatabase db = connessione();
    const QVariant v = db.driver()->handle();
    // Qt wraps the native handle in a QVariant tagged "sqlite3*"; the tag is checked before the
    // cast.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0 || !stessaLibreria(db))
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

void ForzaSenzaManiglia(bool forza)
{
    senzaManiglia = forza;
}

void ChiudiConnessione()
{
    if (!QSqlDatabase::contains(NomeConnessione))
        return;
    {
        QSqlDatabase db = connessione();
        if (db.isOpen())
            db.close();
    }
    // Runs after the inner block's copy is gone; a live copy would leave the connection in use.
    QSqlDatabase::removeDatabase(NomeConnessione);
    // The transaction bookkeeping is reset together with the connection.
    profondita = 0;
    annullata = false;
}

namespace {
// Raised by every ApriConnessione, even a failing one, so a changed value means the connection was
// replaced.
qulonglong generazione = 0;
}

qulonglong GenerazioneConnessione()
{
    return generazione;
}

QString ApriConnessione(const Sessione& s)
{
    // Raised before anything else, so every attempt changes the value.
    ++generazione;
    ChiudiConnessione();
    const Archivio& a = s.archivio;
    if (a.Catalogo.isEmpty())
        return dove(s) + QStringLiteral(": nessun archivio indicato in VERDAL.INI (ARCHIVIO, STRINGA)");
    if (a.incorporato() && !catalogoValido(a.Catalogo))
        return dove(s) + QStringLiteral(": il nome dell'archivio contiene caratteri non ammessi");

    const QString file = s.CartellaApp + a.Catalogo + QStringLiteral(".sqlite");
    // Noted before opening, since opening creates the file; only a file made by this attempt is
    // deleted on failure.
    const bool nuovo = a.incorporato() && !QFileInfo::exists(file);
    QString errore;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(a.incorporato() ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), NomeConnessione);
        if (a.incorporato())
            configuraSQLite(db, file);
        else
            configuraPostgres(db, a);
        if (!db.open()) {
            errore = dove(s) + QStringLiteral(": ") + ragione(db.lastError());
        } else {
            try {
                if (a.incorporato()) {
                    // WAL lets readers go on while another connection writes.
                    Esegui(QStringLiteral("PRAGMA journal_mode=WAL"));
                    Esegui(QStringLiteral("PRAGMA foreign_keys=ON"));
                    // Sorting and grouping the register stay in memory rather than in temporary files.
                    Esegui(QStringLiteral("PRAGMA temp_store=MEMORY"));
                    // A negative size is in KiB: 65536 KiB, that is 64 MiB of page cache.
                    Esegui(QStringLiteral("PRAGMA cache_size=-65536"));
                    // Needs the opened connection's handle; without a usable one SQLite's
                    // ASCII-only built-ins stay.
                    if (sqlite3* maniglia = ManigliaSQLite())
                        registraConfronti(maniglia);
                } else {
                    // Hides the server's NOTICE messages.
                    Esegui(QStringLiteral("SET client_min_messages TO WARNING"));
                }
                // Inside the same guard, so a schema failure also closes the connection.
                AggiornaSchema();
            } catch (const ErroreDatabase& e) {
                errore = dove(s) + QStringLiteral(": ") + e.testo;
            }
        }
    }
    if (!errore.isEmpty()) {
        ChiudiConnessione();
        if (nuovo)
            for (const char* coda : {"", "-wal", "-shm", "-journal"})
                QFile::remove(file + QString::fromLatin1(coda));
    }
    return errore;
}

void Seleziona(QSqlTableModel& modello)
{
    // A failed model select becomes the same exception Esegui throws.
    if (!modello.select())
        throw ErroreDatabase(ragione(modello.lastError()), modello.lastError().nativeErrorCode());
}

QSqlQuery Esegui(const QString& sql, const QVariantList& valori)
{
    QSqlQuery q(connessione());
    // A statement without values runs as it is: the server cannot prepare BEGIN or DDL.
    if (valori.isEmpty()) {
        if (!q.exec(sql))
            throw ErroreDatabase(ragione(q.lastError()), q.lastError().nativeErrorCode());
        return q;
    }
    // With values, the statement is prepared and each value bound in order to a ? placeholder.
    if (!q.prepare(sql))
        throw ErroreDatabase(ragione(q.lastError()), q.lastError().nativeErrorCode());
    for (const QVariant& v : valori)
        q.addBindValue(ValoreLegabile(v));
    if (!q.exec())
        throw ErroreDatabase(ragione(q.lastError()), q.lastError().nativeErrorCode());
    return q;
}

QVariant ValoreLegabile(const QVariant& valore)
{
    // Only strings containing a NUL character change: those characters are removed; every other
    // value passes unchanged.
    if (valore.typeId() != QMetaType::QString)
        return valore;
    QString testo = valore.toString();
    if (!testo.contains(QChar(u'\0')))
        return valore;
    return testo.remove(QChar(u'\0'));
}

std::optional<QSqlRecord> PrimaRiga(const QString& sql, const QVariantList& valori)
{
    QSqlQuery q = Esegui(sql, valori);
    // No row gives nullopt, which keeps it apart from a row of nulls.
    if (!q.next())
        return std::nullopt;
    return q.record();
}

QVariant Valore(const QString& sql, const QVariantList& valori)
{
    QSqlQuery q = Esegui(sql, valori);
    // An empty result gives an invalid QVariant, which IncrementaContatore tests with isValid.
    return q.next() ? q.value(0) : QVariant();
}

QString NomeTabellaPerModello(const QString& tabella)
{
    // PostgreSQL folds unquoted names to lower case, so models must use the lowered name there.
    return motore() == Motore::PostgreSQL ? tabella.toLower() : tabella;
}

namespace {

QString soloTesto(const QString& testo)
{
    QString t = ValoreLegabile(testo).toString().left(TestoPiuLargo + 1);
    // Backslashes are doubled first, so those added for % and _ are not doubled again: "50%_x"
    // becomes "50\%\_x", matching ESCAPE '\' in SimileA.
    return t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
}

} // namespace

QString ModelloContiene(const QString& testo)
{
    // The wildcards are added outside the escaped text, so only they act as wildcards.
    return u'%' + soloTesto(testo) + u'%';
}

QString ModelloInizia(const QString& testo)
{
    return soloTesto(testo) + u'%';
}

qlonglong IncrementaContatore(const QString& tabella, const QString& colonna)
{
    // Both names go into the SQL text, so each must pass nomeValido.
    if (!nomeValido(tabella) || !nomeValido(colonna))
        throw ErroreDatabase(QStringLiteral("nome di contatore non valido: ") + tabella + u'.' + colonna);
    // COALESCE makes a null counter start from 0, so its first increment gives 1; RETURNING hands
    // back the new value in the same statement.
    const QString avanza = QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 RETURNING %2").arg(tabella, colonna);
    Transazione t;
    // The first number ever creates the row, once, even with several workstations at it. The
    // table is locked before anything is written to it: two workstations that had each updated
    // nothing would otherwise hold a write lock each and wait for the other's table lock.
    const bool vuota = !Valore(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tabella)).isValid();
    // Only PostgreSQL needs the lock; on SQLite BEGIN IMMEDIATE already holds the whole database.
    if (vuota && motore() == Motore::PostgreSQL)
        Esegui(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tabella));
    QVariant numero = Valore(avanza);
    // No row was updated, so the table was empty and the counter starts at 1.
    if (!numero.isValid())
        numero = Valore(QStringLiteral("INSERT INTO %1 (%2) VALUES (1) RETURNING %2").arg(tabella, colonna));
    t.conferma();
    return numero.toLongLong();
}

QString SimileA(const QString& colonna)
{
    // Both forms accept the backslash escape that ModelloContiene and ModelloInizia produce; on
    // SQLite, ignoring case beyond ASCII relies on the like from registraConfronti.
    return colonna + (motore() == Motore::PostgreSQL ? QStringLiteral(" ILIKE ? ESCAPE '\\'") : QStringLiteral(" LIKE ? ESCAPE '\\'"));
}

const QString AvvisoCampoTroppoLungo = QStringLiteral("Errore nella dimensione del campo: Sintetizzare o inserire il campo");

std::optional<QString> CampoTroppoLungo(const QString& tabella, const Campi& campi)
{
    QHash<QString, int> larghezze;
    // Widths are looked up by lowercased table name.
    QSqlQuery q = Esegui(QStringLiteral("SELECT colonna, larghezza FROM larghezze_colonne WHERE tabella = ?"), {tabella.toLower()});
    while (q.next())
        larghezze.insert(q.value(0).toString(), q.value(1).toInt());
    for (const auto& [campo, valore] : campi) {
        // A column without a recorded width, or a value that is not a string, is never reported;
        // the first too long field in campi order is returned.
        const int larghezza = larghezze.value(campo.toLower(), -1);
        if (larghezza >= 0 && valore.typeId() == QMetaType::QString && valore.toString().size() > larghezza)
            return campo;
    }
    return std::nullopt;
}

std::optional<QString> CampoTroppoLungo(const QString& tabella, const QSqlRecord& valori)
{
    Campi campi;
    for (int i = 0; i < valori.count(); ++i)
        campi.append({valori.fieldName(i), valori.value(i)});
    return CampoTroppoLungo(tabella, campi);
}

qlonglong Inserisci(const QString& tabella, const Campi& campi, const QString& chiave)
{
    if (!nomeValido(tabella) || !nomeValido(chiave))
        throw ErroreDatabase(QStringLiteral("nome di tabella non valido: ") + tabella);
    QStringList colonne;
    QStringList segnaposto;
    QVariantList valori;
    for (const auto& [colonna, valore] : campi) {
        if (!nomeValido(colonna))
            throw ErroreDatabase(QStringLiteral("nome di colonna non valido: ") + colonna);
        colonne << colonna;
        segnaposto << QStringLiteral("?");
        valori << valore;
    }
    // With no fields, DEFAULT VALUES still inserts a row and returns its key.
    const QString sql = colonne.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(tabella, chiave)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
              .arg(tabella, colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")), chiave);
    QSqlQuery q = Esegui(sql, valori);
    // A missing RETURNING row is an error, not a key of 0.
    if (!q.next())
        throw ErroreDatabase(QStringLiteral("il database non ha restituito l'identificativo della riga inserita in ") + tabella);
    return q.value(0).toLongLong();
}

bool TransazioneAperta()
{
    return profondita > 0;
}

Transazione::Transazione()
{
    // Inner levels only count; only the outermost starts the real transaction.
    if (profondita++ > 0)
        return;
    // A new outermost transaction clears any cancellation left over.
    annullata = false;
    try {
        // SQLite takes the write lock at once, so two workstations never deadlock on an upgrade.
        Esegui(motore() == Motore::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    } catch (...) {
        // A throwing constructor runs no destructor, so the count is undone here before the
        // exception leaves.
        --profondita;
        throw;
    }
}

void Transazione::conferma()
{
    // An inner level only records success; the outermost commit decides.
    if (profondita > 1) {
        confermata_ = true;
        return;
    }
    // Some inner level was destroyed unconfirmed; conferma throws, confermata_ stays false and the
    // destructor rolls back.
    if (annullata)
        throw ErroreDatabase(QStringLiteral("operazione annullata"));
    Esegui(QStringLiteral("COMMIT"));
    confermata_ = true;
}

Transazione::~Transazione()
{
    // Decremented first, so profondita counts the levels still open.
    --profondita;
    if (confermata_)
        return;
    // Marks the whole nest as failed, even when only an inner level gave up.
    annullata = true;
    if (profondita > 0)
        return;
    // The ROLLBACK result is ignored, so the destructor never throws, even when the connection is
    // gone.
    QSqlQuery q(connessione());
    q.exec(QStringLiteral("ROLLBACK"));
    // The failure is settled, so the next transaction starts clean.
    annullata = false;
}
