/*
 * Gives windows their common handling of grids, rights, saving and closing, while callbacks such
 * as SaveStep, BindDataSources and IsDataModified supply the data side. SaveData takes over open
 * cell edits, runs SaveStep and then either points at the failed row or reloads the grids. Closing
 * asks QueryClose, which may save first and refuses when that save fails. Shown modally, the
 * window sits in a dialog that asks the same query.
 */
#include "uAncestorForMDIChild.h"

#include "frmAppMessages.h"
#include "uAccessCheck.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridModelBase.h"
#include "uGridView.h"
#include "uTypes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QVBoxLayout>

namespace {

// The dialog around a window shown modally: every way of closing it goes through the window's close query.
class TModalHost : public QDialog
{
public:
    TModalHost(TFormAncestorForMDIChild *form, QWidget *parent)
        : QDialog(parent)
        , m_form(form)
    {
        setObjectName(QStringLiteral("ModalHost"));
    }
    void done(int result) override
    {
        // Accepting, rejecting, Escape and the close button of a QDialog all lead to done, so
        // returning early here is enough to keep the dialog open.
        if (m_form && !m_form->QueryClose())
            return;
        QDialog::done(result);
    }

private:
    QPointer<TFormAncestorForMDIChild> m_form;
};

} // namespace

TFormAncestorForMDIChild::TFormAncestorForMDIChild(QWidget *owner, TFormStyle style)
    : TRibbonForm(owner, style)
{}

TFormAncestorForMDIChild::~TFormAncestorForMDIChild()
{
    // The derived part of the window is already destroyed at this point, so the callback must not
    // use it.
    if (DropEditCopy)
        DropEditCopy();
}

void TFormAncestorForMDIChild::CloseWithoutQuery()
{
    // QueryClose still commits open edits but then agrees without asking.
    m_askToSaveOnClose = false;
    if (m_modalHost)
        m_modalHost->done(m_modalResult);
    else
        close();
}

void TFormAncestorForMDIChild::AddGrid(TGridView *grid)
{
    if (!grid)
        return;
    m_grids << grid;
    // ApplyRights reaches the grids known when it runs; a grid added later gets the right here.
    grid->Proxy()->SetRight(m_right);
}

TGridView *TFormAncestorForMDIChild::MainGrid() const
{
    // The first grid added that still exists is the main one, so the order of the AddGrid calls
    // matters. The pointers turn null when a grid is deleted.
    for (const QPointer<TGridView> &grid : m_grids) {
        if (grid)
            return grid;
    }
    return nullptr;
}

QList<TGridView *> TFormAncestorForMDIChild::Grids() const
{
    QList<TGridView *> result;
    for (const QPointer<TGridView> &grid : m_grids) {
        if (grid)
            result << grid;
    }
    return result;
}

void TFormAncestorForMDIChild::RegisterAction(QAction *action, TActionRole role)
{
    if (action)
        m_actions.append({action, role});
}

void TFormAncestorForMDIChild::ApplyRights(int right)
{
    m_right = right;
    const bool canChange = TAccessCheck::RightLevel(right) > AccessViewLevel;
    for (const auto &entry : std::as_const(m_actions)) {
        // Actions are only switched off here, so one that is disabled for another reason is not
        // enabled by having the right.
        if (entry.first && !canChange)
            entry.first->setEnabled(false);
    }
    for (TGridView *grid : Grids())
        grid->Proxy()->SetRight(right);
}

QAction *TFormAncestorForMDIChild::SaveAction() const
{
    for (const auto &entry : m_actions) {
        if (entry.first && entry.second == ActionSave)
            return entry.first;
    }
    return nullptr;
}

void TFormAncestorForMDIChild::ShowFailure(const TResultRec &result, bool errorBox) const
{
    if (result.Message.isEmpty())
        return;
    if (errorBox)
        ShowErrorMessage(result.Message);
    else
        ShowWarningMessage(result.Message);
}

void TFormAncestorForMDIChild::CommitEdits()
{
    for (TGridView *grid : Grids())
        grid->CommitEdit();
}

bool TFormAncestorForMDIChild::SaveData(bool showNotice)
{
    // A value still in an open cell editor would otherwise be missing from the save.
    CommitEdits();
    TResultRec result;
    if (SaveStep)
        SaveStep(result);
    else
        result.Ok = true;
    if (!result.Ok) {
        ShowFailure(result, false);
        if (TGridView *grid = MainGrid(); grid && FocusFailedSaveRow) {
            const QAbstractItemModel *source = grid->SourceModel();
            // With 3 rows, Code 2 moves to the last row, while -1 or 3 leaves the current row
            // alone.
            if (source && result.Code >= 0 && result.Code < source->rowCount())
                grid->FocusSourceRow(result.Code);
            grid->setFocus();
        }
        return false;
    }
    if (showNotice && !result.Notice.isEmpty())
        ShowInfoMessage(result.Notice);
    ReloadGrids();
    return true;
}

