/*
 * Builds the console window and carries a statement from the editor to the grid and the status
 * line. ExecuteStatement takes the text, runs it through TConsoleExecutor and keeps the outcome in
 * m_last; the model shows its rows and ShowStatus puts it into words. Because the outcome is kept,
 * Retranslate can write the status again in another language without running anything.
 */
#include "uConsoleWindow.h"

#include "uConsoleGridModel.h"
#include "uScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

// All widgets and the model are children of the window, directly or through the splitter, and are
// deleted with it.
TConsoleWindow::TConsoleWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_execute(new QPushButton(this))
    , m_hint(new QLabel(this))
    , m_editor(new QPlainTextEdit(this))
    , m_grid(new QTableView(this))
    , m_status(new QLabel(this))
    , m_model(new TConsoleGridModel(this))
{
    setObjectName(QStringLiteral("frmPelkConsole"));
    m_execute->setObjectName(QStringLiteral("btnExecute"));
    m_hint->setObjectName(QStringLiteral("lblHint"));
    m_editor->setObjectName(QStringLiteral("memSql"));
    m_grid->setObjectName(QStringLiteral("grdResult"));
    m_status->setObjectName(QStringLiteral("lblStatus"));

    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab types a tab in the editor and does not move to the next widget.
    m_editor->setTabChangesFocus(false);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_hint->setForegroundRole(QPalette::PlaceholderText);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for two lines is kept from the start, so a short message that wraps does not move the
    // grid.
    m_status->setMinimumHeight(m_status->fontMetrics().height() * 2);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *bar = new QHBoxLayout();
    bar->addWidget(m_execute);
    bar->addWidget(m_hint, 1);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    // Neither the editor nor the grid can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_editor);
    splitter->addWidget(m_grid);
    // Extra height is shared one part to the editor and two to the grid.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);

    // The action is in no menu; adding it to the window is what makes its shortcuts work, wherever
    // the focus is inside. Key_Return is the main key and Key_Enter the one on the keypad.
    auto *run = new QAction(this);
    run->setShortcuts(
        {QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    run->setShortcutContext(Qt::WindowShortcut);
    addAction(run);
    connect(run, &QAction::triggered, this, &TConsoleWindow::ExecuteStatement);
    connect(m_execute, &QPushButton::clicked, this, &TConsoleWindow::ExecuteStatement);

    ResizeWithinScreen(this, QSize(900, 620));
    m_editor->setFocus();
    // Comes last, as it writes texts into widgets that must exist by then.
    Retranslate();
}

TConsoleWindow::~TConsoleWindow() = default;

// Runs the statement on the calling thread, so the window does not respond until it returns.
void TConsoleWindow::ExecuteStatement()
{
    QString sql = m_editor->textCursor().selectedText();
    // A selection of blanks only counts as no selection.
    if (sql.trimmed().isEmpty())
        sql = m_editor->toPlainText();
    // A selection separates its lines with the paragraph separator.
    sql.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (sql.trimmed().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_last = TConsoleExecutor::Execute(m_handle, sql);
    QApplication::restoreOverrideCursor();
    m_executed = true;
    if (m_last.Ok)
        m_model->ShowResult(m_last);
    else
        m_model->Clear();
    if (m_last.Ok && m_last.HasRows) {
        // Fit the columns to their texts, but keep a long text from pushing the others out of sight.
        m_grid->resizeColumnsToContents();
        // A third of the visible width, but at least 160 pixels: in a grid 900 wide a column of
        // 500 is cut to 300, in one 300 wide the limit is 160.
        const int widest = qMax(160, m_grid->viewport()->width() / 3);
        for (int column = 0; column < m_model->columnCount(); ++column)
            m_grid->setColumnWidth(column, qMin(m_grid->columnWidth(column), widest));
    }
    ShowStatus();
}

void TConsoleWindow::FocusEditor()
{
    m_editor->setFocus(Qt::OtherFocusReason);
}

void TConsoleWindow::hideEvent(QHideEvent *event)
{
    // Closed, the console gives the keyboard back to the window that opened it, as a dialog does to its owner.
    if (!event->spontaneous() && windowHandle()) {
        // Spontaneous hides, such as minimizing, come from the window system and leave the focus
        // alone. The hide() that ShowInFrontOfOpener uses to change the modality passes through
        // here as well; the console is shown and activated again right after it.
        QWindow *opener = windowHandle()->transientParent();
        if (opener && opener->isVisible())
            opener->requestActivate();
    }
    QWidget::hideEvent(event);
}

void TConsoleWindow::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed, so an open console follows a
    // change of language by itself.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

void TConsoleWindow::Retranslate()
{
    setWindowTitle(tr("SQL console"));
    m_execute->setText(tr("Execute (F9)"));
    m_execute->setToolTip(tr("Runs the selected text, or the whole text when nothing is selected (F9, Ctrl+Enter)."));
    m_hint->setText(tr("One statement at a time; each runs in a transaction of its own."));
    m_editor->setPlaceholderText(tr("Type an SQL statement and press F9."));
    ShowStatus();
}

// Chooses the message from m_executed and m_last. The order of the tests matters: a result with
// rows leaves RowsAffected at -1 and must be recognised before it, and 0 affected rows is still a
// count, while -1 means there is none to show.
void TConsoleWindow::ShowStatus()
{
    QPalette palette = m_status->palette();
    // The colour is set back to the application's own first, or the red of an earlier error would
    // remain.
    palette.setColor(QPalette::WindowText, QPalette().color(QPalette::WindowText));
    if (!m_executed) {
        m_status->setText(tr("Ready."));
    } else if (!m_last.Ok) {
        palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
        m_status->setText(tr("Error: %1").arg(m_last.Error));
    } else if (m_last.HasRows) {
        QString text = tr("%n row(s).", nullptr, int(m_last.Rows.size()));
        if (m_last.Truncated)
            text = tr("Only the first %n row(s) are shown.", nullptr, int(m_last.Rows.size()));
        m_status->setText(text);
    } else if (m_last.RowsAffected >= 0) {
        m_status->setText(tr("%n row(s) affected.", nullptr, int(m_last.RowsAffected)));
    } else {
        m_status->setText(tr("Statement executed."));
    }
    m_status->setPalette(palette);
}
