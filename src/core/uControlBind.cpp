/*
 * Keeps widgets and the Qt properties of this object in step. BindControl looks a property up by
 * name, connects the widget's change signal and shows the present value. From then on
 * SetControlValue carries values to the widget through PushValue, and an edit runs through
 * ControlChanged and WriteBack into the property, ending in OnChangeProperty. m_pushing separates
 * the two directions: while it is above 0, change signals are ignored. m_bindList holds the pairs,
 * while m_hooks, m_validators and m_watched hold what must be undone when a widget is unbound or
 * destroyed, or when this object goes.
 */
#include "uControlBind.h"
#include "uDateTimeEditEx.h"
#include "uExceptionLog.h"
#include "uHelpFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>

#include <functional>
#include <limits>

namespace {

bool IsIntegerType(int typeId)
{
    // Bool and the char types fall to the default, so a line edit bound to such a property works
    // with plain text and gets no validator.
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool IsUnsignedType(int typeId)
{
    return typeId == QMetaType::UInt || typeId == QMetaType::ULongLong || typeId == QMetaType::ULong ||
           typeId == QMetaType::UShort;
}

bool IsFloatType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

bool IsNumericProperty(const QMetaProperty &property)
{
    // Enumerations are excluded because ReadProperty delivers them as names, which a number
    // validator would refuse.
    return !property.isEnumType() && (IsIntegerType(property.typeId()) || IsFloatType(property.typeId()));
}

// The text a line edit shows for a property's value.
QString LineEditText(const QMetaProperty &property, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (IsNumericProperty(property)) {
        bool ok = false;
        if (IsFloatType(property.typeId())) {
            // The shortest form shows 0.1 without the trailing digits of its binary value, and the
            // 'f' format writes even very small numbers without an exponent, which the validator's
            // standard notation would not accept.
            const double number = value.toDouble(&ok);
            if (ok)
                return THelpFunctions::NumberLocale().toString(number, 'f', QLocale::FloatingPointShortest);
        } else {
            const qlonglong number = value.toLongLong(&ok);
            if (ok)
                return QString::number(number);
        }
    }
    // Numeric properties also get here when their value does not convert, and then show its plain
    // text.
    return value.toString();
}

// A validator that, when editing ends on text it does not accept, puts back the text of the stored value.
template <typename Base> class TRestoringValidator : public Base
{
public:
    TRestoringValidator(std::function<QString()> restore, QObject *parent)
        : Base(parent)
        , m_restore(std::move(restore))
    {}
    void fixup(QString &input) const override { input = m_restore(); }

private:
    std::function<QString()> m_restore;
};

} // namespace

TBaseControlBind::TBaseControlBind(QObject *parent)
    : QObject(parent)
{}

TBaseControlBind::~TBaseControlBind()
{
    // Line edits may outlive the object; their validators must not call back into it.
    for (auto it = m_validators.cbegin(); it != m_validators.cend(); ++it)
        delete it.value().data();
    // QObject's own destructor would drop these connections too, but only after the lists and
    // hashes that the handlers use are gone.
    for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it)
        disconnect(it.value());
    for (auto it = m_hooks.cbegin(); it != m_hooks.cend(); ++it) {
        for (const QMetaObject::Connection &connection : it.value())
            disconnect(connection);
    }
}

QMetaProperty TBaseControlBind::FindProperty(const QString &name) const
{
    // metaObject() is virtual, so this finds the properties that descendants declare. The loop
    // replaces indexOfProperty, which is case-sensitive; an unknown name gives an invalid property
    // that callers test with isValid().
    const QMetaObject *meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (name.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    }
    return QMetaProperty();
}

QVariant TBaseControlBind::ReadProperty(const QMetaProperty &property) const
{
    const QVariant value = property.read(this);
    if (property.isEnumType() && value.isValid()) {
        // Enumerations travel as their names, flags as their names separated by commas.
        const QMetaEnum enumerator = property.enumerator();
        const int number = value.toInt();
        if (enumerator.isFlag())
            return QString::fromLatin1(enumerator.valueToKeys(number)).replace(QLatin1Char('|'), QLatin1Char(','));
        // A number without a name in the enumeration falls through and is returned as the raw
        // value.
        if (const char *key = enumerator.valueToKey(number))
            return QString::fromLatin1(key);
    }
    return value;
}

