#pragma once

#include <functional>

class QWidget;

// The access password a destructive action asks for first (deleting a register row, recomputing
// the stock). Its prompt belongs to the launcher, above the screens, which installs it at
// start-up; until one is installed every such action is refused.
using DomandaAccesso = std::function<bool(QWidget* parent)>;

// Installs the prompt (an empty one refuses every action) and returns the previous one.
DomandaAccesso ImpostaDomandaAccesso(DomandaAccesso domanda);
// Whether the user has shown the right to go on.
bool AccessoConfermato(QWidget* parent);