void TFormAncestorForMDIChild::RefreshGrids()
{
    for (TGridView *grid : Grids()) {
        grid->CommitEdit();
        grid->ClearFiltersAndSort();
    }
    ReloadGrids();
}

void TFormAncestorForMDIChild::ReloadGrids()
{
    if (SetDataChanged)
        SetDataChanged();
    if (BindDataSources)
        BindDataSources();
    for (TGridView *grid : Grids()) {
        if (auto *source = qobject_cast<TGridModelBase *>(grid->SourceModel()))
            source->DataChanged();
    }
}

bool TFormAncestorForMDIChild::ReloadWhenNamed(const QString &className, bool changed)
{
    // metaObject is virtual, so the name compared is that of the derived window, provided its
    // class has Q_OBJECT.
    if (!changed || className != QLatin1String(metaObject()->className()))
        return false;
    if (BindDataSources)
        BindDataSources();
    for (TGridView *grid : Grids()) {
        if (auto *source = qobject_cast<TGridModelBase *>(grid->SourceModel()))
            source->DataChanged();
    }
    return true;
}

bool TFormAncestorForMDIChild::AddRow(TGridView *grid, const std::function<void(TResultRec &)> &add, bool errorBox)
{
    if (grid) {
        grid->CommitEdit();
        grid->setFocus();
    }
    TResultRec result;
    if (add)
        add(result);
    if (!result.Ok) {
        ShowFailure(result, errorBox);
        return false;
    }
    if (grid)
        grid->FocusSourceRow(result.Code);
    return true;
}

bool TFormAncestorForMDIChild::DeleteRow(TGridView *grid, const std::function<void(int, TResultRec &)> &remove,
                                         bool errorBox)
{
    // Stays -1 without a grid, so the callback has to cope with a row out of range, as
    // TManagerUsers::DeleteUser does.
    int row = -1;
    if (grid) {
        grid->CommitEdit();
        grid->setFocus();
        row = grid->CurrentSourceRow();
    }
    TResultRec result;
    if (remove)
        remove(row, result);
    if (!result.Ok) {
        ShowFailure(result, errorBox);
        return false;
    }
    return true;
}

bool TFormAncestorForMDIChild::QueryClose()
{
    CommitEdits();
    if (TGridView *grid = MainGrid())
        grid->setFocus();
    if (!m_askToSaveOnClose)
        return true;
    const QAction *save = SaveAction();
    // A disabled save action, as ApplyRights leaves it without the right to change, means that no
    // question is asked: the answer could not be carried out.
    if (!save || !save->isEnabled() || !IsDataModified || !IsDataModified())
        return true;
    // Answering no lets the window close and gives up the changes; after yes, a failed save keeps
    // it open.
    if (!AskQuestion(strtxtModyficationQuestion))
        return true;
    return SaveData(false);
}

int TFormAncestorForMDIChild::ShowModal(QWidget *parent)
{
    TModalHost host(this, parent ? parent : QApplication::activeWindow());
    host.setWindowTitle(windowTitle());
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    const QSize formSize = size();
    setParent(&host, Qt::Widget);
    layout->addWidget(this);
    host.resize(formSize);
    // Set just while the dialog runs; closeEvent and CloseWithoutQuery use it to tell whether to
    // close the dialog or the window itself.
    m_modalHost = &host;
    const int result = host.exec();
    m_modalHost = nullptr;
    layout->removeWidget(this);
    // The dialog lives on the stack and deletes its children when it goes, so the window has to
    // leave it before this method returns.
    setParent(nullptr);
    hide();
    // Deletion waits for the event loop, because this method and its caller are still running on
    // the object; the caller can read results from the window right after the call but must not
    // keep it.
    deleteLater();
    return result;
}

void TFormAncestorForMDIChild::closeEvent(QCloseEvent *event)
{
    if (m_modalHost) {
        // Inside the dialog the dialog closes; it asks the close query itself.
        event->ignore();
        m_modalHost->reject();
        return;
    }
    if (!QueryClose()) {
        event->ignore();
        return;
    }
    TRibbonForm::closeEvent(event);
}
