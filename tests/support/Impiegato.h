#pragma once

#include <QSize>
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

// The screens a shop's desks have: 1280 × 1024 and 1366 × 768.
inline const QSize Schermi[] = {QSize(1280, 1024), QSize(1366, 768)};
// The window brought to what such a screen leaves it (its frame, title bar and a taskbar taken
// off); the names of the controls the clerk could not reach there: outside the window and not
// in an area that scrolls to them. The window too when it cannot shrink to that size.
QStringList ControlliFuoriSchermo(QWidget& finestra, QSize schermo);
