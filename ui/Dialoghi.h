#pragma once

#include <QString>
#include <QStringList>

// Every screen asks and warns through these three functions. They reach the user through
// one replaceable handler, so that tests can answer them from a script.
class GestoreDialoghi {
public:
    virtual ~GestoreDialoghi() = default;
    // Four captions; all empty means the red alert. Returns the number of the button pressed.
    virtual int scelta(const QString& messaggio, const QStringList& didascalie) = 0;
    // The confirmed text, or empty when cancelled.
    virtual QString valore(const QString& titolo, const QString& richiesta, const QString& predefinito) = 0;
    virtual QString mascherato(const QString& richiesta, const QString& titolo) = 0;
};

// Installs a handler (nullptr restores the windows) and returns the previous one.
GestoreDialoghi* ImpostaGestoreDialoghi(GestoreDialoghi* gestore);

// A message with up to four captioned buttons: returns 1 to 4. With no caption at all it is
// the red alert with "OK", and returns 1.
int ShowChoice(const QString& messaggio, const QString& didascalia1 = {}, const QString& didascalia2 = {},
               const QString& didascalia3 = {}, const QString& didascalia4 = {});
// A one-line value prompt, starting from "1" unless told otherwise: the text confirmed, or
// empty when cancelled.
QString AskValue(const QString& titolo, const QString& richiesta, const QString& predefinito = QStringLiteral("1"));
// A one-line password prompt showing "*": the text typed, or empty when cancelled.
QString AskMasked(const QString& richiesta, const QString& titolo);

// The message of a button whose screen is not part of this release yet.
void FunzioneNonDisponibile(const QString& funzione);
