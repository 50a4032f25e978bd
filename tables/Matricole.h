#pragma once

#include <QList>
#include <QString>

struct Matricola {
    qlonglong id = 0;
    QString imei;
};

// The serial numbers of an article, available or not, in stored order.
QList<Matricola> MatricoleDi(const QString& articolo);
// The serial number leaves stock: it is no longer available.
void SegnaMatricolaUsata(qlonglong id);
