#pragma once

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QAbstractItemModel;
class QPushButton;
class QTableView;
class QWidget;

// A button found by its caption: object and accessible name are the caption without its "&"
// marks; Enter in a field never presses it by accident.
QPushButton* Pulsante(const QString& didascalia, QWidget* padre);

// A list shown as a grid the user reads and picks from: whole rows, nothing edited in place,
// Tab leaving it like any other control, rows of a fixed height. The grid takes the model.
QTableView* GrigliaElenco(QAbstractItemModel* modello, QWidget* padre);

// The window shows the content in an area that scrolls where the screen is smaller than the
// content, so that every control stays reachable; the window opens at the content's size or the
// screen's available size, whichever is less, and may shrink below the content's.
void ContenutoScorrevole(QWidget* finestra, QWidget* contenuto);

// A field with its label, the label's text being the field's accessible name.
QLineEdit* CampoConEtichetta(const QString& etichetta, QWidget* padre, QLabel** creata = nullptr);

// Entering the field (or the text of an editable combo box) selects its whole text, by Tab,
// Enter, a click or the program moving the focus, so that what is typed replaces it.
void SelezionaAllIngresso(QWidget* campo);
// The program moves the focus to the field, its text selected even when the focus was already
// there (after a message, say): what the user types next replaces it.
void MettiFuoco(QWidget* campo);
// After the program rewrites the text of the field being edited: select it again.
void RiselezionaSeAttivo(QLineEdit* campo);

// A field of a form: Enter moves the focus to the next control and entering the field selects
// its whole text, so that the user types over what is there.
void CampoDaModulo(QLineEdit* campo);

// Enter (or the keypad's Enter) on the widget runs the action instead of what the widget does.
void AllInvio(QWidget* widget, std::function<void()> azione);

// The amount typed in a field; nothing readable counts as zero.
Money ImportoDigitato(const QLineEdit* campo);

// A field for amounts and quantities: digits and the characters below "0" (blank, signs, comma)
// pass, a full stop becomes a comma, every other key is dropped.
void CampoNumerico(QLineEdit* campo);
// A field for a number that is never negative: digits only, and with decimali one decimal comma
// (a full stop typed becomes it). Typing and pasting alike; the program may still write any text.
void CampoCifre(QLineEdit* campo, bool decimali);

// A date field of a criterion: "dd/mm/yyyy" typed, or left empty when the date is not used.
void CampoData(QLineEdit* campo);
// The date the field holds; invalid when it is empty or not a date.
QDate DataDelCampo(const QLineEdit* campo);
