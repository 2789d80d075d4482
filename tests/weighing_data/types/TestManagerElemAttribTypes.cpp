/*
 * Drives the element and attribute types manager through its edit copies and checks the outcome in
 * memory, in the database and on the main window. Open() loads the copies, the data sources and
 * the add, move and delete calls change them, and Save() reports through a TResultRec. Results are
 * then read back by SQL, from a reopened copy or through the readers. The manager is shared by the
 * helpers, so a test has to open before it edits, and has to choose a master row before it touches
 * attributes. init() and cleanup() give each test function, and each data row, a session of its
 * own.
 */
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceElementTypes.h"
#include "cItemCustomElement.h"
#include "cManagerCustomElement.h"
#include "cManagerElemAttribTypes.h"
#include "frmAppMessages.h"
#include "frmMainQuarvel.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uRibbon.h"
#include "uTypes.h"

#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Fetched at each use, so no test keeps a manager pointer across the sessions that init() and
// cleanup() exchange.
TManagerElemAttribTypes *Types()
{
    return TManagerElemAttribTypes::Instance();
}

// One row as a save could alter it: its id, the element type it hangs on and its modified flag.
// The defaulted comparison lets two whole QList snapshots be compared with ==.
struct TRowState
{
    int Id;
    int IdElementType;
    bool Modified;
    bool operator==(const TRowState &) const = default;
};

// Flattens the edit copies in list order, each element type followed by its attributes, then the
// attribute types. Position counts in the comparison, so a moved row shows up as well as a changed
// id. With three element types, seven attributes and nine attribute types the snapshot has 19
// entries.
QList<TRowState> EditState()
{
    QList<TRowState> state;
    for (const TElementType *elementType : Types()->EditElementTypes) {
        // -1 stands for a row without a parent, so it cannot be taken for an attribute of an
        // unsaved element type, whose id is 0.
        state.append({elementType->Id(), -1, elementType->IsModified()});
        for (const TElemAttribType *attribute : elementType->Attributes)
            state.append({attribute->Id(), attribute->IdElementType(), attribute->IsModified()});
    }
    for (const TAttributeType *attributeType : Types()->EditAttributeTypes)
        state.append({attributeType->Id(), -1, attributeType->IsModified()});
    return state;
}

} // namespace

// The element and attribute types manager on a fresh database: lookups, the rules of the element types window
// (rights, built-in rows, validation), saving with the attribute order in one transaction, and the main window's
// element buttons.
class TestManagerElemAttribTypes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Warnings caught by the responder since init() last cleared them. The move methods return
    // only a bool, so this is where their refusal message can be checked.
    QStringList m_warnings;

    // The edit copies as the element types window opens them.
    void Open()
    {
        // The flags go up before the getters run, because a list already loaded is otherwise
        // served again. Edits that were not saved are dropped by this, which the tests use to
        // start over.
        Types()->ElementTypesNeedLoad = true;
        Types()->AttributeTypesNeedLoad = true;
        Types()->GetElementTypesDataSource();
        Types()->GetAttributeTypesDataSource();
    }

    // A new element type named so, with the attribute types of these rows of the attribute types source placed on
    // it; its row.
    int AddElementType(const QString &name, const QList<int> &attributeTypeRows)
    {
        // Returns -1 on any refusal, so a caller's comparison with the expected row fails. If an
        // attribute is refused, the element type added before it stays in the edit copies.
        TResultRec result;
        Types()->AddElementType(result);
        if (!result.Ok)
            return -1;
        // Kept apart because result is used again for the attributes below, where Code takes
        // another meaning.
        const int row = result.Code;
        Types()->ElementTypesDataSource->SetValue(row, ElemTypeColName, name);
        // Attributes are added to the element type in the master row, so the new row has to be
        // chosen before the loop.
        Types()->ElemAttribTypesDataSource->SetMasterRow(row);
        for (int attributeTypeRow : attributeTypeRows) {
            // The numbers are rows and not ids: 7 picks Tare, whose id is 13, and 2 picks Address,
            // whose id is 3.
            Types()->AddElementTypeAttribute(*Types()->EditAttributeTypes.At(attributeTypeRow), result);
            if (!result.Ok)
                return -1;
        }
        return row;
    }

    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

