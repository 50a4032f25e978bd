#pragma once

#include "stock/Movimenti.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the register is searched by. Texts are trimmed; an empty text or an invalid date is not
// used. Every value is bound: "%", "_" and quotes typed by the user are only text.
struct CriteriMovimenti {
    QString codice;       // equal; with "*" the rows whose code begins with the rest
    QString barcode;      // equal as a number; a text that is not a number finds nothing
    QDate dal;            // on or after
    QDate al;             // on or before
    QString numero;       // NR equal
    QString tipo;         // equal; "NOT" every type but purchases, supplier returns, transfers, initial stock
    QString negozio;      // PuntoV contains
    QString nominativo;   // Forn or Cliente contains
    QString stagione;     // contains, like the four below
    QString operatore;
    QString marca;
    QString categoria;
    QString collocazione;

    // Whether any criterion is given: a search without one would list the whole register.
    bool qualcuno() const;
};

// The store criterion meaning "every store".
inline const QString TuttiINegozi = QStringLiteral("ALL");
// The type criterion meaning "the sales side": everything but purchases, supplier returns,
// transfers and initial stock.
inline const QString TipoNonAcquisti = QStringLiteral("NOT");

// The register rows meeting every given criterion, by date, time and registration order.
// Text comparisons ignore case on both engines.
QList<Movimento> CercaMovimenti(const CriteriMovimenti& criteri);
// The same rows in the same order, handed one at a time and kept nowhere: what an export of a
// year of a chain's register reads, in memory that does not grow with the rows.
void ScorriMovimenti(const CriteriMovimenti& criteri, const std::function<void(const Movimento&)>& perRiga);

// The rows of the grouped report, in barcode order, handed one at a time: the same criteria with
// the store compared whole, the customer or supplier text as in
// CercaMovimenti, category and shelf location not used, and "NOT" leaving out only purchases,
// supplier returns and initial stock.
void ScorriPerRaggruppamento(const CriteriMovimenti& criteri, const std::function<void(const Movimento&)>& perRiga);

// The IDs of the same rows in the same order: what a list of a year of a chain holds, eight bytes
// a row, reading each row only when it is shown.
QList<qlonglong> CercaIdMovimenti(const CriteriMovimenti& criteri);
// The rows of these IDs as they stand now, in the order given; the ones gone are left out.
QList<Movimento> LeggiMovimenti(const QList<qlonglong>& id);

// One register row as it stands now; none when it is gone.
std::optional<Movimento> LeggiMovimento(qlonglong id);

// The types offered in the type criterion's list, sorted; any other text can be typed.
const QStringList& TipiMovimento();
