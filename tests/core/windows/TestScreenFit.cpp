#include "TTestSession.h"
#include "cManagerDLL.h"
#include "frmElementTypes.h"
#include "frmMainQuarvel.h"
#include "frmSettings.h"
#include "frmWeightingTypes.h"
#include "uConnectionFb.h"
#include "uReportLayout.h"
#include "uReportPreview.h"
#include "uReportRenderer.h"
#include "uScreenFit.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The one screen of this test: a small one, so that the windows of the usual sizes do not fit.
constexpr QSize ScreenSize(1024, 600);

QString Describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

// Top-level windows on a screen of 1024 x 600 pixels: whatever size a window asks for, it opens inside the screen's
// available area, frame included, and a window that fits keeps its size.
class TestScreenFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), ScreenSize);
    }

    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The program's order: the connection first, the console library last.
        m_session.reset();
        FreeManagerDLL();
    }

    // The rule itself: a size within the room is kept, a larger one cut to the room less the frame, and a minimum
    // size beyond the room comes down to it.
    void sizesWithinTheRoom()
    {
        QWidget shown;
        shown.resize(300, 200);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        const QSize frame = shown.frameGeometry().size() - shown.size();

        QWidget small;
        ResizeWithinScreen(&small, QSize(500, 400));
        QCOMPARE(small.size(), QSize(500, 400));

        QWidget large;
        large.setMinimumSize(800, 700);
        ResizeWithinScreen(&large, QSize(1200, 900));
        const QSize room = ScreenSize - frame;
        QCOMPARE(ScreenRoomFor(&large), room);
        QCOMPARE(large.size(), room);
        QCOMPARE(large.minimumSize(), QSize(800, room.height()));
    }

    void windowsOpenInsideTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << QStringLiteral("main");
        QTest::newRow("print preview") << QStringLiteral("preview");
        QTest::newRow("settings") << QStringLiteral("settings");
        QTest::newRow("element types") << QStringLiteral("element types");
        QTest::newRow("weighing types") << QStringLiteral("weighing types");
        QTest::newRow("SQL console") << QStringLiteral("console");
    }

    void windowsOpenInsideTheScreen()
    {
        QFETCH(QString, window);
        TReportLayout layout;
        std::unique_ptr<TReportRenderer> renderer;
        QPointer<QWidget> opened;
        if (window == QLatin1String("main")) {
            opened = new TFormMainQuarvel();
        } else if (window == QLatin1String("preview")) {
            QVERIFY(layout.LoadFromFile(QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR "/rep_weight_04_A4.fr3")).Ok);
            renderer = std::make_unique<TReportRenderer>(layout);
            QVERIFY(renderer->Prepare().Ok);
            opened = new TReportPreviewWindow(*renderer);
        } else if (window == QLatin1String("settings")) {
            opened = TFormSettings::Instance();
        } else if (window == QLatin1String("element types")) {
            opened = TFormElementTypes::Instance();
        } else if (window == QLatin1String("weighing types")) {
            opened = TFormWeightingTypes::Instance();
        } else {
            QVERIFY(TManagerDLL::Instance()->LoadConsole(QStringLiteral(PELK_CONSOLE_LIBRARY)));
            QVERIFY(TManagerDLL::Instance()->ShowConsole(TConnectionFb::Instance()->ClientHandle(), 2));
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QLatin1String("frmPelkConsole"))
                    opened = widget;
        }
        QVERIFY(opened);
        opened->show();
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        const QRect available = opened->screen()->availableGeometry();
        const QRect frame = opened->frameGeometry();
        QVERIFY2(frame.width() <= available.width() && frame.height() <= available.height(),
                 qPrintable(Describe(frame) + QStringLiteral(" on ") + Describe(available)));
        if (window != QLatin1String("console"))
            delete opened.data();
    }
};

// The test runs on the offscreen platform with one screen of ScreenSize.
int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(
        QStringLiteral("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2}]}")
            .arg(ScreenSize.width())
            .arg(ScreenSize.height())
            .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestScreenFit.moc"
