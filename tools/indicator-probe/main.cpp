// quarvel-indicator-probe: runs one indicator driver of the program on a real serial port or TCP connection and
// prints one line per change event. Keys on standard input (each followed by Enter): z zero, t tare, a alibi, q quit.
// With --scale the driver is the one the program's driver factory makes for that scale of the workstation (its row in
// the database and its keys in the settings file, the database opened as the program opens it), and the probe first
// prints what the factory applied. --list-scales lists the workstation's scales. --save-scale NAME with --type and
// --serial or --tcp creates or updates that scale of the workstation (logged in as the administrator with the password
// of $QUARVEL_ADMIN_PASSWORD) with the built-in weighing type as its default, and ends.

#include "DriverRegistry.h"
#include "ProbeSaveScale.h"
#include "SerialTransmission.h"
#include "TcpIpTransmission.h"
#include "Transmission.h"
#include "cItemScale.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerDictionaries.h"
#include "cManagerMeasurers.h"
#include "cManagerScaleTransmission.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightingTypes.h"
#include "cServiceScale.h"
#include "cServiceUser.h"
#include "dmLang.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uFirebirdClient.h"
#include "uFrmResource.h"
#include "uIniXml.h"
#include "uTimer.h"
#include "uTypes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Flushes after each line, so that events show up at once even when the output goes to a pipe or a
// file, where stdio would otherwise hold them back in its buffer.
void Print(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Gives back exit code 2, so that a refusal can be written as "return Fail(...)". A scale for
// which the factory makes no driver ends with 1 instead.
int Fail(const QString &text)
{
    std::fputs(qPrintable(QStringLiteral("quarvel-indicator-probe: ") + text + QLatin1Char('\n')), stderr);
    return 2;
}

// Every field a consumer reads, on one line.
QString Describe(const TTransmission &d)
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Weights get at least two decimals, whatever the scale uses: 12.5 prints as 12.50 with
    // Decimals 0 and as 12.500 with Decimals 3. A value finer than the scale's own step therefore
    // stays visible.
    QString line = QStringLiteral("%1 ms comm=%2 retry=%3 valid=%4 stable=%5 range=%6 kind=%7 "
                                  "gross=%8 net=%9 tare=%10 ")
                       .arg(d.MillisecondsSinceStart())
                       .arg(flag(d.IsCommunicationOk))
                       .arg(d.RetryCount)
                       .arg(flag(d.IsWeightValid), flag(d.IsStable), flag(d.IsOutOfRange))
                       .arg(d.ValueKind)
                       .arg(d.GrossValue, 0, 'f', qMax(d.Decimals, 2))
                       .arg(d.NetValue, 0, 'f', qMax(d.Decimals, 2))
                       .arg(d.TareValue, 0, 'f', qMax(d.Decimals, 2));
    line += QStringLiteral("print=%1 alibi=%2 alibiOk=%3 zeroReq=%4 tareReq=%5 alibiReq=%6 pending=%7")
                .arg(flag(d.IsPrintMode))
                .arg(d.AlibiNbr)
                .arg(flag(d.IsAlibiOk()), flag(d.ZeroRequested), flag(d.TareRequested), flag(d.AlibiRequested),
                     RequestKindName(d.PendingRequest));
    // The error and the communication note are appended only when they apply, so the fixed fields
    // before them keep their order on every line.
    if (!d.LastError.isEmpty())
        line += QStringLiteral(" error=\"%1\"").arg(d.LastError);
    if (!d.IsCommunicationOk)
        line += QStringLiteral(" -- no communication");
    return line;
}

// Walks the enumeration by its integer values, which works only while the rates from br110 to
// br256000 are consecutive. When no rate matches, *rate is left untouched, so the caller must test
// the result before using it.
bool BaudRateOf(int value, TBaudRate *rate)
{
    for (int i = int(TBaudRate::br110); i <= int(TBaudRate::br256000); ++i) {
        if (TSerialSettings::BaudRateValue(TBaudRate(i)) == value) {
            *rate = TBaudRate(i);
            return true;
        }
    }
    return false;
}

// Built from the registry alone, so it can be used in the help text and in refusals before any
// settings file or database is open. A type that has entries for both transports is listed once
// for each.
QString DriverList()
{
    QStringList rows;
    for (const TDriverEntry &entry : TDriverRegistry::Entries())
        rows << QStringLiteral("%1 %2 (%3)")
                    .arg(entry.TypeId)
                    .arg(QLatin1String(entry.ClassName),
                         entry.Transport == TTransport::Serial ? QStringLiteral("serial") : QStringLiteral("tcp"));
    return rows.join(QStringLiteral("; "));
}

