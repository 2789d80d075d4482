/*
 * Lays noted start values over the current environment; the notes live in one process-wide map,
 * filled from the live environment before a variable is changed.
 */
#include "uProcessEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <QMap>

namespace {

struct TStartValue
{
    // Tells a variable set to empty text, which is put back as empty, from an absent one, which is
    // removed; qgetenv returns an empty array for both.
    bool IsSet = false;
    QByteArray Value;
};

QMap<QByteArray, TStartValue> &StartValues()
{
    static QMap<QByteArray, TStartValue> values;
    return values;
}

} // namespace

void TProcessEnvironment::KeepStartValues(std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        // Without this check, a second call after the change would replace the start value with
        // the process's own.
        if (!StartValues().contains(name))
            StartValues().insert(name, {qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
}

QProcessEnvironment TProcessEnvironment::ForPrograms()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto value = StartValues().cbegin(); value != StartValues().cend(); ++value) {
        const QString name = QString::fromLatin1(value.key());
        if (value->IsSet)
            environment.insert(name, QFile::decodeName(value->Value));
        else
            environment.remove(name);
    }
    return environment;
}
