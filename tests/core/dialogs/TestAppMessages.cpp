/*
 * Drives the modal message box through its public calls and checks caption, size, buttons, label
 * and result. The call under test blocks in its own event loop, so a test first hands a lambda to
 * OnBox and then makes the call; the lambda runs inside that loop, copies the box state with
 * Record and closes the box or lets it close by itself. Comparisons follow on the copy once the
 * call has returned. The last test puts a responder function in place of the window.
 */
#include "dmLang.h"
#include "frmAppMessages.h"
#include "uFrmResource.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs action on the message box as soon as it is open and modal.
void OnBox(std::function<void(TFormAppMessages *)> action)
{
    // Must be set up before the blocking call: a zero interval makes the timer fire on each pass
    // of the event loop, and the loop that finds the box is the one the box itself runs.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        // Null while nothing is modal and also when the modal window is of another type; in both
        // cases the timer simply tries again.
        auto *box = qobject_cast<TFormAppMessages *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the action, so that events processed while it runs cannot start it a
        // second time. deleteLater rather than delete, because the lambda being executed belongs
        // to a connection of this timer.
        timer->stop();
        timer->deleteLater();
        action(box);
    });
    timer->start(0);
}

struct TSeen
{
    QString caption;
    QSize size;
    bool yes = false;
    bool ok = false;
    bool no = false;
    bool panel = false;
    QString yesText;
    QString noText;
    QString okText;
    QPoint yesPos;
    QPoint noPos;
    QPoint okPos;
    bool wrapped = false;
    bool bold = false;
};

// Has to run while the box is open: isVisible() of a button is false as soon as its window is
// hidden.
void Record(TFormAppMessages *box, TSeen &seen)
{
    seen.caption = box->windowTitle();
    seen.size = box->size();
    seen.yes = box->BtnYes->isVisible();
    seen.ok = box->BtnOk->isVisible();
    seen.no = box->BtnNo->isVisible();
    seen.panel = box->Panel1->isVisible();
    seen.yesText = box->BtnYes->text();
    seen.noText = box->BtnNo->text();
    seen.okText = box->BtnOk->text();
    seen.yesPos = box->BtnYes->pos();
    seen.noPos = box->BtnNo->pos();
    seen.okPos = box->BtnOk->pos();
    seen.wrapped = box->LblText->wordWrap();
    seen.bold = box->LblText->font().bold();
}

} // namespace

