// quarvel-terminal-probe: drives an LCD/card terminal (real, or the simulator's pseudo-terminal) without a database
// and prints every frame and event: the field check of a terminal. Any card and any number are accepted; the
// station's answer to a card is --action; a weigh request is answered with --gross and --tare at once.

#include "cItemTerminalGroup.h"
#include "cItemUser.h"
#include "cManagerTrellLCD.h"
#include "kdxTrellLCD.h"
#include "uConsole.h"
#include "uObjectList.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// Two upper-case digits for each byte with a space between: the bytes 2 and 31 give "02 1F".
QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Lines "group;number;name" (group 1..8); blank lines and lines starting with # are skipped.
bool ReadList(const QString &path, TObjectList<TTerminalGroup> &groups, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream in(&file);
    // Indexed by the group number itself, so slot 0 stays empty. A group is made at its first line
    // and found here again later; lines of one group need not stand together, and groups keeps the
    // order of first appearance.
    TTerminalGroup *byPosition[9] = {};
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Counted before blank and comment lines are skipped, so an error names the line as an
        // editor shows it.
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        bool okGroup = false;
        bool okNumber = false;
        // value() gives an empty string for a field that is not there, so a short line fails the
        // conversion instead of reading past the list.
        const int position = fields.value(0).toInt(&okGroup);
        const int number = fields.value(1).toInt(&okNumber);
        // The name itself may be empty: "3;12;" has three fields and passes, while "3;12" is
        // refused. On an error the groups read so far stay in the caller's list.
        if (fields.size() < 3 || !okGroup || !okNumber || position < 1 || position > 8 || number < 0 || number > 9999) {
            *error = QStringLiteral("%1:%2: expected group;number;name").arg(path).arg(lineNumber);
            return false;
        }
        if (!byPosition[position]) {
            byPosition[position] = new TTerminalGroup();
            // One bit for each group: group 1 gives 1, group 4 gives 8 and group 8 gives 128, the
            // highest bit a quint8 holds.
            byPosition[position]->SetMask(quint8(1 << (position - 1)));
            groups.Add(byPosition[position]);
        }
        auto *item = new TTerminalGroupItem();
        item->SetNumber(number);
        // Everything after the second semicolon belongs to the name, so "2;15;Sand;fine" gives
        // "Sand;fine".
        item->SetNameInTerminal(fields.mid(2).join(QLatin1Char(';')).trimmed());
        byPosition[position]->Items.Add(item);
    }
    return true;
}

} // namespace