private slots:
    void initTestCase()
    {
        TFormResources catalogue;
        // Answers each message with 1 and keeps only the warnings, so a refused move can be
        // compared by its text.
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            if (kind == TAppMessageKind::Warning)
                m_warnings << text;
            return 1;
        });
    }

    // The lambda holds a pointer to this object, so it is taken out before the object is
    // destroyed.
    void cleanupTestCase() { SetAppMessageResponder({}); }

    void init()
    {
        m_warnings.clear();
        // cleanup() has already emptied the pointer. Assigning over a living session would
        // construct the new one before the old one was destroyed, and the two would overlap.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // Reached only with a valid session, since a failing QVERIFY2 returns from init() at once.
        CheckModels(
            {Types()->ElementTypesDataSource, Types()->ElemAttribTypesDataSource, Types()->AttributeTypesDataSource});
    }

    // Qt Test calls this after a failed test too, so a changed procedure or a closed connection
    // does not reach the next test through the session.
    void cleanup() { m_session.reset(); }

    void lookups()
    {
        TObjectList<TElemAttribTypeValue> values;
        // An unknown element type gives an empty list and no error.
        Types()->LoadElementAttributeValues(values, 999);
        QVERIFY(values.IsEmpty());
        // For a known type the list is filled with blanks, one for each attribute: id 0, a null
        // value and no modified flag, ready for an element that has nothing stored yet.
        Types()->LoadElementAttributeValues(values, 1);
        QCOMPARE(values.Count(), 4);
        QStringList names;
        for (const TElemAttribTypeValue *value : values) {
            names << value->Name();
            QCOMPARE(value->Id(), 0);
            QCOMPARE(value->IdElementType(), 1);
            QCOMPARE(value->IdDictDataType(), 17);
            QVERIFY(value->AttrValue().isNull());
            QVERIFY(!value->IsModified());
        }
        QCOMPARE(names, (QStringList{"Contractor code", "Address", "Post code and town", "Tax number"}));
        // The value's own id is 0 while it still names its attribute type, here 3 for Address.
        QCOMPARE(values.At(1)->IdAttributeType(), 3);

        // An element type without attributes gives none; an inactive one is offered only when already chosen.
        Open();
        QCOMPARE(AddElementType(QStringLiteral("Empty"), {}), 2);
        Types()->ElementTypesDataSource->SetValue(2, ElemTypeColIsActive, false);
        TResultRec result;
        Types()->Save(SaveElementTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Save() puts the new id into the edit copy, so it can be read without reopening.
        const int empty = Types()->EditElementTypes.At(2)->Id();
        // The readers work on a list of their own, which learns of the saved type only when it is
        // loaded again.
        Types()->ElementTypesNeedLoad = true;
        // The list still holds the four values of type 1, so this also shows that loading empties
        // it first.
        Types()->LoadElementAttributeValues(values, empty);
        QVERIFY(values.IsEmpty());
        TObjectList<TElementType> list;
        // With 0 no type counts as chosen, which leaves the two active ones. Passing the id of the
        // inactive type adds it as the third.
        Types()->GetActiveElementTypes(0, list);
        QCOMPARE(list.Count(), 2);
        Types()->GetActiveElementTypes(empty, list);
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.Last()->Name(), QStringLiteral("Empty"));
        // Unlike the list of active types, the copy takes in the inactive type without being given
        // its id.
        Types()->CopyElementTypes(list);
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.At(0)->Attributes.Count(), 4);
        // The objects are copies with their attributes, so a caller may change them without
        // touching the manager's list.
        QVERIFY(list.At(0) != Types()->GetElementTypes().At(0));
    }

    void validation()
    {
        Open();
        // Element type row 2 new and nameless; attribute type row 8 new and named, without a data type.
        QCOMPARE(AddElementType(QString(), {}), 2);
        TResultRec result;
        Types()->AddAttributeType(result);
        QCOMPARE(result.Code, 8);
        Types()->AttributeTypesDataSource->SetValue(8, AttrTypeColName, QStringLiteral("Colour"));
        // Both lists hold a faulty row, and the attribute types are reported first. Code is a row
        // in whichever list failed: 8 here, and 2 when the element types are validated alone.
        Types()->Validate(SaveElementsAndAttributes, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 8);
        QCOMPARE(result.Message, strtxtManagerElemAttribTypes008);
        Types()->Validate(SaveElementTypesOnly, result);
        QCOMPARE(result.Code, 2);
        QCOMPARE(result.Message, strtxtManagerElemAttribTypes006);

        // Kinds: a dictionary item or an element needs one; clearing the kind cell stores 0.
        Types()->AttributeTypesDataSource->SetValue(8, AttrTypeColIdDictDataType, 21);
        Types()->AttributeTypesDataSource->SetValue(8, AttrTypeColIdKind, 2);
        // The 2 written just before would satisfy the rule, so the refusal below proves that
        // clearing the cell took it away again.
        Types()->AttributeTypesDataSource->SetValue(8, AttrTypeColIdKind, QVariant());
        Types()->Validate(SaveAttributeTypesOnly, result);
        QCOMPARE(result.Message, strtxtManagerElemAttribTypes009);
        // Data type 18 needs no kind, so the same row passes with its kind still cleared.
        Types()->AttributeTypesDataSource->SetValue(8, AttrTypeColIdDictDataType, 18);
        Types()->Validate(SaveAttributeTypesOnly, result);
        QVERIFY(result.Ok);
        // A name of blanks only counts as no name.
        Types()->AttributeTypesDataSource->SetValue(8, AttrTypeColName, QStringLiteral("  "));
        Types()->Validate(SaveAttributeTypesOnly, result);
        QCOMPARE(result.Message, strtxtManagerElemAttribTypes007);
        // Deleted rows are not tested.
        Types()->DeleteAttributeType(8, result);
        // Rows 8 and 2 both still lack a usable name, so the validation below could not pass if
        // deleted rows were looked at.
        Types()->DeleteElementType(2, result);
        Types()->Validate(SaveElementsAndAttributes, result);
        QVERIFY(result.Ok);
    }

    // Level 9 covers the user's own rows and rows not stored yet, level 10 covers those of others,
    // and level 8 covers none. Author 1 is the session's user, and 0 marks a row without a stored
    // author.
    void rightsOfTheElementTypesWindow_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("author");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("level 9, own") << 9 << 1 << true;
        QTest::newRow("level 9, not stored") << 9 << 0 << true;
        QTest::newRow("level 9, another's") << 9 << 2 << false;
        QTest::newRow("level 10, another's") << 10 << 2 << true;
        QTest::newRow("level 8, own") << 8 << 1 << false;
    }

    void rightsOfTheElementTypesWindow()
    {
        QFETCH(int, level);
        QFETCH(int, author);
        QFETCH(bool, allowed);
        Open();
        QCOMPARE(AddElementType(QStringLiteral("Vehicles"), {7, 2}), 2); // Tare, Address
        TResultRec result;
        // Saved before the level is lowered, so the preparation itself is not refused in the cases
        // that expect a refusal.
        Types()->Save(SaveElementTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        Open();
        m_session->Access.DefaultLevel = level;
        TElementType *vehicles = Types()->EditElementTypes.At(2);
        // Only the edit copy gets this author. The stored row stays the same in all five cases,
        // and the next Open() drops the change.
        vehicles->SetIdAuthor(author);
        Types()->ElemAttribTypesDataSource->SetMasterRow(2);

        Types()->AddElementTypeAttribute(*Types()->EditAttributeTypes.At(4), result); // Contractor code
        QCOMPARE(result.Ok, allowed);
        if (!allowed) {
            QCOMPARE(result.Message, strtxtManagerAccessGroup006);
            // A refused add does not report the row of the attribute type, which is 4. The refused
            // delete further down does report the row it was given.
            QCOMPARE(result.Code, 5);
        }
        QCOMPARE(Types()->MoveAttributeDown(0), allowed);
        QCOMPARE(m_warnings, allowed ? QStringList() : QStringList{strtxtManagerAccessGroup006});
        // Row 1 exists either way: an allowed add has made three attributes, and a refused one has
        // left the two saved ones.
        Types()->DeleteElementTypeAttribute(1, result);
        QCOMPARE(result.Ok, allowed);
        if (!allowed) {
            QCOMPARE(result.Message, strtxtManagerAccessGroup006);
            QCOMPARE(result.Code, 1);
        }
        // Deleting the type itself is refused with a different message from that for a change to
        // its attributes.
        Types()->DeleteElementType(2, result);
        QCOMPARE(result.Ok, allowed);
        if (!allowed)
            QCOMPARE(result.Message, strtxtManagerAccessGroup007);

        // Level 8 adds nothing; a save of rows the user may not edit is refused before anything is written.
        Types()->AddElementType(result);
        // Adding looks at the level alone. At level 9 it succeeds even in the case where the
        // existing type belongs to somebody else.
        QCOMPARE(result.Ok, level > 8);
        Types()->AddAttributeType(result);
        QCOMPARE(result.Ok, level > 8);
        if (level <= 8)
            QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        Open();
        Types()->ElementTypesDataSource->SetValue(2, ElemTypeColName, QStringLiteral("Trucks"));
        // Open() has read the stored author back, so the author of this case has to be set again
        // before the save checks the rights.
        Types()->EditElementTypes.At(2)->SetIdAuthor(author);
        Types()->Save(SaveElementTypesOnly, result);
        QCOMPARE(result.Ok, allowed);
        // Asks the database and not the edit copy, which holds the new name even when the save was
        // refused.
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENT_TYPES where NAME = 'Trucks'")), allowed ? 1 : 0);
        if (!allowed)
            QCOMPARE(result.Message, strtxtManagerAccessGroup006);
    }

    void builtInRows()
    {
        Open();
        // With the lowest level a check of the rights would refuse as well, so the message tells
        // which check came first.
        m_session->Access.DefaultLevel = AccessRefusedLevel;
        TResultRec result;
        // Refused as built in before the rights are asked.
        Types()->DeleteElementType(0, result);
        QCOMPARE(result.Message, strtxtManagerElemAttribTypes005);
        QCOMPARE(result.Code, 0);
        Types()->DeleteAttributeType(7, result); // Tare, id 13
        QCOMPARE(result.Message, strtxtManagerElemAttribTypes003);
        Types()->ElemAttribTypesDataSource->SetMasterRow(0);
        Types()->DeleteElementTypeAttribute(0, result);
        QCOMPARE(result.Message, strtxtManagerElemAttribTypes004);
        // The master row has attributes 0 to 3, so 4 is one past the end. That is refused without
        // a message, while a missing element type row gets one.
        Types()->DeleteElementTypeAttribute(4, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString());
        Types()->DeleteElementType(2, result);
        QCOMPARE(result.Message, strtxtDeleteMessage001);
        // The refused calls must not mark anything as modified, or a later save would try to write
        // those rows.
        QVERIFY(!Types()->IsElementTypesModified());
        QVERIFY(!Types()->IsAttributeTypesModified());

        // A built-in attribute type changed behind the window is refused at save.
        m_session->Access.DefaultLevel = AccessFullLevel;
        Types()->AttributeTypesDataSource->SetValue(7, AttrTypeColName, QStringLiteral("Weight"));
        Types()->Save(SaveElementsAndAttributes, result);
        QVERIFY(!result.Ok);
        // Code is the row of the changed attribute type, and full access does not help against the
        // refusal.
        QCOMPARE(result.Code, 7);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        QCOMPARE(Count(QStringLiteral("select count(*) from ATTRIBUTE_TYPES where NAME = 'Tare'")), 1);
    }

    void elementAttributeOfItsOwnType()
    {
        Open();
        QCOMPARE(AddElementType(QStringLiteral("Vehicles"), {}), 2);
        TResultRec result;
        // Saved first because the kind of the new attribute type is this element type's id, which
        // is 0 until the row is stored.
        Types()->Save(SaveElementTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int vehicles = Types()->EditElementTypes.At(2)->Id();
        Open();
        Types()->AddAttributeType(result);
        Types()->AttributeTypesDataSource->SetValue(result.Code, AttrTypeColName, QStringLiteral("Towed by"));
        Types()->AttributeTypesDataSource->SetValue(result.Code, AttrTypeColIdDictDataType, 21);
        Types()->AttributeTypesDataSource->SetValue(result.Code, AttrTypeColIdKind, vehicles);
        // Refers to the object inside the edit list, so the list must not be reloaded while this
        // reference is in use.
        const TAttributeType &towedBy = *Types()->EditAttributeTypes.Last();
        Types()->ElemAttribTypesDataSource->SetMasterRow(2);
        Types()->AddElementTypeAttribute(towedBy, result);
        QVERIFY(!result.Ok);
        // -2 cannot be mistaken for a row, nor for the -1 that stands for no row elsewhere in
        // these tests.
        QCOMPARE(result.Code, -2);
        QCOMPARE(result.Message, strtxtManagerElemAttribTypes001);
        // With no element type chosen there is nothing to add to, which has its own message.
        Types()->ElemAttribTypesDataSource->SetMasterRow(-1);
        Types()->AddElementTypeAttribute(towedBy, result);
        QCOMPARE(result.Message, strtxtManagerElemAttribTypes002);
        // Another element type may carry the same attribute. It already has one, so the new
        // attribute comes in row 1.
        Types()->ElemAttribTypesDataSource->SetMasterRow(1);
        Types()->AddElementTypeAttribute(towedBy, result);
        QVERIFY(result.Ok);
        QCOMPARE(result.Code, 1);
    }

    void newTypeSavedWithItsOrder()
    {
        Open();
        QCOMPARE(AddElementType(QStringLiteral("Vehicles"), {7, 2, 6}), 2); // Tare, Address, Tax number
        // Moves Tax number above Address while the type and its attributes are still unsaved, so
        // the order has to be written for rows that get their ids in the same save.
        QVERIFY(Types()->MoveAttributeUp(2));
        TResultRec result;
        Types()->Save(SaveElementsAndAttributes, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        Open();
        QStringList names;
        for (const TElemAttribType *attribute : Types()->EditElementTypes.At(2)->Attributes)
            names << attribute->Name();
        QCOMPARE(names, (QStringList{"Tare", "Tax number", "Address"}));

        // Saving the attribute types alone still writes a changed order of the stored attributes.
        Types()->ElemAttribTypesDataSource->SetMasterRow(2);
        QVERIFY(Types()->MoveAttributeDown(0));
        // The rename is there to be left out: a save of the attribute types alone must write the
        // new order but not this name.
        Types()->ElementTypesDataSource->SetValue(2, ElemTypeColName, QStringLiteral("Trucks"));
        Types()->Save(SaveAttributeTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENT_TYPES where NAME = 'Trucks'")), 0);
        Open();
        names.clear();
        for (const TElemAttribType *attribute : Types()->EditElementTypes.At(2)->Attributes)
            names << attribute->Name();
        QCOMPARE(names, (QStringList{"Tax number", "Tare", "Address"}));

        // Nothing modified: Ok, whatever the result held before.
        result.Message = QStringLiteral("stale");
        Types()->Save(SaveElementsAndAttributes, result);
        QVERIFY(result.Ok);
        QCOMPARE(result.Message, QString());
    }

    // An element type that has elements is only deactivated when deleted: it keeps its attributes, through which the
    // values of its elements are read.
    void deletingATypeInUseKeepsTheValuesOfItsElements()
    {
        // Parents come first: the attribute type and the element type, the attribute that joins
        // them, then the element and its value. No row names an id that is not there yet.
        for (const char *statement : {
                 "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (305, 'Plate', 17)",
                 "insert into ELEMENT_TYPES (ID, NAME, ID_AUTHOR) values (301, 'Vehicles', 1)",
                 "insert into ELEM_ATTR_TYPES (ID, ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE) values (301, 301, 305)",
                 "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (301, 'Truck', 301)",
                 "insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) "
                 "values (301, 301, 305, 'KR 123')",
             })
            QVERIFY2(m_session->Exec(QString::fromLatin1(statement)), qPrintable(m_session->Failure()));
        // Loads element 301 into a new object at each call, through the element manager, so it
        // shows what is stored and not what the edit copies hold.
        const auto storedValues = [] {
            TCustomElement element;
            element.SetId(301);
            TResultRec loaded;
            TManagerCustomElement::Instance()->LoadElement(element, loaded);
            QStringList shown;
            for (const TElemAttribTypeValue *value : element.ListAttributeValues)
                shown << value->Name() + QLatin1Char('=') + value->AttrValue().toString();
            return shown;
        };
        QCOMPARE(storedValues(), QStringList{"Plate=KR 123"});

        Open();
        QCOMPARE(Types()->EditElementTypes.At(2)->Id(), 301);
        TResultRec result;
        Types()->DeleteElementType(2, result);
        QVERIFY(result.Ok);
        Types()->Save(SaveElementTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // The save succeeds, and the notice is what tells the user that the type was deactivated
        // and not removed.
        QCOMPARE(result.Notice, strtxtDeactivationMessage001);
        QCOMPARE(storedValues(), QStringList{"Plate=KR 123"});

        // An active type and an unknown id mark the two ends before the deactivated type is asked
        // about.
        QVERIFY(Types()->IsElementTypeOffered(1));
        QVERIFY(!Types()->IsElementTypeOffered(999));
        Types()->ElementTypesNeedLoad = true;
        Open();
        const TElementType *vehicles = Types()->EditElementTypes.At(2);
        QVERIFY(!vehicles->IsActive());
        QCOMPARE(vehicles->Attributes.Count(), 1);
        // Kept for its elements, it takes no new one.
        QVERIFY(!Types()->IsElementTypeOffered(301));
    }

    void aFailedOrderUpdateRollsBackTheRows()
    {
        // Makes the write of the attribute order raise an exception. The rows themselves can still
        // be inserted, so the failure comes when part of the transaction is done.
        QVERIFY2(m_session->Exec(QStringLiteral("alter procedure ELEM_ATTR_TYPE_QUEUE_UPDATE (ID integer, "
                                                "NUMBER_ON_LIST integer) as begin exception E_IN_USE_PROBE; end")),
                 qPrintable(m_session->Failure()));
        Open();
        QCOMPARE(AddElementType(QStringLiteral("Vehicles"), {7, 2}), 2);
        TResultRec result;
        Types()->AddAttributeType(result);
        Types()->AttributeTypesDataSource->SetValue(result.Code, AttrTypeColName, QStringLiteral("Colour"));
        Types()->AttributeTypesDataSource->SetValue(result.Code, AttrTypeColIdDictDataType, 17);
        // Taken after the edits and before the save: the new rows have no stored ids yet and must
        // look the same again after the rollback.
        const QList<TRowState> before = EditState();
        Types()->Save(SaveElementsAndAttributes, result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.contains(QStringLiteral("probe"), Qt::CaseInsensitive));
        QVERIFY(EditState() == before);
        // The snapshot does not hold this flag. If the failed save had cleared it, a second try
        // would leave the order unwritten.
        QVERIFY(Types()->EditElementTypes.At(2)->AttributeOrderChanged);
        // The database is back at 2, 8 and 5 rows, while the edit copies still hold 3, 9 and 7 for
        // another try.
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENT_TYPES")), 2);
        QCOMPARE(Count(QStringLiteral("select count(*) from ATTRIBUTE_TYPES")), 8);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_ATTR_TYPES")), 5);
    }

    void noConnection()
    {
        Open();
        QCOMPARE(AddElementType(QStringLiteral("Vehicles"), {}), 2);
        // Cut only after the edit copies are loaded, so it is the save that meets the missing
        // connection.
        TConnectionFb::Instance()->Disconnect();
        TResultRec result;
        Types()->Save(SaveElementsAndAttributes, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtNoDbConnection);
        QCOMPARE(Types()->EditElementTypes.At(2)->Id(), 0);
    }

    // The main window reads the element types before the program connects: that empty read is not kept.
    void typesReadWithoutConnectionAreReadAgain()
    {
        TConnectionFb::Instance()->Disconnect();
        Types()->ElementTypesNeedLoad = true;
        Types()->AttributeTypesNeedLoad = true;
        QVERIFY(Types()->GetElementTypes().IsEmpty());
        QVERIFY(Types()->GetAttributeTypes().IsEmpty());
        QVERIFY(TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true));
        // The flags are not raised a second time, so the empty read must have left them up for
        // these counts to come out.
        QCOMPARE(Types()->GetElementTypes().Count(), 2);
        QCOMPARE(Types()->GetAttributeTypes().Count(), 8);
    }

    void mainWindowElementButtons()
    {
        // Kept by pointer so that the window can be destroyed inside the test, before the last
        // check.
        auto window = std::make_unique<TFormMainQuarvel>();
        auto typeButtons = [&window] {
            QStringList names;
            // The first button is not one of the element types, so it is skipped. Index 1 of the
            // full list is the first type's button.
            for (QToolButton *button : window->bmbElements->Buttons().mid(1))
                names << button->text();
            return names;
        };
        QCOMPARE(typeButtons(), (QStringList{"Contractors", "Products"}));
        // Disabled until the element list window gives them an opener.
        QVERIFY(!window->bmbElements->Buttons().at(1)->isEnabled());

        Open();
        QCOMPARE(AddElementType(QStringLiteral("Vehicles"), {}), 2);
        TResultRec result;
        Types()->Save(SaveElementTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        window->RebuildElementButtons();
        QCOMPARE(typeButtons().size(), 2); // the cache until it is marked for reload
        // Saving does not refresh the list the window reads, so the flag has to go up before the
        // buttons are rebuilt.
        Types()->ElementTypesNeedLoad = true;
        window->RebuildElementButtons();
        QCOMPARE(typeButtons(), (QStringList{"Contractors", "Products", "Vehicles"}));
        // An inactive type makes no new elements: no button of its own.
        Open();
        Types()->ElementTypesDataSource->SetValue(2, ElemTypeColIsActive, false);
        Types()->Save(SaveElementTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        Types()->ElementTypesNeedLoad = true;
        window->RebuildElementButtons();
        QCOMPARE(typeButtons(), (QStringList{"Contractors", "Products"}));
        window.reset();
        // Asks for an existing connection instance after the window is gone and expects none to be
        // left.
        QVERIFY(!TConnectionFb::AccessInstance(TConnectionFb::RequestGet));
    }
};

// The class is declared in a .cpp file, so its moc output is included after it.
QTEST_MAIN(TestManagerElemAttribTypes)
#include "TestManagerElemAttribTypes.moc"