// The name of the scale's indicator type and connection kind, as the settings page shows them.
QString TypeName(const TScale &scale)
{
    // A scale can name a type the list does not have; the id is then shown in place of the name,
    // so the line still tells what is stored.
    const TMeasurer *measurer = TManagerMeasurers::Instance()->FindMeasurer(scale.IdMeasurer());
    return measurer ? measurer->Name() : QStringLiteral("type %1, not in the list").arg(scale.IdMeasurer());
}

QString ConnectionName(const TScale &scale)
{
    for (const TMeasurerConnection *kind : TManagerMeasurers::Instance()->GetConnections())
        if (kind->Id() == scale.IdMeasurerConnection())
            return kind->Name();
    return QStringLiteral("connection %1").arg(scale.IdMeasurerConnection());
}

// The scale's line as its settings name it: the serial port as written there (a symlink is not resolved), or
// host:port; empty for other connection kinds.
QString LineName(const TScale &scale)
{
    switch (scale.IdMeasurerConnection()) {
    case 1:
        return scale.PortCom();
    case 2:
        return QStringLiteral("%1:%2").arg(scale.TcpIp()).arg(scale.TcpIpPort());
    default:
        return QString();
    }
}

// The workstation as the program opens it: the settings file (--scale reads a copy of it, since reading a missing key
// adds it; --save-scale writes the file itself), then the database it names. Returns an error text; empty when the
// database is open.
QString OpenWorkstation(const QString &settingsFile)
{
    TManagerSettings *settings = TManagerSettings::Instance();
    settings->SetFileName(settingsFile);
    // The settings come first, because the server, path and login of the database are read from
    // them.
    const TResultRec loaded = settings->Load();
    if (!loaded.Ok)
        return QStringLiteral("the settings file cannot be read");
    // The scales manager gets the same file name, as a part of each scale is kept in that file.
    // With --scale this is the copy, so the manager must not be left on another file.
    TManagerScales::Instance()->SetSettingsFile(settingsFile);
    const TItemSettings *s = settings->Settings;
    // A failed connection leaves the settings and the managers created so far in place. The
    // callers run FreeWorkstation after an error as well.
    if (!TConnectionFb::Instance()->Connect(s->DbServer(), s->DbPath(), s->DbUser(), s->DbPassword(), s->DbIsLocal()))
        return (s->DbIsLocal()
                    ? QStringLiteral("the local database %1 did not open").arg(TConnectionFb::LocalDatabaseFile())
                    : QStringLiteral("the database %1 on %2 did not open").arg(s->DbPath(), s->DbServer())) +
               QStringLiteral(": ") + TConnectionFb::Instance()->LastError();
    return QString();
}

void FreeWorkstation()
{
    // The access check is removed first, since LogInAsAdministrator installs the access groups
    // manager as the check and that manager is freed a few lines below. The connection and the
    // settings go after the managers that work with them. main also calls this at the end of a run
    // that never opened a workstation.
    TAccessCheck::Install(nullptr);
    FreeManagerWeightingTypes();
    FreeManagerDictionaries();
    FreeManagerAccessGroups();
    FreeManagerUsers();
    FreeManagerScales();
    FreeConnectionFb();
    FreeManagerSettings();
    FreeManagerMeasurers();
}

// Logs in as the built-in administrator with $QUARVEL_ADMIN_PASSWORD (its default when unset); an error text, empty
// on success.
QString LogInAsAdministrator()
{
    // Installed before the login, so that the check is in place when SaveProbeScale later changes
    // data through the managers.
    TAccessCheck::Install(TManagerAccessGroups::Instance());
    TManagerUsers *users = TManagerUsers::Instance();
    TUser user;
    // The login name is looked up by the user's id, so an administrator who was given another
    // login name is still found.
    for (const TUser *row : users->GetUsers())
        if (row->Id() == 1)
            user.SetLogin(row->Login());
    if (user.Login().isEmpty())
        return QStringLiteral("the database has no administrator (user 1)");
    // A variable that is set but empty counts as unset. A value that is given is read as UTF-8, so
    // letters outside ASCII work.
    const QByteArray password = qgetenv(qPrintable(TServiceUser::AdminPasswordVariable()));
    user.SetPassword(password.isEmpty() ? TServiceUser::DefaultAdminPassword() : QString::fromUtf8(password));
    TResultRec result;
    users->Login(user, result);
    if (!result.Ok)
        return QStringLiteral("the administrator's login failed (%1); set %2")
            .arg(result.Message, TServiceUser::AdminPasswordVariable());
    // Reached only after a successful login; the save that follows runs under this user.
    users->SetCurrentUser(user);
    return QString();
}

} // namespace

