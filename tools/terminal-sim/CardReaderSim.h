#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class TClock;
class TTimer;

// A simulated desktop card reader: a card held to it goes out as one frame on output(). Type 1 sends the ten
// characters followed by CR LF, type 2 the five bytes the ten hexadecimal digits stand for. In split mode a frame goes
// out in two writes, the second a short pause after the first.
class TCardReaderSim : public QObject
{
    Q_OBJECT
public:
    explicit TCardReaderSim(int readerType, TClock *clock = nullptr, QObject *parent = nullptr);

    int ReaderType() const { return m_type; }
    void SetSplit(bool split) { m_split = split; }
    bool IsSplit() const { return m_split; }
    void SetSplitMs(int ms);

    // The frame of a card number (10 characters; for type 2, 10 hexadecimal digits); empty when it does not fit.
    static QByteArray Frame(int readerType, const QString &cardNumber);
    // Sends the card's frame; false when the number does not fit the type.
    bool PresentCard(const QString &cardNumber);

    // Runs one operator command (see Help()); returns the line to show. *quit is set by "q".
    QString Command(const QString &line, bool *quit = nullptr);
    static QString Help();

signals:
    void output(const QByteArray &bytes);

private:
    int m_type;
    bool m_split = false;
    QByteArray m_rest;
    TTimer *m_splitTimer;
};
