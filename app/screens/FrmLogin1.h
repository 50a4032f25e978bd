#pragma once

#include <QDialog>

class QLineEdit;
class Tastierino;

// "Accesso": asks for the access password before the menu and before destructive actions.
class FrmLogin1 : public QDialog {
    Q_OBJECT
public:
    explicit FrmLogin1(QWidget* parent = nullptr);

    QLineEdit* campo() const { return password_; }
    Tastierino* tastierino() const { return tastierino_; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QLineEdit* password_;
    Tastierino* tastierino_;
};

// Opens the prompt modally; returns (and leaves in AccessoConsentito) whether access was granted.
bool ChiediAccesso(QWidget* parent = nullptr);
// Makes the screens' destructive actions ask through this prompt (ui/Accesso.h).
void InstallaDomandaAccesso();
