/*
 * Exercises the service that saves and loads weighings, on a database session that is new for
 * every test and under a clock set to 15 January 2026, 10:00. NewScale prepares a scale with the
 * empty values of the fixture's type, a test fills in weights, values or photos, and Save passes
 * it to SaveWeighting. The outcome is checked from two sides: in the tables through Scalar and
 * Count, and in objects, either the saved ones or fresh ones from Reload. Ids and modified flags
 * of the objects have to agree with what the database really kept, also after a failure or a
 * rollback, because the next save relies on them.
 */
#include "TManualClock.h"
#include "TTestSession.h"
#include "cItemCustomScale.h"
#include "cItemFile.h"
#include "cItemPhotoDB.h"
#include "cItemWeighting.h"
#include "cItemWeightingType.h"
#include "cManagerAccessGroups.h"
#include "cManagerDictionaries.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cServiceCustomScale.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// The weighing type of the fixture: one attribute of each data type that holds a value, in code order.
constexpr int AllKindsType = 301;
// The order matters: index i becomes place i + 1 on the weighing type's list, and the tests expect
// loaded values in the same order. A code also gives the fixture's attribute id, 300 + code, so
// code 17 is attribute 317 in place 7.
const QList<int> Codes = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21};
constexpr int UnitItem = 23;
constexpr int ElementAcme = 301;
constexpr int TestScale = 2;

// What a value object knows about its own row, copied out so that it can be compared after a
// failed save has worked on the object. The defaulted comparison lets QCOMPARE compare whole lists
// of these.
struct TSavedState
{
    // 0 as long as the value has no row in the database.
    int Id;
    bool Modified;
    bool operator==(const TSavedState &) const = default;
};

} // namespace

Q_DECLARE_METATYPE(QList<int>)

// The weighing store on the embedded database: what a save writes (and leaves alone), how every kind of value makes
// the trip, series, rollback of a refused value, photos in both modes, and reading a weighing back.
class TestServiceCustomScale : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Fixes today's date for the code under test; the series tests depend on it, since only a text
    // with today's date is split into prefix and number.
    std::unique_ptr<TManualClock> m_clock;
    // One service object serves all tests of the class, while the session and the clock are
    // replaced around it.
    TServiceCustomScale m_service;

    // Returns a value, so QVERIFY, which leaves with a plain return, cannot be used here. A failed
    // query is only logged, and the caller's comparison has to notice it.
    QVariant Scalar(const QString &sql, const QVariantList &values = {})
    {
        const QVariant value = m_session->Scalar(sql, values);
        if (!m_session->Failure().isEmpty())
            qWarning() << sql << m_session->Failure();
        return value;
    }
    // NULL and a missing row both read as 0. It also serves for single number columns such as
    // IS_HAND_TARE.
    int Count(const QString &sql, const QVariantList &values = {}) { return Scalar(sql, values).toInt(); }

    // Returns the outcome so that fixture code can wrap it in QVERIFY; a caller that ignores it
    // gets only the warning.
    bool Exec(const QString &sql, const QVariantList &values = {})
    {
        const bool ok = m_session->Exec(sql, values);
        if (!ok)
            qWarning() << sql << m_session->Failure();
        return ok;
    }

    // A run-time scale on the test scale with the empty values of the fixture's weighing type.
    std::unique_ptr<TCustomScale> NewScale()
    {
        // Scale id and weighing type must be set before LoadScale, which takes them from the
        // object to fill in the scale's data and one empty value for each attribute of the type.
        auto scale = std::make_unique<TCustomScale>();
        scale->SetId(TestScale);
        scale->WeightingItem()->SetIdWeightingType(AllKindsType);
        TResultRec result;
        m_service.LoadScale(*scale, result);
        if (!result.Ok)
            qWarning() << "LoadScale failed";
        return scale;
    }

    // The scale's weighing with its type's values read back from the database.
    std::unique_ptr<TCustomScale> Reload(int weighingId)
    {
        // A new object with nothing but the weighing's id, so whatever a test finds in it was read
        // from the database and not left over from the save.
        auto scale = std::make_unique<TCustomScale>();
        scale->WeightingItem()->SetId(weighingId);
        TResultRec result;
        m_service.LoadWeighting(*scale, result);
        if (!result.Ok)
            qWarning() << "LoadWeighting failed";
        return scale;
    }

    // Returns the first value of the data type, or null if there is none. The object belongs to
    // the scale's own list, so setting it changes what the next Save writes.
    static TWeightingAttribTypeValue *ValueOf(TCustomScale &scale, int code)
    {
        for (TWeightingAttribTypeValue *value : scale.ListAttributeValues)
            if (value->IdDictDataType() == code)
                return value;
        return nullptr;
    }

    // The defaults describe the plain case: no series, format 0 and the built-in user 1 as the
    // author.
    TResultRec Save(TCustomScale &scale, const QString &series = {}, int format = 0, int user = 1)
    {
        TResultRec result;
        m_service.SaveWeighting(TServiceCustomScale::ActionScaleWindow, user, format, series, scale, result);
        return result;
    }

    // A photograph-like JPEG of the size in the session's data folder.
    QString WriteJpeg(const QString &name, int width = 640, int height = 480)
    {
        // The default size is 4:3, from which the photo test derives the thumbnail's 100 by 75.
        QImage image(width, height, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, width, height);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(image.rect(), gradient);
        painter.setPen(Qt::red);
        painter.drawEllipse(width / 4, height / 4, width / 2, height / 2);
        // Painting has to be finished before the image is written out.
        painter.end();
        // Folder and name are joined as they stand; the tests build the paths they expect in the
        // same way.
        const QString path = m_session->Data->Path() + name;
        image.save(path, "JPG", 85);
        return path;
    }

    // Moves the weighing's creation a minute back, as if it had been edited later.
    void AgeWeighing(int weighingId)
    {
        // Only the creation date moves, the edit date stays. Reading a weighing back gives a
        // history only if it was edited after its creation, and a test that saves and reloads at
        // once has to create that gap first.
        Exec(QStringLiteral("update WEIGHTINGS set CREATION_DATE = dateadd(-1 minute to CREATION_DATE) where ID = ?"),
             {weighingId});
    }

    // Ids and flags in list order, taken as copies: comparing the objects themselves before and
    // after would compare them with their own changed state.
    QList<TSavedState> ValueStates(TCustomScale &scale)
    {
        QList<TSavedState> states;
        for (const TWeightingAttribTypeValue *value : scale.ListAttributeValues)
            states.append({value->Id(), value->IsModified()});
        return states;
    }

