/*
 * Builds the red modal alert: a frameless dialog with the message in large white bold text on red
 * and a single OK button that accepts it. Escape accepts it too, so pressing either one closes the
 * alert as accepted.
 */
#include "ui/screens/Alert.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Alert::Alert(const QString& messaggio, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ALERT"));
    setWindowTitle(QStringLiteral("ATTENZIONE"));
    setAccessibleName(messaggio);
    setModal(true);
    setAutoFillBackground(true);
    // The selector QDialog#ALERT matches the object name set above; renaming the dialog drops the
    // red background.
    setStyleSheet(QStringLiteral("QDialog#ALERT { background: #d00000; border: 2px solid #700000; }"
                                 "QLabel { color: white; font-weight: bold; font-size: 14pt; }"));

    auto* label1 = new QLabel(messaggio, this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    label1->setWordWrap(true);
    label1->setMinimumWidth(380);
    label1->setAccessibleName(messaggio);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setMinimumHeight(40);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(label1);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // Focus goes to OK last, so Enter or Space confirms at once.
    ok->setFocus();
}

void Alert::keyPressEvent(QKeyEvent* evento)
{
    // Escape closes the alert just as OK does: there is nothing else to choose.
    if (evento->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
