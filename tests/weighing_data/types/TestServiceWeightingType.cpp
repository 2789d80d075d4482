/*
 * Runs the weighing type service against a database that is created anew for each test, then
 * checks both sides of a save: the rows in the tables, read with plain SQL, and the ids and flags
 * left in the objects handed to the service. Free helpers build unsaved objects and take snapshots
 * of them; the test class holds the session and the service. Most cases build a list, save it in
 * one of three modes, look at the result record and then load or count. A session has to exist
 * before the service is called, so the fixture opens it ahead of the test body. The last case
 * needs no rows and checks the item classes alone.
 */
#include "TTestSession.h"
#include "cItemWeightingType.h"
#include "cServiceWeightingType.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QTest>

#include <memory>

namespace {

// A new weighing type with the attribute types placed on it (id, name).
TWeightingType *NewWeightingType(const QString &name, const QList<std::pair<int, QString>> &placed)
{
    // The caller owns the returned object, usually by adding it to a list. Neither the type nor
    // its attributes get an id here, and an attribute does not learn its owner, so both ids stay 0
    // until a save fills them in. The order of the pairs becomes the order of the attributes.
    auto *weightingType = new TWeightingType();
    weightingType->SetName(name);
    for (const auto &[attributeTypeId, attributeName] : placed) {
        auto *attribute = new TWeightingAttribType();
        attribute->SetIdAttributeType(attributeTypeId);
        attribute->SetName(attributeName);
        weightingType->Attributes.Add(attribute);
    }
    return weightingType;
}

// Builds a scale that already has its id, with links that are still unsaved. As with the types,
// the caller takes ownership.
TScaleWeighting *NewScale(int id, const QList<int> &linkedTypes)
{
    auto *scale = new TScaleWeighting();
    // The qualified call runs the base setter alone. TScaleWeighting's own SetId also hands the id
    // to the links and marks them modified, which is not wanted here; each link gets its scale
    // below.
    scale->TItemDBBase::SetId(id);
    for (int weightingTypeId : linkedTypes) {
        auto *link = new TWeightingForScale();
        link->SetIdWeightingType(weightingTypeId);
        link->SetIdScale(id);
        // The name is made recognisable because an error message quotes it: a link to type 1 is
        // called "type 1", and the duplicate test expects that text.
        link->SetName(QStringLiteral("type %1").arg(weightingTypeId));
        scale->Links.Add(link);
    }
    return scale;
}

// What a failed save must leave alone in one row. Comparing whole lists of these shows an id, an
// owner or a modified flag that was changed and not put back.
struct TRowState
{
    int Id;
    int Owner; // IdWeightingType of an attribute, IdScale of a link, -1 for a weighing type
    bool Modified;
    bool operator==(const TRowState &) const = default;
};

// Flattens the objects into one list: a type, its attributes, the next type with its attributes,
// and after all types the links of each scale. Scales add no row of their own. With Delivery and
// its one attribute first, index 0 is Delivery and index 1 is that attribute.
QList<TRowState> State(const TObjectList<TWeightingType> &types, const TObjectList<TScaleWeighting> &scales)
{
    QList<TRowState> state;
    for (const TWeightingType *weightingType : types) {
        state.append({weightingType->Id(), -1, weightingType->IsModified()});
        for (const TWeightingAttribType *attribute : weightingType->Attributes)
            state.append({attribute->Id(), attribute->IdWeightingType(), attribute->IsModified()});
    }
    for (const TScaleWeighting *scale : scales)
        for (const TWeightingForScale *link : scale->Links)
            state.append({link->Id(), link->IdScale(), link->IsModified()});
    return state;
}

} // namespace

// The service on a fresh embedded database: the built-in rows, the three save modes, duplicates, a failed save that
// leaves every row as it was, the tare flag and the attribute order.
class TestServiceWeightingType : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Lives as long as the test object, while the session under it is replaced before each test.
    TServiceWeightingType m_service;

    // A null or unconvertible value reads as 0 through toInt, so an expected 0 says something
    // about a column only when the row is known to exist.
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

    // Asks the service for the attributes again instead of looking at a list in memory, so the ids
    // come back in the order in which the database now gives them.
    QList<int> StoredOrder(int weightingTypeId)
    {
        TObjectList<TWeightingAttribType> attributes;
        m_service.LoadWeightingTypeAttributes(weightingTypeId, attributes);
        QList<int> ids;
        for (const TWeightingAttribType *attribute : attributes)
            ids << attribute->Id();
        return ids;
    }

