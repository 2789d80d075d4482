#include "TTestSession.h"
#include "cItemCustomElement.h"
#include "cManagerElemAttribTypes.h"
#include "frmAttributeMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

class TestAttributeMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    }
    void cleanup() { m_session.reset(); }

    // An element with a type shows it and cannot change it, also when the type has been deactivated since.
    void typeSetDisablesCombo_data()
    {
        QTest::addColumn<bool>("deactivated");
        QTest::newRow("active type") << false;
        QTest::newRow("deactivated type") << true;
    }
    void typeSetDisablesCombo()
    {
        QFETCH(bool, deactivated);
        if (deactivated)
            QVERIFY(m_session->Exec(QStringLiteral("update ELEMENT_TYPES set IS_ACTIVE = 0 where ID = 2")));
        TCustomElement element;
        element.SetName(QStringLiteral("Sand"));
        element.SetIdElementType(2);
        QWidget parent;
        TFormAttributeMain panel(&parent, &element);
        QCOMPARE(panel.cmbElemType->currentText(), QStringLiteral("Products"));
        QVERIFY(!panel.cmbElemType->isEnabled());
        QCOMPARE(panel.edtElementName->text(), QStringLiteral("Sand"));
        QVERIFY(panel.chBoxElementActive->isChecked());
        QVERIFY(!element.IsModified());
    }

    // Without a type nothing is chosen; the user's choice writes the type and calls the handler, which a fill
    // in code does not.
    void choosingTypeCallsHandler()
    {
        QVERIFY(m_session->Exec(QStringLiteral("update ELEMENT_TYPES set IS_ACTIVE = 0 where ID = 2")));
        TCustomElement element;
        QWidget parent;
        TFormAttributeMain panel(&parent, &element);
        int calls = 0;
        panel.SetOnElementTypeChange([&] {
            ++calls;
            QCOMPARE(element.IdElementType(), 1);
        });
        QVERIFY(panel.cmbElemType->isEnabled());
        QCOMPARE(panel.cmbElemType->currentIndex(), -1);
        QCOMPARE(panel.cmbElemType->count(), 1); // the inactive type is not offered to a new element
        QVERIFY(!element.IsModified());
        panel.cmbElemType->setCurrentIndex(0);
        QCOMPARE(calls, 0);
        emit panel.cmbElemType->activated(0);
        QCOMPARE(calls, 1);
        QVERIFY(element.IsModified());
    }

    // One typed letter marks the element modified; Enter in the name moves to the type and nothing else.
    void typingMarksModified()
    {
        TCustomElement element;
        QWidget parent;
        TFormAttributeMain panel(&parent, &element);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QVERIFY(!element.IsModified());
        panel.FocusEditor();
        QTest::keyClicks(panel.edtElementName, QStringLiteral("S"));
        QVERIFY(element.IsModified());
        QCOMPARE(element.Name(), QStringLiteral("S"));
        QTest::keyClick(panel.edtElementName, Qt::Key_Return);
        QVERIFY(panel.cmbElemType->hasFocus() || !parent.isActiveWindow());
    }
};

QTEST_MAIN(TestAttributeMain)
#include "TestAttributeMain.moc"
