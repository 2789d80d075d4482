#pragma once

#include "SimIndicator.h"

// Sarvo KM7 in command mode. Requests end in ">": "<GB%d>" gross, "<GN%d>" net, "<GT%d>" tare (the address in
// decimal) are answered with the value in 8 characters and the tag ("   12.50<GB>"), or, overloaded or beyond 8
// characters, with "---" and the tag ("___" for an indicator error); "<FZ>" zeroes, "<FT>" and "<Ft>" work the tare
// key, each acknowledged with itself; "<FP>" gives a 79-character alibi record with a rising number.
class TSimSarvoKM7 : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return FieldMax(8); }

private:
    QByteArray Answer(const QByteArray &request);
    QByteArray AlibiRecord();

    int m_alibiNbr = 0;
};

// Sarvo display output: 22-byte frames, STX, the shown value in 6 characters (six underscores when overloaded, six
// at signs for an error), status A at 13 ("&" at rest, "!" in motion), status B at 18 ("1" net while a tare is held,
// "0" gross), CR LF, EOT.
class TSimSarvoDisplay : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override { return FieldMax(6); }
    bool IsContinuous() const override { return true; }
    QByteArray StreamFrame() override;
};
