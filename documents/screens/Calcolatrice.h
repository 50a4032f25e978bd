#pragma once

#include <QDialog>

class QLineEdit;

// "Calcolatrice": a price from a net, a mark-up and the VAT, or the net out of a gross, handed
// back to the price field that opened it.
class Calcolatrice : public QDialog {
    Q_OBJECT
public:
    Calcolatrice(const QString& netto, const QString& iva, QWidget* parent = nullptr);

    // "Totale:" as plain number text ("12,20"), what the price field takes.
    QString totale() const;
    QLineEdit* campo(const QString& etichetta) const;

private:
    void maggiora();
    void scorpora();

    QLineEdit* netto_;
    QLineEdit* percentuale_;
    QLineEdit* iva_;
    QLineEdit* totale_;
};
