#pragma once

#include <QWidget>

class QToolButton;

// The launcher: the first window, from which the shop starts the menu, the till or the labels.
class FrmLogin : public QWidget {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget* parent = nullptr);

    QToolButton* pulsante(const QString& suggerimento) const;

signals:
    void terminato();

private:
    QToolButton* aggiungiPulsante(const QString& suggerimento, int figura, bool didascalia);
    void avvia();
    void cassa();
    void etichette();
    void fine();
};
