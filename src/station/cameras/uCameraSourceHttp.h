#pragma once

#include "uCameraFrameSource.h"

#include <QPointer>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;
class TTimer;

// An IP camera that serves one picture per request over http(s). One request at a time, Fps a second (2 when not
// set). Login and password answer the server's first authentication request of each reply and never go into the
// URL. The connection time-out runs until the first bytes arrive, the receive time-out over the whole request, in
// seconds (10 when not set). A non-2xx answer, a body that is no picture or a time-out is a failed frame.
class TCameraSourceHttp : public TCameraFrameSource
{
    Q_OBJECT
public:
    explicit TCameraSourceHttp(const TCameraSourceSettings &settings, QObject *parent = nullptr);
    ~TCameraSourceHttp() override;

    void Start() override;
    void Stop() override;

    int IntervalMs() const;
    // Number of requests sent; for tests.
    int RequestCount() const { return m_requests; }

private:
    void Tick();
    void Request();
    void Finished();
    void Authenticate(QNetworkReply *reply, QAuthenticator *authenticator);
    void TimedOut(const QString &which);
    void AbortReply();

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    TTimer *m_frameTimer;
    TTimer *m_connectTimer;
    TTimer *m_receiveTimer;
    bool m_authAnswered = false;
    int m_requests = 0;
};
