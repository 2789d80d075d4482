/*
 * Checks the way of a camera picture from the settings to the finished frame. FromCamera turns a
 * TCamera into source settings, Create picks the source class from them, and a source scales,
 * turns and stamps what it is fed before LatestFrame hands it out. Most tests feed pictures by
 * hand, so they need neither a device nor a network. The last one goes through a real QVideoSink
 * and on to an encoded and decoded JPEG.
 */
#include "CameraKit.h"
#include "TManualClock.h"
#include "cItemCamera.h"
#include "cManagerCamera.h"
#include "uCameraSourceHttp.h"
#include "uCameraSourceLocal.h"
#include "uCameraSourceRtsp.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTest>
#include <QVideoFrameFormat>
#include <QVideoSink>

class TestCameraFrameSource : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, even a failed one, so no
    // camera manager is carried over.
    void cleanup() { FreeManagerCamera(); }

    // The marker follows from the 40 x 20 source. A clockwise quarter turn moves (x, y) to (19 -
    // y, x), so (0, 0) lands on (19, 0). For "90 mirror" the pixel first goes to (39, 0) and then
    // to (19, 39). Id 8 must leave the picture as it is.
    void rotation_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("marker"); // where the top-left pixel of the source ends up
        QTest::newRow("none") << 0 << QSize(40, 20) << QPoint(0, 0);
        QTest::newRow("90") << 1 << QSize(20, 40) << QPoint(19, 0);
        QTest::newRow("180") << 2 << QSize(40, 20) << QPoint(39, 19);
        QTest::newRow("270") << 3 << QSize(20, 40) << QPoint(0, 39);
        QTest::newRow("0 mirror") << 4 << QSize(40, 20) << QPoint(39, 0);
        QTest::newRow("90 mirror") << 5 << QSize(20, 40) << QPoint(19, 39);
        QTest::newRow("out of range") << 8 << QSize(40, 20) << QPoint(0, 0);
    }

    void rotation()
    {
        QFETCH(int, id);
        // The sides differ, so a turn that forgets to swap them shows in the size. The single
        // white pixel tells apart turns that give equal sizes.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.setPixel(0, 0, qRgb(255, 255, 255));
        const QImage turned = TCameraFrameSource::Rotate(image, id);
        QTEST(turned.size(), "size");
        QFETCH(QPoint, marker);
        QCOMPARE(turned.pixel(marker), qRgb(255, 255, 255));
    }

    void ipSettingsAndFactory()
    {
        TCamera camera;
        camera.SetCameraType(TCamera::TypeIP);
        camera.SetVideoSize(2);
        camera.SetUrl(QStringLiteral("rtsp://cam/live"));
        camera.SetIdRtspTransport(2);
        camera.SetFps(5);
        TCameraSourceSettings s = TCameraSourceSettings::FromCamera(camera, 3);
        QCOMPARE(s.StreamSize, QSize(640, 480));
        // The link carries its options behind the address, each after a ">". StreamUrl takes them
        // apart again.
        QCOMPARE(s.Link, QStringLiteral("rtsp://cam/live>rtsp_transport=tcp>maxframerate=5"));
        std::unique_ptr<TCameraFrameSource> source(TCameraFrameSource::Create(s));
        QVERIFY(qobject_cast<TCameraSourceRtsp *>(source.get()));
        int rate = 0;
        // TCP transport is expressed by the scheme rtspt, and the frame rate comes back through
        // the optional pointer.
        QCOMPARE(TCameraSourceRtsp::StreamUrl(s.Link, &rate), QUrl(QStringLiteral("rtspt://cam/live")));
        QCOMPARE(rate, 5);
        QCOMPARE(TCameraSourceRtsp::StreamUrl(QStringLiteral("rtsp://cam>rtsp_transport=udp_multicast")).scheme(),
                 QStringLiteral("rtspu"));

        camera.SetVideoSize(0); // "device size": the camera's own
        // The upper-case scheme checks that the choice of source ignores case.
        camera.SetUrl(QStringLiteral("HTTP://cam/snapshot.jpg"));
        s = TCameraSourceSettings::FromCamera(camera, 3);
        QVERIFY(!s.StreamSize.isValid());
        source.reset(TCameraFrameSource::Create(s));
        QVERIFY(qobject_cast<TCameraSourceHttp *>(source.get()));

        camera.SetCameraType(TCamera::TypeAnalog);
        source.reset(TCameraFrameSource::Create(TCameraSourceSettings::FromCamera(camera, 3)));
        QVERIFY(qobject_cast<TCameraSourceLocal *>(source.get()));
        // A camera without a type still gets a source object, not a null pointer.
        camera.SetCameraType(TCamera::TypeNone);
        source.reset(TCameraFrameSource::Create(TCameraSourceSettings::FromCamera(camera, 3)));
        QVERIFY(qobject_cast<TCameraSourceNone *>(source.get()));

        // An IP picture is scaled to the stream size, then turned.
        TCameraSourceSettings fed;
        // The order matters: 1280 x 720 scaled to 320 x 240 and then turned gives 240 x 320, while
        // turning first would end at 320 x 240.
        fed.StreamSize = QSize(320, 240);
        fed.VideoRotation = 1;
        TCameraSourceFed scaled(fed);
        scaled.Feed(TTestSourceFactory::TestPicture(QSize(1280, 720), 1));
        QCOMPARE(scaled.LatestFrame().size(), QSize(240, 320));
    }

    void missingDeviceFails()
    {
        TCameraSourceSettings settings;
        settings.CameraType = TCamera::TypeAnalog;
        // An index taken to be beyond the devices of the test machine. No event loop runs here, so
        // Start must report the failure before it returns.
        settings.VideoSource = 99;
        TCameraSourceLocal source(settings);
        source.Start();
        QVERIFY(source.HasFailed());
        QVERIFY(!source.IsRunning());
        QVERIFY(source.LatestFrame().isNull());
        QVERIFY(!source.InputSwitch());
    }

    void stampFromTheClock()
    {
        // Day 31 can't be read as a month and hour 23 shows the 24-hour form, so a swapped or
        // 12-hour format would fail.
        TManualClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
        QCOMPARE(TCameraFrameSource::StampText(clock.Now()), QStringLiteral("31/12/26 23:59:58"));
        TCameraSourceSettings settings;
        settings.TimeStamp = true;
        TCameraSourceFed source(settings);
        QImage plain(200, 100, QImage::Format_RGB32);
        plain.fill(Qt::green);
        source.Feed(plain);
        const QImage stamped = source.LatestFrame();
        QCOMPARE(stamped.size(), plain.size());
        QVERIFY(stamped != plain);
        // A point towards the lower right must keep its colour: the stamp may cover only part of
        // the picture.
        QCOMPARE(stamped.pixel(150, 80), plain.pixel(150, 80));
    }

    // A frame reaching a sink as the capture session delivers it becomes a JPEG that decodes at its size.
    void videoFrameThroughTheSinkGivesAJpeg()
    {
        // In this format a little-endian 32-bit pixel reads as 0xXXRRGGBB, so the loop below
        // paints the left half blue and the right half red.
        QVideoFrameFormat format(QSize(320, 240), QVideoFrameFormat::Format_BGRX8888);
        QVideoFrame frame(format);
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        for (int y = 0; y < 240; ++y) {
            // Rows are addressed by bytesPerLine, as a row may be padded beyond 320 x 4 = 1280
            // bytes.
            auto *line = reinterpret_cast<quint32 *>(frame.bits(0) + y * frame.bytesPerLine(0));
            for (int x = 0; x < 320; ++x)
                line[x] = x < 160 ? 0xff0000ffu : 0xffff0000u;
        }
        // Ends the write access before the frame is handed on, so that the receiver can map it for
        // reading.
        frame.unmap();
        QVideoSink sink;
        TCameraSourceFed source(TCameraSourceSettings{});
        // Sink and source live in the same thread, so the slot runs inside setVideoFrame and
        // LatestFrame is ready on the next line.
        connect(&sink, &QVideoSink::videoFrameChanged, &source, [&source](const QVideoFrame &f) { source.Feed(f); });
        sink.setVideoFrame(frame);
        const QImage picture = source.LatestFrame();
        QCOMPARE(picture.size(), QSize(320, 240));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&buffer, "jpeg").write(picture));
        // Reopening puts the position back to the start; the reader would otherwise begin at the
        // end of the data.
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        const QImage decoded = reader.read();
        QCOMPARE(decoded.size(), QSize(320, 240));
        // Red is near 0 on the left and near 255 on the right. The limit of 100 leaves room for
        // JPEG loss, and both points lie well away from the edge at x = 160.
        QVERIFY(qAbs(qRed(decoded.pixel(40, 100)) - qRed(decoded.pixel(280, 100))) > 100);
    }
};

QTEST_MAIN(TestCameraFrameSource)
#include "TestCameraFrameSource.moc"
