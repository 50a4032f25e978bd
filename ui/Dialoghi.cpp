/*
 * Sends every message and prompt of the program through a single GestoreDialoghi pointer, attuale.
 * It starts at a handler built on the program's own windows and can be swapped with
 * ImpostaGestoreDialoghi. ShowChoice and AskValue pass their texts through TestoPulito first,
 * while AskMasked passes them on unchanged. When ShowChoice is given no captions it returns 1,
 * whatever the installed handler answers.
 */
#include "ui/Dialoghi.h"

#include "core/Testo.h"
#include "ui/screens/Alert.h"
#include "ui/screens/Box.h"
#include "ui/screens/InpBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {

class DialoghiFinestre : public GestoreDialoghi {
public:
    int scelta(const QString& messaggio, const QStringList& didascalie) override
    {
        // The joined captions are empty only when all four are. The dialog is then a plain Alert,
        // whose only answer counts as button 1.
        if (didascalie.join(QString()).isEmpty()) {
            Alert alert(messaggio, QApplication::activeWindow());
            alert.exec();
            return 1;
        }
        Box box(messaggio, didascalie, QApplication::activeWindow());
        box.exec();
        return box.Button;
    }

    QString valore(const QString& titolo, const QString& richiesta, const QString& predefinito) override
    {
        InpBox box(QApplication::activeWindow());
        // The default text is set before exec, so the user can confirm it as it stands or
        // overwrite it.
        box.campo()->setText(predefinito);
        // An empty title leaves InpBox with its own window title.
        if (!titolo.isEmpty())
            box.setWindowTitle(titolo);
        box.impostaRichiesta(richiesta);
        box.exec();
        return box.Button;
    }

    QString mascherato(const QString& richiesta, const QString& titolo) override
    {
        QInputDialog box(QApplication::activeWindow());
        box.setWindowTitle(titolo);
        box.setLabelText(richiesta);
        box.setTextEchoMode(QLineEdit::Password);
        box.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
        box.setAccessibleName(titolo);
        // A cancelled prompt returns an empty string, which a caller cannot tell apart from an
        // empty entry.
        if (box.exec() != QDialog::Accepted)
            return {};
        return box.textValue();
    }
};

DialoghiFinestre finestre;
// attuale points at the window handler from the start, so a prompt works before any handler has
// been installed.
GestoreDialoghi* attuale = &finestre;

} // namespace

GestoreDialoghi* ImpostaGestoreDialoghi(GestoreDialoghi* gestore)
{
    GestoreDialoghi* precedente = attuale;
    // Passing nullptr restores the window handler, so attuale is never null.
    attuale = gestore ? gestore : &finestre;
    return precedente;
}

int ShowChoice(const QString& messaggio, const QString& didascalia1, const QString& didascalia2,
               const QString& didascalia3, const QString& didascalia4)
{
    const QStringList didascalie = {didascalia1, didascalia2, didascalia3, didascalia4};
    const int scelta = attuale->scelta(TestoPulito(messaggio), didascalie);
    // This overrides the handler's answer in the no-caption case, so a scripted handler still
    // yields 1 there.
    return didascalie.join(QString()).isEmpty() ? 1 : scelta;
}

QString AskValue(const QString& titolo, const QString& richiesta, const QString& predefinito)
{
    return attuale->valore(TestoPulito(titolo), TestoPulito(richiesta), predefinito);
}

QString AskMasked(const QString& richiesta, const QString& titolo)
{
    return attuale->mascherato(richiesta, titolo);
}

void FunzioneNonDisponibile(const QString& funzione)
{
    // With no captions this is the single-button alert.
    ShowChoice(QStringLiteral("LA FUNZIONE %1 NON E' ANCORA DISPONIBILE IN QUESTA VERSIONE").arg(funzione));
}
