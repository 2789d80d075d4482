/*
 * Drives the attribute combo box as a user would, by triggering its actions and signalling a
 * choice, and checks the entries, the bound value and the windows it asks for. Those windows are
 * replaced by callbacks: the dictionary item opener on the test frame, and the lookup, element
 * dialog and editor raiser as static members of the form. Messages go to a list instead of the
 * screen. Before each test, init stores a dictionary with one active and two inactive items and
 * keeps their ids. Afterwards cleanup clears the static callbacks, which would otherwise reach
 * into locals of a finished test.
 */
#include "TTestSession.h"
#include "cDataSourceDictionaries.h"
#include "cItemWeightingType.h"
#include "cManagerCustomElement.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "frmAppMessages.h"
#include "frmAttributeComboBox.h"
#include "uFrmResource.h"
#include "uMainFormInterface.h"
#include "uTypes.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The frame as the combo reaches it: only the dictionary item opener matters here.
class TTestFrame : public TMainFormInterface
{
public:
    // Registering makes this object the main form that the code under test finds, so a test
    // changes what the combo can open by assigning OpenDictionaryItem on it. The overrides below
    // do nothing because they only make the class concrete.
    TTestFrame() { Register(this); }
    QToolBar *GetWindowsBar() const override { return nullptr; }
    bool ChildCanResize(const QSize &) const override { return true; }
    void NotifyChildren(const QString &) override {}
    void RebuildElementButtons() override {}
    void RebuildReportButtons() override {}
    void CloseFromSettings() override {}
    void AddMDIChild(QWidget *) override {}
    QList<QWidget *> MDIChildren() const override { return {}; }
    void ShowMDIChild(QWidget *) override {}
};

QStringList Entries(const QComboBox &combo)
{
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    return entries;
}

} // namespace

