#pragma once

#include "uItemDbBase.h"

// A candidate of the lookup: a dictionary item or an element (Id, Name) with up to four extra texts (a contractor's
// code, address, post code and town and tax number; a product's code), empty for every other kind.
class TItemSearcher : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(QString Additional1 READ Additional1 WRITE SetAdditional1)
    Q_PROPERTY(QString Additional2 READ Additional2 WRITE SetAdditional2)
    Q_PROPERTY(QString Additional3 READ Additional3 WRITE SetAdditional3)
    Q_PROPERTY(QString Additional4 READ Additional4 WRITE SetAdditional4)
public:
    explicit TItemSearcher(QObject *parent = nullptr);
    ~TItemSearcher() override;

    QString Additional1() const { return m_additional[0]; }
    QString Additional2() const { return m_additional[1]; }
    QString Additional3() const { return m_additional[2]; }
    QString Additional4() const { return m_additional[3]; }
    // Each stores the text and marks the item modified only when it differs.
    void SetAdditional1(const QString &value) { SetAdditional(0, value); }
    void SetAdditional2(const QString &value) { SetAdditional(1, value); }
    void SetAdditional3(const QString &value) { SetAdditional(2, value); }
    void SetAdditional4(const QString &value) { SetAdditional(3, value); }

private:
    void SetAdditional(int index, const QString &value);

    QString m_additional[4];
};
