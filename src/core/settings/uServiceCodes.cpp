/*
 * Checks a typed service code against the hash in the settings file, and replaces that hash.
 * Matches and Store both pass the text through Normalized before hashing, so a change to that rule
 * can leave codes already stored unmatched. Each call opens its own TIniXml, read-only for a check
 * and writable for a store.
 */
#include "uServiceCodes.h"

#include "uIniXml.h"
#include "uPasswordHash.h"

#include <QFileInfo>

QString TServiceCodes::Key(TKind kind)
{
    return kind == Console ? QStringLiteral("SERVICE/CONSOLE_CODE") : QStringLiteral("SERVICE/STRUCTURE_CODE");
}

bool TServiceCodes::KindFromName(const QString &name, TKind &kind)
{
    // The comparison is case-sensitive, and kind keeps its old value when false is returned.
    if (name == QLatin1String("console")) {
        kind = Console;
        return true;
    }
    if (name == QLatin1String("structure")) {
        kind = Structure;
        return true;
    }
    return false;
}

QString TServiceCodes::Normalized(const QString &typed)
{
    return typed.trimmed().toLower();
}

bool TServiceCodes::Matches(const QString &settingsFile, TKind kind, const QString &typed)
{
    const QString code = Normalized(typed);
    // Blank text ends here, before the file is opened, so typing nothing cannot match a cleared
    // key.
    if (code.isEmpty())
        return false;
    // A check only looks: a missing file or key holds no code, and neither is made.
    TIniXml file(settingsFile, TIniXml::ReadOnly);
    if (!file.IsUsable())
        return false;
    const QString stored = file.ReadString(Key(kind));
    return TPasswordHash::IsStoredForm(stored) && TPasswordHash::Verify(code, stored);
}

bool TServiceCodes::Store(const QString &settingsFile, TKind kind, const QString &code, QString *error)
{
    // A file made here would hold nothing but the code, and the program would take it for its settings.
    if (!QFileInfo(settingsFile).isFile()) {
        if (error)
            *error = QStringLiteral("The settings file %1 does not exist").arg(settingsFile);
        return false;
    }
    TIniXml file(settingsFile);
    QString reason;
    if (!file.IsUsable()) {
        reason = file.ErrorText();
    } else {
        const QString normalized = Normalized(code);
        // An empty code stays an empty string instead of becoming a hash, which is what clears the
        // key.
        const QString stored = normalized.isEmpty() ? QString() : TPasswordHash::Make(normalized);
        if (!file.WriteString(Key(kind), stored))
            reason = QStringLiteral("The key %1 cannot be written to %2").arg(Key(kind), settingsFile);
        else if (file.Save(&reason))
            return true;
    }
    if (error)
        *error = reason;
    return false;
}
