#include "stock/Ricalcolo.h"

#include "core/Sessione.h"
#include "db/Database.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"

#include <QSet>
#include <optional>

// The recalculation works on whole sets: it reads the register once, grouped by article and
// barcode, instead of one query per article and one variant lookup per movement.
namespace {

const QStringList temporanee = {"tmp_ric_parametri", "tmp_ric_articoli", "tmp_ric_magazzini", "tmp_ric_primo", "tmp_ric_delta",
                                "tmp_ric_bersaglio", "tmp_ric_variazioni", "tmp_ric_conti"};

QString elenco(const QStringList& tipi)
{
    QStringList citati;
    for (const QString& t : tipi)
        citati << u'\'' + t + u'\'';
    return citati.join(QStringLiteral(", "));
}

QString vendite()
{
    return elenco(TipiVendita());
}

void eliminaTemporanee()
{
    for (const QString& t : temporanee)
        Esegui(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
}

// The session values the statements need, kept in a table so the statements themselves take no
// values: the server cannot prepare CREATE TABLE ... AS with parameters.
void fissaParametri()
{
    const auto ordini = NumeroMagazzino(sessione().MagazzinoOrdini);
    Esegui(QStringLiteral("CREATE TEMP TABLE tmp_ric_parametri (NumeroPV TEXT, Ordini INTEGER)"));
    Esegui(QStringLiteral("INSERT INTO tmp_ric_parametri (NumeroPV, Ordini) VALUES (?, ?)"),
           {sessione().NumeroPV, ordini ? QVariant(*ordini) : QVariant(QMetaType(QMetaType::Int))});
}

void scegliArticoli(const QString& codice)
{
    Esegui(QStringLiteral("CREATE TEMP TABLE tmp_ric_articoli (Codice TEXT PRIMARY KEY)"));
    if (codice.isEmpty())
        Esegui(QStringLiteral("INSERT INTO tmp_ric_articoli (Codice) SELECT Codice FROM anag"));
    else
        Esegui(QStringLiteral("INSERT INTO tmp_ric_articoli (Codice) SELECT Codice FROM anag WHERE Codice = ?"), {codice});
}

// The warehouse numbers with a column, each code at the first position it holds.
void elencaMagazzini()
{
    Esegui(QStringLiteral("CREATE TEMP TABLE tmp_ric_magazzini (Sigla TEXT PRIMARY KEY, Numero INTEGER)"));
    const Sessione& s = sessione();
    QSet<QString> visti;
    for (int i = 0; i <= s.UltimoMagazzino; ++i) {
        const QString sigla = s.magazzino(i).Sigla;
        if (visti.contains(sigla))
            continue;
        visti.insert(sigla);
        if (i < NumeroColonneMagazzino)
            Esegui(QStringLiteral("INSERT INTO tmp_ric_magazzini (Sigla, Numero) VALUES (?, ?)"), {sigla, i});
    }
}

// The warehouse of each article's first movement, by date, time and order of writing (empty
// dates and times first). The earliest date comes from the index; only the rows of that
// date are read.
void trovaPrimoMagazzino()
{
    Esegui(QStringLiteral(
        "CREATE TEMP TABLE tmp_ric_primo AS "
        "SELECT d.CodArt AS CodArt, w.Numero AS Numero FROM ("
        "  SELECT p.CodArt AS CodArt, (SELECT COALESCE(x.OrigPV, '') FROM movimenti x"
        "    WHERE x.CodArt = p.CodArt AND x.Data IS NOT DISTINCT FROM p.PrimaData"
        "    ORDER BY x.orario NULLS FIRST, x.ID LIMIT 1) AS OrigPV"
        "  FROM (SELECT CodArt, CASE WHEN COUNT(*) > COUNT(Data) THEN NULL ELSE MIN(Data) END AS PrimaData"
        "        FROM movimenti WHERE CodArt IN (SELECT Codice FROM tmp_ric_articoli) GROUP BY CodArt) p"
        ") d LEFT JOIN tmp_ric_magazzini w ON w.Sigla = d.OrigPV"));
}

// For every article the register is read whole: on SQLite, following the article index would
// fetch the rows one by one in random order, many times slower than one sequential pass.
QString letturaIntera(bool tuttiGliArticoli)
{
    return tuttiGliArticoli && motore() == Motore::SQLite ? QStringLiteral(" NOT INDEXED") : QString();
}

// One pass over the register: per article and barcode, the totals of every counter and what
// the rows with a size add on the first warehouse and on the orders warehouse.
void sommaPerBarcode(bool tuttiGliArticoli)
{
    const QString q = QStringLiteral("COALESCE(m.Qta, 0)");
    const QString taglia = QStringLiteral("TRIM(COALESCE(m.Tgl, '')) <> ''");
    const QString vendita = QStringLiteral("m.Tipo IN (%1)").arg(vendite());
    const QString reso = QStringLiteral("m.Tipo IN ('RESO', 'NOTA DI CREDITO')");
    Esegui(QStringLiteral(
        "CREATE TEMP TABLE tmp_ric_delta AS "
        "SELECT m.CodArt AS CodArt, m.CodBarre AS CodBarre,"
        "  SUM(CASE WHEN m.Tipo = 'ACQUISTO' THEN %1 ELSE 0 END) AS A,"
        "  SUM(CASE WHEN m.Tipo = 'ORDINE' THEN %1 ELSE 0 END) AS O,"
        "  SUM(CASE WHEN %3 THEN %1 WHEN %4 THEN -%1 ELSE 0 END) AS V,"
        "  SUM(CASE WHEN %4 THEN %1 ELSE 0 END) AS RB,"
        "  SUM(CASE WHEN m.Tipo = 'RESO ACQUISTI' THEN %1 ELSE 0 END) AS RF,"
        "  CAST(SUM(CASE WHEN m.Tipo = 'ACQUISTO' THEN COALESCE(m.Totale, 0) ELSE 0 END) AS BIGINT) AS P,"
        "  SUM(CASE WHEN NOT (%2) THEN 0 WHEN %3 OR m.Tipo = 'RESO ACQUISTI' THEN -%1"
        "           WHEN m.Tipo = 'ACQUISTO' OR %4 THEN %1 ELSE 0 END) AS QPrimo,"
        "  SUM(CASE WHEN m.Tipo = 'ORDINE' AND %2 THEN %1 ELSE 0 END) AS QOrdini "
        "FROM movimenti m%6 "
        "WHERE m.CodArt IN (SELECT Codice FROM tmp_ric_articoli)"
        "  AND m.Tipo IN (%5, 'ACQUISTO', 'ORDINE', 'RESO', 'NOTA DI CREDITO', 'RESO ACQUISTI') "
        "GROUP BY m.CodArt, m.CodBarre").arg(q, taglia, vendita, reso, vendite(), letturaIntera(tuttiGliArticoli)));
}

// The variant each barcode moves: the first one with that barcode or with the alternative code
// barcode + store number, as a single posting finds it.
void trovaBersagli()
{
    Esegui(QStringLiteral(
        "CREATE TEMP TABLE tmp_ric_bersaglio AS "
        "SELECT b.CodBarre AS CodBarre, (SELECT MIN(t.CodBarre) FROM TabTag t WHERE t.CodBarre = COALESCE(b.CodBarre, 0)"
        "  OR t.CodAlt = COALESCE(CAST(b.CodBarre AS TEXT), '') || (SELECT NumeroPV FROM tmp_ric_parametri)) AS Variante "
        "FROM (SELECT DISTINCT CodBarre FROM tmp_ric_delta) b"));
}

// Each variant's change per warehouse column. A variant of a recalculated article starts from
// zero when its article's turn comes in code order, so what an earlier article moved on it is lost.
void sommaPerVariante()
{
    QStringList colonne;
    for (int n = 0; n < NumeroColonneMagazzino; ++n)
        colonne << QStringLiteral("CAST(SUM(CASE WHEN r.Numero = %1 THEN r.Q ELSE 0 END) AS BIGINT) AS D%1").arg(n);
    Esegui(QStringLiteral(
        "CREATE TEMP TABLE tmp_ric_variazioni AS "
        "SELECT r.Variante AS Variante, %1 FROM ("
        "  SELECT b.Variante, p.Numero, d.QPrimo AS Q, d.CodArt FROM tmp_ric_delta d"
        "   JOIN tmp_ric_primo p ON p.CodArt = d.CodArt JOIN tmp_ric_bersaglio b ON b.CodBarre IS NOT DISTINCT FROM d.CodBarre"
        "  UNION ALL"
        "  SELECT b.Variante, (SELECT Ordini FROM tmp_ric_parametri), d.QOrdini, d.CodArt FROM tmp_ric_delta d"
        "   JOIN tmp_ric_bersaglio b ON b.CodBarre IS NOT DISTINCT FROM d.CodBarre"
        ") r JOIN TabTag t ON t.CodBarre = r.Variante "
        "WHERE r.Numero IS NOT NULL AND (t.Codice IS NULL OR r.CodArt >= t.Codice"
        "  OR NOT EXISTS (SELECT 1 FROM tmp_ric_articoli x WHERE x.Codice = t.Codice)) "
        "GROUP BY r.Variante").arg(colonne.join(QStringLiteral(", "))));
}

void scriviVarianti()
{
    QStringList zero;
    QStringList somma;
    for (int n = 0; n < NumeroColonneMagazzino; ++n) {
        const QString c = ColonnaMagazzino(n);
        zero << c + QStringLiteral(" = 0");
        somma << QStringLiteral("%1 = COALESCE(TabTag.%1, 0) + v.D%2").arg(c).arg(n);
    }
    Esegui(QStringLiteral("UPDATE TabTag SET %1 WHERE Codice IN (SELECT Codice FROM tmp_ric_articoli)").arg(zero.join(u',')));
    Esegui(QStringLiteral("UPDATE TabTag SET %1 FROM tmp_ric_variazioni v WHERE TabTag.CodBarre = v.Variante").arg(somma.join(u',')));
}

void scriviContatori()
{
    Esegui(QStringLiteral(
        "CREATE TEMP TABLE tmp_ric_conti AS "
        "SELECT CodArt, CAST(SUM(A) AS BIGINT) AS A, CAST(SUM(O) AS BIGINT) AS O, CAST(SUM(V) AS BIGINT) AS V,"
        " CAST(SUM(RB) AS BIGINT) AS RB, CAST(SUM(RF) AS BIGINT) AS RF, CAST(SUM(P) AS BIGINT) AS P "
        "FROM tmp_ric_delta GROUP BY CodArt"));
    Esegui(QStringLiteral(
        "UPDATE anag SET QtaA = 0, QtaV = 0, QtaO = 0, QtaRB = 0, QtaRF = 0, Qta = 0, QtaG = 0, PrezM = 0 "
        "WHERE Codice IN (SELECT Codice FROM tmp_ric_articoli)"));
    // The average cost is rounded to the ten-thousandth with halves away from zero, as Money does.
    Esegui(QStringLiteral(
        "UPDATE anag SET QtaA = c.A, QtaV = c.V, QtaO = c.O, QtaRB = c.RB, QtaRF = c.RF, Qta = c.A - c.RF - c.V,"
        " QtaG = c.A - c.RF - c.V,"
        " PrezM = CASE WHEN c.P = 0 OR c.A + c.RF = 0 THEN 0"
        "   ELSE (CASE WHEN (c.P < 0) = (c.A + c.RF < 0) THEN 1 ELSE -1 END)"
        "        * ((2 * ABS(c.P) + ABS(c.A + c.RF)) / (2 * ABS(c.A + c.RF))) END "
        "FROM tmp_ric_conti c WHERE anag.Codice = c.CodArt"));
}

} // namespace

qlonglong RicalcolaGiacenze(const QString& codice, const AvanzamentoRicalcolo& avanzamento)
{
    const QList<std::pair<QString, std::function<void()>>> fasi = {
        {QStringLiteral("articoli"), [&] { fissaParametri(); scegliArticoli(codice); elencaMagazzini(); }},
        {QStringLiteral("movimenti per barcode"), [&] { sommaPerBarcode(codice.isEmpty()); }},
        {QStringLiteral("primo magazzino"), trovaPrimoMagazzino},
        {QStringLiteral("varianti"), trovaBersagli},
        {QStringLiteral("giacenze per magazzino"), sommaPerVariante},
        {QStringLiteral("scrittura varianti"), scriviVarianti},
        {QStringLiteral("scrittura articoli"), scriviContatori},
    };
    Transazione t;
    eliminaTemporanee();
    int numero = 0;
    for (const auto& [descrizione, fase] : fasi) {
        if (avanzamento)
            avanzamento(++numero, int(fasi.size()), descrizione);
        fase();
    }
    const qlonglong articoli = Valore(QStringLiteral("SELECT COUNT(*) FROM tmp_ric_articoli")).toLongLong();
    eliminaTemporanee();
    t.conferma();
    return articoli;
}
