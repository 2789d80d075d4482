/*
 * Copies a camera field by field and builds the stream address handed to the player side from the
 * URL and its options. Both work on the stored fields directly, without the setters.
 */
#include "cItemCamera.h"

TCamera::TCamera(QObject *parent)
    : TItemDBBase(parent)
{}

TCamera::~TCamera() = default;

void TCamera::Assign(const TCamera &source)
{
    TItemDBBase::Assign(source);
    m_isEnabled = source.m_isEnabled;
    m_cameraType = source.m_cameraType;
    m_videoSource = source.m_videoSource;
    m_url = source.m_url;
    m_videoStandard = source.m_videoStandard;
    m_videoInput = source.m_videoInput;
    m_videoRotation = source.m_videoRotation;
    m_jpegQuality = source.m_jpegQuality;
    m_connectionTimeout = source.m_connectionTimeout;
    m_fps = source.m_fps;
    m_receiveTimeout = source.m_receiveTimeout;
    m_brightness = source.m_brightness;
    m_saturation = source.m_saturation;
    m_contrast = source.m_contrast;
    m_colorPalette = source.m_colorPalette;
    m_login = source.m_login;
    m_password = source.m_password;
    m_videoSize = source.m_videoSize;
    m_idRtspTransport = source.m_idRtspTransport;
    // Comes last: the fields above bypass Change, and the copy must end with the source's own
    // flag.
    SetIsModified(source.IsModified());
}

QString TCamera::GeneratedLink() const
{
    QString link = m_url;
    const QString lower = m_url.toLower();
    // Other schemes take no options, so their URL is returned unchanged.
    if (!lower.startsWith(QLatin1String("rtsp")))
        return link;
    if (!lower.contains(QLatin1String("rtsp_transport"))) {
        // Index 0 and anything past the name table add nothing. Transport 2 with 10 frames per
        // second appends ">rtsp_transport=tcp>maxframerate=10".
        if (m_idRtspTransport >= 1 && m_idRtspTransport < RtspTransportCount)
            link += QStringLiteral(">rtsp_transport=") + QLatin1String(RtspTransportNames[m_idRtspTransport]);
    }
    if (!lower.contains(QLatin1String("maxframerate")) && m_fps > 0)
        link += QStringLiteral(">maxframerate=") + QString::number(m_fps);
    return link;
}
