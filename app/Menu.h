#pragma once

#include "core/Sessione.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the main menu reads and changes, apart from its window.

// Moves the session to the next store: positions 0 to 9 go round, a position past the last
// warehouse goes back to 0. The configuration file keeps its store.
void AvanzaPuntoVendita(Sessione& s);
// "ZEDA: " and the description of this store.
QString TitoloMenu(const Sessione& s);
// The working date as the menu shows it, e.g. "domenica 13 dicembre 2026".
QString DataMenu(const QDate& data);

// The price decimals of the company record (2 when it says 0); nothing without a company.
std::optional<int> DecimaliAzienda();
// One line per note, newest row first: its date, "  - " and its text.
QStringList RigheNote();
