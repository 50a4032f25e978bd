/*
 * Builds the shop data the tests start from on top of ArchivioDiProva. SetUp replaces the
 * warehouse table with four warehouses and reloads them into the session. The helpers insert
 * articles and variants, or read stock and article counters back with plain SQL.
 */
#include "tests/support/NegozioDiProva.h"

#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "stock/Magazzini.h"

void NegozioDiProva::SetUp()
{
    ArchivioDiProva::SetUp();
    creaMagazzini({"00", "01", "02", "03"});
}

void NegozioDiProva::creaMagazzini(const QStringList& sigle)
{
    Esegui(QStringLiteral("DELETE FROM magaz"));
    for (const QString& s : sigle)
        Inserisci(QStringLiteral("magaz"), {{"Sigla", s}, {"Descrizione", QStringLiteral("Negozio ") + s}});
    // The session's list is emptied and its last warehouse reset before CaricaMagazzini reads the
    // table again, so no earlier warehouse stays behind.
    sessione().ElencoMagazzini.clear();
    sessione().UltimoMagazzino = 0;
    CaricaMagazzini(sessione());
}

void NegozioDiProva::creaArticolo(const QString& codice, const QString& descrizione, const QString& marca)
{
    Inserisci(QStringLiteral("anag"), {{"Codice", codice}, {"Descrizione", descrizione}, {"Marca", marca}}, QStringLiteral("CodBarre"));
}

qlonglong NegozioDiProva::creaVariante(const QString& codice, int taglia, const QString& descrizioneTaglia, int colore,
                                       const QString& descrizioneColore, const QString& codiceAlternativo)
{
    return Inserisci(QStringLiteral("TabTag"), {{"Codice", codice}, {"CT", taglia}, {"DT", descrizioneTaglia}, {"CC", colore},
                                                {"DC", descrizioneColore}, {"CodAlt", codiceAlternativo}},
                     QStringLiteral("CodBarre"));
}

int NegozioDiProva::giacenza(qlonglong barcode, int magazzino)
{
    // The stock column name comes from ColonnaMagazzino and goes into the SQL text; only the
    // barcode is bound.
    return Valore(QStringLiteral("SELECT %1 FROM TabTag WHERE CodBarre = ?").arg(ColonnaMagazzino(magazzino)), {barcode}).toInt();
}

QMap<QString, int> NegozioDiProva::contatori(const QString& codice)
{
    QMap<QString, int> valori;
    const auto riga = PrimaRiga(QStringLiteral("SELECT Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF, QtaG FROM anag WHERE Codice = ?"), {codice});
    // An unknown article gives an empty map rather than seven zeros.
    if (riga)
        for (const char* c : {"Qta", "QtaA", "QtaV", "QtaO", "QtaRB", "QtaRF", "QtaG"})
            valori[QString::fromLatin1(c)] = riga->value(QString::fromLatin1(c)).toInt();
    return valori;
}
