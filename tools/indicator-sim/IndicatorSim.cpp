/*
 * Plays a weighing indicator on a pseudo-terminal or a TCP port. Bytes from the line pass through
 * OnReceived to the model, and its answers leave through Send; for a continuous model a timer
 * feeds Send as well. Send garbles a frame if asked, announces it, and writes it at once or queues
 * its parts for the split timer, so the parts keep their order. Command changes the model's scale
 * and the fault switches that later frames reflect. OpenPty or ListenTcp has to succeed first, as
 * WriteLine drops bytes while there is no line.
 */
#include "IndicatorSim.h"

#include "PtyPair.h"
#include "uClock.h"
#include "uTimer.h"

#include <QLocale>
#include <QTcpServer>
#include <QTcpSocket>

#include <cmath>

// Takes over the model, which must not be null. Both timers are built from m_clock, so that member
// has to stay declared before them. A null clock means the default one.
TIndicatorSim::TIndicatorSim(std::unique_ptr<TSimIndicator> model, TClock *clock, QObject *parent)
    : QObject(parent)
    , m_model(std::move(model))
    , m_clock(clock ? clock : TClock::Default())
    , m_streamTimer(new TTimer(100, m_clock, this))
    , m_splitTimer(new TTimer(50, m_clock, this))
{
    m_splitTimer->SetSingleShot(true);
    connect(m_streamTimer, &TTimer::timeout, this, &TIndicatorSim::OnStreamTick);
    connect(m_splitTimer, &TTimer::timeout, this, &TIndicatorSim::OnSplitTick);
    // Other models leave the timer stopped and send only answers or, in print mode, a frame on the
    // print command.
    if (m_model->IsContinuous())
        m_streamTimer->Start();
}

TIndicatorSim::~TIndicatorSim()
{
    // Closed here, while the members its handlers use still exist, and not later when QObject
    // deletes its children.
    if (m_client)
        m_client->abort();
}

std::unique_ptr<TIndicatorSim> TIndicatorSim::Create(int typeId, bool tcp, QString *error, TClock *clock,
                                                     QObject *parent)
{
    const TSimModelRow *row = FindSimModel(typeId);
    if (!row) {
        *error = QStringLiteral("type %1 is not simulated").arg(typeId);
        return nullptr;
    }
    // The row says which transports the type has. *error is written only on a refusal, and nothing
    // has been built by then.
    if (tcp ? !row->Tcp : !row->Serial) {
        *error = QStringLiteral("type %1 (%2) has no %3 transport")
                     .arg(typeId)
                     .arg(QLatin1String(row->Name), tcp ? QStringLiteral("TCP") : QStringLiteral("serial"));
        return nullptr;
    }
    return std::make_unique<TIndicatorSim>(row->Create(), clock, parent);
}

bool TIndicatorSim::OpenPty(const QString &linkPath, QString *error)
{
    auto *pty = new PtyPair(this);
    // An empty linkPath means no link is wanted. m_pty is set only after every step has worked, so
    // a failure leaves the simulator without a half-open line.
    if (!pty->isOpen() || (!linkPath.isEmpty() && !pty->linkSlave(linkPath))) {
        *error = pty->errorString();
        delete pty;
        return false;
    }
    m_pty = pty;
    connect(m_pty, &PtyPair::received, this, [this](const QByteArray &bytes) {
        m_pty->takeReceived();
        OnReceived(bytes);
    });
    return true;
}

QString TIndicatorSim::SlavePath() const
{
    return m_pty ? m_pty->slavePath() : QString();
}

bool TIndicatorSim::ListenTcp(const QHostAddress &address, quint16 port, QString *error)
{
    auto *server = new QTcpServer(this);
    // Port 0 lets the system choose a free port, which TcpPort then reports.
    if (!server->listen(address, port)) {
        *error = server->errorString();
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QTcpServer::newConnection, this, &TIndicatorSim::OnNewConnection);
    return true;
}

