#pragma once

#include "accounts/Comuni.h"

#include <QDialog>
#include <QList>
#include <optional>

class QLineEdit;
class QListWidget;

// "Selezionare il comune:": picks a town from a list; Enter or a double click copies its
// postcode, name and province into the caller's fields, Escape copies nothing.
class SceltaCom : public QDialog {
    Q_OBJECT
public:
    SceltaCom(const QList<Comune>& comuni, QLineEdit* cap, QLineEdit* citta, QLineEdit* provincia, QWidget* parent = nullptr);

    QListWidget* elenco() const { return elenco_; }

    // One line of the list: postcode, town and province in fixed columns.
    static QString Riga(const Comune& comune);

private:
    void scegli();

    QList<Comune> comuni_;
    QLineEdit* cap_;
    QLineEdit* citta_;
    QLineEdit* provincia_;
    QListWidget* elenco_;
};
