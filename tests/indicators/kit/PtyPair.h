#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A pseudo-terminal pair standing in for a serial line. The slave side is what a driver opens by its path; the
// master side is the far end (an indicator) that this object reads and writes.
// - The slave is put in raw mode, so bytes pass unchanged (a cooked slave turns CR into LF).
// - The pair keeps a slave descriptor of its own open, so a driver closing and reopening the slave does not hang the
//   line up.
// - Bytes the driver writes arrive through a socket notifier on the event loop and are signalled as they come.
// - closeMaster() drops the far end, as an unplugged cable or a dead converter would.
class PtyPair : public QObject
{
    Q_OBJECT
public:
    explicit PtyPair(QObject *parent = nullptr);
    ~PtyPair() override;

    // False when the pair could not be created; errorString() says why.
    bool isOpen() const { return m_master >= 0; }
    QString errorString() const { return m_error; }

    // The device a driver opens, for example /dev/pts/7.
    QString slavePath() const { return m_slavePath; }
    // Puts a symbolic link to the slave at path, replacing what is there, so a driver can open the line by a fixed
    // name; the pair removes the link when it goes away. False with errorString() set when the link cannot be made.
    bool linkSlave(const QString &path);

    // Writes to the master side, so the driver reads the bytes. Returns the number written; bytes that do not fit
    // into the line's buffer (nobody reads the slave) are dropped.
    qint64 write(const QByteArray &bytes);

    // All bytes received from the slave side since the last call.
    QByteArray takeReceived();

    // Bytes written to the master that no reader of the slave has taken yet.
    int pendingOnSlave() const;
    // Throws away what nobody has read on the slave side.
    void flushSlaveInput();

    // Closes the master side: the slave reads fail from now on.
    void closeMaster();

signals:
    // Bytes the driver wrote, in the batch the master read them.
    void received(const QByteArray &bytes);

private:
    void ReadMaster();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_linkPath;
    QString m_error;
    QByteArray m_received;
    QSocketNotifier *m_notifier = nullptr;
};
