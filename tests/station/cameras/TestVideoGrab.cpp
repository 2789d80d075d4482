/*
 * Drives the video window TFormVideoGrab without real cameras and checks how it places pictures,
 * starts sources, stores snapshots and shares one analog input between cameras. A test writes a
 * settings file, sets the window layout, ticks cameras on a TScale and then builds the window,
 * whose sources come from the factory that TTestSourceFactory has installed. From there the test
 * controls time and frames itself, by advancing a manual clock and feeding pictures. Clock,
 * factory and settings must therefore be in place before the window is constructed. Results are
 * read from the grabbers, the written files and the inputs recorded by the fake V4L2 device.
 */
#include "CameraKit.h"
#include "TManualClock.h"
#include "TTestDataDir.h"
#include "cItemCamera.h"
#include "cItemCameraGrabber.h"
#include "cItemScale.h"
#include "cItemWeighting.h"
#include "cManagerCamera.h"
#include "cManagerSettings.h"
#include "frmVideoGrab.h"
#include "uCameraMultiplexer.h"
#include "uCameraView.h"
#include "uHelpFunctions.h"

#include <QAction>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Four cameras; each entry "type" (1 analog, 2 IP) and whether enabled.
QByteArray CameraKeys(const QList<std::pair<int, bool>> &cameras, const QByteArray &extra = {})
{
    QByteArray body = "<CAMERAS>";
    // List index 0 becomes CAMERA_1. The extra keys go into that first camera alone, so a test can
    // rotate camera 1 and compare it with cameras left at their defaults.
    for (int i = 0; i < cameras.size(); ++i) {
        body += "<CAMERA_" + QByteArray::number(i + 1) + "><IS_ENABLED>" + (cameras[i].second ? "1" : "0") +
                "</IS_ENABLED><CAMERA_TYPE>" + QByteArray::number(cameras[i].first) + "</CAMERA_TYPE>" +
                (i == 0 ? extra : QByteArray()) + "</CAMERA_" + QByteArray::number(i + 1) + ">";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>" + body + "</CAMERAS></CONFIGURATION>\n";
}

} // namespace

// The fixture keeps one data folder per test run; settings file and pictures live under it. The
// settings manager is a singleton, so what a test sets there would reach the next one if cleanup()
// did not free it.
class TestVideoGrab : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;

    // Points the settings manager at a freshly written file. The file is closed first so that its
    // buffered content is on disk before the manager is given the name.
    void UseCameras(const QByteArray &content)
    {
        const QString file = m_data->Path() + QStringLiteral("settings.kdx");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        TManagerSettings::Instance()->SetFileName(file);
    }

    // Sets the size of one picture, not of the window. Going by the rows of layout_data(), mode 1
    // is symmetric, 2 vertical, 3 horizontal and 0 none. Call it after UseCameras(), which
    // switches the settings file.
    static void Layout(int width, int height, int mode, bool multiplex = false)
    {
        TItemSettings *s = TManagerSettings::Instance()->Settings;
        s->SetCameraWindowWidth(width);
        s->SetCameraWindowHeight(height);
        s->SetCameraWindowMode(mode);
        s->SetCameraMultiplex(multiplex);
    }

    // Bit 0 of mask stands for camera 1 and bit 3 for camera 4, so 0b0101 ticks cameras 1 and 3.
    // Cameras whose bit is clear are unticked explicitly.
    static void Tick(TScale &scale, int mask)
    {
        scale.SetCamera1Enabled(mask & 1);
        scale.SetCamera2Enabled(mask & 2);
        scale.SetCamera3Enabled(mask & 4);
        scale.SetCamera4Enabled(mask & 8);
    }

