/*
 * Exercises the element type service against a real database: objects are built in memory, saved
 * through the service, then checked twice, once on the objects themselves and once with plain SQL
 * or a fresh load. QtTest runs init() and cleanup() around each test function, so a test starts
 * from the built-in rows and may count them exactly. Rows a test stores get ids above 300, while
 * an object not yet stored has id 0. The helpers in the unnamed namespace build such unsaved
 * objects and take snapshots of them, and the session member gives the tests their direct view of
 * the tables.
 */
#include "TTestSession.h"
#include "cItemElementType.h"
#include "cServiceElementType.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QTest>

#include <memory>

namespace {

// Returns an element type with no id, its attributes in the order of the given pairs (attribute
// type id, name). The attributes are not told their element type, so their IdElementType() stays 0
// until a save fills it in. The raw pointer is the caller's to place in a TObjectList or a
// unique_ptr.
TElementType *NewElementType(const QString &name, const QList<std::pair<int, QString>> &placed)
{
    auto *elementType = new TElementType();
    elementType->SetName(name);
    for (const auto &[attributeTypeId, attributeName] : placed) {
        auto *attribute = new TElemAttribType();
        attribute->SetIdAttributeType(attributeTypeId);
        attribute->SetName(attributeName);
        elementType->Attributes.Add(attribute);
    }
    return elementType;
}

// The kind matters for data types 16 (a dictionary id) and 21 (an element type id); for the others
// the default 0 stands for none.
TAttributeType *NewAttributeType(const QString &name, int dataType, int kind = 0)
{
    auto *attributeType = new TAttributeType();
    attributeType->SetName(name);
    attributeType->SetIdDictDataType(dataType);
    attributeType->SetIdKind(kind);
    return attributeType;
}

// The fields a save may change on a row, in a form that can be compared: the defaulted operator==
// lets two whole lists be checked with a single ==.
struct TRowState
{
    int Id;
    int IdElementType;
    bool Modified;
    bool operator==(const TRowState &) const = default;
};

// Flattens both lists in a fixed order: each element type followed by its attributes, then the
// attribute types. One element type with two attributes and one attribute type give four entries,
// the attributes at 1 and 2. The -1 marks rows that have no element type id, so they cannot be
// mistaken for an unsaved attribute, which has 0 there.
QList<TRowState> State(const TObjectList<TElementType> &elementTypes, const TObjectList<TAttributeType> &types)
{
    QList<TRowState> state;
    for (const TElementType *elementType : elementTypes) {
        state.append({elementType->Id(), -1, elementType->IsModified()});
        for (const TElemAttribType *attribute : elementType->Attributes)
            state.append({attribute->Id(), attribute->IdElementType(), attribute->IsModified()});
    }
    for (const TAttributeType *attributeType : types)
        state.append({attributeType->Id(), -1, attributeType->IsModified()});
    return state;
}

} // namespace

// The service on a fresh embedded database: loading the built-in rows, writing in the three modes, the kind rule,
// statuses, a failed save that leaves every row as it was, and the attribute order.
class TestServiceElementType : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Built once for the whole run and never handed a session, while the databases under it come
    // and go, so call it just between init() and cleanup().
    TServiceElementType m_service;

    // A null or invalid value turns into 0 here, so a test that must tell null from 0 calls
    // Scalar() itself and asks isNull().
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

    // Loads into a new list, so the ids reflect the order held in the database and not the order
    // of the caller's objects.
    QList<int> StoredOrder(int elementTypeId)
    {
        TObjectList<TElemAttribType> attributes;
        m_service.LoadElementTypeAttributes(elementTypeId, attributes);
        QList<int> ids;
        for (const TElemAttribType *attribute : attributes)
            ids << attribute->Id();
        return ids;
    }

