#include "ui/Controlli.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class FiltroModulo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* campo = static_cast<QLineEdit*>(oggetto);
        if (evento->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, campo, &QLineEdit::selectAll);
        } else if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(campo, &tab);
                return true;
            }
        }
        return false;
    }
};

class FiltroInvio : public QObject {
public:
    FiltroInvio(QObject* padre, std::function<void()> azione) : QObject(padre), azione_(std::move(azione)) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter)
            return false;
        azione_();
        return true;
    }

private:
    std::function<void()> azione_;
};

class FiltroNumerico : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const QString testo = static_cast<QKeyEvent*>(evento)->text();
        if (testo.size() != 1 || testo[0].unicode() < 32)
            return false;
        const QChar c = testo[0];
        if (c == u'.') {
            static_cast<QLineEdit*>(oggetto)->insert(QStringLiteral(","));
            return true;
        }
        return !(c.unicode() < u'0' || c.isDigit());
    }
};

} // namespace

QPushButton* Pulsante(const QString& didascalia, QWidget* padre)
{
    auto* b = new QPushButton(didascalia, padre);
    QString nome = didascalia;
    nome.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    b->setObjectName(nome);
    b->setAccessibleName(nome);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* CampoConEtichetta(const QString& etichetta, QWidget* padre, QLabel** creata)
{
    auto* l = new QLabel(etichetta, padre);
    auto* c = new QLineEdit(padre);
    c->setAccessibleName(etichetta);
    l->setBuddy(c);
    if (creata)
        *creata = l;
    return c;
}

void CampoDaModulo(QLineEdit* campo)
{
    campo->installEventFilter(new FiltroModulo(campo));
}

void CampoNumerico(QLineEdit* campo)
{
    campo->installEventFilter(new FiltroNumerico(campo));
}

void AllInvio(QWidget* widget, std::function<void()> azione)
{
    widget->installEventFilter(new FiltroInvio(widget, std::move(azione)));
}

Money ImportoDigitato(const QLineEdit* campo)
{
    return Money::parse(campo->text()).value_or(Money());
}
