#pragma once

#include <QDialog>

class QSqlTableModel;
class QTableView;

// "TABELLA TAGLIE E COLORI": the size tables in an editable grid, saved row by row.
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

    QSqlTableModel* modello_;
    QTableView* griglia_;
};
