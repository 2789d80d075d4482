// bench_thumbnail: a photograph-like 2592 x 1944 JPEG (quality 85) made into its 100 x 75 thumbnail, (a) the way the
// program does it, the decoder working at a reduced scale, and (b) decoded whole and smooth-scaled; the medians, their
// ratio and the mean difference of the two thumbnails per colour channel.

#include "BenchMedians.h"
#include "uImageResize.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Paints and saves one noisy JPEG, then sends it through two thumbnail routines that both return
// encoded JPEG bytes, so timing and pixel comparison work on the same kind of result. main owns
// the temporary folder and lends it through this pointer. WriteSource fills Source with the path
// inside it, and both routines read that path, so it must run before either of them. After the
// benchmarks, main prints the ratio and makes both thumbnails again, untimed, to compare them.
QTemporaryDir *Folder = nullptr;
QString Source;

// Sky, ground, a few objects and sensor noise: enough detail that the resampling filter shows.
void WriteSource()
{
    QImage image(2592, 1944, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 1000);
    sky.setColorAt(0, QColor(70, 120, 200));
    sky.setColorAt(1, QColor(200, 220, 240));
    painter.fillRect(0, 0, 2592, 1000, sky);
    QLinearGradient ground(0, 1000, 0, 1944);
    ground.setColorAt(0, QColor(110, 100, 80));
    ground.setColorAt(1, QColor(60, 55, 45));
    painter.fillRect(0, 1000, 2592, 944, ground);
    // The fixed seed repeats the same sequence on each run, so timings of one build refer to the
    // same picture.
    QRandomGenerator random(85);
    for (int n = 0; n < 60; ++n) {
        painter.setBrush(QColor::fromRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
        painter.setPen(QPen(Qt::black, 1 + random.bounded(6)));
        painter.drawRect(random.bounded(2400), 800 + random.bounded(1000), 40 + random.bounded(400),
                         20 + random.bounded(200));
    }
    // The painter must let go of the image before its pixels are written directly through
    // scanLine.
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // bounded(17) gives 0 to 16, so the noise runs from -8 to 8. One value serves all
            // three channels and changes brightness more than hue. The clamp matters because qRgb
            // keeps only the low eight bits: 250 + 8 = 258 would become 2 instead of 255.
            const int noise = random.bounded(17) - 8;
            const QRgb pixel = line[x];
            line[x] = qRgb(qBound(0, qRed(pixel) + noise, 255), qBound(0, qGreen(pixel) + noise, 255),
                           qBound(0, qBlue(pixel) + noise, 255));
        }
    }
    Source = Folder->filePath(QStringLiteral("photo.jpg"));
    QImageWriter writer(Source, "jpeg");
    writer.setQuality(85);
    if (!writer.write(image)) {
        std::fprintf(stderr, "the source picture was not written: %s\n", qPrintable(writer.errorString()));
        std::exit(1);
    }
}

// The buffer is handed over unopened, while FullDecode opens its own before writing.
QByteArray ReducedScale()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    THelperImage::MakeThumbnail(Source, buffer);
    return bytes;
}

QByteArray FullDecode()
{
    QImageReader reader(Source);
    const QImage image = reader.read();
    int width = 0;
    int height = 0;
    // The target size comes from the same helper class as the program's thumbnail box, because
    // MeanDifference can only compare pictures of equal size.
    THelperImage::FitIntoBox(image.width(), image.height(), THelperImage::ThumbnailWidth, THelperImage::ThumbnailHeight,
                             width, height);
    // Width and height are already fitted to the proportions, so the scaling may ignore the aspect
    // ratio; 2592 x 1944 and 100 x 75 are both 4:3.
    const QImage scaled = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.write(scaled);
    return bytes;
}

// The label is also the one main gives to PrintRatio, so the two must change together; the same
// holds for ThumbnailFullDecode.
void ThumbnailReducedScale(benchmark::State &state)
{
    for (auto _ : state)
        TBenchMedians::Instance().Measure(state, QStringLiteral("reduced-scale decode"),
                                          [] { benchmark::DoNotOptimize(ReducedScale()); });
}

void ThumbnailFullDecode(benchmark::State &state)
{
    for (auto _ : state)
        TBenchMedians::Instance().Measure(state, QStringLiteral("full decode"),
                                          [] { benchmark::DoNotOptimize(FullDecode()); });
}

// The mean absolute difference of the two thumbnails over every channel of every pixel (0 to 255).
double MeanDifference()
{
    // RGB32 stores each pixel as one QRgb, which the scan line casts below rely on.
    const QImage a = QImage::fromData(ReducedScale(), "jpeg").convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage::fromData(FullDecode(), "jpeg").convertToFormat(QImage::Format_RGB32);
    // Two null images have equal sizes, hence the separate null test. A real mean cannot be
    // negative, so -1 marks a failed comparison.
    if (a.size() != b.size() || a.isNull())
        return -1;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(la[x]) - qRed(lb[x])) + std::abs(qGreen(la[x]) - qGreen(lb[x])) +
                   std::abs(qBlue(la[x]) - qBlue(lb[x]));
    }
    // For 100 x 75 there are 22500 channel values, so a sum of 45000 gives 2.00.
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

BENCHMARK(ThumbnailReducedScale)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ThumbnailFullDecode)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first; a value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    Folder = &folder;
    WriteSource();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TBenchMedians::Instance().PrintRatio("thumbnail 2592 x 1944 -> 100 x 75", QStringLiteral("reduced-scale decode"),
                                         QStringLiteral("full decode"));
    const QImage thumbnail = QImage::fromData(ReducedScale(), "jpeg");
    std::printf("thumbnail %d x %d, mean pixel difference of the two ways %.2f (of 255)\n", thumbnail.width(),
                thumbnail.height(), MeanDifference());
    return 0;
}
