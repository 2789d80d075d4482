#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class PtyPair;
class TClock;
class TTimer;

// A simulated LCD/card terminal over any byte pipe: Feed() takes what the program wrote, output() carries the
// replies. Every good frame gets a reply "10 status N payload cs" a short line time later:
// - 0x25 (read card): the 5 bytes of the card lying on the reader, N 0 while none lies there;
// - 0x21 (read key): the key pressed (6 yes, 24 no) once, N 0 while none was pressed;
// - 0x20 with no payload (read the keyed number): N 4 with the packed number in bytes 5 and 6 once keyed, N 0
//   before; everything else a plain acknowledgement.
// Status bit 5 is set while a card lies on the reader; bit 1 once after a reset. A frame with a bad checksum gets no
// reply. Display frames and upload records are kept and reported.
class TTerminalSim : public QObject
{
    Q_OBJECT
public:
    explicit TTerminalSim(TClock *clock = nullptr, QObject *parent = nullptr);
    ~TTerminalSim() override;

    // Opens a new pseudo-terminal and answers on it; SlavePath() is what the program opens. A link path, when given,
    // is made a symbolic link to it and removed when the simulator ends.
    bool OpenPty(const QString &linkPath, QString *error);
    QString SlavePath() const;
    PtyPair *Pty() const { return m_pty; }

    // Bytes from the program.
    void Feed(const QByteArray &bytes);

    // Time between a frame and its reply, and between the two halves of a split reply.
    void SetReplyDelayMs(int ms) { m_replyDelayMs = ms; }
    void SetSplitMs(int ms) { m_splitMs = ms; }

    // Operator actions.
    void PutCard(const QByteArray &cardBytes);
    void RemoveCard() { m_card.clear(); }
    bool HasCard() const { return !m_card.isEmpty(); }
    void PressKey(int key) { m_key = key; }
    void KeyNumber(int number) { m_number = number; }
    void Reset() { m_resetPending = true; }
    bool IsSilent() const { return m_silent; }
    void SetSilent(bool silent) { m_silent = silent; }
    void SetSplit(bool split) { m_split = split; }
    void GarbleNextReply() { m_garbleNext = true; }

    QStringList DisplayLines() const { return m_lines; }
    // Upload records received (product records, start-screen lines, backlight), in order.
    const QList<QByteArray> &Uploads() const { return m_uploads; }
    void ClearUploads() { m_uploads.clear(); }
    // Commands received, one byte each, in order.
    const QByteArray &Commands() const { return m_commands; }
    void ClearCommands() { m_commands.clear(); }

    // Runs one operator command (see Help()); returns the line to show. *quit is set by "q".
    QString Command(const QString &line, bool *quit = nullptr);
    static QString Help();
    QString StateText() const;
    // One upload record in words.
    static QString DescribeUpload(const QByteArray &record);

signals:
    void output(const QByteArray &bytes);
    // The four display lines after a display frame changed them.
    void displayChanged(const QStringList &lines);
    void uploadReceived(const QByteArray &record);

private:
    void Handle(const QByteArray &frame);
    QByteArray Reply(quint8 command, const QByteArray &payload);
    void Queue(const QByteArray &bytes);
    void OnReplyTimer();

    TClock *m_clock;
    PtyPair *m_pty = nullptr;
    TTimer *m_replyTimer;
    QList<QByteArray> m_queue;
    QByteArray m_buffer;
    QByteArray m_card;
    int m_key = 0;
    int m_number = -1;
    bool m_resetPending = false;
    bool m_silent = false;
    bool m_split = false;
    bool m_garbleNext = false;
    int m_replyDelayMs = 5;
    int m_splitMs = 50;
    QStringList m_lines;
    QList<QByteArray> m_uploads;
    QByteArray m_commands;
};
