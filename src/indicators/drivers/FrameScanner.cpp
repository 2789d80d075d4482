/*
 * Takes frames off the front of a buffer the caller keeps between batches. Both Take methods loop
 * over SkipToStart, which aligns the buffer on the earliest start text, and then cut a frame or
 * leave the rest waiting. The scanner itself holds just the start texts, so one instance can serve
 * several buffers.
 */
#include "FrameScanner.h"

TFrameScanner::TFrameScanner(QList<QByteArray> starts)
    : m_starts(std::move(starts))
{}

const TFrameScanner &TFrameScanner::StatusWords()
{
    static const TFrameScanner scanner({"ST", "US", "OL"});
    return scanner;
}

qsizetype TFrameScanner::FindStart(const QByteArray &buffer, qsizetype from) const
{
    qsizetype first = -1;
    for (const QByteArray &start : m_starts) {
        const qsizetype at = buffer.indexOf(start, from);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first;
}

qsizetype TFrameScanner::PartialTail(const QByteArray &text, const QList<QByteArray> &texts)
{
    qsizetype longest = 0;
    for (const QByteArray &whole : texts) {
        // At most one byte less than the whole text: a complete start would already have been
        // found by FindStart.
        for (qsizetype n = qMin(whole.size() - 1, text.size()); n > longest; --n) {
            if (text.endsWith(whole.left(n))) {
                longest = n;
                break;
            }
        }
    }
    return longest;
}

bool TFrameScanner::SkipToStart(QByteArray &buffer) const
{
    const qsizetype at = FindStart(buffer);
    if (at < 0) {
        // With the starts "ST", "US" and "OL", "12S" shrinks to "S", so a "T" in the next batch
        // completes the start.
        buffer.remove(0, buffer.size() - PartialTail(buffer, m_starts));
        return false;
    }
    buffer.remove(0, at);
    return true;
}

QList<QByteArray> TFrameScanner::TakeFixed(QByteArray &buffer, int length) const
{
    QList<QByteArray> frames;
    while (SkipToStart(buffer) && buffer.size() >= length) {
        frames.append(buffer.left(length));
        buffer.remove(0, length);
    }
    return frames;
}

QList<QByteArray> TFrameScanner::TakeTerminated(QByteArray &buffer, const QByteArray &terminator, int minLength,
                                                int maxLength) const
{
    QList<QByteArray> frames;
    while (SkipToStart(buffer)) {
        const qsizetype end = buffer.indexOf(terminator);
        if (end < 0) {
            // A started frame: it may still end with a terminator whose first bytes have arrived.
            const qsizetype room = maxLength + PartialTail(buffer, {terminator});
            if (buffer.size() <= room)
                break;
            // With maxLength 10 and no partial terminator, 12 bytes lose their first 2. At least
            // one byte goes each time, so the loop ends.
            buffer.remove(0, buffer.size() - room);
            continue;
        }
        if (end > maxLength) {
            // Too long from this start: a later start may still give a frame ending at this terminator.
            buffer.remove(0, end - maxLength);
            continue;
        }
        if (end >= minLength)
            frames.append(buffer.left(end));
        buffer.remove(0, end + terminator.size());
    }
    return frames;
}
