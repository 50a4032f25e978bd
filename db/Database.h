#pragma once

#include "core/Sessione.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <utility>

// What the clerk reads of a failure the engine describes (its SQLSTATE, when it gave one, and
// its own text): an Italian cause, with the engine's words after it in brackets where they add
// something; never empty.
QString CausaInItaliano(const QString& codice, const QString& testo);
extern const QString CausaNonIndicata;

// A database failure nobody expected (lost connection, a constraint, a full disk). The
// operation that met it is abandoned and its transaction rolled back. Its text is never empty.
class ErroreDatabase : public std::runtime_error {
public:
    explicit ErroreDatabase(const QString& messaggio, const QString& codiceErrore = {})
        : std::runtime_error(messaggio.toStdString()),
          testo(messaggio.trimmed().isEmpty() ? CausaInItaliano(codiceErrore, {}) : messaggio), codice(codiceErrore) {}
    QString testo;
    QString codice;  // the engine's own code (SQLSTATE on PostgreSQL), when it gave one

    // The server broke a deadlock by aborting this transaction (PostgreSQL 40P01): the whole
    // unit of work can simply be run again.
    bool stallo() const { return codice == QStringLiteral("40P01"); }
};

bool TransazioneAperta();

// Runs a whole unit of work (its own Transazione inside) and, when the server aborted it to
// break a deadlock, once more before the failure reaches the user. Only the outermost unit can
// run again: inside a wider one the server has already aborted everything, so the work runs once
// and the failure goes to whoever opened the outer unit.
template <class Lavoro>
auto RiprovaSeStallo(Lavoro&& lavoro)
{
    if (TransazioneAperta())
        return lavoro();
    try {
        return lavoro();
    } catch (const ErroreDatabase& e) {
        if (!e.stallo())
            throw;
    }
    return lavoro();
}

enum class Motore { SQLite, PostgreSQL };

// Opens the shared connection described by the session (closing any open one first) and
// creates or upgrades the schema. Returns an Italian message naming the database and the
// reason when it fails; nothing is then left open or half-created.
QString ApriConnessione(const Sessione& s);
// Closes the shared connection, ignoring errors.
void ChiudiConnessione();
bool ConnessioneAperta();
// Grows by one each time a connection is opened: what was remembered of one session or
// database is recognised as stale in the next.
qulonglong GenerazioneConnessione();
// Whether the open connection still answers: a lost server is found before a sale is written.
bool ConnessioneViva();

QSqlDatabase connessione();

// On the embedded database, copying the write-ahead log back into the file can take tens of
// milliseconds: the till asks to do it itself once a sale is closed rather than inside a commit.
// Nothing happens on the server.
void CheckpointManuale(bool manuale);
void EseguiCheckpoint();
Motore motore();
// The SELECT locking the rows it reads until the transaction ends, on the server. The embedded
// file needs nothing: a writing transaction holds its single write lock already.
QString BloccandoLeRighe(const QString& sql);

using Campi = QList<std::pair<QString, QVariant>>;

// Every statement goes through these, with its values bound, never spliced into the text.
QSqlQuery Esegui(const QString& sql, const QVariantList& valori = {});
std::optional<QSqlRecord> PrimaRiga(const QString& sql, const QVariantList& valori = {});
QVariant Valore(const QString& sql, const QVariantList& valori = {});
// A value as it can be bound: text loses its NUL characters, which no engine keeps in a text
// (the server refuses them, SQLite ends the text there). Esegui binds every value this way.
QVariant ValoreLegabile(const QVariant& valore);

// The widest text column the tables declare (larghezze_colonne, the fields of the screens).
constexpr int TestoPiuLargo = 255;
// LIKE patterns that find the text anywhere or at the start; its own "%", "_" and "\\" are only text.
// A text wider than any column keeps only its first TestoPiuLargo + 1 characters: the pattern
// then finds nothing that fits a column, as the whole text would, instead of outgrowing the
// length SQLite accepts for a pattern ("LIKE or GLOB pattern too complex").
QString ModelloContiene(const QString& testo);
QString ModelloInizia(const QString& testo);
// "colonna LIKE ? ESCAPE ..." matching without regard to case on both engines, accented capitals
// included (on SQLite through the program's own LIKE, registered when the connection opens).
QString SimileA(const QString& colonna);

// The SQLite library's own handle of the shared connection, for the readers that go straight to
// the library. Only when Qt's driver and the program share one SQLite library (the system's
// library on Debian); null on a server, where Qt's driver carries its own copy of SQLite (as
// Qt's builds for Windows do), and when forced off.
struct sqlite3;
sqlite3* ManigliaSQLite();
// For tests and benchmarks: behaves as where Qt's driver brings its own SQLite library. The
// readers follow at once; LIKE and lower()/upper() at the next ApriConnessione. The variable
// ZEDA_SQLITE_SOLO_QT (not empty) does the same for a whole run.
void ForzaSenzaManiglia(bool forza);

// Fills a table model from the database; a failure throws as any statement does, so that a
// screen never opens empty without a word.
void Seleziona(QSqlTableModel& modello);

// A table's name as Qt's table models must quote it: the server keeps unquoted names in lower case.
QString NomeTabellaPerModello(const QString& tabella);

// Adds one to a counter column of a one-row table and returns the new value, in one statement,
// so that two workstations never get the same number. An empty table gets its row once.
qlonglong IncrementaContatore(const QString& tabella, const QString& colonna);

// The message for a text longer than its column; the write it belongs to is abandoned.
extern const QString AvvisoCampoTroppoLungo;
// The first of the fields (in their order) whose text is longer than the width its table
// declares for it; nothing when all fit. Checked by the program, so it holds on every engine.
std::optional<QString> CampoTroppoLungo(const QString& tabella, const Campi& campi);
std::optional<QString> CampoTroppoLungo(const QString& tabella, const QSqlRecord& valori);

// Appends a row and returns the identity the database gave it (the column named by chiave).
qlonglong Inserisci(const QString& tabella, const Campi& campi, const QString& chiave = QStringLiteral("ID"));

// One unit of work: everything in it lands together or not at all. Nested units join the
// outermost one; a unit left without conferma() rolls the whole work back.
class Transazione {
public:
    Transazione();
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    void conferma();

private:
    bool confermata_ = false;
};