private slots:
    // Qt Test calls init() before each test function and each data row, so the rows of layout() do
    // not share a folder.
    void init() { m_data = std::make_unique<TTestDataDir>(); }

    // Runs after a failed test too. The managers are freed before the folder is deleted, because
    // the settings manager still refers to a file inside it.
    void cleanup()
    {
        FreeManagerCamera();
        FreeManagerSettings();
        m_data.reset();
    }

    void layout_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QList<QPoint>>("positions");
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QSize>("windowSize");
        // Two pictures of 200 x 150 stand side by side, which makes the window 2 * 200 = 400 wide
        // and one picture high.
        QTest::newRow("cameras 1 and 3 symmetric")
            << 0b0101 << 1 << 200 << 150 << QList<int>{1, 3} << QList<QPoint>{{0, 0}, {200, 0}} << QSize(200, 150)
            << QSize(400, 150);
        // A configured size of 0 x 0 must not give an empty picture; 320 x 240 is expected in its
        // place.
        QTest::newRow("sizes 0") << 0b0001 << 1 << 0 << 0 << QList<int>{1} << QList<QPoint>{{0, 0}} << QSize(320, 240)
                                 << QSize(320, 240);
        // The symmetric mode fills two columns row by row: the third picture starts the second row
        // at (0, 80). The window keeps the full 200 x 160 grid although one cell stays empty.
        QTest::newRow("symmetric 3") << 0b0111 << 1 << 100 << 80 << QList<int>{1, 2, 3}
                                     << QList<QPoint>{{0, 0}, {100, 0}, {0, 80}} << QSize(100, 80) << QSize(200, 160);
        QTest::newRow("symmetric 4") << 0b1111 << 1 << 100 << 80 << QList<int>{1, 2, 3, 4}
                                     << QList<QPoint>{{0, 0}, {100, 0}, {0, 80}, {100, 80}} << QSize(100, 80)
                                     << QSize(200, 160);
        // Places are given in order of the shown cameras, not by camera number: camera 4 takes the
        // third place at y = 2 * 80 = 160, leaving no gap for the unticked camera 3.
        QTest::newRow("vertical") << 0b1011 << 2 << 100 << 80 << QList<int>{1, 2, 4}
                                  << QList<QPoint>{{0, 0}, {0, 80}, {0, 160}} << QSize(100, 80) << QSize(100, 240);
        QTest::newRow("horizontal") << 0b0110 << 3 << 100 << 80 << QList<int>{2, 3} << QList<QPoint>{{0, 0}, {100, 0}}
                                    << QSize(100, 80) << QSize(200, 80);
        // Without a mode the pictures stay on top of each other at the origin, and the window size
        // does not follow from the picture size.
        QTest::newRow("no mode") << 0b0111 << 0 << 100 << 80 << QList<int>{1, 2, 3}
                                 << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}} << QSize(100, 80) << QSize(470, 372);
    }

    // Checks one row of layout_data(). Window, scale, sources and clock are destroyed in the
    // reverse order of their declaration, so the window goes first and never outlives the factory,
    // scale or clock it was built with.
    void layout()
    {
        QFETCH(int, ticked);
        QFETCH(int, mode);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QList<int>, numbers);
        QFETCH(QList<QPoint>, positions);
        QFETCH(QSize, pictureSize);
        QFETCH(QSize, windowSize);
        TManualClock clock;
        TTestSourceFactory sources;
        UseCameras(CameraKeys({{1, true}, {2, true}, {1, true}, {2, true}}));
        Layout(width, height, mode);
        TScale scale;
        Tick(scale, ticked);
        TFormVideoGrab window(nullptr, &scale, &clock);
        QList<int> shown;
        QList<QPoint> at;
        for (const TCameraGrabber *grabber : window.Grabbers()) {
            shown << grabber->CameraNumber();
            at << grabber->View()->pos();
            QCOMPARE(grabber->View()->size(), pictureSize);
            QCOMPARE(grabber->View()->objectName(), QStringLiteral("VideoGrabSlave%1").arg(grabber->CameraNumber()));
            QVERIFY(grabber->Source()->Settings().TimeStamp);
        }
        QCOMPARE(shown, numbers);
        QCOMPARE(at, positions);
        QCOMPARE(window.size(), windowSize);
        // Layout() left multiplexing off, so even the two analog cameras have sources of their own
        // and there is no master.
        QVERIFY(!window.Master());
    }

    // A camera is shown when it is both enabled in the settings and ticked on the scale. Here 1, 3
    // and 4 are enabled and 1, 2 and 3 ticked, which leaves 1 and 3.
    void disabledCamerasAndStartAfter500ms()
    {
        TManualClock clock;
        TTestSourceFactory sources;
        UseCameras(CameraKeys({{1, true}, {2, false}, {2, true}, {2, true}}));
        Layout(100, 80, 3);
        TScale scale;
        Tick(scale, 0b0111);
        TFormVideoGrab window(nullptr, &scale, &clock);
        QCOMPARE(window.Grabbers().Count(), 2); // camera 2 is ticked but disabled, camera 4 enabled but not ticked
        QVERIFY(!window.Grabbers()[0]->Source()->IsRunning());
        // The two steps pin the delay exactly: nothing runs at 499 ms, and one more millisecond
        // starts the sources.
        clock.Advance(499);
        QVERIFY(!window.Grabbers()[0]->Source()->IsRunning());
        clock.Advance(1);
        for (const TCameraGrabber *grabber : window.Grabbers())
            QVERIFY(grabber->Source()->IsRunning());

        // A QPointer turns null when its object is destroyed, so the check after the refresh
        // proves that the old source was really deleted and not just replaced in the list.
        QPointer<TCameraFrameSource> old = window.Grabbers()[0]->Source();
        window.actRefresh->trigger();
        QVERIFY(old.isNull());
        QCOMPARE(window.Grabbers().Count(), 2);
        QVERIFY(!window.Grabbers()[0]->Source()->IsRunning());
        // A refresh begins the delay anew, so the new sources need another full 500 ms.
        clock.Advance(500);
        QVERIFY(window.Grabbers()[1]->Source()->IsRunning());
    }

    void snapshotsToTheScratchFolder()
    {
        TManualClock clock;
        TTestSourceFactory sources;
        // Camera 2 starts normally but never delivers a frame, which is the case of a camera
        // without a picture at snapshot time.
        sources.Kinds[2] = TTestSourceFactory::TKind::None;
        UseCameras(CameraKeys({{1, true}, {1, true}, {2, true}, {1, false}},
                              "<VIDEO_ROTATION>1</VIDEO_ROTATION><JPEG_QUALITY>90</JPEG_QUALITY>"));
        Layout(320, 240, 1);
        TScale scale;
        Tick(scale, 0b0111);
        scale.SetCameraHandlingEnabled(true);
        TFormVideoGrab window(nullptr, &scale, &clock);
        // Passing the start delay makes the generating sources 1 and 3 feed their first picture;
        // without it no camera would have a frame to save.
        clock.Advance(500);

        // Pictures not saved: nothing, whatever the kind.
        QVERIFY(window.TakeSnapshots(0).isEmpty());
        QVERIFY(window.TakeSnapshots(2).isEmpty());

        scale.SetCameraSavePictures(true);
        // The argument comes back as PhotoType in each record, and later in the photo added to the
        // weighing.
        const QList<TCameraSnapshot> first = window.TakeSnapshots(1);
        QCOMPARE(first.size(), 2); // camera 2 has no frame: no file, no record; camera 3 still saves
        const QString folder = THelpFunctions::GetInternetCacheFolder();
        QCOMPARE(first[0].CameraNumber, 1);
        QCOMPARE(first[0].FilePath, folder + QStringLiteral("ombrel_cam_1.jpg"));
        QCOMPARE(first[0].PhotoType, 1);
        QCOMPARE(first[1].FilePath, folder + QStringLiteral("ombrel_cam_3.jpg"));
        QVERIFY(!QFile::exists(folder + QStringLiteral("ombrel_cam_2.jpg")));
        // QImageReader takes the size from the file itself, so this checks the saved JPEG: a 320 x
        // 240 frame turned by 90 degrees is 240 x 320.
        QImageReader reader(first[0].FilePath, "jpeg");
        QCOMPARE(reader.size(), QSize(240, 320)); // rotated 90 degrees

        // The snapshots become photos of the weighing being taken, after those it holds.
        TCustomWeighting weighting;
        // A photo held beforehand shows that the snapshots are appended: it keeps index 0, camera
        // 1 gets index 1 and camera 3 index 2.
        weighting.AddPhoto(4, QStringLiteral("earlier.jpg"), 0);
        AddSnapshotsToWeighting(first, weighting);
        QCOMPARE(weighting.Photos.Count(), 3);
        const TPhotoDB *photo = weighting.Photos.At(2);
        QCOMPARE(photo->CameraNbr(), 3);
        QCOMPARE(photo->FilePath(), first[1].FilePath);
        QCOMPARE(photo->PhotoType(), 1);
        QCOMPARE(photo->IdWeighting(), 0);
        QVERIFY(photo->IsModified());

        // A second snapshot replaces the file of the camera.
        sources.SourceOf(3)->Feed(TTestSourceFactory::TestPicture(QSize(160, 120), 3));
        const QList<TCameraSnapshot> second = window.TakeSnapshots(2);
        QCOMPARE(second.size(), 2);
        QCOMPARE(second[1].FilePath, first[1].FilePath);
        QCOMPARE(QImageReader(second[1].FilePath).size(), QSize(160, 120));
        QImage decoded(second[1].FilePath);
        QVERIFY(!decoded.isNull());
        // JPEG is lossy, so colours are compared with thresholds instead of exact values.
        QVERIFY(qBlue(decoded.pixel(100, 100)) > 200); // camera 3's colour
        // The time stamp is on the picture.
        const QRgb stamped = decoded.pixel(80, 8);
        // The white corner of a 160 x 120 test picture covers 40 x 15 pixels, so (80, 8) would be
        // plain blue without the stamp. Anything else there has been drawn over the frame.
        QVERIFY(!(qBlue(stamped) > 200 && qRed(stamped) < 50));

        // A source that failed since its last frame has none.
        sources.SourceOf(1)->Fail(QStringLiteral("lost"));
        const QList<TCameraSnapshot> third = window.TakeSnapshots(0);
        QCOMPARE(third.size(), 1);
        QCOMPARE(third[0].CameraNumber, 3);
        // The file left by the previous snapshot is removed as well, so an outdated picture cannot
        // pass for a current one.
        QVERIFY(!QFile::exists(first[0].FilePath));
    }

    // With saving to disk on, the folder name is made of the clock's date and the scale's id, and
    // the file name of the time with milliseconds and the camera number.
    void snapshotsToDisk()
    {
        TManualClock clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)));
        TTestSourceFactory sources;
        UseCameras(CameraKeys({{2, true}, {2, true}, {2, true}, {2, true}}));
        Layout(0, 0, 2);
        TScale scale;
        scale.SetId(7);
        Tick(scale, 0b1010);
        scale.SetCameraHandlingEnabled(true);
        scale.SetCameraSavePictures(true);
        scale.SetCameraSavePictureToDisk(true);
        scale.SetCameraPicturesPath(m_data->Path() + QStringLiteral("pictures"));
        TFormVideoGrab window(nullptr, &scale, &clock);
        QVERIFY(window.windowFlags().testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // The clock starts at 7 s 89 ms, so after the start delay it reads 7 s 589 ms, the 07_589
        // in the file names below.
        clock.Advance(500);
        const QList<TCameraSnapshot> shots = window.TakeSnapshots(0);
        // Both pictures carry the same time; the camera number alone keeps their names apart.
        QCOMPARE(shots.size(), 2);
        const QString folder = m_data->Path() + QStringLiteral("pictures/2026_03_04_scale_7/");
        QCOMPARE(shots[0].FilePath, folder + QStringLiteral("05_06_07_589_cam_2.jpg"));
        QCOMPARE(shots[1].FilePath, folder + QStringLiteral("05_06_07_589_cam_4.jpg"));
        QVERIFY(QFile::exists(shots[1].FilePath));
        // Within the same millisecond the next snapshot takes the same names.
        QCOMPARE(window.TakeSnapshots(0)[0].FilePath, shots[0].FilePath);
    }

    // Analog cameras 1 and 3 share the master source, and the multiplexer switches the device
    // between their inputs. A camera's input index is its number less one, so the recorded
    // switches alternate between 0 and 2.
    void multiplexRoutesFramesRoundRobin()
    {
        TManualClock clock;
        TTestSourceFactory sources;
        // The master must not generate a picture on its start, since that would already count as
        // the first frame and shift the sequence fed below.
        sources.Kinds[0] = TTestSourceFactory::TKind::None;
        TFakeV4l2Device device;
        // The factory hands this pointer to each source it makes, so it has to be set before the
        // window is built.
        sources.InputSwitch = &device;
        UseCameras(CameraKeys({{1, true}, {2, true}, {1, true}, {1, false}}));
        Layout(100, 80, 3, true);
        TScale scale;
        Tick(scale, 0b1111);
        TFormVideoGrab window(nullptr, &scale, &clock);
        QVERIFY(window.Master());
        QCOMPARE(window.Master()->objectName(), QStringLiteral("VideoGrabMaster1"));
        QCOMPARE(window.Multiplexer()->SlaveCount(), 2); // the IP camera has a source of its own
        QCOMPARE(window.Grabbers().Count(), 3);
        clock.Advance(500);
        auto *master = qobject_cast<TCameraSourceFed *>(window.Master());
        QVERIFY(master && master->IsRunning());

        // The colour shows where a frame ended up: red is meant for slave 1, blue for slave 3, and
        // yellow marks frames that must be dropped.
        auto feed = [&](int colourCamera) { master->Feed(TTestSourceFactory::TestPicture({64, 48}, colourCamera)); };
        const TCameraFrameSource *slave1 = window.Grabbers()[0]->Source();
        const TCameraFrameSource *slave3 = window.Grabbers()[2]->Source();
        feed(1); // the first frame switches to the first slave's input
        QCOMPARE(device.Switches, QList<int>{0});
        feed(4);
        feed(4); // two frames dropped after the switch
        QVERIFY(const_cast<TCameraFrameSource *>(slave1)->LatestFrame().isNull());
        // The third frame after a switch is delivered to the current slave, and the device then
        // moves on to the next slave's input, here index 2.
        feed(1);
        QCOMPARE(device.Switches, (QList<int>{0, 2}));
        QImage picture = const_cast<TCameraFrameSource *>(slave1)->LatestFrame();
        QVERIFY(qRed(picture.pixel(40, 40)) > 200);
        QVERIFY(const_cast<TCameraFrameSource *>(slave3)->LatestFrame().isNull());
        feed(4);
        feed(4);
        // Slave 3 gets its frame after the same two drops, and the round closes with a switch back
        // to input 0.
        feed(3);
        QCOMPARE(device.Switches, (QList<int>{0, 2, 0}));
        picture = const_cast<TCameraFrameSource *>(slave3)->LatestFrame();
        QVERIFY(qBlue(picture.pixel(40, 40)) > 200 && qRed(picture.pixel(40, 40)) < 50);

        // A switch refused while streaming: the window goes into the error state.
        device.RefuseAfter = 3;
        feed(4);
        feed(4);
        feed(1);
        QVERIFY(window.HasError());
        QCOMPARE(window.windowTitle(), QStringLiteral("VIDEO ERROR"));
        QVERIFY(window.Grabbers()[0]->Source()->HasFailed());
        QVERIFY(window.Multiplexer()->ErrorText().contains(QStringLiteral("busy")));
        QVERIFY(!window.Grabbers()[1]->Source()->HasFailed()); // the IP camera goes on
    }
};

// QTEST_MAIN creates the application object that widgets need. The .moc file is included because a
// class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestVideoGrab)
#include "TestVideoGrab.moc"
