#pragma once

#include "SerialTransmission.h"

// RVK VX 8 printing gross, tare and net (indicator type 16): a printout of exactly 69 characters, the values at
// 18-29, 35-46 and 52-63. A printout whose values do not all convert is no reading and changes none of them. A partial
// printout is dropped after 3000 ms without a further character, a longer one at once.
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
};
