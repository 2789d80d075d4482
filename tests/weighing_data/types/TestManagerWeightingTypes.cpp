/*
 * Checks the weighing types manager from two sides: the readers that tell which types a scale
 * lists or offers, and the editing of types, attributes and scale links. The reader tests put rows
 * in by SQL and ask for lists, whereas the editing tests go through Open(), the data sources and
 * Save(), then look at the result record, the edit copies and the database. Types and scale links
 * have separate reload flags, so a stored change shows up only after the right flag is raised.
 * Attribute and link calls act on the chosen master row, which has to be set first.
 */
#include "TTestSession.h"
#include "cDataSourceWeightingTypes.h"
#include "cManagerWeightingList.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

namespace {

// Looked up at each call, so no manager pointer outlives the session of one test.
TManagerWeightingTypes *Types()
{
    return TManagerWeightingTypes::Instance();
}

// What a failed save must restore in a row: the id, the weighing type it refers to and the
// modified flag. Comparison is member by member, which lets whole lists be compared.
struct TRowState
{
    int Id;
    int IdWeightingType;
    bool Modified;
    bool operator==(const TRowState &) const = default;
};

// Lists each weighing type with its attributes, then the links of each scale. A scale adds no
// entry of its own, and the deleted and active flags are not recorded, so a test that depends on
// them checks them itself.
QList<TRowState> EditState()
{
    QList<TRowState> state;
    for (const TWeightingType *weightingType : Types()->EditWeightingTypes) {
        // -1 marks a weighing type, which has no parent. An attribute of an unsaved type could
        // carry 0.
        state.append({weightingType->Id(), -1, weightingType->IsModified()});
        for (const TWeightingAttribType *attribute : weightingType->Attributes)
            state.append({attribute->Id(), attribute->IdWeightingType(), attribute->IsModified()});
    }
    for (const TScaleWeighting *scale : Types()->EditScaleLinks)
        for (const TWeightingForScale *link : scale->Links)
            state.append({link->Id(), link->IdWeightingType(), link->IsModified()});
    return state;
}

// Keeps the order of the list, so comparisons with it check the sequence as well as the content.
QStringList Names(const TObjectList<TWeightingType> &types)
{
    QStringList names;
    for (const TWeightingType *weightingType : types)
        names << weightingType->Name();
    return names;
}

} // namespace

// The weighing types manager on a fresh database: the readers, the rules of the weighing types window (rights,
// built-in rows, validation, the one-default rule) and saving with the attribute order in one transaction.
class TestManagerWeightingTypes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Collects the warnings of one test. A refused move has no result record and reports here.
    QStringList m_warnings;

    // The edit copies as the weighing types window opens them.
    void Open()
    {
        // Both flags are raised because the types and the scale links are loaded separately.
        // Unsaved edits are lost with this, so tests that carry edits along do not call it in
        // between.
        Types()->NeedsLoadWeightingTypes = true;
        Types()->NeedsLoadScaleLinks = true;
        Types()->GetWeightingTypesDataSource();
        Types()->GetScalesDataSource();
    }

    // A new weighing type named so with these attribute types; its row.
    int AddWeightingType(const QString &name, const QList<int> &attributeTypes)
    {
        // Gives -1 when an add is refused, so the caller's row comparison fails. The attribute
        // numbers are attribute type ids and not rows: {1, 3} yields attributes whose
        // IdAttributeType() is 1 and 3.
        TResultRec result;
        Types()->AddWeightingType(result);
        if (!result.Ok)
            return -1;
        // Saved in row because the loop overwrites result.Code with the rows of the attributes.
        const int row = result.Code;
        Types()->WeightingTypesDataSource->SetValue(row, WeightTypeColName, name);
        // New attributes go to the type in the master row, so it is set before the first one is
        // added.
        Types()->WeightingAttribTypesDataSource->SetMasterRow(row);
        for (int attributeType : attributeTypes) {
            Types()->AddWeightingTypeAttribute(result);
            if (!result.Ok)
                return -1;
            // An attribute starts without an attribute type and gets it through the model.
            // Stopping before this step leaves the kind of row that validation refuses.
            Types()->WeightingAttribTypesDataSource->SetValue(result.Code, WeightAttrColIdAttributeType, attributeType);
        }
        return row;
    }

    // Reads one number, which some tests use for a flag such as IS_ACTIVE and not only for counts.
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

    // A second scale, 301, whose entry user 1 wrote.
    void AddScale()
    {
        // A failing QVERIFY returns from this helper only, and the calling test goes on. Tests add
        // the scale before Open(), so that it is among the loaded scales.
        QVERIFY(m_session->Exec(
            QStringLiteral("insert into SCALES (ID, NAME, DESCRIPTION, ID_AUTHOR) values (301, 'Gate', '', 1)")));
    }

