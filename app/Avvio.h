#pragma once

#include <QString>

// Opens the database for a launcher button: the busy pointer meanwhile, the alerts after.
// Returns whether the database is open.
bool ApriArchivio();

// Removes the PDF files the program left in its folder; errors are ignored.
void EliminaFilePdf(const QString& cartella);
