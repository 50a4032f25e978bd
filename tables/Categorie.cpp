/*
 * Moves articles from one category to another and exports the categories as a semicolon-separated
 * file for the web shop.
 */
#include "tables/Categorie.h"

#include "core/Ini.h"
#include "core/Sessione.h"
#include "core/Win1252.h"
#include "db/Database.h"
#include "stock/Articoli.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

qlonglong ConvertiCategoria(const QString& da, const QString& a)
{
    // A source code made only of spaces counts as empty, but the target code counts as empty only
    // when it has no characters at all.
    if (da.trimmed().isEmpty() || a.isEmpty())
        return 0;
    return ConvertiCategoriaArticoli(da, a);
}

QString FileCategorieWeb()
{
    const QString impostato = LeggiIni(sessione().fileConfigurazione(), QStringLiteral("TABELLE"), QStringLiteral("Categorie Web"));
    return impostato.isEmpty() ? sessione().CartellaApp + QStringLiteral("categories_import.CSV") : impostato;
}

QString EsportaCategorieWeb(const QString& percorso)
{
    QByteArray contenuto;
    int numero = 0;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT Codice, Descr FROM categ ORDER BY ID")); q.next();) {
        const QString codice = q.value(0).toString();
        // Each row is numbered from 1. For code ABC described as SHIRTS, the line reads
        // "1;1;ABC;Home;0;SHIRTS;ABC;ABC;ABC;;".
        const QStringList campi = {QString::number(++numero), "1", codice, "Home", "0", q.value(1).toString(), codice, codice, codice, "", ""};
        contenuto += aWin1252(campi.join(u';')) + "\r\n";
    }
    if (numero == 0)
        return {};
    // QSaveFile writes to a temporary file and replaces the target only when commit succeeds; the
    // old file is removed first.
    QFile::remove(percorso);
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(contenuto) != contenuto.size() || !file.commit())
        return QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE ") + QDir::toNativeSeparators(percorso);
    return {};
}
