/*
 * Checks how an item binds its properties to Qt controls: the stored value is pushed into the
 * control, and edits made there come back through the property's setter. A small item class
 * records each setter call, and helpers build a control, read what it shows and edit it as a user
 * would. The table-driven test takes every kind of control along that path; the others cover
 * shared properties, unbinding, unknown names, failed conversions, destruction order and empty
 * dates. The locale set at the start applies to them all, so numbers use a decimal comma.
 */
#include "TManualClock.h"
#include "TTestDataDir.h"
#include "uDateTimeEditEx.h"
#include "uHelpFunctions.h"
#include "uItemDbBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// An item with a property of every kind that windows bind. Each setter records that it ran and raises the
// modified flag on a change, like the program's items.
class TBoundItem : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(double Weight READ Weight WRITE SetWeight)
    Q_PROPERTY(QString Note READ Note WRITE SetNote)
    Q_PROPERTY(QString Flag READ Flag WRITE SetFlag)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(QDateTime When READ When WRITE SetWhen)
    Q_PROPERTY(QDate Day READ Day WRITE SetDay)
    Q_PROPERTY(QTime At READ At WRITE SetAt)
    Q_PROPERTY(int IdUnit READ IdUnit WRITE SetIdUnit)
public:
    // Setter calls in the order they ran, including those that changed nothing, so an empty list
    // proves that no write-back took place.
    QStringList Writes;

    int Count() const { return m_count; }
    void SetCount(int v) { Store(m_count, v, "Count"); }
    double Weight() const { return m_weight; }
    void SetWeight(double v) { Store(m_weight, v, "Weight"); }
    QString Note() const { return m_note; }
    void SetNote(const QString &v) { Store(m_note, v, "Note"); }
    QString Flag() const { return m_flag; }
    void SetFlag(const QString &v) { Store(m_flag, v, "Flag"); }
    bool Active() const { return m_active; }
    void SetActive(bool v) { Store(m_active, v, "Active"); }
    QDateTime When() const { return m_when; }
    void SetWhen(const QDateTime &v) { Store(m_when, v, "When"); }
    QDate Day() const { return m_day; }
    void SetDay(const QDate &v) { Store(m_day, v, "Day"); }
    QTime At() const { return m_at; }
    void SetAt(const QTime &v) { Store(m_at, v, "At"); }
    int IdUnit() const { return m_idUnit; }
    void SetIdUnit(int v) { Store(m_idUnit, v, "IdUnit"); }

private:
    // Notes the name before comparing, so writing an equal value still shows in Writes while the
    // modified flag is left alone. For example, SetCount(5) on a stored 5 adds Count to the list
    // and returns early.
    template <typename T> void Store(T &field, const T &value, const char *name)
    {
        Writes << QLatin1String(name);
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }

    // A fresh item pushes these values when it is bound: an untouched Weight appears as 0 in a
    // line edit.
    int m_count = 0;
    double m_weight = 0;
    QString m_note;
    QString m_flag;
    bool m_active = false;
    QDateTime m_when;
    QDate m_day;
    QTime m_at;
    int m_idUnit = 0;
};

// Test rows carry these values as int and the test casts them back for MakeControl.
// TDateTimeEditEx has a TKind of its own, to which the three date and time kinds are mapped.
enum TKind
{
    LineEdit,
    PlainTextEdit,
    SpinBox,
    DoubleSpinBox,
    CheckBox,
    RadioButton,
    DateEdit,
    DateTimeEdit,
    TimeEdit,
    ComboBox
};

// Entries of a dictionary combo: one without an id, then two records.
void FillUnits(QComboBox *combo)
{
    // This entry has no user data. The binding treats it as id 0 both ways: a stored 0 selects it,
    // and choosing it writes 0.
    combo->addItem(QStringLiteral("(none)"));
    combo->addItem(QStringLiteral("kg"), 31);
    combo->addItem(QStringLiteral("t"), 32);
}

