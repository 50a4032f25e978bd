/*
 * Installs itself as the dialog handler for its lifetime, then restores the previous one on
 * destruction and fails if scripted answers were left unused. Choice and value prompts record what
 * they show and take answers from the front of their queues. An empty queue fails the test and
 * returns 0 or an empty text.
 */
#include "tests/support/DialoghiScriptati.h"

#include <gtest/gtest.h>

DialoghiScriptati::DialoghiScriptati() : precedente_(ImpostaGestoreDialoghi(this)) {}

DialoghiScriptati::~DialoghiScriptati()
{
    ImpostaGestoreDialoghi(precedente_);
    EXPECT_TRUE(scelte_.isEmpty()) << "risposte non usate: " << scelte_.size();
    EXPECT_TRUE(testi_.isEmpty()) << "testi non usati: " << testi_.size();
}

int DialoghiScriptati::scelta(const QString& messaggio, const QStringList& elenco)
{
    messaggi << messaggio;
    didascalie << elenco;
    if (azione_)
        std::exchange(azione_, nullptr)();
    if (elenco.join(QString()).isEmpty())
        return 1;
    if (scelte_.isEmpty()) {
        ADD_FAILURE() << "scelta senza risposta: " << messaggio.toStdString();
        return 0;
    }
    return scelte_.takeFirst();
}

QString DialoghiScriptati::valore(const QString& titolo, const QString& richiesta, const QString& predefinito)
{
    predefiniti << predefinito;
    messaggi << richiesta;
    didascalie << QStringList{titolo};
    if (testi_.isEmpty()) {
        ADD_FAILURE() << "valore senza risposta: " << richiesta.toStdString();
        return {};
    }
    return testi_.takeFirst();
}

QString DialoghiScriptati::mascherato(const QString& richiesta, const QString& titolo)
{
    return valore(titolo, richiesta, QString());
}
