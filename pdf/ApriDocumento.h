#pragma once

#include <QString>

#include <functional>

// How a finished document is shown to the user. The logic has no windows: the program installs
// the desktop's default application at start-up; until then nothing is opened.
using Apritore = std::function<bool(const QString& percorso)>;

// Installs the opener (an empty one restores "open nothing") and returns the previous one.
Apritore ImpostaApriDocumento(Apritore apritore);
// Whether the document could be handed to its application.
bool ApriDocumento(const QString& percorso);

// A file a print or an export has written and handed on, or why there is none (a message for
// the user).
struct FileScritto {
    QString percorso;
    QString errore;
    bool scritto() const { return !percorso.isEmpty(); }
};
