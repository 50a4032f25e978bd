/*
 * Builds a modal choice dialog with a warning icon, a red message and four numbered buttons,
 * hiding those with no caption. A click stores the button's number in Button and ends the dialog
 * with that number as its result. Escape, reject and closing the window are all swallowed until a
 * button has been pressed, so the user has to pick one.
 */
#include "ui/screens/Box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

Box::Box(const QString& messaggio, const QStringList& didascalie, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("ATTENZIONE"));
    setAccessibleName(windowTitle());
    setModal(true);

    auto* figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    figura->setAccessibleName(QStringLiteral("ATTENZIONE"));

    lblVersion_ = new QLabel(messaggio, this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setAlignment(Qt::AlignCenter);
    lblVersion_->setWordWrap(true);
    lblVersion_->setMinimumWidth(360);
    lblVersion_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; background: white; font-weight: bold; padding: 12px; }"));
    lblVersion_->setAccessibleName(messaggio);

    auto* pulsanti = new QHBoxLayout;
    // There are always four buttons, named Cmd1 to Cmd4; captions past the end of the list are
    // empty. Example: {"SI","NO"} shows Cmd1 and Cmd2 and hides Cmd3 and Cmd4.
    for (int i = 0; i < 4; ++i) {
        const QString didascalia = i < didascalie.size() ? didascalie[i] : QString();
        auto* cmd = new QPushButton(didascalia, this);
        cmd->setObjectName(QStringLiteral("Cmd%1").arg(i + 1));
        cmd->setAccessibleName(didascalia);
        cmd->setAutoDefault(true);
        cmd->setMinimumHeight(40);
        if (didascalia.isEmpty()) {
            cmd->hide();
            // Hidden buttons take no focus, so Tab never lands on them.
            cmd->setFocusPolicy(Qt::NoFocus);
        }
        connect(cmd, &QPushButton::clicked, this, [this, i] {
            Button = i + 1;
            // done(n) makes exec return the button number: pressing NO in the example gives 2.
            done(Button);
        });
        pulsanti->addWidget(cmd);
        cmd_ << cmd;
    }

    auto* testo = new QHBoxLayout;
    testo->addWidget(figura, 0, Qt::AlignTop);
    testo->addWidget(lblVersion_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(testo);
    layout->addLayout(pulsanti);

    // The visible button with the lowest number comes first and holds the focus.
    QPushButton* precedente = nullptr;
    for (QPushButton* cmd : cmd_) {
        if (cmd->isHidden())
            continue;
        if (precedente)
            setTabOrder(precedente, cmd);
        else {
            cmd->setDefault(true);
            cmd->setFocus();
        }
        precedente = cmd;
    }
}

QPushButton* Box::pulsante(int numero) const
{
    // Numbers outside 1 to 4 give null; hidden buttons are still returned.
    return numero >= 1 && numero <= 4 ? cmd_[numero - 1] : nullptr;
}

void Box::keyPressEvent(QKeyEvent* evento)
{
    // Escape is dropped here instead of reaching QDialog, which would reject.
    if (evento->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evento);
}

void Box::closeEvent(QCloseEvent* evento)
{
    // Button stays 0 until a click, so a close from the window system is refused until then.
    if (Button == 0)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}
