#pragma once

#include <QDialog>
#include <QStringList>

class QTreeWidget;

// "Marche": the brands and seasons whose articles in stock are inserted into the document.
class Marche : public QDialog {
    Q_OBJECT
public:
    Marche(const QStringList& marche, const QStringList& stagioni, QWidget* parent = nullptr);

    QTreeWidget* alberoMarche() const { return marche_; }
    QTreeWidget* alberoStagioni() const { return stagioni_; }

signals:
    // "INSERISCI": the ticked brands and seasons.
    void inserisci(const QStringList& marche, const QStringList& stagioni);

private:
    QTreeWidget* marche_;
    QTreeWidget* stagioni_;
};
