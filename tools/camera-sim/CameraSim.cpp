/*
 * Serves camera snapshots over HTTP from the Qt event loop, without threads. A connection gets its
 * own receive buffer, which fills until a complete request head is there. The request then passes
 * path, credentials and mode in that order, and the first of them that settles it sends the reply
 * or, in stall mode, keeps quiet. Otherwise a picture is drawn and encoded in memory; the count of
 * pictures served also places the moving block. Sending a reply closes the connection.
 */
#include "CameraSim.h"

#include "uClock.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>

TCameraSimServer::TCameraSimServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TCameraSimServer::NewConnection);
}

TCameraSimServer::~TCameraSimServer() = default;

bool TCameraSimServer::Listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 TCameraSimServer::Port() const
{
    return m_server->serverPort();
}

QString TCameraSimServer::SnapshotUrl() const
{
    // QTcpServer reports port 0 until it listens, so the URL is usable only after Listen() has
    // succeeded.
    return QStringLiteral("http://127.0.0.1:%1/snapshot.jpg").arg(Port());
}

void TCameraSimServer::SetCredentials(const QString &user, const QString &password)
{
    // An empty user switches the credential check off, whatever the password.
    m_user = user;
    m_password = password;
}

bool TCameraSimServer::Command(const QString &command)
{
    // Upper case and outer blanks are accepted; an unknown word leaves the mode as it was.
    const QString c = command.trimmed().toLower();
    if (c == QLatin1String("ok"))
        m_mode = TMode::Ok;
    else if (c == QLatin1String("stall"))
        m_mode = TMode::Stall;
    else if (c == QLatin1String("error"))
        m_mode = TMode::Error;
    else if (c == QLatin1String("garbage"))
        m_mode = TMode::Garbage;
    else
        return false;
    return true;
}

QImage TCameraSimServer::Picture() const
{
    QImage image(m_size, QImage::Format_RGB32);
    QPainter painter(&image);
    const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
    const int w = m_size.width();
    const int h = m_size.height();
    // Widths are differences of rounded edges, so the bars meet without gaps and end exactly at w:
    // a width of 20 gives 2, 3, 2, 3 and so on.
    for (int i = 0; i < 8; ++i)
        painter.fillRect(QRect(i * w / 8, 0, (i + 1) * w / 8 - i * w / 8, h), bars[i]);
    // The block crosses the picture in 40 steps, one per picture served.
    const int block = qMax(8, h / 6);
    // Step 0 touches the left edge and step 39 the right one: at 640x480 the block is 80 wide and
    // x runs from 0 to 560.
    const int x = (m_served % 40) * (w - block) / 39;
    painter.fillRect(QRect(x, h / 2 - block / 2, block, block), QColor(40, 40, 40));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(qMax(10, h / 12));
    painter.setFont(font);
    const QRect textBox(0, h - h / 6, w, h / 6);
    painter.fillRect(textBox, QColor(0, 0, 0, 160));
    painter.drawText(textBox, Qt::AlignCenter,
                     TClock::Default()->Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    return image;
}

void TCameraSimServer::NewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        // The socket is still emitting this signal, hence deleteLater(). Its buffer goes too, so
        // no entry stays under a dead pointer.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void TCameraSimServer::ReadRequest(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    // A head may arrive in pieces, so wait for its blank line, up to 16384 bytes. Nothing may
    // touch buffer after abort(), which can remove the entry it refers to.
    if (end < 0) {
        if (buffer.size() > 16384)
            socket->abort();
        return;
    }
    const QByteArray head = buffer.left(end);
    buffer.remove(0, end + 4);
    // Complete heads count here even when they end in 404, 401 or a stall.
    ++m_requests;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray path = requestLine.value(1);
    if (requestLine.value(0) != "GET" || (path != "/snapshot.jpg" && !path.startsWith("/snapshot.jpg?"))) {
        Answer(socket, "404 Not Found", "text/plain", "not found\n");
        return;
    }
    if (!m_user.isEmpty()) {
        QByteArray authorization;
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("authorization:"))
                authorization = line.mid(int(qstrlen("authorization:"))).trimmed();
        }
        // User "a" with password "b" must send "Basic YTpi", the base64 form of "a:b".
        const QByteArray expected = "Basic " + (m_user + QLatin1Char(':') + m_password).toUtf8().toBase64();
        if (authorization != expected) {
            ++m_refused;
            Answer(socket, "401 Unauthorized", "text/plain", "unauthorized\n",
                   "WWW-Authenticate: Basic realm=\"camera\", charset=\"UTF-8\"\r\n");
            return;
        }
    }
    switch (m_mode) {
    case TMode::Stall:
        // The socket stays open and silent until the client gives up; its disconnect then frees
        // the buffer.
        return;
    case TMode::Error:
        Answer(socket, "500 Internal Server Error", "text/plain", "error\n");
        return;
    case TMode::Garbage:
        // Type and length are those of a proper reply, so the client fails only when it decodes
        // the body.
        Answer(socket, "200 OK", "image/jpeg", QByteArray(2048, '\x5a'));
        return;
    case TMode::Ok:
        break;
    }
    QByteArray jpeg;
    QBuffer device(&jpeg);
    device.open(QIODevice::WriteOnly);
    QImageWriter writer(&device, "jpeg");
    writer.setQuality(80);
    writer.write(Picture());
    ++m_served;
    Answer(socket, "200 OK", "image/jpeg", jpeg);
}

void TCameraSimServer::Answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &type,
                              const QByteArray &body, const QByteArray &extraHeaders)
{
    // extraHeaders goes in unchanged between two header lines, so a header passed there must bring
    // its own line end.
    QByteArray answer = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                        "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders +
                        "Connection: close\r\n\r\n" + body;
    socket->write(answer);
    // Qt sends the pending bytes before it closes the connection.
    socket->disconnectFromHost();
}
