#pragma once

#include <QDialog>

class QSqlTableModel;
class QTableView;

// "TABELLA TAGLIE E COLORI": the size tables in an editable grid, saved row by row, with an
// empty row at the end for a new table.
class TabTaglie : public QDialog {
    Q_OBJECT
public:
    explicit TabTaglie(QWidget* parent = nullptr);

    QTableView* griglia() const { return griglia_; }
    QSqlTableModel* modello() const { return modello_; }

private:
    void cancella();
    void duplica();
    void chiudi();
    bool nuova(int riga) const;
    bool vuota(int riga) const;
    void rigaVuotaInFondo();
    void accantonaRigaVuota();
    // Stores every changed row. A table still without its code waits in the grid: leaving it
    // stores nothing (obbligatorio false), closing or deleting asks for the code. False, with
    // the reason told and the row made current, when something could not be stored.
    bool salva(bool obbligatorio);
    void vaiA(int riga, int colonna);

    QSqlTableModel* modello_;
    QTableView* griglia_;
    bool salvando_ = false;
};
