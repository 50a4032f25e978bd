#pragma once

#include <QDialog>

// "Tabelle": the chooser that opens the lookup-table screens and runs the VAT rate change.
class SceltaTabella : public QDialog {
    Q_OBJECT
public:
    explicit SceltaTabella(QWidget* parent = nullptr);

private:
    // Table screens open beside the chooser and go away when closed.
    void apri(QDialog* finestra);
    void apriTabella(const QString& nome);
    void cambiaAliquota();
};
