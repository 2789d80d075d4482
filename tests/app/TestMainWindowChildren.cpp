#include "TTestDataDir.h"
#include "cManagerSettings.h"
#include "frmMainQuarvel.h"
#include "uAncestorForMDIChild.h"
#include "uAncestorForScale.h"
#include "uConnectionFb.h"
#include "uRibbon.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// A scale window; the automatic kind says so.
class TTestScaleWindow : public TFormAncestorForScale
{
    Q_OBJECT
public:
    TTestScaleWindow(int id, const QString &caption, bool automatic)
        : Id(id)
        , Automatic(automatic)
    {
        setWindowTitle(caption);
        resize(450, 320);
    }
    int GetScaleId() const override { return Id; }
    int Id;
    bool Automatic;
};

// A list window with two toolbars of its own; it records the refresh calls it gets.
class TTestListA : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    explicit TTestListA(QStringList *log = nullptr, int bars = 2)
        : m_log(log)
    {
        setWindowTitle(QStringLiteral("List A"));
        for (int i = 1; i <= bars; ++i) {
            QToolBar *bar = addToolBar(QStringLiteral("Bar %1").arg(i));
            bar->setObjectName(QStringLiteral("bar%1").arg(i));
            bar->addAction(QStringLiteral("Add %1").arg(i));
            bar->addSeparator();
            bar->addAction(QStringLiteral("Save %1").arg(i));
        }
        resize(500, 400);
    }
    void RefreshData(const QString &className) override
    {
        if (m_log)
            *m_log << QStringLiteral("%1 %2").arg(QLatin1String(metaObject()->className()), className);
    }

private:
    QStringList *m_log;
};

class TTestListB : public TTestListA
{
    Q_OBJECT
public:
    explicit TTestListB(QStringList *log = nullptr)
        : TTestListA(log, 0)
    {
        setWindowTitle(QStringLiteral("List B"));
    }
};

QMdiSubWindow *Frame(QWidget *child)
{
    return qobject_cast<QMdiSubWindow *>(child->parentWidget());
}

} // namespace

class TestMainWindowChildren : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;
    std::unique_ptr<TFormMainQuarvel> m_window;
    QList<TTestScaleWindow *> m_created;

    TFormMainQuarvel &Window() { return *m_window; }