class TestAttributeComboBox : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    std::unique_ptr<TTestFrame> m_frame;
    // One entry for each message shown, made of the kind as a number, a space and the text.
    // Comparing the whole list also proves that no further message came up.
    QStringList m_messages;
    int m_dictionaryId = 0;
    // Ids of the items "Red" (active), "Green" and "Blue" (both inactive).
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;

    TManagerDictionaries &Manager() { return *TManagerDictionaries::Instance(); }

    // Data type 16 goes with CreateForDictionary and takes the test dictionary as its kind. Type
    // 21 goes with CreateForElement and takes 2, the element type that the element tests insert
    // their rows under.
    std::unique_ptr<TWeightingAttribTypeValue> MakeValue(int dataType, const QVariant &value)
    {
        auto item = std::make_unique<TWeightingAttribTypeValue>();
        item->SetIdDictDataType(dataType);
        item->SetIdKind(dataType == 16 ? m_dictionaryId : 2);
        item->SetName(QStringLiteral("Colour"));
        item->SetAttrValue(value);
        // Cleared last, after the setters, so that a flag found set later comes from the form and
        // not from building the value.
        item->SetIsModified(false);
        return item;
    }

    // Gives 0 for a name that isn't found, which the check at the end of init then catches.
    int ItemId(const QString &name)
    {
        TObjectList<TDictionaryItem> items;
        Manager().GetDictionaryItems(items, m_dictionaryId);
        for (const TDictionaryItem *item : items)
            if (item->Name() == name)
                return item->Id();
        return 0;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        m_frame = std::make_unique<TTestFrame>();
        m_messages.clear();
        // Answers each message with OK at once. A real message box would wait for a click and stop
        // the test.
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            m_messages << QStringLiteral("%1 %2").arg(int(kind)).arg(text);
            return TFormAppMessages::ResultOk;
        });
        TDataSourceDictionaries *dictionaries = Manager().GetDataSource();
        TResultRec result;
        Manager().AddDictionary(result);
        QVERIFY(result.Ok);
        dictionaries->SetValue(result.Code, DictColName, QStringLiteral("Colours"));
        // New items go to the dictionary that is the current master row, so this has to come
        // before the first AddDictionaryItem.
        Manager().ItemsDataSource->SetMasterRow(result.Code);
        for (const auto &[name, active] :
             {std::pair{"Red", true}, std::pair{"Green", false}, std::pair{"Blue", false}}) {
            TResultRec added;
            Manager().AddDictionaryItem(added);
            QVERIFY(added.Ok);
            Manager().ItemsDataSource->SetValue(added.Code, DictColName, QString::fromLatin1(name));
            Manager().ItemsDataSource->SetValue(added.Code, DictColIsActive, active);
        }
        Manager().Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Makes the manager read the dictionaries from the database again, so the ids looked up
        // below are those of the stored rows.
        Manager().NeedsLoad = true;
        for (const TDictionary *dictionary : Manager().GetDictionaries())
            if (dictionary->Name() == QLatin1String("Colours"))
                m_dictionaryId = dictionary->Id();
        m_red = ItemId(QStringLiteral("Red"));
        m_green = ItemId(QStringLiteral("Green"));
        m_blue = ItemId(QStringLiteral("Blue"));
        QVERIFY(m_red > 300 && m_green > 300 && m_blue > 300);
    }
    // The callbacks are static and outlive the test, while the lambdas in them refer to its local
    // variables. The frame goes before the session, in the reverse order of their creation.
    void cleanup()
    {
        TFormAttributeComboBox::Lookup = {};
        TFormAttributeComboBox::ElementDialog = {};
        TFormAttributeComboBox::RaiseElementEditor = {};
        SetAppMessageResponder({});
        m_frame.reset();
        m_session.reset();
    }

    // A deactivated item that is chosen stays listed and chosen; other inactive items are not offered.
    void keepsChosenInactiveItem()
    {
        auto value = MakeValue(16, m_green);
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> form(
            TFormAttributeComboBox::CreateForDictionary(&parent, value.get(), true, true, 1));
        // Blue is inactive like Green but isn't chosen, so it is missing. The empty entry comes
        // first, which is why Red has index 1 in the tests that choose by index.
        QCOMPARE(Entries(*form->comboBox), (QStringList{QString(), QStringLiteral("Red"), QStringLiteral("Green")}));
        QCOMPARE(form->comboBox->currentText(), QStringLiteral("Green"));
        // Filling the combo and selecting the current entry must not count as an edit, or merely
        // opening an editor would leave the value marked as changed.
        QVERIFY(!value->IsModified());
        QCOMPARE(form->lblAttrName->text(), QStringLiteral("Colour"));
    }

    // 0 and Null show the entry without id; choosing it writes 0, choosing an item writes its id.
    void emptyEntry_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("null") << QVariant();
        QTest::newRow("zero") << QVariant(0);
    }
    void emptyEntry()
    {
        QFETCH(QVariant, value);
        auto item = MakeValue(16, value);
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> form(
            TFormAttributeComboBox::CreateForDictionary(&parent, item.get(), true, true, 1));
        QCOMPARE(form->comboBox->currentIndex(), 0);
        form->comboBox->setCurrentIndex(1);
        // setCurrentIndex alone doesn't emit activated, which Qt sends only for a choice by the
        // user. The signal is emitted by hand after the index is set, so that the form sees both.
        emit form->comboBox->activated(1);
        QCOMPARE(item->AttrValue().toInt(), m_red);
        form->comboBox->setCurrentIndex(0);
        emit form->comboBox->activated(0);
        // Going back to the empty entry writes 0 even if the value was null at the start, so null
        // isn't restored once the user has made a choice.
        QCOMPARE(item->AttrValue(), QVariant(0));
        QVERIFY(item->IsModified());
    }

    // Adding needs more than view level of the dictionaries right; after OK the saved item is chosen.
    void addDictionaryItem()
    {
        int opened = 0;
        // Stands in for the item dialog: it saves a new item and reports true as if OK had been
        // pressed. Any item id but 0, or another dictionary, counts as a cancelled dialog, so
        // wrong arguments make the checks below fail.
        m_frame->OpenDictionaryItem = [this, &opened](int itemId, int dictionaryId) {
            ++opened;
            if (itemId != 0 || dictionaryId != m_dictionaryId)
                return false;
            TDictionaryItem item;
            item.SetIdDictionary(dictionaryId);
            item.SetName(QStringLiteral("Yellow"));
            TResultRec result;
            if (Manager().SaveDictionaryItem(item, result) <= 0)
                return false;
            Manager().NeedsLoad = true; // as the item dialog does after saving
            return true;
        };
        auto value = MakeValue(16, QVariant());
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> form(
            TFormAttributeComboBox::CreateForDictionary(&parent, value.get(), true, true, 1));
        QVERIFY(form->actAddDictionary->isEnabled());

        // The right is lowered after the form was built, with the add action already enabled. The
        // level therefore has to be checked when the action is triggered.
        m_session->Access.Levels.insert(RightDictionaries, AccessViewLevel);
        form->actAddDictionary->trigger();
        QCOMPARE(opened, 0);
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("%1 %2").arg(int(TAppMessageKind::Warning)).arg(strtxtFormMain007)});

        m_session->Access.Levels.insert(RightDictionaries, AccessOwnLevel);
        form->actAddDictionary->trigger();
        QCOMPARE(opened, 1);
        QVERIFY(value->AttrValue().toInt() > 300);
        // The opener returns only a bool, so the combo has to learn the new id from the manager,
        // where saving the item left it.
        QCOMPARE(value->AttrValue().toInt(), Manager().LastAddedItemId);
        QCOMPARE(form->comboBox->currentText(), QStringLiteral("Yellow"));
    }

    // Showing opens the chosen item and chooses it again; nothing without a choice; an unset opener disables both.
    void showDictionaryItem()
    {
        QList<int> opened;
        m_frame->OpenDictionaryItem = [&opened](int itemId, int) {
            opened << itemId;
            return true;
        };
        auto value = MakeValue(16, 0);
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> form(
            TFormAttributeComboBox::CreateForDictionary(&parent, value.get(), true, true, 1));
        form->actShowDict->trigger();
        QVERIFY(opened.isEmpty());
        // Changes the value directly, without touching the combo. The action has to open the item
        // that the value holds now and then bring the combo in line with it.
        value->SetAttrValue(m_red);
        form->actShowDict->trigger();
        QCOMPARE(opened, QList<int>{m_red});
        QCOMPARE(form->comboBox->currentText(), QStringLiteral("Red"));

        // Emptied before the second form is created, since the buttons are expected to be off as
        // soon as it exists. This test sets no Lookup, and search is expected to be off too.
        m_frame->OpenDictionaryItem = {};
        std::unique_ptr<TFormAttributeComboBox> withoutOpener(
            TFormAttributeComboBox::CreateForDictionary(&parent, value.get(), true, true, 1));
        QVERIFY(!withoutOpener->actAddDictionary->isEnabled());
        QVERIFY(!withoutOpener->actShowDict->isEnabled());
        QVERIFY(!withoutOpener->actSearch->isEnabled());
    }

    // The buttons by the two flags: add and show beside each other, add filling both places alone.
    void layoutPerFlags_data()
    {
        QTest::addColumn<bool>("showAdd");
        QTest::addColumn<bool>("showShow");
        QTest::addColumn<int>("addWidth");
        QTest::newRow("both") << true << true << TFormAttributeComboBox::ButtonWidth;
        QTest::newRow("add only") << true << false << 2 * TFormAttributeComboBox::ButtonWidth;
        QTest::newRow("show only") << false << true << TFormAttributeComboBox::ButtonWidth;
        // The width of the add button depends on the show button alone: one width beside it, two
        // without it. That holds even here, where the add button itself is hidden.
        QTest::newRow("none") << false << false << 2 * TFormAttributeComboBox::ButtonWidth;
    }
    void layoutPerFlags()
    {
        QFETCH(bool, showAdd);
        QFETCH(bool, showShow);
        QFETCH(int, addWidth);
        auto value = MakeValue(16, QVariant());
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> form(
            TFormAttributeComboBox::CreateForDictionary(&parent, value.get(), showAdd, showShow, 1));
        form->resize(434, form->sizeHint().height());
        parent.show();
        // Qt normally lays widgets out when events are processed. Activating the layout does it at
        // once, so the widths and positions read below are final.
        form->layout()->activate();
        QVERIFY(form->btnSearch->isVisibleTo(form.get()));
        // Asks for visibility relative to the form, so the answer depends on the flags and not on
        // whether the windows around it are on the screen.
        QCOMPARE(form->btnAdd->isVisibleTo(form.get()), showAdd);
        QCOMPARE(form->btnEdit->isVisibleTo(form.get()), showShow);
        QCOMPARE(form->btnAdd->width(), addWidth);
        if (showShow)
            QCOMPARE(form->btnEdit->geometry().right() > form->comboBox->geometry().right(), true);
    }

    // The scale window's keys: F<n> searches and Shift+F<n> adds, only inside the form that holds them.
    void shortcutNumbers()
    {
        auto value = MakeValue(16, QVariant());
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> form(
            TFormAttributeComboBox::CreateForDictionary(&parent, value.get(), true, false, 1));
        form->SetShortcutNumber(3);
        QCOMPARE(form->actSearch->shortcut(), QKeySequence(QStringLiteral("F3")));
        QCOMPARE(form->actSearch->text(), QStringLiteral("F3"));
        QCOMPARE(form->actAddDictionary->shortcut(), QKeySequence(QStringLiteral("Shift+F3")));
        QCOMPARE(form->actAddDictionary->text(), QStringLiteral("Shift+F3"));
        // With this context the key works only while the focus is in the form or one of its
        // children, so it doesn't fire from elsewhere in the window.
        QCOMPARE(form->actSearch->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    }

    // Search hands the lookup the data type, the kind and only active entries, with the value as target.
    void searchUsesLookup()
    {
        TSearcherInput seen;
        TAttributeType *target = nullptr;
        // Copies the input because the reference is only sure to be valid during the call. The
        // value is kept as a pointer, which shows that the lookup gets the bound object itself and
        // not a copy.
        TFormAttributeComboBox::Lookup = [&](const TSearcherInput &input, TAttributeType *value, QWidget *) {
            seen = input;
            target = value;
        };
        auto value = MakeValue(16, QVariant());
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> form(
            TFormAttributeComboBox::CreateForDictionary(&parent, value.get(), true, true, 1));
        form->actSearch->trigger();
        QCOMPARE(target, value.get());
        QCOMPARE(seen.DataType, 16);
        QCOMPARE(seen.Kind, m_dictionaryId);
    }

    // Elements: the active ones of the type and the chosen one though inactive; add needs the elements right and
    // chooses the element saved; show raises an open editor, else opens the dialog.
    void elementActions()
    {
        for (const QString &statement :
             {QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (301, 'Truck', 2)"),
              QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE) values (302, 'Old', 2, 0)"),
              QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE) values (303, 'Gone', 2, 0)"),
              QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (304, 'Van', 2)"),
              QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (305, 'Client', 1)")})
            QVERIFY2(m_session->Exec(statement), qPrintable(m_session->Failure()));
        QStringList dialogs;
        TFormAttributeComboBox::ElementDialog = [&dialogs](int elementId, int typeId) {
            dialogs << QStringLiteral("%1 %2").arg(elementId).arg(typeId);
            // ElementDialog returns only a bool, so the id of the saved element is passed on
            // through the manager. 304 is the row of "Van".
            TManagerCustomElement::Instance()->SavedElementId = 304; // as the editor's save leaves it
            return true;
        };
        bool editorOpen = true;
        TFormAttributeComboBox::RaiseElementEditor = [&editorOpen](int) { return editorOpen; };
        auto value = MakeValue(21, 302);
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> form(
            TFormAttributeComboBox::CreateForElement(&parent, value.get(), true, true, 1));
        // The entries are in order of name: Old, Truck and Van have the ids 302, 301 and 304.
        // "Gone" is missing as inactive and not chosen, "Client" as an element of another type.
        QCOMPARE(Entries(*form->comboBox),
                 (QStringList{QString(), QStringLiteral("Old"), QStringLiteral("Truck"), QStringLiteral("Van")}));
        QCOMPARE(form->comboBox->currentText(), QStringLiteral("Old"));
        QVERIFY(!value->IsModified());

        form->actShowElement->trigger();
        QVERIFY(dialogs.isEmpty()); // the open editor was raised
        editorOpen = false;
        form->actShowElement->trigger();
        // The dialog gets the element id and then the type id. For a new element, further down,
        // the first number is 0.
        QCOMPARE(dialogs, QStringList{QStringLiteral("302 2")});

        m_session->Access.Levels.insert(RightElements, AccessViewLevel);
        form->actAddElement->trigger();
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("%1 %2").arg(int(TAppMessageKind::Warning)).arg(strtxtFormMain008)});
        m_session->Access.Levels.insert(RightElements, AccessOwnLevel);
        form->actAddElement->trigger();
        QCOMPARE(dialogs.last(), QStringLiteral("0 2"));
        QCOMPARE(value->AttrValue().toInt(), 304);
        QCOMPARE(form->comboBox->currentText(), QStringLiteral("Van"));
        // "Old" was listed only because it was chosen. Once the value points to "Van", the
        // refreshed list drops it.
        QCOMPARE(Entries(*form->comboBox), (QStringList{QString(), QStringLiteral("Truck"), QStringLiteral("Van")}));
    }

    // An element type deactivated (deleted while its elements are in use) takes no new element from the attribute:
    // its add button is off, and an editor built before the type went refuses the add with the reason.
    void noNewElementOfAnInactiveType()
    {
        QStringList dialogs;
        TFormAttributeComboBox::ElementDialog = [&dialogs](int elementId, int typeId) {
            dialogs << QStringLiteral("%1 %2").arg(elementId).arg(typeId);
            return false;
        };
        auto value = MakeValue(21, QVariant());
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> before(
            TFormAttributeComboBox::CreateForElement(&parent, value.get(), true, true, 1));
        QVERIFY(before->actAddElement->isEnabled());
        QVERIFY(m_session->Exec(QStringLiteral("update ELEMENT_TYPES set IS_ACTIVE = 0 where ID = 2")));
        // The update above went past the manager, which would otherwise go on using the element
        // types it has already read.
        TManagerElemAttribTypes::Instance()->ElementTypesNeedLoad = true;
        std::unique_ptr<TFormAttributeComboBox> after(
            TFormAttributeComboBox::CreateForElement(&parent, value.get(), true, true, 1));
        QVERIFY(!after->actAddElement->isEnabled());
        // This form was built while the type was active, so its action is still enabled and the
        // trigger gets through. On a disabled action trigger does nothing, and the refusal
        // couldn't be seen.
        before->actAddElement->trigger();
        QCOMPARE(
            m_messages,
            QStringList{QStringLiteral("%1 %2").arg(int(TAppMessageKind::Warning)).arg(strtxtManagerCustomElement014)});
        QVERIFY(dialogs.isEmpty());
    }
};

// The macro also creates the QApplication that widgets need before the first of them is built.
QTEST_MAIN(TestAttributeComboBox)
#include "TestAttributeComboBox.moc"
