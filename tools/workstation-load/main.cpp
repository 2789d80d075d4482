// One workstation on a shared database: logs in and stores weighings of one scale through the program's own station
// manager, one after the other, as fast as the database takes them; or saves one edit of a weighing, a scale record
// or a dictionary, as the station manager, the settings dialog and the dictionaries window do. Several processes at
// once show how an installation behaves under load. Each process is one workstation: its settings file, scratch
// files and exception log live in its own data folder (QUARVEL_DATA_DIR).
//
// Output, one line per weighing:
//   weighing <n> id <id> number <number> series "<name>" <ms> ms
//   weighing <n> failed "<reason>" <ms> ms
// with --series-every, before the weighing that starts a series, the name it was offered and how long that took:
//   proposal <n> series "<name>" <ms> ms
//   proposal <n> failed "<reason>" <ms> ms
// and a summary:
//   summary stored <k> failed <f> median <ms> ms p95 <ms> ms in <seconds> s
//   proposals <k> median <ms> ms max <ms> ms   (with --series-every)
//   failure "<reason>" <count>            (one line per reason)
// Edits print "edit done" or "edit failed "<reason>"". --propose-series prints the name the workstation's window of
// the scale is offered for a new series, as its New series does, and ends: series "<name>". The exit code is 0 when
// everything was stored (or a name was offered).
//
// The database login is the one of the workstation's settings file, else ISC_USER and ISC_PASSWORD; the program's
// login is --user with the password from the variable --password-env names, never from the command line.

#include "cDataSourceDictionaries.h"
#include "cItemCustomScale.h"
#include "cItemDictionary.h"
#include "cItemScale.h"
#include "cItemUser.h"
#include "cItemWeighting.h"
#include "cItemWeightingType.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomScale.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerLanguages.h"
#include "cManagerReceipt.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightingSeries.h"
#include "cManagerWeightingTypes.h"
#include "cServiceCustomScale.h"
#include "dmLang.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uFirebirdClient.h"
#include "uFrmResource.h"
#include "uTypes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// After a failed save the next one waits this long, as an operator would, so that a database that is away for a
// few seconds does not use up the run.
constexpr int PauseAfterFailureMs = 250;
constexpr int KilogramUnit = 23;

void Print(const QString &line)
{
    QTextStream out(stdout);
    out << line << Qt::endl;
}

int Fail(const QString &message)
{
    QTextStream(stderr) << "quarvel-workstation-load: " << message << Qt::endl;
    return 2;
}

QString Quoted(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double Percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at = std::min(values.size() - 1, qsizetype(share * double(values.size() - 1) + 0.5));
    return values.at(at);
}

struct TOptions
{
    QString Server;
    QString Path;
    QString Login;
    QString Password;
    int ScaleId = 0;
    int TypeId = 0;
    int Count = 0;
    int SeriesEvery = 0;
    QString Photo;
    quint32 Seed = 1;
    QString EditKind;
    int EditId = 0;
    QString Text;
};

// A value for an attribute of each data type that holds one without a reference; the first text carries the tag.
QVariant ValueFor(int dataType, QRandomGenerator &random, const QString &tag, bool &tagged)
{
    switch (dataType) {
    case 11:
        return int(random.bounded(1, 100000));
    case 12:
        return double(random.bounded(1, 100000)) / 100.0;
    case 13:
        return QDate(2026, 1, 1).addDays(random.bounded(0, 365));
    case 14:
        return QDateTime(QDate(2026, 1, 1).addDays(random.bounded(0, 365)), QTime(random.bounded(0, 24), 0));
    case 15:
        return QTime(random.bounded(0, 24), random.bounded(0, 60));
    case 17:
    case 18:
        if (!tagged) {
            tagged = true;
            return tag;
        }
        return QStringLiteral("text %1").arg(random.bounded(1, 1000000));
    case 19:
        return random.bounded(0, 2) == 1;
    default:
        return {};
    }
}

