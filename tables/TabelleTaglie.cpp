#include "tables/TabelleTaglie.h"

#include "core/Testo.h"
#include "db/Database.h"

QStringList EtichetteTaglie(const QString& tabella)
{
    constexpr int taglie = 26;
    QStringList colonne;
    for (int i = 0; i < taglie; ++i)
        colonne << QStringLiteral("D%1").arg(i);
    const auto riga = PrimaRiga(QStringLiteral("SELECT %1 FROM tagclr WHERE ID = ?").arg(colonne.join(u',')), {tabella});
    QStringList etichette;
    for (int i = 0; i < taglie; ++i)
        etichette << (riga ? TestoPulito(riga->value(i)) : QString());
    return etichette;
}

QStringList ElencoTabelleTaglie()
{
    QStringList codici;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT ID FROM tagclr")); q.next();)
        codici << q.value(0).toString();
    return codici;
}
