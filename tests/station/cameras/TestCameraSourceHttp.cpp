/*
 * Checks the pace, login, time-outs and error handling of TCameraSourceHttp. A test builds a
 * source with Source(), starts it, and lets QTRY_COMPARE run the event loop until the frame or
 * failure signal arrives. Moving m_clock then brings on the next request or the time-out, so no
 * test waits for a real interval. The source works with the clock and the server made in init();
 * being local to the test, it is gone before cleanup() destroys them.
 */
#include "CameraSim.h"
#include "TManualClock.h"
#include "TTestDataDir.h"
#include "uCameraSourceHttp.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The HTTP camera source against the simulated camera on a loopback port. The source's timers run on a manual
// clock; the network runs on the event loop.
class TestCameraSourceHttp : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;
    // Sources get this as a plain pointer, so it must outlive each of them.
    std::unique_ptr<TManualClock> m_clock;
    std::unique_ptr<TCameraSimServer> m_server;

    // The server must already be listening, as the link comes from it. The caller owns the source,
    // which sends nothing before Start().
    std::unique_ptr<TCameraSourceHttp> Source(int fps, const QString &login = {}, const QString &password = {})
    {
        TCameraSourceSettings settings;
        settings.CameraNumber = 1;
        settings.CameraType = 2;
        settings.Link = m_server->SnapshotUrl();
        settings.Fps = fps;
        settings.Login = login;
        settings.Password = password;
        // One second: the stall test expects the failure exactly 1000 ms after the request on the
        // manual clock.
        settings.ConnectionTimeout = 1;
        settings.ReceiveTimeout = 2;
        settings.Clock = m_clock.get();
        return std::make_unique<TCameraSourceHttp>(settings);
    }

private slots:
    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        // Must be on before a source fails, because credentials() reads the log afterwards.
        m_data->EnableExceptionLog();
        m_clock = std::make_unique<TManualClock>();
        m_server = std::make_unique<TCameraSimServer>();
        m_server->SetSize(QSize(320, 240));
        QVERIFY(m_server->Listen());
    }

    void cleanup()
    {
        m_server.reset();
        m_clock.reset();
        m_data.reset();
    }

    void framesAtFps()
    {
        auto source = Source(5);
        // 1000 ms divided by 5 frames gives 200. A rate of 0 cannot be divided by, and falls back
        // to 500 ms.
        QCOMPARE(source->IntervalMs(), 200);
        QCOMPARE(Source(0)->IntervalMs(), 500);
        QSignalSpy frames(source.get(), &TCameraFrameSource::frameReady);
        source->Start();
        // The clock has not moved yet, so the first request goes out at Start() itself rather than
        // one interval later.
        QTRY_COMPARE(frames.size(), 1);
        QCOMPARE(source->LatestFrame().size(), QSize(320, 240));
        // Half an interval must bring no request; the second half completes the 200 ms and brings
        // exactly one.
        m_clock->Advance(100);
        QCOMPARE(source->RequestCount(), 1);
        m_clock->Advance(100);
        QCOMPARE(source->RequestCount(), 2);
        QTRY_COMPARE(frames.size(), 2);
        QCOMPARE(m_server->Served(), 2);
        source->Stop();
        // Five intervals' worth of time, in which a timer still running after Stop() would have
        // raised the count.
        m_clock->Advance(1000);
        QCOMPARE(source->RequestCount(), 2);
    }

    void credentials()
    {
        const QString password = QStringLiteral("Haslo-tajne-42");
        m_server->SetCredentials(QStringLiteral("operator"), password);
        auto good = Source(5, QStringLiteral("operator"), password);
        QSignalSpy frames(good.get(), &TCameraFrameSource::frameReady);
        good->Start();
        QTRY_COMPARE(frames.size(), 1);

        auto bad = Source(5, QStringLiteral("operator"), QStringLiteral("wrong-secret"));
        QSignalSpy failures(bad.get(), &TCameraFrameSource::failed);
        bad->Start();
        QTRY_COMPARE(failures.size(), 1);
        QVERIFY(bad->LatestFrame().isNull());
        QVERIFY(bad->HasFailed());
        // Only a lower bound, since a login exchange can include more than one refused request.
        QVERIFY(m_server->Refused() >= 1);
        // The log has to give the HTTP status as the reason, but neither the rejected password nor
        // the right one.
        const QString log = m_data->ExceptionLogText();
        QVERIFY(log.contains(QStringLiteral("401")));
        QVERIFY(!log.contains(QStringLiteral("wrong-secret")));
        QVERIFY(!log.contains(password));
    }

    void stallTimesOutAndOkRecovers()
    {
        auto source = Source(5);
        QSignalSpy frames(source.get(), &TCameraFrameSource::frameReady);
        QSignalSpy failures(source.get(), &TCameraFrameSource::failed);
        source->Start();
        QTRY_COMPARE(frames.size(), 1);
        m_server->Command(QStringLiteral("stall"));
        const int requests = m_server->Requests();
        m_clock->Advance(200);
        // Waits until the stalled request has really reached the server before the time-out is
        // measured.
        QTRY_COMPARE(m_server->Requests(), requests + 1);
        // One millisecond short of the limit nothing has failed, and the previous picture is still
        // offered. The last millisecond brings the failure and removes that picture, so no stale
        // image is shown for a dead camera.
        m_clock->Advance(999);
        QCOMPARE(failures.size(), 0);
        QVERIFY(!source->LatestFrame().isNull());
        m_clock->Advance(1);
        QCOMPARE(failures.size(), 1);
        QVERIFY(source->LastError().contains(QStringLiteral("time-out")));
        QVERIFY(source->LatestFrame().isNull());

        m_server->Command(QStringLiteral("ok"));
        // A failure does not stop the source: the next interval sends a new request, and a good
        // answer clears the error.
        m_clock->Advance(200);
        QTRY_COMPARE(frames.size(), 2);
        QVERIFY(!source->HasFailed());
        QVERIFY(!source->LatestFrame().isNull());
    }

    void badAnswersGiveNoFrame_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reason");
        // One row answers with data that is no image, the other with an HTTP error status; each
        // must give its own reason.
        QTest::newRow("garbage") << "garbage"
                                 << "no picture";
        QTest::newRow("error") << "error"
                               << "500";
    }

    void badAnswersGiveNoFrame()
    {
        QFETCH(QString, command);
        QFETCH(QString, reason);
        // Set before the source starts, so that its very first request gets the bad answer.
        QVERIFY(m_server->Command(command));
        auto source = Source(5);
        QSignalSpy failures(source.get(), &TCameraFrameSource::failed);
        QSignalSpy frames(source.get(), &TCameraFrameSource::frameReady);
        source->Start();
        QTRY_COMPARE(failures.size(), 1);
        QVERIFY2(source->LastError().contains(reason), qPrintable(source->LastError()));
        QCOMPARE(frames.size(), 0);
        QVERIFY(source->LatestFrame().isNull());
    }
};

QTEST_MAIN(TestCameraSourceHttp)
#include "TestCameraSourceHttp.moc"
