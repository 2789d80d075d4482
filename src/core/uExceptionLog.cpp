/*
 * Builds one entry as a list of text lines and appends it to the log in a single write, but only
 * when the log file is already there. The overload that takes an object just looks up its class
 * name and passes everything on to the text version, so there is one place that knows the layout
 * of an entry.
 */
#include "uExceptionLog.h"

#include "uClock.h"
#include "uHelpFunctions.h"

#include <QFile>
#include <QLocale>
#include <QMetaObject>
#include <QObject>

void LogException(const QString &errorClassName, const QString &message, const QString &senderClassName)
{
    const QString path = THelpFunctions::GetExceptionLogFile();
    if (!QFile::exists(path))
        return;

    // Date and time follow the default locale, so the look of the "Date:" line differs between
    // workstations.
    const QLocale locale;
    const QString dateFormat =
        locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + locale.timeFormat(QLocale::LongFormat);
    const QString dashes(30, QLatin1Char('-'));
    QStringList lines;
    // The empty first string becomes a blank line that sets this entry apart from the one before.
    lines << QString() << dashes << QStringLiteral("Date: ") + locale.toString(TClock::Default()->Now(), dateFormat)
          << QStringLiteral("E.Message: ") + message << QStringLiteral("E.ClassName: ") + errorClassName;
    if (!senderClassName.isEmpty())
        lines << QString(6, QLatin1Char('-')) << QStringLiteral("Sender.ClassName: ") + senderClassName;
    lines << dashes;

    // ExistingOnly: the file may have been removed since the check, and it must never be created here.
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::ExistingOnly))
        return;
    // The file is not opened in text mode, so the CR LF pairs reach it exactly as joined here.
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLocal8Bit());
    file.flush();
    file.close();
}

void LogException(const QObject *sender, const QString &errorClassName, const QString &message)
{
    LogException(errorClassName, message, sender ? QString::fromLatin1(sender->metaObject()->className()) : QString());
}
