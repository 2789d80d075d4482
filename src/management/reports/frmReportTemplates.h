#pragma once

#include <QDialog>

class QAction;
class QToolBar;
class TGridView;
class TItemObject;

// The saved report templates: their names and the two flags are edited, templates deleted and the changes saved,
// over the report manager's working copy. The change marker's Tag becomes 1 after every save and every refresh, so
// that the main window rebuilds its bar of defined reports once the window has closed. Unsaved changes are dropped
// on closing.
class TFormReportTemplates : public QDialog
{
    Q_OBJECT
public:
    // The marker is the main window's and must outlive the window.
    TFormReportTemplates(QWidget *owner, TItemObject *changeMarker);
    ~TFormReportTemplates() override;

    // Shows the window modally and frees it when it closes.
    static void Execute(QWidget *owner, TItemObject *changeMarker);

    QToolBar *barTemplates;
    TGridView *gridTemplates;
    QAction *actClose;
    QAction *actTemplateRefresh;
    QAction *actTemplateDel;
    QAction *actTemplateSave;
    TItemObject *ChangeMarker;

public slots:
    void actCloseExecute();
    void actTemplateRefreshExecute();
    void actTemplateDelExecute();
    void actTemplateSaveExecute();
    // Moves the focus to the grid, which writes a pending cell edit.
    void FocusGrid();

private:
    // The working copy, read again when the templates are marked for reload.
    void TakeDataSource();
};
