#pragma once

#include "uItemDbBase.h"

// A numbered series of weighings; Name is the series identifier.
class TWeighingSeries : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE SetIsEnabled)
public:
    explicit TWeighingSeries(QObject *parent = nullptr);
    ~TWeighingSeries() override;

    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value);

private:
    bool m_isEnabled = false;
};

// One weighing as a series report lists it; its Id is the weighing's.
class TItemWeighingSeries : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TItemWeighingSeries(QObject *parent = nullptr);
    ~TItemWeighingSeries() override;

    // Its running place in the series, from 1.
    int Position = 0;
    double ValueGross = 0;
    double ValueTare = 0;
    double ValueNet = 0;
    QString WeighingNbr;
};
