#pragma once

#include "uItemDbBase.h"

#include <QVariant>

// One row of an element list: what the element list window, the element combo boxes and the lookup show of an
// element (a user-defined master record of some element type).
class TElement : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TElement(QObject *parent = nullptr);
    ~TElement() override;

    // Offered for new choices. Both setters mark modified only on a change.
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    int IdElementType() const { return m_idElementType; }
    void SetIdElementType(int value);

    // The extra column the list procedure returns with each row (Null when it has none); set by the list reader.
    QVariant CustomValue;

private:
    bool m_isActive = true;
    int m_idElementType = 0;
};
