#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <type_traits>

// Fills the printf-style placeholders of a catalogue text: each %s and %d takes the next argument in order, "%%"
// gives "%", and any other "%" stays as it is. %s writes the argument's text, %d its integer value (an argument
// that is not a number is written as its text). Arguments are never read as format codes themselves. A placeholder
// without an argument gives an empty text; arguments left over are ignored.
QString FormatMessage(const QString &text, const QVariantList &args);

template <typename T> QVariant MessageArgument(const T &value)
{
    if constexpr (std::is_convertible_v<const T &, QString>)
        return QVariant(QString(value));
    else
        return QVariant::fromValue(value);
}

template <typename... Args> QString FormatMessage(const QString &text, const Args &...args)
{
    return FormatMessage(text, QVariantList{MessageArgument(args)...});
}
