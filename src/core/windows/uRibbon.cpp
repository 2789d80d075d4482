/*
 * Builds a tabbed ribbon from stock Qt widgets: a tab bar above a stack of pages, where a page
 * holds groups and a group holds columns of buttons. A tab and its page share one index, so the
 * two are added and removed together, and the tab bar's currentChanged signal is what turns the
 * page. A group fills from left to right, and m_smallColumn remembers the column that still takes
 * small buttons until something else is added.
 */
#include "uRibbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int SmallButtonHeight = 22;
// Three small buttons of 22 px and 4 px to spare give 70 px.
constexpr int ContentHeight = TRibbonGroup::SmallPerColumn * SmallButtonHeight + 4;

} // namespace

TRibbonGroup::TRibbonGroup(const QString &caption, QWidget *parent)
    : QFrame(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 1);
    outer->setSpacing(1);
    auto *content = new QWidget(this);
    // The fixed height keeps the captions of neighbouring groups on one line, whatever the groups
    // hold.
    content->setFixedHeight(ContentHeight);
    m_columns = new QHBoxLayout(content);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(2);
    outer->addWidget(content);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("RibbonGroupCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_caption);
}

QString TRibbonGroup::Caption() const
{
    return m_caption->text();
}

void TRibbonGroup::SetCaption(const QString &caption)
{
    m_caption->setText(caption);
}

// Appends an empty column at the right. m_columnList keeps the same left-to-right order as the
// layout, which Buttons and RemoveButtons rely on.
QWidget *TRibbonGroup::NewColumn()
{
    auto *column = new QWidget(m_columns->parentWidget());
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_columns->addWidget(column);
    m_columnList << column;
    return column;
}

QToolButton *TRibbonGroup::AddLargeButton(QAction *action)
{
    // The button has no parent yet; the overload below puts it into a column, which then owns it.
    auto *button = new QToolButton;
    button->setDefaultAction(action);
    return AddLargeButton(button);
}

QToolButton *TRibbonGroup::AddLargeButton(QToolButton *button)
{
    // Closes the open small column, so that a small button added later lands to the right of this
    // one and not in a column before it.
    m_smallColumn = nullptr;
    QWidget *column = NewColumn();
    button->setParent(column);
    button->setProperty("ribbonSize", QStringLiteral("large"));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(LargeIconSize, LargeIconSize));
    button->setAutoRaise(true);
    button->setMinimumWidth(48);
    button->setMaximumWidth(LargeButtonMaxWidth);
    // Expanding vertically lets the button fill the column, so its whole height can be clicked.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    static_cast<QVBoxLayout *>(column->layout())->addWidget(button);
    return button;
}