QString TBaseControlBind::BoundProperty(const QWidget *control) const
{
    for (const TBinding &binding : m_bindList) {
        if (binding.Control == control)
            return binding.PropertyName;
    }
    return QString();
}

QString TBaseControlBind::StoredText(const QString &propertyName) const
{
    // Uses the same two steps as a push to a line edit, so a restored text looks exactly like the
    // one shown for the stored value.
    const QMetaProperty property = FindProperty(propertyName);
    return property.isValid() ? LineEditText(property, ReadProperty(property)) : QString();
}

void TBaseControlBind::BindControl(QWidget *control, const QString &propertyName)
{
    if (!control)
        return;
    const QMetaProperty property = FindProperty(propertyName);
    if (!property.isValid())
        return;
    // The binding must be in m_bindList before SetControlValue runs, because that call finds the
    // widget through the list. The hooks may already be connected by then, since PushValue keeps
    // the first display from being written back.
    HookControl(control, property);
    m_bindList.append({propertyName, control});
    // One watch serves all bindings of a widget; a second would only run ControlDestroyed twice.
    if (!m_watched.contains(control)) {
        m_watched.insert(control,
                         connect(control, &QObject::destroyed, this, [this, control] { ControlDestroyed(control); }));
    }
    if (property.isReadable())
        SetControlValue(propertyName, ReadProperty(property));
}

void TBaseControlBind::HookControl(QWidget *control, const QMetaProperty &property)
{
    // A widget that is already hooked is left alone; connecting again would handle one edit twice.
    if (m_hooks.contains(control))
        return;
    QList<QMetaObject::Connection> hooks;
    auto changed = [this, control] { ControlChanged(control); };
    // PushValue and WriteBack test for the same kinds of widget in the same order. A new kind
    // needs a branch in all three.
    if (auto *dateEdit = qobject_cast<TDateTimeEditEx *>(control)) {
        hooks << connect(dateEdit, &TDateTimeEditEx::ValueChanged, this, changed);
    } else if (auto *lineEdit = qobject_cast<QLineEdit *>(control)) {
        hooks << connect(lineEdit, &QLineEdit::textChanged, this, changed);
        if (IsNumericProperty(property)) {
            const QString name = QLatin1String(property.name());
            // Captures the property's name and not its present text, so each restore reads the
            // value held at that moment.
            auto restore = [this, name] { return StoredText(name); };
            QValidator *validator = nullptr;
            if (IsFloatType(property.typeId())) {
                auto *doubleValidator = new TRestoringValidator<QDoubleValidator>(restore, lineEdit);
                doubleValidator->setNotation(QDoubleValidator::StandardNotation);
                validator = doubleValidator;
            } else {
                auto *intValidator = new TRestoringValidator<QIntValidator>(restore, lineEdit);
                // QIntValidator works in int, so typed numbers end at 2147483647 even for 64-bit
                // properties. For unsigned ones the lower bound 0 also refuses a minus sign.
                intValidator->setRange(IsUnsignedType(property.typeId()) ? 0 : std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max());
                validator = intValidator;
            }
            // LineEditText formats and WriteBack parses floating-point numbers in this same
            // locale. With a different one here, the validator could refuse the decimal sign of a
            // text the program itself has shown.
            validator->setLocale(THelpFunctions::NumberLocale());
            lineEdit->setValidator(validator);
            m_validators.insert(control, validator);
        }
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        hooks << connect(memo, &QPlainTextEdit::textChanged, this, changed);
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        hooks << connect(spin, &QSpinBox::valueChanged, this, changed);
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(control)) {
        hooks << connect(doubleSpin, &QDoubleSpinBox::valueChanged, this, changed);
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        hooks << connect(check, &QAbstractButton::toggled, this, changed);
    } else if (auto *radio = qobject_cast<QRadioButton *>(control)) {
        hooks << connect(radio, &QAbstractButton::toggled, this, changed);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // Only a user's choice writes back: a window that fills or refills the list must not change the item.
        hooks << connect(combo, &QComboBox::activated, this, changed);
    } else {
        return; // a kind that transfers nothing
    }
    m_hooks.insert(control, hooks);
}

