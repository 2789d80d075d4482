#pragma once

#include "SimIndicator.h"

// The lines of the T-Scale BWS-M and Satis STB-7 indicators. The status is "OL" on overload, "US" in motion, "ST"
// otherwise; the kind "NT" (net) while a tare is held, "GS" (gross) otherwise; an error or a value that does not fit
// sends dashes.
// - T-Scale polled: "R" asks for the weight, "Z" zeroes, "T" tares (single bytes); the answer is the status, ",", the
//   kind, the sign, seven value characters, "kg" CR LF (17 characters);
// - T-Scale continuous and Satis format 1: the status, ",", the kind, ",", the sign, seven value characters, "kg" CR
//   LF (18 characters);
// - Satis format 2: the signed value in eight characters, " kg", LF (12 characters).
class TSimTScale : public TSimIndicator
{
public:
    enum class TFormat
    {
        Polled,
        StatusLine,
        ValueLine,
    };
    explicit TSimTScale(TFormat format)
        : m_format(format)
    {}

    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override;
    bool IsContinuous() const override { return m_format != TFormat::Polled; }
    QByteArray StreamFrame() override;

private:
    QByteArray Line() const;

    TFormat m_format;
};
