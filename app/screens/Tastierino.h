#pragma once

#include <QWidget>

class QLineEdit;

// The digit keypad of the password dialogs. It writes into the registered field that last had
// the focus and never takes the focus itself, so typing and keypad mix freely.
class Tastierino : public QWidget {
    Q_OBJECT
public:
    explicit Tastierino(QWidget* parent = nullptr);

    void segui(QLineEdit* campo);
    void puntaA(QLineEdit* campo) { campo_ = campo; }
    QLineEdit* campo() const { return campo_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void aggiungi(const QString& cifra);
    void indietro();

    QLineEdit* campo_ = nullptr;
};

// A password field that shows "*" for each character.
void MascheraPassword(QLineEdit* campo);
