#pragma once

#include <QDialog>

class QLineEdit;
class Tastierino;

// "Cambio Password": replaces the access password after the old one or the master code.
class FrmLogin2 : public QDialog {
    Q_OBJECT
public:
    explicit FrmLogin2(QWidget* parent = nullptr);

    QLineEdit* vecchia() const { return vecchia_; }
    QLineEdit* nuova() const { return nuova_; }
    Tastierino* tastierino() const { return tastierino_; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QLineEdit* vecchia_;
    QLineEdit* nuova_;
    Tastierino* tastierino_;
};

// Opens the dialog modally; AccessoConsentito tells whether the password was changed.
void CambiaPassword(QWidget* parent = nullptr);
