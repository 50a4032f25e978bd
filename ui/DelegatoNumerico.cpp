/*
 * Turns the text typed in a grid's number cell into a stored number, turns a stored value back
 * into text, and refuses text that does not read as a number. NumeroDaCella does all the reading.
 * setModelData runs it before anything reaches the model. eventFilter runs it on the commit keys
 * so the editor can stay open on bad text. avvisa runs it again with no upper limit to pick the
 * right message. TestoCella does all the writing, for both the editor's starting text and the
 * cell's display. While a message is up, avvisando_ keeps the loss of focus from counting as a
 * commit.
 */
#include "ui/DelegatoNumerico.h"

#include "core/Money.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <QLocale>

#include <algorithm>
#include <limits>

std::optional<double> NumeroDaCella(const QString& testo, int decimali, double massimo)
{
    // Blank text stores zero instead of being refused.
    if (testo.trimmed().isEmpty())
        return 0.0;
    // Money reads the shop's way of writing numbers, exactly, to four decimals.
    const std::optional<Money> letto = Money::parse(testo);
    // Rounding to the allowed decimals and comparing with the parsed value refuses extra
    // precision. With decimali 1, "12,5" is unchanged by rounding but "12,55" is not. Negative
    // amounts are refused here too, so only the upper bound is left to check.
    if (!letto || letto->units() < 0 || letto->rounded(std::clamp(decimali, 0, 4)) != *letto)
        return std::nullopt;
    const double numero = double(letto->units()) / double(Money::Scala);
    if (numero > massimo)
        return std::nullopt;
    return numero;
}

QString TestoCella(const QVariant& valore)
{
    if (valore.isNull() || valore.toString().isEmpty())
        return {};
    bool numero = false;
    const double v = valore.toDouble(&numero);
    if (!numero)
        return valore.toString();  // whatever an older program left there, shown as it is
    // Example: 12.5 gives "12.5000", loses its trailing zeros to become "12.5", and leaves as
    // "12,5". The value 3 goes "3.0000", then "3.", then "3". The fixed 'f' format never produces
    // exponent notation or group separators.
    QString testo = QString::number(v, 'f', 4);
    while (testo.endsWith(u'0'))
        testo.chop(1);
    if (testo.endsWith(u'.'))
        testo.chop(1);
    return testo.replace(u'.', u',');
}

QString AvvisoNumeroNonValido(int decimali)
{
    if (decimali <= 0)
        return QStringLiteral("VALORE NON VALIDO: DIGITARE UN NUMERO INTERO NON NEGATIVO");
    return QStringLiteral("VALORE NON VALIDO: DIGITARE UN NUMERO NON NEGATIVO CON AL PIU' %1 DECIMALI (ES. 12,5)").arg(decimali);
}

QString AvvisoNumeroTroppoGrande(double massimo)
{
    return QStringLiteral("VALORE NON AMMESSO: AL MASSIMO %1").arg(QLocale(QLocale::Italian).toString(massimo, 'f', 0));
}

DelegatoNumerico::DelegatoNumerico(int decimali, QObject* padre, double massimo)
    : QStyledItemDelegate(padre), decimali_(decimali), massimo_(massimo)
{
}

QWidget* DelegatoNumerico::createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    // The field is named after its column header, so the editor of each column carries its own
    // accessible name.
    auto* campo = new QLineEdit(padre);
    campo->setFrame(false);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campo->setAccessibleName(indice.model()->headerData(indice.column(), Qt::Horizontal).toString());
    CampoNumerico(campo);
    return campo;
}

void DelegatoNumerico::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    // The editor opens with the same text the cell displays, both coming from TestoCella.
    static_cast<QLineEdit*>(editor)->setText(TestoCella(indice.data(Qt::EditRole)));
}

void DelegatoNumerico::setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const
{
    const QString testo = static_cast<QLineEdit*>(editor)->text();
    // An empty cell left empty is no entry (the new row at the end of a grid stays empty).
    if (testo.trimmed().isEmpty() && TestoCella(indice.data(Qt::EditRole)).isEmpty())
        return;
    const std::optional<double> numero = NumeroDaCella(testo, decimali_, massimo_);
    if (!numero) {
        avvisa(testo);
        return;
    }
    // Whole-number columns receive a qlonglong instead of a double. With decimali 0, only whole
    // numbers passed the reading, so the cast drops nothing.
    modello->setData(indice, decimali_ == 0 ? QVariant(qlonglong(*numero)) : QVariant(*numero), Qt::EditRole);
}

QString DelegatoNumerico::displayText(const QVariant& valore, const QLocale&) const
{
    return TestoCella(valore);
}

void DelegatoNumerico::initStyleOption(QStyleOptionViewItem* opzioni, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opzioni, indice);
    opzioni->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

void DelegatoNumerico::avvisa(const QString& testo) const
{
    // A second call while the message is open, for example from a commit triggered by the focus
    // change, shows nothing more.
    if (avvisando_)
        return;
    avvisando_ = true;
    // The text is read again with no upper limit. If it then reads as a number, only massimo_
    // refused it, so the "too large" message applies.
    const bool troppoGrande = NumeroDaCella(testo, decimali_, std::numeric_limits<double>::infinity()).has_value();
    ShowChoice(troppoGrande ? AvvisoNumeroTroppoGrande(massimo_) : AvvisoNumeroNonValido(decimali_));
    avvisando_ = false;
}

bool DelegatoNumerico::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(oggetto);
    if (!campo)
        return QStyledItemDelegate::eventFilter(oggetto, evento);
    // The base filter is skipped so that focus moving to the message box neither commits nor
    // closes the editor.
    if (evento->type() == QEvent::FocusOut && avvisando_)
        return false;
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        const bool conferma = tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab || tasto == Qt::Key_Backtab;
        // Return, Enter, Tab and Backtab are checked before the base filter sees them. Returning
        // true swallows the key, so no commit follows.
        if (conferma && !NumeroDaCella(campo->text(), decimali_, massimo_)) {
            // The editor stays open on what was typed, for the clerk to put right or drop with Esc.
            avvisa(campo->text());
            campo->setFocus();
            // Selecting all the text lets the clerk's next keystrokes replace the refused text.
            campo->selectAll();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(oggetto, evento);
}