private slots:
    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        m_window = std::make_unique<TFormMainQuarvel>();
        m_window->resize(1200, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_created.clear();
        m_window->ScaleWindowFactory = [this](int id, const QString &caption, bool automatic) {
            auto *window = new TTestScaleWindow(id, caption, automatic);
            m_created << window;
            return window;
        };
        const QList<TScaleButtonInfo> scales{{1, QStringLiteral("Truck"), QStringLiteral("Gate"), false},
                                             {2, QStringLiteral("Station"), QStringLiteral("Line"), true}};
        m_window->ActiveScales = [scales] { return scales; };
        m_window->FindScale = [scales](int id, TScaleButtonInfo &scale) {
            for (const TScaleButtonInfo &candidate : scales)
                if (candidate.Id == id) {
                    scale = candidate;
                    return true;
                }
            return false;
        };
    }

    void cleanup()
    {
        m_window.reset();
        QVERIFY(!TMainFormInterface::Registered());
        m_data.reset();
    }

    void scaleButtonsOpenOneWindowPerScale()
    {
        Window().RebuildScaleButtons();
        Window().ApplyAccessRights();
        const QList<QToolButton *> buttons = Window().bmbScales->Buttons();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->text(), QStringLiteral("Truck"));
        QCOMPARE(buttons[0]->toolTip(), QStringLiteral("Gate"));
        QVERIFY(buttons[0]->isEnabled());

        buttons[0]->click();
        QCOMPARE(m_created.size(), 1);
        QCOMPARE(m_created[0]->Id, 1);
        QCOMPARE(m_created[0]->windowTitle(), QStringLiteral("Truck"));
        QVERIFY(!m_created[0]->Automatic);
        QVERIFY(Frame(m_created[0]));

        // The automatic flag picks the automatic kind.
        buttons[1]->click();
        QCOMPARE(m_created.size(), 2);
        QVERIFY(m_created[1]->Automatic);
        QCOMPARE(Window().MDIClient->currentSubWindow(), Frame(m_created[1]));

        // A second click raises the open window and creates none.
        buttons[0]->click();
        QCOMPARE(m_created.size(), 2);
        QCOMPARE(Window().MDIClient->currentSubWindow(), Frame(m_created[0]));
        QCOMPARE(Window().MDIChildren().size(), 2);

        // A scale that is not active opens nothing.
        Window().ScaleButtonClick(99);
        QCOMPARE(m_created.size(), 2);

        // Each child has its button on the windows bar; the button shows its window.
        const QList<QAction *> barButtons = Window().bmbWindows->actions();
        QCOMPARE(barButtons.size(), 2);
        QCOMPARE(barButtons[0]->text(), QStringLiteral("Truck"));
        barButtons[1]->trigger(); // the first child of the class, in creation order
        QCOMPARE(Window().MDIClient->currentSubWindow(), Frame(m_created[0]));
    }

    void childSizeRule_data()
    {
        QTest::addColumn<QSize>("newSize");
        QTest::addColumn<QSize>("activeSize");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("400x300, nothing active") << QSize(400, 300) << QSize(0, 0) << true;
        QTest::newRow("400x300, larger active") << QSize(400, 300) << QSize(900, 700) << true;
        QTest::newRow("399x500") << QSize(399, 500) << QSize(600, 400) << false;
        QTest::newRow("400x299") << QSize(400, 299) << QSize(600, 400) << false;
        QTest::newRow("399x500, smaller active") << QSize(399, 500) << QSize(300, 450) << true;
        QTest::newRow("grow 200x150 to 300x250") << QSize(300, 250) << QSize(200, 150) << true;
        QTest::newRow("equal to the active") << QSize(300, 250) << QSize(300, 250) << false;
        QTest::newRow("one side only larger") << QSize(300, 250) << QSize(200, 260) << false;
        QTest::newRow("shrink 500x400 to 390x400") << QSize(390, 400) << QSize(500, 400) << false;
        QTest::newRow("small, nothing active") << QSize(10, 10) << QSize(0, 0) << true;
    }

    void childSizeRule()
    {
        QFETCH(QSize, newSize);
        QFETCH(QSize, activeSize);
        QFETCH(bool, allowed);
        QCOMPARE(TMainFormInterface::ChildSizeAllowed(newSize, activeSize), allowed);
    }

    // A live sub-window keeps its size when the rule refuses the new one; arranging lifts the rule and gives it back.
    void refusedResizeKeepsTheSize()
    {
        auto *a = new TTestListA;
        a->show();
        auto *b = new TTestListB;
        b->show();
        QMdiSubWindow *frameA = Frame(a);
        QMdiSubWindow *frameB = Frame(b);
        frameA->resize(500, 400);
        Window().MDIClient->setActiveSubWindow(frameA);
        QVERIFY(Window().HasResizeCheck(frameA));

        frameA->resize(390, 400);
        QCOMPARE(frameA->size(), QSize(500, 400));
        frameA->resize(600, 450);
        QCOMPARE(frameA->size(), QSize(600, 450));
        QVERIFY(Window().ChildCanResize(QSize(601, 451)));
        QVERIFY(!Window().ChildCanResize(QSize(399, 800)));

        // Not active: the active child is larger, so shrinking below 400 x 300 is refused.
        frameB->resize(450, 350);
        frameB->resize(300, 200);
        QCOMPARE(frameB->size(), QSize(450, 350));

        // Tiling may go below the limit; afterwards every child has its check back.
        Window().resize(700, 500);
        QCoreApplication::processEvents();
        Window().actWindowTileHoriz->trigger();
        const int area = Window().MDIClient->viewport()->height();
        QCOMPARE(frameA->height() + frameB->height(), area);
        QCOMPARE(frameA->width(), Window().MDIClient->viewport()->width());
        QVERIFY(Window().HasResizeCheck(frameA));
        QVERIFY(Window().HasResizeCheck(frameB));
        QCOMPARE(frameA->y(), 0); // the active child first
        Window().actWindowTileVert->trigger();
        QCOMPARE(frameA->height(), Window().MDIClient->viewport()->height());
        QCOMPARE(frameA->x(), 0);
        QCOMPARE(frameB->x(), frameA->width());
        Window().actWindowCascade->trigger();
        QVERIFY(Window().HasResizeCheck(frameA) && Window().HasResizeCheck(frameB));
    }

    void maximiseMinimiseAndCloseAll()
    {
        auto *a = new TTestListA;
        a->show();
        auto *b = new TTestListB;
        b->show();
        Window().MDIClient->setActiveSubWindow(Frame(b));
        Window().actWindowMax->trigger();
        QVERIFY(Frame(b)->isMaximized());
        QVERIFY(!Frame(a)->isMaximized());
        Window().actWindowMin->trigger();
        QVERIFY(Frame(a)->isMinimized() && Frame(b)->isMinimized());
        Window().actWindowCloseAll->trigger();
        QVERIFY(Window().MDIChildren().isEmpty());
        QVERIFY(Window().bmbWindows->actions().isEmpty());
    }

    // Activating a child shows its bars as a tab; the tab goes when another child or none is active, and a child
    // freed while merged leaves nothing behind.
    void childBarsMergeIntoTheRibbon()
    {
        const int tabs = Window().Ribbon->TabCount();
        auto *a = new TTestListA;
        a->show();
        auto *b = new TTestListB; // no bars
        b->show();
        QMdiSubWindow *frameA = Frame(a);
        QMdiSubWindow *frameB = Frame(b);
        for (int i = 0; i < 5; ++i) {
            Window().MDIClient->setActiveSubWindow(frameA);
            QCOMPARE(Window().Ribbon->TabCount(), tabs + 1);
            TRibbonPage *merged = Window().Ribbon->ActiveTab();
            QCOMPARE(Window().Ribbon->TabCaption(merged), QStringLiteral("Bar 1"));
            QCOMPARE(merged->Groups().size(), 2);
            QCOMPARE(merged->Groups()[1]->Caption(), QStringLiteral("Bar 2"));
            QCOMPARE(merged->Groups()[0]->Buttons().size(), 2);
            QCOMPARE(merged->Groups()[0]->Buttons()[1]->defaultAction(), a->Bars()[0]->actions()[2]);
            QVERIFY(a->Bars()[0]->isHidden() && a->Bars()[1]->isHidden());
            Window().MDIClient->setActiveSubWindow(frameB);
            QCOMPARE(Window().Ribbon->TabCount(), tabs);
            QVERIFY(!a->Bars()[0]->isHidden() && !a->Bars()[1]->isHidden());
        }
        Window().MDIClient->setActiveSubWindow(frameA);
        QCOMPARE(Window().Ribbon->TabCount(), tabs + 1);
        delete frameA; // freed while merged
        QCOMPARE(Window().Ribbon->TabCount(), tabs);
        QCoreApplication::processEvents();
        QCOMPARE(Window().Ribbon->TabCount(), tabs);
        QCOMPARE(Window().bmbWindows->actions().size(), 1);
        QCOMPARE(Window().bmbWindows->actions().first()->text(), QStringLiteral("List B"));
        for (int i = 0; i < Window().Ribbon->TabCount(); ++i)
            for (TRibbonGroup *group : Window().Ribbon->Tab(i)->Groups())
                for (QToolButton *button : group->Buttons())
                    QVERIFY(!button->text().startsWith(QLatin1String("Add")));
    }

    // A child whose bar holds tool buttons (shown per page, their actions keeping the rights) merges them as
    // buttons of their actions, and the ribbon follows the child hiding and showing them.
    void childToolButtonsMergeWithTheirActions()
    {
        auto *a = new TTestListA(nullptr, 1);
        QToolBar *bar = a->Bars().first();
        auto *pageAction = new QAction(QStringLiteral("Page action"), a);
        auto *button = new QToolButton(bar);
        button->setDefaultAction(pageAction);
        QAction *placed = bar->addWidget(button);
        a->show();
        Window().MDIClient->setActiveSubWindow(Frame(a));
        const QList<QToolButton *> buttons = Window().Ribbon->ActiveTab()->Groups()[0]->Buttons();
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons[2]->defaultAction(), pageAction);
        QCOMPARE(buttons[2]->text(), QStringLiteral("Page action"));
        QVERIFY(!buttons[2]->isHidden());
        placed->setVisible(false);
        QVERIFY(buttons[2]->isHidden());
        QVERIFY(pageAction->isEnabled());
        placed->setVisible(true);
        QVERIFY(!buttons[2]->isHidden());
        // A plain action the child hides on one of its pages hides its ribbon button too.
        QAction *save = bar->actions()[2];
        save->setVisible(false);
        QVERIFY(buttons[1]->isHidden());
        save->setVisible(true);
        QVERIFY(!buttons[1]->isHidden());
        delete Frame(a);
    }

    // Other widgets on a child's bar (a date edit, a combo box) are lent to the ribbon while the child is merged and
    // go back to their places on its bar afterwards, also after several rounds.
    void childBarWidgetsAreLentToTheRibbon()
    {
        auto *a = new TTestListA(nullptr, 1);
        QToolBar *bar = a->Bars().first();
        auto *combo = new QComboBox(bar);
        QAction *first = bar->actions().first();
        QAction *placed = bar->insertWidget(first, combo);
        const QList<QAction *> before = bar->actions();
        a->show();
        auto *b = new TTestListB;
        b->show();
        for (int i = 0; i < 3; ++i) {
            Window().MDIClient->setActiveSubWindow(Frame(a));
            TRibbonGroup *group = Window().Ribbon->ActiveTab()->Groups()[0];
            QVERIFY(group->isAncestorOf(combo));
            placed->setVisible(false);
            QVERIFY(combo->isHidden());
            placed->setVisible(true);
            QVERIFY(!combo->isHidden());
            Window().MDIClient->setActiveSubWindow(Frame(b));
            QCOMPARE(combo->parentWidget(), bar);
            QCOMPARE(bar->actions(), before);
            QCOMPARE(bar->widgetForAction(placed), combo);
        }
        Window().MDIClient->setActiveSubWindow(Frame(a));
        QPointer<QComboBox> watched = combo;
        delete Frame(a); // freed while merged: its widget goes with it
        QVERIFY(!watched);
        delete Frame(b);
    }

    // A child activated while the keyboard focus is on another ribbon tab (its button just clicked) merges: hiding
    // that tab does not send the focus into the child merged before, which would activate it in the middle of the
    // merge and free the new tab under it.
    void childMergesWhileTheFocusIsOnAnotherTab()
    {
        const int tabs = Window().Ribbon->TabCount();
        auto *a = new TTestListA(nullptr, 1);
        QToolBar *bar = a->Bars().first();
        auto *combo = new QComboBox(bar);
        bar->addWidget(combo);
        a->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        Window().MDIClient->setActiveSubWindow(Frame(a));
        combo->setFocus();
        TRibbonPage *other = nullptr;
        QToolButton *button = nullptr;
        for (int i = 0; i < tabs && !button; ++i) {
            other = Window().Ribbon->Tab(i);
            button = other->findChild<QToolButton *>();
        }
        QVERIFY(button);
        Window().Ribbon->SetActiveTab(other);
        button->setFocus();
        QVERIFY(button->hasFocus());

        auto *b = new TTestListA(nullptr, 1);
        b->setWindowTitle(QStringLiteral("List B"));
        b->show();
        QCoreApplication::processEvents();
        QCOMPARE(Window().MDIClient->currentSubWindow(), Frame(b));
        QCOMPARE(Window().Ribbon->TabCount(), tabs + 1);
        TRibbonPage *merged = Window().Ribbon->ActiveTab();
        QVERIFY(merged && merged != other);
        QVERIFY(merged->isAncestorOf(merged->Groups().value(0)));
        QCOMPARE(merged->Groups().value(0)->Buttons().value(0)->defaultAction(), b->Bars().first()->actions().first());
        QCOMPARE(combo->parentWidget(), bar);
        delete Frame(b);
        delete Frame(a);
    }

    // A child that closes itself takes its frame along.
    void childClosingItselfLeavesNoFrame()
    {
        auto *a = new TTestListA;
        a->show();
        a->CloseWithoutQuery();
        QVERIFY(!a->AskToSaveOnClose());
        // The child goes first, then its frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Window().MDIClient->subWindowList().isEmpty());
        QVERIFY(Window().bmbWindows->actions().isEmpty());
    }

    // The area places a new child beside the others; one that would reach outside the visible part is moved back
    // inside, and one larger than the area is shrunk to it.
    void newChildStaysInsideTheArea()
    {
        Window().resize(800, 600);
        QCoreApplication::processEvents();
        const QRect area = Window().MDIClient->viewport()->rect();
        auto *a = new TTestListA;
        a->resize(area.width() - 60, area.height() - 60);
        a->show();
        auto *b = new TTestListB;
        b->resize(area.width() + 100, area.height() - 20);
        b->show();
        QCoreApplication::processEvents();
        QVERIFY(area.contains(Frame(a)->geometry()));
        QVERIFY(area.contains(Frame(b)->geometry()));
        QCOMPARE(Frame(b)->width(), area.width());
    }

    void notifyReachesEveryListWindowInOrder()
    {
        QStringList log;
        (new TTestListA(&log))->show();
        (new TTestScaleWindow(5, QStringLiteral("Scale"), false))->show();
        (new TTestListB(&log))->show();
        Window().NotifyChildren(QStringLiteral("TTestListB"));
        QCOMPARE(log, (QStringList{QStringLiteral("TTestListA TTestListB"), QStringLiteral("TTestListB TTestListB")}));
    }

    // Without a main window a child is a top-level window without a bar button.
    void childWithoutMainWindow()
    {
        m_window.reset();
        auto child = std::make_unique<TTestListA>();
        QVERIFY(!child->WindowsBarButton());
        child->show();
        QVERIFY(child->isWindow());
        child->setAttribute(Qt::WA_DeleteOnClose, false);
    }
};

QTEST_MAIN(TestMainWindowChildren)
#include "TestMainWindowChildren.moc"
