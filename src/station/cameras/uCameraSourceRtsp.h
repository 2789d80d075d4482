#pragma once

#include "uCameraFrameSource.h"

#include <QUrl>

class QMediaPlayer;
class QVideoSink;

// An IP camera streaming over RTSP, played into a video sink. The generated link's ">" options choose the transport
// (the URL scheme rtspu, rtspt or rtsph) and a maximum frame rate (frames in between are dropped). The login and
// password become the user info of the URL handed to the player only.
class TCameraSourceRtsp : public TCameraFrameSource
{
    Q_OBJECT
public:
    explicit TCameraSourceRtsp(const TCameraSourceSettings &settings, QObject *parent = nullptr);
    ~TCameraSourceRtsp() override;

    void Start() override;
    void Stop() override;

    // The player's URL and the frame rate limit (0 none) of a generated link; credentials not included.
    static QUrl StreamUrl(const QString &link, int *maxFrameRate = nullptr);

private:
    QMediaPlayer *m_player = nullptr;
    QVideoSink *m_sink = nullptr;
    int m_maxFrameRate = 0;
    qint64 m_lastFrameMs = -1;
};
