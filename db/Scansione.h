#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

// One row of a scan, read by column position.
class Riga {
public:
    virtual ~Riga() = default;
    virtual bool nullo(int colonna) const = 0;
    virtual qlonglong intero(int colonna) const = 0;
    // Dates come back as "yyyy-mm-dd" on both engines.
    virtual QString testo(int colonna) const = 0;
    // The text as UTF-8 bytes, valid until the same column of the next row is read.
    virtual QByteArrayView utf8(int colonna) const = 0;
};

// Reads every row of a query once, in the order the database returns them, without building a
// record per row: what a pass over the whole register needs. On SQLite the rows come straight
// from the library where Qt's driver shares it with the program (ManigliaSQLite), else through
// a forward-only query.
void Scorri(const QString& sql, const QVariantList& valori, const std::function<void(const Riga&)>& perRiga);

// Appends many rows: one prepared statement stepped per row straight in the library on SQLite,
// multi-row INSERT statements of a few hundred rows per round trip otherwise.
class InserimentoMultiplo {
public:
    InserimentoMultiplo(QString tabella, QStringList colonne);
    ~InserimentoMultiplo();
    InserimentoMultiplo(const InserimentoMultiplo&) = delete;
    InserimentoMultiplo& operator=(const InserimentoMultiplo&) = delete;

    void aggiungi(const QVariantList& riga);
    // Writes what is still pending: call it at the end, before reading the table.
    void svuota();

private:
    struct Privato;
    std::unique_ptr<Privato> d_;
};

// Writes new values into many rows of a table, each found by its key: one prepared update
// per row on SQLite, a staging table and one update on a server.
class AggiornamentoMultiplo {
public:
    AggiornamentoMultiplo(QString tabella, QString chiave, QStringList colonne);
    ~AggiornamentoMultiplo();
    AggiornamentoMultiplo(const AggiornamentoMultiplo&) = delete;
    AggiornamentoMultiplo& operator=(const AggiornamentoMultiplo&) = delete;

    void aggiungi(const QVariant& chiave, const QVariantList& valori);
    void concludi();

private:
    struct Privato;
    std::unique_ptr<Privato> d_;
};
