#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QTableView;
class QWidget;

// What a clerk does with a window in the screen tests.

// Shows the window and makes it the active one, as when it opens on the desk.
void ApriFinestra(QWidget& finestra);
// Enters the field (which selects what it holds), types over it and presses Enter, every key
// sent to the widget that holds the focus, as a keyboard does.
void Digita(QWidget* campo, const QString& testo);
// A key (Escape, Tab, an F-key) pressed where the focus is.
void Tasto(int tasto);
// Clicks the button with the mouse, as a clerk does while a field may still be in the middle of
// being edited.
void Premi(QAbstractButton* pulsante);
// The texts of a grid's column, found by its heading, top to bottom.
QStringList ColonnaGriglia(const QTableView* griglia, const QString& titolo);
