#pragma once

#include <QList>
#include <QWidget>
#include <utility>

// The controls of a form, each bound to the row of the form's table that names the field of the
// record it shows (the row's `campo`, a member pointer or a variant of them): the form moves the
// record to and from its controls row by row, and reaches the control of a field by the field
// itself, never by its caption.
template <class Riga>
class Legami {
public:
    void lega(const Riga& riga, QWidget* controllo) { legami_.append({&riga, controllo}); }

    // The control bound to that field; nullptr when no row names it.
    template <class Controllo, class Campo>
    Controllo* di(const Campo& campo) const
    {
        for (const auto& [riga, controllo] : legami_)
            if (riga->campo == decltype(riga->campo)(campo))
                return qobject_cast<Controllo*>(controllo);
        return nullptr;
    }

    // The control bound to that row of the table; nullptr when none is.
    QWidget* controllo(const Riga& riga) const
    {
        for (const auto& [r, controllo] : legami_)
            if (r == &riga)
                return controllo;
        return nullptr;
    }

    auto begin() const { return legami_.cbegin(); }
    auto end() const { return legami_.cend(); }

private:
    QList<std::pair<const Riga*, QWidget*>> legami_;
};

// The control of that kind whose accessible name is the caption, as a screen reader finds it;
// escluso is passed over. nullptr when there is none.
template <class Controllo>
Controllo* ControlloDiNome(const QWidget* radice, const QString& nome, const QWidget* escluso = nullptr)
{
    for (Controllo* c : radice->findChildren<Controllo*>())
        if (c != escluso && c->accessibleName() == nome)
            return c;
    return nullptr;
}
