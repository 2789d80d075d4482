/*
 * Checks how the attribute editors show a value, write edits back to it and treat the keys they
 * get. A test builds a value object, usually with MakeValue, and gives it to a form made directly
 * or through AttributeEditorByDataType. It then drives the editor as a user would and reads the
 * outcome from the editor and the value object. Tests that need focus or a dialog's key handling
 * put their forms into a THost, call Show and look at its click count and key log. One session is
 * opened before the first test and kept until after the last, while values, forms and hosts are
 * local to a test.
 */
#include "TTestSession.h"
#include "cItemElementType.h"
#include "cItemWeightingType.h"
#include "frmAttributeCheckBox.h"
#include "frmAttributeComboBox.h"
#include "frmAttributeRichEdit.h"
#include "frmAttributeSpinEdit.h"
#include "frmAttributeTextEdit.h"
#include "uAttributeEditorByDataType.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A weighing attribute value of a data type, stored (row id 55) and unmodified.
std::unique_ptr<TWeightingAttribTypeValue> MakeValue(int dataType, const QVariant &value)
{
    auto item = std::make_unique<TWeightingAttribTypeValue>();
    item->SetIdDictDataType(dataType);
    item->SetName(QStringLiteral("Attribute %1").arg(dataType));
    item->SetAttrValue(value);
    // A non-zero id, so that resetValue can tell a reset to 0 from an id that was 0 all along.
    item->SetId(55);
    // Comes last, so that the value starts unmodified whatever the setters above did to the flag.
    item->SetIsModified(false);
    return item;
}

// A host as the scale window is: a dialog with a default button and a scroll area that stacks the forms.
struct THost
{
    // The members are initialised before this body runs, so it only has to arrange and connect
    // them.
    THost()
    {
        auto *layout = new QVBoxLayout(&Dialog);
        layout->addWidget(&Scroll);
        layout->addWidget(Button);
        // A QDialog clicks its default button on an Enter that no child has used, so ButtonClicks
        // shows whether an editor let the key through.
        Button->setDefault(true);
        QObject::connect(Button, &QPushButton::clicked, [this] { ++ButtonClicks; });
        // Hands Content, created without a parent, to the scroll area, which deletes it together
        // with the forms in it.
        Scroll.setWidget(Content);
        // Forms are added after setWidget, so the scroll area has to size Content to its layout;
        // otherwise Content would keep its earlier size.
        Scroll.setWidgetResizable(true);
        new QVBoxLayout(Content);
    }
    // Creates the form for a data type, stacks it under the earlier ones and hooks it to the key
    // log. Returns null, with the layout untouched, when the factory has no form for the type. The
    // form belongs to Content; the value stays with the caller.
    TFormAncestorForAttribute *Add(int dataType, QObject *value)
    {
        TFormAncestorForAttribute *form = AttributeEditorByDataType(dataType, Content, value, 1);
        if (!form)
            return nullptr;
        Content->layout()->addWidget(form);
        // The key is logged before it may be used up, so Keys also holds a consumed Tab: in
        // edtValue it gives "edtValue 16777217". The key comes by reference, and setting it to 0
        // tells the form that the host has used it.
        form->OnEditorKeyDown = [this](QObject *sender, int &key, Qt::KeyboardModifiers) {
            Keys << QStringLiteral("%1 %2").arg(sender->objectName()).arg(key);
            // An empty OnTab counts as false, so Tab is left alone unless a test has set a
            // handler.
            if (key == Qt::Key_Tab && OnTab) {
                OnTab();
                key = 0;
            }
        };
        return form;
    }
    // Call this before checking focus, since a widget has the focus only in the active window. A
    // failed QVERIFY here leaves only this method: the test is marked as failed but runs on.
    void Show()
    {
        Dialog.show();
        QApplication::setActiveWindow(&Dialog);
        QVERIFY(QTest::qWaitForWindowActive(&Dialog));
    }

