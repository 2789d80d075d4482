#pragma once

#include <QPointer>

class TCameraFrameSource;
class TCameraView;

// One camera picture of the camera window: the camera's number (1..4, its position in the camera list), its frame
// source and its view. The grabber owns both.
class TCameraGrabber
{
public:
    TCameraGrabber(int cameraNumber, TCameraFrameSource *source, TCameraView *view);
    ~TCameraGrabber();
    TCameraGrabber(const TCameraGrabber &) = delete;
    TCameraGrabber &operator=(const TCameraGrabber &) = delete;

    int CameraNumber() const { return m_cameraNumber; }
    TCameraFrameSource *Source() const { return m_source; }
    TCameraView *View() const { return m_view; }

private:
    int m_cameraNumber;
    TCameraFrameSource *m_source;
    QPointer<TCameraView> m_view;
};
