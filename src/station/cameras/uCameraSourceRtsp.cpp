/*
 * Plays a network stream with a media player whose video sink hands over the frames. The link is
 * first split into a URL and its options, then the credentials are added, and only after the
 * signals are connected does playback begin. Frames pass a rate limiter on their way to the base
 * class. The player and sink exist only between start and stop.
 */
#include "uCameraSourceRtsp.h"

#include "uClock.h"

#include <QMediaPlayer>
#include <QVideoSink>

TCameraSourceRtsp::TCameraSourceRtsp(const TCameraSourceSettings &settings, QObject *parent)
    : TCameraFrameSource(settings, parent)
{}

TCameraSourceRtsp::~TCameraSourceRtsp()
{
    Stop();
}

// Options are read left to right and the last one of a kind wins; unknown names and values are
// ignored. A link ending in ">rtsp_transport=tcp>maxframerate=5" yields the scheme rtspt and the
// rate 5.
QUrl TCameraSourceRtsp::StreamUrl(const QString &link, int *maxFrameRate)
{
    const QStringList parts = link.split(u'>');
    QUrl url(parts.value(0).trimmed());
    int rate = 0;
    for (int i = 1; i < parts.size(); ++i) {
        const QString option = parts[i].trimmed();
        const QString name = option.section(u'=', 0, 0).trimmed().toLower();
        const QString value = option.section(u'=', 1).trimmed().toLower();
        if (name == QLatin1String("rtsp_transport")) {
            if (value == QLatin1String("udp") || value == QLatin1String("udp_multicast"))
                url.setScheme(QStringLiteral("rtspu"));
            else if (value == QLatin1String("tcp"))
                url.setScheme(QStringLiteral("rtspt"));
            else if (value == QLatin1String("http"))
                url.setScheme(QStringLiteral("rtsph"));
        } else if (name == QLatin1String("maxframerate")) {
            // Text that is no number converts to 0 and negative values are raised to 0, both
            // meaning no limit.
            rate = qMax(0, value.toInt());
        }
    }
    if (maxFrameRate)
        *maxFrameRate = rate;
    return url;
}

void TCameraSourceRtsp::Start()
{
    if (IsRunning())
        return;
    QUrl url = StreamUrl(Settings().Link, &m_maxFrameRate);
    if (!url.isValid() || url.host().isEmpty()) {
        DeliverFailure(QStringLiteral("invalid camera URL"));
        return;
    }
    if (!Settings().Login.isEmpty() || !Settings().Password.isEmpty()) {
        url.setUserName(Settings().Login);
        url.setPassword(Settings().Password);
    }
    m_player = new QMediaPlayer(this);
    m_sink = new QVideoSink(this);
    m_player->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (!frame.isValid())
            return;
        const qint64 now = Clock()->ElapsedMs();
        // At a limit of 5 the gap is 200 ms: a frame 150 ms after the last delivered one is
        // dropped, one at 200 ms passes. Dropped frames do not move the reference time, and -1
        // lets the very first frame through.
        if (m_maxFrameRate > 0 && m_lastFrameMs >= 0 && now - m_lastFrameMs < 1000 / m_maxFrameRate)
            return;
        m_lastFrameMs = now;
        DeliverFrame(frame);
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &) {
        // The player's text may quote the URL with its credentials: only the code is reported.
        DeliverFailure(QStringLiteral("stream error %1").arg(int(error)));
    });
    SetRunning(true);
    m_player->setSource(url);
    m_player->play();
}

void TCameraSourceRtsp::Stop()
{
    SetRunning(false);
    if (m_player) {
        m_player->stop();
        // Deletion is deferred, so the connections are cut now to keep late signals from reaching
        // a stopped source.
        m_player->disconnect(this);
        m_sink->disconnect(this);
        m_player->deleteLater();
        m_sink->deleteLater();
        m_player = nullptr;
        m_sink = nullptr;
    }
}
