#pragma once

#include <QList>
#include <QString>

class QPainter;
class QPrinter;

// Operator badges: one label per operator with the code the till reads from a scanned badge.

struct Operatore {
    qlonglong id = 0;
    QString nome;
};

// The operators in the order the table keeps them.
QList<Operatore> OperatoriPerTesserini();
// "OP0" + the operator number in four digits: every badge begins as the till expects, numbers
// from 1000 up included.
QString CodiceTesserino(qlonglong id);
// One badge per operator on the default label sheet; nothing for no operators.
void StampaTesserini(QPrinter& stampante, const QList<Operatore>& operatori, const QString& negozio);
// One badge, in device units from its top-left corner.
void DisegnaTesserino(QPainter& p, const Operatore& operatore, const QString& negozio);
