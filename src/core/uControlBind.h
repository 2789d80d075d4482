#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

// Base of items and option objects whose Q_PROPERTYs are edited in windows. A window binds each of its controls to
// one property by the property's name: BindControl shows the property's value in the control, and from then on
// every change that the user makes in the control is written into the property at once through its WRITE
// accessor (so setters keep their change tracking), after which OnChangeProperty names the property.
//
// Controls by kind (subclasses included):
//   QLineEdit          the text; bound to a numeric property it gets a locale-aware validator, and text that does
//                      not convert is logged and replaced by the stored value when editing ends
//   QPlainTextEdit     the plain text; a null value clears it
//   QSpinBox, QDoubleSpinBox   the value
//   QCheckBox          the checked state; a value whose text is "true" or "false" (any case) sets that state,
//                      any other value ticks the box when above 0
//   QRadioButton       the checked state
//   TDateTimeEditEx    the date-time; an empty field is null
//   QComboBox          the id of the selected entry (its Qt::UserRole data), 0 for an entry without one or no
//                      selection; a value selects the first entry with that id, 0 the first entry without an id,
//                      and a value that matches nothing leaves the selection alone
// Any other widget (a tab page, say) can be bound but transfers nothing.
//
// Showing a value in a control (a push) never writes back into the property. The object does not own the controls;
// windows unbind their controls before either goes away (a destroyed control is forgotten all the same).
class TBaseControlBind : public QObject
{
    Q_OBJECT
public:
    explicit TBaseControlBind(QObject *parent = nullptr);
    ~TBaseControlBind() override;

    // Binds the control to the property of that name (any case) and shows its value. An unknown name binds nothing.
    void BindControl(QWidget *control, const QString &propertyName);
    // Stops the control's write-back and forgets its first binding; null is ignored.
    void UnbindControl(QWidget *control);

    // The number of bindings, and the property name the control is first bound to (empty when it is not bound).
    int BindCount() const { return int(m_bindList.size()); }
    QString BoundProperty(const QWidget *control) const;

public slots:
    // Shows the value in the control first bound to that property (any case); windows call it after changing a
    // property in code. A value the control cannot take leaves it as it was.
    void SetControlValue(const QString &propertyName, const QVariant &value);

signals:
    // Raised after a control has written the property pProperty.
    void OnChangeProperty(const QString &pProperty);

protected:
    // The handler of every bound control's change notification.
    void ControlChanged(QWidget *sender);

private:
    struct TBinding
    {
        QString PropertyName;
        QPointer<QWidget> Control;
    };

    QMetaProperty FindProperty(const QString &name) const;
    QVariant ReadProperty(const QMetaProperty &property) const;
    void HookControl(QWidget *control, const QMetaProperty &property);
    void UnhookControl(QWidget *control);
    void PushValue(QWidget *control, const QString &propertyName, const QVariant &value);
    bool WriteBack(QWidget *control, const QMetaProperty &property);
    void ControlDestroyed(QObject *control);
    QString StoredText(const QString &propertyName) const;

    QList<TBinding> m_bindList;
    // The change notifications taken over, one set per control.
    QHash<QObject *, QList<QMetaObject::Connection>> m_hooks;
    // Controls in the bind list, watched for their destruction.
    QHash<QObject *, QMetaObject::Connection> m_watched;
    // Validators installed on line edits bound to numeric properties.
    QHash<QObject *, QPointer<QObject>> m_validators;
    // Nonzero while a value is being shown in a control: its notifications are not written back.
    int m_pushing = 0;
};