private slots:
    // Qt Test calls this once, ahead of the first init. The object is gone when the function
    // returns; the tests rely only on what its constructor leaves behind.
    void initTestCase() { TFormResources catalogue; }

    void init()
    {
        // Qt Test runs init before each test function and each data row, so fixed ids such as 305
        // can be inserted again without a clash. When the check below fails, the test body is
        // skipped.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    }

    // Closes the session before the next init. Otherwise make_unique would build the new session
    // while the old one still existed, since the assignment drops the old one last.
    void cleanup() { m_session.reset(); }

    void loadsTheBuiltInRows()
    {
        TObjectList<TWeightingType> types;
        m_service.LoadWeightingTypes(types, false);
        // QCOMPARE leaves the test function when it fails, so each count check also protects the
        // At calls that follow it.
        QCOMPARE(types.Count(), 1);
        const TWeightingType *weighing = types.At(0);
        QCOMPARE(weighing->Name(), QStringLiteral("Weighing"));
        QVERIFY(weighing->IsActive());
        QVERIFY(!weighing->IsModified());
        QCOMPARE(weighing->Attributes.Count(), 2);
        QCOMPARE(weighing->Attributes.At(0)->Name(), QStringLiteral("Contractor"));
        QCOMPARE(weighing->Attributes.At(0)->IdAttributeType(), 1);
        QCOMPARE(weighing->Attributes.At(0)->IdKind(), 1);
        // A loaded attribute knows its owner, unlike one fresh from NewWeightingType, where this
        // id is 0.
        QCOMPARE(weighing->Attributes.At(0)->IdWeightingType(), 1);
        QCOMPARE(weighing->Attributes.At(1)->Name(), QStringLiteral("Product"));
        QVERIFY(!weighing->Attributes.At(1)->IsModified());

        TObjectList<TScaleWeighting> scales;
        m_service.LoadScaleLinks(scales);
        QCOMPARE(scales.Count(), 1);
        QCOMPARE(scales.At(0)->Id(), 2);
        QCOMPARE(scales.At(0)->Links.Count(), 1);
        const TWeightingForScale *link = scales.At(0)->Links.At(0);
        // The link shows the name of the weighing type it points to.
        QCOMPARE(link->Name(), QStringLiteral("Weighing"));
        QCOMPARE(link->IdScale(), 2);
        QCOMPARE(link->IdWeightingType(), 1);
        QVERIFY(link->IsActive() && link->IsDefault() && !link->IsSeries());
        QVERIFY(!link->IsModified());
        QVERIFY(!link->OnDefaultChanged);

        // No series type yet.
        m_service.LoadWeightingTypes(types, true);
        // The list held the built-in type from the first load and is empty now, so loading
        // replaces the old content instead of adding to it.
        QVERIFY(types.IsEmpty());
    }

    void loadedDefinitionOfAnAttribute_data()
    {
        // The order of the columns is the order of the values in each row below, and the types
        // must match those named in QFETCH.
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("loadedKind");
        // Kind 7 is stored with data type 13 but has to come back as 0, whereas data types 16 and
        // 21 keep the kind they were stored with.
        QTest::newRow("date keeps no stray kind") << 13 << 7 << true << 0;
        QTest::newRow("dictionary item") << 16 << 5 << true << 5;
        QTest::newRow("inactive element") << 21 << 2 << false << 2;
    }

    void loadedDefinitionOfAnAttribute()
    {
        QFETCH(int, dataType);
        QFETCH(int, kind);
        QFETCH(bool, active);
        QFETCH(int, loadedKind);
        // The row goes in through SQL, so the kind reaches the table exactly as given and any
        // change to it must come from loading.
        QVERIFY(m_session->Exec(QStringLiteral("insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, "
                                               "IS_ACTIVE) values (305, 'Probe', ?, ?, ?)"),
                                {dataType, kind, active ? 1 : 0}));
        TObjectList<TWeightingType> types;
        types.Add(NewWeightingType(QStringLiteral("Probe"), {{305, QStringLiteral("Probe")}}));
        TObjectList<TScaleWeighting> none;
        TResultRec result;
        m_service.SaveAll(types, none, result, SaveWeightingTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        TObjectList<TWeightingAttribType> attributes;
        // The save has put the new id into the type, and the load uses it. Data type, kind and
        // active flag were not set on the saved object, so the values compared below come from the
        // ATTRIBUTE_TYPES row.
        m_service.LoadWeightingTypeAttributes(types.At(0)->Id(), attributes);
        QCOMPARE(attributes.Count(), 1);
        QCOMPARE(attributes.At(0)->IdDictDataType(), dataType);
        QCOMPARE(attributes.At(0)->IdKind(), loadedKind);
        QCOMPARE(attributes.At(0)->IsActive(), active);
        QVERIFY(!attributes.At(0)->HasTare());
    }

    void tareFollowsThePlacementOfTheTareOnTheElementType()
    {
        // Vehicles carry the built-in tare; a weighing type with a vehicle attribute takes its tare from it.
        QVERIFY(m_session->Exec(QStringLiteral("insert into ELEMENT_TYPES (ID, NAME) values (301, 'Vehicles')")));
        // ID_KIND 301 is the element type inserted just above; this is how an attribute of the
        // weighing type leads to Vehicles.
        QVERIFY(m_session->Exec(QStringLiteral("insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) "
                                               "values (305, 'Vehicle', 21, 301)")));
        // Puts attribute type 13, the tare, on element type 301. The chain is then 305 to 301 to
        // 13, and only the first attribute of Trucks has it; Contractor does not.
        QVERIFY(m_session->Exec(QStringLiteral("insert into ELEM_ATTR_TYPES (ID, ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE) "
                                               "values (301, 301, 13)")));
        TObjectList<TWeightingType> types;
        types.Add(NewWeightingType(QStringLiteral("Trucks"),
                                   {{305, QStringLiteral("Vehicle")}, {1, QStringLiteral("Contractor")}}));
        TObjectList<TScaleWeighting> none;
        TResultRec result;
        m_service.SaveAll(types, none, result, SaveWeightingTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        TObjectList<TWeightingAttribType> attributes;
        m_service.LoadWeightingTypeAttributes(types.At(0)->Id(), attributes);
        QCOMPARE(attributes.Count(), 2);
        QVERIFY(attributes.At(0)->HasTare());
        QVERIFY(!attributes.At(1)->HasTare());

        // Only the placement is marked deleted. The weighing type is not saved again, yet the next
        // load reports no tare, so the flag is worked out on loading and not kept with the
        // attribute.
        QVERIFY(m_session->Exec(QStringLiteral("update ELEM_ATTR_TYPES set IS_DELETED = 1 where ID = 301")));
        m_service.LoadWeightingTypeAttributes(types.At(0)->Id(), attributes);
        QVERIFY(!attributes.At(0)->HasTare());
    }

    void newWeightingTypeWithTwoNewAttributesAndTheModes()
    {
        TObjectList<TWeightingType> types;
        // The spaces around the name are deliberate: the stored name is expected without them.
        types.Add(NewWeightingType(QStringLiteral(" Delivery "),
                                   {{1, QStringLiteral("Contractor")}, {2, QStringLiteral("Product")}}));
        TObjectList<TScaleWeighting> scales;
        scales.Add(NewScale(2, {}));
        TResultRec result;
        m_service.SaveAll(types, scales, result, SaveWeightingTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const TWeightingType *delivery = types.At(0);
        // The save writes new ids back into the objects it was given. The pointer stays valid
        // because the list keeps the same object.
        QVERIFY(delivery->Id() > 300);
        QVERIFY(!delivery->IsModified());
        for (const TWeightingAttribType *attribute : delivery->Attributes) {
            QVERIFY(attribute->Id() > 300);
            // The owner was 0 before the save; the attributes can get it only once the type has
            // its id.
            QCOMPARE(attribute->IdWeightingType(), delivery->Id());
            QVERIFY(!attribute->IsModified());
        }
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_TYPES where ID_WEIGHTING_TYPE = ? "
                                      "and ID_AUTHOR = 1"),
                       {delivery->Id()}),
                 2);
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from WEIGHT_TYPES where ID = ?"), {delivery->Id()})
                     .toString(),
                 QStringLiteral("Delivery"));
        QCOMPARE(StoredOrder(delivery->Id()),
                 (QList<int>{delivery->Attributes.At(0)->Id(), delivery->Attributes.At(1)->Id()}));

        // Mode 1 writes only the links, mode 2 only the types.
        auto *link = new TWeightingForScale();
        // Must come after the first save, as the link needs the id the type received there.
        link->AssignWeightingType(*delivery);
        link->SetIdScale(2);
        scales.At(0)->Links.Add(link);
        types.At(0)->SetIsActive(false);
        QVERIFY(types.At(0)->IsModified());
        m_service.SaveAll(types, scales, result, SaveScaleLinksOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(link->Id() > 300);
        // The database still says active although the object says inactive, and the object stays
        // modified, so the change is not lost for a later save.
        QCOMPARE(Count(QStringLiteral("select IS_ACTIVE from WEIGHT_TYPES where ID = ?"), {delivery->Id()}), 1);
        QVERIFY(types.At(0)->IsModified());
        link->SetIsSeries(true);
        m_service.SaveAll(types, scales, result, SaveWeightingTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select IS_ACTIVE from WEIGHT_TYPES where ID = ?"), {delivery->Id()}), 0);
        QCOMPARE(Count(QStringLiteral("select IS_SERIES from SCALE_WEIGHT_TYPES where ID = ?"), {link->Id()}), 0);
        // The same rule the other way round: a link left out by the mode keeps its modified flag,
        // which is what lets the next save write it.
        QVERIFY(link->IsModified());

        // Mode 0 writes both; the series link makes the type a series type.
        m_service.SaveAll(types, scales, result, SaveWeightingTypesAndLinks);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        TObjectList<TWeightingType> series;
        m_service.LoadWeightingTypes(series, true);
        QCOMPARE(series.Count(), 1);
        QCOMPARE(series.At(0)->Id(), delivery->Id());
        // An inactive type is still listed among the series types; the link decides, not the
        // active flag.
        QVERIFY(!series.At(0)->IsActive());
    }

    void duplicatesAndAFailedSaveLeaveEveryRowAsItWas()
    {
        TObjectList<TWeightingType> types;
        types.Add(NewWeightingType(QStringLiteral("Delivery"), {{1, QStringLiteral("Contractor")}}));
        // Attribute type 2 is placed twice under different names, so it is the id that makes the
        // duplicate.
        types.Add(NewWeightingType(QStringLiteral("Dispatch"),
                                   {{2, QStringLiteral("Product")}, {2, QStringLiteral("Product again")}}));
        TObjectList<TScaleWeighting> scales;
        scales.Add(NewScale(2, {}));
        const QList<TRowState> before = State(types, scales);
        // Confirms the starting point: Delivery's attribute has no id, no owner and is modified.
        // Without this, equal snapshots would not show that ids given during the save were taken
        // back.
        QCOMPARE(before.at(1), (TRowState{0, 0, true}));
        TResultRec result;
        m_service.SaveAll(types, scales, result, SaveWeightingTypesAndLinks);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 1);
        // The message names the second of the two placements, the one that found the place taken.
        QCOMPARE(result.Message, FormatMessage(strtxtServiceWeightingType002, QStringLiteral("Product again")));
        // Delivery is valid and comes before the faulty type, so the snapshots match only if
        // nothing done for it during the save remains.
        QVERIFY(State(types, scales) == before);
        // One type and two attributes are the built-in rows alone.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_TYPES")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_TYPES")), 2);

        // The corrected copy saves everything.
        types.At(1)->Attributes.Delete(1);
        m_service.SaveAll(types, scales, result, SaveWeightingTypesAndLinks);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // The built-in type plus two new ones makes 3; two built-in attributes plus one for each
        // new type makes 4.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_TYPES")), 3);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_TYPES")), 4);

        // A link twice, at its position in its scale; a name twice in any case.
        TObjectList<TScaleWeighting> twice;
        // The list itself holds no pair twice. The clash is with the stored built-in link from
        // scale 2 to type 1, and it sits at index 1, which is the code expected below.
        twice.Add(NewScale(2, {types.At(0)->Id(), 1}));
        m_service.SaveAll(types, twice, result, SaveScaleLinksOnly);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 1);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceWeightingType001, QStringLiteral("type 1")));
        // The first link is valid on its own but belongs to the same save, so it too ends without
        // an id and still modified.
        QCOMPARE(twice.At(0)->Links.At(0)->Id(), 0);
        QVERIFY(twice.At(0)->Links.At(0)->IsModified());
        // Differs from the built-in "Weighing" by its case and a trailing space, and still counts
        // as the same name. No list takes this object, hence the unique_ptr.
        std::unique_ptr<TWeightingType> again(NewWeightingType(QStringLiteral("weighing "), {}));
        m_service.SaveWeightingType(*again, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 0);
        // The message quotes the name as it was given, trailing space included.
        QCOMPARE(result.Message, FormatMessage(strtxtServiceWeightingType003, QStringLiteral("weighing ")));

        // A row no longer stored, and a new row sent deleted, which stores nothing.
        again->SetName(QStringLiteral("Ghost"));
        // An id other than 0 makes this a change to an existing row; no row 999 exists, so the
        // save has to report that. The qualified call sets the id and nothing else.
        again->TItemDBBase::SetId(999);
        m_service.SaveWeightingType(*again, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtRecordNoLongerExists);
        std::unique_ptr<TWeightingForScale> gone(new TWeightingForScale());
        gone->SetIdScale(2);
        gone->SetIdWeightingType(1);
        // Scale 2 and type 1 are already linked, so saving this as a normal new link would be
        // refused as a duplicate. With the deleted flag and id 0 there is nothing to write: the
        // result is Ok with code 3.
        gone->SetIsDeleted(true);
        m_service.SaveScaleWeightingType(*gone, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, 3);
        QCOMPARE(gone->Id(), 0);
        QCOMPARE(Count(QStringLiteral("select count(*) from SCALE_WEIGHT_TYPES")), 1);
    }

    void deletingAndTypesInUse()
    {
        TObjectList<TWeightingType> types;
        types.Add(NewWeightingType(QStringLiteral("Delivery"), {{1, QStringLiteral("Contractor")}}));
        TObjectList<TScaleWeighting> scales;
        scales.Add(NewScale(2, {}));
        TResultRec result;
        // The type goes first and the link in a second save, because the link takes over the
        // type's id.
        m_service.SaveAll(types, scales, result, SaveWeightingTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        TWeightingType *delivery = types.At(0);
        auto *link = new TWeightingForScale();
        link->AssignWeightingType(*delivery);
        link->SetIdScale(2);
        scales.At(0)->Links.Add(link);
        m_service.SaveAll(types, scales, result, SaveScaleLinksOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));

        // Linked: deactivated with the notice, and kept with its attribute, also in memory.
        const auto deleteWithAttribute = [delivery] {
            // Both flags are set together, as the service has to undo or carry out both. A save
            // clears them, so this is called again before the second attempt.
            delivery->SetIsDeleted(true);
            delivery->Attributes.At(0)->SetIsDeleted(true);
        };
        deleteWithAttribute();
        m_service.SaveAll(types, scales, result, SaveWeightingTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Notice, strtxtDeactivationMessage001);
        // Puts two flags into one number: 10 is active, 0 is inactive but kept, 1 is inactive and
        // deleted. The table name is put in with arg because a bound parameter cannot stand for a
        // name.
        const auto stored = [this](const char *table, int id) {
            return Count(QStringLiteral("select IS_ACTIVE * 10 + IS_DELETED from %1 where ID = ?").arg(table), {id});
        };
        const auto storedAttribute = [this, delivery] {
            return Count(QStringLiteral("select IS_DELETED from WEIGHT_ATTR_TYPES where ID = ?"),
                         {delivery->Attributes.At(0)->Id()});
        };
        QCOMPARE(stored("WEIGHT_TYPES", delivery->Id()), 0);
        QCOMPARE(storedAttribute(), 0);
        // The service also corrects the object: the delete request is withdrawn, the type is
        // inactive and nothing is left to save.
        QVERIFY(!delivery->IsDeleted() && !delivery->IsActive() && !delivery->IsModified());
        QVERIFY(!delivery->Attributes.At(0)->IsDeleted() && !delivery->Attributes.At(0)->IsModified());

        // Once the link is deleted, the type goes with its attribute; the built-in one never.
        link->SetIsDeleted(true);
        // The deletion of the link has to reach the database before the type is tried again, or
        // the type would still count as linked.
        m_service.SaveAll(types, scales, result, SaveScaleLinksOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        deleteWithAttribute();
        m_service.SaveAll(types, scales, result, SaveWeightingTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Notice, QString());
        // The row is still there and only marked: 0 * 10 + 1, inactive since the first attempt and
        // now deleted.
        QCOMPARE(stored("WEIGHT_TYPES", delivery->Id()), 1);
        QCOMPARE(storedAttribute(), 1);
        TObjectList<TWeightingType> builtIn;
        m_service.LoadWeightingTypes(builtIn, false);
        // The deleted type no longer loads, which leaves the built-in one at index 0.
        QCOMPARE(builtIn.Count(), 1);
        builtIn.At(0)->SetIsDeleted(true);
        m_service.SaveWeightingType(*builtIn.At(0), result);
        QVERIFY(!result.Ok);

        // A scale that goes takes its links with it; a placed attribute type is in use.
        QCOMPARE(
            m_session->Scalar(QStringLiteral("execute procedure SCALE_INSERT_UPDATE(0, 'Gone', '', 1, 0)")).toInt(), 1);
        // The procedure returned a result code and not the id, so the new scale is found as the
        // highest one.
        const int scaleId = Count(QStringLiteral("select max(ID) from SCALES"));
        QVERIFY(m_session->Exec(QStringLiteral("insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE) "
                                               "values (399, ?, 1)"),
                                {scaleId}));
        // The id with a last argument of 1 asks for the deletion; 3 means it went through although
        // link 399 pointed to the scale.
        QCOMPARE(
            m_session->Scalar(QStringLiteral("execute procedure SCALE_INSERT_UPDATE(?, 'Gone', '', 1, 1)"), {scaleId})
                .toInt(),
            3);
        QVERIFY(m_session->Exec(QStringLiteral("insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) "
                                               "values (305, 'Note', 17)")));
        // This placement is itself marked deleted and still keeps attribute type 305 in use: the
        // procedure below answers 4 and not 3.
        QVERIFY(m_session->Exec(QStringLiteral("insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, "
                                               "ID_ATTRIBUTE_TYPE, IS_DELETED) values (305, 1, 305, 1)")));
        QCOMPARE(m_session
                     ->Scalar(QStringLiteral("execute procedure ATTRIBUTE_TYPE_INSERT_UPDATE(305, 'Note', 17, 1, 1, "
                                             "1, null)"))
                     .toInt(),
                 4);
    }

    void attributeOrder()
    {
        TObjectList<TWeightingType> types;
        types.Add(NewWeightingType(
            QStringLiteral("Delivery"),
            {{1, QStringLiteral("Contractor")}, {2, QStringLiteral("Product")}, {3, QStringLiteral("Address")}}));
        TObjectList<TScaleWeighting> none;
        TResultRec result;
        m_service.SaveAll(types, none, result, SaveWeightingTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        TWeightingType *delivery = types.At(0);
        // The ids are taken before the move, since the positions no longer match them afterwards.
        const int a = delivery->Attributes.At(0)->Id();
        const int b = delivery->Attributes.At(1)->Id();
        const int c = delivery->Attributes.At(2)->Id();

        // The last moved to the top gives 1, 2, 3 in the new order; the built-in type is not touched; an unsaved
        // attribute is not sent.
        QVERIFY(m_session->Exec(QStringLiteral("update WEIGHT_ATTR_TYPES set NUMBER_ON_LIST = 10 * ID "
                                               "where ID_WEIGHTING_TYPE = 1")));
        TObjectList<TWeightingType> loaded;
        m_service.LoadWeightingTypes(loaded, false);
        // Turns a, b, c into c, a, b. The unsaved attribute then goes to index 3, behind them, so
        // it does not shift their numbers.
        delivery->Attributes.Move(2, 0);
        delivery->Attributes.Add(new TWeightingAttribType());
        delivery->AttributeOrderChanged = true;
        // ExtractAt hands the object over without deleting it, so it has one owner at any time.
        // Its order flag is not set, and the numbers just written for it must survive.
        types.Add(loaded.ExtractAt(0)); // the built-in type, unchanged
        m_service.SaveAttributeOrder(types, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(StoredOrder(delivery->Id()), (QList<int>{c, a, b}));
        // b is third in the new order.
        QCOMPARE(Count(QStringLiteral("select NUMBER_ON_LIST from WEIGHT_ATTR_TYPES where ID = ?"), {b}), 3);
        // Ten times the two ids of the built-in type's attributes, 10 + 20, so neither number was
        // rewritten.
        QCOMPARE(Count(QStringLiteral("select sum(NUMBER_ON_LIST) from WEIGHT_ATTR_TYPES where ID_WEIGHTING_TYPE = 1")),
                 30);

        // A deleted row keeps its place in the count: 1 and 3.
        delivery->Attributes.At(1)->SetIsDeleted(true);
        // With all numbers at 0, any other value found below was written by the next call.
        QVERIFY(m_session->Exec(QStringLiteral("update WEIGHT_ATTR_TYPES set NUMBER_ON_LIST = 0")));
        m_service.SaveAttributeOrder(types, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select NUMBER_ON_LIST from WEIGHT_ATTR_TYPES where ID = ?"), {c}), 1);
        // a stands second and is deleted: the number 2 is used up for it but not written, so b
        // still gets 3.
        QCOMPARE(Count(QStringLiteral("select NUMBER_ON_LIST from WEIGHT_ATTR_TYPES where ID = ?"), {a}), 0);
        QCOMPARE(Count(QStringLiteral("select NUMBER_ON_LIST from WEIGHT_ATTR_TYPES where ID = ?"), {b}), 3);
    }

    void items()
    {
        // A link without a handler changes only itself; the same value changes nothing.
        TWeightingForScale link;
        // A new item starts out modified, so the flag is cleared first to see whether the setter
        // raises it.
        link.SetIsModified(false);
        link.SetIsDefault(false);
        QVERIFY(!link.IsModified());
        int calls = 0;
        link.OnDefaultChanged = [&calls](TWeightingForScale *, int) { ++calls; };
        link.SetIsDefault(true);
        QCOMPARE(calls, 1);
        QVERIFY(link.IsModified());
        TWeightingForScale copy;
        // Assign copies the value but not the handler, so a change to the copy does not call back
        // into the place that listens to the original.
        copy.Assign(link);
        QVERIFY(copy.IsDefault());
        QVERIFY(!copy.OnDefaultChanged);

        // A scale's new id goes to every link, each modified.
        TScaleWeighting scale;
        scale.Links.Add(new TWeightingForScale());
        scale.Links.Add(new TWeightingForScale());
        for (TWeightingForScale *each : scale.Links)
            each->SetIsModified(false);
        // Unlike the base setter used in NewScale, this SetId reaches the links already in the
        // list.
        scale.SetId(7);
        for (const TWeightingForScale *each : scale.Links) {
            QCOMPARE(each->IdScale(), 7);
            QVERIFY(each->IsModified());
        }

        // A type's copy carries its order flag and copies of its attributes.
        TWeightingType weightingType;
        weightingType.Attributes.Add(new TWeightingAttribType());
        weightingType.Attributes.At(0)->SetHasTare(true);
        weightingType.AttributeOrderChanged = true;
        weightingType.SetId(5);
        QCOMPARE(weightingType.Attributes.At(0)->IdWeightingType(), 5);
        TWeightingType typeCopy;
        typeCopy.Assign(weightingType);
        QVERIFY(typeCopy.AttributeOrderChanged);
        // The pointers must differ because each list deletes its own attributes; a shared one
        // would be deleted twice.
        QVERIFY(typeCopy.Attributes.At(0) != weightingType.Attributes.At(0));
        QVERIFY(typeCopy.Attributes.At(0)->HasTare());
        QCOMPARE(typeCopy.Attributes.At(0)->IdWeightingType(), 5);
    }
};

// The class is declared in a source file, so its moc code has to be included below it, where the
// class is complete.
QTEST_MAIN(TestServiceWeightingType)
#include "TestServiceWeightingType.moc"
