#pragma once

#include "Transmission.h"

#include <functional>

// The Sarvo KM7 command protocol, shared by the serial and the TCP driver. Requests are short texts in angle
// brackets; the read state selects the value the next read asks for: 0 gross ("<GB%d>"), 1 net ("<GN%d>"), 2 tare
// ("<GT%d>"), with the indicator's address in decimal. Each answer moves the state on, so gross, net and tare are
// refreshed in turn and the other two derived from the stored values, as long as those were not lost on the way.
//
// Answers are framed on the accumulated buffer, every complete one in order:
// - to a read: a tag "<GB>", "<GN>" or "<GT>"; "___" or "---" right before it make a range frame, otherwise the
//   8 characters before it are the value (a weight frame). A tag with fewer than 8 characters before it and no range
//   prefix is no answer;
// - to a zero or tare command: "<FZ>", or "<FT>" or "<Ft>";
// - to an alibi request: a record of 79 characters from an STX.
// Bytes before an answer are dropped; a started answer is kept for the next batch.
class TSarvoKM7Protocol
{
public:
    static constexpr int kAlibiRecordLength = 79;
    static constexpr qint64 kStableAfterMs = 3000;

    int ReadState = 0;
    TStabilityTracker Tracker;

    // The request for the kind. A tare request moves the read state to the tare when a tare is known ("<Ft>"),
    // else to the net ("<FT>").
    QByteArray Request(const TTransmission &driver, TRequestKind kind);
    // Reads every complete answer to the pending request from the buffer into the driver's fields, calling
    // frameDone after each; stops early when frameDone returns false. True when at least one answer was read.
    bool Parse(TTransmission &driver, QByteArray &buffer, const std::function<bool()> &frameDone);
    // A read that got no answer: the tracker starts afresh, and no value is derived from the stored net or tare
    // (cleared or from before the silence) until each has been read again.
    void AnswerLost();

private:
    bool TakeReading(TTransmission &driver, QByteArray &buffer);
    bool TakeAlibiRecord(TTransmission &driver, QByteArray &buffer);
    void ReadWeight(TTransmission &driver, const QByteArray &frame);
    // The value of the tag was lost: an answer for it did not convert or never came.
    void Forget(const QByteArray &tag);

    // Whether the net and the tare stored are ones read (or derived from values read): false once an answer that
    // should have brought them was lost, until one brings them again.
    bool m_netRead = true;
    bool m_tareRead = true;
};
