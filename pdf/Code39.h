#pragma once

#include <QString>

// Code 39 as its bars and spaces, for every drawer of the system: the page layer's rectangles,
// the painters of labels, badges and receipts.
//
// The elements of the text trimmed, upper-cased and framed by "*" as start and stop character:
// 'n' narrow, 'w' wide, bars and spaces alternating from a bar, one narrow space between
// characters, no check character. A character outside the set (an "*" inside the text among
// them: a reader would stop there) is drawn as "0".
QString ElementiCode39(const QString& testo);

// The width of the elements in narrow units, a wide element counting two.
int ModuliCode39(const QString& elementi);
