/*
 * Exercises the grid models for element types, their attributes and attribute types by calling
 * them directly and reading the result back from the list items underneath. Each test builds its
 * own TFixture, so the lists start in the same state and no test depends on another. The attribute
 * model is built on the element type model and refuses moves and additions until SetMasterRow
 * names an element type. Slots ending in _data fill a table, and Qt Test runs the slot of the same
 * name once per row of it.
 */
#include "TModelCheck.h"
#include "cDataSourceElementTypes.h"
#include "cItemElementType.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The three grid sources of the element types window over their lists, each under QAbstractItemModelTester, and the
// items' own rules (attribute value comparison, ids handed to attributes).
class TestDataSourceElementTypes : public QObject
{
    Q_OBJECT

    struct TFixture
    {
        // Members are destroyed in reverse order of declaration, so the models go before the lists
        // they point to, and AttributesSource goes before the ElementTypesSource it was built on.
        // Keep the lists first.
        TObjectList<TElementType> ElementTypes;
        TObjectList<TAttributeType> AttributeTypes;
        std::unique_ptr<TDataSourceElementTypes> ElementTypesSource;
        std::unique_ptr<TDataSourceElemAttribTypes> AttributesSource;
        std::unique_ptr<TDataSourceAttributeTypes> AttributeTypesSource;

        // Element types 1 (built in, attribute 1) and 301 (attributes 302, 303, 304); attribute types 13 (built in)
        // and 305 (element, kind 301) and 306 (text); all unmodified.
        TFixture()
        {
            // The id is set while the attribute list is still empty, so nothing is handed down to
            // the attributes and each gets its IdElementType by hand. The modified flags are
            // cleared after the last setter, since a setter may raise them.
            auto addElementType = [&](int id, const QList<int> &attributes) {
                auto *elementType = new TElementType();
                elementType->SetId(id);
                elementType->SetName(QStringLiteral("E%1").arg(id));
                for (int attributeId : attributes) {
                    auto *attribute = new TElemAttribType();
                    attribute->SetId(attributeId);
                    attribute->SetIdElementType(id);
                    attribute->SetName(QStringLiteral("A%1").arg(attributeId));
                    attribute->SetIsModified(false);
                    elementType->Attributes.Add(attribute);
                }
                elementType->SetIsModified(false);
                ElementTypes.Add(elementType);
            };
            // Tests address rows, not ids: row 0 is element type 1 and row 1 is element type 301.
            // Ids 1 and 13 stand for built-in rows, those from 301 up for user rows.
            addElementType(1, {1});
            addElementType(301, {302, 303, 304});
            auto addAttributeType = [&](int id, int dataType, int kind) {
                auto *attributeType = new TAttributeType();
                attributeType->SetId(id);
                attributeType->SetName(QStringLiteral("T%1").arg(id));
                attributeType->SetIdDictDataType(dataType);
                attributeType->SetIdKind(kind);
                attributeType->SetIsModified(false);
                AttributeTypes.Add(attributeType);
            };
            // Attribute type 305 at row 1 has kind 301, the id of the element type at row 1. That
            // match is what the SameElementType case of AddAttribute relies on.
            addAttributeType(13, 12, 0);
            addAttributeType(305, 21, 301);
            addAttributeType(306, 17, 0);
            // The lists are filled before the models are made, so the models start with their rows
            // in place and no insert signal is needed for them.
            ElementTypesSource = std::make_unique<TDataSourceElementTypes>(&ElementTypes);
            AttributesSource = std::make_unique<TDataSourceElemAttribTypes>(ElementTypesSource.get());
            AttributeTypesSource = std::make_unique<TDataSourceAttributeTypes>(&AttributeTypes);
            // Comes last in the constructor, so the checks are attached before a test makes its
            // first change.
            CheckModels({ElementTypesSource.get(), AttributesSource.get(), AttributeTypesSource.get()});
        }

