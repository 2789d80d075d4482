#pragma once

#include <QByteArray>
#include <QList>

// Cuts frames out of a receive buffer that begin with a known start text (a status word, a letter, a header): bytes
// that cannot begin a frame are dropped, every complete frame is taken in order, and a started frame stays in the
// buffer for the next batch. The result does not depend on how the bytes were split into batches.
class TFrameScanner
{
public:
    explicit TFrameScanner(QList<QByteArray> starts);

    // "ST" (stable), "US" (unstable) and "OL" (out of range), the status words of several indicator families.
    static const TFrameScanner &StatusWords();

    // 0-based index of the first start text at or after from; -1 when there is none.
    qsizetype FindStart(const QByteArray &buffer, qsizetype from = 0) const;
    // Drops the bytes before the first start text; without one, everything but a tail that may be the beginning of
    // one. True when the buffer now begins with a start text.
    bool SkipToStart(QByteArray &buffer) const;

    // Frames of a fixed length from their start text.
    QList<QByteArray> TakeFixed(QByteArray &buffer, int length) const;
    // Frames from their start text up to a terminator (neither the terminator nor what follows it belongs to the
    // frame). A frame of fewer than minLength characters is dropped at its terminator; a frame never holds more than
    // maxLength characters, so a start text that is not followed by the terminator within them is dropped.
    QList<QByteArray> TakeTerminated(QByteArray &buffer, const QByteArray &terminator, int minLength,
                                     int maxLength) const;

private:
    // Length of the longest tail of text that is the beginning of (but not all of) one of the texts.
    static qsizetype PartialTail(const QByteArray &text, const QList<QByteArray> &texts);

    QList<QByteArray> m_starts;
};
