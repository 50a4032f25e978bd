#pragma once

#include "stock/Movimenti.h"

#include <QList>

enum class EsitoAnnullamento {
    Annullato,
    GiaEliminato, // another workstation deleted it first: nothing is changed
    DiUnDocumento, // the row is a document's: it is changed through the document
};

struct Annullamento {
    EsitoAnnullamento esito = EsitoAnnullamento::Annullato;
    int annullati = 0;  // rows undone and deleted
    QString documento;  // the document a refused row belongs to, as the clerk finds it
};

// What the clerk reads when the rows belong to a document.
QString AvvisoMovimentoDiDocumento(const QString& documento);
// What the clerk reads when the tills kept the deletion from its rows twice over.
extern const QString AvvisoEliminazioneInterrotta;

// The stored document a register row was written by ("DDT 5/DD DEL 10/12/2026"), empty when
// the row is no document's or its document is gone.
QString DocumentoDelMovimento(const Movimento& m);

// Undoes what a register row did to its article and variant, then deletes it, in one unit of work.
// The undo is the inverse of the posting: the same counters, the same warehouse column; a kind
// that moved nothing undoes nothing. A row whose article is gone, or without an article ("" or
// "!"), is only deleted. A transfer's row takes its journal row with it. A row of a stored
// document is refused: the document gives its goods back when it is changed or deleted.
Annullamento AnnullaMovimento(qlonglong id);

// Undoes and deletes every row, all of them or none: a row of a document refuses the whole list,
// and the first failure rolls back the whole list and throws. A deadlock with the tills is
// retried once; a second one throws with AvvisoEliminazioneInterrotta.
Annullamento AnnullaMovimenti(const QList<qlonglong>& id);

// What undoing a row does: the inverse of EffettoRegistrato; a reservation being collected
// ("EVADI") gives back what its reservation took.
EffettoStock EffettoAnnullamento(const Movimento& m);

// Rewrites Totale of every row with a quantity as TotalePerUnita of its price and discount, in
// one unit of work; rows without a quantity (payments, deposits, tickets) keep theirs. The rows
// given are updated too. Returns how many rows changed.
int RicalcolaTotali(QList<Movimento>& righe);
// The same over the rows of these IDs as they stand now, read a block at a time: a list of a
// year of a chain is recomputed without holding its rows.
int RicalcolaTotali(const QList<qlonglong>& id);
