/*
 * Edits the dates of a TItemDates through controls bound to it, so the dialog holds no dates of
 * its own. The constructor asks once whether there is a range, places the edits and buttons from
 * their size hints and then binds the edits that are in use; the destructor unbinds the same ones.
 * OK first makes the edits take over typed text, and both buttons end the modal run with a result
 * code.
 */
#include "frmDatesItem.h"

#include "cItemDates.h"
#include "uDateTimeEditEx.h"
#include "uHelpFunctions.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>

#include <memory>

namespace {

constexpr int Margin = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 8;
constexpr int EditHeight = 24;
constexpr int MinGroupWidth = 260;

} // namespace

// The dates pointer is used at once and must not be null. The answer of HasRange is kept so that
// the destructor unbinds exactly what was bound, even if the dates change in between. The parent
// is the owner's top-level window, not the control passed in.
TFormDatesItem::TFormDatesItem(QWidget *owner, TItemDates *dates)
    : QDialog(owner ? owner->window() : nullptr)
    , m_dates(dates)
    , m_rangeBound(dates->HasRange())
{
    setObjectName(QStringLiteral("FormDatesItem"));
    setWindowTitle(tr("Report date"));

    grpDateRange = new QGroupBox(tr(" Date range "), this);
    grpDateRange->setObjectName(QStringLiteral("grpDateRange"));
    using TKind = TDateTimeEditEx::TKind;
    deDate1 = new TDateTimeEditEx(m_rangeBound ? TKind::DateTime : TKind::Date, grpDateRange);
    deDate1->setObjectName(QStringLiteral("deDate1"));
    deDate2 = new TDateTimeEditEx(TKind::DateTime, grpDateRange);
    deDate2->setObjectName(QStringLiteral("deDate2"));
    // The second edit exists for a single day too, only hidden, so the pointer can be used in
    // either case.
    deDate2->setVisible(m_rangeBound);

    // With edits 150 wide, a single day needs 2 * 12 + 150 = 174 and gets the minimum of 260,
    // while a range needs 3 * 12 + 300 = 336.
    const int editWidth = qMax(150, deDate1->sizeHint().width() + 16);
    const int editTop = 26;
    deDate1->setGeometry(Margin, editTop, editWidth, EditHeight);
    deDate2->setGeometry(2 * Margin + editWidth, editTop, editWidth, EditHeight);
    // Wide enough for the caption in the title bar when there is one edit only.
    const int groupWidth = qMax(MinGroupWidth, (m_rangeBound ? 3 : 2) * Margin + (m_rangeBound ? 2 : 1) * editWidth);
    const int groupHeight = editTop + EditHeight + Margin;
    grpDateRange->setGeometry(Margin, Margin, groupWidth, groupHeight);

    actOk = new QAction(tr("Ok"), this);
    actCancel = new QAction(tr("Cancel"), this);
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(actCancel);
    connect(actOk, &QAction::triggered, this, &TFormDatesItem::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormDatesItem::actCancelExecute);
    btnOk = new QPushButton(actOk->text(), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    btnCancel = new QPushButton(actCancel->text(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);

    // Right-aligned under the group, each as wide as its caption needs.
    const int buttonTop = 2 * Margin + groupHeight;
    const int clientWidth = groupWidth + 2 * Margin;
    int right = clientWidth - Margin;
    // Placed from the right edge inwards, so Cancel comes first and OK ends up to its left. In a
    // window 284 wide with buttons of 75, Cancel starts at 197 and OK at 114.
    for (QPushButton *button : {btnCancel, btnOk}) {
        const int buttonWidth = qMax(ButtonWidth, button->sizeHint().width());
        button->setGeometry(right - buttonWidth, buttonTop, buttonWidth, ButtonHeight);
        right -= buttonWidth + ButtonGap;
    }
    setFixedSize(clientWidth, buttonTop + ButtonHeight + Margin);

    m_dates->BindControl(deDate1, QStringLiteral("ItemDate1"));
    if (m_rangeBound)
        m_dates->BindControl(deDate2, QStringLiteral("ItemDate2"));
    deDate1->setFocus();
}

TFormDatesItem::~TFormDatesItem()
{
    // The edits are child widgets and are deleted after this body, so the dates, which live on,
    // let go of them while they still exist.
    m_dates->UnbindControl(deDate1);
    if (m_rangeBound)
        m_dates->UnbindControl(deDate2);
}

int TFormDatesItem::Execute(QWidget *owner, TItemDates *dates)
{
    auto dialog = std::make_unique<TFormDatesItem>(owner, dates);
    return dialog->exec();
}

void TFormDatesItem::actOkExecute()
{
    // Leaving the edits takes over what is being typed; the dates object then holds it.
    THelpFunctions::SafeSetFocus(btnOk);
    // Text is parsed here even if the focus did not move. isVisibleTo leaves out the unused second
    // edit without asking whether the dialog itself is on screen.
    for (TDateTimeEditEx *edit : {deDate1, deDate2}) {
        if (edit->isVisibleTo(this))
            edit->interpretText();
    }
    done(ResultOk);
}

void TFormDatesItem::actCancelExecute()
{
    done(ResultCancel);
}

// Makes closing the window give 2 like the Cancel button, where QDialog would give 0.
void TFormDatesItem::reject()
{
    actCancelExecute();
}