quint16 TIndicatorSim::TcpPort() const
{
    return m_server ? m_server->serverPort() : 0;
}

void TIndicatorSim::OnNewConnection()
{
    // There is one client at a time and the newest wins. The model's input is reset in between, so
    // half a request from the old client cannot join the first bytes of the new one.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (m_client)
            m_client->abort();
        m_model->ResetInput();
        m_client = socket;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray bytes = socket->readAll();
            if (socket == m_client)
                OnReceived(bytes);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TIndicatorSim::SetRateMs(int ms)
{
    m_streamTimer->SetInterval(qMax(1, ms));
}

void TIndicatorSim::SetSplitMs(int ms)
{
    m_splitTimer->SetInterval(qMax(0, ms));
}

void TIndicatorSim::SetSilent(bool silent)
{
    // Bytes do not reach the model during silence, so a request begun before it must not be
    // completed by bytes that come after it.
    m_silent = silent;
    m_model->ResetInput();
}

void TIndicatorSim::OnReceived(const QByteArray &bytes)
{
    // Emitted during silence too, so a listener still sees what was asked.
    emit requestReceived(bytes);
    if (m_silent)
        return;
    for (const QByteArray &answer : m_model->Receive(bytes))
        Send(answer);
}

void TIndicatorSim::OnStreamTick()
{
    if (m_silent)
        return;
    // Fetched first because its size sets the limit: with frames of 18 bytes, 36 unread bytes
    // cause a flush. The empty queue is required so that the first half of a split frame is not
    // thrown away before its second half.
    const QByteArray frame = m_model->StreamFrame();
    // Nobody reads the pseudo-terminal: do not let a reader that comes later find a backlog of old frames.
    if (m_pty && m_queue.isEmpty() && m_pty->pendingOnSlave() >= 2 * frame.size())
        m_pty->flushSlaveInput();
    Send(frame);
}

void TIndicatorSim::Send(const QByteArray &whole)
{
    if (whole.isEmpty())
        return;
    QByteArray frame = whole;
    if (m_garbleNext) {
        m_garbleNext = false;
        // Only the middle is overwritten, so the start and end of the frame survive. With 10
        // bytes, third is 3 and bytes 3 to 6 become '#'. A frame of one or two bytes is
        // overwritten whole.
        const qsizetype third = frame.size() / 3;
        for (qsizetype i = third; i < frame.size() - third; ++i)
            frame[i] = '#';
    }
    emit frameSent(frame);

    QList<QByteArray> parts;
    if (m_split && frame.size() > 1) {
        // An odd length puts the extra byte in the second part: 9 bytes become 4 and 5.
        const qsizetype half = frame.size() / 2;
        parts = {frame.left(half), frame.mid(half)};
    } else {
        parts = {frame};
    }
    // Written directly only when nothing is waiting, or a new frame would overtake the rest of an
    // earlier one. Two split frames sent together at the default 50 ms go out as four parts at
    // about 0, 50, 100 and 150 ms.
    if (m_queue.isEmpty() && !m_splitTimer->Enabled()) {
        WriteLine(parts.takeFirst());
        if (!parts.isEmpty()) {
            m_queue = parts;
            m_splitTimer->Restart();
        }
    } else {
        m_queue += parts;
    }
}

void TIndicatorSim::OnSplitTick()
{
    if (m_queue.isEmpty())
        return;
    WriteLine(m_queue.takeFirst());
    if (!m_queue.isEmpty())
        m_splitTimer->Restart();
}

void TIndicatorSim::WriteLine(const QByteArray &bytes)
{
    if (m_pty)
        m_pty->write(bytes);
    else if (m_client && m_client->state() == QAbstractSocket::ConnectedState)
        m_client->write(bytes);
}

// The TCP server goes on listening, so a client can connect again. disconnectFromHost first lets
// waiting bytes go out, which abort would discard.
void TIndicatorSim::DropLine()
{
    if (m_pty)
        m_pty->closeMaster();
    if (m_client)
        m_client->disconnectFromHost();
}

QString TIndicatorSim::Help()
{
    return QStringLiteral(
        "commands: w <weight>  z zero  t tare  m motion  o overload  e error  s silence  "
        "g garble next frame  split split frames  print PRINT key (print-mode types)  p state  q quit");
}

QString TIndicatorSim::StateText() const
{
    const TSimScale &s = m_model->Scale();
    auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    // A weight the frames cannot hold is shown as an overload, as the indicator's display does.
    const bool beyond = m_model->IsBeyondDisplay();
    // The display limit is named only when the weight alone causes the overload, not when the o
    // command has switched it on.
    const QString overload = beyond && !s.Overload ? QStringLiteral("on (beyond the display's %1)")
                                                         .arg(m_model->DisplayMax(), 0, 'f', qBound(0, s.Decimals, 4))
                                                   : onOff(s.Overload || beyond);
    return QStringLiteral("gross %1 net %2 tare %3 motion %4 overload %5 error %6 silence %7 split %8")
        .arg(s.Gross())
        .arg(s.Net())
        .arg(s.Tare)
        .arg(onOff(s.Motion), overload, onOff(s.Error), onOff(m_silent), onOff(m_split));
}

QString TIndicatorSim::Command(const QString &line, bool *quit)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString word = words.first().toLower();
    TSimScale &scale = m_model->Scale();
    auto onOff = [](const char *what, bool on) {
        return QStringLiteral("%1 %2").arg(QLatin1String(what), on ? QStringLiteral("on") : QStringLiteral("off"));
    };

    if (word == QLatin1String("w")) {
        bool ok = false;
        const double value =
            words.size() == 2 ? QLocale::c().toDouble(QString(words[1]).replace(QLatin1Char(','), '.'), &ok) : 0;
        if (!ok || !std::isfinite(value))
            return QStringLiteral("usage: w <weight>, for example w 12.5");
        // The typed weight counts from the current zero: with a ZeroOffset of 2, "w 12.5" stores a
        // Load of 14.5.
        scale.Load = value + scale.ZeroOffset;
        return StateText();
    }
    // Only w takes a value. "z 5" is refused here instead of being carried out with the 5 ignored.
    if (words.size() != 1)
        return QStringLiteral("unknown command; ") + Help();
    if (word == QLatin1String("z")) {
        scale.Zero();
        return StateText();
    }
    if (word == QLatin1String("t")) {
        scale.TakeTare();
        return StateText();
    }
    if (word == QLatin1String("m"))
        return onOff("motion", scale.Motion = !scale.Motion);
    if (word == QLatin1String("o"))
        return onOff("overload", scale.Overload = !scale.Overload);
    if (word == QLatin1String("e"))
        return onOff("error", scale.Error = !scale.Error);
    if (word == QLatin1String("s")) {
        SetSilent(!m_silent);
        return onOff("silence", m_silent);
    }
    if (word == QLatin1String("g")) {
        GarbleNextFrame();
        return QStringLiteral("next frame garbled");
    }
    if (word == QLatin1String("split")) {
        m_split = !m_split;
        return onOff("split", m_split);
    }
    if (word == QLatin1String("print")) {
        if (!m_model->IsPrintMode())
            return QStringLiteral("this indicator sends without a PRINT key");
        if (m_silent)
            return QStringLiteral("silence on: nothing printed");
        // Goes through Send like any other frame, so a pending garble and the split setting apply
        // to it.
        Send(m_model->StreamFrame());
        return QStringLiteral("printed");
    }
    if (word == QLatin1String("p"))
        return StateText();
    if (word == QLatin1String("q") || word == QLatin1String("quit")) {
        // The caller may pass null when it does not care about quitting; the answer is the same.
        if (quit)
            *quit = true;
        return QStringLiteral("bye");
    }
    if (word == QLatin1String("?") || word == QLatin1String("help") || word == QLatin1String("h"))
        return Help();
    return QStringLiteral("unknown command; ") + Help();
}
