#pragma once

#include "uControlBind.h"

#include <QString>
#include <QVariant>

// One value asked for by the text input dialog: its label, whether it is shown, and the value itself, which the
// dialog's control edits through binding.
class TItemPropertyForm : public TBaseControlBind
{
    Q_OBJECT
    Q_PROPERTY(QVariant ItemValue READ ItemValue WRITE SetItemValue)
    Q_PROPERTY(bool ItemVisible READ ItemVisible WRITE SetItemVisible)
    Q_PROPERTY(QString ItemCaption READ ItemCaption WRITE SetItemCaption)
public:
    explicit TItemPropertyForm(QObject *parent = nullptr);

    // Null (an invalid variant) after construction.
    QVariant ItemValue() const { return m_itemValue; }
    void SetItemValue(const QVariant &value) { m_itemValue = value; }
    bool ItemVisible() const { return m_itemVisible; }
    void SetItemVisible(bool visible) { m_itemVisible = visible; }
    QString ItemCaption() const { return m_itemCaption; }
    void SetItemCaption(const QString &caption) { m_itemCaption = caption; }

    // False for Null, else the value as a boolean.
    bool GetValueAsBoolean() const;
    // The value as text; empty for Null.
    QString GetValueAsString() const;

    // The typed text is hidden behind "*".
    bool IsPassword = false;

private:
    QVariant m_itemValue;
    bool m_itemVisible = false;
    QString m_itemCaption;
};

// What the text input dialog asks: its caption, one text value and two optional yes/no values. The caller owns
// it; it owns its three values.
class TItemInputForm : public TBaseControlBind
{
    Q_OBJECT
    Q_PROPERTY(QString FormCaption READ FormCaption WRITE SetFormCaption)
    Q_PROPERTY(TItemPropertyForm *TextProperty READ TextProperty)
    Q_PROPERTY(TItemPropertyForm *BoolProperty1 READ BoolProperty1)
    Q_PROPERTY(TItemPropertyForm *BoolProperty2 READ BoolProperty2)
public:
    explicit TItemInputForm(QObject *parent = nullptr);

    QString FormCaption() const { return m_formCaption; }
    void SetFormCaption(const QString &caption) { m_formCaption = caption; }
    TItemPropertyForm *TextProperty() const { return m_textProperty; }
    TItemPropertyForm *BoolProperty1() const { return m_boolProperty1; }
    TItemPropertyForm *BoolProperty2() const { return m_boolProperty2; }

private:
    QString m_formCaption;
    TItemPropertyForm *m_textProperty;
    TItemPropertyForm *m_boolProperty1;
    TItemPropertyForm *m_boolProperty2;
};
