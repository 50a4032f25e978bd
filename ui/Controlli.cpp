/*
 * Builds and configures the Qt widgets the screens share: buttons, labelled fields, list grids,
 * scrolling windows and input rules for fields. Key and focus behaviour is attached through event
 * filters parented to the widget they watch, so each filter is deleted with that widget. The
 * filters only inspect, consume or redirect events; the only text one of them changes is a typed
 * full stop, which becomes a comma.
 */
#include "ui/Controlli.h"

#include "core/Testo.h"
#include <QRegularExpressionValidator>

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QRegularExpressionValidator>

namespace {

// Entering a field selects its whole text, however the focus came: Tab, Enter, the program,
// or a click (the click itself would put the cursor where it landed, so the selection waits
// for the button to be released; a drag that selects part of the text is left alone).
class FiltroSelezione : public QObject {
public:
    FiltroSelezione(QObject* padre, QLineEdit* campo) : QObject(padre), campo_(campo) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            // A focus gained by a click only sets the flag: selecting now would be undone by the
            // click placing the cursor.
            if (static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason)
                perClic_ = true;
            else
                campo_->selectAll();
        } else if (evento->type() == QEvent::MouseButtonRelease && perClic_) {
            perClic_ = false;
            // A drag leaves its own selection, which is kept; a plain click selects nothing, so
            // the whole text is selected.
            if (!campo_->hasSelectedText())
                campo_->selectAll();
        } else if (evento->type() == QEvent::FocusOut) {
            // Cleared on losing focus, so a later release in a field that was not entered by a
            // click selects nothing.
            perClic_ = false;
        }
        // The event is never consumed: the field still handles focus and clicks as usual.
        return false;
    }

private:
    QLineEdit* campo_;
    bool perClic_ = false;
};

// Runs the action on Return or keypad Enter and consumes the key, so the widget never receives it;
// every other event passes through.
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
        // Keys with no text, several characters, or a control character below 32 pass untouched,
        // so editing and navigation keys keep working.
        if (testo.size() != 1 || testo[0].unicode() < 32)
            return false;
        const QChar c = testo[0];
        if (c == u'.') {
            // The comma is inserted in place of the full stop, and the full stop itself is
            // swallowed.
            static_cast<QLineEdit*>(oggetto)->insert(QStringLiteral(","));
            return true;
        }
        // The key is dropped when it is at or above '0' and is not a digit. For example 'a' (97)
        // is dropped, '5' is kept, and '-' (45) and ',' (44), both below '0', are kept.
        return !(c.unicode() < u'0' || c.isDigit());
    }
};

// A full stop typed becomes the decimal comma; the field's validator then decides whether it stays.
class FiltroPunto : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->text() != QStringLiteral("."))
            return false;
        static_cast<QLineEdit*>(oggetto)->insert(QStringLiteral(","));
        return true;
    }
};

} // namespace

QPushButton* Pulsante(const QString& didascalia, QWidget* padre)
{
    auto* b = new QPushButton(didascalia, padre);
    QString nome = didascalia;
    // Removes mnemonic marks but keeps a literal ampersand: "&&" is parked as \x01, each single
    // '&' is removed, then \x01 is restored. For example, "&Salva && Esci" becomes "Salva & Esci".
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
    // With the label as buddy, the label's mnemonic moves the focus to the field.
    l->setBuddy(c);
    if (creata)
        *creata = l;
    return c;
}

void SelezionaAllIngresso(QWidget* campo)
{
    auto* combo = qobject_cast<QComboBox*>(campo);
    QLineEdit* testo = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(campo);
    // A non-editable combo box has no line edit, and neither does any other widget, so nothing is
    // installed.
    if (!testo)
        return;
    // The filter is parented to the outer widget but always acts on the text field.
    auto* filtro = new FiltroSelezione(campo, testo);
    campo->installEventFilter(filtro);
    // A combo box passes its focus on to its text, but the click lands on the text itself.
    if (combo)
        testo->installEventFilter(filtro);
}

void RiselezionaSeAttivo(QLineEdit* campo)
{
    if (campo && campo->hasFocus())
        campo->selectAll();
}

void MettiFuoco(QWidget* campo)
{
    // The text is selected here rather than by the filter: when the widget already has the focus,
    // setFocus sends no focus-in event.
    campo->setFocus();
    auto* combo = qobject_cast<QComboBox*>(campo);
    if (QLineEdit* testo = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(campo))
        testo->selectAll();
}

void CampoDaModulo(QLineEdit* campo)
{
    SelezionaAllIngresso(campo);
    // Enter becomes a synthetic Tab press sent to the field, whose own event handling then moves
    // the focus on as a typed Tab would.
    AllInvio(campo, [campo] {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &tab);
    });
}

void CampoNumerico(QLineEdit* campo)
{
    campo->installEventFilter(new FiltroNumerico(campo));
}

void CampoCifre(QLineEdit* campo, bool decimali)
{
    // With decimali, "12,5" and "12," are accepted; "1,2,3" and "-1" are not. Without it, only
    // digits are accepted.
    const QRegularExpression ammesso(decimali ? QStringLiteral("[0-9]*(,[0-9]*)?") : QStringLiteral("[0-9]*"));
    campo->setValidator(new QRegularExpressionValidator(ammesso, campo));
    if (decimali)
        campo->installEventFilter(new FiltroPunto(campo));
}

void AllInvio(QWidget* widget, std::function<void()> azione)
{
    widget->installEventFilter(new FiltroInvio(widget, std::move(azione)));
}

Money ImportoDigitato(const QLineEdit* campo)
{
    return Money::parse(campo->text()).value_or(Money());
}

QTableView* GrigliaElenco(QAbstractItemModel* modello, QWidget* padre)
{
    auto* g = new QTableView(padre);
    g->setModel(modello);
    // The model is reparented to the grid and is destroyed with it.
    modello->setParent(g);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);
    g->setWordWrap(false);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    // Fixed heights: measuring contents would read every row of a long list.
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font height plus 8 px; for example, a 16 px font gives 24 px rows.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    return g;
}

void CampoData(QLineEdit* campo)
{
    // Only digits and slashes, at most 10 characters, which is exactly the length of dd/mm/yyyy;
    // whether the text is a real date is left to DataDelCampo.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), campo));
    campo->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    // The width fits one character more than a full date, plus 16 px for the frame and margins.
    campo->setMaximumWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}

QDate DataDelCampo(const QLineEdit* campo)
{
    // Blanks around the text are trimmed before it is read, so they do not spoil a date.
    return LeggiData(campo->text().trimmed());
}

void ContenutoScorrevole(QWidget* finestra, QWidget* contenuto)
{
    auto* area = new QScrollArea(finestra);
    area->setObjectName(QStringLiteral("Scorrimento"));
    area->setFrameShape(QFrame::NoFrame);
    // When the window is larger than the content, the content stretches to fill the area.
    area->setWidgetResizable(true);
    area->setWidget(contenuto);
    auto* layout = new QVBoxLayout(finestra);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    // The wanted size is the content's hint, raised to at least its minimum hint, plus one scroll
    // bar's width and height so that bars appearing do not cover the content. For example, 800x600
    // with 16 px bars gives 816x616.
    QSize voluta = contenuto->sizeHint().expandedTo(contenuto->minimumSizeHint());
    voluta += QSize(area->verticalScrollBar()->sizeHint().width(), area->horizontalScrollBar()->sizeHint().height());
    if (const QScreen* schermo = finestra->screen())
        voluta = voluta.boundedTo(schermo->availableGeometry().size());
    finestra->resize(voluta);
}
