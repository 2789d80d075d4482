// quarvel-camera-window: one of the camera windows in a language, with camera 1 (and more) set to an IP camera.
//   quarvel-camera-window --window page|preview|grab --url URL [--language 1|2|3] [--cameras N] [--mode 0..3]
//                         [--picture WxH] [--stream-size INDEX]
// The camera settings live in a settings file of a private temporary folder; nothing of the user's is touched.
// The login for the URL, when it needs one, comes from --login and $QUARVEL_CAMERA_SIM_PASSWORD.

#include "cItemCamera.h"
#include "cItemScale.h"
#include "cManagerCamera.h"
#include "cManagerSettings.h"
#include "dmLang.h"
#include "frmOneCameraSettings.h"
#include "frmVideoGrab.h"
#include "frmVideoPreview.h"
#include "uTypes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ombrel"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption window(QStringLiteral("window"), QStringLiteral("page, preview or grab"),
                                    QStringLiteral("NAME"), QStringLiteral("page"));
    const QCommandLineOption url(QStringLiteral("url"), QStringLiteral("the IP cameras' URL"), QStringLiteral("URL"));
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("the cameras' user"),
                                   QStringLiteral("NAME"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 Polish, 2 English, 3 German"),
                                      QStringLiteral("ID"), QStringLiteral("1"));
    const QCommandLineOption cameras(QStringLiteral("cameras"), QStringLiteral("cameras in the camera window (1-4)"),
                                     QStringLiteral("N"), QStringLiteral("2"));
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("layout: 0 none, 1 symmetric, 2 vertical, 3 horizontal"),
                                  QStringLiteral("MODE"), QStringLiteral("1"));
    const QCommandLineOption picture(QStringLiteral("picture"), QStringLiteral("picture size in the windows"),
                                     QStringLiteral("WxH"), QStringLiteral("320x240"));
    const QCommandLineOption streamSize(QStringLiteral("stream-size"),
                                        QStringLiteral("IP size index (0 device size, 1 320x240 ...)"),
                                        QStringLiteral("INDEX"), QStringLiteral("0"));
    // The options must be known to the parser before process(), which exits with a message when it
    // meets an unknown one.
    for (const QCommandLineOption &option : {window, url, login, language, cameras, mode, picture, streamSize})
        parser.addOption(option);
    parser.process(app);

    // The folder and the settings file in it are removed when this object is destroyed at the end
    // of main().
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.kdx"));
    {
        // The inner block closes the file, and so flushes it, before the settings manager is given
        // its name. The content is an empty configuration, so the values set below do not mix with
        // stored ones.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION/>\n");
    }
    new TdmLang; // registers itself as dmLang
    // The language is chosen before a window is built, so that the windows are constructed with it
    // already active.
    dmLang->siLangDispatcher->SetActiveLanguage(parser.value(language).toInt());
    TManagerSettings *settings = TManagerSettings::Instance();
    settings->SetFileName(file);
    // "320x240" gives width 320 and height 240; a part that is missing or no number converts to 0.
    const QStringList size = parser.value(picture).split(u'x');
    settings->Settings->SetCameraWindowWidth(size.value(0).toInt());
    settings->Settings->SetCameraWindowHeight(size.value(1).toInt());
    settings->Settings->SetCameraWindowMode(parser.value(mode).toInt());
    // Window size and layout are set before this call, and the preview window below is handed
    // EditSettings, not Settings.
    settings->PrepareEditCopy();

    TManagerCamera *manager = TManagerCamera::Instance();
    TObjectList<TCamera> &edit = manager->GetEditCopies();
    // Out of range values are pulled in: 0 or text that is no number becomes 1, and 9 becomes 4.
    const int count = qBound(1, parser.value(cameras).toInt(), 4);
    // All the edit copies get the same URL and login, but just the first count of them are
    // enabled: with the default of 2, indexes 0 and 1.
    for (int i = 0; i < edit.Count(); ++i) {
        TCamera *camera = edit[i];
        camera->SetIsEnabled(i < count);
        camera->SetCameraType(TCamera::TypeIP);
        camera->SetUrl(parser.value(url));
        camera->SetFps(5);
        camera->SetVideoSize(parser.value(streamSize).toInt());
        // Index 3 gets a different rotation value from the others, so a window with four cameras
        // shows both cases side by side.
        camera->SetVideoRotation(i == 3 ? 2 : 0);
        camera->SetLogin(parser.value(login));
        // Taken from the environment, which keeps the password out of the command line and the
        // process list.
        camera->SetPassword(qEnvironmentVariable("QUARVEL_CAMERA_SIM_PASSWORD"));
    }
    TResultRec saved;
    // The edit copies are saved before a window opens; the page and the preview then work on
    // edit[0] itself.
    manager->SaveCameras(saved);
    manager->SetReloadNeeded(true);

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Quarvel"));
    main.resize(1000, 700);
    main.show();

    int result = 0;
    const QString name = parser.value(window);
    if (name == QLatin1String("page")) {
        auto *page = new TFormOneCameraSettings(&main, edit[0]);
        // The main window takes ownership of the page, so it is not deleted here.
        main.setCentralWidget(page);
        result = app.exec();
    } else if (name == QLatin1String("preview")) {
        // The dialog runs its own event loop in exec(), so app.exec() is not needed and result
        // stays 0 however the dialog is closed.
        TFormVideoPreview preview(&main, *edit[0], settings->EditSettings);
        preview.exec();
    } else if (name == QLatin1String("grab")) {
        TScale scale;
        // The scale allows all four cameras, which leaves the choice of enabled ones to the
        // --cameras loop above.
        scale.SetCameraHandlingEnabled(true);
        scale.SetCamera1Enabled(true);
        scale.SetCamera2Enabled(true);
        scale.SetCamera3Enabled(true);
        scale.SetCamera4Enabled(true);
        auto *grab = new TFormVideoGrab(&main, &scale);
        grab->show();
        result = app.exec();
    } else {
        // showHelp() prints the options and ends the process with code 2; it does not return.
        parser.showHelp(2);
    }
    // The managers and the language module are used by the windows, so they are freed only after
    // the event loop has ended.
    FreeManagerCamera();
    FreeManagerSettings();
    delete dmLang;
    return result;
}
