#pragma once

#include "uControlBind.h"

#include <QDateTime>

// The dates a saved report asks for: one day, or a range of two dates with times. Both dates start empty (null).
class TItemDates : public TBaseControlBind
{
    Q_OBJECT
    Q_PROPERTY(QDateTime ItemDate1 READ ItemDate1 WRITE SetItemDate1)
    Q_PROPERTY(QDateTime ItemDate2 READ ItemDate2 WRITE SetItemDate2)
public:
    explicit TItemDates(QObject *parent = nullptr);

    // The chosen day, or the start of the range.
    QDateTime ItemDate1() const { return m_itemDate1; }
    void SetItemDate1(const QDateTime &value) { m_itemDate1 = value; }
    // The end of the range.
    QDateTime ItemDate2() const { return m_itemDate2; }
    void SetItemDate2(const QDateTime &value) { m_itemDate2 = value; }
    // A range is asked for instead of one day.
    bool HasRange() const { return m_hasRange; }
    void SetHasRange(bool value) { m_hasRange = value; }

private:
    QDateTime m_itemDate1;
    QDateTime m_itemDate2;
    bool m_hasRange = false;
};