class TWorkstation
{
public:
    ~TWorkstation()
    {
        FreeManagerCustomScale();
        FreeManagerReceipt();
        FreeManagerWeightingSeries();
        FreeManagerWeightingTypes();
        FreeManagerElemAttribTypes();
        TAccessCheck::Install(nullptr);
        FreeManagerAccessGroups();
        FreeManagerScales();
        FreeManagerDictionaries();
        FreeManagerUsers();
        FreeConnectionFb();
        FreeManagerSettings();
        FreeManagerLanguages();
    }

    // The workstation's settings file when it has one (else the defaults), the language, the database and the login.
    bool Start(const TOptions &options, QString &error)
    {
        TManagerSettings *settings = TManagerSettings::Instance();
        settings->SetFileName(TManagerSettings::DefaultFileName());
        const bool hasFile = QFileInfo::exists(settings->FileName());
        if (hasFile) {
            if (!settings->Load().Ok) {
                error = QStringLiteral("the settings file %1 cannot be read").arg(settings->FileName());
                return false;
            }
            TManagerScales::Instance()->SetSettingsFile(settings->FileName());
        }
        m_language.SetActiveLanguage(hasFile ? settings->Settings->IdLanguage() : int(LanguageEnglish));
        m_catalogue = std::make_unique<TFormResources>(&m_language);

        // The database login is the workstation's (its settings file), else the Firebird client's ISC_USER and
        // ISC_PASSWORD.
        const bool ownLogin = hasFile && !settings->Settings->DbUser().isEmpty();
        const QString user = ownLogin ? settings->Settings->DbUser() : qEnvironmentVariable("ISC_USER");
        const QString password = ownLogin ? settings->Settings->DbPassword() : qEnvironmentVariable("ISC_PASSWORD");
        if (!TConnectionFb::Instance()->Connect(options.Server, options.Path, user, password, false)) {
            error = QStringLiteral("the database %1:%2 did not open (see the exception log)")
                        .arg(options.Server, options.Path);
            return false;
        }

        TUser login;
        login.SetLogin(options.Login);
        login.SetPassword(options.Password);
        TResultRec result;
        TManagerUsers::Instance()->Login(login, result);
        if (!result.Ok) {
            error = QStringLiteral("login refused: %1").arg(result.Message);
            return false;
        }
        TManagerUsers::Instance()->SetCurrentUser(login);
        TAccessCheck::Install(TManagerAccessGroups::Instance());
        return true;
    }

