#pragma once

#include "SimIndicator.h"

// Axis LONG printout, one per "print": sign ("-" or blank), a blank, the value in 8 characters, " kg ", CR LF.
class TSimAxisLong : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override { return FieldMax(8); }
    bool IsPrintMode() const override { return true; }
    QByteArray StreamFrame() override;
};
