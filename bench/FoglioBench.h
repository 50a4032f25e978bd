/*
 * Builds the register rows the spreadsheet benchmarks write, and writes them. MovimentoDiProva
 * derives every field from n through modular cycles, so a given n always gives the same row.
 * IntestazioneMovimentiDiProva puts 28 titles on row 1 of sheet 1, and ScriviMovimentoDiProva puts
 * one row's 28 cells on the row it is given. Both number columns from 1 with a counter k, so
 * titles and values pair by position alone and both lists must keep the same order and length.
 * FoglioRigaPerRiga writes the titles first and data from row 2.
 */
#pragma once

// The register rows the spreadsheet benchmarks export: the same row for the same n, every column
// of ">> &Excel" filled as a busy shop fills it. bench/FoglioBench.py builds the same rows.
#include "stock/Movimenti.h"
#include "uscita/Foglio.h"

#include <QTime>

// NR is 100000 + n/3, so three consecutive n share a number. Data steps through 2024 day by day.
// The hour runs 8 to 19 and is AM below 14, so n = 7 gives 15:07 PM. Totale is cents × Qta × (100
// − sconto) / 100 in integer arithmetic: n = 3 gives 2290 × 1 × 85 / 100 = 1946, with the half
// cent dropped.
inline Movimento MovimentoDiProva(int n)
{
    static const char* const tipi[] = {"VENDITA", "VENDITA", "VENDITA", "RESO", "ACCONTO", "ACQUISTO"};
    static const char* const taglie[] = {"XS", "S", "M", "L", "XL", "44", "46"};
    static const char* const colori[] = {"NERO", "BLU", "ROSSO", "BIANCO", "GRIGIO"};
    static const char* const operatori[] = {"ANNA", "MARCO", "LUCIA"};
    Movimento m;
    m.PuntoV = QStringLiteral("NEG%1").arg(n % 10);
    m.OrigPV = m.PuntoV;
    m.NR = QString::number(100000 + n / 3);
    m.Data = QDate(2024, 1, 1).addDays(n % 366);
    const int ora = 8 + n % 12;
    m.orario = QStringLiteral("%1:%2").arg(ora, 2, 10, QChar(u'0')).arg(n % 60, 2, 10, QChar(u'0'));
    m.AMPM = ora < 14 ? QStringLiteral("AM") : QStringLiteral("PM");
    m.Tipo = QLatin1String(tipi[n % 6]);
    if (n % 4 == 0)
        m.Cliente = QStringLiteral("Cliente n°%1 D'Amico Niccolò").arg(n % 5000);
    m.CodArt = QStringLiteral("ART%1").arg(n % 20000, 6, 10, QChar(u'0'));
    m.CodBarre = 8000000000000LL + n % 120000;
    m.Tgl = QLatin1String(taglie[n % 7]);
    m.Clr = QLatin1String(colori[n % 5]);
    m.Desc = QStringLiteral("Maglia girocollo cotone art. %1").arg(n % 20000);
    m.Qta = 1 + n % 3;
    const qint64 prezzo = 1990 + (n % 50) * 100;
    const int sconto = (n % 5) * 5;
    m.Prezzo = Money::fromCents(prezzo);
    m.Sconto = Money::fromEuro(sconto);
    m.Totale = Money::fromCents(prezzo * m.Qta * (100 - sconto) / 100);
    if (m.Tipo == QLatin1String("ACCONTO"))
        m.Acconto = Money::fromEuro(20);
    (n % 2 ? m.Contanti : m.Pos) = m.Totale;
    m.Entrate = m.Contanti;
    if (n % 7 == 0)
        m.Uscite = Money::fromCents(50);
    m.Oper = QLatin1String(operatori[n % 3]);
    m.Stag = QStringLiteral("PE24");
    m.TabTag = QStringLiteral("T%1").arg(n % 4);
    if (m.Tipo == QLatin1String("ACQUISTO"))
        m.Forn = QStringLiteral("Tessuti & C. S.r.l.");
    return m;
}

// One row as ">> &Excel" writes it, for a workbook filled row by row from rows made on the fly:
// the memory then is the workbook's alone.
inline void ScriviMovimentoDiProva(Foglio& foglio, int riga, const Movimento& m)
{
    int k = 0;
    // k is incremented before each write, so the first cell lands in column 1.
    auto cella = [&](const QVariant& v, int formato = FormatoTesto) { ScriviCella(foglio, 1, riga, ++k, v, formato); };
    auto importo = [&](Money v) { cella(QVariant::fromValue(v), FormatoImporto); };
    cella(m.PuntoV);
    cella(m.OrigPV);
    cella(m.NR);
    cella(m.Data, FormatoData);
    cella(QTime::fromString(m.orario, QStringLiteral("HH:mm")), FormatoOra);
    cella(m.AMPM);
    cella(m.Tipo);
    cella(m.Cliente);
    cella(m.CodArt);
    cella(m.CodBarre);
    cella(m.Tgl);
    cella(m.Clr);
    cella(m.Desc);
    cella(m.Qta);
    importo(m.Prezzo);
    cella(QVariant::fromValue(m.Sconto), FormatoAliquota);
    for (Money v : {m.Totale, m.Acconto, m.Contanti, m.Abbuono, m.Sospeso})
        importo(v);
    cella(m.Oper);
    cella(m.Stag);
    cella(m.TabTag);
    cella(m.Forn);
    for (Money v : {m.Entrate, m.Pos, m.Uscite})
        importo(v);
}

inline void IntestazioneMovimentiDiProva(Foglio& foglio)
{
    int k = 0;
    for (const char* titolo : {"PUNTO V", "ORIG. V", "Nr", "Data", "Orario", "AM/PM", "Tipo", "Cliente", "Codice Art",
                               "Cod.Barre", "Taglia", "Colore", "Descrizione", "Qta", "Prezzo U.", "Sconto", "Totale",
                               "Acconto", "Incassato", "Abbuono", "Sospeso", "Operatore", "Stagione", "Tab.Tag.",
                               "Fornitore", "Contanti", "Pos", "Resto"})
        ScriviCella(foglio, 1, 1, ++k, QString::fromUtf8(titolo), FormatoTesto);
}
