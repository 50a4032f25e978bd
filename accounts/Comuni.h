#pragma once

#include <QList>
#include <QString>

// A town with its postcode and province, as an address names it.
struct Comune {
    QString cap;
    QString nome;
    QString provincia;
};

// The towns the partners' archive knows with this postcode, or whose name begins with the text
// (any case); each once, ordered by town. Nothing for an empty text.
QList<Comune> ComuniConCap(const QString& cap);
QList<Comune> ComuniCheIniziano(const QString& citta);
