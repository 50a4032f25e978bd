#pragma once

#include "ui/screens/TabellaAnagrafica.h"

// "GESTIONE OPERATORI": the operators table with "STAMPA CODICI A BARRE", which prints a badge
// per operator for the till to read.
class Venditore : public TabellaAnagrafica {
    Q_OBJECT
public:
    explicit Venditore(QWidget* parent = nullptr);

private:
    void stampaTesserini();
};
