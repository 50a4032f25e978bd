#pragma once

#include <QDialog>

// "Tabelle": the chooser that opens the lookup-table screens and runs the VAT rate change.
class SceltaTabella : public QDialog {
    Q_OBJECT
public:
    explicit SceltaTabella(QWidget* parent = nullptr);

private:
    void apriTabella(const QString& nome);
    void apriTaglie();
    void cambiaAliquota();
};
