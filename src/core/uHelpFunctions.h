#pragma once

#include <QString>

// Routines shared by every subsystem.
class THelpFunctions
{
public:
    // Removes the blanks, characters with codes 0 to 32, from both ends (QString::trimmed() removes other ones).
    static QString StripBlanks(const QString &text);
};
