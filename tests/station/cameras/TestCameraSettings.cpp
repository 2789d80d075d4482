/*
 * Checks how camera settings behave in memory and in the settings file, from TCamera's properties
 * and modified flag to loading and saving through TManagerCamera. Tests that need a file call
 * Manager(), which writes it and points the shared settings manager at it before any camera is
 * read. They then change the edit copies, save, compare the bytes on disk, and set the reload flag
 * so that GetCameras() shows what was really stored. The managers and the database connection
 * outlive a single test, so cleanup() frees them between tests.
 */
#include "TFakeAccessCheck.h"
#include "TTestDataDir.h"
#include "TTestFiles.h"
#include "cItemCamera.h"
#include "cItemScale.h"
#include "cManagerCamera.h"
#include "cManagerSettings.h"
#include "cServiceCamera.h"
#include "uConnectionFb.h"
#include "uEncryptStr.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QFile>
#include <QMetaProperty>
#include <QTest>

#include <memory>

namespace {

// The body must hold complete elements with their own line end. An empty body still gives a valid
// file, which is not the same case as a missing one: it yields four default cameras, where a
// missing file yields none.
QByteArray Settings(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>\n" + body + "</CONFIGURATION>\n";
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for a data-driven one
// around each row, so no test may count on the state left by another.
class TestCameraSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;
    // Points into m_data, so it is set anew for each test. The tests read this file back to see
    // what a save did to it.
    QString m_file;

    // The file is written and named before the manager is handed out, because the cameras are read
    // from it on demand. The pointer belongs to the manager's own singleton: callers do not delete
    // it, and it is dead after cleanup().
    TManagerCamera *Manager(const QByteArray &content)
    {
        WriteTestFile(m_file, content);
        TManagerSettings::Instance()->SetFileName(m_file);
        return TManagerCamera::Instance();
    }

private slots:
    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        // The name is joined straight to Path(), so this relies on the path ending in a separator.
        m_file = m_data->Path() + QStringLiteral("settings.kdx");
    }

    void cleanup()
    {
        // The connection and the managers go first, while the directory with the files they work
        // on still exists.
        FreeConnectionFb();
        FreeManagerCamera();
        FreeManagerSettings();
        m_data.reset();
        // The environment belongs to the whole process, so a key left set would change how later
        // tests scramble passwords. Clearing it here also covers a test that stops early, since a
        // failed QCOMPARE returns from the test function at once.
        qunsetenv("QUARVEL_CAMERA_SCRAMBLE_KEY");
    }

    void propertiesInDeclaredOrder()
    {
        // Both names and order are fixed here: adding, removing or moving a property of TCamera
        // makes this list fail until it is updated.
        const QStringList expected{QStringLiteral("IsEnabled"),         QStringLiteral("CameraType"),
                                   QStringLiteral("VideoSource"),       QStringLiteral("Url"),
                                   QStringLiteral("VideoStandard"),     QStringLiteral("VideoInput"),
                                   QStringLiteral("VideoRotation"),     QStringLiteral("JpegQuality"),
                                   QStringLiteral("ConnectionTimeout"), QStringLiteral("Fps"),
                                   QStringLiteral("ReceiveTimeout"),    QStringLiteral("Brightness"),
                                   QStringLiteral("Saturation"),        QStringLiteral("Contrast"),
                                   QStringLiteral("ColorPalette"),      QStringLiteral("Login"),
                                   QStringLiteral("Password"),          QStringLiteral("CameraTypeIsAnalog"),
                                   QStringLiteral("CameraTypeIsIP"),    QStringLiteral("VideoSize"),
                                   QStringLiteral("IdRtspTransport"),   QStringLiteral("GeneratedLink")};
        const QMetaObject &meta = TCamera::staticMetaObject;
        QStringList names;
        // Starting at propertyOffset() leaves out inherited properties such as objectName, so the
        // list holds just those TCamera itself declares.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            names << QLatin1String(meta.property(i).name());
        QCOMPARE(names, expected);
        // The link is worked out from other properties, so there is nothing to write to it.
        QVERIFY(!meta.property(meta.indexOfProperty("GeneratedLink")).isWritable());

        TCamera camera;
        // A camera built directly has -1, nothing chosen, in these two. One loaded from a file
        // without camera keys has 0 instead, as noCameraKeysGiveFourDefaultCameras() checks.
        QCOMPARE(camera.VideoSource(), -1);
        QCOMPARE(camera.VideoSize(), -1);
        camera.SetIsModified(false);
        // The rate is already 0, so this setter call changes nothing and must leave the flag
        // clear; going from 0 to 5 then raises it.
        camera.SetFps(0);
        QVERIFY(!camera.IsModified());
        camera.SetFps(5);
        QVERIFY(camera.IsModified());

        TCamera copy;
        camera.SetId(3);
        camera.SetPassword(QStringLiteral("x"));
        copy.Assign(camera);
        // The id is not in the property list above, so a copy made from those properties alone
        // would miss it.
        QCOMPARE(copy.Id(), 3);
        QCOMPARE(copy.Fps(), 5);
        QCOMPARE(copy.Password(), QStringLiteral("x"));
        QVERIFY(copy.IsModified());
    }

