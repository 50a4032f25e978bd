#pragma once

#include "tests/support/StampaQt.h"
#include "ui/Dialoghi.h"

#include <QList>
#include <QStringList>
#include <functional>

// Answers the shared dialogs from a script and remembers what they were asked. A dialog
// with no answer left fails the test and is answered as cancelled.
class DialoghiScriptati : public GestoreDialoghi {
public:
    DialoghiScriptati();
    ~DialoghiScriptati() override;

    // The next choice returns this button number (alerts need no answer, they return 1).
    void rispondi(int pulsante) { scelte_ << pulsante; }
    // The next value or password prompt returns this text.
    void digita(const QString& testo) { testi_ << testo; }
    // Runs while a dialog is open, as a user would act in the meantime.
    void durante(std::function<void()> azione) { azione_ = std::move(azione); }

    QStringList messaggi;  // every message, in order
    QList<QStringList> didascalie;
    QStringList predefiniti; // the starting text of each value prompt

    int scelta(const QString& messaggio, const QStringList& didascalie) override;
    QString valore(const QString& titolo, const QString& richiesta, const QString& predefinito) override;
    QString mascherato(const QString& richiesta, const QString& titolo) override;

private:
    QList<int> scelte_;
    QStringList testi_;
    std::function<void()> azione_;
    GestoreDialoghi* precedente_;
};
