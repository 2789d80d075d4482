#pragma once

#include "uItemDbBase.h"

// A terminal as the terminal list shows it.
class TItemTerminal : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
public:
    explicit TItemTerminal(QObject *parent = nullptr);
    ~TItemTerminal() override;

    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);

private:
    bool m_isActive = true;
};
