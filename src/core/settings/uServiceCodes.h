#pragma once

#include <QString>

// The two service access codes of the settings dialog: the SQL console code and the database structure export
// code. settings.kdx keeps them as salted hashes (the users' password form) under SERVICE/CONSOLE_CODE and
// SERVICE/STRUCTURE_CODE; an administrator sets them with "quarvel --set-service-code console|structure".
// A typed code is compared trimmed and in lower case, so codes match regardless of surrounding blanks and case.
class TServiceCodes
{
public:
    enum TKind
    {
        Console,
        Structure,
    };

    static QString Key(TKind kind);
    // "console" or "structure" to the kind; false for anything else.
    static bool KindFromName(const QString &name, TKind &kind);

    // Whether the typed text is the stored code of the kind. A missing file, key or value matches nothing; the file
    // is only read.
    static bool Matches(const QString &settingsFile, TKind kind, const QString &typed);
    // Stores the code's hash under the kind's key, in one atomic write of the file; an empty code (after
    // trimming) clears the key. False with the reason when the file is missing or cannot be read or written.
    static bool Store(const QString &settingsFile, TKind kind, const QString &code, QString *error = nullptr);

    // The text as it is compared and hashed: trimmed, lower case.
    static QString Normalized(const QString &typed);
};
