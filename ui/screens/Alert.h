#pragma once

#include <QDialog>

// The red alert: a message and "OK".
class Alert : public QDialog {
    Q_OBJECT
public:
    explicit Alert(const QString& messaggio, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
