#pragma once

#include <QString>

// Moves every article whose category begins with one code to another category. Nothing happens
// when either code is empty. Returns the articles moved.
qlonglong ConvertiCategoria(const QString& da, const QString& a);

// Where the web-shop category file goes: a setting of the workstation, by default in the program folder.
QString FileCategorieWeb();

// Writes the categories, in stored order, as the web shop imports them: no heading, ";" between
// fields, Windows line ends and code page. Returns an error text, empty when written; nothing
// is written when there are no categories.
QString EsportaCategorieWeb(const QString& percorso);
