#pragma once

#include "uRibbonForm.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QDialog;
class TGridView;
struct TResultRec;

// The base of the management list windows (MDI children) and of the editors shown modally that follow the same
// conventions. A descendant reaches its manager through the step functions below, so managers of any library fit;
// the base runs the shared save, refresh, add and delete steps, the close query and the rights.
//
// Each descendant exists once: a static Instance() of its own creates it on first use (its constructors are
// private, so nothing else can) and keeps it in a QPointer, so the next Instance() after the window was freed builds
// a fresh one. The same window opens as an MDI child (shown; it goes into the main window's frame) or modally
// (ShowModal: inside a dialog run with exec(), same close query, no resize rule); either way closing frees it and
// the destructor runs DropEditCopy.
class TFormAncestorForMDIChild : public TRibbonForm
{
    Q_OBJECT
public:
    // The actions that view-only users may not run.
    enum TActionRole
    {
        ActionAdd,
        ActionDelete,
        ActionSave,
    };

    ~TFormAncestorForMDIChild() override;

    bool AskToSaveOnClose() const { return m_askToSaveOnClose; }
    void SetAskToSaveOnClose(bool value) { m_askToSaveOnClose = value; }
    // Closes without asking to save; unsaved changes are dropped.
    void CloseWithoutQuery();
    // The refresh broadcast: reload only when className is this window's own class name (metaObject()->className(),
    // so every descendant declares Q_OBJECT) and the window's manager marks its data as changed (ReloadWhenNamed).
    virtual void RefreshData(const QString &className) = 0;

    // The window's calls into its manager. Save writes the edit copy (a window with two lists saves them in its
    // order and stops at the first failure); IsDataModified reports unsaved changes; SetDataChanged sets the
    // manager's reload flag; BindDataSources asks the manager for the sources again and gives them to the grids;
    // DropEditCopy frees the edit copy when the window goes away. An unset step does nothing (IsDataModified false).
    std::function<void(TResultRec &)> SaveStep;
    std::function<bool()> IsDataModified;
    std::function<void()> SetDataChanged;
    std::function<void()> BindDataSources;
    std::function<void()> DropEditCopy;

    // The window's grids; the first one added is the main grid, which takes the focus before closing and after a
    // failed save.
    void AddGrid(TGridView *grid);
    TGridView *MainGrid() const;
    QList<TGridView *> Grids() const;
    // Actions that view-only users may not run.
    void RegisterAction(QAction *action, TActionRole role);
    // Reads the user's level of the right: at view level (8) or below the registered add, delete and save actions
    // are disabled; the grids guard each row's cells by the right (CanModify with the row's author).
    void ApplyRights(int right);
    int Right() const { return m_right; }
    // The registered save action; null without one.
    QAction *SaveAction() const;

    // The cell being edited in any of the window's grids is written into its source; a window with editors besides
    // its grids extends it.
    void CommitEdits() override;

    // Whether a failed save focuses the main grid's row named by the result's Code (true unless set).
    bool FocusFailedSaveRow = true;

    // The save step of the save action and the close query: the open cell editors committed (CommitEdits), then
    // SaveStep; on success the Notice (when asked for and not
    // empty), the changed flag set, and true; on failure the Message as a warning, the failed row focused (when the
    // window asks for it and the row is in the main grid) and false. After a success the sources are bound again.
    bool SaveData(bool showNotice);
    // The refresh action: every grid loses its filters and sort, the changed flag is set and the sources are bound
    // again; unsaved edits are lost without a question.
    void RefreshGrids();
    // RefreshData's rule: reloads (sources bound again) only when className is this window's class name and changed
    // is set; whether it reloaded.
    bool ReloadWhenNamed(const QString &className, bool changed);
    // The add and delete actions on a grid: the cell being edited is committed, then the manager's step runs; after
    // an add the new row (Code) is focused. A failure shows its Message as a warning (or as an error with
    // errorBox). Whether the step succeeded.
    bool AddRow(TGridView *grid, const std::function<void(TResultRec &)> &add, bool errorBox = false);
    bool DeleteRow(TGridView *grid, const std::function<void(int row, TResultRec &)> &remove, bool errorBox = false);

    // The close query: every grid's cell being edited is committed and the main grid takes the focus; then, when
    // AskToSaveOnClose is set, the save action is enabled and the data is modified, the user is asked to save. Yes
    // saves (without the notice) and refuses the close when that fails; No closes and drops the changes.
    bool QueryClose();

    // Opens the window modally inside a dialog and returns the dialog's result; the window is freed afterwards.
    int ShowModal(QWidget *parent = nullptr);
    bool IsShownModally() const { return !m_modalHost.isNull(); }
    // The result that a modal window closes with (QDialog::Rejected unless set).
    void SetModalResult(int result) { m_modalResult = result; }
    int ModalResult() const { return m_modalResult; }

protected:
    explicit TFormAncestorForMDIChild(QWidget *owner = nullptr, TFormStyle style = MDIChild);

    void closeEvent(QCloseEvent *event) override;

private:
    // The data marked changed, the sources bound again and every grid told (after a save or a refresh).
    void ReloadGrids();
    void ShowFailure(const TResultRec &result, bool errorBox) const;

    bool m_askToSaveOnClose = true;
    int m_right = 0;
    QList<QPointer<TGridView>> m_grids;
    QList<QPair<QPointer<QAction>, TActionRole>> m_actions;
    QPointer<QDialog> m_modalHost;
    int m_modalResult = 0;
};
