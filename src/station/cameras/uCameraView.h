#pragma once

#include <QPointer>
#include <QWidget>

class TCameraFrameSource;

// Shows the latest frame of a source, scaled to the view; black until the first frame, with "VIDEO ERROR" while
// the source has failed since its last frame.
class TCameraView : public QWidget
{
    Q_OBJECT
public:
    explicit TCameraView(QWidget *parent = nullptr);
    ~TCameraView() override;

    // Not owned; null shows nothing.
    void SetSource(TCameraFrameSource *source);
    TCameraFrameSource *Source() const { return m_source; }
    int CameraNumber() const { return m_cameraNumber; }
    void SetCameraNumber(int number) { m_cameraNumber = number; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<TCameraFrameSource> m_source;
    int m_cameraNumber = 0;
};