    // Has to stay above Scroll. Members are destroyed in reverse order, so Scroll leaves its
    // parent Dialog before Dialog deletes its remaining children, Button among them.
    QDialog Dialog;
    QScrollArea Scroll{&Dialog};
    QWidget *Content = new QWidget;
    QPushButton *Button = new QPushButton(QStringLiteral("OK"), &Dialog);
    int ButtonClicks = 0;
    // One entry per reported key, as the sender's object name, a space and the key code, in order
    // of arrival.
    QStringList Keys;
    std::function<void()> OnTab;
};

} // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name, which then runs
// once per row. The QFETCH names and types must match the columns added there.
class TestAttributeForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

private slots:
    // When this check fails, Qt Test runs none of the tests, so they can rely on a valid session.
    void initTestCase()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    }
    void cleanupTestCase() { m_session.reset(); }

    // Showing a value is no change; ResetValue gives row id 0 and, with clear, the empty value unmodified, without
    // clear the kept value marked as the rules per data type say.
    void resetValue_data()
    {
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("modified");
        // An invalid QVariant stands for no value at all, which the rows keep apart from 0, false
        // and the empty string.
        const QVariant null;
        const QDate date(2024, 3, 5);
        // What a cleared value becomes depends on the type: 0 for 11, 12, 16 and 21, null for 13,
        // an empty string for 17 and false for 19.
        QTest::newRow("11 clear") << 11 << QVariant(5) << true << QVariant(0) << false;
        QTest::newRow("11 keep") << 11 << QVariant(5) << false << QVariant(5) << true;
        // For an integer 0 is a real value, so keeping it marks the item modified; in the rows for
        // 15 and 16 a kept 0 counts as empty and does not.
        QTest::newRow("11 keep 0") << 11 << QVariant(0) << false << QVariant(0) << true;
        QTest::newRow("12 clear") << 12 << QVariant(2.5) << true << QVariant(0) << false;
        QTest::newRow("12 keep") << 12 << QVariant(2.5) << false << QVariant(2.5) << true;
        QTest::newRow("13 clear") << 13 << QVariant(date) << true << null << false;
        QTest::newRow("13 keep") << 13 << QVariant(date) << false << QVariant(date) << true;
        QTest::newRow("13 keep null") << 13 << null << false << null << false;
        QTest::newRow("14 keep") << 14 << QVariant(QDateTime(date, QTime(8, 30))) << false
                                 << QVariant(QDateTime(date, QTime(8, 30))) << true;
        QTest::newRow("15 keep") << 15 << QVariant(QTime(8, 30)) << false << QVariant(QTime(8, 30)) << true;
        QTest::newRow("15 keep 0") << 15 << QVariant(0) << false << QVariant(0) << false;
        QTest::newRow("16 clear") << 16 << QVariant(7) << true << QVariant(0) << false;
        QTest::newRow("16 keep") << 16 << QVariant(7) << false << QVariant(7) << true;
        QTest::newRow("16 keep 0") << 16 << QVariant(0) << false << QVariant(0) << false;
        QTest::newRow("17 clear") << 17 << QVariant(QStringLiteral("x")) << true << QVariant(QString()) << false;
        QTest::newRow("17 keep") << 17 << QVariant(QStringLiteral("x")) << false << QVariant(QStringLiteral("x"))
                                 << true;
        QTest::newRow("17 keep empty") << 17 << QVariant(QString()) << false << QVariant(QString()) << false;
        QTest::newRow("18 keep") << 18 << QVariant(QStringLiteral("a\nb")) << false << QVariant(QStringLiteral("a\nb"))
                                 << true;
        QTest::newRow("18 keep null") << 18 << null << false << null << false;
        QTest::newRow("19 clear") << 19 << QVariant(true) << true << QVariant(false) << false;
        // An unchecked box is an answer too: a kept false is marked modified, unlike a kept empty
        // text.
        QTest::newRow("19 keep") << 19 << QVariant(false) << false << QVariant(false) << true;
        QTest::newRow("21 clear") << 21 << QVariant(9) << true << QVariant(0) << false;
        QTest::newRow("21 keep") << 21 << QVariant(9) << false << QVariant(9) << true;
        QTest::newRow("21 keep null") << 21 << null << false << null << false;
    }
    void resetValue()
    {
        QFETCH(int, dataType);
        QFETCH(QVariant, value);
        QFETCH(bool, clear);
        QFETCH(QVariant, expected);
        QFETCH(bool, modified);
        auto item = MakeValue(dataType, value);
        QWidget parent;
        // Declared after the parent and the item, the form is destroyed first: it leaves the
        // parent's children before the parent goes, so it is not deleted twice.
        std::unique_ptr<TFormAncestorForAttribute> form(AttributeEditorByDataType(dataType, &parent, item.get(), 1));
        QVERIFY(form);
        QVERIFY(!item->IsModified());
        // The parent is never shown, and FocusEditor has to report that with false.
        QVERIFY(!form->FocusEditor());
        form->ResetValue(clear);
        QCOMPARE(item->Id(), 0);
        QCOMPARE(item->IsModified(), modified);
        QVERIFY(SameAttrValue(item->AttrValue(), expected));
    }

    // A cleared value is shown empty in its editor.
    void clearShowsEmptyEditor()
    {
        auto text = MakeValue(17, QStringLiteral("abc"));
        auto check = MakeValue(19, true);
        QWidget parent;
        TFormAttributeTextEdit textForm(&parent, text.get(), 1);
        TFormAttributeCheckBox checkForm(&parent, check.get(), 1);
        QCOMPARE(textForm.edtValue->text(), QStringLiteral("abc"));
        QVERIFY(checkForm.checkBox->isChecked());
        QCOMPARE(checkForm.checkBox->text(), check->Name());
        textForm.ResetValue(true);
        checkForm.ResetValue(true);
        QVERIFY(textForm.edtValue->text().isEmpty());
        QVERIFY(!checkForm.checkBox->isChecked());
        // The form stays bound after a reset: typing now gives "z", not "abcz", and sets the
        // modified flag that the reset had left off.
        QTest::keyClicks(textForm.edtValue, QStringLiteral("z"));
        QCOMPARE(text->AttrValue().toString(), QStringLiteral("z"));
        QVERIFY(text->IsModified());
    }

    // Only the two value classes are bound; any other object leaves the form unbound.
    void otherObjectsStayUnbound()
    {
        TElemAttribTypeValue element;
        element.SetName(QStringLiteral("Colour"));
        element.SetAttrValue(QStringLiteral("red"));
        TElemAttribType notAValue;
        notAValue.SetName(QStringLiteral("Plain"));
        QWidget parent;
        TFormAttributeTextEdit bound(&parent, &element, 1);
        TFormAttributeTextEdit unbound(&parent, &notAValue, 1);
        QCOMPARE(bound.lblAttrName->text(), QStringLiteral("Colour"));
        QCOMPARE(bound.edtValue->text(), QStringLiteral("red"));
        // The object does have a name, "Plain", but an unbound form must not show it.
        QVERIFY(unbound.lblAttrName->text().isEmpty());
        QVERIFY(!unbound.Value());
        unbound.ResetValue(true); // nothing to reset
    }

    // Decimals: at most two, no trailing zeros, in the locale, also while the value is being edited.
    void decimalText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 3.0 << "3";
        // The # stands for the decimal point of the editor's locale and is replaced in the test,
        // so 2.5 is expected as "2.5" or "2,5".
        QTest::newRow("one decimal") << 2.5 << "2#5";
        QTest::newRow("rounded") << 1.234 << "1#23";
        QTest::newRow("negative") << -0.5 << "-0#5";
    }
    void decimalText()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        auto item = MakeValue(12, value);
        THost host;
        // The cast checks nothing at run time; it relies on the factory giving a
        // TFormAttributeSpinEdit for 12.
        auto *form = static_cast<TFormAttributeSpinEdit *>(host.Add(12, item.get()));
        const QString expected = QString(shown).replace(QLatin1Char('#'), form->spinEdit->locale().decimalPoint());
        QCOMPARE(form->spinEdit->text(), expected);
        host.Show();
        form->FocusEditor();
        QVERIFY(form->spinEdit->hasFocus());
        // Sets the value again while the editor has the focus, as the text must not gain zeros
        // then either: 3.0 stays "3", not "3.00".
        static_cast<QDoubleSpinBox *>(form->spinEdit)->setValue(value);
        QCOMPARE(form->spinEdit->text(), expected);
    }

    // No form for 20, 22 or unknown codes; the stack goes on with the next value.
    void factoryStack()
    {
        THost host;
        QList<std::shared_ptr<TWeightingAttribTypeValue>> values;
        int forms = 0;
        // The codes without a form stand between those with one, so a refused code must not stop
        // the next; 11, 17 and 19 give the three forms.
        for (int dataType : {11, 20, 17, 22, 99, 19}) {
            // QList needs elements it can copy, so the value moves from the unique_ptr into a
            // shared_ptr.
            values << std::shared_ptr<TWeightingAttribTypeValue>(MakeValue(dataType, QVariant()).release());
            if (host.Add(dataType, values.last().get()))
                ++forms;
        }
        QCOMPARE(forms, 3);
        // Counts the forms really present under Content, so a refused code may not leave one
        // behind there.
        QCOMPARE(host.Content->findChildren<TFormAncestorForAttribute *>().size(), 3);
    }

    // Display sizes: 2 and 3 enlarge the editor and its label; others keep the design font; the multi-line editor
    // grows with them.
    void displaySizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("memoHeight");
        // With 0 points the test expects the parent's own font size instead of a fixed one.
        QTest::newRow("0") << 0 << 0 << 50;
        QTest::newRow("1") << 1 << 0 << 50;
        QTest::newRow("2") << 2 << 12 << 80;
        QTest::newRow("3") << 3 << 16 << 100;
        // A size beyond 3 is treated like 0 and 1, not like the largest.
        QTest::newRow("4") << 4 << 0 << 50;
    }
    void displaySizes()
    {
        QFETCH(int, size);
        QFETCH(int, points);
        QFETCH(int, memoHeight);
        auto text = MakeValue(17, QVariant());
        auto memo = MakeValue(18, QVariant());
        QWidget parent;
        TFormAttributeTextEdit textForm(&parent, text.get(), size);
        TFormAttributeRichEdit memoForm(&parent, memo.get(), size);
        const int expected = points > 0 ? points : parent.font().pointSize();
        QCOMPARE(textForm.edtValue->font().pointSize(), expected);
        QCOMPARE(textForm.lblAttrName->font().pointSize(), expected);
        QCOMPARE(memoForm.richEdit->height(), memoHeight);
    }

    // The multi-line editor takes at most 500 characters, pasted ones too.
    void memoIsCapped()
    {
        auto memo = MakeValue(18, QVariant());
        QWidget parent;
        TFormAttributeRichEdit form(&parent, memo.get(), 1);
        // Inserts 600 characters in one go, as a paste does. Both the editor and the value must
        // end at the limit, so the surplus may not reach the value either.
        form.richEdit->insertPlainText(QString(600, QLatin1Char('a')));
        QCOMPARE(form.richEdit->toPlainText().size(), TFormAttributeRichEdit::MaxLength);
        QCOMPARE(memo->AttrValue().toString().size(), TFormAttributeRichEdit::MaxLength);
    }

    // Enter in a single-line editor reaches the host's handler and never the dialog's default button.
    void enterReachesHostNotDefaultButton_data()
    {
        QTest::addColumn<int>("dataType");
        // The editor's object name, used to find the widget and expected again in the key log.
        QTest::addColumn<QString>("editor");
        QTest::newRow("integer") << 11 << "spinEdit";
        QTest::newRow("decimal") << 12 << "spinEdit";
        QTest::newRow("date") << 13 << "dateEdit";
        QTest::newRow("date and time") << 14 << "dateEdit";
        QTest::newRow("time") << 15 << "timeEdit";
        QTest::newRow("dictionary item") << 16 << "comboBox";
        QTest::newRow("text") << 17 << "edtValue";
        QTest::newRow("element") << 21 << "comboBox";
    }
    void enterReachesHostNotDefaultButton()
    {
        QFETCH(int, dataType);
        QFETCH(QString, editor);
        auto item = MakeValue(dataType, QVariant());
        THost host;
        TFormAncestorForAttribute *form = host.Add(dataType, item.get());
        host.Show();
        auto *widget = form->findChild<QWidget *>(editor);
        QVERIFY(widget);
        // Escape is included because an unused one would close the dialog, which the visibility
        // check below would show.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(widget, key);
        QCOMPARE(host.ButtonClicks, 0);
        QVERIFY(host.Dialog.isVisible());
        // The comparison is exact: each key arrives once and under the editor's own name, not that
        // of a line edit inside a spin box or combo box.
        QCOMPARE(host.Keys, (QStringList{QStringLiteral("%1 %2").arg(editor).arg(int(Qt::Key_Return)),
                                         QStringLiteral("%1 %2").arg(editor).arg(int(Qt::Key_Enter)),
                                         QStringLiteral("%1 %2").arg(editor).arg(int(Qt::Key_Escape))}));
    }

    // The multi-line editor breaks the line and tells the host nothing; the check box tells the host.
    void memoAndCheckBoxKeys()
    {
        auto memo = MakeValue(18, QVariant());
        auto check = MakeValue(19, QVariant());
        THost host;
        auto *memoForm = static_cast<TFormAttributeRichEdit *>(host.Add(18, memo.get()));
        auto *checkForm = static_cast<TFormAttributeCheckBox *>(host.Add(19, check.get()));
        host.Show();
        QTest::keyClicks(memoForm->richEdit, QStringLiteral("a"));
        QTest::keyClick(memoForm->richEdit, Qt::Key_Return);
        QTest::keyClicks(memoForm->richEdit, QStringLiteral("b"));
        QCOMPARE(memo->AttrValue().toString(), QStringLiteral("a\nb"));
        // Has to come before the key for the check box, as both forms write to the same log.
        QVERIFY(host.Keys.isEmpty());
        QTest::keyClick(checkForm->checkBox, Qt::Key_Space);
        QCOMPARE(host.Keys, QStringList{QStringLiteral("checkBox %1").arg(int(Qt::Key_Space))});
    }

    // A Tab the host used moves the focus once.
    void consumedTabMovesOnce()
    {
        auto first = MakeValue(17, QVariant());
        auto second = MakeValue(17, QVariant());
        auto third = MakeValue(17, QVariant());
        THost host;
        auto *firstForm = static_cast<TFormAttributeTextEdit *>(host.Add(17, first.get()));
        auto *secondForm = static_cast<TFormAttributeTextEdit *>(host.Add(17, second.get()));
        // The third form makes a double move visible: if Tab went on after the host had moved the
        // focus to the second, the focus would end up here.
        host.Add(17, third.get());
        // Set after both forms exist, as the lambda keeps a copy of the second form's pointer.
        host.OnTab = [secondForm] { secondForm->FocusEditor(); };
        host.Show();
        firstForm->FocusEditor();
        QVERIFY(firstForm->edtValue->hasFocus());
        QTest::keyClick(firstForm->edtValue, Qt::Key_Tab);
        QVERIFY(secondForm->edtValue->hasFocus());
    }

    // A click on a form's background gives the focus to the scroll area, which ends the edit.
    void backgroundClickFocusesScrollArea()
    {
        auto text = MakeValue(17, QVariant());
        THost host;
        auto *form = static_cast<TFormAttributeTextEdit *>(host.Add(17, text.get()));
        host.Show();
        form->FocusEditor();
        // Sent to the form itself, near its top right corner, while edtValue still has the focus
        // from the line above.
        QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(form->width() - 2, 1));
        QVERIFY(host.Scroll.hasFocus());
    }
};

// Supplies main with the QApplication that widgets need. The moc file is included below because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAttributeForms)
#include "TestAttributeForms.moc"