// The stretch counts as a layout item, hence the count less one: with three buttons the layout has
// 4 items, 4 - 1 reaches SmallPerColumn, and the fourth button opens a new column.
QToolButton *TRibbonGroup::AddSmallButton(QAction *action)
{
    // A small column holds its buttons above a stretch.
    if (!m_smallColumn || m_smallColumn->layout()->count() - 1 >= SmallPerColumn) {
        m_smallColumn = NewColumn();
        // The stretch takes up the free height, so one or two buttons stay at the top.
        static_cast<QVBoxLayout *>(m_smallColumn->layout())->addStretch();
    }
    auto *button = new QToolButton(m_smallColumn);
    button->setDefaultAction(action);
    button->setProperty("ribbonSize", QStringLiteral("small"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(SmallIconSize, SmallIconSize));
    button->setAutoRaise(true);
    button->setFixedHeight(SmallButtonHeight);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = static_cast<QVBoxLayout *>(m_smallColumn->layout());
    layout->insertWidget(layout->count() - 1, button); // above the stretch
    return button;
}

void TRibbonGroup::AddWidget(QWidget *widget)
{
    m_smallColumn = nullptr;
    QWidget *column = NewColumn();
    widget->setParent(column);
    // Centring leaves the widget at its own height instead of stretching it over the column.
    static_cast<QVBoxLayout *>(column->layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

void TRibbonGroup::AddSeparator()
{
    m_smallColumn = nullptr;
    auto *line = new QFrame(m_columns->parentWidget());
    line->setObjectName(QStringLiteral("RibbonSeparator"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_columns->addWidget(line);
    // The line is listed among the columns though it has no layout, so RemoveButtons can take it
    // away in its turn.
    m_columnList << line;
}

// Reads the columns from left to right and each one from top to bottom. A stretch has no widget,
// so the cast gives null and it is passed over.
QList<QToolButton *> TRibbonGroup::Buttons() const
{
    QList<QToolButton *> buttons;
    for (QWidget *column : m_columnList) {
        if (!column->layout())
            continue;
        for (int i = 0; i < column->layout()->count(); ++i)
            if (auto *button = qobject_cast<QToolButton *>(column->layout()->itemAt(i)->widget()))
                buttons << button;
    }
    return buttons;
}

// Deletes from position keep onwards, a negative keep counting as 0. With a large button, a
// separator and a small button, keep = 1 deletes the small button, then its column and the
// separator, and stops at the large one.
void TRibbonGroup::RemoveButtons(int keep)
{
    // The list is a copy, so deleting buttons, which also takes them out of their layouts, does
    // not disturb the loop.
    const QList<QToolButton *> buttons = Buttons();
    for (int i = qMax(0, keep); i < buttons.size(); ++i)
        delete buttons[i];
    // Columns after the last one still holding a button go, separators and empty columns alike.
    while (!m_columnList.isEmpty()) {
        QWidget *last = m_columnList.last();
        const bool empty = !last->layout() || last->findChildren<QToolButton *>().isEmpty();
        if (!empty)
            break;
        m_columnList.removeLast();
        // Without this, the next AddSmallButton would use a deleted column.
        if (last == m_smallColumn)
            m_smallColumn = nullptr;
        delete last;
    }
}

TRibbonPage::TRibbonPage(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(3);
    // The closing stretch pushes the groups to the left; AddGroup counts on it being the last
    // item.
    m_layout->addStretch();
}

TRibbonGroup *TRibbonPage::AddGroup(const QString &objectName, const QString &caption)
{
    auto *group = new TRibbonGroup(caption, this);
    group->setObjectName(objectName);
    m_layout->insertWidget(m_layout->count() - 1, group); // before the stretch
    return group;
}

QList<TRibbonGroup *> TRibbonPage::Groups() const
{
    return findChildren<TRibbonGroup *>(QString(), Qt::FindDirectChildrenOnly);
}

TRibbon::TRibbon(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("RibbonTabRow"));
    top->setAttribute(Qt::WA_StyledBackground);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(2, 2, 2, 0);
    topLayout->setSpacing(6);
    m_appMenu = new QMenu(this);
    m_appMenu->setObjectName(QStringLiteral("ApplicationMenu"));
    m_appButton = new QToolButton(top);
    m_appButton->setObjectName(QStringLiteral("ApplicationButton"));
    m_appButton->setIcon(QIcon(QStringLiteral(":/icons/application.png")));
    m_appButton->setIconSize(QSize(TRibbonGroup::SmallIconSize, TRibbonGroup::SmallIconSize));
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_appButton->setMenu(m_appMenu);
    topLayout->addWidget(m_appButton);
    m_tabs = new QTabBar(top);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    topLayout->addWidget(m_tabs, 0, Qt::AlignBottom);
    topLayout->addStretch();
    layout->addWidget(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RibbonPages"));
    layout->addWidget(m_pages);
    // The link runs one way, from tabs to pages, so code that changes the page must do it through
    // the tab bar.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
}

TRibbonPage *TRibbon::AddTab(const QString &objectName, const QString &caption)
{
    auto *page = new TRibbonPage(m_pages);
    page->setObjectName(objectName);
    page->setAttribute(Qt::WA_StyledBackground);
    // The page goes in before its tab, because the first tab becomes current at once and its page
    // must already be there.
    m_pages->addWidget(page);
    m_tabs->addTab(caption);
    return page;
}

// A page that is not in the stack has index -1 and is left alone, not deleted.
void TRibbon::RemoveTab(TRibbonPage *page)
{
    const int index = m_pages->indexOf(page);
    if (index < 0)
        return;
    m_pages->removeWidget(page);
    m_tabs->removeTab(index);
    delete page;
    // The stack and the bar each pick a new current entry after a removal; this brings the stack
    // back in line with the bar.
    m_pages->setCurrentIndex(m_tabs->currentIndex());
}

int TRibbon::TabCount() const
{
    return m_tabs->count();
}

// Gives null for an index out of range, which ActiveTab also gets when there are no tabs (index
// -1).
TRibbonPage *TRibbon::Tab(int index) const
{
    return qobject_cast<TRibbonPage *>(m_pages->widget(index));
}

QString TRibbon::TabCaption(const TRibbonPage *page) const
{
    return m_tabs->tabText(m_pages->indexOf(const_cast<TRibbonPage *>(page)));
}

void TRibbon::SetActiveTab(TRibbonPage *page)
{
    const int index = m_pages->indexOf(page);
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
}

TRibbonPage *TRibbon::ActiveTab() const
{
    return Tab(m_tabs->currentIndex());
}
