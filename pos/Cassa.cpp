/*
 * Reads the till's lookups from the database: the store's operators, a customer by name or loyalty
 * card, and a season's discount ceiling. It also builds the till's title line. OperatoreValido
 * checks a typed or scanned text against the list OperatoriCassa returned, first by name and then
 * as a badge.
 */
#include "pos/Cassa.h"

#include "core/Testo.h"
#include "db/Database.h"

#include <algorithm>
#include <cmath>

QList<OperatoreCassa> OperatoriCassa(const QString& siglaPV)
{
    QList<OperatoreCassa> elenco;
    // An operator with an empty or null store belongs to every store.
    QSqlQuery q = Esegui(QStringLiteral("SELECT ID, Nome FROM venditore WHERE PV = ? OR PV = '' OR PV IS NULL ORDER BY Nome"), {siglaPV});
    while (q.next())
        elenco.append({q.value(0).toLongLong(), TestoPulito(q.value(1))});
    return elenco;
}

std::optional<QString> OperatoreDaBadge(const QString& testo, const QList<OperatoreCassa>& operatori)
{
    const QString t = testo.trimmed().toUpper();
    if (!t.startsWith(QStringLiteral("OP0")) || t.size() < 4)
        return std::nullopt;
    bool ok = false;
    // The last four characters are read as the operator's number: "OP01234" gives 1234.
    const qlonglong id = t.right(4).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const auto trovato = std::find_if(operatori.cbegin(), operatori.cend(), [id](const OperatoreCassa& o) { return o.id == id; });
    return trovato == operatori.cend() ? std::nullopt : std::optional(trovato->nome);
}

std::optional<QString> OperatoreValido(const QString& testo, const QList<OperatoreCassa>& operatori)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const OperatoreCassa& o : operatori)
        if (o.nome.compare(t, Qt::CaseInsensitive) == 0)
            return o.nome;
    // A name match wins over a badge, so a text is read as a badge only when no operator has it as
    // a name.
    return OperatoreDaBadge(t, operatori);
}

QStringList NomiClienti()
{
    QStringList nomi;
    QSqlQuery q = Esegui(QStringLiteral("SELECT Nominativo FROM Clienti WHERE Tipo = 'C' ORDER BY Nominativo"));
    while (q.next())
        nomi << TestoPulito(q.value(0));
    return nomi;
}

std::optional<ClienteCassa> CercaClienteCassa(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A text of digits only is looked up by loyalty card, any other by exact name; the first row
    // found is used.
    const bool fidelity = SoloCifre(t);
    const auto riga = PrimaRiga(fidelity ? QStringLiteral("SELECT Nominativo, Cell, Tel, List FROM Clienti WHERE Fidelity = ?")
                                         : QStringLiteral("SELECT Nominativo, Cell, Tel, List FROM Clienti WHERE Nominativo = ?"),
                                {t});
    if (!riga)
        return std::nullopt;
    ClienteCassa c;
    c.nome = TestoPulito(riga->value(0));
    c.telefono = TestoPulito(riga->value(1));
    // An empty mobile falls back to the telephone column.
    if (c.telefono.isEmpty())
        c.telefono = TestoPulito(riga->value(2));
    // A list index outside 0..3 is held to the nearest end of that range.
    c.indiceListino = std::clamp(riga->value(3).toInt(), 0, 3);
    c.fidelity = fidelity;
    return c;
}

double MassimoScontoStagione(const QString& stagione)
{
    return Valore(QStringLiteral("SELECT MaxS FROM stagione WHERE Nome = ?"), {stagione}).toDouble();
}

QString TitoloCassa(const QString& data, int modello, int porta, const QString& operatore)
{
    static const char* const modelli[] = {" MF: NESSUNO/COM", " MF: CAPRI/COM", " MF: LIBECCIO/COM", " MF: SPEED/COM",
                                          " MF: MICROPOS/COM", " MF: MCT PRINTF/COM", " MF: RCH SPOT/COM", " MF: RCH OVER/COM"};
    QString titolo = QStringLiteral("VENDITA AL BANCO DEL: ") + data
        + QString::fromLatin1(modelli[std::clamp(modello, 0, 7)]) + QString::number(porta);
    if (!operatore.isEmpty())
        titolo += QStringLiteral("   -----> ") + operatore;
    return titolo;
}
