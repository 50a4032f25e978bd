#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

// The choice dialog: a red message and up to four captioned buttons, no other way out.
class Box : public QDialog {
    Q_OBJECT
public:
    Box(const QString& messaggio, const QStringList& didascalie, QWidget* parent = nullptr);

    int Button = 0;
    QPushButton* pulsante(int numero) const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override {}

private:
    QLabel* lblVersion_;
    QList<QPushButton*> cmd_;
};
