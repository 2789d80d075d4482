/*
 * Polls a camera for single pictures over HTTP. A frame timer starts a request whenever none is
 * pending, and the reply ends in exactly one of three ways: finished, timed out or aborted by a
 * stop. The pending reply is the shared state: the handlers act only on the reply it holds, so
 * clearing it first makes late signals harmless. A failed request does not end the polling; the
 * next tick tries again.
 */
#include "uCameraSourceHttp.h"

#include "uTimer.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// Zero and negative settings both fall back to ten seconds.
int Seconds(int value)
{
    return value > 0 ? value : 10;
}

} // namespace

TCameraSourceHttp::TCameraSourceHttp(const TCameraSourceSettings &settings, QObject *parent)
    : TCameraFrameSource(settings, parent)
    , m_network(new QNetworkAccessManager(this))
    , m_frameTimer(new TTimer(IntervalMs(), Clock(), this))
    , m_connectTimer(new TTimer(Seconds(settings.ConnectionTimeout) * 1000, Clock(), this))
    , m_receiveTimer(new TTimer(Seconds(settings.ReceiveTimeout) * 1000, Clock(), this))
{
    m_connectTimer->SetSingleShot(true);
    m_receiveTimer->SetSingleShot(true);
    connect(m_frameTimer, &TTimer::timeout, this, &TCameraSourceHttp::Tick);
    connect(m_connectTimer, &TTimer::timeout, this, [this] { TimedOut(QStringLiteral("connection")); });
    connect(m_receiveTimer, &TTimer::timeout, this, [this] { TimedOut(QStringLiteral("receive")); });
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this, &TCameraSourceHttp::Authenticate);
}

TCameraSourceHttp::~TCameraSourceHttp()
{
    AbortReply();
}

int TCameraSourceHttp::IntervalMs() const
{
    const int fps = Settings().Fps > 0 ? Settings().Fps : 2;
    // The division truncates, so 3 frames a second give 333 ms; a rate above 1000 would give 0 and
    // is raised to 1 ms.
    return qMax(1, 1000 / fps);
}

void TCameraSourceHttp::Start()
{
    if (IsRunning())
        return;
    const QUrl url(Settings().Link);
    if (!url.isValid() || url.host().isEmpty()) {
        DeliverFailure(QStringLiteral("invalid camera URL"));
        return;
    }
    SetRunning(true);
    m_frameTimer->Start();
    // The first picture is requested at once instead of after a full interval.
    Request();
}

void TCameraSourceHttp::Stop()
{
    SetRunning(false);
    m_frameTimer->Stop();
    AbortReply();
}

void TCameraSourceHttp::AbortReply()
{
    m_connectTimer->Stop();
    m_receiveTimer->Stop();
    if (QNetworkReply *reply = m_reply) {
        // The member is cleared and the signals are cut before abort(), because abort() emits
        // finished() and would otherwise report a deliberate stop as a network failure.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TCameraSourceHttp::Tick()
{
    // A camera slower than the interval loses ticks rather than piling up requests.
    if (IsRunning() && !m_reply)
        Request();
}

void TCameraSourceHttp::Request()
{
    QUrl url(Settings().Link);
    // Credentials go only to the authentication request, never with the URL.
    url.setUserInfo(QString());
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Zero turns off Qt's own transfer time-out, leaving the two timers here in charge.
    request.setTransferTimeout(0);
    m_authAnswered = false;
    ++m_requests;
    QNetworkReply *reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &TCameraSourceHttp::Finished);
    connect(reply, &QNetworkReply::metaDataChanged, m_connectTimer, &TTimer::Stop);
    connect(reply, &QNetworkReply::readyRead, m_connectTimer, &TTimer::Stop);
    // Both timers start together; headers or data stop only the connection timer, so a body that
    // stalls halfway still runs into the receive time-out.
    m_connectTimer->Restart();
    m_receiveTimer->Restart();
}

void TCameraSourceHttp::Authenticate(QNetworkReply *reply, QAuthenticator *authenticator)
{
    // Answer once: a second request for the same reply means the credentials were refused.
    if (reply != m_reply || m_authAnswered)
        return;
    if (Settings().Login.isEmpty() && Settings().Password.isEmpty())
        return;
    m_authAnswered = true;
    authenticator->setUser(Settings().Login);
    authenticator->setPassword(Settings().Password);
}

void TCameraSourceHttp::TimedOut(const QString &which)
{
    if (!m_reply)
        return;
    AbortReply();
    DeliverFailure(QStringLiteral("%1 time-out").arg(which));
}

void TCameraSourceHttp::Finished()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_reply)
        return;
    // Released before the result is examined, so that the next tick can send a request whatever
    // the outcome. The reply itself lives until control returns to the event loop, which keeps it
    // readable below.
    m_reply = nullptr;
    m_connectTimer->Stop();
    m_receiveTimer->Stop();
    reply->deleteLater();
    if (!IsRunning())
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        // The status is 0 when no HTTP answer arrived; the network error code is then reported
        // instead.
        DeliverFailure(status > 0 ? QStringLiteral("HTTP status %1").arg(status)
                                  : QStringLiteral("network error %1").arg(int(reply->error())));
        return;
    }
    QImage image;
    if (!image.loadFromData(reply->readAll())) {
        DeliverFailure(QStringLiteral("the answer holds no picture"));
        return;
    }
    DeliverFrame(image);
}
