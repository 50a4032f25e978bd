#pragma once

#include <QStyledItemDelegate>
#include <optional>

// The most a number cell takes unless its grid says less: what an integer column holds on both
// engines, so that the two never disagree on a number stored from a grid.
inline constexpr double MassimoCella = 2147483647;

// A number as typed in a grid cell: decimal comma ("12,5"; a single full stop also counts as
// the decimal point), at most `decimali` decimals, never below zero nor above `massimo`. Empty
// text gives zero. Nothing for anything else.
std::optional<double> NumeroDaCella(const QString& testo, int decimali, double massimo = MassimoCella);
// A stored number as a cell shows it: decimal comma, no thousands separators, no trailing zeros.
QString TestoCella(const QVariant& valore);
// The refusal of a cell whose text is no number.
QString AvvisoNumeroNonValido(int decimali);
// The refusal of a number beyond what the cell takes.
QString AvvisoNumeroTroppoGrande(double massimo);

// The one editor of number cells in the grids: a numeric field (digits, the comma, a full stop
// turned into a comma) whose text is read back as a number before it reaches the model. Text
// that is no number is refused with a message and the editor stays open on it, so that
// nothing the clerk typed is lost without a word and no text lands in a number column.
class DelegatoNumerico : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegatoNumerico(int decimali, QObject* padre, double massimo = MassimoCella);

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override;
    QString displayText(const QVariant& valore, const QLocale& locale) const override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void initStyleOption(QStyleOptionViewItem* opzioni, const QModelIndex& indice) const override;

private:
    void avvisa(const QString& testo) const;

    int decimali_;
    double massimo_;
    mutable bool avvisando_ = false;  // the message is up: the editor losing focus to it is no commit
};