void TBaseControlBind::UnhookControl(QWidget *control)
{
    const QList<QMetaObject::Connection> hooks = m_hooks.take(control);
    for (const QMetaObject::Connection &connection : hooks)
        disconnect(connection);
    const QPointer<QObject> validator = m_validators.take(control);
    if (validator) {
        // Only the validator installed by HookControl is taken off; one that other code has set on
        // the line edit since then stays.
        if (auto *lineEdit = qobject_cast<QLineEdit *>(control); lineEdit && lineEdit->validator() == validator)
            lineEdit->setValidator(nullptr);
        delete validator.data();
    }
}

void TBaseControlBind::UnbindControl(QWidget *control)
{
    if (!control)
        return;
    UnhookControl(control);
    for (qsizetype i = 0; i < m_bindList.size(); ++i) {
        if (m_bindList.at(i).Control == control) {
            m_bindList.removeAt(i);
            break;
        }
    }
    // The watch for destruction is shared by the widget's bindings, so it goes with the last of
    // them. For a widget that was never bound, take gives an empty connection and disconnect does
    // nothing.
    const bool stillBound = std::any_of(m_bindList.cbegin(), m_bindList.cend(),
                                        [control](const TBinding &b) { return b.Control == control; });
    if (!stillBound)
        disconnect(m_watched.take(control));
}

void TBaseControlBind::ControlDestroyed(QObject *control)
{
    // Only the entries are dropped here. Qt removes the connections of a destroyed sender itself,
    // and a validator is a child of its line edit and is deleted with it.
    m_hooks.remove(control);
    m_validators.remove(control);
    m_watched.remove(control);
    // A widget reports its destruction before its guarded pointers are cleared; compare the addresses.
    m_bindList.removeIf([control](const TBinding &binding) {
        return binding.Control.isNull() || static_cast<QObject *>(binding.Control.data()) == control;
    });
}

void TBaseControlBind::SetControlValue(const QString &propertyName, const QVariant &value)
{
    for (const TBinding &binding : std::as_const(m_bindList)) {
        if (binding.PropertyName.compare(propertyName, Qt::CaseInsensitive) == 0) {
            if (binding.Control)
                PushValue(binding.Control, binding.PropertyName, value);
            return;
        }
    }
}

void TBaseControlBind::PushValue(QWidget *control, const QString &propertyName, const QVariant &value)
{
    // A counter and not a flag: if one push leads to another, the count goes 1, 2, 1, 0 and edits
    // stay ignored until the outermost push ends. The guard also covers the early returns of the
    // combo box branch.
    ++m_pushing;
    const auto done = qScopeGuard([this] { --m_pushing; });
    bool ok = false;
    if (auto *dateEdit = qobject_cast<TDateTimeEditEx *>(control)) {
        if (!value.isValid() || value.isNull()) {
            dateEdit->SetValue(QDateTime());
        } else if (value.typeId() == QMetaType::QDateTime) {
            dateEdit->SetValue(value.toDateTime());
        } else if (value.typeId() == QMetaType::QDate) {
            // The widget holds a full QDateTime, so a date is given midnight and a time is given
            // the base date. WriteBack takes only the matching part out again.
            dateEdit->SetValue(QDateTime(value.toDate(), QTime(0, 0)));
        } else if (value.typeId() == QMetaType::QTime) {
            dateEdit->SetValue(QDateTime(TDateTimeEditEx::TimeBaseDate(), value.toTime()));
        } else if (value.toDouble(&ok) == 0 && ok) {
            // This test has to come before the conversion to a date. A value that is neither 0 nor
            // convertible leaves the widget as it was.
            dateEdit->SetValue(QDateTime()); // the number 0 is "no date" as well
        } else if (const QDateTime dateTime = value.toDateTime(); dateTime.isValid()) {
            dateEdit->SetValue(dateTime);
        }
    } else if (auto *lineEdit = qobject_cast<QLineEdit *>(control)) {
        lineEdit->setText(LineEditText(FindProperty(propertyName), value));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        if (!value.isValid() || value.isNull())
            memo->clear();
        else
            memo->setPlainText(value.toString());
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        // A value that is no number leaves the spin box unchanged instead of setting it to 0.
        if (const int number = value.toInt(&ok); ok)
            spin->setValue(number);
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(control)) {
        if (const double number = value.toDouble(&ok); ok)
            doubleSpin->setValue(number);
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        // A bool arrives as the text "true" or "false". Otherwise the number decides: 1 or 2.5
        // checks the box, 0 or -1 clears it. An invalid value counts as 0 and clears it, while
        // other text such as "abc" leaves it alone.
        const QString text = value.toString().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            check->setChecked(text == QLatin1String("true"));
        else if (const double number = value.toDouble(&ok); ok || !value.isValid())
            check->setChecked(number > 0);
    } else if (auto *radio = qobject_cast<QRadioButton *>(control)) {
        radio->setChecked(value.toBool());
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        const int id = value.toInt(&ok);
        if (!ok)
            return;
        for (int i = 0; i < combo->count(); ++i) {
            const QVariant entryId = combo->itemData(i, Qt::UserRole);
            // Id 0 stands for "nothing chosen" and selects the first entry without user data,
            // while id 7 selects the first entry whose data is 7. Without a match the present
            // selection stays.
            const bool matches = id == 0 ? !entryId.isValid() : (entryId.isValid() && entryId.toInt() == id);
            if (matches) {
                combo->setCurrentIndex(i);
                return;
            }
        }
    }
}

