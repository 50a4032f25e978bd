#pragma once

#include "stock/Articoli.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QTableView;
class ModelloFiltroAnag;

// The article picker, opened when a key matches several articles. Returns the chosen code,
// "-1" when left with Escape or "" when cancelled with ANNULLA.
class FiltroAnag : public QDialog {
    Q_OBJECT
public:
    explicit FiltroAnag(const QString& chiave, QWidget* parent = nullptr);

    QString scelto() const { return scelto_; }

    void reject() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void ricarica();
    void scegliRiga(int riga);
    void termina(const QString& scelto, DialogCode esito);

    QLineEdit* chiave_;
    QLineEdit* record_;
    QButtonGroup* ordine_;
    QTableView* griglia_;
    ModelloFiltroAnag* modello_;
    QString scelto_ = QStringLiteral("-1");
};

// The choice CercaArticolo asks for when a key is not unique: the picker, modal over padre.
SceltaArticolo ScegliConFiltroAnag(QWidget* padre = nullptr);
