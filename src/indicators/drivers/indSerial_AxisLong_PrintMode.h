#pragma once

#include "SerialTransmission.h"

// Axis indicator in LONG print mode (indicator type 39): one 16-character line per press of the PRINT key, sign at
// 1, value at 3-10, CR LF at 15-16. Every line of the buffer is read in order (several come in one read when the
// port was read late), each the 16 characters up to its LF behind the line before it; what comes before a line
// goes with it, and the start of the next line waits.
class TSerialAxis_Long_PrintMode : public TSerialTransmission
{
    Q_OBJECT
public:
    static constexpr int kLineLength = 16;

    explicit TSerialAxis_Long_PrintMode(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                        QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;

private:
    void ReadLine(const QByteArray &line);
};