    // The type flags are how the page's radio buttons set the type: a change marks the camera like any setter.
    void typeFlags_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("modified");
        QTest::newRow("none to IP") << 0 << "CameraTypeIsIP" << 2 << true;
        QTest::newRow("IP to analog") << 2 << "CameraTypeIsAnalog" << 1 << true;
        QTest::newRow("analog to IP") << 1 << "CameraTypeIsIP" << 2 << true;
        // The last two rows write the flag of the type already set. The type stays the same, so
        // the camera must not count as modified.
        QTest::newRow("IP again") << 2 << "CameraTypeIsIP" << 2 << false;
        QTest::newRow("analog again, value false") << 1 << "CameraTypeIsAnalog" << 1 << false;
    }

    void typeFlags()
    {
        QFETCH(int, before);
        QFETCH(QString, flag);
        TCamera camera;
        camera.SetCameraType(before);
        // Setting the starting type may itself raise the flag; clearing it leaves only the effect
        // of the flag write to be measured.
        camera.SetIsModified(false);
        // The value written plays no part: the flag's name says the type.
        QVERIFY(camera.setProperty(flag.toLatin1().constData(), false));
        QTEST(camera.CameraType(), "after");
        QTEST(camera.IsModified(), "modified");
    }

    void generatedLink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("transport");
        QTest::addColumn<int>("fps");
        QTest::addColumn<QString>("link");
        // The scheme is matched whatever its case, and the URL keeps its spelling. Options follow,
        // each behind a '>', transport first and rate second: transport 2 gives tcp and 10 frames
        // give maxframerate=10.
        QTest::newRow("upper-case rtsp") << "RTSP://cam/live" << 2 << 10
                                         << "RTSP://cam/live>rtsp_transport=tcp>maxframerate=10";
        // A transport already in the URL wins over the chosen one, so udp stays although 2 would
        // mean tcp. Rate 0 adds no option.
        QTest::newRow("transport given") << "rtsp://cam/x?rtsp_transport=udp" << 2 << 0
                                         << "rtsp://cam/x?rtsp_transport=udp";
        // The two options are looked for separately. The rate in the URL stays 5 rather than
        // becoming 10, while the missing transport is still appended, 4 being udp_multicast.
        QTest::newRow("rate given") << "rtsp://cam/x>maxframerate=5" << 4 << 10
                                    << "rtsp://cam/x>maxframerate=5>rtsp_transport=udp_multicast";
        QTest::newRow("transport 0") << "rtsp://cam" << 0 << 0 << "rtsp://cam";
        // 7 has no entry in the transport list, so that option is dropped, but the rate is still
        // added.
        QTest::newRow("transport out of range") << "rtsp://cam" << 7 << 3 << "rtsp://cam>maxframerate=3";
        // Both options are given, yet a link that is not rtsp comes back as it was.
        QTest::newRow("http unchanged") << "http://cam/snapshot.jpg" << 2 << 10 << "http://cam/snapshot.jpg";
    }

    void generatedLink()
    {
        QFETCH(QString, url);
        QFETCH(int, transport);
        QFETCH(int, fps);
        TCamera camera;
        camera.SetUrl(url);
        camera.SetIdRtspTransport(transport);
        camera.SetFps(fps);
        QTEST(camera.GeneratedLink(), "link");
    }

    void choiceLists()
    {
        TManagerCamera *manager = TManagerCamera::Instance();
        QCOMPARE(manager->Rotations.Count(), 8);
        QCOMPARE(manager->Rotations[4]->Name(), QString::fromUtf8("0°   mirror"));
        QCOMPARE(manager->Rotations[5]->Name(), QString::fromUtf8("90°  mirror"));
        QCOMPARE(manager->VideoSizes.Count(), 10);
        // The first entry stands for the device's own size and has id -1, so ids and positions
        // differ at this place.
        QCOMPARE(manager->VideoSizes[0]->Id(), -1);
        QCOMPARE(manager->VideoSizes[0]->Name(), QStringLiteral("device size"));
        QCOMPARE(manager->RtspTransports[4]->Name(), QStringLiteral("udp_multicast"));
        // GetVideoSize() gives null for whatever names no fixed size: 0 and -1, and 10, which is
        // one past the end of the ten entries. That leaves 1 to 9, whose two ends are checked
        // below.
        QVERIFY(!manager->GetVideoSize(0));
        QVERIFY(!manager->GetVideoSize(10));
        QVERIFY(!manager->GetVideoSize(-1));
        QCOMPARE(manager->GetVideoSize(1)->Name(), QStringLiteral("320x240"));
        QCOMPARE(manager->GetVideoSize(9)->Name(), QStringLiteral("2560x2048"));
    }

    void noCameraKeysGiveFourDefaultCameras()
    {
        TManagerCamera *manager = Manager(Settings(""));
        const TObjectList<TCamera> &cameras = manager->GetCameras();
        QCOMPARE(cameras.Count(), 4);
        for (int i = 0; i < 4; ++i) {
            const TCamera *camera = cameras[i];
            QCOMPARE(camera->Id(), i + 1);
            QVERIFY(!camera->IsEnabled());
            QCOMPARE(camera->CameraType(), 0);
            // The loader puts 0 here, not the -1 of a newly built camera.
            QCOMPARE(camera->VideoSource(), 0);
            QCOMPARE(camera->VideoStandard(), 0);
            QCOMPARE(camera->VideoInput(), 0);
            QCOMPARE(camera->VideoSize(), 0);
            // Filling a camera from the file must not look like a user's change.
            QVERIFY(!camera->IsModified());
        }
        QVERIFY(!manager->ReloadNeeded());
    }

    void keysRoundTripWithThePasswordScrambled()
    {
        // Only camera 2 is in the file, and its rate is no number, so one load covers both missing
        // cameras and an unreadable value.
        TManagerCamera *manager = Manager(Settings("<CAMERAS><CAMERA_2><FPS>abc</FPS></CAMERA_2></CAMERAS>\n"));
        QCOMPARE(manager->GetCameras()[1]->Fps(), 0); // not a number reads as the default
        TObjectList<TCamera> &edit = manager->GetEditCopies();
        QCOMPARE(edit.Count(), 4);
        TCamera *c = edit[1];
        // Letters outside ASCII show whether the text encoding survives scrambling, saving and
        // loading.
        const QString password = QString::fromUtf8("Zażółć gęślą jaźń");
        // Apart from the 3 used twice, the numbers set here all differ, so a value stored under
        // another setting's key shows up in the comparison loop below.
        c->SetIsEnabled(true);
        c->SetCameraType(2);
        c->SetVideoSource(3);
        c->SetUrl(QStringLiteral("rtsp://10.0.0.5/live"));
        c->SetVideoStandard(4);
        c->SetVideoInput(5);
        c->SetVideoRotation(6);
        c->SetJpegQuality(85);
        c->SetConnectionTimeout(7);
        c->SetFps(12);
        c->SetReceiveTimeout(8);
        c->SetBrightness(-9);
        c->SetSaturation(10);
        c->SetContrast(11);
        c->SetColorPalette(13);
        c->SetLogin(QStringLiteral("operator"));
        c->SetPassword(password);
        c->SetVideoSize(9);
        c->SetIdRtspTransport(3);
        TResultRec result;
        manager->SaveCameras(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(!c->IsModified());
        // The cache is not touched until the reload.
        QCOMPARE(manager->GetCameras()[1]->Fps(), 0);

        const QByteArray file = ReadTestFile(m_file);
        QVERIFY(!file.contains(password.toUtf8()));
        // Saving writes all four cameras, though the file began with only the second; the count of
        // four transport elements confirms it.
        QVERIFY(file.contains("<CAMERA_4>"));
        QCOMPARE(file.count("<ID_RTSP_TRANSPORT>"), 4);
        QVERIFY(
            file.contains("<PASSW>" + TEncryptStr::EncryptText(password, TServiceCamera::DefaultCameraKey).toUtf8()));

        // This makes the next GetCameras() read the file again instead of returning the cached
        // cameras.
        manager->SetReloadNeeded(true);
        const TCamera *r = manager->GetCameras()[1];
        const QMetaObject &meta = TCamera::staticMetaObject;
        // Going through the properties also covers ones added later, and derived ones such as
        // GeneratedLink. The edit copy c still holds the values that were saved.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const char *name = meta.property(i).name();
            QCOMPARE(r->property(name), c->property(name));
        }
        QVERIFY(!r->IsModified());
    }

    void scrambleKeyFromTheEnvironment()
    {
        TManagerCamera *manager = Manager(Settings(""));
        // The variable is set after the manager exists and still takes effect, so the key is
        // looked up later than that. It has to stay the same until the reload below, which needs
        // it to get the password back.
        qputenv("QUARVEL_CAMERA_SCRAMBLE_KEY", "1234");
        manager->GetEditCopies()[0]->SetPassword(QStringLiteral("secret"));
        TResultRec result;
        manager->SaveCameras(result);
        QVERIFY(result.Ok);
        QVERIFY(ReadTestFile(m_file).contains(TEncryptStr::EncryptText(QStringLiteral("secret"), 1234).toUtf8()));
        manager->SetReloadNeeded(true);
        QCOMPARE(manager->GetCameras()[0]->Password(), QStringLiteral("secret"));

        // 70000 is not accepted as a key. The save must then fail as a whole, name the variable,
        // keep the password out of the message, and leave the file byte for byte as it was.
        qputenv("QUARVEL_CAMERA_SCRAMBLE_KEY", "70000");
        const QByteArray before = ReadTestFile(m_file);
        manager->GetEditCopies()[0]->SetPassword(QStringLiteral("other"));
        manager->SaveCameras(result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.contains(QStringLiteral("QUARVEL_CAMERA_SCRAMBLE_KEY")));
        QVERIFY(!result.Message.contains(QStringLiteral("other")));
        QCOMPARE(ReadTestFile(m_file), before);
    }

    void noSettingsFile()
    {
        TManagerSettings::Instance()->SetFileName(m_data->Path() + QStringLiteral("missing.kdx"));
        TManagerCamera *manager = TManagerCamera::Instance();
        // Without a file there are no cameras at all, not four defaults.
        QCOMPARE(manager->GetCameras().Count(), 0);
        QCOMPARE(manager->GetEditCopies().Count(), 0);
        TResultRec result;
        // Set to true beforehand, so that the false seen below can only come from SaveCameras().
        result.Ok = true;
        manager->SaveCameras(result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.isEmpty());
        QVERIFY(!QFile::exists(m_data->Path() + QStringLiteral("missing.kdx")));
        TScale scale;
        // The scale has camera 1 ticked while the camera list is empty, so the lookup has to cope
        // with a camera that is not there.
        scale.SetCamera1Enabled(true);
        QVERIFY(!manager->ScaleHasCamera(&scale));
    }

    void saveRefusedWhileConnectedBelowFullAccess()
    {
        QString error;
        QVERIFY2(m_data->InstallDatabase(&error), qPrintable(error));
        TManagerCamera *manager = Manager(Settings(""));
        QVERIFY(TConnectionFb::Instance()->Connect({}, {}, {}, {}, true));
        manager->GetEditCopies()[0]->SetFps(25);
        const QByteArray before = ReadTestFile(m_file);
        TFakeAccessCheck access;
        // The other saving tests run without a connection. Here there is one, and the right to the
        // settings is below full level, which is what makes the save refuse.
        access.Levels[RightSettings] = AccessOwnLevel;
        TResultRec result;
        manager->SaveCameras(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtFormSettings007);
        QCOMPARE(ReadTestFile(m_file), before);
        // After the refusal the edit copy is back at the file's value, 0 instead of 25, so the
        // change has to be made again before the second save.
        QVERIFY(manager->GetEditCopies()[0]->Fps() == 0);
        manager->GetEditCopies()[0]->SetFps(25);
        access.Levels[RightSettings] = AccessFullLevel;
        manager->SaveCameras(result);
        QVERIFY(result.Ok);
    }

    void scaleHasCamera()
    {
        TManagerCamera *manager = Manager(Settings("<CAMERAS><CAMERA_3><IS_ENABLED>1</IS_ENABLED></CAMERA_3>"
                                                   "</CAMERAS>\n"));
        TScale scale;
        scale.SetCamera1Enabled(true); // ticked, but camera 1 is disabled
        QVERIFY(!manager->ScaleHasCamera(&scale));
        scale.SetCamera3Enabled(true);
        QVERIFY(manager->ScaleHasCamera(&scale));
        // Now camera 3 is enabled but not ticked, and camera 4 is ticked but not enabled. Both
        // conditions must hold for the same camera, so the answer is no.
        scale.SetCamera3Enabled(false);
        scale.SetCamera4Enabled(true);
        QVERIFY(!manager->ScaleHasCamera(&scale));
    }
};

// This main creates no GUI application, so a test that needs a widget cannot be added here without
// changing it.
QTEST_GUILESS_MAIN(TestCameraSettings)
#include "TestCameraSettings.moc"
