#pragma once

#include <QApplication>
#include <QObject>
#include <QString>

class ErroreDatabase;

// The program's application object. A database error that no screen caught ends the user's
// action where it was (its Transazione rolled back) and never the program: it is caught where
// the event that started the action is dispatched, and told to the user as below.
class Applicazione : public QApplication {
    Q_OBJECT
public:
    Applicazione(int& argc, char** argv);
    bool notify(QObject* destinatario, QEvent* evento) override;
};

// How the shared archive stands after an error met at a screen's boundary: the main menu's
// lamp follows it.
class StatoArchivio : public QObject {
    Q_OBJECT
public:
    static StatoArchivio* istanza();

signals:
    // raggiungibile false: the archive stopped answering; dettaglio holds the engine's words.
    void cambiato(bool raggiungibile, const QString& dettaglio);
};

// Tells the user that the work named by cosa (a feminine noun phrase in capitals: "L'OPERAZIONE",
// "L'APERTURA DI AZIENDA") was not done because of the error and, while the archive does not
// answer, offers to reconnect as the till does. True when the archive had been lost and answers
// again, so that the caller may run its work once more; false when the user gave up or the
// archive never stopped answering (the error has then been shown).
bool RiprendiDopoErrore(const ErroreDatabase& errore, const QString& cosa);
