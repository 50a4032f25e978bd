#pragma once

#include <QPointer>
#include <QWidget>

class FormMenu;
class QIcon;
class QToolButton;

// The launcher: the first window, from which the shop starts the menu, the till or the labels.
class FrmLogin : public QWidget {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget* parent = nullptr);
    ~FrmLogin() override;

    QToolButton* pulsante(const QString& suggerimento) const;
    // The main menu while it is open.
    FormMenu* menu() const;

signals:
    void terminato();

private:
    QToolButton* aggiungiPulsante(const QString& suggerimento, const QIcon& figura, bool didascalia);
    bool accessoAvvio();
    void avvia();
    void cassa();
    void etichette();
    void fine();

    QPointer<FormMenu> menu_;
};
