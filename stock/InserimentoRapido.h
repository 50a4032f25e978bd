#pragma once

#include "core/Money.h"
#include "stock/Articoli.h"

#include <QList>
#include <QString>

// A line of the quick-insert grid: the columns it edits of one article.
struct RigaRapida {
    qlonglong CodBarre = 0; // 0: a line added in the grid, not saved yet
    QString Codice;
    QString Descrizione;
    QString UM;
    double Iva = 0;
    Money Acquisto;
    Money Cons;
    Money V1Iva;
    QString F1;
    QString Marca;
    QString Categ;
    QString UDB;
    QString Stagione;
    QString TabTag;
};

QList<RigaRapida> ElencoRapido(OrdineFiltro ordine);

enum class EsitoRigaRapida { Salvata, CodiceVuoto, CodiceEsistente };
// Writes the line's columns as they stand (no price rule, no check of the master screen); a new
// line is inserted and gets its CodBarre.
EsitoRigaRapida SalvaRigaRapida(RigaRapida& riga);