private slots:
    // Runs once, before the first init(). The object is needed just for being constructed: it is
    // gone again on return and no test refers to it.
    void initTestCase() { TFormResources catalogue; }

    // Runs before each test function and before each data row as well, so the three kind rows get
    // three databases. A failed check here keeps the test function from running.
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    }

    // The assignment in init() builds the new session before it drops the old one; releasing it
    // here keeps two sessions from being open together.
    void cleanup() { m_session.reset(); }

    void loadsTheBuiltInRows()
    {
        TObjectList<TElementType> elementTypes;
        m_service.LoadElementTypes(elementTypes);
        QCOMPARE(elementTypes.Count(), 2);
        QCOMPARE(elementTypes.At(0)->Name(), QStringLiteral("Contractors"));
        QCOMPARE(elementTypes.At(1)->Name(), QStringLiteral("Products"));
        const TElementType *contractors = elementTypes.At(0);
        QVERIFY(!contractors->IsModified());
        // Loading the element types has already filled their Attributes, so no separate
        // LoadElementTypeAttributes call is due.
        QVERIFY(!contractors->AttributesNeedLoad);
        QList<int> placed;
        for (const TElemAttribType *attribute : contractors->Attributes) {
            placed << attribute->IdAttributeType();
            QCOMPARE(attribute->IdElementType(), 1);
            QCOMPARE(attribute->IdDictDataType(), 17);
            QVERIFY(!attribute->IsModified());
        }
        // 5, 3, 4, 7 is not ascending, which shows that the list is not sorted by attribute type
        // id. The second entry, 3, is the address checked next.
        QCOMPARE(placed, (QList<int>{5, 3, 4, 7}));
        QCOMPARE(contractors->Attributes.At(1)->Name(), QStringLiteral("Address"));
        QCOMPARE(elementTypes.At(1)->Attributes.At(0)->Name(), QStringLiteral("Product code"));

        TObjectList<TAttributeType> attributeTypes;
        m_service.LoadAttributeTypes(attributeTypes);
        QCOMPARE(attributeTypes.Count(), 8);
        // For data type 21 the kind is an element type id, so the first row refers to element type
        // 1, the contractors.
        QCOMPARE(attributeTypes.At(0)->IdDictDataType(), 21);
        QCOMPARE(attributeTypes.At(0)->IdKind(), 1);
        QCOMPARE(attributeTypes.At(1)->IdKind(), 2);
        QCOMPARE(attributeTypes.Last()->Id(), 13);
        QCOMPARE(attributeTypes.Last()->Name(), QStringLiteral("Tare"));
        QCOMPARE(attributeTypes.Last()->IdDictDataType(), 12);
        QVERIFY(!attributeTypes.Last()->IsModified());
    }

    // Each row gives a data type, the kind set on the object and the value expected in ID_KIND. An
    // empty QVariant means the column must be null: the text row sets 5, and that 5 must not reach
    // the table.
    void kindIsStoredAndReadOnlyForDictionaryItemsAndElements_data()
    {
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text with a leftover kind") << 17 << 5 << QVariant();
        QTest::newRow("dictionary item of 305") << 16 << 305 << QVariant(305);
        QTest::newRow("element of type 2") << 21 << 2 << QVariant(2);
    }

    void kindIsStoredAndReadOnlyForDictionaryItemsAndElements()
    {
        QFETCH(int, dataType);
        QFETCH(int, kind);
        QFETCH(QVariant, stored);
        // The spaces around the name are deliberate: the stored name is compared with "Colour"
        // further down, so the save has to trim it.
        std::unique_ptr<TAttributeType> attributeType(NewAttributeType(QStringLiteral(" Colour "), dataType, kind));
        TResultRec result;
        m_service.SaveAttributeType(*attributeType, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, 1);
        const int id = attributeType->Id();
        QVERIFY(id > 300);
        // Nullness is compared on its own because toInt() would turn a null into 0 and hide the
        // difference between the two.
        QCOMPARE(m_session->Scalar(QStringLiteral("select ID_KIND from ATTRIBUTE_TYPES where ID = ?"), {id}).isNull(),
                 stored.isNull());
        if (!stored.isNull())
            QCOMPARE(
                m_session->Scalar(QStringLiteral("select ID_KIND from ATTRIBUTE_TYPES where ID = ?"), {id}).toInt(),
                stored.toInt());
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from ATTRIBUTE_TYPES where ID = ?"), {id}).toString(),
                 QStringLiteral("Colour"));

        // A kind column is read only for the two data types that have one: the tare's stray kind loads as 0.
        QVERIFY(m_session->Exec(QStringLiteral("update ATTRIBUTE_TYPES set ID_KIND = 7 where ID in (13, ?)"), {id}));
        TObjectList<TAttributeType> loaded;
        m_service.LoadAttributeTypes(loaded);
        for (const TAttributeType *row : loaded) {
            if (row->Id() == 13)
                QCOMPARE(row->IdKind(), 0);
            // The update put 7 into this row too. The dictionary and element rows therefore load 7
            // in place of their saved 305 and 2, while the text row still loads 0.
            if (row->Id() == id)
                QCOMPARE(row->IdKind(), stored.isNull() ? 0 : 7);
        }
    }

    void newElementTypeWithTwoNewAttributes()
    {
        TObjectList<TElementType> elementTypes;
        elementTypes.Add(
            NewElementType(QStringLiteral("Vehicles"), {{13, QStringLiteral("Tare")}, {3, QStringLiteral("Address")}}));
        TObjectList<TAttributeType> attributeTypes;
        attributeTypes.Add(NewAttributeType(QStringLiteral("Colour"), 17));
        TResultRec result;
        m_service.SaveAll(elementTypes, attributeTypes, result, SaveElementTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const TElementType *vehicles = elementTypes.At(0);
        QVERIFY(vehicles->Id() > 300);
        QVERIFY(!vehicles->IsModified());
        // The attributes were built with element type id 0, so this match shows that the save
        // passes the parent's new id down to them.
        for (const TElemAttribType *attribute : vehicles->Attributes) {
            QVERIFY(attribute->Id() > 300);
            QCOMPARE(attribute->IdElementType(), vehicles->Id());
            QVERIFY(!attribute->IsModified());
        }
        // Tare (type 13) was placed before Address (type 3), so the expected order is that of the
        // list and not of the attribute type ids.
        QCOMPARE(StoredOrder(vehicles->Id()),
                 (QList<int>{vehicles->Attributes.At(0)->Id(), vehicles->Attributes.At(1)->Id()}));
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_ATTR_TYPES where ID_ELEMENT_TYPE = ? "
                                      "and ID_AUTHOR = 1"),
                       {vehicles->Id()}),
                 2);
        // Mode 1 leaves the attribute types alone, mode 2 the element types.
        QVERIFY(attributeTypes.At(0)->IsModified());
        QCOMPARE(Count(QStringLiteral("select count(*) from ATTRIBUTE_TYPES where NAME = 'Colour'")), 0);
        elementTypes.At(0)->SetName(QStringLiteral("Trucks"));
        m_service.SaveAll(elementTypes, attributeTypes, result, SaveAttributeTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from ATTRIBUTE_TYPES where NAME = 'Colour'")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENT_TYPES where NAME = 'Trucks'")), 0);
        // The skipped row stays marked as modified, so the new name is still pending for a later
        // save that covers element types.
        QVERIFY(elementTypes.At(0)->IsModified());
    }

    void deletedRowsAndTypesInUse()
    {
        TObjectList<TElementType> elementTypes;
        elementTypes.Add(NewElementType(QStringLiteral("Vehicles"), {{13, QStringLiteral("Tare")}}));
        TObjectList<TAttributeType> attributeTypes;
        attributeTypes.Add(NewAttributeType(QStringLiteral("Plate"), 17));
        // The kind is 0 for now because Vehicles has no id before the first save; it is filled in
        // below, once that id is known.
        attributeTypes.Add(NewAttributeType(QStringLiteral("Vehicle"), 21, 0));
        TResultRec result;
        m_service.SaveAll(elementTypes, attributeTypes, result, SaveElementsAndAttributes);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int vehicles = elementTypes.At(0)->Id();
        TObjectList<TElementType> placing;
        placing.Add(
            NewElementType(QStringLiteral("Trailers"), {{attributeTypes.At(0)->Id(), QStringLiteral("Plate")}}));
        attributeTypes.At(1)->SetIdKind(vehicles);
        m_service.SaveAll(placing, attributeTypes, result, SaveElementsAndAttributes);
        QVERIFY2(result.Ok, qPrintable(result.Message));

        // The placed attribute type and the element type named as kind are deactivated, with the notice.
        attributeTypes.At(0)->SetIsDeleted(true);
        elementTypes.At(0)->SetIsDeleted(true);
        m_service.SaveAll(elementTypes, attributeTypes, result, SaveElementsAndAttributes);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Notice, strtxtDeactivationMessage001);
        // Folds two flags into one number: 10 would be active, 1 deleted, 11 both. The expected 0
        // means inactive but not deleted.
        QCOMPARE(Count(QStringLiteral("select IS_ACTIVE * 10 + IS_DELETED from ATTRIBUTE_TYPES where ID = ?"),
                       {attributeTypes.At(0)->Id()}),
                 0);
        QCOMPARE(
            Count(QStringLiteral("select IS_ACTIVE * 10 + IS_DELETED from ELEMENT_TYPES where ID = ?"), {vehicles}), 0);
        // The object follows the database: the deleted mark set above is taken back and the row
        // shows as inactive.
        QVERIFY(!elementTypes.At(0)->IsDeleted() && !elementTypes.At(0)->IsActive());

        // Once the placement and the kind are gone, both are deleted; the element type's own attribute goes with
        // it.
        placing.At(0)->Attributes.At(0)->SetIsDeleted(true);
        attributeTypes.At(1)->SetIsDeleted(true);
        // Keeps Plate out of this save, which is still removing its placement. Its deleted mark
        // was set before the deactivation and is not set again, so turning the modified flag back
        // on below is enough for the next save to delete it. Vehicles, by contrast, has to be
        // marked deleted anew.
        attributeTypes.At(0)->SetIsModified(false);
        m_service.SaveAll(placing, attributeTypes, result, SaveElementsAndAttributes);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        attributeTypes.At(0)->SetIsModified(true);
        elementTypes.At(0)->SetIsDeleted(true);
        m_service.SaveAll(elementTypes, attributeTypes, result, SaveElementsAndAttributes);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // The same result object held the deactivation notice earlier, so an empty text also shows
        // that an old notice does not linger.
        QCOMPARE(result.Notice, QString());
        QCOMPARE(
            Count(QStringLiteral("select IS_DELETED from ATTRIBUTE_TYPES where ID = ?"), {attributeTypes.At(0)->Id()}),
            1);
        QCOMPARE(Count(QStringLiteral("select IS_DELETED from ELEMENT_TYPES where ID = ?"), {vehicles}), 1);

        // A new row sent deleted stores nothing and keeps its id 0.
        const int before = Count(QStringLiteral("select count(*) from ATTRIBUTE_TYPES"));
        std::unique_ptr<TAttributeType> gone(NewAttributeType(QStringLiteral("Gone"), 17));
        gone->SetIsDeleted(true);
        m_service.SaveAttributeType(*gone, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Code 3 comes with Ok still true; a new row that is really stored gives code 1.
        QCOMPARE(result.Code, 3);
        QCOMPARE(gone->Id(), 0);
        QCOMPARE(Count(QStringLiteral("select count(*) from ATTRIBUTE_TYPES")), before);
    }

    void dictionaryNamedAsKindIsInUse()
    {
        QVERIFY2(m_session->Exec(QStringLiteral("execute procedure DICTIONARY_INSERT_UPDATE(0, 'Colours', 1, 0, 1)")),
                 qPrintable(m_session->Failure()));
        // On a fresh database the highest id belongs to the dictionary just inserted.
        const int dictionary = Count(QStringLiteral("select max(ID) from DICTIONARIES"));
        std::unique_ptr<TAttributeType> colour(NewAttributeType(QStringLiteral("Colour"), 16, dictionary));
        TResultRec result;
        m_service.SaveAttributeType(*colour, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Compared with the insert above, the call passes the real id and 1 instead of 0 as fourth
        // argument. The answer 4 is expected because the attribute type, with data type 16, names
        // this dictionary as its kind.
        QCOMPARE(m_session
                     ->Scalar(QStringLiteral("execute procedure DICTIONARY_INSERT_UPDATE(?, 'Colours', 1, 1, 1)"),
                              {dictionary})
                     .toInt(),
                 4);
    }

    void aFailedSaveLeavesEveryRowAsItWas()
    {
        TObjectList<TElementType> elementTypes;
        // Attribute type 13 is placed twice in one element type. The first placement is
        // acceptable, so the failure comes at the second, when earlier rows may already have been
        // given ids that must be undone.
        elementTypes.Add(NewElementType(QStringLiteral("Vehicles"),
                                        {{13, QStringLiteral("Tare")}, {13, QStringLiteral("Tare again")}}));
        TObjectList<TAttributeType> attributeTypes;
        attributeTypes.Add(NewAttributeType(QStringLiteral("Colour"), 17));
        const QList<TRowState> before = State(elementTypes, attributeTypes);
        // Entry 1 is the first attribute: no id, no element type, modified. This makes sure the
        // later comparison starts from truly unsaved rows.
        QCOMPARE(before.at(1), (TRowState{0, 0, true}));
        TResultRec result;
        m_service.SaveAll(elementTypes, attributeTypes, result, SaveElementsAndAttributes);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 1);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceElementType001, QStringLiteral("Tare again")));
        QVERIFY(State(elementTypes, attributeTypes) == before);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENT_TYPES")), 2);
        // The built-in placements: four for the contractors and one for the products.
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_ATTR_TYPES")), 5);

        // Without the duplicate the same copy saves everything.
        elementTypes.At(0)->Attributes.Delete(1);
        // Ids and modified flags are back to their old values, so nothing has to be marked again.
        // The totals grow by one each: 2 to 3 element types and 5 to 6 placements.
        m_service.SaveAll(elementTypes, attributeTypes, result, SaveElementsAndAttributes);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENT_TYPES")), 3);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_ATTR_TYPES")), 6);
        QVERIFY(attributeTypes.At(0)->Id() > 300);

        // One row alone reports a duplicate with its own id; a duplicate name fails with the name as held.
        auto *again = new TElemAttribType();
        // A row saved by itself has no parent in the call to take the id from, so it must be set
        // by hand.
        again->SetIdElementType(elementTypes.At(0)->Id());
        again->SetIdAttributeType(13);
        again->SetName(QStringLiteral("Tare"));
        elementTypes.At(0)->Attributes.Add(again);
        m_service.SaveElementTypeAttribute(*again, result);
        QVERIFY(!result.Ok);
        // The row was never stored, so its own id is 0; the same duplicate sent through SaveAll
        // gave code 1.
        QCOMPARE(result.Code, 0);
        // Clashes with the built-in "Products": neither case nor the trailing space makes a name
        // different. "TARE" below meets "Tare" in the same way.
        std::unique_ptr<TElementType> products(NewElementType(QStringLiteral("products "), {}));
        m_service.SaveElementType(*products, result);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceElementType003, QStringLiteral("products ")));
        std::unique_ptr<TAttributeType> tare(NewAttributeType(QStringLiteral("TARE"), 12));
        m_service.SaveAttributeType(*tare, result);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceElementType002, QStringLiteral("TARE")));
        QCOMPARE(tare->Id(), 0);
    }

    void aRowNoLongerStoredGetsMinusTwo()
    {
        TObjectList<TElementType> elementTypes;
        elementTypes.Add(NewElementType(QStringLiteral("Ghost"), {}));
        // A non-zero id makes the save treat the row as already stored, and the fresh database has
        // no element type 999. The qualified name calls the base class's SetId directly, passing
        // over any version in TElementType.
        elementTypes.At(0)->TItemDBBase::SetId(999);
        TObjectList<TAttributeType> none;
        TResultRec result;
        m_service.SaveAll(elementTypes, none, result, SaveElementTypesOnly);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtRecordNoLongerExists);
        QCOMPARE(result.Code, 0);
        QCOMPARE(elementTypes.At(0)->Id(), 999);
        QVERIFY(elementTypes.At(0)->IsModified());
    }

    void attributeOrder()
    {
        TObjectList<TElementType> elementTypes;
        elementTypes.Add(NewElementType(
            QStringLiteral("Vehicles"),
            {{13, QStringLiteral("Tare")}, {3, QStringLiteral("Address")}, {7, QStringLiteral("Tax number")}}));
        TObjectList<TAttributeType> none;
        TResultRec result;
        m_service.SaveAll(elementTypes, none, result, SaveElementTypesOnly);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        TElementType *vehicles = elementTypes.At(0);
        // The ids are kept by value before the list is reordered, as the indexes mean other rows
        // after the move.
        const int a = vehicles->Attributes.At(0)->Id();
        const int b = vehicles->Attributes.At(1)->Id();
        const int c = vehicles->Attributes.At(2)->Id();
        QCOMPARE(StoredOrder(vehicles->Id()), (QList<int>{a, b, c}));

        // The last moved to the top; the contractors' list is not touched.
        QVERIFY(m_session->Exec(QStringLiteral("update ELEM_ATTR_TYPES set NUMBER_ON_LIST = 10 * ID "
                                               "where ID_ELEMENT_TYPE = 1")));
        TObjectList<TElementType> loaded;
        m_service.LoadElementTypes(loaded);
        QCOMPARE(loaded.Count(), 3);
        // Turns a, b, c into c, a, b. The flag is set by hand next to it, and it marks this
        // element type as one whose order is to be written.
        vehicles->Attributes.Move(2, 0);
        vehicles->AttributeOrderChanged = true;
        // ExtractAt takes the object out of loaded before it is added here, so it does not end up
        // in both lists.
        elementTypes.Add(loaded.ExtractAt(0)); // the contractors, unchanged
        m_service.SaveAttributeOrder(elementTypes, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(StoredOrder(vehicles->Id()), (QList<int>{c, a, b}));
        // Numbers start at 1, so c, a, b are stored as 1, 2, 3.
        QCOMPARE(Count(QStringLiteral("select NUMBER_ON_LIST from ELEM_ATTR_TYPES where ID = ?"), {c}), 1);
        QCOMPARE(Count(QStringLiteral("select NUMBER_ON_LIST from ELEM_ATTR_TYPES where ID = ?"), {b}), 3);
        // The four rows have ids 1 to 4, so the update left 10 + 20 + 30 + 40 = 100. Renumbering
        // them would have given 1 + 2 + 3 + 4 = 10.
        QCOMPARE(Count(QStringLiteral("select sum(NUMBER_ON_LIST) from ELEM_ATTR_TYPES where ID_ELEMENT_TYPE = 1")),
                 100);

        // A deleted row keeps its place in the count: 1 and 3.
        vehicles->Attributes.At(1)->SetIsDeleted(true);
        // Index 1 is now a. Setting all numbers to 0 first makes the new writes visible: c gets 1
        // and b gets 3, while a, being deleted, is not written and stays 0.
        QVERIFY(m_session->Exec(QStringLiteral("update ELEM_ATTR_TYPES set NUMBER_ON_LIST = 0")));
        m_service.SaveAttributeOrder(elementTypes, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select NUMBER_ON_LIST from ELEM_ATTR_TYPES where ID = ?"), {c}), 1);
        QCOMPARE(Count(QStringLiteral("select NUMBER_ON_LIST from ELEM_ATTR_TYPES where ID = ?"), {a}), 0);
        QCOMPARE(Count(QStringLiteral("select NUMBER_ON_LIST from ELEM_ATTR_TYPES where ID = ?"), {b}), 3);
    }
};

// Q_OBJECT is used in a .cpp here, so the generated moc code must be included below the class;
// without it the class's meta-object members would be undefined at link time.
QTEST_MAIN(TestServiceElementType)
#include "TestServiceElementType.moc"