// Checks all options and reads the list file before the port is opened, so a mistake in them never
// reaches the terminal. Then it attaches its handlers to the driver, opens the port, plans the
// upload and runs the event loop, in which the dialogue takes place.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarvel-terminal-probe"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Drives an LCD/card terminal and prints every frame and event."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Serial device of the terminal (/dev/ttyUSB0, a pty)."),
                                        QStringLiteral("path"));
    const QCommandLineOption actionOption(QStringLiteral("action"),
                                          QStringLiteral("Answer to a card: 1 first pass, 2 second pass (default)."),
                                          QStringLiteral("1|2"), QStringLiteral("2"));
    const QCommandLineOption grossOption(QStringLiteral("gross"), QStringLiteral("Gross of the answered weighing."),
                                         QStringLiteral("value"), QStringLiteral("1000"));
    const QCommandLineOption tareOption(QStringLiteral("tare"), QStringLiteral("Tare of the answered weighing."),
                                        QStringLiteral("value"), QStringLiteral("200"));
    const QCommandLineOption screenOption(QStringLiteral("upload-screen"),
                                          QStringLiteral("Upload a start screen: four lines separated by |."),
                                          QStringLiteral("lines"));
    const QCommandLineOption backlightOption(QStringLiteral("backlight"),
                                             QStringLiteral("Backlight seconds sent with the start screen (default "
                                                            "30; 256 or more sends none)."),
                                             QStringLiteral("s"), QStringLiteral("30"));
    const QCommandLineOption listOption(QStringLiteral("upload-list"),
                                        QStringLiteral("Upload product lists from a file of group;number;name lines."),
                                        QStringLiteral("file"));
    const QCommandLineOption quietOption(QStringLiteral("no-frames"), QStringLiteral("Print events only."));
    parser.addOptions(
        {portOption, actionOption, grossOption, tareOption, screenOption, backlightOption, listOption, quietOption});
    parser.process(app);

    // Prints the reason and gives 2, which the caller returns from main; a port that does not open
    // ends with the same code as a wrong option.
    auto fail = [](const QString &text) {
        std::fputs(qPrintable(QStringLiteral("quarvel-terminal-probe: ") + text + QLatin1Char('\n')), stderr);
        return 2;
    };
    if (!parser.isSet(portOption))
        return fail(QStringLiteral("--port is required"));
    // Text that is not a number converts to 0 and is refused by the same test.
    const int action = parser.value(actionOption).toInt();
    if (action != 1 && action != 2)
        return fail(QStringLiteral("--action takes 1 or 2"));
    bool okGross = false;
    bool okTare = false;
    const double gross = parser.value(grossOption).toDouble(&okGross);
    const double tare = parser.value(tareOption).toDouble(&okTare);
    if (!okGross || !okTare)
        return fail(QStringLiteral("--gross and --tare take numbers"));
    bool okBacklight = false;
    const int backlight = parser.value(backlightOption).toInt(&okBacklight);
    if (!okBacklight || backlight < 0)
        return fail(QStringLiteral("--backlight takes 0 or more seconds"));
    QStringList screen;
    if (parser.isSet(screenOption)) {
        // split keeps empty parts, so a blank line on the screen still counts: "A||B|" gives the
        // four lines "A", "", "B" and "".
        screen = parser.value(screenOption).split(QLatin1Char('|'));
        if (screen.size() != 4)
            return fail(QStringLiteral("--upload-screen takes exactly four lines separated by |"));
    }
    // The timer callback below sends either the lists or the screen, so both together are refused
    // here.
    if (!screen.isEmpty() && parser.isSet(listOption))
        return fail(QStringLiteral("give one upload at a time"));
    TObjectList<TTerminalGroup> groups;
    QString error;
    if (parser.isSet(listOption) && !ReadList(parser.value(listOption), groups, &error))
        return fail(error);

    TManagerTrellLCD *manager = TManagerTrellLCD::Instance();
    TTrellLCD *lcd = manager->Driver();
    const bool frames = !parser.isSet(quietOption);
    // The handlers are attached before Connect, so the first frames are printed too. The state
    // stands in brackets, padded to two columns. With --no-frames the handlers stay attached and
    // print nothing.
    QObject::connect(lcd, &TTrellLCD::frameSent, &app, [lcd, frames](const QByteArray &frame) {
        if (frames)
            PrintLine(QStringLiteral("> [%1] %2").arg(lcd->State(), 2).arg(Hex(frame)));
    });
    QObject::connect(lcd, &TTrellLCD::replyReceived, &app, [frames](const QByteArray &reply, bool checksumOk) {
        if (frames)
            PrintLine(
                QStringLiteral("< %1%2").arg(Hex(reply), checksumOk ? QString() : QStringLiteral(" (bad checksum)")));
    });
    QObject::connect(lcd, &TTrellLCD::uploadProgress, &app, [] { PrintLine(QStringLiteral("event upload progress")); });
    QObject::connect(lcd, &TTrellLCD::uploadFinished, &app, [] { PrintLine(QStringLiteral("event upload finished")); });
    // The card text goes in as the first name under a fixed surname, so each card read gets a user
    // without a lookup.
    lcd->SetOnCardRead(&app, [](const QString &card, TCardUser *user) {
        user->SetSurname(QStringLiteral("Probe"));
        user->SetFirstName(card);
        PrintLine(QStringLiteral("event card %1 -> 1").arg(card));
        return 1;
    });
    lcd->SetOnActionChoice(&app, [action](TCardUser *) {
        PrintLine(QStringLiteral("event action -> %1").arg(action));
        return action;
    });
    // The number is turned into a product name, so 15 becomes "Number 15"; no product list is
    // consulted.
    lcd->SetOnProductNumber(&app, [](int number, TItemLCD *product) {
        product->SetName(QStringLiteral("Number %1").arg(number));
        PrintLine(QStringLiteral("event number %1 -> 1").arg(number));
        return 1;
    });
    lcd->SetOnWeighRequest(&app, [lcd, gross, tare] {
        PrintLine(QStringLiteral("event weigh request -> 1"));
        TWeighingLCD result;
        result.IdWeighting = 1;
        result.ValueGross = gross;
        result.ValueTare = tare;
        // With the default options this is 1000 - 200 = 800. The options are not compared with
        // each other, so a tare above the gross gives a negative net.
        result.ValueNet = gross - tare;
        // After the request returns, as a station would answer.
        QTimer::singleShot(0, lcd, [lcd, result] { lcd->SetWeighingResult(result); });
        return 1;
    });

    // The port name and the open flag are set before Connect, which is the call that opens the
    // port.
    lcd->PortName = parser.value(portOption);
    lcd->AutoOpen = true;
    if (!lcd->Connect())
        return fail(lcd->OpenError());
    PrintLine(QStringLiteral("open %1").arg(lcd->PortName));
    // A list file holding only blank lines and comments leaves groups empty, and then no upload is
    // planned. The callback refers to main's own variables; that holds because it runs inside
    // app.exec(), before main returns.
    if (!screen.isEmpty() || !groups.IsEmpty()) {
        // The upload starts once the dialogue runs.
        QTimer::singleShot(500, &app, [&] {
            if (!groups.IsEmpty()) {
                PrintLine(QStringLiteral("upload %1 lists").arg(groups.Count()));
                // groups is a local of main and is destroyed only after the manager has been
                // freed, so the items handed over here outlast the upload.
                manager->BuildProductUpload(groups.Items());
            } else {
                PrintLine(QStringLiteral("upload start screen"));
                manager->BuildScreenUpload(screen, backlight);
            }
        });
    }

    // SIGINT and SIGTERM end the event loop, so the terminal gets its closing frames.
    QuitOnSignals(&app);
    // The result is kept while the manager is freed, which has to happen while the application
    // object still exists.
    const int rc = app.exec();
    FreeManagerTrellLCD();
    return rc;
}