int main(int argc, char *argv[])
{
    // The database client, once and before anything uses it.
    TFirebirdClient::Setup();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarvel-indicator-probe"));
    // The names of types and connection kinds in English.
    TLangDispatcher language;
    language.SetActiveLanguage(LanguageEnglish);
    TFormResources catalogue(&language);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs one indicator driver and prints its change events.\n"
                                                    "Drivers: ") +
                                     DriverList() +
                                     QStringLiteral("\nKeys (then Enter): z zero, t tare, a alibi, q quit."));
    parser.addHelpOption();
    const QCommandLineOption typeOption(QStringLiteral("type"), QStringLiteral("Indicator type id."),
                                        QStringLiteral("id"));
    const QCommandLineOption serialOption(QStringLiteral("serial"), QStringLiteral("Serial port, e.g. /dev/ttyUSB0."),
                                          QStringLiteral("port"));
    const QCommandLineOption baudOption(QStringLiteral("baud"), QStringLiteral("Baud rate (default 9600)."),
                                        QStringLiteral("rate"), QStringLiteral("9600"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"), QStringLiteral("Indicator on TCP, host:port."),
                                       QStringLiteral("host:port"));
    const QCommandLineOption addressOption(QStringLiteral("address"), QStringLiteral("Indicator address (default 0)."),
                                           QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption decimalsOption(QStringLiteral("decimals"),
                                            QStringLiteral("Decimals of the scale, 0 to 4 (default 0)."),
                                            QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption alibiOption(QStringLiteral("alibi-required"),
                                         QStringLiteral("Every weighing needs an alibi number."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Scale id: its driver as the program makes it for this "
                                                        "workstation's scale (the database the settings file names "
                                                        "and the scale's keys in that file)."),
                                         QStringLiteral("id"));
    const QCommandLineOption listOption(
        QStringLiteral("list-scales"),
        QStringLiteral("Lists the workstation's scales, one a line: id, name, active or not, indicator type, "
                       "connection kind and line (the port, or host:port, as the scale's settings name it), and "
                       "ends."));
    const QCommandLineOption settingsOption(
        QStringLiteral("settings"),
        QStringLiteral("Workstation settings file for --scale and --list-scales (default: the data folder's "
                       "settings.kdx). It is read from a copy and never changed."),
        QStringLiteral("file"));
    const QCommandLineOption saveOption(
        QStringLiteral("save-scale"),
        QStringLiteral("Creates or updates the workstation's scale of that name on the line of --type and --serial or "
                       "--tcp (with --decimals), the built-in weighing type its default, and ends. Logs in as the "
                       "administrator with the password in $QUARVEL_ADMIN_PASSWORD. The settings file (see "
                       "--settings) is changed."),
        QStringLiteral("name"));
    parser.addOptions({typeOption, serialOption, baudOption, tcpOption, addressOption, decimalsOption, alibiOption,
                       scaleOption, listOption, settingsOption, saveOption});
    // Handles --help and unknown options itself by printing a text and ending the process, so the
    // code below sees only options declared above.
    parser.process(app);

    // Shared by all the number parsing below. Every toInt overwrites it, so it has to be tested
    // before the next value is parsed.
    bool ok = false;
    // Just one of these two is filled by the time the event loop starts: holder with --scale,
    // where it brings the driver the factory made, or driver when the options describe the line.
    std::unique_ptr<TManagerScaleTransmission> holder;
    std::unique_ptr<TTransmission> driver;
    // The driver of the --type, --serial or --tcp options; 0 or the exit code of a refused option.
    auto makeDriverFromOptions = [&]() -> int {
        const int typeId = parser.value(typeOption).toInt(&ok);
        if (!parser.isSet(typeOption) || !ok)
            return Fail(QStringLiteral("--type is required; drivers: ") + DriverList());
        // Equal flags mean that both options were given or neither was, and both cases are refused
        // by the one comparison.
        if (parser.isSet(serialOption) == parser.isSet(tcpOption))
            return Fail(QStringLiteral("give exactly one of --serial PORT and --tcp HOST:PORT"));
        const TTransport transport = parser.isSet(serialOption) ? TTransport::Serial : TTransport::TcpIp;
        // Looked up by type and transport together, because a type known on a serial port need not
        // have a driver for TCP.
        if (!TDriverRegistry::Find(typeId, transport))
            return Fail(
                QStringLiteral("no driver for type %1 on %2; drivers: %3")
                    .arg(typeId)
                    .arg(transport == TTransport::Serial ? QStringLiteral("a serial port") : QStringLiteral("TCP"),
                         DriverList()));

        const int address = parser.value(addressOption).toInt(&ok);
        if (!ok)
            return Fail(QStringLiteral("--address takes a number"));
        const int decimals = parser.value(decimalsOption).toInt(&ok);
        if (!ok || decimals < 0 || decimals > 4)
            return Fail(QStringLiteral("--decimals takes 0 to 4"));

        // From here on the unique_ptr owns the driver, so the refusals below can simply return and
        // it is freed when main ends.
        driver.reset(TDriverRegistry::Create(typeId, transport));
        if (!driver)
            return Fail(QStringLiteral("the driver could not be created"));
        driver->Address = address;
        driver->Decimals = decimals;
        driver->IsAlibiRequired = parser.isSet(alibiOption);

        // The class of the created driver decides which line options are applied. The baud rate is
        // therefore checked only for a serial driver and is ignored with --tcp.
        if (auto *serial = qobject_cast<TSerialTransmission *>(driver.get())) {
            TBaudRate rate;
            // Text that is not a number becomes 0 here and is then looked up like any other rate.
            // The line format is fixed at 8 data bits, no parity, one stop bit and no flow
            // control; only the rate can be chosen.
            if (!BaudRateOf(parser.value(baudOption).toInt(), &rate))
                return Fail(QStringLiteral("--baud takes one of 110 300 600 1200 2400 4800 9600 14400 19200 38400 "
                                           "56000 57600 115200 128000 256000"));
            serial->PortName = parser.value(serialOption);
            serial->SetBaudRate(rate);
            serial->SetDataBits(TDataBits::dbEight);
            serial->SetParity(TParity::prNone);
            serial->SetStopBits(TStopBits::sbOne);
            serial->SetFlowControl(TFlowControl::fcNone);
        } else if (auto *tcp = qobject_cast<TTcpIpTransmission *>(driver.get())) {
            const QString target = parser.value(tcpOption);
            // Splitting at the last colon keeps an IPv6 host whole: "::1:4001" has its last colon
            // at index 3, which gives host "::1" and port 4001.
            const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
            // The colon must be past index 0, so that the host is not empty. Without such a colon
            // toInt does not run and ok keeps the value of an earlier parse, which is why the
            // condition below tests the colon as well.
            const int port = colon > 0 ? target.mid(colon + 1).toInt(&ok) : 0;
            if (colon <= 0 || !ok || port < 1 || port > 65535)
                return Fail(QStringLiteral("--tcp takes HOST:PORT"));
            tcp->SetHost(target.left(colon));
            // The cast loses nothing, since the port is known to be within 1 to 65535 by now.
            tcp->SetPort(quint16(port));
        }
        return 0;
    };

    // Handled before --list-scales and --scale, which have no effect next to it. All options are
    // checked before the workstation is opened, so a refused command line leaves the settings file
    // and the database as they were.
    if (parser.isSet(saveOption)) {
        TProbeScale request;
        // Spaces around the name are cut off before the lookup, so " Gate " updates the scale
        // "Gate" and a name of spaces alone is refused.
        request.Name = parser.value(saveOption).trimmed();
        if (request.Name.isEmpty())
            return Fail(QStringLiteral("--save-scale takes a name"));
        request.TypeId = parser.value(typeOption).toInt(&ok);
        if (!parser.isSet(typeOption) || !ok)
            return Fail(QStringLiteral("--type is required; drivers: ") + DriverList());
        if (parser.isSet(serialOption) == parser.isSet(tcpOption))
            return Fail(QStringLiteral("give exactly one of --serial PORT and --tcp HOST:PORT"));
        const TTransport transport = parser.isSet(serialOption) ? TTransport::Serial : TTransport::TcpIp;
        // Keeps a scale from being stored with a type and line for which the registry has no
        // driver.
        if (!TDriverRegistry::Find(request.TypeId, transport))
            return Fail(QStringLiteral("no driver for type %1 on that line; drivers: %2")
                            .arg(request.TypeId)
                            .arg(DriverList()));
        request.Decimals = parser.value(decimalsOption).toInt(&ok);
        if (!ok || request.Decimals < 0 || request.Decimals > 4)
            return Fail(QStringLiteral("--decimals takes 0 to 4"));
        if (transport == TTransport::Serial) {
            // Only one of the two lines is filled in. SaveProbeScale tells them apart by whether
            // SerialPort is empty.
            request.SerialPort = parser.value(serialOption);
        } else {
            const QString target = parser.value(tcpOption);
            const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
            // The same split as for a driver from options: "gate:4001" gives host "gate" and port
            // 4001, while ":4001" is refused for its empty host.
            request.TcpPort = colon > 0 ? target.mid(colon + 1).toInt(&ok) : 0;
            if (colon <= 0 || !ok || request.TcpPort < 1 || request.TcpPort > 65535)
                return Fail(QStringLiteral("--tcp takes HOST:PORT"));
            request.TcpHost = target.left(colon);
        }
        const QString settings =
            parser.isSet(settingsOption) ? parser.value(settingsOption) : TManagerSettings::DefaultFileName();
        if (!QFileInfo::exists(settings))
            return Fail(QStringLiteral("no settings file ") + settings + QStringLiteral(" (see --settings)"));
        QString error = OpenWorkstation(settings);
        // Each step runs only while error is still empty, so the first failure is the one reported
        // and all outcomes meet at the single FreeWorkstation below.
        if (error.isEmpty())
            error = LogInAsAdministrator();
        TResultRec result;
        if (error.isEmpty()) {
            SaveProbeScale(request, result);
            if (!result.Ok)
                error = QStringLiteral("the scale was not saved: ") + result.Message;
        }
        FreeWorkstation();
        if (!error.isEmpty())
            return Fail(error);
        // On success Code holds the id of the scale, which for a new scale is the number to give
        // to --scale later.
        Print(QStringLiteral("scale %1 \"%2\" saved").arg(result.Code).arg(request.Name));
        return 0;
    }

    // The workstation's scales: --list-scales, or the scale of --scale.
    QTemporaryDir scratch;
    // Like scratch above, it lives in main and not in the block below, because the driver made
    // from it runs after that block is left.
    TScale fileOnlyScale;
    if (parser.isSet(scaleOption) || parser.isSet(listOption)) {
        // Stays 0 with --list-scales alone. When both options are given the list wins, but the
        // value of --scale must still be a number.
        int scaleId = 0;
        if (parser.isSet(scaleOption)) {
            scaleId = parser.value(scaleOption).toInt(&ok);
            if (!ok)
                return Fail(QStringLiteral("--scale takes a scale id"));
        }
        const QString settings =
            parser.isSet(settingsOption) ? parser.value(settingsOption) : TManagerSettings::DefaultFileName();
        if (!QFileInfo::exists(settings))
            return Fail(QStringLiteral("no settings file ") + settings + QStringLiteral(" (see --settings)"));
        // The copy lies in the temporary directory and disappears with it when main returns. If
        // the directory could not be made, isValid stops the condition before anything is copied.
        const QString copy = scratch.filePath(QStringLiteral("settings.kdx"));
        if (!scratch.isValid() || !QFile::copy(settings, copy))
            return Fail(QStringLiteral("cannot read ") + settings);
        // Not an error yet: the list cannot do without the database, but a single scale can still
        // be read from the settings file.
        const QString dbError = OpenWorkstation(copy);

        if (parser.isSet(listOption)) {
            if (!dbError.isEmpty()) {
                FreeWorkstation();
                return Fail(dbError);
            }
            // Fields are separated by tabs, since names may contain spaces. Inactive scales are
            // listed too and marked as such.
            for (const TScale *scale : TManagerScales::Instance()->GetScales())
                Print(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                          .arg(scale->Id())
                          .arg(scale->Name(), scale->IsActive() ? QStringLiteral("active") : QStringLiteral("inactive"),
                               TypeName(*scale), ConnectionName(*scale), LineName(*scale)));
            FreeWorkstation();
            return 0;
        }

        // Points either into the scales manager's list or to fileOnlyScale, so it must not be used
        // once FreeWorkstation has run.
        const TScale *scale = nullptr;
        if (dbError.isEmpty()) {
            scale = TManagerScales::Instance()->FindScale(scaleId);
            if (!scale) {
                FreeWorkstation();
                return Fail(QStringLiteral("the workstation has no scale %1 (see --list-scales)").arg(scaleId));
            }
        } else {
            // Without the database the scale's keys alone still make its driver.
            Print(dbError + QStringLiteral("; scale %1 is read from the settings file alone").arg(scaleId));
            // The id goes in before ReadScaleKeys, which is given nothing else that tells it whose
            // keys to read. Fields that are not among those keys keep the defaults of a new
            // TScale.
            fileOnlyScale.SetId(scaleId);
            TIniXml file(copy);
            if (!file.IsUsable()) {
                FreeWorkstation();
                return Fail(file.ErrorText());
            }
            TServiceScale::ReadScaleKeys(fileOnlyScale, file);
            scale = &fileOnlyScale;
        }
        holder = std::make_unique<TManagerScaleTransmission>(*scale);
        Print(QStringLiteral("scale %1 %2: %3, %4")
                  .arg(scaleId)
                  .arg(scale->Name(), TypeName(*scale), ConnectionName(*scale)));
        // Printed before the driver is tested, so that what the factory applied can be seen even
        // when no driver came out of it.
        Print(holder->Describe());
        if (!holder->Driver) {
            // The holder goes before the managers are freed, the same order as at the normal end
            // of the run.
            holder.reset();
            FreeWorkstation();
            return 1;
        }
    } else {
        const int rc = makeDriverFromOptions();
        if (rc != 0)
            return rc;
    }

    // A plain pointer that owns nothing. It is valid until holder is reset or, for a driver from
    // options, until main returns.
    TTransmission *d = holder ? holder->Driver : driver.get();
    // The retry count as last seen by either handler below. Both hold it by reference, which works
    // because it outlives the event loop. If it is 1 and a timeout moves the count to 2, "retry 2"
    // is printed; once a change event brings the count back to 0, the next re-send is reported as
    // retry 1.
    int lastRetry = 0;
    QObject::connect(d, &TTransmission::OnChange, &app, [d, &lastRetry] {
        lastRetry = d->RetryCount;
        Print(Describe(*d));
    });
    // Re-sends raise no change event; show them as they happen. Connected after the driver's own timeout handler,
    // so the count is already moved on.
    QObject::connect(d->ResponseTimer, &TTimer::timeout, &app, [d, &lastRetry] {
        // Only a rise is reported. A timeout that left the count alone or lowered it just moves
        // the remembered value.
        if (d->RetryCount > lastRetry)
            Print(QStringLiteral("%1 ms no answer, retry %2").arg(d->MillisecondsSinceStart()).arg(d->RetryCount));
        lastRetry = d->RetryCount;
    });

    // A failed connection does not end the probe. The reason is printed and the event loop starts
    // all the same, so later events and keys are still handled.
    if (!d->Connect())
        Print(QStringLiteral("no connection: ") + d->LastError);

    // Lets the event loop watch standard input, so that waiting for a key never holds up the
    // driver's timers and line.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input, d] {
        char chunk[256];
        // Takes at most 256 bytes. If more are waiting, the notifier fires again for the rest.
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            // At the end of input the descriptor stays readable, so an enabled notifier would fire
            // without pause. The probe then runs on without keys, which also covers input from
            // /dev/null.
            input.setEnabled(false);
            return;
        }
        // Each byte is a key of its own: "zt" and Enter raises both requests, and the line break
        // falls through to default.
        for (ssize_t i = 0; i < n; ++i) {
            switch (chunk[i]) {
            case 'z':
                // The key only raises the flag; sending the command is left to the driver. The
                // printed line therefore confirms the key, not an answer of the indicator.
                d->ZeroRequested = true;
                Print(QStringLiteral("zero requested"));
                break;
            case 't':
                d->TareRequested = true;
                Print(QStringLiteral("tare requested"));
                break;
            case 'a':
                d->AlibiRequested = true;
                Print(QStringLiteral("alibi requested"));
                break;
            case 'q':
                // Only asks the loop to end. Keys after q in the same chunk are still handled
                // before exec returns.
                QCoreApplication::quit();
                break;
            default:
                break;
            }
        }
    });

    const int rc = app.exec();
    // Cut before Disconnect, so that a change event raised by closing the line is not printed as
    // one more reading.
    QObject::disconnect(d, &TTransmission::OnChange, &app, nullptr);
    d->Disconnect();
    // The factory's driver must go while the managers still exist. A driver made from options is
    // freed later, when main returns, but still before app.
    holder.reset();
    FreeWorkstation();
    return rc;
}
