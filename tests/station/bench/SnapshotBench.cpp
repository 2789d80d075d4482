// bench_snapshots: TakeSnapshots of four test cameras at 2560 x 2048 and 640 x 480, JPEG quality 85.

#include "CameraKit.h"
#include "TTestDataDir.h"
#include "cItemScale.h"
#include "cManagerCamera.h"
#include "cManagerSettings.h"
#include "frmVideoGrab.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// The whole setup is built anew on each call and stays outside the timed loop.
void Snapshots(benchmark::State &state)
{
    TTestDataDir data;
    const QString file = data.Path() + QStringLiteral("settings.kdx");
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION><CAMERAS>";
    // Writes one element per camera, CAMERA_1 to CAMERA_4, each enabled and with the same type and
    // quality.
    for (int n = 1; n <= 4; ++n)
        body += "<CAMERA_" + QByteArray::number(n) + "><IS_ENABLED>1</IS_ENABLED><CAMERA_TYPE>2</CAMERA_TYPE>" +
                "<JPEG_QUALITY>85</JPEG_QUALITY></CAMERA_" + QByteArray::number(n) + ">";
    body += "</CAMERAS></CONFIGURATION>\n";
    {
        // The block closes the file, so its content is flushed before the settings manager is
        // pointed at it.
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(body);
    }
    TManagerSettings::Instance()->SetFileName(file);
    TTestSourceFactory sources;
    // Width and height come from the Args pairs at the registration, such as 2560 and 2048.
    sources.FrameSize = QSize(int(state.range(0)), int(state.range(1)));
    TScale scale;
    scale.SetCamera1Enabled(true);
    scale.SetCamera2Enabled(true);
    scale.SetCamera3Enabled(true);
    scale.SetCamera4Enabled(true);
    scale.SetCameraHandlingEnabled(true);
    scale.SetCameraSavePictures(true);
    {
        // Declared after the sources and the scale, and in a block of its own, so the window is
        // gone before them and before the managers are freed.
        TFormVideoGrab window(nullptr, &scale);
        for (int n = 1; n <= 4; ++n)
            sources.SourceOf(n)->Start();
        for (auto _ : state) {
            // A new frame each time, as from a live camera, so nothing is reused from the last round.
            state.PauseTiming();
            // Drawing and feeding the pictures happens with the timer paused, so only
            // TakeSnapshots is measured.
            for (int n = 1; n <= 4; ++n)
                sources.SourceOf(n)->Feed(TTestSourceFactory::TestPicture(sources.FrameSize, n));
            state.ResumeTiming();
            const QList<TCameraSnapshot> shots = window.TakeSnapshots(0);
            // All four cameras are enabled and fed, so fewer than four results means that the
            // round did less work than the time suggests.
            if (shots.size() != 4)
                state.SkipWithError("a snapshot was not written");
        }
    }
    FreeManagerCamera();
    FreeManagerSettings();
}

} // namespace

// Each size is a benchmark of its own, with five repetitions and only their aggregates reported.
BENCHMARK(Snapshots)
    ->Args({2560, 2048})
    ->Args({640, 480})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // Lets the window be created on a machine without a display. It has to be set before
    // QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
