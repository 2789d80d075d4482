#pragma once

#include "SimIndicator.h"

// IHG TMI LP7510, 18-character frame: status ("ST" steady, "US" motion, "OL" overload), ",", "GS" or "NT" (net while
// a tare is held), ",", sign ("+" or "-"), the value in 7 characters, "kg", CR LF. Polled: "R", "Z" and "T", each
// followed by LF CR, ask for a frame, zero and tare (acknowledged with the letter and CR LF); continuous: the frame
// is sent on its own.
class TSimIhgTmi : public TSimIndicator
{
public:
    explicit TSimIhgTmi(bool continuous);

    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return FieldMax(7); }
    bool IsContinuous() const override { return m_continuous; }
    QByteArray StreamFrame() override { return Frame(); }

private:
    QByteArray Frame() const;

    bool m_continuous;
};
