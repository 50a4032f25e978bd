/*
 * Converts between the text the screens and databases use and numbers, dates and times. LeggiData
 * and LeggiOra first branch on the QVariant's type, and fall back to parsing text through one list
 * of date/time formats tried in order. DataSql and OraTesto build on them and keep an absent
 * value, which gives a zero placeholder, apart from an unreadable one, which gives empty text.
 * TurnoDi without a limit takes the end of the morning from the shared session.
 */
#include "core/Testo.h"

#include <algorithm>

#include "core/Sessione.h"

#include <QDateTime>
#include <QRegularExpression>

QString TestoPulito(const QVariant& valore)
{
    if (valore.isNull() || !valore.isValid())
        return {};
    return valore.toString().trimmed();
}

double ValoreNumerico(const QString& testo)
{
    // The match is anchored only at the start, so trailing text is ignored: "  -3.5e2xyz" captures
    // "-3.5e2" and gives -350, "1,5" stops at the comma and gives 1, and "abc" gives 0.
    static const QRegularExpression numero(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const auto m = numero.match(testo);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

double NumeroDigitato(QString testo)
{
    // Commas become points first, so "1,5" reads as 1.5.
    return ValoreNumerico(testo.replace(u',', u'.'));
}

QString TestoNumero(double valore)
{
    // Fifteen significant digits hide binary noise, so 0.1+0.2 prints as "0,3" and not with a long
    // tail.
    return QString::number(valore, 'g', 15).replace(u'.', u',');
}

bool SoloCifre(const QString& testo)
{
    return !testo.isEmpty() && std::all_of(testo.cbegin(), testo.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

namespace {

bool vuoto(const QVariant& valore)
{
    return valore.isNull() || !valore.isValid() || valore.toString().isEmpty();
}

QDateTime leggiDataOra(const QString& testo)
{
    // Tried in order and the first that parses wins; in the slash forms the day comes before the
    // month.
    static const char* const formati[] = {
        "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss",
        "yyyy-MM-dd HH:mm", "d/M/yyyy", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm",
    };
    const QString t = testo.trimmed();
    for (const char* formato : formati) {
        // A date-only format gives midnight, so time() of such a match is 00:00.
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

QDate LeggiData(const QVariant& valore)
{
    if (vuoto(valore))
        return {};
    // QDate and QDateTime values are used as they are; anything else, such as a string column,
    // goes through the text formats.
    switch (valore.typeId()) {
    case QMetaType::QDate:
        return valore.toDate();
    case QMetaType::QDateTime:
        return valore.toDateTime().date();
    default:
        return leggiDataOra(valore.toString()).date();
    }
}

QTime LeggiOra(const QVariant& valore)
{
    if (vuoto(valore))
        return {};
    switch (valore.typeId()) {
    case QMetaType::QTime:
        return valore.toTime();
    case QMetaType::QDateTime:
        return valore.toDateTime().time();
    case QMetaType::QDate:
        // A bare date has no time of day, so it counts as midnight.
        return QTime(0, 0);
    default: {
        const QString t = valore.toString().trimmed();
        // Bare times are tried before the date/time forms, so "9:05" parses directly.
        for (const char* formato : {"H:mm", "H:mm:ss", "H:mm:ss.zzz"}) {
            const QTime ora = QTime::fromString(t, QString::fromLatin1(formato));
            if (ora.isValid())
                return ora;
        }
        return leggiDataOra(t).time();
    }
    }
}

QString DataSql(const QVariant& valore)
{
    // Null or empty gives the placeholder, while text such as "abc" gives an invalid date and so
    // empty text.
    if (vuoto(valore))
        return QStringLiteral("00/00/0000");
    const QDate data = LeggiData(valore);
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString OraTesto(const QVariant& valore)
{
    if (vuoto(valore))
        return QStringLiteral("00:00");
    const QTime ora = LeggiOra(valore);
    return ora.isValid() ? ora.toString(QStringLiteral("HH:mm")) : QString();
}

QString TurnoDi(const QTime& orario, const QTime& fineMattina)
{
    // The limit itself already counts as afternoon: with the default 14:01:00, 14:00:59 is AM and
    // 14:01:00 is PM.
    return orario < fineMattina ? QStringLiteral("AM") : QStringLiteral("PM");
}

QString TurnoDi(const QTime& orario)
{
    // The session text is parsed on each call and must include seconds, as the default "14:01:00"
    // does.
    return TurnoDi(orario, QTime::fromString(sessione().OraFineMattina, QStringLiteral("HH:mm:ss")));
}
