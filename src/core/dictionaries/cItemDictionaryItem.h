#pragma once

#include "uItemDbBase.h"

// One entry of a dictionary.
class TDictionaryItem : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(int IdDictionary READ IdDictionary WRITE SetIdDictionary)
public:
    explicit TDictionaryItem(QObject *parent = nullptr);
    ~TDictionaryItem() override;

    void Assign(const TDictionaryItem &source);

    // Offered for new choices.
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // The owning dictionary; 0 while it is not stored.
    int IdDictionary() const { return m_idDictionary; }
    void SetIdDictionary(int value);

private:
    bool m_isActive = true;
    int m_idDictionary = 0;
};
