#include "ui/Controlli.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