private slots:
    void initTestCase()
    {
        TFormResources catalogue;
        // Returns 1 for each message and records only warnings, which makes the text of a refused
        // move available to the tests.
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            if (kind == TAppMessageKind::Warning)
                m_warnings << text;
            return 1;
        });
    }

    // Removes the lambda while the object it points to still exists.
    void cleanupTestCase() { SetAppMessageResponder({}); }

    void init()
    {
        m_warnings.clear();
        // The old session is already gone here, because cleanup() resets it. Otherwise the new one
        // would be constructed while the old one still lived.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // The list type is spelled out because the models have different classes and need a common
        // base pointer. Each tester has its model as parent and is deleted with it, and in QtTest
        // mode a broken model rule fails the running test.
        for (QAbstractItemModel *model : std::initializer_list<QAbstractItemModel *>{
                 Types()->WeightingTypesDataSource, Types()->WeightingAttribTypesDataSource, Types()->ScalesDataSource,
                 Types()->WeightingForScaleDataSource})
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    }

    void cleanup() { m_session.reset(); }

    void freshDatabaseOffersWeighingAtTheTestScale()
    {
        // Nothing is loaded by the name lookup.
        QCOMPARE(Types()->GetWeightingTypeName(1), QString());
        // Has to come before the readers below, since they load the types. Afterwards the same
        // name lookup finds type 1.
        QVERIFY(!Types()->FindWeightingType(1));
        TObjectList<TWeightingForScale> links;
        // The second argument is the type of a stored weighing, and 0 means there is none, so only
        // what is offered comes back.
        Types()->GetScaleWeightingTypes(2, 0, links);
        QCOMPARE(links.Count(), 1);
        QCOMPARE(links.At(0)->Name(), QStringLiteral("Weighing"));
        QVERIFY(links.At(0)->IsDefault());
        TObjectList<TWeightingType> types;
        Types()->GetWeightingTypesForScale(types, 2, false);
        QCOMPARE(Names(types), QStringList{QStringLiteral("Weighing")});
        QCOMPARE(Types()->GetWeightingTypeName(1), QStringLiteral("Weighing"));
        TObjectList<TWeightingAttribType> attributes;
        Types()->GetWeightingTypeAttributes(1, attributes);
        QCOMPARE(attributes.Count(), 2);
        QCOMPARE(attributes.At(1)->Name(), QStringLiteral("Product"));
        // The reader hands out copies, so a caller can change its list without touching the
        // manager's own.
        QVERIFY(attributes.At(0) != Types()->GetWeightingTypes().At(0)->Attributes.At(0));
        // The list still holds two attributes at this point, so an unknown type must empty it and
        // not merely add nothing.
        Types()->GetWeightingTypeAttributes(99, attributes);
        QVERIFY(attributes.IsEmpty());
        // Scale 0 selects nothing while the last argument is false. With true it stands for all
        // scales.
        Types()->GetWeightingTypesForScale(types, 0, false);
        QVERIFY(types.IsEmpty());
    }

    void readersOverScalesAndLinks()
    {
        AddScale();
        QVERIFY(m_session->Exec(QStringLiteral("insert into WEIGHT_TYPES (ID, NAME) values (301, 'Delivery')")));
        QVERIFY(m_session->Exec(QStringLiteral("insert into WEIGHT_TYPES (ID, NAME) values (302, 'Dispatch')")));
        // Scale 301: Dispatch (inactive link, series), Weighing; scale 2: Weighing, Delivery.
        const QString link = QStringLiteral("insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, "
                                            "IS_ACTIVE, IS_SERIES) values (?, ?, ?, ?, ?)");
        // The values are link id, scale, type, active and series. This link is the only inactive
        // one and the only one with the series flag.
        QVERIFY(m_session->Exec(link, {301, 301, 302, 0, 1}));
        QVERIFY(m_session->Exec(link, {302, 301, 1, 1, 0}));
        QVERIFY(m_session->Exec(link, {303, 2, 301, 1, 0}));

        TObjectList<TWeightingForScale> links;
        // With no stored type given, the inactive link to Dispatch is left out and only Weighing
        // remains.
        Types()->GetScaleWeightingTypes(301, 0, links);
        QCOMPARE(links.Count(), 1);
        QCOMPARE(links.At(0)->IdWeightingType(), 1);
        // Naming type 302 brings its inactive link back, in its own place before Weighing and not
        // at the end.
        Types()->GetScaleWeightingTypes(301, 302, links);
        QCOMPARE(links.Count(), 2);
        QCOMPARE(links.At(0)->IdWeightingType(), 302);
        Types()->GetScaleWeightingTypes(999, 0, links);
        QVERIFY(links.IsEmpty());

        // Every link counts for the types of a scale; all scales list each type once, at its first link. A link to
        // a type the cache does not hold is skipped.
        QVERIFY(m_session->Exec(QStringLiteral("update WEIGHT_TYPES set IS_DELETED = 1 where ID = 301")));
        // The update goes past the manager, so the types have to be loaded again before the
        // deleted one is missing from them.
        Types()->NeedsLoadWeightingTypes = true;
        TObjectList<TWeightingType> types;
        Types()->GetWeightingTypesForScale(types, 301, false);
        QCOMPARE(Names(types), (QStringList{"Dispatch", "Weighing"}));
        // Scale 2 comes first and gives Weighing, and its link to the deleted Delivery is skipped.
        // Scale 301 then adds Dispatch, while its Weighing is already listed.
        Types()->GetWeightingTypesForScale(types, 0, true);
        QCOMPARE(Names(types), (QStringList{"Weighing", "Dispatch"}));
        Types()->GetWeightingTypesForScale(types, 2, false);
        QCOMPARE(Names(types), QStringList{"Weighing"});

        // Dispatch is found although its link is inactive, so the series list does not ask whether
        // the link is active.
        Types()->LoadSeriesWeightingTypes(types);
        QCOMPARE(Names(types), QStringList{"Dispatch"});
    }

    // What a scale offers for new weighings: a live link that is active, to a weighing type that is active, however
    // the type lost its flag (deleted while in use, unticked, or so in the data already). The type of a stored
    // weighing stays listed for it, even when the scale no longer has a link to it; the types by which stored
    // weighings are looked for keep every link.
    void offeredForNewWeighings_data()
    {
        QTest::addColumn<bool>("typeActive");
        QTest::addColumn<int>("link"); // 1 active, 0 inactive, -1 taken off the scale
        QTest::addColumn<bool>("offered");
        QTest::newRow("active type, active link") << true << 1 << true;
        QTest::newRow("inactive type, active link") << false << 1 << false;
        QTest::newRow("active type, inactive link") << true << 0 << false;
        // Here neither the type nor a live link is left, so a stored weighing can be shown only
        // through a link made from the type.
        QTest::newRow("inactive type, link taken off") << false << -1 << false;
    }
    // Puts one type and one link into the database in the state of the data row, then asks each
    // reader about scale 2, where the built-in type 1 stays on offer throughout.
    void offeredForNewWeighings()
    {
        QFETCH(bool, typeActive);
        QFETCH(int, link);
        QFETCH(bool, offered);
        QVERIFY(m_session->Exec(u"insert into WEIGHT_TYPES (ID, NAME, IS_ACTIVE) values (350, 'Delivery', ?)"_qs,
                                {typeActive ? 1 : 0}));
        // One number sets two columns: 1 gives active and not deleted, 0 gives inactive and not
        // deleted, and -1 gives inactive and deleted.
        QVERIFY(m_session->Exec(u"insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, "
                                u"IS_DELETED) values (350, 2, 350, ?, ?)"_qs,
                                {link == 1 ? 1 : 0, link < 0 ? 1 : 0}));
        // Type 1 belongs in each expected list, and 350 joins it only when the case says so.
        const QList<int> offeredIds = offered ? QList<int>{1, 350} : QList<int>{1};
        const auto linkedTypes = [](const TObjectList<TWeightingForScale> &links) {
            QList<int> ids;
            for (const TWeightingForScale *entry : links)
                ids << entry->IdWeightingType();
            return ids;
        };
        const auto typeIds = [](const TObjectList<TWeightingType> &types) {
            QList<int> ids;
            for (const TWeightingType *weightingType : types)
                ids << weightingType->Id();
            return ids;
        };

        TObjectList<TWeightingForScale> links;
        Types()->GetScaleWeightingTypes(2, 0, links);
        QCOMPARE(linkedTypes(links), offeredIds);
        QCOMPARE(Types()->IsWeightingTypeOffered(2, 350), offered);
        // Type 1 shows that the answer is not a plain no for the whole scale. Scale 301 is not
        // added in this test, so nothing is offered there.
        QVERIFY(Types()->IsWeightingTypeOffered(2, 1));
        QVERIFY(!Types()->IsWeightingTypeOffered(301, 1));
        TObjectList<TWeightingType> types;
        for (const bool allScales : {false, true}) {
            // The only links here belong to scale 2, so asking for all scales must give the same
            // types as asking for that one.
            Types()->GetOfferedWeightingTypesForScale(types, allScales ? 0 : 2, true);
            QCOMPARE(typeIds(types), offeredIds);
        }
        // This reader ignores both active flags and drops 350 only when the link itself was taken
        // off.
        Types()->GetWeightingTypesForScale(types, 2, false);
        QCOMPARE(typeIds(types), (link < 0 ? QList<int>{1} : QList<int>{1, 350}));

        // A stored weighing of the type: listed, by its link or by one made from the type, never a default.
        Types()->GetScaleWeightingTypes(2, 350, links);
        QCOMPARE(linkedTypes(links), (QList<int>{1, 350}));
        QCOMPARE(links.At(1)->Name(), u"Delivery"_qs);
        QCOMPARE(links.At(1)->IdScale(), 2);
        QVERIFY(!links.At(1)->IsDefault());
        // A link made only for display must not look like a change, or it could be taken for
        // something to save.
        QVERIFY(!links.At(1)->IsModified());
    }

    void editingAndSaving()
    {
        Open();
        // The built-in type is row 0, so the new one is row 1.
        QCOMPARE(AddWeightingType(QStringLiteral("Delivery"), {1, 3}), 1);
        TResultRec result;

        // Validation: a name, and an attribute type for every attribute.
        Types()->WeightingTypesDataSource->SetValue(1, WeightTypeColName, QStringLiteral("  "));
        Types()->Save(SaveWeightingTypesOnly, result);
        QVERIFY(!result.Ok);
        // For a missing name Code is the row of the weighing type. For a missing attribute type,
        // further down, it is the row of the attribute, 2, although the type is in row 1.
        QCOMPARE(result.Code, 1);
        QCOMPARE(result.Message, strtxtManagerWeightingTypes001);
        Types()->WeightingTypesDataSource->SetValue(1, WeightTypeColName, QStringLiteral("Delivery"));
        // Added and left without an attribute type on purpose. AddWeightingType() has already set
        // the master row to 1.
        Types()->AddWeightingTypeAttribute(result);
        QCOMPARE(result.Code, 2);
        Types()->Save(SaveWeightingTypesAndLinks, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 2);
        QCOMPARE(result.Message, strtxtManagerWeightingTypes002);
        // The links alone are not validated against the types.
        Types()->Validate(SaveScaleLinksOnly, result);
        QVERIFY(result.Ok);
        // The incomplete attribute has to go before the save below can succeed, which leaves the
        // two complete ones to be counted.
        Types()->DeleteWeightingTypeAttribute(2, result);
        QVERIFY(result.Ok);

        Types()->Save(SaveWeightingTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Read from the edit copy after the save, which has replaced the 0 of a new row with the
        // stored id.
        const int delivery = Types()->EditWeightingTypes.At(1)->Id();
        QVERIFY(delivery > 300);
        QCOMPARE(
            Count(QStringLiteral("select count(*) from WEIGHT_ATTR_TYPES where ID_WEIGHTING_TYPE = ?"), {delivery}), 2);
        // The readers see it only after a reload.
        QCOMPARE(Types()->GetWeightingTypes().Count(), 1);
        Types()->NeedsLoadWeightingTypes = true;
        QCOMPARE(Types()->GetWeightingTypes().Count(), 2);

        // Link it to the test scale and make it the default there: the built-in link is unticked.
        Open();
        // Row 0 is scale 2. Its built-in link is in row 0 as well, so the added link comes in row
        // 1.
        Types()->WeightingForScaleDataSource->SetMasterRow(0);
        Types()->AddScaleWeightingType(*Types()->EditWeightingTypes.At(1), result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, 1);
        // Setting the default on link 1 clears it on link 0 of the same scale, which the two
        // checks after the reload confirm from the stored data.
        Types()->WeightingForScaleDataSource->SetValue(1, LinkColIsDefault, true);
        // A reorder saved with the links alone is written too.
        Types()->WeightingAttribTypesDataSource->SetMasterRow(1);
        // Changes the order from 1, 3 to 3, 1. The save that follows names only the links, yet the
        // first attribute read back is 3.
        QVERIFY(Types()->MoveAttributeUp(1));
        Types()->Save(SaveScaleLinksOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        TObjectList<TWeightingAttribType> attributes;
        Types()->NeedsLoadWeightingTypes = true;
        Types()->GetWeightingTypeAttributes(delivery, attributes);
        QCOMPARE(attributes.At(0)->IdAttributeType(), 3);
        TObjectList<TWeightingForScale> links;
        // The types were flagged a few lines above, but the links have a flag of their own and
        // would otherwise come from the earlier load.
        Types()->NeedsLoadScaleLinks = true;
        Types()->GetScaleWeightingTypes(2, 0, links);
        QCOMPARE(links.Count(), 2);
        QVERIFY(!links.At(0)->IsDefault());
        QVERIFY(links.At(1)->IsDefault());

        // Built-in rows: deleting reports success and changes nothing.
        Open();
        Types()->DeleteWeightingType(0, result);
        QVERIFY(result.Ok);
        // Ok alone does not show that a row was marked, so the flag is checked too.
        QVERIFY(!Types()->EditWeightingTypes.At(0)->IsDeleted());
        Types()->WeightingForScaleDataSource->SetMasterRow(0);
        Types()->DeleteScaleWeightingType(0, result);
        QVERIFY(result.Ok);
        QVERIFY(!Types()->EditScaleLinks.At(0)->Links.At(0)->IsDeleted());
        // Only rows 0 and 1 exist. A row that is not there gives a message, unlike a built-in one.
        Types()->DeleteWeightingType(5, result);
        QCOMPARE(result.Message, strtxtDeleteMessage001);
        // -1 means no type is chosen: a delete then finds no row, and an add has no type to go to,
        // each with its own message.
        Types()->WeightingAttribTypesDataSource->SetMasterRow(-1);
        Types()->DeleteWeightingTypeAttribute(0, result);
        QCOMPARE(result.Message, strtxtDeleteMessage001);
        Types()->AddWeightingTypeAttribute(result);
        QCOMPARE(result.Message, strtxtManagerWeightingTypes004);
        Types()->WeightingForScaleDataSource->SetMasterRow(-1);
        Types()->AddScaleWeightingType(*Types()->EditWeightingTypes.At(1), result);
        QCOMPARE(result.Message, strtxtManagerWeightingTypes005);
    }

    void aFailedSaveLeavesEveryRowAsItWas()
    {
        // Lets the rows be written and fails at the order update, so the second save below breaks
        // off late in its transaction.
        QVERIFY2(m_session->Exec(QStringLiteral("alter procedure WEIGHT_ATTR_TYPE_QUEUE_UPDATE (ID integer, "
                                                "NUMBER_ON_LIST integer) as begin exception E_IN_USE_PROBE; end")),
                 qPrintable(m_session->Failure()));
        Open();
        QCOMPARE(AddWeightingType(QStringLiteral("Delivery"), {1}), 1);
        // Attribute type 2 is given twice, which is what stops the first save. Code 1 is the row
        // of the second one within this type.
        QCOMPARE(AddWeightingType(QStringLiteral("Dispatch"), {2, 2}), 2);
        const QList<TRowState> before = EditState();
        TResultRec result;
        Types()->Save(SaveWeightingTypesAndLinks, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 1);
        QVERIFY(EditState() == before);
        // Delivery comes before the refused type and is faultless, yet it must not stay in the
        // database.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_TYPES")), 1);

        // An order update that fails rolls the rows back too.
        Types()->WeightingAttribTypesDataSource->SetMasterRow(2);
        // Takes out the repeated attribute, so the next save gets past the rows and reaches the
        // order update.
        Types()->DeleteWeightingTypeAttribute(1, result);
        QVERIFY(result.Ok);
        // A new snapshot is needed because the deletion has changed the edit copies since the
        // first one.
        const QList<TRowState> corrected = EditState();
        Types()->Save(SaveWeightingTypesAndLinks, result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.contains(QStringLiteral("probe"), Qt::CaseInsensitive));
        QVERIFY(EditState() == corrected);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_TYPES")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_TYPES")), 2);
    }

    // A type linked to a scale is only deactivated when deleted: it keeps its attributes, through which the values
    // of its stored weighings are read, and gets them back when it is made active again.
    void deletingATypeInUseKeepsTheValuesOfItsWeighings()
    {
        // Builds the chain that a stored value hangs on: type, attribute, link to scale 2,
        // weighing and value. The order of the inserts puts each row after those it refers to.
        for (const char *statement : {
                 "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (305, 'Remark', 17)",
                 "insert into WEIGHT_TYPES (ID, NAME, ID_AUTHOR) values (350, 'Delivery', 1)",
                 "insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE) values (301, 350, 305)",
                 "insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE) values (301, 2, 350)",
                 "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE) values (301, '1', 2, 350)",
                 "insert into WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) "
                 "values (301, 301, 305, 'Wet')",
             })
            QVERIFY2(m_session->Exec(QString::fromLatin1(statement)), qPrintable(m_session->Failure()));
        // Reads weighing 301 through the weighing list manager at each call, so the edit copies
        // have no part in the answer.
        const auto storedValues = [] {
            TObjectList<TWeightingAttribTypeValue> values;
            TManagerWeightingList::Instance()->LoadAttributeValues(301, values);
            QStringList shown;
            for (const TWeightingAttribTypeValue *value : values)
                shown << value->Name() + QLatin1Char('=') + value->AttrValue().toString();
            return shown;
        };
        QCOMPARE(storedValues(), QStringList{"Remark=Wet"});

        // A save that fails on a later row puts the deleted type back as it was, flags included.
        Open();
        QCOMPARE(Types()->EditWeightingTypes.At(1)->Id(), 350);
        TResultRec result;
        Types()->DeleteWeightingType(1, result);
        QVERIFY(result.Ok);
        // Differs from the built-in Weighing only in its first letter's case, and that is enough
        // for the save to refuse it. Row 2 comes after the deleted row 1, so the deletion has been
        // worked on when the failure comes.
        QCOMPARE(AddWeightingType(QStringLiteral("weighing"), {}), 2);
        const QList<TRowState> before = EditState();
        Types()->Save(SaveWeightingTypesOnly, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 2);
        QVERIFY(EditState() == before);
        // Points into the edit list and is used across both saves. After a reload it has to be
        // fetched again, as is done further down.
        const TWeightingType *delivery = Types()->EditWeightingTypes.At(1);
        // The successful save turns the deletion into an inactive type. After the failed one the
        // row must still be marked deleted and still be active, or a second try would start from
        // the wrong state.
        QVERIFY(delivery->IsDeleted() && delivery->IsActive());
        QVERIFY(delivery->Attributes.At(0)->IsDeleted());

        // Only the name is corrected. The deletion marked before the failed save is still pending
        // and goes through with this one.
        Types()->WeightingTypesDataSource->SetValue(2, WeightTypeColName, QStringLiteral("Dispatch"));
        Types()->Save(SaveWeightingTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Notice, strtxtDeactivationMessage001);
        QCOMPARE(storedValues(), QStringList{"Remark=Wet"});
        // The edit copy now matches the stored row: inactive, no longer marked deleted, and with
        // nothing left to write. The mark on its attribute is gone too.
        QVERIFY(!delivery->IsDeleted() && !delivery->IsActive() && !delivery->IsModified());
        QVERIFY(!delivery->Attributes.At(0)->IsDeleted());
        // Kept only for its weighings: its live link to the test scale offers it for no new one.
        QCOMPARE(Count(u"select IS_ACTIVE from SCALE_WEIGHT_TYPES where ID = 301"_qs), 1);
        Open();
        QVERIFY(!Types()->IsWeightingTypeOffered(2, 350));

        // Made active again, it offers its attribute as before (it lists after the newer type, by id).
        Open();
        delivery = Types()->EditWeightingTypes.At(2);
        QCOMPARE(delivery->Id(), 350);
        QVERIFY(!delivery->IsActive());
        QCOMPARE(delivery->Attributes.Count(), 1);
        // Ticking the flag is all that is needed. The attribute was never removed, so none has to
        // be added again.
        Types()->WeightingTypesDataSource->SetValue(2, WeightTypeColIsActive, true);
        Types()->Save(SaveWeightingTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        Open();
        QVERIFY(Types()->IsWeightingTypeOffered(2, 350));
        TObjectList<TWeightingAttribType> attributes;
        Types()->NeedsLoadWeightingTypes = true;
        Types()->GetWeightingTypeAttributes(350, attributes);
        QCOMPARE(attributes.Count(), 1);
        QCOMPARE(attributes.At(0)->IdAttributeType(), 305);
    }

    void rights()
    {
        // Added before Open(), because the own-level part needs scale 301 in the second row of the
        // scales.
        AddScale();
        Open();
        QCOMPARE(AddWeightingType(QStringLiteral("Delivery"), {1, 2}), 1);
        TResultRec result;
        // Stored while the session still has its first rights, so the refusals that follow concern
        // an existing row.
        Types()->Save(SaveWeightingTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        Open();

        // View level: no adding, no saving.
        m_session->Access.Levels[RightWeighingTypes] = AccessViewLevel;
        Types()->AddWeightingType(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        Types()->WeightingAttribTypesDataSource->SetMasterRow(1);
        Types()->AddWeightingTypeAttribute(result);
        QVERIFY(!result.Ok);
        // The change stays in the edit copies after the refusal. No Open() follows, so the same
        // rename is tried by user 2 and is finally saved by user 1.
        Types()->WeightingTypesDataSource->SetValue(1, WeightTypeColName, QStringLiteral("Trucks"));
        Types()->Save(SaveWeightingTypesOnly, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);

        // Own level, the rows of somebody else: user 1 wrote the type and the scale entry 301.
        m_session->Access.Levels[RightWeighingTypes] = AccessOwnLevel;
        // The rows were written by user 1, so changing the session's own id makes them somebody
        // else's without touching the data.
        m_session->Access.OwnId = 2;
        Types()->Save(SaveWeightingTypesOnly, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 1);
        Types()->DeleteWeightingType(1, result);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        QCOMPARE(result.Code, 1);
        Types()->DeleteWeightingTypeAttribute(0, result);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        QVERIFY(!Types()->MoveAttributeDown(0));
        // Exactly one warning: the move reports this way, while the refused adds, deletes and
        // saves before it reported through the result.
        QCOMPARE(m_warnings, QStringList{strtxtManagerAccessGroup006});
        Types()->WeightingForScaleDataSource->SetMasterRow(1);
        // Makes sure that master row 1 really is the scale written by user 1, as the refusal below
        // depends on it.
        QCOMPARE(Types()->ScalesDataSource->GetItem(1)->Id(), 301);
        Types()->AddScaleWeightingType(*Types()->EditWeightingTypes.At(1), result);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        // For a refused link Code is the id of the weighing type, not its row, which is 1.
        QCOMPARE(result.Code, Types()->EditWeightingTypes.At(1)->Id());

        // Their own rows, and the link flags of any scale entry.
        m_session->Access.OwnId = 1;
        QVERIFY(Types()->MoveAttributeDown(0));
        Types()->AddScaleWeightingType(*Types()->EditWeightingTypes.At(1), result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // User 2 may not delete the link that user 1 has just added, but may change its series
        // flag and save it. Deleting and flagging a link follow different rules.
        m_session->Access.OwnId = 2;
        Types()->DeleteScaleWeightingType(0, result);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        Types()->WeightingForScaleDataSource->SetValue(0, LinkColIsSeries, true);
        Types()->Save(SaveScaleLinksOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select IS_SERIES from SCALE_WEIGHT_TYPES where ID_SCALE = 301")), 1);
        // Back to the author, who can now save the rename that was refused twice above.
        m_session->Access.OwnId = 1;
        Types()->Save(SaveWeightingTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_TYPES where NAME = 'Trucks'")), 1);
    }

    void noConnection()
    {
        Open();
        QCOMPARE(AddWeightingType(QStringLiteral("Delivery"), {}), 1);
        // The connection goes after the new type is in the edit copies, so loading succeeds and
        // only the save fails.
        TConnectionFb::Instance()->Disconnect();
        TResultRec result;
        Types()->Save(SaveWeightingTypesAndLinks, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtNoDbConnection);
        // The id is still 0, so the row counts as new and can be saved later.
        QCOMPARE(Types()->EditWeightingTypes.At(1)->Id(), 0);
    }
};

// Supplies main() for this test class, and the moc output is included below because the class is
// declared in this .cpp file.
QTEST_MAIN(TestManagerWeightingTypes)
#include "TestManagerWeightingTypes.moc"
