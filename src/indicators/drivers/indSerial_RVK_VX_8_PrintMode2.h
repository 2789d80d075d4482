#pragma once

#include "SerialTransmission.h"

// RVK VX 8 printing gross, tare and net (indicator type 16): a printout of exactly 69 characters, the values at
// 18-29, 35-46 and 52-63. A printout whose values do not all convert is no reading and changes none of them. The
// printout has no start or end mark, so only its length frames it: a buffer of whole printouts (several come in one
// read when the port was read late) gives each of them in order; any other length beyond one printout is dropped at
// once, and a partial printout after 3000 ms without a further character.
class TSerialRVK_VX_8_PrintMode2 : public TSerialTransmission
{
    Q_OBJECT
public:
    static constexpr int kPrintoutLength = 69;
    static constexpr int kFlushAfterMs = 3000;

    explicit TSerialRVK_VX_8_PrintMode2(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                        QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;

private:
    void ReadPrintout(const QByteArray &printout);
};