void TBaseControlBind::ControlChanged(QWidget *sender)
{
    // The value being shown comes from the property side. Writing it back would store its
    // displayed form and announce a change that nobody made.
    if (m_pushing > 0)
        return;
    const auto binding = std::find_if(m_bindList.cbegin(), m_bindList.cend(),
                                      [sender](const TBinding &b) { return b.Control == sender; });
    if (binding == m_bindList.cend())
        return;
    const QMetaProperty property = FindProperty(binding->PropertyName);
    // A refused value ends here, so listeners hear only of values that were written.
    if (!property.isValid() || !WriteBack(sender, property))
        return;
    // Sends the name as declared in the class, which may differ in case from the spelling given to
    // BindControl.
    emit OnChangeProperty(QLatin1String(property.name()));
}

bool TBaseControlBind::WriteBack(QWidget *control, const QMetaProperty &property)
{
    QVariant value;
    bool converted = true;
    if (auto *dateEdit = qobject_cast<TDateTimeEditEx *>(control)) {
        const QDateTime dateTime = dateEdit->Value();
        // Writing an invalid QVariant makes Qt reset a resettable property, or else store a
        // default-constructed value of its type.
        if (!dateTime.isValid())
            value = QVariant(); // an empty field is "no date"
        else if (property.typeId() == QMetaType::QDate)
            value = dateTime.date();
        else if (property.typeId() == QMetaType::QTime)
            value = dateTime.time();
        else
            value = dateTime;
    } else if (auto *lineEdit = qobject_cast<QLineEdit *>(control)) {
        const QString text = lineEdit->text();
        // This runs on each change of the text, not at the end of editing. Replacing "12" by "7"
        // with the backspace key writes 1, fails on the empty text and then writes 7.
        if (IsNumericProperty(property)) {
            if (IsFloatType(property.typeId()))
                value = THelpFunctions::NumberLocale().toDouble(text, &converted);
            else if (IsUnsignedType(property.typeId()))
                value = THelpFunctions::NumberLocale().toULongLong(text, &converted);
            else
                value = THelpFunctions::NumberLocale().toLongLong(text, &converted);
            // The typed text is kept only for the log message; converted stays false, so it is
            // never written to the property.
            if (!converted)
                value = text;
        } else {
            value = text;
        }
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        value = memo->toPlainText();
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        value = spin->value();
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(control)) {
        value = doubleSpin->value();
    } else if (auto *button = qobject_cast<QAbstractButton *>(control);
               button && (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control))) {
        value = button->isChecked();
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // No selection, an entry without data and data that is no integer all give 0, the id for
        // which PushValue selects an entry without data.
        const QVariant entryId = combo->currentIndex() >= 0 ? combo->currentData(Qt::UserRole) : QVariant();
        bool isId = false;
        const int id = entryId.isValid() ? entryId.toInt(&isId) : 0;
        value = isId ? id : 0;
    } else {
        return true; // nothing to transfer
    }
    // The write is not tried after a failed conversion. It can itself fail when Qt cannot convert
    // the value to the property's type or the property is read-only, and both cases end in the
    // same log entry.
    if (converted && property.write(this, value))
        return true;
    // The property keeps its previous value; a line edit shows it again when editing ends.
    LogException(this, QStringLiteral("ConversionError"),
                 QStringLiteral("Cannot write \"%1\" into %2 (%3)")
                     .arg(value.toString(), QLatin1String(property.name()), QLatin1String(property.typeName())));
    return false;
}
