#pragma once

#include <QString>

class QWidget;

// What a clerk does with a window in the screen tests.

// Shows the window and makes it the active one, as when it opens on the desk.
void ApriFinestra(QWidget& finestra);
// Enters the field (which selects what it holds), types over it and presses Enter; an editable
// list is typed into its text.
void Digita(QWidget* campo, const QString& testo);
