#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

// What the simulated scale carries and shows, whatever the protocol: the load on the platform, the indicator's own
// zero and tare, and the conditions an operator or a fault can bring about.
struct TSimScale
{
    double Load = 0;
    double ZeroOffset = 0;
    double Tare = 0;
    bool Motion = false;
    bool Overload = false;
    bool Error = false;
    int Decimals = 2;

    double Gross() const { return Load - ZeroOffset; }
    double Net() const { return Gross() - Tare; }
    // The indicator's own zero key: the present load becomes zero, the tare goes.
    void Zero();
    // The indicator's own tare key: the present gross becomes the tare; on an empty platform the tare goes.
    void TakeTare();
};

// One indicator model: how it answers requests and what it streams. A model sees only bytes; the simulator carries
// them over a pseudo-terminal or TCP and adds the line faults (silence, garbled and split frames).
class TSimIndicator
{
public:
    virtual ~TSimIndicator();

    // Bytes that arrived from the driver; returns the answers in order, each written to the line as one unit.
    virtual QList<QByteArray> Receive(const QByteArray &bytes) = 0;
    // True for an indicator that sends frames on its own; the simulator then asks for StreamFrame() at its rate.
    virtual bool IsContinuous() const { return false; }
    // True for an indicator that sends only when its PRINT key is pressed; StreamFrame() is then one printout.
    virtual bool IsPrintMode() const { return false; }
    virtual QByteArray StreamFrame() { return {}; }
    // Forgets a request that was only partly received (the line was silenced or the client went away).
    virtual void ResetInput() { m_input.clear(); }

    // The largest weight the indicator's frames hold with the scale's decimals. A gross or net beyond it, either
    // way, is beyond the display: the indicator shows it as an overload.
    virtual double DisplayMax() const = 0;
    bool IsBeyondDisplay() const;

    TSimScale &Scale() { return m_scale; }
    const TSimScale &Scale() const { return m_scale; }

    // The address the indicator answers to; -1 answers every address. Models without addressing ignore it.
    int Address() const { return m_address; }
    void SetAddress(int address) { m_address = address; }

    // A value as the indicator writes it: the sign character ('-' or blank) and the magnitude with the scale's
    // decimals, right-aligned in width characters. False when the magnitude does not fit the width (the digits are
    // then dashes). Either output may be null.
    static bool FormatValue(double value, int decimals, int width, char *sign, QByteArray *digits);
    // A value with its sign attached ("-12.5"), right-aligned in width characters: a positive one may fill them all.
    // False when it does not fit: the field is then dashes.
    static bool SignedField(double value, int decimals, int width, QByteArray *field);

protected:
    // The largest magnitude of a field of width characters that holds the digits and, with decimals, the point.
    double FieldMax(int width) const;
    // The largest weight of a frame that carries a whole count of the last decimal.
    double CountsMax(double counts) const;

    // Requests in angle brackets, "<TEXT>": each TEXT (what stands before its "<" is noise) goes to answer; the
    // answers that are not empty, in order.
    QList<QByteArray> AnswerBracketed(const QByteArray &bytes,
                                      const std::function<QByteArray(const QByteArray &)> &answer);
    // Takes the complete requests ending in terminator off the input, and drops input that grew beyond maxLength
    // without one (line noise).
    QList<QByteArray> TakeRequests(const QByteArray &bytes, char terminator, int maxLength = 256);

    TSimScale m_scale;
    QByteArray m_input;
    int m_address = -1;
};

// One simulated indicator type: the type id of the program's indicator list, the transports it has, and its model.
// A new type is one model class and one row of SimModels().
struct TSimModelRow
{
    int TypeId;
    const char *Name;
    bool Serial;
    bool Tcp;
    std::function<std::unique_ptr<TSimIndicator>()> Create;
};

const QList<TSimModelRow> &SimModels();
const TSimModelRow *FindSimModel(int typeId);
