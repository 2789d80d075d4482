// quarvel-camera-sim: an HTTP camera on 127.0.0.1 for trying the camera settings and windows.
//   quarvel-camera-sim [--port N] [--size WxH] [--user NAME]
// The password of --user comes from $QUARVEL_CAMERA_SIM_PASSWORD. Commands on standard input, one a line:
// stall (no answer), error (HTTP 500), garbage (no picture), ok, q (quit).

#include "CameraSim.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The platform plugin is chosen while QGuiApplication is constructed, so the default must be
    // set before it. A value from the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A simulated HTTP camera serving /snapshot.jpg"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (0 picks a free one)"),
                                  QStringLiteral("N"), QStringLiteral("8554"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("picture size"), QStringLiteral("WxH"),
                                  QStringLiteral("640x480"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("require this user; password from $QUARVEL_CAMERA_SIM_PASSWORD"),
                                  QStringLiteral("NAME"));
    parser.addOption(port);
    parser.addOption(size);
    parser.addOption(user);
    parser.process(app);

    TCameraSimServer server;
    const QStringList parts = parser.value(size).split(u'x');
    const int w = parts.value(0).toInt();
    const int h = parts.value(1).toInt();
    // "640" fails on the number of parts, and "axb" fails because text that is no number converts
    // to 0, below the minimum of 16.
    if (parts.size() != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "--size must be WxH, 16 to 8192 each\n");
        return 2;
    }
    server.SetSize(QSize(w, h));
    if (parser.isSet(user))
        server.SetCredentials(parser.value(user), qEnvironmentVariable("QUARVEL_CAMERA_SIM_PASSWORD"));
    bool ok = false;
    // The range is checked before narrowing to 16 bits: 65536 would otherwise become 0 and quietly
    // pick a free port.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535 || !server.Listen(quint16(portNumber))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(port)));
        return 1;
    }
    // With port 0 this line is how the caller learns the real port. The flush matters when stdout
    // is a pipe, where the text would otherwise wait in the buffer.
    std::printf("%s\n", qPrintable(server.SnapshotUrl()));
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[256];
        // One byte is held back for the terminator written below.
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        // At end of input the descriptor stays readable and the notifier would fire without pause.
        // Switching it off leaves the server running in its last mode.
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        line[n] = '\0';
        // One read can bring several lines, which are run in order; lines after a "q" are dropped.
        for (const QString &command : QString::fromLocal8Bit(line).split(u'\n', Qt::SkipEmptyParts)) {
            if (command.trimmed() == QLatin1String("q")) {
                app.quit();
                return;
            }
            if (server.Command(command))
                std::printf("mode %s\n", qPrintable(command.trimmed().toLower()));
            else
                std::printf("commands: stall, error, garbage, ok, q\n");
            std::fflush(stdout);
        }
    });
    return app.exec();
}
