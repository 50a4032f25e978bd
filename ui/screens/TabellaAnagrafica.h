#pragma once

#include "tables/Descrittori.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QSqlTableModel;
class QTableView;
class QVBoxLayout;

// The screen of one lookup table: an editable grid saved row by row, with an empty row at the
// end for a new entry, a delete button that asks first and a close button.
class TabellaAnagrafica : public QDialog {
    Q_OBJECT
public:
    explicit TabellaAnagrafica(const DescrittoreTabella& descrittore, QWidget* parent = nullptr);

    QTableView* griglia() const { return griglia_; }
    QSqlTableModel* modello() const { return modello_; }
    // The model column of a field of the descriptor.
    int colonna(const QString& campo) const;

protected:
    // Where a table's own fields and buttons go, between the grid and the buttons of every table.
    QVBoxLayout* zonaExtra() const { return zonaExtra_; }

private:
    void elimina();
    void chiudi();
    void rigaVuotaInFondo();
    bool ultimaNuovaEVuota() const;
    void accantonaRigaVuota();
    // Stores every changed row; the empty row at the end waits for an entry. False when a text
    // is too long or the database refused the rows.
    bool salva();
    bool testoTroppoLungo() const;
    void mostraDettaglio();

    DescrittoreTabella descrittore_;
    QSqlTableModel* modello_;
    QTableView* griglia_;
    QPlainTextEdit* dettaglio_ = nullptr;
    bool salvando_ = false;
    QVBoxLayout* zonaExtra_ = nullptr;
};
