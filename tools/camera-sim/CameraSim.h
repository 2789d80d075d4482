#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class QTcpServer;
class QTcpSocket;

// An IP camera on a loopback port: GET /snapshot.jpg answers a JPEG of colour bars, a block that moves with every
// picture served and the time. With a user set, requests must carry HTTP basic credentials (401 otherwise). The
// mode decides the answer: ok, stall (never answers), error (HTTP 500) or garbage (200 with bytes that are no
// picture).
class TCameraSimServer : public QObject
{
    Q_OBJECT
public:
    enum class TMode
    {
        Ok,
        Stall,
        Error,
        Garbage,
    };

    explicit TCameraSimServer(QObject *parent = nullptr);
    ~TCameraSimServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool Listen(quint16 port = 0);
    quint16 Port() const;
    QString SnapshotUrl() const;

    void SetSize(const QSize &size) { m_size = size; }
    QSize Size() const { return m_size; }
    void SetCredentials(const QString &user, const QString &password);
    void SetMode(TMode mode) { m_mode = mode; }
    TMode Mode() const { return m_mode; }
    // "ok", "stall", "error" or "garbage"; false for anything else.
    bool Command(const QString &command);

    // Pictures served, requests refused for their credentials, requests received.
    int Served() const { return m_served; }
    int Refused() const { return m_refused; }
    int Requests() const { return m_requests; }

    // The picture the next request would get.
    QImage Picture() const;

private:
    void NewConnection();
    void ReadRequest(QTcpSocket *socket);
    void Answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &type, const QByteArray &body,
                const QByteArray &extraHeaders = QByteArray());

    QTcpServer *m_server;
    QSize m_size{640, 480};
    QString m_user;
    QString m_password;
    TMode m_mode = TMode::Ok;
    int m_served = 0;
    int m_refused = 0;
    int m_requests = 0;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