class TestAppMessages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_lang = new TdmLang(this); }

    void cleanupTestCase()
    {
        // Deleted by hand although it has a parent, so that it goes before the catalogue is
        // finalised; QObject takes it out of the parent's child list, so there is no second
        // delete.
        delete m_lang;
        FinalizeMessageCatalogue();
    }

    void questionAnswers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Yes") << int(Qt::Key_Y) << true;
        QTest::newRow("No") << int(Qt::Key_N) << false;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    }

    // The key column picks what the lambda does: Y and N stand for a click on the button, Escape
    // is sent as a real key press. Esc has to count as No.
    void questionAnswers()
    {
        QFETCH(int, key);
        QFETCH(bool, expected);
        TSeen seen;
        OnBox([&](TFormAppMessages *box) {
            Record(box, seen);
            if (key == Qt::Key_Y)
                QTest::mouseClick(box->BtnYes, Qt::LeftButton);
            else if (key == Qt::Key_N)
                QTest::mouseClick(box->BtnNo, Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(AskQuestion(QStringLiteral("Continue?")), expected);
        QCOMPARE(seen.caption, QStringLiteral("Pytanie..."));
        QCOMPARE(seen.size, QSize(377, 154));
        QVERIFY(seen.yes && seen.no && !seen.ok);
        // A 20-pixel gap centred on the middle (188).
        QCOMPARE(seen.yesPos.x(), 103);
        // From the middle, 377 / 2 = 188, the gap runs from 178 to 198. Yes at 103 is therefore 75
        // wide, and No starts where the gap ends.
        QCOMPARE(seen.noPos.x(), 198);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void okKindsCloseOnOkAndEsc_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("esc");
        QTest::addColumn<QString>("caption");
        QTest::newRow("error ok") << int(TAppMessageKind::Error) << false << "Błąd...";
        QTest::newRow("error esc") << int(TAppMessageKind::Error) << true << "Błąd...";
        QTest::newRow("info ok") << int(TAppMessageKind::Info) << false << "Informacja...";
        QTest::newRow("warning esc") << int(TAppMessageKind::Warning) << true << "Ostrzeżenie...";
    }

    void okKindsCloseOnOkAndEsc()
    {
        QFETCH(int, kind);
        QFETCH(bool, esc);
        QFETCH(QString, caption);
        TSeen seen;
        int result = -1;
        OnBox([&](TFormAppMessages *box) {
            Record(box, seen);
            // Connected before the key or click that closes the box. The result is taken here
            // because the Show calls below are used without a return value.
            connect(box, &QDialog::finished, [&](int r) { result = r; });
            if (esc)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(box->BtnOk, Qt::LeftButton);
        });
        const QString text = QStringLiteral("Something happened");
        switch (TAppMessageKind(kind)) {
        case TAppMessageKind::Error:
            ShowErrorMessage(text);
            break;
        case TAppMessageKind::Info:
            ShowInfoMessage(text);
            break;
        default:
            ShowWarningMessage(text);
            break;
        }
        QCOMPARE(result, esc ? TFormAppMessages::ResultCancel : TFormAppMessages::ResultOk);
        QCOMPARE(seen.caption, caption);
        QVERIFY(seen.ok && !seen.yes && !seen.no && seen.panel);
        // Ok stands alone in the middle: 188 minus 37, half of 75 rounded down, is 151.
        QCOMPARE(seen.okPos.x(), 151);
        QCOMPARE(seen.okText, QStringLiteral("Ok"));
    }

    void savedNoticeClosesByItself()
    {
        TSeen seen;
        OnBox([&](TFormAppMessages *box) {
            Record(box, seen);
            QCOMPARE(box->TimerClose->interval(), 2000);
            QVERIFY(box->TimerClose->isActive());
            // Nobody presses a key here; the box closes when its own timer fires. Once 2000 ms has
            // been confirmed, the running QTimer restarts with the new interval, so the test waits
            // 10 ms instead.
            box->TimerClose->setInterval(10);
        });
        ShowSavedMessage(QStringLiteral("Weighing saved"));
        QCOMPARE(seen.size, QSize(377, 100));
        QVERIFY(!seen.panel && !seen.ok && !seen.yes && !seen.no);
        QVERIFY(seen.bold);
        QCOMPARE(seen.caption, QStringLiteral("Informacja..."));
    }

    void longTextWrapsWithoutGrowing()
    {
        TSeen seen;
        QRect label;
        Qt::Alignment alignment;
        OnBox([&](TFormAppMessages *box) {
            Record(box, seen);
            label = box->LblText->geometry();
            alignment = box->LblText->alignment();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // 26 characters times 40 gives 1040, more than the label can show, yet the box keeps the
        // size it has for a short text.
        ShowWarningMessage(QString(QStringLiteral("A very long message text. ")).repeated(40));
        QVERIFY(seen.wrapped);
        QCOMPARE(seen.size, QSize(377, 154));
        QCOMPARE(label, QRect(83, 0, 377 - 83 - 8, 113));
        // Too tall for the label: it starts at the top instead of losing its first lines.
        QCOMPARE(alignment & Qt::AlignVertical_Mask, Qt::AlignTop);

        OnBox([&](TFormAppMessages *box) {
            alignment = box->LblText->alignment();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        ShowWarningMessage(QStringLiteral("Short"));
        QCOMPARE(alignment & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    }

    void germanCaptionsAndButtons()
    {
        m_lang->siLangDispatcher->SetActiveLanguage(LanguageGerman);
        TSeen question;
        TSeen error;
        OnBox([&](TFormAppMessages *box) {
            Record(box, question);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        AskQuestion(QStringLiteral("?"));
        OnBox([&](TFormAppMessages *box) {
            Record(box, error);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        ShowErrorMessage(QStringLiteral("!"));
        // Polish comes back before the comparisons, since a failing QCOMPARE leaves the method and
        // would hand German to the tests after it.
        m_lang->siLangDispatcher->SetActiveLanguage(LanguagePolish);
        QCOMPARE(question.caption, QStringLiteral("Frage …"));
        QCOMPARE(question.yesText, QStringLiteral("Ja"));
        QCOMPARE(question.noText, QStringLiteral("Nein"));
        QCOMPARE(error.caption, QStringLiteral("Fehler …"));
        QCOMPARE(error.okText, QStringLiteral("OK"));
    }

    void responderAnswersWithoutWindow()
    {
        QList<QPair<TAppMessageKind, QString>> asked;
        bool windowOpen = false;
        // The lambda refers to locals, so it is registered for this method alone and taken out
        // again with an empty responder.
        SetAppMessageResponder([&](TAppMessageKind kind, const QString &text) {
            asked.append({kind, text});
            for (QWidget *widget : QApplication::topLevelWidgets())
                windowOpen = windowOpen || qobject_cast<TFormAppMessages *>(widget);
            // The value returned here becomes the answer: Yes makes AskQuestion return true.
            return kind == TAppMessageKind::Question ? TFormAppMessages::ResultYes : TFormAppMessages::ResultOk;
        });
        QVERIFY(HasAppMessageResponder());
        QVERIFY(AskQuestion(QStringLiteral("Save?")));
        ShowWarningMessage(QStringLiteral("Careful"));
        ShowSavedMessage(QStringLiteral("Saved"));
        ShowErrorMessage(QStringLiteral("Bad"));
        ShowInfoMessage(QStringLiteral("Note"));
        SetAppMessageResponder({});
        QVERIFY(!HasAppMessageResponder());
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked.at(0), qMakePair(TAppMessageKind::Question, QStringLiteral("Save?")));
        QCOMPARE(asked.at(1), qMakePair(TAppMessageKind::Warning, QStringLiteral("Careful")));
        QCOMPARE(asked.at(2), qMakePair(TAppMessageKind::Saved, QStringLiteral("Saved")));
        QCOMPARE(asked.at(3), qMakePair(TAppMessageKind::Error, QStringLiteral("Bad")));
        QCOMPARE(asked.at(4), qMakePair(TAppMessageKind::Info, QStringLiteral("Note")));
        QVERIFY(!windowOpen);
    }

private:
    TdmLang *m_lang = nullptr;
};

QTEST_MAIN(TestAppMessages)
#include "TestAppMessages.moc"
