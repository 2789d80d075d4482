#pragma once

#include "SimIndicator.h"

// RVK line frame, 16 characters and CR LF: status ("ST" steady, "US" motion, "OL" overload), ",", value kind ("GS",
// "NT"), ",", sign ("+" or "-"), the value in 7 characters, "kg". Sent on its own (continuous), as the answer to
// "RW" CR LF (command mode) or once per "print" (print mode). What it carries: gross or net as the indicator shows
// it (net while a tare is held), or always gross, or always net.
class TSimRvkLineFrame : public TSimIndicator
{
public:
    enum class Mode
    {
        Continuous,
        Command,
        Print,
    };
    enum class Value
    {
        Shown,
        Gross,
        Net,
    };

    TSimRvkLineFrame(Mode mode, Value value);

    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return FieldMax(7); }
    bool IsContinuous() const override { return m_mode == Mode::Continuous; }
    bool IsPrintMode() const override { return m_mode == Mode::Print; }
    QByteArray StreamFrame() override { return Frame(); }

private:
    QByteArray Frame() const;

    Mode m_mode;
    Value m_value;
};

// RVK VZ continuous output: 102 characters, "G" at 1, gross sign at 5 and value at 6-11, net sign at 56 and value at
// 57-62, blanks elsewhere. An overload shows as dashes.
class TSimRvkVz : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override { return FieldMax(6); }
    bool IsContinuous() const override { return true; }
    QByteArray StreamFrame() override;
};

// RVK VY continuous output: "ST,GS,+", the value in 7 characters, " kg" and CR LF; an overload puts "OL" into
// positions 12-13 of the value field.
class TSimRvkVy : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override { return FieldMax(7); }
    bool IsContinuous() const override { return true; }
    QByteArray StreamFrame() override;
};

// RVK VZ printout: 120 characters, "NO." and a printout number at 1-7, gross sign at 17 and value at 18-23, net sign
// at 68 and value at 69-74, blanks elsewhere.
class TSimRvkVzPrintout : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override { return FieldMax(6); }
    bool IsPrintMode() const override { return true; }
    QByteArray StreamFrame() override;

private:
    int m_number = 0;
};

// RVK VX 8 three-value printout: 69 characters, gross at 18-29, tare at 35-46, net at 52-63 (signed, right-aligned),
// blanks elsewhere.
class TSimRvkThreeValues : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override { return FieldMax(12); }
    bool IsPrintMode() const override { return true; }
    QByteArray StreamFrame() override;
};