// The parent owns the new control. A value outside the enum falls through the switch and gives a
// null pointer.
QWidget *MakeControl(TKind kind, QWidget *parent)
{
    switch (kind) {
    case LineEdit:
        return new QLineEdit(parent);
    case PlainTextEdit:
        return new QPlainTextEdit(parent);
    case SpinBox:
        return new QSpinBox(parent);
    case DoubleSpinBox:
        return new QDoubleSpinBox(parent);
    case CheckBox:
        return new QCheckBox(parent);
    case RadioButton:
        return new QRadioButton(parent);
    case DateEdit:
        return new TDateTimeEditEx(TDateTimeEditEx::TKind::Date, parent);
    case DateTimeEdit:
        return new TDateTimeEditEx(TDateTimeEditEx::TKind::DateTime, parent);
    case TimeEdit:
        return new TDateTimeEditEx(TDateTimeEditEx::TKind::Time, parent);
    case ComboBox: {
        auto *combo = new QComboBox(parent);
        FillUnits(combo);
        // Starts on the last entry, so an id that is found has to move the selection: 31 must
        // reach kg and 0 must reach (none), while the unknown 99 must leave t selected.
        combo->setCurrentIndex(2);
        return combo;
    }
    }
    return nullptr;
}

// What the control shows, as one text.
QString Shown(QWidget *control)
{
    // Date edits are asked for their value and not for their display text, so an empty one can be
    // told from one that shows something. A time comes out with its base date, as in
    // 1899-12-30T10:30:00.
    if (auto *dateEdit = qobject_cast<TDateTimeEditEx *>(control))
        return dateEdit->IsNull() ? QStringLiteral("<empty>") : dateEdit->Value().toString(Qt::ISODate);
    if (auto *lineEdit = qobject_cast<QLineEdit *>(control))
        return lineEdit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        return memo->toPlainText();
    // The text as displayed, with the locale's decimal sign and the fixed number of decimals: 1.5
    // in a double spin box gives 1,50.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        return spin->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    return QString();
}

// Edits the control as a user would: "type:<text>" replaces the text by typing, "click" clicks, "empty" deletes
// the whole text, "date:<ISO date-time>" picks a date, "index:<n>" chooses an entry.
void Edit(QWidget *control, const QString &action)
{
    // Takes all that follows the first colon, so the colons inside a time such as 10:00:00
    // survive. An action without a colon gives an empty argument, and for the emptying action
    // nothing is then typed after the deletion.
    const QString argument = action.section(QLatin1Char(':'), 1);
    if (action.startsWith(QLatin1String("type:")) || action == QLatin1String("empty")) {
        // Selecting everything makes the Delete key remove the whole text and not a single
        // character.
        if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
            memo->selectAll();
        else if (auto *lineEdit = qobject_cast<QLineEdit *>(control))
            lineEdit->selectAll();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
            spin->selectAll();
        QTest::keyClick(control, Qt::Key_Delete);
        // Real key events pass through the control's validator, which setText would bypass. That
        // is how 1x2a3 ends up as 123 in an edit bound to an int.
        QTest::keyClicks(control, argument);
    } else if (action == QLatin1String("click")) {
        // click() toggles the button and emits clicked(); setChecked() would not emit that signal,
        // and so would not stand for a user's click.
        qobject_cast<QAbstractButton *>(control)->click();
    } else if (action.startsWith(QLatin1String("date:"))) {
        qobject_cast<TDateTimeEditEx *>(control)->setDateTime(QDateTime::fromString(argument, Qt::ISODate));
    } else if (action.startsWith(QLatin1String("index:"))) {
        // Chosen from the keyboard, as a user does.
        auto *combo = qobject_cast<QComboBox *>(control);
        // Home goes to entry 0 and each Down moves one further, so index 2 passes through entries
        // 0 and 1 on its way. The bound property may take their ids in between; the test compares
        // the final value only.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < argument.toInt(); ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }
}

} // namespace

