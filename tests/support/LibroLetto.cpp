/*
 * Reads a spreadsheet workbook by running an embedded Python script with openpyxl in a child
 * process and parsing the JSON it prints into a Libro. With "-c" the script sees the path as
 * sys.argv[1]. The script describes every row of every worksheet, and also gives the first
 * worksheet on its own. The Libro accessors then index those arrays from 1. A failed or timed-out
 * run leaves the arrays empty and puts the error output in errore.
 */
#include "tests/support/LibroLetto.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

namespace {

// A bool is tested before int and float because Python's bool is a kind of int. Dates and times
// travel as ISO text, since JSON has no such type.
const char* const Lettore = R"(
import datetime, json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
def cella(c):
    v = c.value
    if v is None:
        return None
    if isinstance(v, datetime.datetime):
        t, v = 'datetime', v.isoformat()
    elif isinstance(v, datetime.time):
        t, v = 'time', v.isoformat()
    elif isinstance(v, bool):
        t = 'bool'
    elif isinstance(v, (int, float)):
        t = 'number'
    else:
        t = 'text'
    return {'t': t, 'v': v, 'f': c.number_format}
print(json.dumps({'fogli': len(wb.worksheets), 'righe': [[cella(c) for c in r] for r in wb.worksheets[0].iter_rows()],
                  'tutti': [[[cella(c) for c in r] for r in f.iter_rows()] for f in wb.worksheets]}))
)";

// Debian's python3-openpyxl belongs to the system interpreter: a python3 found earlier on the
// path (pyenv, a virtual environment) may well lack it.
QString Python()
{
    const QString diSistema = QStringLiteral("/usr/bin/python3");
    return QFile::exists(diSistema) ? diSistema : QStringLiteral("python3");
}

} // namespace

QJsonObject Libro::cella(int riga, int colonna) const
{
    // Out of range, QJsonArray::at gives an undefined value whose toArray() and toObject() are
    // empty. A row or column past the written ones therefore reads as an empty object.
    return righe.at(riga - 1).toArray().at(colonna - 1).toObject();
}

QStringList Libro::testiRiga(int riga) const
{
    return testiRiga(righe, riga);
}

QStringList Libro::testiRiga(int foglio, int riga) const
{
    return testiRiga(tuttiIFogli.at(foglio - 1).toArray(), riga);
}

QStringList Libro::testiRiga(const QJsonArray& righe, int riga)
{
    QStringList testi;
    for (const QJsonValue& c : righe.at(riga - 1).toArray()) {
        const QJsonValue v = c.toObject().value(u"v");
        // With 'g' and 15 digits, 3 prints as "3" and 12.5 as "12.5". A null cell, and also a
        // bool, has no string value and gives "".
        testi << (v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString());
    }
    return testi;
}

Libro LeggiLibro(const QString& percorso)
{
    QProcess python;
    python.start(Python(), {QStringLiteral("-c"), QString::fromUtf8(Lettore), percorso});
    Libro libro;
    // A python3 that cannot start also ends here, with errorString saying why. The output is read
    // only after the process exits, within 60000 ms.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        libro.errore = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return libro;
    }
    const QJsonObject letto = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    libro.fogli = letto.value(u"fogli").toInt();
    libro.righe = letto.value(u"righe").toArray();
    libro.tuttiIFogli = letto.value(u"tutti").toArray();
    return libro;
}
