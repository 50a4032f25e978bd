#pragma once

#include "stock/Movimenti.h"

#include <QList>

// Undoes what a register row did to its article and variant, then deletes it, in one unit of work.
// The undo is the inverse of the posting: the same counters, the same warehouse column. A row
// whose article is gone, or without an article ("" or "!"), is only deleted. False when the row
// was no longer there (another workstation deleted it first): nothing is changed then.
bool AnnullaMovimento(qlonglong id);

// Undoes and deletes every row, all of them or none: the first failure rolls back the whole
// list and throws. Returns how many rows were still there to delete.
int AnnullaMovimenti(const QList<qlonglong>& id);

// What undoing a row of that type does: the inverse of EffettoRegistrato (a transfer's included),
// the inverse of a sale for rows that post nothing of their own, nothing for deferred invoices
// and rental bills.
EffettoStock EffettoAnnullamento(const QString& tipo);

// Rewrites Totale of every row with a quantity as TotalePerUnita of its price and discount, in
// one unit of work; rows without a quantity (payments, deposits, tickets) keep theirs. The rows
// given are updated too. Returns how many rows changed.
int RicalcolaTotali(QList<Movimento>& righe);
