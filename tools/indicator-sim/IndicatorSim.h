#pragma once

#include "SimIndicator.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class PtyPair;
class QTcpServer;
class QTcpSocket;
class TClock;
class TTimer;

// One simulated indicator on a line: a model (what it answers and streams) on a new pseudo-terminal or a TCP port,
// with the faults an operator provokes by command: silence, a garbled frame, frames split over two writes. A
// print-mode model sends one printout per "print" command.
// Over TCP one client is served; a new connection takes the place of the old one.
class TIndicatorSim : public QObject
{
    Q_OBJECT
public:
    explicit TIndicatorSim(std::unique_ptr<TSimIndicator> model, TClock *clock = nullptr, QObject *parent = nullptr);
    ~TIndicatorSim() override;

    // The model of a type of SimModels(); null and a reason when the type is unknown or lacks the transport.
    static std::unique_ptr<TIndicatorSim> Create(int typeId, bool tcp, QString *error, TClock *clock = nullptr,
                                                 QObject *parent = nullptr);

    // Opens a new pseudo-terminal; SlavePath() is what a driver opens. A link path, when given, is made a symbolic
    // link to it (an old link there is replaced) and removed again when the simulator ends.
    bool OpenPty(const QString &linkPath, QString *error);
    QString SlavePath() const;
    PtyPair *Pty() const { return m_pty; }

    // Listens on the address and port (0: the system picks one); TcpPort() tells which.
    bool ListenTcp(const QHostAddress &address, quint16 port, QString *error);
    quint16 TcpPort() const;
    bool HasClient() const { return !m_client.isNull(); }

    TSimIndicator &Model() { return *m_model; }

    // Streaming period of a continuous model, in ms.
    void SetRateMs(int ms);
    // The pause between the two writes of a split frame, in ms.
    void SetSplitMs(int ms);

    bool IsSilent() const { return m_silent; }
    void SetSilent(bool silent);
    bool IsSplit() const { return m_split; }
    void SetSplit(bool split) { m_split = split; }
    // The next frame goes out garbled: its middle third is overwritten, the length stays.
    void GarbleNextFrame() { m_garbleNext = true; }

    // Runs one operator command (see Help()); returns the line to show. *quit is set by "q".
    QString Command(const QString &line, bool *quit = nullptr);
    static QString Help();
    QString StateText() const;

    // Drops the line: the pseudo-terminal's master side or the TCP client.
    void DropLine();

signals:
    // Bytes that arrived from the driver, in their batch.
    void requestReceived(const QByteArray &bytes);
    // A frame handed to the line (whole, before it may be split).
    void frameSent(const QByteArray &frame);

private:
    void OnReceived(const QByteArray &bytes);
    void OnStreamTick();
    void OnSplitTick();
    void OnNewConnection();
    void Send(const QByteArray &frame);
    void WriteLine(const QByteArray &bytes);

    std::unique_ptr<TSimIndicator> m_model;
    TClock *m_clock;
    PtyPair *m_pty = nullptr;
    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_client;
    TTimer *m_streamTimer;
    TTimer *m_splitTimer;
    QList<QByteArray> m_queue; // second halves of split frames and what follows them, in order
    bool m_silent = false;
    bool m_split = false;
    bool m_garbleNext = false;
};
