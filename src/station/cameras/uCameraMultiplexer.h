#pragma once

#include <QList>
#include <QObject>

class TCameraFrameSource;
class TCameraSourceFed;

// Several analog cameras on the inputs of one capture device: the master source runs on the device, and the
// multiplexer switches the device's input round-robin to each slave's input, drops the first two frames after a
// switch (they may still show the previous input) and hands the next one to that slave. A device that refuses a
// switch stops the round: every slave fails with the reason, which is logged.
class TCameraMultiplexer : public QObject
{
    Q_OBJECT
public:
    static constexpr int DroppedFrames = 2;

    // The master is not owned.
    explicit TCameraMultiplexer(TCameraFrameSource *master, QObject *parent = nullptr);
    ~TCameraMultiplexer() override;

    // The slave shows the device's input (the camera's 0-based position); not owned.
    void AddSlave(int input, TCameraSourceFed *slave);
    int SlaveCount() const { return int(m_slaves.size()); }

    bool HasFailed() const { return m_failed; }
    QString ErrorText() const { return m_error; }
    // The slave whose turn it is, -1 before the first switch.
    int CurrentSlave() const { return m_current; }

signals:
    void failed(const QString &reason);

private:
    struct TSlave
    {
        int Input = 0;
        TCameraSourceFed *Source = nullptr;
    };

    void MasterFrame();
    bool SwitchTo(int slave);
    void Fail(const QString &reason);

    TCameraFrameSource *m_master;
    QList<TSlave> m_slaves;
    int m_current = -1;
    int m_drop = 0;
    bool m_failed = false;
    QString m_error;
};