        // Reads the order from the list itself rather than through the attribute model, so a model
        // that only appeared to reorder its rows would not pass.
        QList<int> AttributeIds(int row) const
        {
            QList<int> ids;
            for (const TElemAttribType *attribute : ElementTypes.At(row)->Attributes)
                ids << attribute->Id();
            return ids;
        }
    };

private slots:
    void sameAttrValue_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");
        // Two nulls are the same whatever type they carry: an untyped null matches a null typed as
        // double.
        QTest::newRow("null/null") << QVariant() << QVariant() << true;
        QTest::newRow("null/typed null") << QVariant() << QVariant(QMetaType::fromType<double>()) << true;
        // Converting a null int to a number gives 0, so a comparison by converted value would call
        // these two equal. This row keeps a stored zero apart from no value.
        QTest::newRow("0/typed null") << QVariant(0) << QVariant(QMetaType::fromType<int>()) << false;
        QTest::newRow("empty text/null") << QVariant(QStringLiteral("")) << QVariant() << false;
        // Numbers compare by value across int, double and long long. 5 and 5.0 are the same, while
        // 5 and 5.5 differ, so the double must not be cut down to an int first.
        QTest::newRow("5/5.0") << QVariant(5) << QVariant(5.0) << true;
        QTest::newRow("5/5.5") << QVariant(5) << QVariant(5.5) << false;
        QTest::newRow("5/5 long long") << QVariant(5) << QVariant(qlonglong(5)) << true;
        // QVariant could convert the text to the number 5, but text and number count as different.
        // The same holds below for true and 1: a bool is not treated as a number.
        QTest::newRow("\"5\"/5") << QVariant(QStringLiteral("5")) << QVariant(5) << false;
        QTest::newRow("\"a\"/\"a\"") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("a")) << true;
        QTest::newRow("\"a\"/\"b\"") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("b")) << false;
        QTest::newRow("true/1") << QVariant(true) << QVariant(1) << false;
        const QDateTime at(QDate(2026, 3, 5), QTime(6, 0));
        QTest::newRow("same date-time") << QVariant(at) << QVariant(at) << true;
    }

    void sameAttrValue()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, same);
        // Compared both ways round because the types of a and b differ in many rows, and the
        // answer must not depend on which side is converted.
        QCOMPARE(SameAttrValue(a, b), same);
        QCOMPARE(SameAttrValue(b, a), same);
        // The value setter marks a change only when the value is not the same.
        TElemAttribTypeValue value;
        // The first value is stored and its flag cleared, so only the second call can raise it.
        // Storing 5 and then 5.0 leaves the flag down; 5 and then 5.5 raises it.
        value.SetAttrValue(a);
        value.SetIsModified(false);
        value.SetAttrValue(b);
        QCOMPARE(value.IsModified(), !same);
    }

    void elementTypeHandsItsIdToItsAttributes()
    {
        TFixture fixture;
        TElementType *elementType = fixture.ElementTypes.At(1);
        // Writes the id through the model, as code may do, although cellsAndEditing shows that
        // views cannot edit this column. The attributes start with IdElementType 301 and
        // unmodified, so both checks in the loop can only pass through the hand-down.
        fixture.ElementTypesSource->SetValue(1, ElemTypeColId, 900);
        QCOMPARE(elementType->Id(), 900);
        for (const TElemAttribType *attribute : elementType->Attributes) {
            QCOMPARE(attribute->IdElementType(), 900);
            QVERIFY(attribute->IsModified());
        }

        // A copy takes the attributes in order, not the two flags; a value's definition comes without id or flag.
        elementType->AttributeOrderChanged = true;
        TElementType copy;
        copy.Assign(*elementType);
        QCOMPARE(copy.Attributes.Count(), 3);
        QCOMPARE(copy.Attributes.At(2)->Name(), QStringLiteral("A304"));
        // The flag was raised on the source just before the copy, so false here shows that Assign
        // leaves it out.
        QVERIFY(!copy.AttributeOrderChanged);
        TElemAttribTypeValue value;
        // Three different numbers are used so that a definition copied into the wrong field would
        // show up in the comparisons below.
        elementType->Attributes.At(0)->SetIdAttributeType(306);
        elementType->Attributes.At(0)->SetIdDictDataType(21);
        elementType->Attributes.At(0)->SetIdKind(1);
        value.CopyDefinition(*elementType->Attributes.At(0));
        QCOMPARE(value.Id(), 0);
        QCOMPARE(value.Name(), QStringLiteral("A302"));
        QCOMPARE(value.IdElementType(), 900);
        QCOMPARE(value.IdAttributeType(), 306);
        QCOMPARE(value.IdDictDataType(), 21);
        QCOMPARE(value.IdKind(), 1);
        QVERIFY(value.AttrValue().isNull());
        // The attribute itself has been modified since its id hand-down, yet the value made from
        // its definition starts unmodified and with Id 0 instead of 302.
        QVERIFY(!value.IsModified());
    }

    void deletingAnElementTypeMarksItsAttributes()
    {
        TFixture fixture;
        // Deleting only marks the item: it is still found at row 1 afterwards, and the mark is
        // passed on to its attributes.
        fixture.ElementTypesSource->DeleteRecord(1);
        QVERIFY(fixture.ElementTypes.At(1)->IsDeleted());
        for (const TElemAttribType *attribute : fixture.ElementTypes.At(1)->Attributes)
            QVERIFY(attribute->IsDeleted());
        QVERIFY(fixture.ElementTypesSource->Modified());

        // Built-in rows and rows outside the lists: nothing changes, the Modified flag included.
        TFixture untouched;
        // A second fixture is needed because the deletion above has already set Modified. With two
        // element types, row 2 is the first one past the end.
        untouched.ElementTypesSource->DeleteRecord(0);
        untouched.ElementTypesSource->DeleteRecord(2);
        untouched.AttributeTypesSource->DeleteRecord(0);
        untouched.AttributesSource->SetMasterRow(0);
        untouched.AttributesSource->DeleteRecord(0);
        QVERIFY(!untouched.ElementTypes.At(0)->IsDeleted());
        QVERIFY(!untouched.ElementTypes.At(0)->Attributes.At(0)->IsDeleted());
        QVERIFY(!untouched.AttributeTypes.At(0)->IsDeleted());
        QVERIFY(!untouched.ElementTypesSource->Modified());
        QVERIFY(!untouched.AttributeTypesSource->Modified());
        QVERIFY(!untouched.AttributesSource->Modified());

        // The counterpart of the refusals above: attribute 303 of a user element type is marked
        // through the same model, so the earlier rows stayed untouched because of what they are,
        // not because the model was idle.
        untouched.AttributesSource->SetMasterRow(1);
        untouched.AttributesSource->DeleteRecord(1);
        QVERIFY(untouched.ElementTypes.At(1)->Attributes.At(1)->IsDeleted());
        QVERIFY(untouched.AttributesSource->Modified());
    }

    void movesSwapTwoRows_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QList<int>>("order");
        // The order of element type 301 in a fresh fixture, expected for every move that is
        // refused: at an edge of the list or with a row outside it.
        const QList<int> unchanged = {302, 303, 304};
        QTest::newRow("up from 0") << true << 0 << false << unchanged;
        QTest::newRow("up from -1") << true << -1 << false << unchanged;
        QTest::newRow("up from count") << true << 3 << false << unchanged;
        QTest::newRow("down from last") << false << 2 << false << unchanged;
        QTest::newRow("down from -1") << false << -1 << false << unchanged;
        QTest::newRow("down from count") << false << 3 << false << unchanged;
        // Each move swaps the row with one neighbour. Row 1 holds 303, so moving it up exchanges
        // it with 302 and gives 303, 302, 304, the same order as moving row 0 down.
        QTest::newRow("row 1 up") << true << 1 << true << QList<int>{303, 302, 304};
        QTest::newRow("row 1 down") << false << 1 << true << QList<int>{302, 304, 303};
        QTest::newRow("last up") << true << 2 << true << QList<int>{302, 304, 303};
        QTest::newRow("first down") << false << 0 << true << QList<int>{303, 302, 304};
    }

    void movesSwapTwoRows()
    {
        QFETCH(bool, up);
        QFETCH(int, row);
        QFETCH(bool, moved);
        QFETCH(QList<int>, order);
        TFixture fixture;
        TDataSourceElemAttribTypes &source = *fixture.AttributesSource;
        // Row 1 has a neighbour on both sides and could move either way, so a refusal here can
        // only come from the missing master row.
        QVERIFY(!source.MoveUp(1)); // no master row
        QVERIFY(!source.MoveDown(1));
        source.SetMasterRow(1);
        // Marks 303 alone, so its flag can be followed to its new place. The flag is set on the
        // item and not through the model, which leaves the model's own Modified down for the
        // refused moves.
        fixture.ElementTypes.At(1)->Attributes.At(1)->SetIsModified(true);
        QSignalSpy moves(&source, &QAbstractItemModel::rowsMoved);
        QCOMPARE(up ? source.MoveUp(row) : source.MoveDown(row), moved);
        QCOMPARE(fixture.AttributeIds(1), order);
        QCOMPARE(moves.count(), moved ? 1 : 0);
        // A new order is recorded on the element type in AttributeOrderChanged, separately from
        // its IsModified, which stays down as the last check of this test shows.
        QCOMPARE(fixture.ElementTypes.At(1)->AttributeOrderChanged, moved);
        QCOMPARE(source.Modified(), moved);
        // Ids and flags travel with their rows.
        for (const TElemAttribType *attribute : fixture.ElementTypes.At(1)->Attributes)
            QCOMPARE(attribute->IsModified(), attribute->Id() == 303);
        QVERIFY(!fixture.ElementTypes.At(1)->IsModified());
    }

    void addAttributePlacesACopyOfTheAttributeType()
    {
        TFixture fixture;
        TDataSourceElemAttribTypes &source = *fixture.AttributesSource;
        const TAttributeType &element = *fixture.AttributeTypes.At(1); // data type 21, kind 301
        QCOMPARE(source.AddAttribute(element), TDataSourceElemAttribTypes::NoMasterElementType);

        // Its own element type cannot take it; another can.
        source.SetMasterRow(1);
        // The attribute type is of kind 301 and the master is element type 301, so adding it would
        // make the element type contain itself. The refusal must leave the list and the Modified
        // flag alone.
        QCOMPARE(source.AddAttribute(element), TDataSourceElemAttribTypes::SameElementType);
        QCOMPARE(fixture.ElementTypes.At(1)->Attributes.Count(), 3);
        QVERIFY(!source.Modified());
        source.SetMasterRow(0);
        QSignalSpy inserted(&source, &QAbstractItemModel::rowsInserted);
        // On success the result is the row of the new attribute. Element type 1 had one attribute
        // at row 0, so the new one lands at row 1.
        QCOMPARE(source.AddAttribute(element), 1);
        QCOMPARE(inserted.count(), 1);
        const TElemAttribType *added = fixture.ElementTypes.At(0)->Attributes.At(1);
        // The new attribute has no id of its own yet. The id of the attribute type goes into
        // IdAttributeType, and IdElementType comes from the master row.
        QCOMPARE(added->Id(), 0);
        QCOMPARE(added->Name(), QStringLiteral("T305"));
        QCOMPARE(added->IdDictDataType(), 21);
        QCOMPARE(added->IdKind(), 301);
        QCOMPARE(added->IdAttributeType(), 305);
        QCOMPARE(added->IdElementType(), 1);
        QVERIFY(added->IsModified());
        QVERIFY(fixture.ElementTypes.At(0)->AttributeOrderChanged);
        QVERIFY(source.Modified());
        QCOMPARE(source.rowCount(), 2);
        QCOMPARE(source.GetValue(1, ElemAttrColName).toString(), QStringLiteral("T305"));
        // A new element type (Id 0) takes an attribute of any kind.
        TFixture other;
        // The qualified name calls the base setter directly, past anything the derived class does
        // when an id is set. Id and kind are then both 0, so a plain comparison of the two would
        // refuse the attribute; it must be accepted at row 3, after the existing three.
        other.ElementTypes.At(1)->TItemDBBase::SetId(0);
        other.AttributeTypes.At(1)->SetIdKind(0);
        other.AttributesSource->SetMasterRow(1);
        QCOMPARE(other.AttributesSource->AddAttribute(*other.AttributeTypes.At(1)), 3);
    }

    void cellsAndEditing()
    {
        TFixture fixture;
        TDataSourceAttributeTypes &types = *fixture.AttributeTypesSource;
        QVERIFY(!types.GetItem(3));
        QVERIFY(!types.GetItem(-1));
        QVERIFY(!fixture.ElementTypesSource->GetItem(2));
        QCOMPARE(types.GetValue(1, AttrTypeColIdKind).toInt(), 301);
        QVERIFY(!types.GetValue(3, AttrTypeColName).isValid());

        // A Null kind stores 0; the data-type cell of the last row is applied.
        types.SetValue(1, AttrTypeColIdKind, QVariant());
        // The kind was 301 before the write, so 0 is the result of the Null and not a leftover.
        QCOMPARE(fixture.AttributeTypes.At(1)->IdKind(), 0);
        QVERIFY(fixture.AttributeTypes.At(1)->IsModified());
        types.SetValue(2, AttrTypeColIdDictDataType, 18);
        QCOMPARE(fixture.AttributeTypes.At(2)->IdDictDataType(), 18);
        // A write past the end is ignored and does not add a row, which is why the next append
        // still returns 3.
        types.SetValue(3, AttrTypeColName, QStringLiteral("outside"));
        QCOMPARE(types.rowCount(), 3);

        // Views edit the names and flags of user rows, data type and kind only before the row is stored, never a
        // built-in row or an attribute of an element type.
        const int row = types.AppendRecord();
        QCOMPARE(row, 3);
        QVERIFY(fixture.AttributeTypes.At(3)->IsActive());
        QCOMPARE(fixture.AttributeTypes.At(3)->IdDictDataType(), 0);
        QVERIFY(fixture.AttributeTypes.At(3)->IsModified());
        // Asks the flags as a view would. They limit views only: SetValue changed the kind of row
        // 1 above, although that cell is reported as not editable below.
        auto editable = [](const QAbstractItemModel &model, int row, int column) {
            return model.flags(model.index(row, column)).testFlag(Qt::ItemIsEditable);
        };
        // Row 3 has just been appended and not stored, so data type and kind are still open. Row 1
        // has id 305 and keeps only its name and active flag editable.
        QVERIFY(editable(types, 3, AttrTypeColIdDictDataType));
        QVERIFY(editable(types, 3, AttrTypeColIdKind));
        QVERIFY(editable(types, 1, AttrTypeColName));
        QVERIFY(editable(types, 1, AttrTypeColIsActive));
        QVERIFY(!editable(types, 1, AttrTypeColIdDictDataType));
        QVERIFY(!editable(types, 1, AttrTypeColIdKind));
        QVERIFY(!editable(types, 1, AttrTypeColIdAuthor));
        QVERIFY(!editable(types, 0, AttrTypeColName));
        QVERIFY(editable(*fixture.ElementTypesSource, 1, ElemTypeColName));
        QVERIFY(!editable(*fixture.ElementTypesSource, 0, ElemTypeColName));
        QVERIFY(!editable(*fixture.ElementTypesSource, 1, ElemTypeColId));
        // Without a master row the attribute model would have no row 0 to ask about.
        fixture.AttributesSource->SetMasterRow(1);
        QVERIFY(!editable(*fixture.AttributesSource, 0, ElemAttrColName));

        const int elementRow = fixture.ElementTypesSource->AppendRecord();
        QCOMPARE(elementRow, 2);
        QVERIFY(fixture.ElementTypes.At(2)->IsActive());
        QVERIFY(fixture.ElementTypes.At(2)->Attributes.IsEmpty());
        // Takes the path of a view's edit, by index and through setData, which must report success
        // as well as change the item.
        QVERIFY(fixture.ElementTypesSource->setData(fixture.ElementTypesSource->index(2, ElemTypeColName),
                                                    QStringLiteral("Vehicles")));
        QCOMPARE(fixture.ElementTypes.At(2)->Name(), QStringLiteral("Vehicles"));
    }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// here, after the class.
QTEST_MAIN(TestDataSourceElementTypes)
#include "TestDataSourceElementTypes.moc"