    int Store(const TOptions &options)
    {
        QString error;
        if (!PrepareScale(options, error))
            return Fail(error);
        QRandomGenerator random(options.Seed);
        TManagerCustomScale *station = TManagerCustomScale::Instance();
        const int userId = TManagerUsers::CurrentUserId();
        QString series;
        QList<double> times;
        QList<double> proposals;
        QMap<QString, int> failures;
        int stored = 0;
        QElapsedTimer run;
        run.start();
        for (int n = 1; n <= options.Count; ++n) {
            if (options.SeriesEvery > 0 && (n - 1) % options.SeriesEvery == 0) {
                // A name that cannot be had leaves the series empty; the weighings show it with series "".
                TResultRec named;
                QElapsedTimer clock;
                clock.start();
                TManagerWeightingSeries::Instance()->GetNextSeriesName(series, named, options.ScaleId);
                const double ms = double(clock.nsecsElapsed()) / 1e6;
                proposals.append(ms);
                if (named.Ok)
                    Print(QStringLiteral("proposal %1 series %2 %3 ms").arg(n).arg(Quoted(series)).arg(ms, 0, 'f', 1));
                else
                    Print(QStringLiteral("proposal %1 failed %2 %3 ms")
                              .arg(n)
                              .arg(Quoted(named.Message))
                              .arg(ms, 0, 'f', 1));
            }
            TCustomScale scale;
            scale.SetId(options.ScaleId);
            scale.WeightingItem()->SetIdWeightingType(options.TypeId);
            TResultRec result;
            station->LoadScale(scale, result);
            if (!result.Ok) {
                if (result.Message.isEmpty())
                    result.Message = QStringLiteral("the scale or weighing type could not be read");
            } else {
                Fill(scale, random, options, n);
                QElapsedTimer clock;
                clock.start();
                station->SaveWeighing(TServiceCustomScale::ActionScaleWindow, userId, series, scale, result);
                const double ms = double(clock.nsecsElapsed()) / 1e6;
                if (result.Ok) {
                    ++stored;
                    times.append(ms);
                    Print(QStringLiteral("weighing %1 id %2 number %3 series %4 %5 ms")
                              .arg(n)
                              .arg(result.Code)
                              .arg(NumberOf(result.Code), Quoted(series))
                              .arg(ms, 0, 'f', 1));
                    continue;
                }
                Print(QStringLiteral("weighing %1 failed %2 %3 ms")
                          .arg(n)
                          .arg(Quoted(result.Message))
                          .arg(ms, 0, 'f', 1));
                ++failures[result.Message];
                Pause(PauseAfterFailureMs);
                continue;
            }
            Print(QStringLiteral("weighing %1 failed %2 0 ms").arg(n).arg(Quoted(result.Message)));
            ++failures[result.Message];
            Pause(PauseAfterFailureMs);
        }
        Print(QStringLiteral("summary stored %1 failed %2 median %3 ms p95 %4 ms in %5 s")
                  .arg(stored)
                  .arg(options.Count - stored)
                  .arg(Percentile(times, 0.5), 0, 'f', 1)
                  .arg(Percentile(times, 0.95), 0, 'f', 1)
                  .arg(double(run.nsecsElapsed()) / 1e9, 0, 'f', 2));
        if (!proposals.isEmpty())
            Print(QStringLiteral("proposals %1 median %2 ms max %3 ms")
                      .arg(proposals.size())
                      .arg(Percentile(proposals, 0.5), 0, 'f', 1)
                      .arg(Percentile(proposals, 1.0), 0, 'f', 1));
        for (auto it = failures.cbegin(); it != failures.cend(); ++it)
            Print(QStringLiteral("failure %1 %2").arg(Quoted(it.key())).arg(it.value()));
        return stored == options.Count ? 0 : 1;
    }

    // New series, as the scale window of the scale asks for it, and nothing more: the name stays offered to this
    // workstation's window of that scale.
    static int ProposeSeries(const TOptions &options)
    {
        QString name;
        TResultRec result;
        TManagerWeightingSeries::Instance()->GetNextSeriesName(name, result, options.ScaleId);
        Print(QStringLiteral("series %1").arg(Quoted(name)));
        return name.isEmpty() ? 1 : 0;
    }

    int Edit(const TOptions &options)
    {
        TResultRec result;
        if (options.EditKind == QLatin1String("weighing"))
            EditWeighing(options, result);
        else if (options.EditKind == QLatin1String("scale"))
            EditScale(options, result);
        else if (options.EditKind == QLatin1String("dictionary"))
            EditDictionary(options, result);
        else
            return Fail(QStringLiteral("--edit takes weighing, scale or dictionary"));
        if (result.Ok) {
            Print(QStringLiteral("edit done"));
            return 0;
        }
        Print(QStringLiteral("edit failed %1").arg(Quoted(result.Message)));
        return 1;
    }

private:
    // The scale as this workstation uses it: active, in kilograms when its settings name no unit, keeping camera
    // pictures in the database when there is a photo to store.
    static bool PrepareScale(const TOptions &options, QString &error)
    {
        TManagerScales *scales = TManagerScales::Instance();
        TObjectList<TScale> &active = scales->GetActiveScales();
        TScale *scale = nullptr;
        for (TScale *one : active)
            if (one->Id() == options.ScaleId)
                scale = one;
        if (!scale) {
            const TScale *configured = scales->FindScale(options.ScaleId);
            if (!configured) {
                error = QStringLiteral("no scale %1 in the database").arg(options.ScaleId);
                return false;
            }
            scale = new TScale();
            scale->Assign(*configured);
            scale->SetIsActive(true);
            active.Add(scale);
        }
        if (scale->IdUnit() <= 0)
            scale->SetIdUnit(KilogramUnit);
        if (!options.Photo.isEmpty()) {
            scale->SetCameraHandlingEnabled(true);
            scale->SetCameraSavePictures(true);
            scale->SetCameraSavePictureToDisk(false);
        }
        return true;
    }

