#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct ColonnaTabella {
    QString didascalia;
    QString campo;
    // A number column takes at most this many decimals (0: whole numbers only); -1 is a text column.
    int decimali = -1;

    bool numerica() const { return decimali >= 0; }
};

// How one lookup table is shown and kept: every table screen is the same screen with its own
// descriptor.
struct DescrittoreTabella {
    QString nome;             // the screen's name
    QString tabella;
    QString titoloGriglia;
    QString titoloFinestra;   // the grid's title when empty
    QList<ColonnaTabella> colonne;
    QString messaggioElimina;
    QString didascaliaChiudi;
    bool rileggiChiudendo = true;
    bool apreSullUltima = false;
    bool dopoEliminaLaSeguente = false;
    QString campoDettaglio;   // a field shown in full below the grid, for reading
};

const QList<DescrittoreTabella>& DescrittoriTabelle();
// The descriptor of a screen by name; nullptr for an unknown name.
const DescrittoreTabella* Descrittore(const QString& nome);

// The codes of a lookup table (its first column), in the order they were entered, as its own
// screen keeps them; empty texts left out.
QStringList CodiciTabella(const QString& nomeDescrittore);
