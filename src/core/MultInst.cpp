#include "MultInst.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <memory>

const QString ApplicationIdentifier = QStringLiteral("{EE9CC063-AB6B-4FDD-955F-3815D1E44610}");

namespace {

// How long a later start tries to reach the running instance, which may be between taking its lock and listening.
constexpr int ForwardTimeoutMs = 1000;

QString RuntimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

} // namespace

TMultInst::TMultInst(const QString &identifier, QObject *parent)
    : QObject(parent)
    , m_identifier(identifier)
{}

TMultInst::~TMultInst()
{
    // Closing the server removes its socket file; the lock file goes with the lock.
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

QString TMultInst::LockFileName() const
{
    return RuntimeFolder() + m_identifier + QStringLiteral(".lock");
}

QString TMultInst::ServerName() const
{
    return RuntimeFolder() + m_identifier + QStringLiteral("_CmdLine");
}

bool TMultInst::CheckRunningInstance(const QStringList &arguments)
{
    if (!CreateInstanceLock()) {
        ForwardCommandLine(arguments);
        return false;
    }
    m_isFirst = true;
    ListenForLaterStarts();
    return true;
}

bool TMultInst::CreateInstanceLock()
{
    m_lock = std::make_unique<QLockFile>(LockFileName());
    // Age never makes the lock stale; a lock whose process is gone is taken over at once.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError)
        return false;
    // The lock cannot be made at all: run without being found by later starts.
    m_errorFlags |= ErrorLock;
    m_lock.reset();
    return true;
}

void TMultInst::ListenForLaterStarts()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the lock holder gets here, so a socket file left by a killed instance is stale.
    QLocalServer::removeServer(ServerName());
    if (!m_server->listen(ServerName())) {
        m_errorFlags |= ErrorChannel;
        delete m_server;
        m_server = nullptr;
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &TMultInst::AcceptConnection);
}

void TMultInst::ForwardCommandLine(const QStringList &arguments)
{
    const QByteArray block = EncodeCommandLine(arguments);
    QLocalSocket socket;
    const QDeadlineTimer deadline(ForwardTimeoutMs);
    for (;;) {
        socket.connectToServer(ServerName(), QIODevice::WriteOnly);
        if (socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return; // nobody listens: the running instance is not told, and this start ends all the same
        QThread::msleep(20);
    }
    socket.write(block);
    socket.waitForBytesWritten(int(qMax<qint64>(0, deadline.remainingTime())));
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(qMax<qint64>(0, deadline.remainingTime())));
}

void TMultInst::AcceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        socket->setReadBufferSize(BlockSize);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ConnectionRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { ConnectionRead(socket); });
        ConnectionRead(socket);
    }
}

void TMultInst::ConnectionRead(QLocalSocket *socket)
{
    if (socket->property("done").toBool())
        return;
    QByteArray block = socket->property("block").toByteArray();
    block += socket->read(BlockSize - block.size());
    bool complete = block.size() >= BlockSize || socket->state() != QLocalSocket::ConnectedState;
    for (qsizetype i = 0; !complete && i + 1 < block.size(); i += 2)
        complete = block.at(i) == 0 && block.at(i + 1) == 0;
    if (!complete) {
        socket->setProperty("block", block);
        return;
    }
    socket->setProperty("done", true);
    socket->setProperty("block", QVariant());
    // Whatever else the peer sends is not read.
    socket->abort();
    socket->deleteLater();
    SingleInstanceSignal(block);
}

void TMultInst::SingleInstanceSignal(const QByteArray &block)
{
    m_block = block;
    RaiseMainWindow();
    if (Callback)
        Callback(CommandLine());
    emit InstanceSignalled();
}

void TMultInst::RaiseMainWindow()
{
    QWidget *window = m_mainWindow.data();
    // A main window that is not shown yet (the splash is still running) stays hidden.
    if (!window || !window->isVisible())
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

QString TMultInst::CommandLine() const
{
    return DecodeCommandLine(m_block);
}

QByteArray TMultInst::EncodeCommandLine(const QStringList &arguments)
{
    QString text;
    for (const QString &argument : arguments)
        text += argument + QStringLiteral("\r\n");
    // Room for the null character; a surrogate pair is never split.
    const qsizetype maxUnits = BlockSize / 2 - 1;
    if (text.size() > maxUnits) {
        text.truncate(maxUnits);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    QByteArray block;
    block.reserve((text.size() + 1) * 2);
    for (const QChar c : std::as_const(text)) {
        block.append(char(c.unicode() & 0xFF));
        block.append(char(c.unicode() >> 8));
    }
    block.append(2, '\0');
    return block;
}

QString TMultInst::DecodeCommandLine(const QByteArray &block)
{
    QString text;
    const qsizetype size = qMin<qsizetype>(block.size(), BlockSize) & ~qsizetype(1);
    for (qsizetype i = 0; i < size; i += 2) {
        const char16_t unit = char16_t(uchar(block.at(i)) | (uchar(block.at(i + 1)) << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}
