#pragma once

#include "ReceiptValues.h"
#include "uReportLayout.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// Helpers of the layout tests: the shipped layouts, the value fixtures and the poppler tools that read PDF files.
namespace LayoutTestKit {

inline QString ShippedLayout(const QString &fileName)
{
    return QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR "/") + fileName;
}

inline QString Fixture(const QString &fileName)
{
    return QStringLiteral(QUARVEL_STATION_TEST_DATA "/") + fileName;
}

// Runs a poppler tool and returns its standard output; empty with a warning when it did not run.
inline QString RunPoppler(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s %s", qPrintable(program), qPrintable(process.errorString()),
                 process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF file (pages separated by form feeds), in reading order.
inline QString PdfText(const QString &path)
{
    return RunPoppler(QStringLiteral("pdftotext"),
                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

// The "Key: value" lines of pdfinfo.
inline QString PdfInfo(const QString &path, const QString &key)
{
    const QStringList lines = RunPoppler(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    return QString();
}

inline int PdfPages(const QString &path)
{
    return PdfInfo(path, QStringLiteral("Pages")).toInt();
}

// The number of images placed on the PDF's pages.
inline int PdfImageCount(const QString &path)
{
    const QStringList lines = RunPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return std::max(0, static_cast<int>(lines.size()) - 2); // two heading lines
}

} // namespace LayoutTestKit
