#pragma once

#include <QDialog>

class QListWidget;

// "SCEGLI TABELLA TAGLIE": offered when an article's size table is missing; returns the chosen code.
class Scetag : public QDialog {
    Q_OBJECT
public:
    explicit Scetag(QWidget* parent = nullptr);

    QString scelta() const { return scelta_; }
    QListWidget* elenco() const { return elenco_; }

private:
    void riempi();
    void scegli();

    QListWidget* elenco_;
    QString scelta_;
};
