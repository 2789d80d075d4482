/*
 * Checks the dialog that edits one day or a date range kept in a TItemDates. A test fills the
 * dates object, builds the dialog over it and compares the edits with the object, or types and
 * presses Ok and looks for the value in the object. BindCount tells how many edits are attached,
 * so the object has to outlive the dialog.
 */
#include "TManualClock.h"
#include "cItemDates.h"
#include "frmDatesItem.h"
#include "uDateTimeEditEx.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// The report date dialog over its dates object.
class TestDatesItem : public QObject
{
    Q_OBJECT
private slots:
    void aNewDatesObjectIsEmpty()
    {
        TItemDates dates;
        QVERIFY(dates.ItemDate1().isNull());
        QVERIFY(dates.ItemDate2().isNull());
        QVERIFY(!dates.HasRange());
    }

    void aDayShowsOneDateEditARangeTwoDateTimeEdits_data()
    {
        QTest::addColumn<bool>("range");
        QTest::newRow("day") << false;
        QTest::newRow("range") << true;
    }

    void aDayShowsOneDateEditARangeTwoDateTimeEdits()
    {
        QFETCH(bool, range);
        TItemDates dates;
        dates.SetHasRange(range);
        dates.SetItemDate1(QDateTime(QDate(2026, 3, 1), QTime(6, 0)));
        dates.SetItemDate2(QDateTime(QDate(2026, 3, 31), QTime(22, 0)));
        {
            TFormDatesItem dialog(nullptr, &dates);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Report date"));
            QCOMPARE(dialog.grpDateRange->title(), QStringLiteral(" Date range "));
            QCOMPARE(dialog.deDate1->Kind(), range ? TDateTimeEditEx::TKind::DateTime : TDateTimeEditEx::TKind::Date);
            QCOMPARE(dialog.deDate2->isVisible(), range);
            QCOMPARE(dialog.deDate2->Kind(), TDateTimeEditEx::TKind::DateTime);
            // A day binds the first edit alone; the second exists but is hidden and unbound.
            QCOMPARE(dates.BindCount(), range ? 2 : 1);
            // The date edit drops the time: 6:00 on 1 March shows as 0:00 of that day.
            QCOMPARE(dialog.deDate1->Value(), range ? dates.ItemDate1() : QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
            if (range)
                QCOMPARE(dialog.deDate2->Value(), dates.ItemDate2());
            QVERIFY(dialog.grpDateRange->rect().contains(dialog.deDate2->geometry()) || !range);
        }
        // The block above destroys the dialog first, which has to release its bindings.
        QCOMPARE(dates.BindCount(), 0);
    }

    void okTakesOverTheTypedValue_data()
    {
        QTest::addColumn<bool>("range");
        QTest::newRow("day") << false;
        QTest::newRow("range") << true;
    }

    void okTakesOverTheTypedValue()
    {
        QFETCH(bool, range);
        TManualClock clock(QDateTime(QDate(2026, 5, 20), QTime(9, 30)));
        // Numeric fields, so that the typed text is plain digits and separators.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        TItemDates dates;
        dates.SetHasRange(range);
        TFormDatesItem dialog(nullptr, &dates);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Differs from the clock's 2026-05-20 9:30 in year, month, day and, for a range, time, so
        // a value taken from the clock cannot pass for the typed one.
        const QDateTime typed(QDate(2025, 11, 7), range ? QTime(13, 45) : QTime(0, 0));
        TDateTimeEditEx *edit = range ? dialog.deDate2 : dialog.deDate1;
        edit->setFocus();
        // Digits only: a full field moves on to the next by itself.
        QString text = QLocale().toString(typed, edit->displayFormat());
        // 07.11.2025, for instance, is typed as 07112025.
        text.remove(QRegularExpression(QStringLiteral("\\D")));
        QTest::keyClicks(edit, text);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(TFormDatesItem::ResultOk));
        QCOMPARE(range ? dates.ItemDate2() : dates.ItemDate1(), typed);
        // An edit nobody touched leaves its date null after Ok.
        if (range)
            QVERIFY(dates.ItemDate1().isNull());
        // The default locale is process-wide and would otherwise reach the tests that follow.
        QLocale::setDefault(QLocale::system());
    }

    void escCancels()
    {
        TItemDates dates;
        TFormDatesItem dialog(nullptr, &dates);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Sent to the edit, so the key has to get through it to the dialog.
        QTest::keyClick(dialog.deDate1, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(TFormDatesItem::ResultCancel));
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestDatesItem)
#include "TestDatesItem.moc"