    // Weights in whole kilograms, a value for every attribute that takes one without a reference (the first text
    // holds "<seed>-<n>", so that each weighing can be found), and the photo.
    static void Fill(TCustomScale &scale, QRandomGenerator &random, const TOptions &options, int n)
    {
        TCustomWeighting *weighing = scale.WeightingItem();
        const int gross = random.bounded(1000, 40000);
        const int tare = random.bounded(0, gross / 2);
        weighing->SetValueGross(gross);
        weighing->SetValueTare(tare);
        weighing->SetValueNet(gross - tare);
        weighing->SetValueReal(gross);
        weighing->SetAlibiNbr(n);
        const QString tag = QStringLiteral("%1-%2").arg(options.Seed).arg(n);
        bool tagged = false;
        for (TWeightingAttribTypeValue *value : scale.ListAttributeValues) {
            const QVariant data = ValueFor(value->IdDictDataType(), random, tag, tagged);
            if (data.isValid())
                value->SetAttrValue(data);
        }
        if (!options.Photo.isEmpty())
            weighing->AddPhoto(1, options.Photo, 2);
        weighing->SetIsModified(true);
    }

    static QString NumberOf(int weighingId)
    {
        TCustomScale stored;
        stored.WeightingItem()->SetId(weighingId);
        TResultRec result;
        TManagerCustomScale::Instance()->LoadWeighing(stored, result);
        return stored.WeightingItem()->Nbr();
    }

    // The station manager's edit path: the stored weighing with its values, its first text value changed, saved.
    static void EditWeighing(const TOptions &options, TResultRec &result)
    {
        TCustomScale scale;
        scale.WeightingItem()->SetId(options.EditId);
        TManagerCustomScale *station = TManagerCustomScale::Instance();
        station->LoadWeighing(scale, result);
        if (!result.Ok || scale.WeightingItem()->Nbr().isEmpty()) {
            result.Ok = false;
            result.Message = QStringLiteral("weighing %1 could not be read").arg(options.EditId);
            return;
        }
        bool changed = false;
        for (TWeightingAttribTypeValue *value : scale.ListAttributeValues) {
            if (value->IdDictDataType() == 17 || value->IdDictDataType() == 18) {
                value->SetAttrValue(options.Text);
                changed = true;
                break;
            }
        }
        if (!changed) {
            result.Ok = false;
            result.Message = QStringLiteral("weighing %1 has no text attribute").arg(options.EditId);
            return;
        }
        station->SaveWeighing(TServiceCustomScale::ActionScaleWindow, TManagerUsers::CurrentUserId(),
                              scale.WeightingItem()->SeriesName(), scale, result);
    }

    // The settings dialog's path: the scale's name and description both become the text.
    static void EditScale(const TOptions &options, TResultRec &result)
    {
        TManagerScales *scales = TManagerScales::Instance();
        scales->GetScales();
        for (TScale *scale : scales->GetEditCopies()) {
            if (scale->Id() != options.EditId)
                continue;
            scale->SetName(options.Text);
            scale->SetDescription(options.Text);
            scales->SaveScales(result);
            return;
        }
        result.Ok = false;
        result.Message = QStringLiteral("no scale %1").arg(options.EditId);
    }

    // The dictionaries window's path: the dictionary's name becomes the text.
    static void EditDictionary(const TOptions &options, TResultRec &result)
    {
        TManagerDictionaries *dictionaries = TManagerDictionaries::Instance();
        TDataSourceDictionaries *source = dictionaries->GetDataSource();
        for (int row = 0; row < dictionaries->EditDictionaries.Count(); ++row) {
            if (dictionaries->EditDictionaries.At(row)->Id() != options.EditId)
                continue;
            source->SetValue(row, DictColName, options.Text);
            dictionaries->Save(result);
            return;
        }
        result.Ok = false;
        result.Message = QStringLiteral("no dictionary %1").arg(options.EditId);
    }

    TLangDispatcher m_language;
    std::unique_ptr<TFormResources> m_catalogue;
};

} // namespace

