/*
 * Prints operator badges on the label sheet. Operators are read from the venditore table, and each
 * gets an OP0 code drawn as bars with the name and store below. DisegnaFogli places one badge per
 * label.
 */
#include "labels/Tesserini.h"

#include "core/Testo.h"
#include "db/Database.h"
#include "labels/Code39.h"
#include "labels/StampaEtichette.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace {

void scrivi(QPainter& p, double giu, double destra, const QString& testo, double corpo)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(corpo);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(DaMillimetri(p, destra), DaMillimetri(p, giu) + QFontMetricsF(f, p.device()).ascent()), testo);
}

} // namespace

QList<Operatore> OperatoriPerTesserini()
{
    QList<Operatore> elenco;
    QSqlQuery q = Esegui(QStringLiteral("SELECT ID, Nome FROM venditore ORDER BY ID"));
    while (q.next())
        elenco.append({q.value(0).toLongLong(), TestoPulito(q.value(1))});
    return elenco;
}

QString CodiceTesserino(qlonglong id)
{
    // The field width only pads: 7 gives "OP00007" and 12345 gives "OP012345", never cut.
    return QStringLiteral("OP0%1").arg(id, 4, 10, QChar(u'0'));
}

void DisegnaTesserino(QPainter& p, const Operatore& operatore, const QString& negozio)
{
    const QString codice = CodiceTesserino(operatore.id);
    const FormatoFoglio& f = FormatoPredefinito();
    // The bars start 1 mm down and are 10 mm tall, so they end at 11 mm, where the name line's top
    // is. Their width is checked against the default format's labels.
    DisegnaBarcodeFoglio(p, codice, 10, f.larghezza);
    scrivi(p, 11, 1, operatore.nome + u' ' + codice, 10);
    scrivi(p, 22, 1, negozio, 8);
}

void StampaTesserini(QPrinter& stampante, const QList<Operatore>& operatori, const QString& negozio)
{
    // The sheet of the price labels with its default format, nothing left out and no offsets.
    DisegnaFogli(stampante, int(operatori.size()), OpzioniStampa(),
                 [&](QPainter& p, int i) { DisegnaTesserino(p, operatori[i], negozio); });
}
