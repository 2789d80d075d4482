/*
 * Exercises the grid models for weighing types, their attributes, scales and the links between
 * scale and type, reading the results back from the lists they stand on. Attributes hang on the
 * type model and links on the scale model, so a test first calls SetMasterRow on the dependent
 * model and then adds, moves or deletes through it. Each test builds its own TFixture, but the
 * attribute type manager is one shared instance, which cleanup frees after each test.
 */
#include "cDataSourceWeightingTypes.h"
#include "cItemWeightingType.h"
#include "cManagerElemAttribTypes.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The four grid sources of the weighing types window over their lists, each under QAbstractItemModelTester: adding,
// deleting (built-in rows untouched), moving, the attribute-type cell and the one-default rule of added links.
class TestDataSourceWeightingTypes : public QObject
{
    Q_OBJECT

    struct TFixture
    {
        // Lists come before models, and each master model before its dependent one, because
        // destruction runs in reverse order and the dependents must go first.
        TObjectList<TWeightingType> Types;
        TObjectList<TScaleWeighting> Scales;
        std::unique_ptr<TDataSourceWeightingTypes> TypesSource;
        std::unique_ptr<TDataSourceWeightingAttribType> AttributesSource;
        std::unique_ptr<TDataSourceScaleWeighting> ScalesSource;
        std::unique_ptr<TDataSourceWeightingForScale> LinksSource;

        // Weighing types 1 (built in, attribute 1) and 301 (attributes 302, 303, 304); scales 2 (built-in link 1 to
        // type 1, default) and 3 (link 310 to type 1, default); all unmodified.
        TFixture()
        {
            auto addType = [&](int id, const QList<int> &attributes) {
                auto *weightingType = new TWeightingType();
                weightingType->SetName(QStringLiteral("W%1").arg(id));
                for (int attributeId : attributes) {
                    auto *attribute = new TWeightingAttribType();
                    attribute->SetId(attributeId);
                    // Takes the same number as the attribute's id, which lets moves() check that a
                    // row's values travelled together with its id.
                    attribute->SetIdAttributeType(attributeId);
                    attribute->SetIsModified(false);
                    weightingType->Attributes.Add(attribute);
                }
                // Runs when the attributes are already in the list, so it can reach them. Their
                // flags are therefore cleared once more afterwards, which makes the fixture start
                // with nothing modified.
                weightingType->SetId(id);
                for (TWeightingAttribType *attribute : weightingType->Attributes)
                    attribute->SetIsModified(false);
                weightingType->SetIsModified(false);
                Types.Add(weightingType);
            };
            addType(1, {1});
            addType(301, {302, 303, 304});
            // The link is put straight into the list instead of through AddLink, which makes it a
            // loaded link in the sense of the default rule tested below. Its flag is cleared after
            // the scale's SetId for the same reason as with the types.
            auto addScale = [&](int id, int linkId) {
                auto *scale = new TScaleWeighting();
                auto *link = new TWeightingForScale();
                link->SetId(linkId);
                link->SetIdWeightingType(1);
                link->SetIsDefault(true);
                scale->Links.Add(link);
                scale->SetId(id);
                link->SetIsModified(false);
                scale->SetIsModified(false);
                Scales.Add(scale);
            };
            // Row 0 is scale 2 and row 1 is scale 3. Both have a default link to type 1, so a rule
            // that reached beyond its own scale would be noticed.
            addScale(2, 1);
            addScale(3, 310);
            TypesSource = std::make_unique<TDataSourceWeightingTypes>(&Types);
            AttributesSource = std::make_unique<TDataSourceWeightingAttribType>(TypesSource.get());
            ScalesSource = std::make_unique<TDataSourceScaleWeighting>(&Scales);
            LinksSource = std::make_unique<TDataSourceWeightingForScale>(ScalesSource.get());
            // The element type is spelled out because the four pointers have different classes and
            // no common type could be deduced. Each tester gets its model as parent and is deleted
            // with it.
            for (QAbstractItemModel *model : std::initializer_list<QAbstractItemModel *>{
                     TypesSource.get(), AttributesSource.get(), ScalesSource.get(), LinksSource.get()})
                new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
        }
    };

