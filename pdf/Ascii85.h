#pragma once

#include <QByteArray>

// Binary data as the text of an /ASCII85Decode stream, "~>" included, so that image streams
// survive any tool that treats the file as text.
QByteArray CodificaAscii85(const QByteArray& dati);
