#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// Text and date helpers shared by every screen and routine.

// Empty for an absent or empty value, otherwise the text trimmed of blanks.
QString TestoPulito(const QVariant& valore);

// The leading number of a text, as typed settings are read: blanks skipped, a point as
// decimal separator, 0 when the text does not start with a number ("12abc" gives 12).
double ValoreNumerico(const QString& testo);
// A number as a user types it on a screen: comma or point as the decimal separator.
double NumeroDigitato(QString testo);
// A number written as the user would type it: "1,5", "12", "0,25"; no thousands separators.
QString TestoNumero(double valore);
// Made only of the digits 0 to 9, and not empty.
bool SoloCifre(const QString& testo);

// A date or a date/time in any of the forms the databases and screens give it
// (QDate, QDateTime, "yyyy-mm-dd", "dd/mm/yyyy", with or without a time).
QDate LeggiData(const QVariant& valore);
QTime LeggiOra(const QVariant& valore);

// "dd/mm/yyyy"; "00/00/0000" for an absent or empty value; empty for a value that is no date.
QString DataSql(const QVariant& valore);
// "hh:mm"; "00:00" for an absent or empty value; empty for a value that is no time.
QString OraTesto(const QVariant& valore);
// "AM" before the end of the morning shift, "PM" from it on.
QString TurnoDi(const QTime& orario, const QTime& fineMattina);
QString TurnoDi(const QTime& orario);
