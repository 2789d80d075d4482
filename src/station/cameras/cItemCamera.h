#pragma once

#include "uItemDbBase.h"

#include <QString>

#include <iterator>

// One of the workstation's four cameras, kept in the settings file under CAMERAS/CAMERA_<n>/; Id is the camera
// number 1..4. Setters store a real change and raise the modified flag. The two type flags are views of CameraType:
// assigning either sets its type whatever the value assigned, and leaves the modified flag alone.
class TCamera : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE SetIsEnabled)
    Q_PROPERTY(int CameraType READ CameraType WRITE SetCameraType)
    Q_PROPERTY(int VideoSource READ VideoSource WRITE SetVideoSource)
    Q_PROPERTY(QString Url READ Url WRITE SetUrl)
    Q_PROPERTY(int VideoStandard READ VideoStandard WRITE SetVideoStandard)
    Q_PROPERTY(int VideoInput READ VideoInput WRITE SetVideoInput)
    Q_PROPERTY(int VideoRotation READ VideoRotation WRITE SetVideoRotation)
    Q_PROPERTY(int JpegQuality READ JpegQuality WRITE SetJpegQuality)
    Q_PROPERTY(int ConnectionTimeout READ ConnectionTimeout WRITE SetConnectionTimeout)
    Q_PROPERTY(int Fps READ Fps WRITE SetFps)
    Q_PROPERTY(int ReceiveTimeout READ ReceiveTimeout WRITE SetReceiveTimeout)
    Q_PROPERTY(int Brightness READ Brightness WRITE SetBrightness)
    Q_PROPERTY(int Saturation READ Saturation WRITE SetSaturation)
    Q_PROPERTY(int Contrast READ Contrast WRITE SetContrast)
    Q_PROPERTY(int ColorPalette READ ColorPalette WRITE SetColorPalette)
    Q_PROPERTY(QString Login READ Login WRITE SetLogin)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword)
    Q_PROPERTY(bool CameraTypeIsAnalog READ CameraTypeIsAnalog WRITE SetCameraTypeIsAnalog)
    Q_PROPERTY(bool CameraTypeIsIP READ CameraTypeIsIP WRITE SetCameraTypeIsIP)
    Q_PROPERTY(int VideoSize READ VideoSize WRITE SetVideoSize)
    Q_PROPERTY(int IdRtspTransport READ IdRtspTransport WRITE SetIdRtspTransport)
    Q_PROPERTY(QString GeneratedLink READ GeneratedLink)
public:
    static constexpr int TypeNone = 0;
    static constexpr int TypeAnalog = 1;
    static constexpr int TypeIP = 2;

    explicit TCamera(QObject *parent = nullptr);
    ~TCamera() override;

    // The base fields and every camera field.
    void Assign(const TCamera &source);

    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value) { Change(m_isEnabled, value); }
    int CameraType() const { return m_cameraType; }
    void SetCameraType(int value) { Change(m_cameraType, value); }
    int VideoSource() const { return m_videoSource; }
    void SetVideoSource(int value) { Change(m_videoSource, value); }
    QString Url() const { return m_url; }
    void SetUrl(const QString &value) { Change(m_url, value); }
    int VideoStandard() const { return m_videoStandard; }
    void SetVideoStandard(int value) { Change(m_videoStandard, value); }
    int VideoInput() const { return m_videoInput; }
    void SetVideoInput(int value) { Change(m_videoInput, value); }
    int VideoRotation() const { return m_videoRotation; }
    void SetVideoRotation(int value) { Change(m_videoRotation, value); }
    int JpegQuality() const { return m_jpegQuality; }
    void SetJpegQuality(int value) { Change(m_jpegQuality, value); }
    int ConnectionTimeout() const { return m_connectionTimeout; }
    void SetConnectionTimeout(int value) { Change(m_connectionTimeout, value); }
    int Fps() const { return m_fps; }
    void SetFps(int value) { Change(m_fps, value); }
    int ReceiveTimeout() const { return m_receiveTimeout; }
    void SetReceiveTimeout(int value) { Change(m_receiveTimeout, value); }
    int Brightness() const { return m_brightness; }
    void SetBrightness(int value) { Change(m_brightness, value); }
    int Saturation() const { return m_saturation; }
    void SetSaturation(int value) { Change(m_saturation, value); }
    int Contrast() const { return m_contrast; }
    void SetContrast(int value) { Change(m_contrast, value); }
    int ColorPalette() const { return m_colorPalette; }
    void SetColorPalette(int value) { Change(m_colorPalette, value); }
    QString Login() const { return m_login; }
    void SetLogin(const QString &value) { Change(m_login, value); }
    // Plain in memory; scrambled only in the settings file.
    QString Password() const { return m_password; }
    void SetPassword(const QString &value) { Change(m_password, value); }
    bool CameraTypeIsAnalog() const { return m_cameraType == TypeAnalog; }
    void SetCameraTypeIsAnalog(bool) { Change(m_cameraType, TypeAnalog); }
    bool CameraTypeIsIP() const { return m_cameraType == TypeIP; }
    void SetCameraTypeIsIP(bool) { Change(m_cameraType, TypeIP); }
    // For an IP camera the position in the manager's video size list (0 "device size"); for an analog camera the
    // index into the device's own sizes.
    int VideoSize() const { return m_videoSize; }
    void SetVideoSize(int value) { Change(m_videoSize, value); }
    // An index into RtspTransportNames: 0 none, 1 udp, 2 tcp, 3 http, 4 udp_multicast.
    static constexpr const char *RtspTransportNames[] = {"---", "udp", "tcp", "http", "udp_multicast"};
    static constexpr int RtspTransportCount = int(std::size(RtspTransportNames));
    int IdRtspTransport() const { return m_idRtspTransport; }
    void SetIdRtspTransport(int value) { Change(m_idRtspTransport, value); }

    // The stream address: Url, and for an rtsp URL the transport and frame rate options appended after ">" unless
    // the URL already holds them.
    QString GeneratedLink() const;

private:
    template <typename T> void Change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }

    bool m_isEnabled = false;
    int m_cameraType = TypeNone;
    int m_videoSource = -1;
    QString m_url;
    int m_videoStandard = -1;
    int m_videoInput = -1;
    int m_videoRotation = 0;
    int m_jpegQuality = 0;
    int m_connectionTimeout = 0;
    int m_fps = 0;
    int m_receiveTimeout = 0;
    int m_brightness = 0;
    int m_saturation = 0;
    int m_contrast = 0;
    int m_colorPalette = 0;
    QString m_login;
    QString m_password;
    int m_videoSize = -1;
    int m_idRtspTransport = 0;
};
