#pragma once

#include "SerialTransmission.h"

// The continuous output of the Laumas WDESK-L (indicator types 33 to 36): one parser for its four frames.
// - frame 1: six value characters and CR LF;
// - frames 2 to 4: 19 characters from an "&" (no other "&" among them), the value at 3-8 (frame 2) or 10-15
//   (frames 3 and 4); the other characters are not read.
// Frames 1 to 3 carry the weight in counts of the last digit (digits and a sign, scaled by the scale's decimals),
// frame 4 as shown.
// Every frame of a batch is read in turn; a frame begun in one batch is finished by the next. The RVK link rules: the
// last reading stays valid through lost frames and a disconnect. Stability is judged in software.
class TSerial_Laumas_WDESK_L_Continuous : public TSerialTransmission
{
    Q_OBJECT
public:
    struct TFrame
    {
        int Length;
        int ValuePosition;
        const char *OutOfRangeText;
        bool Scaled;
    };
    // Frames 1 to 4.
    static const TFrame &FrameOf(int frameNumber);

    TSerial_Laumas_WDESK_L_Continuous(int frameNumber, TSerialLink *link, TClock *clock, QObject *parent);

protected:
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    // Cuts the next frame off the buffer; false while none is complete.
    bool TakeFrame(QByteArray &frame);
    void ReadFrame(const QByteArray &frame);

    const int m_frameNumber;
    const TFrame &m_frame;
    TStabilityTracker m_tracker;
};
