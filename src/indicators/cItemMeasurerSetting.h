#pragma once

#include <QString>

// One recommended setting of an indicator: the indicator's menu parameter and the value to set there.
class TItemMeasurerSetting
{
public:
    TItemMeasurerSetting(const QString &name, const QString &value)
        : Name(name)
        , Value(value)
    {}

    QString Name;
    QString Value;
};
