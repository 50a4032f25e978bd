/*
 * Builds a three-column keypad: 1 to 9 in three rows, with C, 0 and ← below, and none of the
 * buttons takes the focus. segui installs the keypad as event filter on a field. Each FocusIn on a
 * watched field makes that field the target, so digits, clear and backspace go to the field that
 * last had the focus.
 */
#include "app/screens/Tastierino.h"

#include "ui/Controlli.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

Tastierino::Tastierino(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Tastierino"));
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    auto tasto = [this](const QString& didascalia) {
        QPushButton* b = Pulsante(didascalia, this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(56, 48);
        return b;
    };
    for (int cifra = 1; cifra <= 9; ++cifra) {
        QPushButton* b = tasto(QString::number(cifra));
        connect(b, &QPushButton::clicked, this, [this, cifra] { aggiungi(QString::number(cifra)); });
        // Digit d goes to row (d-1)/3, column (d-1)%3: 5 gives row 1, column 1, the centre key.
        griglia->addWidget(b, (cifra - 1) / 3, (cifra - 1) % 3);
    }
    QPushButton* cancella = tasto(QStringLiteral("C"));
    cancella->setObjectName(QStringLiteral("Cancella"));
    cancella->setAccessibleName(QStringLiteral("Cancella"));
    connect(cancella, &QPushButton::clicked, this, [this] {
        if (campo_)
            campo_->clear();
    });
    QPushButton* zero = tasto(QStringLiteral("0"));
    connect(zero, &QPushButton::clicked, this, [this] { aggiungi(QStringLiteral("0")); });
    QPushButton* indietro = tasto(QStringLiteral("←"));
    indietro->setObjectName(QStringLiteral("Indietro"));
    indietro->setAccessibleName(QStringLiteral("Indietro"));
    connect(indietro, &QPushButton::clicked, this, &Tastierino::indietro);
    griglia->addWidget(cancella, 3, 0);
    griglia->addWidget(zero, 3, 1);
    griglia->addWidget(indietro, 3, 2);
}

void Tastierino::segui(QLineEdit* campo)
{
    campo->installEventFilter(this);
    // Before any focus event, only the first field followed is the target; later fields become it
    // on FocusIn.
    if (!campo_)
        campo_ = campo;
}

bool Tastierino::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        campo_ = static_cast<QLineEdit*>(oggetto);
    // The filter never swallows the event, so the field still receives its focus change.
    return QWidget::eventFilter(oggetto, evento);
}

void Tastierino::aggiungi(const QString& cifra)
{
    if (campo_)
        campo_->setText(campo_->text() + cifra);
}

void Tastierino::indietro()
{
    if (campo_)
        campo_->setText(campo_->text().chopped(qMin<qsizetype>(1, campo_->text().size())));
}

void MascheraPassword(QLineEdit* campo)
{
    campo->setEchoMode(QLineEdit::Password);
    campo->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}
