/*
 * Checks report criteria and report fields on their own, without windows or a database. A manual
 * clock stands in for the default one, so today, this month and the initial custom date are the
 * same on every run. The criteria tests set a date kind, a weighing type or a sort and compare
 * what is derived from it, partly through properties by name. The last test follows the modified
 * flag, first on a single field and then on the grid source that edits a list of fields in place.
 */
#include "TManualClock.h"
#include "cDataSourceReportFields.h"
#include "cItemReports.h"

#include <QAbstractItemModelTester>
#include <QMetaProperty>
#include <QTest>

// The report criteria under a manual clock (periods, sort, setters) and the report fields with their grid source.
class TestItemReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<TManualClock> m_clock;

    // The new field has no parent, and each caller puts it into a list at once.
    static TReportField *Field(int idField, int idAttributeType, int dataType)
    {
        auto *field = new TReportField();
        field->SetIdField(idField);
        field->SetIdAttributeType(idAttributeType);
        field->SetIdDictDataType(dataType);
        return field;
    }

private slots:
    void init()
    {
        // February 2024 has 29 days and the time is well past midnight, so both the month's end
        // and the cutting of times show in the results.
        m_clock = std::make_unique<TManualClock>(QDateTime(QDate(2024, 2, 14), QTime(15, 20, 5)));
        TClock::SetDefault(m_clock.get());
    }

    void cleanup()
    {
        // The default clock is a bare pointer to m_clock's object, so it is taken back before that
        // object is destroyed.
        TClock::SetDefault(nullptr);
        m_clock.reset();
    }

    void PeriodByDateKind_data()
    {
        QTest::addColumn<int>("dateType");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        // The last argument is milliseconds, so a closed period ends at 23:59:59.099, and the
        // comparison is exact to the millisecond.
        const QTime end(23, 59, 59, 99);
        QTest::newRow("0 today") << 0 << QDateTime(QDate(2024, 2, 14), QTime(0, 0))
                                 << QDateTime(QDate(2024, 2, 14), end);
        QTest::newRow("1 month, leap February")
            << 1 << QDateTime(QDate(2024, 2, 1), QTime(0, 0)) << QDateTime(QDate(2024, 2, 29), end);
        QTest::newRow("2 chosen day") << 2 << QDateTime(QDate(2024, 5, 6), QTime(0, 0))
                                      << QDateTime(QDate(2024, 5, 6), end);
        // Kind 3 returns the stored ends untouched: 12:30 is kept, and a start that was not set
        // comes back as an invalid QDateTime, meaning open.
        QTest::newRow("3 range as stored, open start")
            << 3 << QDateTime() << QDateTime(QDate(2024, 3, 1), QTime(12, 30));
        QTest::newRow("7 none") << 7 << QDateTime() << QDateTime();
    }

    void PeriodByDateKind()
    {
        QFETCH(int, dateType);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        TInputForReport criteria;
        // Each data row gets the same chosen day and stop date, so a kind that reads the wrong
        // source gives a visibly different period. Kind 2 turns 14:30 on 6 May into that whole
        // day.
        criteria.SetCustomDate(QDateTime(QDate(2024, 5, 6), QTime(14, 30)));
        criteria.SetDateStop(QDateTime(QDate(2024, 3, 1), QTime(12, 30)));
        criteria.SetDateType(dateType);
        QCOMPARE(criteria.GetDateFrom(), from);
        QCOMPARE(criteria.GetDateTo(), to);
    }

    void SettersAndClear()
    {
        TInputForReport criteria;
        // The custom date begins as today's midnight by the clock, and the setter cuts the time
        // off later values too.
        QCOMPARE(criteria.CustomDate(), QDateTime(QDate(2024, 2, 14), QTime(0, 0)));
        criteria.SetCustomDate(QDateTime(QDate(2024, 5, 6), QTime(14, 30)));
        QCOMPARE(criteria.CustomDate(), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));

        // The flag rises only on a real change: 0 to 0 leaves it down, 0 to 4 raises it, and after
        // the reset 4 to 4 leaves it down again. Setting the property by name follows the same
        // rule.
        criteria.SetIdWeightingType(0);
        QVERIFY(!criteria.WeightingTypeChanged);
        criteria.SetIdWeightingType(4);
        QVERIFY(criteria.WeightingTypeChanged);
        criteria.WeightingTypeChanged = false;
        criteria.setProperty("IdWeightingType", 4);
        QVERIFY(!criteria.WeightingTypeChanged);
        criteria.setProperty("IdWeightingType", 5);
        QVERIFY(criteria.WeightingTypeChanged);

        criteria.setProperty("SortDescending", true);
        QVERIFY(!criteria.SortAscending());
        criteria.setProperty("SortDescending", false);
        QVERIFY(criteria.SortAscending());

        criteria.ListReportFields.Add(Field(ReportFieldNet, ReportFieldNet, 12));
        // Clear takes the type from 5 back to 0 without leaving the flag up, and it keeps the list
        // of offered fields.
        criteria.Clear();
        QVERIFY(!criteria.WeightingTypeChanged);
        QCOMPARE(criteria.IdWeightingType(), 0);
        QCOMPARE(criteria.ListReportFields.Count(), 1);

        // The type changes from 0 to 7 here, yet the flag stays down. The call also switches the
        // sort to the date and leaves the start open.
        criteria.PrepareForSeries(7, {3, 9});
        QVERIFY(!criteria.WeightingTypeChanged);
        QCOMPARE(criteria.IdWeightingType(), 7);
        QVERIFY(criteria.SeriesMode);
        QCOMPARE(criteria.SeriesIds, QList<int>({3, 9}));
        QCOMPARE(criteria.IdSortField(), ReportFieldDate);
        QCOMPARE(criteria.GetDateFrom(), QDateTime());

        // Templates store the criteria by property name, SortDescending among them.
        const QMetaObject *meta = criteria.metaObject();
        QVERIFY(meta->property(meta->indexOfProperty("SortDescending")).isStored());
        QVERIFY(!meta->property(meta->indexOfProperty("ListReportFields")).isStored());
    }

    void SortSpec_data()
    {
        QTest::addColumn<bool>("series");
        QTest::addColumn<int>("sortField");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("spec");
        // The weighing number sorts by id_weighing, because as text "10/2024" would come before
        // "2/2024". It works although the field is not among those offered below.
        QTest::newRow("weighing number by id") << false << ReportFieldWeightNbr << true << "id_weighing:AN;";
        QTest::newRow("weighing number descending") << false << ReportFieldWeightNbr << false << "id_weighing:DN;";
        QTest::newRow("net descending") << false << ReportFieldNet << false << "field_7:DN";
        QTest::newRow("attribute 5") << false << 5 << true << "field_15:AN";
        // Field 99 is not in the list, so it adds nothing. A series still sorts by field_2 first,
        // and that part stays ascending.
        QTest::newRow("not a column") << false << 99 << true << "";
        QTest::newRow("series, not a column") << true << 99 << true << "field_2:AN;";
        QTest::newRow("series then date") << true << ReportFieldDate << true << "field_2:AN;field_8:AN";
    }

    void SortSpec()
    {
        QFETCH(bool, series);
        QFETCH(int, sortField);
        QFETCH(bool, ascending);
        QFETCH(QString, spec);
        TInputForReport criteria;
        criteria.ListReportFields.Add(Field(ReportFieldDate, ReportFieldDate, 14));
        criteria.ListReportFields.Add(Field(ReportFieldNet, ReportFieldNet, 12));
        criteria.ListReportFields.Add(Field(5, 5, 17));
        criteria.SeriesMode = series;
        criteria.SetIdSortField(sortField);
        criteria.SetSortAscending(ascending);
        QCOMPARE(criteria.GetSortSpec(), spec);
    }

    void FieldsAndTheirSource()
    {
        // The six stored rows of a field node; name and key come back from the offered field.
        TReportField field;
        QStringList stored;
        const QMetaObject *meta = field.metaObject();
        // By name, as templates read and write them: the most derived declaration counts.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const char *name = meta->property(i).name();
            // A property declared again in a derived class turns up once per declaration in this
            // loop. Looking it up by name gives the most derived one each time, and the contains
            // test keeps the name from being listed twice.
            if (meta->property(meta->indexOfProperty(name)).isStored() && !stored.contains(QLatin1String(name)))
                stored << QString::fromLatin1(name);
        }
        stored.sort();
        QCOMPARE(stored,
                 QStringList({"Checked", "HasTare", "IdAttributeType", "IdValue", "IdWeightingType", "ValueStr"}));

        // Assigning the values a new field already has must leave it unmodified; only a different
        // value raises the flag.
        field.SetIsModified(false);
        field.SetChecked(false);
        field.SetIdValue(0);
        field.SetValueStr(QString());
        QVERIFY(!field.IsModified());
        field.SetChecked(true);
        QVERIFY(field.IsModified());

        TObjectList<TReportField> fields;
        fields.Add(Field(ReportFieldNet, ReportFieldNet, 12));
        fields.Add(Field(8, 8, 16));
        // The source works on the list through a pointer, so the list is declared first and
        // outlives it.
        TDataSourceReportFields source(&fields);
        QAbstractItemModelTester tester(&source, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(source.rowCount(), 2);
        QCOMPARE(source.GetValue(1, ReportFieldColIdDictDataType).toInt(), 16);
        // A filter value is written straight into the field, id and text together, without raising
        // Modified. The apostrophe passes through unchanged.
        source.SetFilterValue(1, 31, QStringLiteral("O'Brien"));
        QVERIFY(!source.Modified());
        QCOMPARE(fields.At(1)->IdValue(), 31);
        QCOMPARE(source.GetValue(1, ReportFieldColValueStr).toString(), QStringLiteral("O'Brien"));
        // The list has two rows, so row 5 does not exist and the call must have no effect.
        source.SetFilterValue(5, 1, QStringLiteral("x"));
        // An empty QVariant reads as unchecked, and SetValue, unlike SetFilterValue, raises
        // Modified.
        source.SetValue(0, ReportFieldColChecked, QVariant());
        QVERIFY(source.Modified());
        QVERIFY(!fields.At(0)->Checked());
    }
};

// Nothing here creates a widget, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestItemReports)
#include "TestItemReports.moc"