private slots:
    void initTestCase()
    {
        // The expected history texts are written in American English, such as 1.23 with a point
        // and the short date, so the result must not depend on the machine's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TFormResources catalogue;
    }

    void init()
    {
        // The clock is set before the session is built, so the session already starts under the
        // fixed time.
        m_clock = std::make_unique<TManualClock>(QDateTime(QDate(2026, 1, 15), QTime(10, 0)));
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QVERIFY(Exec(QStringLiteral("insert into WEIGHT_TYPES (ID, NAME) values (?, 'All kinds')"), {AllKindsType}));
        for (int i = 0; i < Codes.size(); ++i) {
            const int code = Codes.at(i);
            // Two data types need a kind: 16 names the dictionary its items come from, 21 the type
            // of its elements, here 1 as for Acme below. All others get a typed NULL.
            const QVariant kind = code == 16   ? QVariant(5)
                                  : code == 21 ? QVariant(1)
                                               : QVariant(QMetaType::fromType<int>());
            // The attribute and its link to the weighing type share the id 300 + code, and the
            // name holds the code too; the refused value test finds Kind 17 in its message this
            // way.
            QVERIFY(Exec(QStringLiteral("insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) "
                                        "values (?, ?, ?, ?)"),
                         {300 + code, QStringLiteral("Kind %1").arg(code), code, kind}));
            QVERIFY(Exec(QStringLiteral("insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                                        "NUMBER_ON_LIST) values (?, ?, ?, ?)"),
                         {300 + code, AllKindsType, 300 + code, i + 1}));
        }
        QVERIFY(Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (?, 'Acme', 1)"),
                     {ElementAcme}));
        // The test scale, active on this workstation in kilograms without decimals.
        TManagerScales *scales = TManagerScales::Instance();
        scales->GetActiveScales();
        TScale *configured = scales->FindScale(TestScale);
        QVERIFY(configured);
        // Unit and accuracy set here are what a save applies: weights are rounded to 0 decimals
        // and stored in kilograms.
        configured->SetIsActive(true);
        configured->SetIdUnit(UnitItem);
        configured->SetAccuracy(0);
        // The active list gets a separate object. Assign copies the settings as they are at this
        // moment, so it has to come after the setters above.
        auto *active = new TScale();
        active->Assign(*configured);
        scales->ActiveScales.Add(active);
    }

    void cleanup()
    {
        // The reverse order of init: the session is closed while the clock still shows the fixed
        // time.
        m_session.reset();
        m_clock.reset();
    }

    // ---- What a save writes -----------------------------------------------------------------------------------

    void saveWritesWhatChanged()
    {
        auto scale = NewScale();
        QCOMPARE(scale->ListAttributeValues.Count(), Codes.size());
        QCOMPARE(scale->IdUnit(), UnitItem);
        TCustomWeighting *weighing = scale->WeightingItem();
        // Gross and tare have decimals on purpose, to show the rounding: 1234.6 is stored as 1235
        // and 200.4 as 200.
        weighing->SetValueGross(1234.6);
        weighing->SetValueTare(200.4);
        weighing->SetValueNet(1034.2);
        // A unit that differs from the scale's. The save has to store the scale's unit, 23, and
        // not this one.
        weighing->SetIdUnit(99);

        // A new weighing with untouched values: the row alone, its weights rounded to the scale's accuracy.
        TResultRec result = Save(*scale);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int id = weighing->Id();
        // Ids handed out by the database lie above 300 here, which tells a real new id from the 0
        // of an unsaved object.
        QVERIFY(id > 300);
        QCOMPARE(result.Code, id);
        // SavedId has to name the stored row as well; after a failed or rolled back save it is
        // back at 0.
        QCOMPARE(weighing->SavedId, id);
        QVERIFY(!weighing->IsModified());
        QVERIFY(!scale->IsWeighingModified());
        // None of the ten values was touched, so the save writes no value rows at all, not even
        // empty ones.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES")), 0);
        QCOMPARE(Scalar(QStringLiteral("select VALUE_GROSS from WEIGHTINGS where ID = ?"), {id}).toDouble(), 1235.0);
        QCOMPARE(Scalar(QStringLiteral("select VALUE_TARE from WEIGHTINGS where ID = ?"), {id}).toDouble(), 200.0);
        QCOMPARE(Scalar(QStringLiteral("select ID_UNIT from WEIGHTINGS where ID = ?"), {id}).toInt(), UnitItem);

        // A repeat save writes nothing.
        const QVariant edited = Scalar(QStringLiteral("select EDIT_DATE from WEIGHTINGS where ID = ?"), {id});
        // Touches only CREATION_DATE, so an unchanged EDIT_DATE after the second save proves that
        // the row was not written again.
        AgeWeighing(id);
        result = Save(*scale);
        QVERIFY(result.Ok);
        QCOMPARE(result.Code, id);
        QCOMPARE(Scalar(QStringLiteral("select EDIT_DATE from WEIGHTINGS where ID = ?"), {id}), edited);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 1);

        // Never-set values load with their kinds, Id 0 and Null.
        auto viewed = Reload(id);
        QCOMPARE(viewed->ListAttributeValues.Count(), Codes.size());
        for (int i = 0; i < Codes.size(); ++i) {
            const TWeightingAttribTypeValue *value = viewed->ListAttributeValues.At(i);
            QCOMPARE(value->IdDictDataType(), Codes.at(i));
            QCOMPARE(value->IdAttributeType(), 300 + Codes.at(i));
            QCOMPARE(value->Id(), 0);
            QVERIFY(value->AttrValue().isNull());
            QVERIFY(!value->IsModified());
        }

        // One value edited: the weighing row again and that one value row.
        ValueOf(*viewed, 17)->SetAttrValue(QStringLiteral("Gravel"));
        result = Save(*viewed);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, id);
        // The weighing's own fields were not changed, yet its edit date moves, because the
        // weighing counts as edited when one of its values is.
        QVERIFY(Scalar(QStringLiteral("select EDIT_DATE from WEIGHTINGS where ID = ?"), {id}) != edited);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES")), 1);
        // Each written value leaves a row in the history, and the nine untouched attributes leave
        // none.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES_HIST")), 1);
        QVERIFY(ValueOf(*viewed, 17)->Id() > 300);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 1);
    }

    void valuesMakeTheTrip_data()
    {
        // A row follows one input through four places: the column it belongs in, the content
        // stored there, the value read back and the text shown in the history.
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");   // the column's content; an invalid variant for NULL
        QTest::addColumn<QVariant>("reloaded"); // an invalid variant for Null
        QTest::addColumn<QString>("history");

        const QDate date(2026, 1, 14);
        // The time has seconds, so a store or a format that cuts to minutes would show up.
        const QDateTime moment(date, QTime(8, 30, 15));
        const QTime time(17, 5, 9);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("11") << 11 << QVariant(42) << "VALUE_INTEGER" << QVariant(42) << QVariant(42) << "42";
        // Two decimals are kept: 1.234 is stored, reloaded and shown in the history as 1.23.
        QTest::newRow("12 rounded") << 12 << QVariant(1.234) << "VALUE_FLOAT" << QVariant(1.23) << QVariant(1.23)
                                    << "1.23";
        // The column stays NULL and reloads as Null, but the history still shows a number, 0.00.
        QTest::newRow("12 null") << 12 << QVariant() << "VALUE_FLOAT" << QVariant() << QVariant() << "0.00";
        QTest::newRow("13") << 13 << QVariant(date) << "VALUE_DATE" << QVariant(date) << QVariant(date)
                            << en.toString(date, QLocale::ShortFormat);
        // The expected text comes from AttrValueText itself. The row therefore checks that the
        // history uses that format, not what the format looks like.
        QTest::newRow("14") << 14 << QVariant(moment) << "VALUE_DATETIME" << QVariant(moment) << QVariant(moment)
                            << AttrValueText(14, moment);
        QTest::newRow("15") << 15 << QVariant(time) << "VALUE_TIME" << QVariant(time) << QVariant(time)
                            << AttrValueText(15, time);
        // The table keeps the item's id, while the history keeps its name, so the text shown does
        // not need the item again.
        QTest::newRow("16") << 16 << QVariant(UnitItem) << "VALUE_ID_DICT_ITEM" << QVariant(UnitItem)
                            << QVariant(UnitItem) << "kg";
        // Id 0 means no item chosen. It is stored as NULL, not as 0, and reloads as Null; elements
        // follow the same rule in the last row.
        QTest::newRow("16 zero") << 16 << QVariant(0) << "VALUE_ID_DICT_ITEM" << QVariant() << QVariant() << "";
        QTest::newRow("17 trimmed") << 17 << QVariant(u"  Gravel 0/16 "_qs) << "VALUE_TEXT_100"
                                    << QVariant(u"Gravel 0/16"_qs) << QVariant(u"Gravel 0/16"_qs) << "Gravel 0/16";
        // Unlike the other types, a null text becomes an empty text and not NULL. The column
        // therefore counts as filled in the check of the ten columns.
        QTest::newRow("17 null") << 17 << QVariant() << "VALUE_TEXT_100" << QVariant(u""_qs) << QVariant(u""_qs) << "";
        // Blanks at both ends are cut, and Polish letters must come through the database and the
        // history unchanged.
        QTest::newRow("18 Polish") << 18 << QVariant(u" Żwir płukany "_qs) << "VALUE_TEXT_500"
                                   << QVariant(u"Żwir płukany"_qs) << QVariant(u"Żwir płukany"_qs) << "Żwir płukany";
        QTest::newRow("19 true") << 19 << QVariant(true) << "VALUE_BOOLEAN" << QVariant(true) << QVariant(true)
                                 << strtxtServiceCustomScale002;
        QTest::newRow("19 false") << 19 << QVariant(false) << "VALUE_BOOLEAN" << QVariant(false) << QVariant(false)
                                  << strtxtServiceCustomScale003;
        // Never set and false differ in the column, NULL against false, but share one text in the
        // history.
        QTest::newRow("19 null") << 19 << QVariant() << "VALUE_BOOLEAN" << QVariant() << QVariant()
                                 << strtxtServiceCustomScale003;
        QTest::newRow("21") << 21 << QVariant(ElementAcme) << "VALUE_ID_ELEMENT" << QVariant(ElementAcme)
                            << QVariant(ElementAcme) << "Acme";
        QTest::newRow("21 zero") << 21 << QVariant(0) << "VALUE_ID_ELEMENT" << QVariant() << QVariant() << "";
    }

    void valuesMakeTheTrip()
    {
        QFETCH(int, code);
        QFETCH(QVariant, input);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, reloaded);
        QFETCH(QString, history);

        auto scale = NewScale();
        TWeightingAttribTypeValue *value = ValueOf(*scale, code);
        QVERIFY(value);
        // A Null input still has to be written: mark the value as edited.
        value->SetAttrValue(input);
        value->SetIsModified(true);
        TResultRec result = Save(*scale);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int id = scale->WeightingItem()->Id();
        // The save gives the object the id of its new row, with which the row is looked up below.
        QVERIFY(value->Id() > 300);
        QVERIFY(!value->IsModified());

        const QVariant read =
            Scalar(QStringLiteral("select %1 from WEIGHT_ATTR_VALUES where ID = ?").arg(column), {value->Id()});
        // Numbers and booleans are compared after conversion, so the check rests on the content
        // and not on the type the driver returns for the column.
        if (!stored.isValid())
            QVERIFY2(read.isNull(), qPrintable(read.toString()));
        else if (code == 12)
            QCOMPARE(read.toDouble(), stored.toDouble());
        else if (code == 19)
            QCOMPARE(read.toBool(), stored.toBool());
        else
            QCOMPARE(read, stored);
        // The other nine columns stay NULL.
        QCOMPARE(Count(QStringLiteral("select (case when VALUE_INTEGER is null then 0 else 1 end) + "
                                      "(case when VALUE_FLOAT is null then 0 else 1 end) + "
                                      "(case when VALUE_DATE is null then 0 else 1 end) + "
                                      "(case when VALUE_DATETIME is null then 0 else 1 end) + "
                                      "(case when VALUE_TIME is null then 0 else 1 end) + "
                                      "(case when VALUE_ID_DICT_ITEM is null then 0 else 1 end) + "
                                      "(case when VALUE_TEXT_100 is null then 0 else 1 end) + "
                                      "(case when VALUE_TEXT_500 is null then 0 else 1 end) + "
                                      "(case when VALUE_BOOLEAN is null then 0 else 1 end) + "
                                      "(case when VALUE_ID_ELEMENT is null then 0 else 1 end) "
                                      "from WEIGHT_ATTR_VALUES where ID = ?"),
                       {value->Id()}),
                 stored.isValid() ? 1 : 0);

        // Without this the weighing would count as never edited, and the history checked at the
        // end would not be read.
        AgeWeighing(id);
        auto viewed = Reload(id);
        const TWeightingAttribTypeValue *back = ValueOf(*viewed, code);
        // The value read back must carry the id of the stored row; with 0 a later save would add a
        // second row instead of changing this one.
        QCOMPARE(back->Id(), value->Id());
        QVERIFY(!back->IsModified());
        if (!reloaded.isValid())
            QVERIFY(back->AttrValue().isNull());
        else if (code == 12)
            QCOMPARE(back->AttrValue().toDouble(), reloaded.toDouble());
        else
            QCOMPARE(back->AttrValue(), reloaded);

        QVERIFY(viewed->WeightingItem()->HasHistory);
        // One written value makes exactly one history row; the nine attributes left alone add
        // nothing.
        QCOMPARE(viewed->WeightingItem()->History.Count(), 1);
        const TWeightingHistoryItem *row = viewed->WeightingItem()->History.At(0);
        QCOMPARE(row->IdAttributeType, 300 + code);
        QCOMPARE(row->IdDictDataType, code);
        QCOMPARE(row->IdWeighting, id);
        QCOMPARE(row->IdEditor, 1);
        QCOMPARE(row->ValueText, history);
    }

    // ---- Series -------------------------------------------------------------------------------------------------

    void seriesTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<QVariant>("number"); // invalid: NULL
        QTest::addColumn<QVariant>("prefix");
        // The text begins with the clock's date in the form of format 0. It is split there:
        // 2026/01/15/ becomes the stored prefix and 7 the number.
        QTest::newRow("today") << "2026/01/15/7" << 0 << QVariant(7) << QVariant(u"2026/01/15/"_qs);
        // Same form but yesterday's date: the text is kept as a plain name, and number and prefix
        // stay NULL.
        QTest::newRow("another day") << "2026/01/14/7" << 0 << QVariant() << QVariant();
        QTest::newRow("a name") << "Truck 5" << 0 << QVariant() << QVariant();
        // Under format 1 even a bare number is stored as a name only.
        QTest::newRow("format 1") << "5" << 1 << QVariant() << QVariant();
    }

    void seriesTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(QVariant, number);
        QFETCH(QVariant, prefix);

        auto scale = NewScale();
        TResultRec result = Save(*scale, text, format);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(scale->WeightingItem()->SeriesName(), text);
        // A missing or NULL series id reads as 0 here, which the next check refuses.
        const int series =
            Scalar(QStringLiteral("select ID_SERIES from WEIGHTINGS where ID = ?"), {scale->WeightingItem()->Id()})
                .toInt();
        QVERIFY(series > 0);
        QCOMPARE(Scalar(QStringLiteral("select NAME from WEIGHT_SERIES where ID = ?"), {series}).toString(), text);
        const QVariant storedNumber =
            Scalar(QStringLiteral("select SERIES_NBR from WEIGHT_SERIES where ID = ?"), {series});
        const QVariant storedPrefix =
            Scalar(QStringLiteral("select FORMAT_NUM from WEIGHT_SERIES where ID = ?"), {series});
        // The full text is the series name in either case; number and prefix are extra and come
        // only together.
        if (number.isValid()) {
            QCOMPARE(storedNumber.toInt(), number.toInt());
            QCOMPARE(storedPrefix.toString(), prefix.toString());
        } else {
            QVERIFY(storedNumber.isNull());
            QVERIFY(storedPrefix.isNull());
        }

        // The same name in other case joins the series; no text joins none.
        auto second = NewScale();
        // For Truck 5 this saves truck 5, which has to find the existing series. The dated and
        // numeric texts have no letters, so for them it is simply the same name again.
        QVERIFY(Save(*second, text.toLower(), format).Ok);
        QCOMPARE(
            Scalar(QStringLiteral("select ID_SERIES from WEIGHTINGS where ID = ?"), {second->WeightingItem()->Id()})
                .toInt(),
            series);
        auto none = NewScale();
        QVERIFY(Save(*none, QString(), format).Ok);
        QVERIFY(Scalar(QStringLiteral("select ID_SERIES from WEIGHTINGS where ID = ?"), {none->WeightingItem()->Id()})
                    .isNull());
        // Three weighings were saved, one of them without a series, and still there is one series
        // row.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_SERIES")), 1);
    }

    // ---- A refused value ----------------------------------------------------------------------------------------

    void refusedValueRollsEverythingBack_data()
    {
        // The rollback must work both when the save opens its own transaction and when it runs
        // inside one that the caller has opened.
        QTest::addColumn<bool>("callersTransaction");
        QTest::newRow("own transaction") << false;
        QTest::newRow("caller's transaction") << true;
    }

    void refusedValueRollsEverythingBack()
    {
        QFETCH(bool, callersTransaction);
        auto scale = NewScale();
        scale->WeightingItem()->SetValueGross(500);
        // This value and the first text are written before the refused one, so there is something
        // to undo when the refusal comes.
        ValueOf(*scale, 11)->SetAttrValue(7);
        ValueOf(*scale, 17)->SetAttrValue(QStringLiteral("first"));
        // A second value of the text attribute: the database refuses it after the first one was written.
        auto *duplicate = new TWeightingAttribTypeValue();
        // Copies the attribute's definition, so the weighing then has two values for the same
        // attribute, 317.
        duplicate->CopyDefinition(*ValueOf(*scale, 17));
        duplicate->SetAttrValue(QStringLiteral("second"));
        scale->ListAttributeValues.Add(duplicate);
        // Taken after all edits and right before the save: the ids are 0 here and the edited
        // values flagged as modified.
        const QList<TSavedState> before = ValueStates(*scale);

        TResultRec result;
        if (callersTransaction) {
            TTransactionScope scope;
            result = Save(*scale);
            // The failed save inside has spoiled the caller's transaction as well: Commit must
            // report failure and keep nothing.
            QVERIFY(!scope.Commit());
        } else {
            result = Save(*scale);
        }
        QVERIFY(!result.Ok);
        // The message names the attribute whose value was refused, so that the user can find it in
        // the window.
        QCOMPARE(result.Message, FormatMessage(strtxtServiceCustomScale001, u"Kind 17"_qs));
        QCOMPARE(result.Code, 0);
        // The id went back to 0 with the row. If it stayed, the next save would try to change a
        // weighing that does not exist.
        QCOMPARE(scale->WeightingItem()->Id(), 0);
        QCOMPARE(scale->WeightingItem()->SavedId, 0);
        QVERIFY(scale->WeightingItem()->IsModified());
        // Also the values written before the refusal are again without an id and flagged, just as
        // they were.
        QCOMPARE(ValueStates(*scale), before);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 0);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES")), 0);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES_HIST")), 0);

        // Without the duplicate the next save writes it all.
        scale->ListAttributeValues.Delete(scale->ListAttributeValues.Count() - 1);
        // Works only because the flags were restored: the integer and the first text still count
        // as edited, and so two value rows are written.
        result = Save(*scale);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES where ID_WEIGHTING = ?"),
                       {scale->WeightingItem()->Id()}),
                 2);
    }

    void callerRollingBackLaterRestoresTheSave()
    {
        auto scale = NewScale();
        ValueOf(*scale, 11)->SetAttrValue(7);
        // A photo is added because it has to return to its unsaved state together with the
        // weighing and the value.
        scale->WeightingItem()->AddPhoto(1, WriteJpeg(u"a.jpg"_qs), 1);
        // Both camera switches are on wherever a test expects its photos to be written.
        scale->SetCameraHandlingEnabled(true);
        scale->SetCameraSavePictures(true);
        {
            TTransactionScope scope;
            const TResultRec result = Save(*scale);
            QVERIFY2(result.Ok, qPrintable(result.Message));
            // Inside the scope the save counts as successful and the objects already carry their
            // new ids; whether they keep them is settled only when the scope ends.
            QVERIFY(scale->WeightingItem()->SavedId > 300);
            // The save itself had no error. It is the caller who gives up, and the objects must be
            // told of it after SaveWeighting has long returned.
            scope.Rollback();
        }
        TPhotoDB *photo = scale->WeightingItem()->Photos.At(0);
        QCOMPARE(scale->WeightingItem()->Id(), 0);
        QCOMPARE(scale->WeightingItem()->SavedId, 0);
        QVERIFY(scale->WeightingItem()->IsModified());
        QCOMPARE(ValueOf(*scale, 11)->Id(), 0);
        QVERIFY(ValueOf(*scale, 11)->IsModified());
        // The photo loses both its own id and the id of the weighing it belonged to, which no
        // longer exists.
        QCOMPARE(photo->Id(), 0);
        QCOMPARE(photo->IdWeighting(), 0);
        QVERIFY(photo->IsModified());
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 0);

        // With everything flagged again the same objects can be saved once more, and the photo
        // gets the id of the new weighing.
        QVERIFY(Save(*scale).Ok);
        QCOMPARE(photo->IdWeighting(), scale->WeightingItem()->Id());
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTING_PHOTOS")), 1);
    }

    // ---- Photos -------------------------------------------------------------------------------------------------

    void photosInTheDatabaseAndOnDisk_data()
    {
        QTest::addColumn<bool>("toDisk");
        QTest::newRow("database") << false;
        QTest::newRow("path") << true;
    }

    void photosInTheDatabaseAndOnDisk()
    {
        QFETCH(bool, toDisk);
        auto scale = NewScale();
        scale->SetCameraHandlingEnabled(true);
        scale->SetCameraSavePictures(true);
        // Chooses between the two ways of storage: only the file's path in the row, or the picture
        // itself together with a thumbnail.
        scale->SetCameraSavePictureToDisk(toDisk);
        const QList<int> types = {0, 1, 2};
        // The arguments are the camera, the file and the photo type. Type 0 comes from camera 1,
        // type 1 from camera 2 and type 2 from camera 3, which the captions below rely on.
        for (int type : types)
            scale->WeightingItem()->AddPhoto(type + 1, WriteJpeg(QStringLiteral("cam%1.jpg").arg(type)), type);
        TResultRec result = Save(*scale);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int id = scale->WeightingItem()->Id();
        for (const TPhotoDB *photo : scale->WeightingItem()->Photos) {
            QVERIFY(photo->Id() > 300);
            QCOMPARE(photo->IdWeighting(), id);
            QVERIFY(!photo->IsModified());
            // The file's bytes are read for comparison, since the database must hold the picture
            // exactly as it is, not compressed again.
            QFile file(photo->FilePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QSqlQuery row(TConnectionFb::Instance()->Connection());
            row.prepare(
                QStringLiteral("select FILE_PATH, FILE_PHOTO, FILE_PHOTO_MIN from WEIGHTING_PHOTOS where ID = ?"));
            row.addBindValue(photo->Id());
            QVERIFY(row.exec() && row.next());
            // With the path stored, neither the picture nor the thumbnail is written; in the other
            // mode the path is NULL. A row never has both.
            if (toDisk) {
                QCOMPARE(row.value(0).toString(), photo->FilePath());
                QVERIFY(row.value(1).isNull());
                QVERIFY(row.value(2).isNull());
            } else {
                QVERIFY(row.value(0).isNull());
                QCOMPARE(row.value(1).toByteArray(), bytes);
                // The thumbnail keeps the proportions: 640 by 480 is reduced to 100 by 75.
                const QImage thumbnail = QImage::fromData(row.value(2).toByteArray(), "JPG");
                QCOMPARE(thumbnail.size(), QSize(100, 75));
            }
        }

        // Nothing modified is a success and writes nothing.
        result = Save(*scale);
        QVERIFY(result.Ok);
        // Still the three rows of the first save: photos whose modified flag is cleared are passed
        // over.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTING_PHOTOS")), 3);

        // Read back for display: captions by type, the picture from the database or the file.
        TObjectList<TFilePicture> pictures;
        // Reads by the weighing's id alone, so the same call has to cope with both ways of
        // storage.
        m_service.LoadWeightingPhotos(id, pictures, result);
        QVERIFY(result.Ok);
        QCOMPARE(pictures.Count(), 3);
        auto caption = [](int camera) { return FormatMessage(strtxtServicePhotoWeightingList002, camera); };
        // A photo of type 0 is described by its camera only; types 1 and 2 put a line of their own
        // before it.
        const QStringList descriptions = {caption(1), strtxtServicePhotoWeightingList003 + u"\n"_qs + caption(2),
                                          strtxtServicePhotoWeightingList004 + u"\n"_qs + caption(3)};
        for (int i = 0; i < 3; ++i) {
            const TFilePicture *picture = pictures.At(i);
            QCOMPARE(picture->Id(), scale->WeightingItem()->Photos.At(i)->Id());
            QCOMPARE(picture->PhotoType(), i);
            QCOMPARE(picture->Caption(), caption(i + 1));
            QCOMPARE(picture->Description(), descriptions.at(i));
            // The path is given only for a photo kept on disk; one from the database has an empty
            // path.
            QCOMPARE(picture->FilePath(), toDisk ? scale->WeightingItem()->Photos.At(i)->FilePath() : QString());
            // The full picture must come back, not the 100 by 75 thumbnail.
            QCOMPARE(picture->Image().size(), QSize(640, 480));
            QVERIFY(!picture->IsModified());
        }
    }

    void missingPhotoFileKeepsTheWeighing()
    {
        auto scale = NewScale();
        scale->SetCameraHandlingEnabled(true);
        scale->SetCameraSavePictures(true);
        TCustomWeighting *weighing = scale->WeightingItem();
        weighing->AddPhoto(1, WriteJpeg(u"first.jpg"_qs), 1);
        // Only the path is made here. The file is created further down, when the save is tried a
        // second time.
        const QString missing = m_session->Data->Path() + u"second.jpg"_qs;
        TPhotoDB *second = weighing->AddPhoto(2, missing, 1);
        weighing->AddPhoto(3, WriteJpeg(u"third.jpg"_qs), 1);

        TResultRec result = Save(*scale);
        // The result is a failure although the weighing itself was stored, so a caller must look
        // at Code as well: it holds the id of the saved weighing and not 0.
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceCustomScale004, missing));
        const int id = weighing->Id();
        QVERIFY(id > 300);
        QCOMPARE(result.Code, id);
        QCOMPARE(weighing->SavedId, id);
        // The weighing is already kept for good when the photos are written, so its flag stays
        // cleared and a repeated save does not write it again.
        QVERIFY(!weighing->IsModified());
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS where ID = ?"), {id}), 1);
        // Saving stops at the first photo that fails: the first is stored, the second is missing,
        // and the third, though its file exists, is not tried.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTING_PHOTOS")), 1);
        QVERIFY(!weighing->Photos.At(0)->IsModified());
        // Both photos left keep their flag, which is how the next save knows what still has to be
        // written.
        QVERIFY(second->IsModified());
        QCOMPARE(second->Id(), 0);
        QVERIFY(weighing->Photos.At(2)->IsModified());

        // Once the file is there, the next save writes the photos left and not the weighing again.
        QVERIFY(QFile::copy(weighing->Photos.At(0)->FilePath(), missing));
        const QVariant edited = Scalar(QStringLiteral("select EDIT_DATE from WEIGHTINGS where ID = ?"), {id});
        result = Save(*scale);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTING_PHOTOS where ID_WEIGHTING = ?"), {id}), 3);
        // The equal edit date shows that the second save wrote the missing photos without touching
        // the weighing's row.
        QCOMPARE(Scalar(QStringLiteral("select EDIT_DATE from WEIGHTINGS where ID = ?"), {id}), edited);

        // A file that is no picture stops with the reader's reason.
        QFile corrupt(m_session->Data->Path() + u"corrupt.jpg"_qs);
        // This file exists and can be opened, so the failure comes from decoding it and not from a
        // missing file as above.
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        corrupt.write("not a picture");
        corrupt.close();
        weighing->AddPhoto(4, corrupt.fileName(), 2);
        result = Save(*scale);
        QVERIFY(!result.Ok);
        QVERIFY(!result.Message.isEmpty());
        // The three photos stored before stay, and the unreadable one adds no row.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTING_PHOTOS")), 3);
    }

    void refusedPhotoRowKeepsTheRest()
    {
        auto scale = NewScale();
        scale->SetCameraHandlingEnabled(true);
        scale->SetCameraSavePictures(true);
        scale->SetCameraSavePictureToDisk(true);
        TCustomWeighting *weighing = scale->WeightingItem();
        weighing->AddPhoto(1, WriteJpeg(u"first.jpg"_qs), 2);
        // A weighing that does not exist: the database refuses the row, and only that statement is undone.
        TPhotoDB *refused = weighing->AddPhoto(2, WriteJpeg(u"second.jpg"_qs), 2);
        // An id set beforehand is kept by the save instead of being replaced with the new
        // weighing's id. No weighing 999999 exists, so the database refuses the row.
        refused->SetIdWeighting(999999);

        const TResultRec result = Save(*scale);
        QVERIFY(!result.Ok);
        QVERIFY(!result.Message.isEmpty());
        QVERIFY(weighing->Id() > 300);
        // The weighing stays saved under its id, although the result as a whole reports a failure.
        QCOMPARE(weighing->SavedId, weighing->Id());
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 1);
        // The first photo's row must survive the refusal of the second; undoing the whole
        // transaction would lose it.
        QCOMPARE(
            Count(QStringLiteral("select count(*) from WEIGHTING_PHOTOS where ID_WEIGHTING = ?"), {weighing->Id()}), 1);
        QVERIFY(!weighing->Photos.At(0)->IsModified());
        QVERIFY(refused->IsModified());
        QCOMPARE(refused->Id(), 0);
    }

    // ---- Reading back -------------------------------------------------------------------------------------------

    void editKeepsHandTareAndReadsHistory()
    {
        auto scale = NewScale();
        TCustomWeighting *weighing = scale->WeightingItem();
        weighing->SetValueGross(1500);
        weighing->SetValueTare(300);
        weighing->SetValueNet(1200);
        // The flag for a tare entered by hand is set once here and must come through both the
        // reload and a later edit.
        weighing->SetIsHandTare(true);
        weighing->SetAlibiNbr(77);
        ValueOf(*scale, 11)->SetAttrValue(5);
        QVERIFY(Save(*scale, u"Truck 5"_qs).Ok);
        const int id = weighing->Id();

        // Never edited: no history.
        auto viewed = Reload(id);
        TCustomWeighting *loaded = viewed->WeightingItem();
        // AgeWeighing was not called yet, so creation and edit count as the same moment. The value
        // 5 was written, but it does not show as history.
        QVERIFY(!loaded->HasHistory);
        QCOMPARE(loaded->History.Count(), 0);
        QVERIFY(loaded->IsHandTare());
        // The test gives the weighing no number, so the one in the row was made during the save,
        // and the loaded object has to show that same number.
        QCOMPARE(loaded->Nbr(),
                 Scalar(QStringLiteral("select WEIGHT_NBR from WEIGHTINGS where ID = ?"), {id}).toString());
        QVERIFY(!loaded->Nbr().isEmpty());
        QCOMPARE(loaded->IdScale(), TestScale);
        // Only the weighing's id was given to Reload; the scale and its unit are found through the
        // weighing.
        QCOMPARE(viewed->Id(), TestScale);
        QCOMPARE(viewed->IdUnit(), UnitItem);
        QCOMPARE(loaded->IdWeightingType(), AllKindsType);
        QCOMPARE(loaded->ValueNet(), 1200.0);
        QCOMPARE(loaded->AlibiNbr(), 77);
        QCOMPARE(loaded->SeriesName(), u"Truck 5"_qs);
        QCOMPARE(loaded->IdAuthor(), 1);
        QVERIFY(!loaded->IsModified());
        // Loading runs through the same fields that an edit changes, and it must leave both the
        // weighing and the scale unmodified.
        QVERIFY(!viewed->IsModified());

        // Edited in the viewer: the flag survives, and the history shows both writes, oldest first.
        AgeWeighing(id);
        // Changes 5 to 6 on the reloaded object and saves it under the same series, as an editing
        // window would.
        ValueOf(*viewed, 11)->SetAttrValue(6);
        QVERIFY(Save(*viewed, u"Truck 5"_qs).Ok);
        QCOMPARE(Count(QStringLiteral("select IS_HAND_TARE from WEIGHTINGS where ID = ?"), {id}), 1);
        auto again = Reload(id);
        QVERIFY(again->WeightingItem()->HasHistory);
        QVERIFY(again->WeightingItem()->IsHandTare());
        QCOMPARE(again->WeightingItem()->History.Count(), 2);
        // The first entry, 5, comes from the original save. It was recorded then, even though it
        // was not shown while the weighing counted as unedited.
        QCOMPARE(again->WeightingItem()->History.At(0)->ValueText, u"5"_qs);
        QCOMPARE(again->WeightingItem()->History.At(1)->ValueText, u"6"_qs);
        QCOMPARE(ValueOf(*again, 11)->AttrValue(), QVariant(6));
    }

    void scaleAndWeighingTypePreparation()
    {
        TResultRec result;
        TCustomScale scale;
        // A scale without an id is no error: there is nothing to load, and the result is still Ok.
        m_service.LoadScale(scale, result);
        QVERIFY(result.Ok);

        scale.SetId(TestScale);
        scale.WeightingItem()->SetIdWeightingType(AllKindsType);
        m_service.LoadScale(scale, result);
        QVERIFY(result.Ok);
        QCOMPARE(scale.Name(), u"Waga testowa"_qs);
        QCOMPARE(scale.IdUnit(), UnitItem);
        QCOMPARE(scale.ListAttributeValues.Count(), Codes.size());
        for (int i = 0; i < Codes.size(); ++i) {
            const TWeightingAttribTypeValue *value = scale.ListAttributeValues.At(i);
            // The values have to come in the order of NUMBER_ON_LIST, which follows Codes.
            QCOMPARE(value->IdDictDataType(), Codes.at(i));
            QCOMPARE(value->IdWeightingType(), AllKindsType);
            QCOMPARE(value->Name(), QStringLiteral("Kind %1").arg(Codes.at(i)));
            QCOMPARE(value->Id(), 0);
            QVERIFY(value->AttrValue().isNull());
            QVERIFY(!value->IsModified());
        }
        QCOMPARE(ValueOf(scale, 16)->IdKind(), 5);

        // An unknown weighing type must empty the list it is given. Values left from the former
        // type would otherwise be saved with the wrong weighing.
        m_service.LoadWeightingTypeAttributes(999, scale.ListAttributeValues);
        QCOMPARE(scale.ListAttributeValues.Count(), 0);

        // An id that is set but matches no scale is a failure, unlike the missing id above. It
        // comes without a message, so callers cannot count on a text.
        scale.SetId(999);
        m_service.LoadScale(scale, result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.isEmpty());

        // Without a connection nothing is read or written.
        TConnectionFb::Instance()->Disconnect();
        // These steps stand last because the connection is gone for the rest of the test; init
        // builds a new session for the next one.
        auto lost = std::make_unique<TCustomScale>();
        lost->WeightingItem()->SetValueGross(1);
        m_service.SaveWeighting(0, 1, 0, QString(), *lost, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtNoDbConnection);
        // The flag stays, so the weighing is not taken for saved and can be stored once the
        // connection is back.
        QVERIFY(lost->WeightingItem()->IsModified());
    }

    // ---- The delete check of the database against the program's rule ---------------------------------------------

    void rightLevelProcedureAgreesWithTheProgram()
    {
        // Groups: 2 (built-in, no stored levels), 301 with 9 for weighings, 302 with 8 for weighings and 10 for
        // dictionaries, 303 deleted with 10 for weighings.
        for (int group : {301, 302, 303})
            QVERIFY(Exec(QStringLiteral("insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY, IS_DELETED) "
                                        "values (?, ?, 1, ?)"),
                         {group, QStringLiteral("Group %1").arg(group), group == 303 ? 1 : 0}));
        // Running id of the rights rows; the lambda below takes it by reference and raises it with
        // each insert.
        int row = 301;
        auto level = [&](int group, int right, int status) {
            return Exec(QStringLiteral("insert into ACCESS_GR_RIGHTS (ID, ID_GROUP, ID_RIGHT, ID_STATUS) "
                                       "values (?, ?, ?, ?)"),
                        {row++, group, right, status});
        };
        // The levels are chosen around the step from 8 to 9, and the deleted group holds the
        // highest one, 10, so counting it by mistake would change the result clearly.
        QVERIFY(level(301, RightWeighings, 9));
        QVERIFY(level(302, RightWeighings, 8));
        QVERIFY(level(302, RightDictionaries, 10));
        QVERIFY(level(303, RightWeighings, 10));

        struct TCase
        {
            const char *Name;
            QList<int> Groups;
        };
        // Each case becomes one user. Eight and nine lists the lower group first, so taking the
        // first group's level instead of the highest would be noticed.
        const QList<TCase> cases = {
            {"no group", {}},
            {"built-in operators", {2}},
            {"administrators", {1}},
            {"nine", {301}},
            {"eight and nine", {302, 301}},
            {"eight", {302}},
            {"deleted group", {303}},
            {"deleted group and eight", {303, 302}},
        };
        // Users and memberships are numbered separately, since a user may have no group or
        // several: eight and nine is user 305 with the membership rows 304 and 305.
        int user = 301;
        int membership = 301;
        QList<std::pair<const char *, int>> users;
        for (const TCase &c : cases) {
            QVERIFY(Exec(QStringLiteral("insert into USERS (ID, LOGIN) values (?, ?)"),
                         {user, QStringLiteral("user%1").arg(user)}));
            for (int group : c.Groups)
                QVERIFY(Exec(QStringLiteral("insert into ACCESS_GR_USERS (ID, ID_GROUP, ID_USER) values (?, ?, ?)"),
                             {membership++, group, user}));
            users.append({c.Name, user++});
        }
        users.append({"built-in user", 1});
        // The rows were inserted past the managers, so whatever they hold in memory is out of
        // date. The flags make them read users, groups and rights again.
        TManagerUsers::Instance()->NeedsLoad = true;
        TManagerDictionaries::Instance()->NeedsLoad = true;
        TManagerAccessGroups::Instance()->NeedsLoad = true;
        for (const auto &[name, id] : users) {
            // The program's rule answers for the logged-in user, while the procedure is given the
            // user's id; without this login the two would speak of different people.
            TTestSession::LogIn(id);
            // RightTerminals has no stored level in the groups added here, so it compares what
            // both sides fall back to.
            for (int right : {RightWeighings, RightDictionaries, RightTerminals}) {
                const int program = TManagerAccessGroups::Instance()->GetRightLevel(right);
                const int database =
                    Scalar(QStringLiteral("select RIGHT_LEVEL from USER_RIGHT_LEVEL(?, ?)"), {id, right}).toInt();
                // The message names the case, the right and both levels, because nine users with
                // three rights each pass through this one line.
                QVERIFY2(program == database, qPrintable(QStringLiteral("%1, right %2: program %3, database %4")
                                                             .arg(QLatin1String(name))
                                                             .arg(right)
                                                             .arg(program)
                                                             .arg(database)));
            }
        }
        // Puts the built-in user back, so that the last case's user does not stay logged in after
        // the test.
        TTestSession::LogIn(1);
    }
};

QTEST_MAIN(TestServiceCustomScale)
#include "TestServiceCustomScale.moc"
