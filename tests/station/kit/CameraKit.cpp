#include "CameraKit.h"

#include <QPainter>

QStringList TFakeCameraDevices::Devices()
{
    QStringList names;
    for (const TDevice &device : List)
        names << device.Name;
    return names;
}

bool TFakeV4l2Device::SetInput(int index)
{
    // With RefuseAfter 3 the fourth switch fails. A refused switch is not recorded, so the count
    // stays put and later ones fail too.
    if (RefuseAfter >= 0 && Switches.size() >= RefuseAfter) {
        m_error = QStringLiteral("VIDIOC_S_INPUT: Device or resource busy");
        return false;
    }
    Switches << index;
    return true;
}

namespace {

class TTestSource : public TCameraSourceFed
{
public:
    TTestSource(const TCameraSourceSettings &settings, TTestSourceFactory::TKind kind, QSize size,
                TV4l2Device *inputSwitch, QObject *parent)
        : TCameraSourceFed(settings, parent)
        , m_kind(kind)
        , m_size(size)
    {
        SetInputSwitch(inputSwitch);
    }

    void Start() override
    {
        if (m_kind == TTestSourceFactory::TKind::Failing) {
            Fail(QStringLiteral("test source fails"));
            return;
        }
        TCameraSourceFed::Start();
        if (m_kind == TTestSourceFactory::TKind::Generated)
            Feed(TTestSourceFactory::TestPicture(m_size, Settings().CameraNumber));
    }

private:
    TTestSourceFactory::TKind m_kind;
    QSize m_size;
};

} // namespace

TTestSourceFactory::TTestSourceFactory()
{
    TCameraFrameSource::SetFactory([this](const TCameraSourceSettings &settings, QObject *parent) {
        auto *source = new TTestSource(settings, Kinds.value(settings.CameraNumber, TKind::Generated), FrameSize,
                                       InputSwitch, parent);
        // Both lists grow together, so one index serves both in SourceOf().
        Sources << source;
        Made << settings;
        return source;
    });
}

TTestSourceFactory::~TTestSourceFactory()
{
    // The installed function captures this and must not outlive it.
    TCameraFrameSource::SetFactory(nullptr);
}

TCameraSourceFed *TTestSourceFactory::SourceOf(int cameraNumber) const
{
    // Searches from the end, because a refresh makes a second source for the same camera.
    for (int i = Sources.size() - 1; i >= 0; --i) {
        if (Made[i].CameraNumber == cameraNumber)
            return Sources[i];
    }
    return nullptr;
}

QImage TTestSourceFactory::TestPicture(const QSize &size, int cameraNumber)
{
    static const QColor colours[] = {Qt::gray, Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QImage image(size, QImage::Format_RGB32);
    // Numbers outside the table are clamped: 7 gives yellow, like 4.
    image.fill(colours[qBound(0, cameraNumber, 4)]);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 4, size.height() / 8), Qt::white);
    return image;
}
