#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the files the shop's Windows workstations write and of the
// PDF WinAnsi encoding. Bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as U+FFFD.
QString daWin1252(const QByteArray& byte);
// Characters without a Windows-1252 byte are written as the replacement byte.
QByteArray aWin1252(const QString& testo, char sostituto = '?');
