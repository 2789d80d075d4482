/*
 * Drives the settings page of one camera and its modal preview, with fake capture devices and, in
 * most preview tests, recorded test sources. The page works directly on the TCamera it is given,
 * so tests change controls and look at the camera, or the other way round. The test action first
 * checks the selections, then opens a preview from the camera's unsaved values; WithPreview() gets
 * inside that modal window. The devices are in place before a page is built, since the page fills
 * its lists from them.
 */
#include "CameraKit.h"
#include "TManualClock.h"
#include "TTestDataDir.h"
#include "cItemCamera.h"
#include "cManagerCamera.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmOneCameraSettings.h"
#include "frmVideoPreview.h"
#include "uCameraFrameSource.h"
#include "uMessageKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

class TestOneCameraSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;
    // A position in its List is what the tests store as VideoSource: 0 is the capture card, 1 the
    // USB camera.
    std::unique_ptr<TFakeCameraDevices> m_devices;

    // Returns null when the name or the type does not match. Callers use the result at once, so
    // the warning is what tells which control was missing. The control stays owned by the page.
    template <typename T> static T *Child(QWidget *page, const char *name)
    {
        T *child = page->findChild<T *>(QLatin1String(name));
        if (!child)
            qWarning("no control %s", name);
        return child;
    }

    static QStringList Items(QComboBox *combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // Runs check on the modal preview once it is open, then closes it; false when none opened.
    static bool WithPreview(QWidget *page, const std::function<void(TFormVideoPreview *)> &check)
    {
        bool opened = false;
        // Queued before the action is triggered, because trigger() does not return while the modal
        // preview is open. The timer fires inside the preview's own event loop, when it is the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<TFormVideoPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            opened = true;
            check(preview);
            // Ends the modal loop, so that trigger() below can return.
            preview->close();
        });
        Child<QAction>(page, "actTest")->trigger();
        return opened;
    }

