#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QWidget;

// The program's identifier: the name of the single-instance lock and of its command-line channel.
extern const QString ApplicationIdentifier;

// Keeps the program to one instance per user. The first instance holds an owner-only lock file in the runtime
// folder and listens on an owner-only local socket; a later start finds the lock, writes its command line into the
// socket and ends without a window. The running instance brings its main window to the front and hands the text to
// the callback, when one is set; it never acts on the text itself.
//
// Both objects live in QStandardPaths::RuntimeLocation: "<identifier>.lock" and "<identifier>_CmdLine". The lock of
// an instance that was killed is taken over by the next start.
class TMultInst : public QObject
{
    Q_OBJECT
public:
    // The command-line block: each argument followed by CR LF, UTF-16 little-endian, ended by a null character, at
    // most this many bytes with the null; longer text is cut.
    static constexpr int BlockSize = 4096;

    // Error flags: the channel could not listen (later starts are not noticed), the lock could not be taken for
    // another reason than a running instance (later starts do not find this one).
    enum TError : int
    {
        ErrorChannel = 1,
        ErrorLock = 2,
    };

    explicit TMultInst(const QString &identifier = ApplicationIdentifier, QObject *parent = nullptr);
    ~TMultInst() override;

    // Chooses the path: true for the first instance (the lock is held and the channel listens), false for a later
    // start, which has handed arguments (the program path first) to the running instance and must end now.
    bool CheckRunningInstance(const QStringList &arguments);

    // The window brought to the front when a later start signals; until it is set, nothing is raised.
    void SetMainWindow(QWidget *window) { m_mainWindow = window; }
    // Run with the forwarded command line after the window was raised; unset by default.
    std::function<void(const QString &commandLine)> Callback;

    int ErrorFlags() const { return m_errorFlags; }
    bool IsFirstInstance() const { return m_isFirst; }
    // The block of the last later start as it arrived, and its text up to the null character.
    QByteArray CommandLineBlock() const { return m_block; }
    QString CommandLine() const;

    QString LockFileName() const;
    QString ServerName() const;

    static QByteArray EncodeCommandLine(const QStringList &arguments);
    static QString DecodeCommandLine(const QByteArray &block);

signals:
    // A later start has signalled and its command line has been taken.
    void InstanceSignalled();

private:
    bool CreateInstanceLock();
    void ListenForLaterStarts();
    void ForwardCommandLine(const QStringList &arguments);
    void AcceptConnection();
    void ConnectionRead(QLocalSocket *socket);
    void SingleInstanceSignal(const QByteArray &block);
    void RaiseMainWindow();

    QString m_identifier;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QPointer<QWidget> m_mainWindow;
    QByteArray m_block;
    int m_errorFlags = 0;
    bool m_isFirst = false;
};