class TestControlBind : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Failed write-backs are logged; the log and its folders stay in a private data folder.
        m_dataDir = std::make_unique<TTestDataDir>();
        // A locale with a decimal comma shows that numbers travel through the locale.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }

    void bindPushEditWriteBack_data()
    {
        // One row is one full round: the control kind, the property in its declared spelling, the
        // value stored before binding, the text that Shown must return, the action for Edit, and
        // the property value expected after it.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariant>("written");

        const QDateTime noon(QDate(2025, 6, 7), QTime(12, 30));
        QTest::newRow("line edit, text") << int(LineEdit) << "Note" << QVariant("Hello") << "Hello"
                                         << "type:Scale 1" << QVariant("Scale 1");
        QTest::newRow("line edit, int: letters cannot enter") << int(LineEdit) << "Count" << QVariant(5) << "5"
                                                              << "type:1x2a3" << QVariant(123);
        // The text uses the comma of the Polish locale set in initTestCase, both when shown and
        // when read back; the property itself holds a plain double.
        QTest::newRow("line edit, double in the locale") << int(LineEdit) << "Weight" << QVariant(2.5) << "2,5"
                                                         << "type:-3,75" << QVariant(-3.75);
        QTest::newRow("memo") << int(PlainTextEdit) << "Note" << QVariant("a\nb") << "a\nb"
                              << "type:xyz" << QVariant("xyz");
        QTest::newRow("spin box") << int(SpinBox) << "Count" << QVariant(7) << "7"
                                  << "type:42" << QVariant(42);
        // A QDoubleSpinBox has two decimals by default, which is why 1.5 is shown with a trailing
        // zero.
        QTest::newRow("double spin box") << int(DoubleSpinBox) << "Weight" << QVariant(1.5) << "1,50"
                                         << "type:2,25" << QVariant(2.25);
        // A check box has only two states, so showing 5 as checked must not turn the stored 5 into
        // 1. Only the click writes, and unchecking writes 0.
        QTest::newRow("check box, int 5 stays 5") << int(CheckBox) << "Count" << QVariant(5) << "checked"
                                                  << "click" << QVariant(0);
        // Only a number above zero counts as checked here: -3 shows unchecked, and the click then
        // writes 1.
        QTest::newRow("check box, negative int") << int(CheckBox) << "Count" << QVariant(-3) << "unchecked"
                                                 << "click" << QVariant(1);
        // The stored text is recognised in upper case, but the value written back is in lower
        // case.
        QTest::newRow("check box, string TRUE") << int(CheckBox) << "Flag" << QVariant("TRUE") << "checked"
                                                << "click" << QVariant("false");
        QTest::newRow("check box, bool") << int(CheckBox) << "Active" << QVariant(false) << "unchecked"
                                         << "click" << QVariant(true);
        QTest::newRow("radio button") << int(RadioButton) << "Active" << QVariant(false) << "unchecked"
                                      << "click" << QVariant(true);
        QTest::newRow("date-time edit, null shows empty")
            << int(DateTimeEdit) << "When" << QVariant(QDateTime()) << "<empty>"
            << "date:2026-01-02T10:00:00" << QVariant(QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
        QTest::newRow("date-time edit, emptied writes null")
            << int(DateTimeEdit) << "When" << QVariant(noon) << "2025-06-07T12:30:00"
            << "empty" << QVariant(QDateTime());
        QTest::newRow("date edit on a date property")
            << int(DateEdit) << "Day" << QVariant(QDate(2025, 6, 7)) << "2025-06-07T00:00:00"
            << "date:2025-06-08T00:00:00" << QVariant(QDate(2025, 6, 8));
        QTest::newRow("date edit, emptied writes null")
            << int(DateEdit) << "Day" << QVariant(QDate(2025, 6, 7)) << "2025-06-07T00:00:00"
            << "empty" << QVariant(QDate());
        // The control works with a full date-time, so a time is placed on the base date
        // 1899-12-30. The property gets the time part alone.
        QTest::newRow("time edit on a time property")
            << int(TimeEdit) << "At" << QVariant(QTime(10, 30)) << "1899-12-30T10:30:00"
            << "date:1899-12-30T11:45:00" << QVariant(QTime(11, 45));
        // Midnight is a valid QTime and must not be taken for an empty field; only emptying the
        // control writes a null time.
        QTest::newRow("time edit, midnight is a time, emptied writes null")
            << int(TimeEdit) << "At" << QVariant(QTime(0, 0)) << "1899-12-30T00:00:00"
            << "empty" << QVariant(QTime());
        QTest::newRow("combo, id selects its entry") << int(ComboBox) << "IdUnit" << QVariant(31) << "kg"
                                                     << "index:2" << QVariant(32);
        QTest::newRow("combo, 0 selects the entry without an id")
            << int(ComboBox) << "IdUnit" << QVariant(0) << "(none)"
            << "index:1" << QVariant(31);
        // 99 matches no entry, so the combo stays on t, where MakeControl left it. Choosing the
        // entry without an id then writes 0.
        QTest::newRow("combo, unknown id keeps the selection; no id writes 0")
            << int(ComboBox) << "IdUnit" << QVariant(99) << "t"
            << "index:0" << QVariant(0);
    }

    void bindPushEditWriteBack()
    {
        QFETCH(int, kind);
        QFETCH(QString, property);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QString, action);
        QFETCH(QVariant, written);

        QWidget window;
        QWidget *control = MakeControl(TKind(kind), &window);
        window.show();
        TBoundItem item;
        // setProperty returns false for a name that is not a declared property, so a misspelt name
        // in a row fails here and not in a later comparison.
        QVERIFY(item.setProperty(qPrintable(property), stored));
        // Storing the value ran the setter, which noted the call and may have raised the flag.
        // Both are reset so that the checks after BindControl see only what binding does.
        item.SetIsModified(false);
        item.Writes.clear();
        QSignalSpy changes(&item, &TBoundItem::OnChangeProperty);

        item.BindControl(control, property.toLower()); // names are found in any case
        QCOMPARE(Shown(control), shown);
        // Showing the value writes nothing back.
        QVERIFY(item.Writes.isEmpty());
        QVERIFY(!item.IsModified());
        QCOMPARE(item.property(qPrintable(property)), stored);
        QCOMPARE(changes.count(), 0);

        Edit(control, action);
        QCOMPARE(item.property(qPrintable(property)), written);
        QVERIFY(item.Writes.contains(property)); // through the setter
        QVERIFY(item.IsModified());
        QVERIFY(changes.count() > 0);
        // The signal gives the name as it was declared, although the control was bound with the
        // lower-case spelling.
        QCOMPARE(changes.last().at(0).toString(), property);
        item.UnbindControl(control);
    }

    void refillingABoundComboWritesNothing()
    {
        QWidget window;
        auto *combo = qobject_cast<QComboBox *>(MakeControl(ComboBox, &window));
        TBoundItem item;
        item.setProperty("IdUnit", 32);
        item.SetIsModified(false);
        item.BindControl(combo, QStringLiteral("IdUnit"));
        // Clearing the combo and adding the first entry both change its current index without the
        // user. A write-back tied to every index change would store 0 here, the value of the entry
        // without an id, in place of 32.
        combo->clear(); // a window reloading its list
        FillUnits(combo);
        QCOMPARE(item.property("IdUnit"), QVariant(32));
        QVERIFY(!item.IsModified());
    }

    void twoControlsOnOnePropertyFirstGetsThePushBothWriteBack()
    {
        QWidget window;
        auto *first = new QLineEdit(&window);
        auto *second = new QLineEdit(&window);
        TBoundItem item;
        item.SetNote(QStringLiteral("start"));
        item.BindControl(first, QStringLiteral("Note"));
        item.BindControl(second, QStringLiteral("Note"));
        QCOMPARE(first->text(), QStringLiteral("start"));
        // Only the first control bound to a property receives the pushed value; the second starts
        // as it was.
        QVERIFY(second->text().isEmpty());

        QTest::keyClicks(second, QStringLiteral("B"));
        QCOMPARE(item.Note(), QStringLiteral("B"));
        QTest::keyClicks(first, QStringLiteral("A"));
        // The first edit was not refreshed when the second one wrote B, so it still held the old
        // text. Typing appends to that text, and the whole of it replaces B.
        QCOMPARE(item.Note(), QStringLiteral("startA"));

        // A refresh from code reaches the first control only, and writes nothing.
        item.Writes.clear();
        // The name is again matched without regard to case. Setting the text from code changes the
        // edit, yet the empty Writes list below shows that this is not mistaken for typing.
        item.SetControlValue(QStringLiteral("NOTE"), QStringLiteral("from code"));
        QCOMPARE(first->text(), QStringLiteral("from code"));
        QCOMPARE(second->text(), QStringLiteral("B"));
        QVERIFY(item.Writes.isEmpty());
    }

    void unbindingStopsTheWriteBack()
    {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *check = new QCheckBox(&window);
        TBoundItem item;
        item.SetCount(4);
        item.BindControl(edit, QStringLiteral("Count"));
        item.BindControl(check, QStringLiteral("Active"));
        // Binding to an int property gives the edit a validator, and unbinding has to take it away
        // again.
        QVERIFY(edit->validator());
        QCOMPARE(item.BindCount(), 2);

        item.UnbindControl(edit);
        item.UnbindControl(nullptr);
        item.UnbindControl(new QSpinBox(&window)); // never bound: nothing happens
        QCOMPARE(item.BindCount(), 1);
        QVERIFY(!edit->validator());
        QSignalSpy changes(&item, &TBoundItem::OnChangeProperty);
        // The edit accepts the key as an ordinary field would, but the item must not hear of it.
        QTest::keyClicks(edit, QStringLiteral("7"));
        QCOMPARE(item.Count(), 4);
        check->click();
        QVERIFY(item.Active());
        // Exactly one signal, from the check box: its binding outlives the removal of the other,
        // and the freed edit raised none.
        QCOMPARE(changes.count(), 1);
    }

    void unknownNamesAndKindsTransferNothing()
    {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *page = new QWidget(&window);
        TBoundItem item;
        item.BindControl(edit, QStringLiteral("NoSuchProperty"));
        QCOMPARE(item.BindCount(), 0);
        QTest::keyClicks(edit, QStringLiteral("x"));
        // QObject::setProperty creates a dynamic property when a name is unknown, so an empty list
        // proves that the typed x was not passed on under that name.
        QVERIFY(item.dynamicPropertyNames().isEmpty());

        item.Writes.clear();
        item.BindControl(page, QStringLiteral("Note")); // a tab page: listed, nothing moves
        // A plain widget counts as bound although it has no value to show, while an unknown
        // property is not counted at all.
        QCOMPARE(item.BindCount(), 1);
        item.SetControlValue(QStringLiteral("Note"), QStringLiteral("x"));
        QVERIFY(item.Writes.isEmpty());
    }

    void numericEditShowsTheStoredValueAgainAndLogsTheFailure()
    {
        QFile log(THelpFunctions::GetExceptionLogFile());
        QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Truncate)); // logging is on while the file exists
        // The empty file must exist and be closed before the failure happens, because its presence
        // is what switches logging on.
        log.close();

        QWidget window;
        auto *edit = new QLineEdit(&window);
        TBoundItem item;
        item.SetCount(5);
        item.BindControl(edit, QStringLiteral("Count"));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete); // an empty text is no number
        QVERIFY(edit->text().isEmpty());
        // The failed conversion leaves the stored 5 in place while the user is still typing. The
        // edit stays empty for now and is restored only when editing ends.
        QCOMPARE(item.Count(), 5);
        QTest::keyClick(edit, Qt::Key_Return); // editing ends
        QCOMPARE(edit->text(), QStringLiteral("5"));
        QCOMPARE(item.Count(), 5);

        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        // The entry must name the kind of error, the property and the class of the item, so that a
        // failure can be traced to its field.
        QVERIFY2(logged.contains(QLatin1String("ConversionError")) && logged.contains(QLatin1String("Count")),
                 qPrintable(logged));
        QVERIFY(logged.contains(QLatin1String("TBoundItem")));
    }

    void controlsAndObjectMayGoInEitherOrder()
    {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        {
            // The inner block ends the item's life before that of the window, which owns the edit.
            // The spin box goes the other way round: it is deleted while the item still lives.
            TBoundItem item;
            auto *gone = new QSpinBox(&window);
            item.BindControl(gone, QStringLiteral("Count"));
            item.BindControl(edit, QStringLiteral("Weight"));
            delete gone;
            // The item must drop a destroyed control by itself; a pointer left in its list would
            // be used by the SetControlValue call that follows.
            QCOMPARE(item.BindCount(), 1);
            item.SetControlValue(QStringLiteral("Count"), 3); // nothing left to show it in
        }
        // The object is gone: the edit is free again and its validator with it.
        QVERIFY(!edit->validator());
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QCOMPARE(edit->text(), QStringLiteral("0abc")); // the pushed 0, then letters
    }

    void typingIntoAnEmptyDateStartsFromToday()
    {
        // While this clock is in scope, today is 4 March 2026, so the expected date does not
        // depend on the day of the run.
        TManualClock clock(QDateTime(QDate(2026, 3, 4), QTime(15, 16)));
        TDateTimeEditEx edit(TDateTimeEditEx::TKind::Date);
        QVERIFY(edit.IsNull());
        QSignalSpy changes(&edit, &TDateTimeEditEx::ValueChanged);
        // The first Up only fills the empty field with today's date: the result is 4 March and not
        // the 5th, and its time is 00:00 although the clock says 15:16.
        QTest::keyClick(&edit, Qt::Key_Up);
        QCOMPARE(edit.Value(), QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
        // Filling the empty field counts as one change, not as one for today and another for the
        // key. Clearing it adds the second.
        QCOMPARE(changes.count(), 1);
        edit.clear();
        QVERIFY(edit.IsNull());
        QVERIFY(edit.text().trimmed().isEmpty());
        QCOMPARE(changes.count(), 2);

        // A time field starts from midnight, which it shows (and keeps apart from empty).
        TDateTimeEditEx time(TDateTimeEditEx::TKind::Time);
        QVERIFY(time.IsNull());
        QTest::keyClicks(&time, QStringLiteral("7"));
        QCOMPARE(time.Value(), QDateTime(TDateTimeEditEx::TimeBaseDate(), QTime(7, 0)));
        time.clear();
        QVERIFY(time.IsNull());
        // As with the date, Up on an empty time gives the starting value without stepping on. That
        // value is midnight, which must read as not null.
        QTest::keyClick(&time, Qt::Key_Up);
        QVERIFY(!time.IsNull());
        QCOMPARE(time.Value(), QDateTime(TDateTimeEditEx::TimeBaseDate(), QTime(0, 0)));
        QVERIFY(!time.text().trimmed().isEmpty());
    }

private:
    // Created in initTestCase and kept by the test object, so the folder is there for each test
    // function that follows.
    std::unique_ptr<TTestDataDir> m_dataDir;
};

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included below because
// classes with Q_OBJECT are declared in this source file.
QTEST_MAIN(TestControlBind)
#include "TestControlBind.moc"
