#pragma once

#include "tables/Matricole.h"

#include <QDialog>

class QTableWidget;

// "GESTIONE MATRICOLE": picks one serial number of an article. Enter takes it out of stock,
// a double click only reads it.
class GestMatr : public QDialog {
    Q_OBJECT
public:
    explicit GestMatr(const QString& articolo, QWidget* parent = nullptr);

    QString scelta() const { return scelta_; }
    QTableWidget* griglia() const { return griglia_; }

private:
    void scegli(int riga, bool segnaUsata);

    QList<Matricola> matricole_;
    QTableWidget* griglia_;
    QString scelta_;
};