int main(int argc, char *argv[])
{
    // The database client, once and before anything uses it.
    TFirebirdClient::Setup();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quarvel-workstation-load"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("One workstation storing weighings on a shared database through the program's managers."));
    parser.addHelpOption();
    const QCommandLineOption serverOption(QStringLiteral("server"), QStringLiteral("The database: host/port:path."),
                                          QStringLiteral("TARGET"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("The program's login (admin)."),
                                        QStringLiteral("LOGIN"), QStringLiteral("admin"));
    const QCommandLineOption passwordOption(
        QStringLiteral("password-env"),
        QStringLiteral("The environment variable that holds the password (QUARVEL_LOAD_PASSWORD)."),
        QStringLiteral("NAME"), QStringLiteral("QUARVEL_LOAD_PASSWORD"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("The scale's id (2, the test scale)."),
                                         QStringLiteral("ID"), QStringLiteral("2"));
    const QCommandLineOption typeOption(QStringLiteral("type"), QStringLiteral("The weighing type's id."),
                                        QStringLiteral("ID"), QStringLiteral("1"));
    const QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("Weighings to store (100)."),
                                         QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption seriesOption(QStringLiteral("series-every"),
                                          QStringLiteral("A new numbered series every K weighings (0: none)."),
                                          QStringLiteral("K"), QStringLiteral("0"));
    const QCommandLineOption photoOption(QStringLiteral("photo"), QStringLiteral("A JPEG stored with each weighing."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Seeds the values; each weighing's first text is SEED-N (1)."),
                                        QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption editOption(QStringLiteral("edit"),
                                        QStringLiteral("Saves one edit instead: weighing, scale or dictionary."),
                                        QStringLiteral("KIND"));
    const QCommandLineOption idOption(QStringLiteral("id"), QStringLiteral("With --edit: the record's id."),
                                      QStringLiteral("ID"));
    const QCommandLineOption textOption(QStringLiteral("text"), QStringLiteral("With --edit: the new text."),
                                        QStringLiteral("TEXT"));
    const QCommandLineOption proposeOption(QStringLiteral("propose-series"),
                                           QStringLiteral("Prints the name offered for a new series instead."));
    parser.addOptions({serverOption, userOption, passwordOption, scaleOption, typeOption, countOption, seriesOption,
                       photoOption, seedOption, editOption, idOption, textOption, proposeOption});
    parser.process(app);

    TOptions options;
    const QString target = parser.value(serverOption);
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    if (colon <= 0 || colon == target.size() - 1)
        return Fail(QStringLiteral("--server host/port:path is needed"));
    options.Server = target.left(colon);
    options.Path = target.mid(colon + 1);
    options.Login = parser.value(userOption);
    options.Password = qEnvironmentVariable(qPrintable(parser.value(passwordOption)));
    bool ok = true;
    auto number = [&](const QCommandLineOption &option, int least) {
        bool valid = false;
        const int value = parser.value(option).toInt(&valid);
        ok = ok && valid && value >= least;
        return value;
    };
    options.ScaleId = number(scaleOption, 1);
    options.TypeId = number(typeOption, 1);
    options.Count = number(countOption, 0);
    options.SeriesEvery = number(seriesOption, 0);
    options.Seed = quint32(number(seedOption, 0));
    if (!ok)
        return Fail(QStringLiteral("--scale, --type, --count, --series-every and --seed take whole numbers"));
    options.Photo = parser.value(photoOption);
    if (!options.Photo.isEmpty() && !QFileInfo(options.Photo).isFile())
        return Fail(QStringLiteral("no photo file %1").arg(options.Photo));
    options.EditKind = parser.value(editOption);
    if (!options.EditKind.isEmpty()) {
        options.EditId = number(idOption, 1);
        options.Text = parser.value(textOption);
        if (!ok || options.Text.isEmpty())
            return Fail(QStringLiteral("--edit needs --id and --text"));
    }

    TWorkstation workstation;
    QString error;
    if (!workstation.Start(options, error))
        return Fail(error);
    if (parser.isSet(proposeOption))
        return TWorkstation::ProposeSeries(options);
    return options.EditKind.isEmpty() ? workstation.Store(options) : workstation.Edit(options);
}
