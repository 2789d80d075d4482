/*
 * Runs a tool to its end, with its whole input handed over at the start.
 */
#include "TTestTool.h"

#include <QProcess>

int RunTestTool(const QString &program, const QStringList &arguments, QString &output, const QByteArray &input)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    tool.write(input);
    // This gives the tool its end of file; one that reads all its input would otherwise wait until
    // the time limit.
    tool.closeWriteChannel();
    const bool ended = tool.waitForFinished(120000);
    output = QString::fromLocal8Bit(tool.readAll());
    return ended && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}
