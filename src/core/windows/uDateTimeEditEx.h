#pragma once

#include <QDateTimeEdit>

// A date, date-time or time edit that can be empty. An empty field is the null value (a null QDateTime); emptying
// the field (deleting its whole text, or clear()) makes the value null, and typing into an empty field starts
// from today (date kinds) or from midnight (time kind; midnight is a time there, shown as such). Every change of
// the value, null included, raises ValueChanged().
class TDateTimeEditEx : public QDateTimeEdit
{
    Q_OBJECT
public:
    enum class TKind
    {
        Date,
        DateTime,
        Time
    };
    Q_ENUM(TKind)

    explicit TDateTimeEditEx(QWidget *parent = nullptr);
    explicit TDateTimeEditEx(TKind kind, QWidget *parent = nullptr);

    TKind Kind() const { return m_kind; }
    bool IsNull() const;
    // The value shown; a null QDateTime when the field is empty.
    QDateTime Value() const;
    // Shows the value; a null or invalid value empties the field.
    void SetValue(const QDateTime &value);

    // The date that a time typed into an empty time field is given.
    static QDate TimeBaseDate() { return QDate(1899, 12, 30); }

    void clear() override;
    void stepBy(int steps) override;

signals:
    void ValueChanged();

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QDateTime StartValue() const;

    TKind m_kind;
};
