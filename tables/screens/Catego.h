#pragma once

#include "ui/screens/TabellaAnagrafica.h"

class QLineEdit;

// The categories screen: the lookup table with the conversion of articles from one category
// to another, the web-shop file and the printout of the window.
class Catego : public TabellaAnagrafica {
    Q_OBJECT
public:
    explicit Catego(QWidget* parent = nullptr);

    QLineEdit* daCategoria() const { return da_; }
    QLineEdit* aCategoria() const { return a_; }
    QLineEdit* avanzamento() const { return avanzamento_; }

private:
    void converte();
    void web();
    void stampa();

    QLineEdit* da_;
    QLineEdit* a_;
    QLineEdit* avanzamento_;
};
