#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

// The value prompt: one field (initially "1"), add one, subtract one, confirm.
class InpBox : public QDialog {
    Q_OBJECT
public:
    explicit InpBox(QWidget* parent = nullptr);

    void impostaRichiesta(const QString& richiesta);
    QLineEdit* campo() const { return text1_; }

    QString Button;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override;

private:
    void aggiungi(int delta);
    void confermaValore();

    QLabel* lblVersion_;
    QLineEdit* text1_;
};