    static QList<int> AttributeIds(const TWeightingType &weightingType)
    {
        QList<int> ids;
        for (const TWeightingAttribType *attribute : weightingType.Attributes)
            ids << attribute->Id();
        return ids;
    }

private slots:
    // Qt Test calls this slot after each test function and each data row, also when one has
    // failed. Without it the attribute type put into the manager by one test would still be there
    // for the next.
    void cleanup() { FreeManagerElemAttribTypes(); }

    void withoutMasterRowNothingIsAdded()
    {
        TFixture f;
        // Both calls give -1 where a row number is expected on success. The counts below show that
        // the lists did not grow behind the models' backs either.
        QCOMPARE(f.AttributesSource->AddAttribute(), -1);
        QCOMPARE(f.LinksSource->AddLink(*f.Types.At(1)), -1);
        QCOMPARE(f.AttributesSource->rowCount(), 0);
        QCOMPARE(f.LinksSource->rowCount(), 0);
        QVERIFY(!f.AttributesSource->Modified() && !f.LinksSource->Modified());
        QCOMPARE(f.Types.At(1)->Attributes.Count(), 3);
        QCOMPARE(f.Scales.At(0)->Links.Count(), 1);
    }

    void moves_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("order");
        const QList<int> unchanged{302, 303, 304};
        QTest::newRow("first up") << true << 0 << unchanged;
        QTest::newRow("last down") << false << 2 << unchanged;
        QTest::newRow("below the list up") << true << -1 << unchanged;
        QTest::newRow("below the list down") << false << -1 << unchanged;
        QTest::newRow("past the list up") << true << 3 << unchanged;
        QTest::newRow("past the list down") << false << 3 << unchanged;
        // Row 1 holds 303. Up exchanges it with 302, down with 304; the refused moves above keep
        // the starting order.
        QTest::newRow("row 1 up") << true << 1 << QList<int>{303, 302, 304};
        QTest::newRow("row 1 down") << false << 1 << QList<int>{302, 304, 303};
    }

    void moves()
    {
        QFETCH(bool, up);
        QFETCH(int, row);
        QFETCH(QList<int>, order);
        TFixture f;
        f.AttributesSource->SetMasterRow(1);
        TWeightingType *weightingType = f.Types.At(1);
        // Only 303 is marked, and on the item itself, so its flag can be followed while the
        // model's Modified stays down until a move succeeds.
        weightingType->Attributes.At(1)->SetIsModified(true);
        QSignalSpy moved(f.AttributesSource.get(), &QAbstractItemModel::rowsMoved);
        const bool done = up ? f.AttributesSource->MoveUp(row) : f.AttributesSource->MoveDown(row);
        // The table has no column for success: a row expects a move exactly when its order differs
        // from the starting one.
        const bool expected = order != QList<int>{302, 303, 304};
        QCOMPARE(done, expected);
        QCOMPARE(AttributeIds(*weightingType), order);
        QCOMPARE(weightingType->AttributeOrderChanged, expected);
        QCOMPARE(f.AttributesSource->Modified(), expected);
        QCOMPARE(moved.count(), expected ? 1 : 0);
        // A moved row keeps its values and flags.
        for (const TWeightingAttribType *attribute : weightingType->Attributes) {
            QCOMPARE(attribute->IdAttributeType(), attribute->Id());
            QCOMPARE(attribute->IsModified(), attribute->Id() == 303);
        }
    }

    void addingAndDeleting()
    {
        TFixture f;
        // A new type, then an attribute for it: the order of the type is marked changed.
        const int row = f.TypesSource->AppendRecord();
        // The fixture has two types at rows 0 and 1, so the appended one is row 2. That number is
        // passed on as the master row for the attribute that follows.
        QCOMPARE(row, 2);
        f.AttributesSource->SetMasterRow(row);
        QCOMPARE(f.AttributesSource->AddAttribute(), 0);
        const TWeightingType *added = f.Types.At(row);
        QVERIFY(added->IsModified() && added->IsActive() && added->AttributeOrderChanged);
        // No attribute type has been chosen yet, which is stored as 0.
        QCOMPARE(added->Attributes.At(0)->IdAttributeType(), 0);
        QVERIFY(f.AttributesSource->Modified());

        // Deleting a type marks its attributes deleted; deleting one attribute leaves the order alone.
        f.TypesSource->DeleteRecord(1);
        QVERIFY(f.Types.At(1)->IsDeleted());
        for (const TWeightingAttribType *attribute : f.Types.At(1)->Attributes)
            QVERIFY(attribute->IsDeleted());
        // Type 301 keeps its order flag down even though its attributes are now marked deleted; in
        // this test only adding an attribute raised it, and on the other type.
        QVERIFY(!f.Types.At(1)->AttributeOrderChanged);

        // Built-in rows stay as they are.
        f.TypesSource->DeleteRecord(0);
        // Both dependent models are pointed at row 0, where the attribute and the link have id 1.
        // The user rows deleted above show that the same calls do act elsewhere.
        f.AttributesSource->SetMasterRow(0);
        f.AttributesSource->DeleteRecord(0);
        f.LinksSource->SetMasterRow(0);
        f.LinksSource->DeleteRecord(0);
        f.ScalesSource->DeleteRecord(0);
        QVERIFY(!f.Types.At(0)->IsDeleted() && !f.Types.At(0)->IsModified());
        QVERIFY(!f.Types.At(0)->Attributes.At(0)->IsDeleted());
        QVERIFY(!f.Scales.At(0)->Links.At(0)->IsDeleted());
        QVERIFY(!f.Scales.At(0)->IsDeleted());

        // A scale entry that is not built in goes with its links.
        const int scaleRow = f.ScalesSource->AppendRecord();
        // The new scale entry starts without links, so one is added first to have something the
        // deletion can pass its mark on to.
        f.LinksSource->SetMasterRow(scaleRow);
        QCOMPARE(f.LinksSource->AddLink(*f.Types.At(1)), 0);
        f.ScalesSource->DeleteRecord(scaleRow);
        QVERIFY(f.Scales.At(scaleRow)->Links.At(0)->IsDeleted());
    }

    void flagsOfTheColumns()
    {
        TFixture f;
        f.AttributesSource->SetMasterRow(1);
        f.LinksSource->SetMasterRow(1);
        // Collects the editable columns of a row instead of asking about single ones, so a column
        // that became editable by mistake fails the comparison too.
        auto editable = [](const QAbstractItemModel &model, int row) {
            QList<int> columns;
            for (int column = 0; column < model.columnCount(); ++column)
                if (model.flags(model.index(row, column)) & Qt::ItemIsEditable)
                    columns << column;
            return columns;
        };
        QCOMPARE(editable(*f.TypesSource, 1), (QList<int>{WeightTypeColName, WeightTypeColIsActive}));
        // The built-in type offers the same two columns as the user type, although deleting it is
        // refused. A built-in link, by contrast, offers none, as the last check shows.
        QCOMPARE(editable(*f.TypesSource, 0), (QList<int>{WeightTypeColName, WeightTypeColIsActive}));
        QCOMPARE(editable(*f.AttributesSource, 0), QList<int>{WeightAttrColIdAttributeType});
        QCOMPARE(editable(*f.LinksSource, 0), (QList<int>{LinkColIsActive, LinkColIsDefault, LinkColIsSeries}));
        QCOMPARE(editable(*f.ScalesSource, 1), QList<int>{});
        f.LinksSource->SetMasterRow(0);
        QCOMPARE(editable(*f.LinksSource, 0), QList<int>{});
    }

    void attributeTypeCellCopiesTheDefinition()
    {
        // The attribute types as the element and attribute types manager holds them.
        TManagerElemAttribTypes *manager = TManagerElemAttribTypes::Instance();
        auto *colour = new TAttributeType();
        colour->SetId(305);
        colour->SetName(QStringLiteral("Colour"));
        colour->SetIdDictDataType(16);
        colour->SetIdKind(301);
        // Made inactive on purpose: the attribute stays active further down, which shows that this
        // flag is not taken over with the definition.
        colour->SetIsActive(false);
        manager->AttributeTypes.Add(colour);
        // The list has been filled by hand, so it must not be loaded on first use; the cell write
        // below then finds 305 in it.
        manager->AttributeTypesNeedLoad = false;

        TFixture f;
        f.AttributesSource->SetMasterRow(1);
        const int row = f.AttributesSource->AddAttribute();
        // Writing the one editable cell fills the rest: name, data type and kind are copied from
        // attribute type 305 into the attribute.
        f.AttributesSource->SetValue(row, WeightAttrColIdAttributeType, 305);
        const TWeightingAttribType *attribute = f.Types.At(1)->Attributes.At(row);
        QCOMPARE(attribute->IdAttributeType(), 305);
        QCOMPARE(attribute->Name(), QStringLiteral("Colour"));
        QCOMPARE(attribute->IdDictDataType(), 16);
        QCOMPARE(attribute->IdKind(), 301);
        QVERIFY(attribute->IsActive());
        QCOMPARE(f.AttributesSource->GetValue(row, WeightAttrColIdKind).toInt(), 301);

        // An id that is no attribute type sets only the id; Null gives 0.
        f.AttributesSource->SetValue(row, WeightAttrColIdAttributeType, 999);
        // Attribute type 999 does not exist, so name, data type and kind have no source. The name
        // from the previous choice stays as it was.
        QCOMPARE(attribute->IdAttributeType(), 999);
        QCOMPARE(attribute->Name(), QStringLiteral("Colour"));
        f.AttributesSource->SetValue(row, WeightAttrColIdAttributeType, QVariant());
        QCOMPARE(attribute->IdAttributeType(), 0);
    }

    void onlyAddedLinksClearTheOtherDefaults()
    {
        TFixture f;
        f.LinksSource->SetMasterRow(0);
        // Scale 2 already has one link at row 0, so the new link is row 1. It starts without the
        // default tick and leaves the existing default in place.
        QCOMPARE(f.LinksSource->AddLink(*f.Types.At(1)), 1);
        TWeightingForScale *loaded = f.Scales.At(0)->Links.At(0);
        TWeightingForScale *added = f.Scales.At(0)->Links.At(1);
        QCOMPARE(added->IdScale(), 2);
        QCOMPARE(added->IdWeightingType(), 301);
        QCOMPARE(added->Name(), QStringLiteral("W301"));
        QCOMPARE(added->Id(), 0);
        QVERIFY(added->IsModified() && added->IsActive() && !added->IsDefault() && !added->IsSeries());

        // Created after AddLink, so only the signals of the tick are counted.
        QSignalSpy changed(f.LinksSource.get(), &QAbstractItemModel::dataChanged);
        QVERIFY(f.LinksSource->setData(f.LinksSource->index(1, LinkColIsDefault), true));
        QVERIFY(added->IsDefault());
        // Ticking the added link takes the default from the loaded one and marks that link
        // modified, so the change to a row the user did not touch is not lost.
        QVERIFY(!loaded->IsDefault());
        QVERIFY(loaded->IsModified());
        // Two rows change, the ticked one and the cleared one, and a view has to hear of both.
        // More signals are accepted.
        QVERIFY(changed.count() >= 2);
        // The other scale's default stays.
        QVERIFY(f.Scales.At(1)->Links.At(0)->IsDefault());
        QVERIFY(!f.Scales.At(1)->Links.At(0)->IsModified());

        // A loaded link carries no handler: ticking it leaves the added one ticked.
        f.LinksSource->SetValue(0, LinkColIsDefault, true);
        // Before this write only the added link was ticked. The rule works in one direction, so
        // both links end up as default.
        QVERIFY(loaded->IsDefault());
        QVERIFY(added->IsDefault());
    }
};

// As the class lives in this source file, its moc output is included after it.
QTEST_MAIN(TestDataSourceWeightingTypes)
#include "TestDataSourceWeightingTypes.moc"
