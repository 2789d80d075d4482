/*
 * Builds a modal window with a toolbar over a grid that shows the report manager's editable copy
 * of the templates. Delete and save first commit the open cell edit, then hand over to the
 * manager, whose result record comes back as a message or, after a failed save, also as a row to
 * focus. Refresh and a successful save mark the templates for reload before fetching the data
 * source again, then set the change marker. The edit copy belongs to the manager and not to the
 * window, so the destructor has to clear it.
 */
#include "frmReportTemplates.h"

#include "cItemUser.h"
#include "cManagerReports.h"
#include "cManagerUsers.h"
#include "frmAppMessages.h"
#include "uAccessCheck.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uManagementGrid.h"
#include "uMessageKeys.h"
#include "uScreenFit.h"
#include "uTypes.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int MaxTemplateNameLength = 50;

} // namespace

TFormReportTemplates::TFormReportTemplates(QWidget *owner, TItemObject *changeMarker)
    : QDialog(owner)
    , ChangeMarker(changeMarker)
{
    setObjectName(QStringLiteral("TFormReportTemplates"));
    setWindowTitle(tr("Report templates"));
    ResizeWithinScreen(this, QSize(700, 420));

    barTemplates = new QToolBar(tr("Templates"), this);
    barTemplates->setObjectName(QStringLiteral("barTemplates"));
    barTemplates->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    actClose = NewWindowAction(this, "actClose", tr("Close"), tr("Close window"));
    actTemplateRefresh = NewWindowAction(this, "actTemplateRefresh", tr("Refresh"), tr("Refresh list"));
    actTemplateDel = NewWindowAction(this, "actTemplateDel", tr("Delete"), tr("Delete template"));
    actTemplateSave = NewWindowAction(this, "actTemplateSave", tr("Save"), tr("Save changes"));
    barTemplates->addAction(actClose);
    barTemplates->addSeparator();
    barTemplates->addAction(actTemplateRefresh);
    barTemplates->addAction(actTemplateDel);
    barTemplates->addAction(actTemplateSave);
    connect(actClose, &QAction::triggered, this, &TFormReportTemplates::actCloseExecute);
    connect(actTemplateRefresh, &QAction::triggered, this, &TFormReportTemplates::actTemplateRefreshExecute);
    connect(actTemplateDel, &QAction::triggered, this, &TFormReportTemplates::actTemplateDelExecute);
    connect(actTemplateSave, &QAction::triggered, this, &TFormReportTemplates::actTemplateSaveExecute);

    gridTemplates = NewGridView("gridTemplates");
    gridTemplates->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barTemplates);
    layout->addWidget(gridTemplates);

    gridTemplates->SetNoDataText(strtxtNoData);
    gridTemplates->SetFilterInfoText(strtxtFiltering);
    // Each row's cells follow CanModify with the template's author under the reports right.
    gridTemplates->Proxy()->SetRight(RightReports);
    TakeDataSource();
    // Captions are matched by position, so their order must follow the column order of the data
    // source.
    TManagerReports::Instance()->TemplatesDataSource.SetColumnCaptions(
        {tr("ID"), tr("Name"), tr("Show in menu"), tr("Modification dates"), tr("Created by"), tr("Create date"),
         tr("Modified"), tr("Deleted")});
    gridTemplates->SetIdColumns({ReportTemplateColId, ReportTemplateColIsModified, ReportTemplateColIsDeleted});
    gridTemplates->setItemDelegateForColumn(ReportTemplateColName,
                                            new TTextDelegate(MaxTemplateNameLength, false, gridTemplates));
    gridTemplates->setItemDelegateForColumn(ReportTemplateColIsDefault, new TCheckDelegate(gridTemplates));
    gridTemplates->setItemDelegateForColumn(ReportTemplateColIsChangeable, new TCheckDelegate(gridTemplates));
    // Ids and names are copied once, and the lambda holds its own copy because the delegate calls
    // it long after the constructor has returned. Users changed while the window is open don't
    // appear here.
    TLookupList users;
    for (const TUser *user : TManagerUsers::Instance()->GetUsers())
        users.append({user->Id(), user->Name()});
    auto *authors = new TLookupDelegate(gridTemplates);
    authors->Entries = [users](const QModelIndex &) { return users; };
    gridTemplates->setItemDelegateForColumn(ReportTemplateColIdAuthor, authors);
    gridTemplates->FilterRow()->SetCheckColumn(ReportTemplateColIsDefault);
    gridTemplates->FilterRow()->SetCheckColumn(ReportTemplateColIsChangeable);

    // At view level or below, only closing and refreshing stay enabled; the cells are governed
    // separately by the proxy's right set above.
    if (TAccessCheck::RightLevel(RightReports) <= AccessViewLevel) {
        actTemplateDel->setEnabled(false);
        actTemplateSave->setEnabled(false);
    }
}

TFormReportTemplates::~TFormReportTemplates()
{
    // Runs while the grid still exists, since Qt deletes child widgets only after this body.
    TManagerReports::Instance()->ClearTemplatesEditCopy();
}

void TFormReportTemplates::Execute(QWidget *owner, TItemObject *changeMarker)
{
    // exec blocks until the window closes, so the marker's Tag is final when this returns.
    TFormReportTemplates form(owner, changeMarker);
    form.exec();
}

void TFormReportTemplates::TakeDataSource()
{
    gridTemplates->SetSourceModel(TManagerReports::Instance()->GetTemplatesDataSource());
}

void TFormReportTemplates::FocusGrid()
{
    // Clicking a toolbar button doesn't take the focus from an open cell editor, so the typed
    // value must be committed explicitly.
    gridTemplates->CommitEdit();
    gridTemplates->setFocus();
}

void TFormReportTemplates::actCloseExecute()
{
    reject();
}

void TFormReportTemplates::actTemplateRefreshExecute()
{
    gridTemplates->ClearFiltersAndSort();
    // Must precede TakeDataSource, which rereads the templates only when they are marked.
    TManagerReports::Instance()->TemplatesNeedReload = true;
    TakeDataSource();
    if (ChangeMarker)
        ChangeMarker->Tag = 1;
}

void TFormReportTemplates::actTemplateDelExecute()
{
    FocusGrid();
    TResultRec result;
    // Takes the source row, because sorting or filtering can make the displayed row number differ
    // from it.
    TManagerReports::Instance()->DeleteTemplate(gridTemplates->CurrentSourceRow(), result);
    if (!result.Ok && !result.Message.isEmpty())
        ShowErrorMessage(result.Message);
}

void TFormReportTemplates::actTemplateSaveExecute()
{
    FocusGrid();
    TManagerReports *reports = TManagerReports::Instance();
    TResultRec result;
    reports->SaveTemplates(result);
    if (result.Ok) {
        reports->TemplatesNeedReload = true;
        TakeDataSource();
        if (ChangeMarker)
            ChangeMarker->Tag = 1;
        return;
    }
    // A failed save does not reload, so the edits stay in the grid to be corrected.
    if (!result.Message.isEmpty())
        ShowWarningMessage(result.Message);
    // Code doubles as a row index into the edit copy: with 5 templates, 0 to 4 move the focus,
    // while -1 or 5 leave the current row.
    if (result.Code >= 0 && result.Code < reports->TemplatesEdit.Count())
        gridTemplates->FocusSourceRow(result.Code);
    gridTemplates->setFocus();
}
