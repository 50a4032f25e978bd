/*
 * Builds the value prompt: a question label, a centred field starting at "1", and buttons to add
 * one, subtract one and confirm. The Up and Down keys do the same as the first two buttons and
 * Enter confirms; confirming leaves the field's text in Button and accepts the dialog. Cancelling
 * clears Button, so after exec the caller reads the value from Button.
 */
#include "ui/screens/InpBox.h"

#include "core/Testo.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// An icon-only tool button; the hint serves as both tooltip and accessible name, and nome becomes
// the object name.
QToolButton* pulsante(QWidget* padre, const QString& suggerimento, QStyle::StandardPixmap figura, const char* nome)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(padre->style()->standardIcon(figura));
    b->setIconSize(QSize(32, 32));
    b->setToolTip(suggerimento);
    b->setAccessibleName(suggerimento);
    return b;
}

} // namespace

InpBox::InpBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("DIGITARE VALORE RICHIESTO"));
    setModal(true);

    lblVersion_ = new QLabel(this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setWordWrap(true);

    text1_ = new QLineEdit(QStringLiteral("1"), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setMinimumHeight(36);
    // The dialog filters the field's key and focus events; see eventFilter.
    text1_->installEventFilter(this);
    // The buddy ties the question's mnemonic to the field.
    lblVersion_->setBuddy(text1_);

    auto* piu = pulsante(this, QStringLiteral("Aumenta di uno"), QStyle::SP_ArrowUp, "Piu");
    auto* meno = pulsante(this, QStringLiteral("Diminuisci di uno"), QStyle::SP_ArrowDown, "Meno");
    auto* conferma = pulsante(this, QStringLiteral("Conferma"), QStyle::SP_DialogOkButton, "Conferma");
    connect(piu, &QToolButton::clicked, this, [this] { aggiungi(1); });
    connect(meno, &QToolButton::clicked, this, [this] { aggiungi(-1); });
    connect(conferma, &QToolButton::clicked, this, &InpBox::confermaValore);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblVersion_, 0, 0, 1, 2);
    layout->addWidget(text1_, 1, 0, 3, 1);
    layout->addWidget(piu, 1, 1);
    layout->addWidget(meno, 2, 1);
    layout->addWidget(conferma, 3, 1);
    text1_->setFocus();
}

void InpBox::impostaRichiesta(const QString& richiesta)
{
    lblVersion_->setText(richiesta);
    text1_->setAccessibleName(richiesta);
}

void InpBox::aggiungi(int delta)
{
    // Parses the current text with NumeroDigitato, adds delta and writes the result back through
    // TestoNumero; starting from "1", Down gives the text for 0.
    text1_->setText(TestoNumero(NumeroDigitato(text1_->text()) + delta));
}

void InpBox::confermaValore()
{
    // Button holds the raw text, not a parsed number.
    Button = text1_->text();
    accept();
}

void InpBox::reject()
{
    // Cleared so that an Escape or a close leaves no earlier value behind.
    Button.clear();
    QDialog::reject();
}

bool InpBox::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == text1_ && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, text1_, &QLineEdit::selectAll);
    if (oggetto == text1_ && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        // Up and Down step the value instead of moving the cursor, and Enter confirms without
        // reaching a default button.
        case Qt::Key_Up:
            aggiungi(1);
            return true;
        case Qt::Key_Down:
            aggiungi(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            confermaValore();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}
