#pragma once

#include "accounts/PrimaNota.h"
#include "pdf/ApriDocumento.h"

#include <QDate>
#include <QList>
#include <optional>

// The printouts and the spreadsheet of the first-note book. Each returns the path of the file
// written and opened, or why it could not be written. The company record is read before drawing
// starts.

// "STAMPA": the register "PRIMA NOTA CASSA" of the listed entries, with its totals and the
// amounts that balance them. The dates are the register's filters (invalid: not given).
FileScritto StampaPrimaNota(const QList<VocePrimaNota>& voci, const QDate& dal, const QDate& al);
// "STAMPA" with "EXCEL": one row per listed entry.
FileScritto EsportaPrimaNota(const QList<VocePrimaNota>& voci);
// "PARTITE APERTE": one line per partner with its balance, and the period's totals.
FileScritto StampaPartiteAperte(const QList<PartitaAperta>& partite, const QDate& dal, const QDate& al);
// "SOLLECITO": the payment reminder for what the partner owes (DovutoPerSollecito), addressed to
// the partner found, or to the name alone when the partner book has none; with legale, the
// warning of legal action.
FileScritto StampaSollecito(const QString& ditta, const std::optional<DestinatarioSollecito>& destinatario,
                            Money dovuto, bool legale);
