// A stand-in program for the single-instance tests: runs the guard as the program does. The first instance shows a
// minimised window and prints "first <error flags>", then for every later start "raised <1 when the window is no
// longer minimised>" and "block <the block in base64>"; it ends cleanly on "quit" from its input. A later start
// prints "forwarded" and ends with exit code 0.
#include "MultInst.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TMultInst guard;
    if (!guard.CheckRunningInstance(QCoreApplication::arguments())) {
        out << "forwarded" << Qt::endl;
        return 0;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("probe"));
    window.showMinimized();
    guard.SetMainWindow(&window);
    guard.Callback = [&](const QString &) {
        out << "raised " << (window.isMinimized() ? 0 : 1) << Qt::endl;
        out << "block " << guard.CommandLineBlock().toBase64() << Qt::endl;
    };

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0 || QByteArray(buffer, int(count)).contains("quit"))
            app.quit();
    });
    out << "first " << guard.ErrorFlags() << Qt::endl;
    return app.exec();
}