private slots:
    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        m_devices = std::make_unique<TFakeCameraDevices>();
        // The two devices differ on purpose: the card has standards and two inputs, the USB camera
        // has one input and no standard, and they share no size, so a list left over from the
        // other device is noticed.
        m_devices->List = {
            {QStringLiteral("Capture card"),
             {QStringLiteral("PAL"), QStringLiteral("NTSC")},
             {QStringLiteral("Composite0"), QStringLiteral("S-Video")},
             {QSize(320, 240), QSize(720, 576)}},
            {QStringLiteral("USB camera"), {}, {QStringLiteral("Camera 1")}, {QSize(640, 480), QSize(1280, 720)}},
        };
        // The preview takes its window size from the edit copy of the settings, and
        // previewShowsTheUnsavedValues() writes to it, so it must exist beforehand.
        TManagerSettings::Instance()->PrepareEditCopy();
    }

    void cleanup()
    {
        // The responder is global and may hold references to a finished test's local variables, so
        // it is removed first.
        SetAppMessageResponder({});
        m_devices.reset();
        FreeManagerCamera();
        FreeManagerSettings();
        m_data.reset();
    }

    void analogToIpAndBack()
    {
        // Source 1 is the USB camera, and size 1 is the second entry of its list, 1280x720.
        TCamera camera;
        camera.SetCameraType(TCamera::TypeAnalog);
        camera.SetVideoSource(1);
        camera.SetVideoSize(1);
        camera.SetVideoInput(0);
        TFormOneCameraSettings page(nullptr, &camera);
        auto *size = Child<QComboBox>(&page, "cmbSize");
        QCOMPARE(Items(Child<QComboBox>(&page, "cmbVideoSource")),
                 (QStringList{QStringLiteral("Capture card"), QStringLiteral("USB camera")}));
        QCOMPARE(Items(size), (QStringList{QStringLiteral("640x480"), QStringLiteral("1280x720")}));
        QCOMPARE(size->currentIndex(), 1);
        // Filling the controls from the camera must not write back and mark it as changed.
        QVERIFY(!camera.IsModified());

        // The size list is swapped for the ten fixed IP sizes. Keeping index 1 would silently turn
        // 1280x720 into 320x240, so the choice is dropped instead.
        Child<QRadioButton>(&page, "rbCameraIP")->click();
        QVERIFY(camera.CameraTypeIsIP());
        QCOMPARE(size->count(), 10);
        QCOMPARE(size->itemText(0), QStringLiteral("device size"));
        QCOMPARE(size->currentIndex(), -1);
        QCOMPARE(page.CurrentDevice(), -1);
        // Nothing chosen: an IP camera saved now streams in its own size, not in the analog choice's place on the
        // IP list.
        QCOMPARE(camera.VideoSize(), -1);
        QCOMPARE(TCameraSourceSettings::FromCamera(camera, 1).StreamSize, QSize());

        Child<QRadioButton>(&page, "rbCameraAnalog")->click();
        QVERIFY(camera.CameraTypeIsAnalog());
        QCOMPARE(Items(size), (QStringList{QStringLiteral("640x480"), QStringLiteral("1280x720")}));
        // The earlier analog choice is not brought back; the user has to pick a size again.
        QCOMPARE(size->currentIndex(), -1);
        QCOMPARE(camera.VideoSize(), -1);

        // The user's choices reach the camera.
        size->setCurrentIndex(0);
        QCOMPARE(camera.VideoSize(), 0);
        // Choosing a device refills the lists that depend on it: the card offers two standards
        // where the USB camera had none.
        Child<QComboBox>(&page, "cmbVideoSource")->setCurrentIndex(0);
        QCOMPARE(camera.VideoSource(), 0);
        QCOMPARE(Items(Child<QComboBox>(&page, "cmbVideoStandard")),
                 (QStringList{QStringLiteral("PAL"), QStringLiteral("NTSC")}));
        Child<QComboBox>(&page, "cmbVideoInput")->setCurrentIndex(1);
        QCOMPARE(camera.VideoInput(), 1);
        Child<QComboBox>(&page, "cmbVideoStandard")->setCurrentIndex(1);
        QCOMPARE(camera.VideoStandard(), 1);
        // Bound choice lists select by id.
        camera.SetVideoRotation(5);
        // The setter alone changes the camera; this call carries the value to the bound control.
        // Id 5 is the entry "90°  mirror".
        camera.SetControlValue(QStringLiteral("VideoRotation"), 5);
        QCOMPARE(Child<QComboBox>(&page, "cmbVideoRotation")->currentText(), QString::fromUtf8("90°  mirror"));
    }

    void enableRules_data()
    {
        // The three bool columns say which group of controls is enabled. The standards list needs
        // both an analog camera and a device that has standards, so it differs from the analog
        // column in one row.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("analog");
        QTest::addColumn<bool>("standards");
        QTest::addColumn<bool>("ip");
        QTest::newRow("type 0") << 0 << 0 << false << false << false;
        QTest::newRow("analog with standards") << 1 << 0 << true << true << false;
        QTest::newRow("analog without standards") << 1 << 1 << true << false << false;
        QTest::newRow("IP") << 2 << 0 << false << false << true;
    }

    void enableRules()
    {
        QFETCH(int, type);
        QFETCH(int, device);
        QFETCH(bool, analog);
        QFETCH(bool, standards);
        QFETCH(bool, ip);
        TCamera camera;
        camera.SetCameraType(type);
        camera.SetVideoSource(device);
        TFormOneCameraSettings page(nullptr, &camera);
        QCOMPARE(Child<QRadioButton>(&page, "rbCameraAnalog")->isChecked(), type == 1);
        QCOMPARE(Child<QRadioButton>(&page, "rbCameraIP")->isChecked(), type == 2);
        for (const char *name : {"cmbVideoSource", "cmbVideoInput"})
            QVERIFY2(Child<QWidget>(&page, name)->isEnabled() == analog, name);
        QCOMPARE(Child<QWidget>(&page, "cmbVideoStandard")->isEnabled(), standards);
        for (const char *name :
             {"edtUrl", "edtLogin", "edtPassword", "seConnectionTimeout", "seReceiveTimeout", "cmbRtspTransport"})
            QVERIFY2(Child<QWidget>(&page, name)->isEnabled() == ip, name);
        // These stay enabled in every row, including type 0, where neither group is.
        for (const char *name : {"chbCameraEnabled", "rbCameraAnalog", "rbCameraIP", "btnUrlHelp", "cmbSize",
                                 "cmbVideoRotation", "seJpegQuality", "seFps", "btnTest"})
            QVERIFY2(Child<QWidget>(&page, name)->isEnabled(), name);
        // The page is not shown in this test, so isVisible() would be false for each control.
        // isHidden() is true only for those hidden explicitly.
        for (const char *name : {"seBrightness", "seContrast", "seSaturation", "seColorPalette"})
            QVERIFY2(Child<QWidget>(&page, name)->isHidden(), name);
        QCOMPARE(qobject_cast<QLineEdit *>(Child<QWidget>(&page, "edtPassword"))->echoMode(), QLineEdit::Password);
    }

    void analogTestWarnsInOrder()
    {
        // Stands in for the real sources and records the settings of each one requested in Made.
        TTestSourceFactory sources;
        TCamera camera;
        camera.SetCameraType(TCamera::TypeAnalog);
        camera.SetVideoSource(-1);
        camera.SetVideoStandard(-1);
        TFormOneCameraSettings page(nullptr, &camera);
        page.show();
        // Keyboard focus is checked below, and a control can only hold it in a window that is
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QStringList warnings;
        // Collects the texts and answers 1 at once, where a message box would block the test.
        SetAppMessageResponder([&](TAppMessageKind, const QString &text) {
            warnings << text;
            return 1;
        });
        // Device, size and standard are all missing, but one attempt gives one warning, for the
        // device, and moves the focus to the control to correct. Each later attempt gets one step
        // further.
        Child<QAction>(&page, "actTest")->trigger();
        QCOMPARE(warnings, QStringList{strtxtFormOneCameraSettings001});
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>(&page, "cmbVideoSource"));

        Child<QComboBox>(&page, "cmbVideoSource")->setCurrentIndex(0);
        // The device's standard is preselected; take it away to see the third warning.
        Child<QComboBox>(&page, "cmbVideoStandard")->setCurrentIndex(-1);
        Child<QAction>(&page, "actTest")->trigger();
        QCOMPARE(warnings.last(), strtxtFormOneCameraSettings002);
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>(&page, "cmbSize"));

        // Device and size are now chosen, which leaves the missing standard as the only reason to
        // refuse.
        Child<QComboBox>(&page, "cmbSize")->setCurrentIndex(1);
        Child<QAction>(&page, "actTest")->trigger();
        QCOMPARE(warnings.last(), strtxtFormOneCameraSettings004);
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>(&page, "cmbVideoStandard"));
        QCOMPARE(warnings.size(), 3);
        // As long as a selection is missing, the test action must not even create a source.
        QVERIFY(sources.Made.isEmpty());

        // A device without standards needs none.
        Child<QComboBox>(&page, "cmbVideoSource")->setCurrentIndex(1);
        Child<QComboBox>(&page, "cmbSize")->setCurrentIndex(0);
        QVERIFY(WithPreview(&page, [](TFormVideoPreview *) {}));
        // Still three: this attempt opened the preview without a further warning.
        QCOMPARE(warnings.size(), 3);
        QCOMPARE(sources.Made.size(), 1);
        QCOMPARE(sources.Made[0].VideoSource, 1);
    }

    void previewShowsTheUnsavedValues()
    {
        // The clock and the sources are declared before the page, so they are destroyed after it.
        TManualClock clock;
        TTestSourceFactory sources;
        TManagerSettings::Instance()->EditSettings->SetCameraWindowWidth(400);
        TManagerSettings::Instance()->EditSettings->SetCameraWindowHeight(300);
        TCamera camera;
        camera.SetId(2);
        camera.SetCameraType(TCamera::TypeIP);
        TFormOneCameraSettings page(nullptr, &camera);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *url = Child<QLineEdit>(&page, "edtUrl");
        url->setFocus();
        // Typed key by key, and the focus is not moved away before the test action, so the preview
        // has to use text that was not committed by leaving the field.
        QTest::keyClicks(url, QStringLiteral("http://127.0.0.1:1/snapshot.jpg"));
        Child<QComboBox>(&page, "cmbSize")->setCurrentIndex(1);
        Child<QSpinBox>(&page, "seFps")->setValue(4);

        // A failed check inside the lambda returns from the lambda only, and WithPreview() would
        // still report success. This is set at its end to show that it ran through.
        bool checked = false;
        QVERIFY(WithPreview(&page, [&](TFormVideoPreview *preview) {
            QCOMPARE(preview->size(), QSize(400, 300));
            QVERIFY(preview->windowTitle().endsWith(QStringLiteral("  400x300")));
            QVERIFY(!preview->Source()->IsRunning());
            // The source starts 300 ms after opening: at 299 it is still idle, and one more
            // millisecond starts it.
            clock.Advance(299);
            QVERIFY(!preview->Source()->IsRunning());
            clock.Advance(1);
            QVERIFY(preview->Source()->IsRunning());
            QVERIFY(!preview->Source()->LatestFrame().isNull());
            checked = true;
        }));
        QVERIFY(checked);
        QCOMPARE(sources.Made.size(), 1);
        QCOMPARE(sources.Made[0].Link, QStringLiteral("http://127.0.0.1:1/snapshot.jpg"));
        // Entry 1 of the IP size list is 320x240. It sets the stream's size and is independent of
        // the 400x300 window.
        QCOMPARE(sources.Made[0].StreamSize, QSize(320, 240));
        QCOMPARE(sources.Made[0].Fps, 4);
        QVERIFY(!sources.Made[0].TimeStamp);
    }

    void previewOfAFailingCameraAndEscape()
    {
        TManualClock clock;
        TTestSourceFactory sources;
        // Set before the preview opens, because that is when the source is made.
        sources.Kinds[0] = TTestSourceFactory::TKind::Failing;
        TCamera camera; // type 0: no selection needed, the preview opens with no source
        TFormOneCameraSettings page(nullptr, &camera);
        QVERIFY(WithPreview(&page, [&](TFormVideoPreview *preview) {
            // Passes the same 300 ms start delay, after which the failing source puts the preview
            // into its error state.
            clock.Advance(300);
            QVERIFY(preview->HasError());
            QCOMPARE(preview->windowTitle(), QStringLiteral("VIDEO ERROR"));
        }));

        TCamera none;
        TFormVideoPreview preview(nullptr, none, nullptr);
        // No window size was set in this test, so the preview opens at its default one.
        QCOMPARE(preview.size(), QSize(320, 240));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QTest::keyClick(&preview, Qt::Key_Escape);
        QVERIFY(!preview.isVisible());
    }

    void realTypeZeroSourceFails()
    {
        TCamera camera;
        TFormVideoPreview preview(nullptr, camera, nullptr);
        // No test factory exists here, so the preview picks the real source for type 0, which has
        // no camera to read from.
        QVERIFY(qobject_cast<TCameraSourceNone *>(preview.Source()));
        // Started directly, without waiting for the delay. The title is checked right after, so
        // the failure has to arrive within this call.
        preview.Source()->Start();
        QCOMPARE(preview.windowTitle(), QStringLiteral("VIDEO ERROR"));
    }
};

// The page and the preview are widgets and need a full QApplication, which this main creates.
QTEST_MAIN(TestOneCameraSettings)
#include "TestOneCameraSettings.moc"
