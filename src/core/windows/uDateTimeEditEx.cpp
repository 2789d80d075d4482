#include "uDateTimeEditEx.h"
#include "uClock.h"
#include "uHelpFunctions.h"

#include <QKeyEvent>
#include <QLocale>

namespace {

// The value that stands for an empty field: the edit's minimum, shown as the (blank) special value text.
const QDateTime NullSentinel(QDate(100, 1, 1), QTime(0, 0));
// Midnight in a time edit: a millisecond later than the blank minimum, so that it shows as 00:00. Value() drops
// the milliseconds, which the field never shows.
const QTime RealMidnight(0, 0, 0, 1);

} // namespace

TDateTimeEditEx::TDateTimeEditEx(QWidget *parent)
    : TDateTimeEditEx(TKind::DateTime, parent)
{}

TDateTimeEditEx::TDateTimeEditEx(TKind kind, QWidget *parent)
    : QDateTimeEdit(parent)
    , m_kind(kind)
{
    const QLocale locale;
    switch (kind) {
    case TKind::Date:
        setDisplayFormat(THelpFunctions::WithFullYear(locale.dateFormat(QLocale::ShortFormat)));
        break;
    case TKind::DateTime:
        setDisplayFormat(THelpFunctions::WithFullYear(locale.dateTimeFormat(QLocale::ShortFormat)));
        break;
    case TKind::Time:
        setDisplayFormat(locale.timeFormat(QLocale::ShortFormat));
        break;
    }
    // The special value text must not be empty, or the edit ignores it; a single space looks empty.
    setSpecialValueText(QStringLiteral(" "));
    setMinimumDateTime(NullSentinel);
    setDateTime(NullSentinel);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &TDateTimeEditEx::ValueChanged);
}

bool TDateTimeEditEx::IsNull() const
{
    // A time-only edit compares its times alone: midnight of any date shows the blank text, and an emptied time
    // field keeps its date.
    if (m_kind == TKind::Time)
        return dateTime().time() == NullSentinel.time();
    return dateTime() == NullSentinel;
}

QDateTime TDateTimeEditEx::Value() const
{
    if (IsNull())
        return QDateTime();
    if (m_kind == TKind::Time) {
        const QTime time = dateTime().time();
        return QDateTime(dateTime().date(), QTime(time.hour(), time.minute(), time.second()));
    }
    return dateTime();
}

void TDateTimeEditEx::SetValue(const QDateTime &value)
{
    if (!value.isValid()) {
        setDateTime(NullSentinel);
    } else if (m_kind == TKind::Date) {
        setDateTime(QDateTime(value.date(), QTime(0, 0)));
    } else if (m_kind == TKind::Time && value.time() == NullSentinel.time()) {
        setDateTime(QDateTime(value.date(), RealMidnight));
    } else {
        setDateTime(value);
    }
}

void TDateTimeEditEx::clear()
{
    setDateTime(NullSentinel);
}

void TDateTimeEditEx::stepBy(int steps)
{
    // Stepping an empty field would count from the sentinel; it starts from today (or midnight) instead.
    if (IsNull()) {
        setDateTime(StartValue());
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

QValidator::State TDateTimeEditEx::validate(QString &input, int &pos) const
{
    if (input.trimmed().isEmpty())
        return QValidator::Acceptable;
    return QDateTimeEdit::validate(input, pos);
}

QDateTime TDateTimeEditEx::dateTimeFromText(const QString &text) const
{
    if (text.trimmed().isEmpty())
        return NullSentinel;
    return QDateTimeEdit::dateTimeFromText(text);
}

void TDateTimeEditEx::keyPressEvent(QKeyEvent *event)
{
    // A character typed into an empty field first fills it with the start value, then edits it as usual.
    if (IsNull() && !event->text().isEmpty() && event->text().at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        setDateTime(StartValue());
        setSelectedSection(sectionAt(0));
    }
    QDateTimeEdit::keyPressEvent(event);
}

QDateTime TDateTimeEditEx::StartValue() const
{
    const QDateTime now = TClock::Default()->Now();
    switch (m_kind) {
    case TKind::Date:
        return QDateTime(now.date(), QTime(0, 0));
    case TKind::DateTime:
        return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    case TKind::Time:
        break;
    }
    return QDateTime(TimeBaseDate(), RealMidnight);
}
