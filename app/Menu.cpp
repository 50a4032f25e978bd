/*
 * Helpers for the main menu: they rotate the session's store, build the title and date text, read
 * the company's price decimals and list the notes of the postit table.
 */
#include "app/Menu.h"

#include "core/Testo.h"
#include "db/Database.h"
#include "tables/Azienda.h"

#include <QLocale>

void AvanzaPuntoVendita(Sessione& s)
{
    int posizione = s.posizionePV();
    // Only 0 to 9 go round; a position past 9 stays where it is.
    if (posizione >= 0 && posizione <= 9)
        posizione = (posizione + 1) % 10;
    // A position that names no warehouse falls back to the first store.
    if (posizione < 0 || posizione > s.UltimoMagazzino)
        posizione = 0;
    // For example, position 9 becomes 0. Position 3 with UltimoMagazzino 2 first becomes 4, which
    // is past the last warehouse, so it falls back to 0.
    s.NumeroPV = QString::number(posizione);
    s.SiglaPV = s.magazzino(posizione).Sigla;
}

QString TitoloMenu(const Sessione& s)
{
    return QStringLiteral("ZEDA: ") + s.magazzino(s.posizionePV()).Descrizione;
}

QString DataMenu(const QDate& data)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(data, QStringLiteral("dddd dd MMMM yyyy"));
}

std::optional<int> DecimaliAzienda()
{
    const auto riga = LeggiIntestazione();
    if (!riga)
        return std::nullopt;
    const int decimali = riga->value(QStringLiteral("NrDec")).toInt();
    // toInt also turns a null or non-numeric NrDec into 0, so those cases also give 2 decimals.
    return decimali == 0 ? 2 : decimali;
}

QStringList RigheNote()
{
    QSqlQuery q = Esegui(QStringLiteral("SELECT ID, Note FROM postit ORDER BY Riga DESC"));
    QStringList righe;
    while (q.next())
        righe << DataSql(q.value(0)) + QStringLiteral("  - ") + q.value(1).toString();
    return righe;
}
