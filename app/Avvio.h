#pragma once

#include <QString>

// Opens the database for a launcher button: the busy pointer meanwhile, the alerts after.
// Returns whether the database is open.
bool ApriArchivio();

// The message of a button whose screen is not part of this release yet.
void FunzioneNonDisponibile(const QString& funzione);

// Removes the PDF files the program left in its folder; errors are ignored.
void EliminaFilePdf(const QString& cartella);
