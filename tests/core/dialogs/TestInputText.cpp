/*
 * Checks the dialog that asks for one line of text and up to two tick boxes, described by a
 * TItemInputForm. A test sets up the description, opens the dialog over it and then reads the
 * answers back from the same description. Execute blocks, so OnDialog is given the user's actions
 * beforehand; tests that need the dialog to stay open build it directly and call show(). Warnings
 * go to a responder that collects them in m_messages instead of opening a box, and init empties
 * that list before each test.
 */
#include "cItemInputForm.h"
#include "dmLang.h"
#include "frmAppMessages.h"
#include "frmInputText.h"
#include "uFrmResource.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs action on the input dialog as soon as it is open and modal.
void OnDialog(std::function<void(TFormInputText *)> action)
{
    // The timer fires on each pass of the event loop, including the one Execute runs, until the
    // modal window is the input dialog.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *dialog = qobject_cast<TFormInputText *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Ends the polling first, so the action runs once; the timer is freed later because its
        // own lambda is still executing.
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start(0);
}

} // namespace

class TestInputText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_lang = new TdmLang(this);
        // Answers at once with Ok, since a real warning box would block the test in its own event
        // loop.
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            m_messages.append({kind, text});
            return TFormAppMessages::ResultOk;
        });
    }

    void cleanupTestCase()
    {
        // The responder captures this object, so it is removed before the object goes.
        SetAppMessageResponder({});
        delete m_lang;
        FinalizeMessageCatalogue();
    }

    void init() { m_messages.clear(); }

    void descriptionDefaults()
    {
        TItemInputForm description;
        QVERIFY(description.FormCaption().isEmpty());
        for (TItemPropertyForm *value :
             {description.TextProperty(), description.BoolProperty1(), description.BoolProperty2()}) {
            // A value nobody set is invalid, yet reads as false and as an empty string.
            QVERIFY(!value->ItemValue().isValid());
            QVERIFY(!value->ItemVisible());
            QVERIFY(value->ItemCaption().isEmpty());
            QVERIFY(!value->IsPassword);
            QCOMPARE(value->GetValueAsBoolean(), false);
            QCOMPARE(value->GetValueAsString(), QString());
        }
    }

    void okOnBlanksWarnsAndStaysOpen()
    {
        TItemInputForm description;
        description.SetFormCaption(QStringLiteral("New template"));
        description.TextProperty()->SetItemCaption(QStringLiteral("Enter the template name"));
        TFormInputText dialog(nullptr, &description);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New template"));
        QCOMPARE(dialog.lblCaption->text(), QStringLiteral("Enter the template name"));
        QCOMPARE(dialog.size(), QSize(360, 183));
        QCOMPARE(dialog.edtValue->maxLength(), 100);
        QVERIFY(!dialog.chbBoolValue1->isVisibleTo(&dialog) && !dialog.chbBoolValue2->isVisibleTo(&dialog));

        // Three blanks count as empty for the check behind Ok.
        QTest::keyClicks(dialog.edtValue, QStringLiteral("   "));
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.at(0).first, TAppMessageKind::Warning);
        QCOMPARE(m_messages.at(0).second, QStringLiteral("Pole nie może być puste!"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        // The text reaches the description although Ok was refused, and the blanks are not
        // trimmed.
        QCOMPARE(description.TextProperty()->GetValueAsString(), QStringLiteral("   "));
    }

    void okOnTextAcceptsAndKeepsHiddenChoice()
    {
        TItemInputForm description;
        description.BoolProperty1()->SetItemVisible(true);
        description.BoolProperty1()->SetItemCaption(QStringLiteral("Show report in menu"));
        // Set but not made visible: the dialog must neither show it nor overwrite it.
        description.BoolProperty2()->SetItemValue(true);
        int result = -1;
        // Starts as true so that the check below fails if the lambda never ran.
        bool secondShown = true;
        QString firstCaption;
        OnDialog([&](TFormInputText *dialog) {
            secondShown = dialog->chbBoolValue2->isVisible();
            firstCaption = dialog->chbBoolValue1->text();
            QVERIFY(dialog->chbBoolValue1->isVisible());
            QVERIFY(!dialog->chbBoolValue1->isChecked());
            QTest::keyClicks(dialog->edtValue, QStringLiteral(" Daily "));
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        });
        result = TFormInputText::Execute(nullptr, &description);
        QCOMPARE(result, 1);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(description.TextProperty()->GetValueAsString(), QStringLiteral(" Daily "));
        QCOMPARE(firstCaption, QStringLiteral("Show report in menu"));
        QVERIFY(!secondShown);
        // The untouched visible choice stays Null and reads false; the hidden one keeps its value.
        QVERIFY(!description.BoolProperty1()->ItemValue().isValid());
        QCOMPARE(description.BoolProperty1()->GetValueAsBoolean(), false);
        QCOMPARE(description.BoolProperty2()->GetValueAsBoolean(), true);
    }

    void tickedChoiceIsWrittenBack()
    {
        TItemInputForm description;
        description.BoolProperty2()->SetItemVisible(true);
        OnDialog([&](TFormInputText *dialog) {
            // One click on an unset box ticks it, and the value true has to arrive in the
            // description.
            dialog->chbBoolValue2->click();
            QTest::keyClicks(dialog->edtValue, QStringLiteral("x"));
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        });
        QCOMPARE(TFormInputText::Execute(nullptr, &description), 1);
        QCOMPARE(description.BoolProperty2()->GetValueAsBoolean(), true);
    }

    void escIsNeverOk()
    {
        TItemInputForm description;
        OnDialog([&](TFormInputText *dialog) {
            // The text would pass the check behind Ok, so the cancel result comes from Esc.
            QTest::keyClicks(dialog->edtValue, QStringLiteral("typed"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QCOMPARE(TFormInputText::Execute(nullptr, &description), TFormInputText::ResultCancel);
        QVERIFY(m_messages.isEmpty());
    }

    void passwordIsMasked()
    {
        TItemInputForm description;
        description.TextProperty()->IsPassword = true;
        // Neither dialog is shown: the echo mode is settled when the constructor returns, which is
        // why IsPassword is set before it.
        TFormInputText dialog(nullptr, &description);
        QCOMPARE(dialog.edtValue->echoMode(), QLineEdit::Password);
        TItemInputForm plain;
        TFormInputText plainDialog(nullptr, &plain);
        QCOMPARE(plainDialog.edtValue->echoMode(), QLineEdit::Normal);
    }

    // The buttons fit their translated captions and stay inside the dialog without overlapping.
    void buttonsFitGermanCaptions()
    {
        m_lang->siLangDispatcher->SetActiveLanguage(LanguageGerman);
        TItemInputForm description;
        TFormInputText dialog(nullptr, &description);
        // Restored straight after construction: the finished dialog keeps its German captions, and
        // a failing check cannot leave German active for later tests.
        m_lang->siLangDispatcher->SetActiveLanguage(LanguagePolish);
        QCOMPARE(dialog.btnCancel->text(), QStringLiteral("Abbrechen"));
        for (QPushButton *button : {dialog.btnOk, dialog.btnCancel}) {
            QVERIFY(button->width() >= button->sizeHint().width());
            QVERIFY(dialog.rect().contains(button->geometry()));
        }
        // right() is the last pixel inside, so buttons that just touch still pass: 0 to 74 and 75
        // onwards.
        QVERIFY(dialog.btnOk->geometry().right() < dialog.btnCancel->geometry().left());
    }

    void destroyingTheDialogUnbinds()
    {
        TItemInputForm description;
        description.BoolProperty1()->SetItemVisible(true);
        {
            TFormInputText dialog(nullptr, &description);
            QCOMPARE(description.TextProperty()->BindCount(), 1);
            QCOMPARE(description.BoolProperty1()->BindCount(), 1);
            // The hidden property is not bound; the text is, although its visible flag was not
            // set.
            QCOMPARE(description.BoolProperty2()->BindCount(), 0);
        }
        // The description outlives the dialog, so bindings left behind would refer to destroyed
        // edits.
        QCOMPARE(description.TextProperty()->BindCount(), 0);
        QCOMPARE(description.BoolProperty1()->BindCount(), 0);
    }

    void centredOverOwnerWindow()
    {
        QWidget mainWindow;
        mainWindow.setGeometry(100, 100, 800, 600);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        TItemInputForm description;
        TFormInputText dialog(&mainWindow, &description);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Compares the centres with frames included; one pixel off in both directions adds up to 2
        // and still passes.
        QVERIFY((dialog.frameGeometry().center() - mainWindow.frameGeometry().center()).manhattanLength() <= 2);
    }

private:
    TdmLang *m_lang = nullptr;
    QList<QPair<TAppMessageKind, QString>> m_messages;
};

QTEST_MAIN(TestInputText)
#include "TestInputText.moc"
