/*
 * Runs the modal settings dialog: a tree selects one of six pages, and the controls work on edit
 * copies held by the settings, scales, licence and camera managers. The constructor borrows those
 * copies, builds the pages and binds the controls; OK writes scales, licences, cameras and
 * settings in that order and stops at a failure of the first three. Without a database connection
 * only the database page can be reached, and without full rights the dialog turns read-only. The
 * destructor takes the pages and bindings down before it clears the copies, because they point
 * into them. The tools at the end work on the database directly or start another program.
 */
#include "frmSettings.h"

#include "uActionButton.h"
#include "uPanelScroll.h"
#include "ui_frmSettings.h"

#include "cItemCamera.h"
#include "cItemInputForm.h"
#include "cItemLicence.h"
#include "cItemScale.h"
#include "cItemSettings.h"
#include "cManagerCamera.h"
#include "cManagerDLL.h"
#include "cManagerLanguages.h"
#include "cManagerLicence.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmInputText.h"
#include "frmOneCameraSettings.h"
#include "frmOneLicenceSettings.h"
#include "frmOneScaleSettings.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uMessageKeys.h"
#include "uSaveFileDialog.h"
#include "uScreenFit.h"
#include "uServiceCodes.h"
#include "uTypes.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QWheelEvent>

#include <climits>
#include <cmath>

namespace {

// The dialog deletes itself on closing, and the QPointer then becomes null, so Instance() can tell
// a live dialog from a finished one.
QPointer<TFormSettings> g_instance;
TSettingsDialogEnvironment g_environment;

// The archiving tool, relative to the program folder.
const QString ArchivingTool = QStringLiteral("bolmira/Bolmira");

// Enter never clicks a button of the dialog or of its pages: none is a default button, not even while focused.
void NoDefaultButtons(QWidget *widget)
{
    // Finds nested buttons too, but only those existing at the time of the call. That is why
    // AddScalePage repeats it for a page added later.
    for (QPushButton *button : widget->findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

// Stores the item's id as user data, so a choice is known by id and not by position. Signals are
// blocked because clearing and filling would otherwise look like a change of selection.
void FillCombo(QComboBox *combo, const TObjectList<TItemDBBase> &list)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const TItemDBBase *item : list)
        combo->addItem(item->Name(), item->Id());
}

// The owner becomes the Qt parent and deletes the action; the object name makes it findable.
QAction *MakeAction(QObject *owner, const char *name, const QString &text)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// A new dialog takes the currently active window as its parent, so it opens modally above whatever
// the user was working in.
TFormSettings *TFormSettings::Instance()
{
    if (!g_instance)
        g_instance = new TFormSettings(QApplication::activeWindow());
    return g_instance;
}

// The two outputs are independent. If the scales are saved, the licences then fail and the user
// cancels, the method returns false while *scalesSaved is true, so the caller still learns that
// the scales changed. The pointer may be null.
bool TFormSettings::Execute(bool *scalesSaved)
{
    if (scalesSaved)
        *scalesSaved = false;
    TFormSettings *dialog = Instance();
    dialog->m_scalesSavedOut = scalesSaved;
    // The dialog has deleted itself by the time exec returns, so only the returned code may be
    // used here, not the dialog.
    return dialog->exec() == Accepted;
}

// Takes effect for dialogs created afterwards; one that exists already keeps the copy it made in
// its constructor.
void TFormSettings::SetEnvironment(const TSettingsDialogEnvironment &environment)
{
    g_environment = environment;
}

TFormSettings::TFormSettings(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormSettings>())
    , m_environment(g_environment)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormSettings"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Each hook left empty gets its default on its own, so a caller can replace just one of them.
    if (!m_environment.InputText)
        m_environment.InputText = &TFormInputText::Execute;
    if (!m_environment.SaveFileName) {
        m_environment.SaveFileName = [](QWidget *owner, const QString &title, const QString &filter) {
            // Qt's combined filter text is cut into entries: "SQL (*.sql);;TEXT (*.txt)" becomes
            // two filters.
            return ChooseSaveFileName(owner, TFileKind::DatabaseStructure, title, filter.split(QStringLiteral(";;")));
        };
    }
    if (m_environment.ProgramFolder.isEmpty())
        m_environment.ProgramFolder = QCoreApplication::applicationDirPath();
    if (!m_environment.StartDetached) {
        m_environment.StartDetached = [](const QString &program, const QStringList &arguments, const QString &folder) {
            return THelpFunctions::StartProgram(program, arguments, folder);
        };
    }

    actOk = MakeAction(this, "actOk", tr("OK"));
    actCancel = MakeAction(this, "actCancel", tr("Cancel"));
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // A shortcut works only while its action belongs to a widget, and the link to the Cancel
    // button is separate from that, so the action is added to the dialog itself.
    addAction(actCancel);
    actDbTestConnection = MakeAction(this, "actDbTestConnection", tr("Test connection"));
    actScalesAdd = MakeAction(this, "actScalesAdd", tr("Add scale"));
    actScalesDel = MakeAction(this, "actScalesDel", tr("Delete scale"));
    actLicenceAdd = MakeAction(this, "actLicenceAdd", tr("Add licence"));
    actSqlConsole = MakeAction(this, "actSqlConsole", tr("SQL console"));
    actBolmira = MakeAction(this, "actBolmira", tr("Archiving tool"));
    actWeightNbrRefresh = MakeAction(this, "actWeightNbrRefresh", tr("Refresh"));
    actWeightNbrUpdate = MakeAction(this, "actWeightNbrUpdate", tr("Set"));
    connect(actOk, &QAction::triggered, this, &TFormSettings::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormSettings::actCancelExecute);
    connect(actDbTestConnection, &QAction::triggered, this, &TFormSettings::actDbTestConnectionExecute);
    connect(actScalesAdd, &QAction::triggered, this, &TFormSettings::actScalesAddExecute);
    connect(actScalesDel, &QAction::triggered, this, &TFormSettings::actScalesDelExecute);
    connect(actLicenceAdd, &QAction::triggered, this, &TFormSettings::actLicenceAddExecute);
    connect(actSqlConsole, &QAction::triggered, this, &TFormSettings::actSqlConsoleExecute);
    connect(actBolmira, &QAction::triggered, this, &TFormSettings::actBolmiraExecute);
    connect(actWeightNbrRefresh, &QAction::triggered, this, &TFormSettings::actWeightNbrRefreshExecute);
    connect(actWeightNbrUpdate, &QAction::triggered, this, &TFormSettings::actWeightNbrUpdateExecute);
    LinkButtonToAction(ui->btnOk, actOk);
    LinkButtonToAction(ui->btnCancel, actCancel);
    LinkButtonToAction(ui->btnDbTestConnection, actDbTestConnection);
    LinkButtonToAction(ui->btnSqlConsole, actSqlConsole);
    LinkButtonToAction(ui->btnBolmira, actBolmira);
    LinkButtonToAction(ui->btnWeightNbrRefresh, actWeightNbrRefresh);
    LinkButtonToAction(ui->btnWeightNbrUpdate, actWeightNbrUpdate);

    barScales = new QToolBar(ui->tsScales);
    barScales->setObjectName(QStringLiteral("barScales"));
    barScales->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barScales->addAction(actScalesAdd);
    barScales->addAction(actScalesDel);
    ui->layoutScalesPage->insertWidget(0, barScales);
    bmbLicence = new QToolBar(ui->tsLicence);
    bmbLicence->setObjectName(QStringLiteral("bmbLicence"));
    bmbLicence->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bmbLicence->addAction(actLicenceAdd);
    ui->layoutLicencePage->insertWidget(0, bmbLicence);
    ui->layoutLicenceFrames->setAlignment(Qt::AlignTop);
    // Wheel events arrive at the scroll area's viewport, not at the area itself, so the filter has
    // to sit there.
    ui->scrollBoxLicence->viewport()->installEventFilter(this);

    // Zero can be shown, but actWeightNbrUpdateExecute refuses it.
    ui->seWeightNbr->setRange(0, INT_MAX);
    for (QLineEdit *edit : {ui->edtDbSerwer, ui->edtDbPath, ui->edtDbUser, ui->edtDbPassword})
        edit->installEventFilter(this);

    // 1. The edit lists of the scales, licensee records and cameras.
    m_connected = TConnectionFb::AccessInstance(TConnectionFb::RequestGet) && TConnectionFb::Instance()->IsOpen();
    TManagerScales *scales = TManagerScales::Instance();
    if (m_connected)
        scales->GetScales();
    // These three pointers only borrow lists that belong to the managers. They hold until the
    // destructor clears the copies, so nothing here may delete the lists.
    m_scales = &scales->GetEditCopies();
    m_licences = &TManagerLicence::Instance()->GetEditList();
    m_cameras = &TManagerCamera::Instance()->GetEditCopies();

    // 2. The tree.
    BuildTree();

    // 3. to 6. The settings' edit copy and its controls.
    BindSettings();

    // 7. The pages that need the database, and the rights.
    if (m_connected) {
        ui->lblDbCharset->setText(TManagerSettings::Instance()->EditSettings->DbCharSet());
        BuildScalePages();
        BuildLicenceFrames();
        BuildCameraPages();
        // Checked after the pages are built, because SetReadOnly also has to reach the scale pages
        // that already exist.
        if (TAccessCheck::RightLevel(RightSettings) < AccessFullLevel) {
            SetReadOnly();
            ShowWarningMessage(strtxtFormSettings007);
        }
    } else {
        RestrictToDatabasePage();
    }

    // 8. The language is chosen at the first start only.
    ui->cmbBoxMainLanguage->setEnabled(false);

    // 9. The database tools.
    actSqlConsole->setEnabled(m_connected);
    actWeightNbrRefresh->setEnabled(m_connected);
    // Enabled state is set anew here, after SetReadOnly may have switched the action off, so the
    // read-only condition has to be repeated. Reading the number stays possible without the right
    // to change it.
    actWeightNbrUpdate->setEnabled(m_connected && !m_readOnly);
    // Fills the number field at opening through the same path as the button.
    if (actWeightNbrRefresh->isEnabled())
        actWeightNbrRefresh->trigger();

    NoDefaultButtons(this);
    // Connected only after the tree has been built and restricted, so clearing and filling it does
    // not switch pages.
    connect(ui->tvSettings, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { TreeSelectionChanged(current); });
    // The clicked signal comes from the user's click and not from setChecked, so BindSettings can
    // preset the buttons without running the mode change; it calls ApplyDatabaseMode itself.
    connect(ui->rbDbLocal, &QRadioButton::clicked, this, &TFormSettings::ApplyDatabaseMode);
    connect(ui->rbDbRemote, &QRadioButton::clicked, this, &TFormSettings::ApplyDatabaseMode);
    connect(ui->cmbCameraWindowSize, &QComboBox::activated, this, &TFormSettings::CameraWindowSizeActivated);

    // 10. The pages scroll where the screen is too small for the widest of them; the dialog opens as large as they
    // ask within the screen.
    const QSize wanted = size().expandedTo(minimumSizeHint());
    auto *pages = new QScrollArea(this);
    pages->setObjectName(QStringLiteral("scrollPages"));
    pages->setWidgetResizable(true);
    pages->setFrameShape(QFrame::NoFrame);
    // replaceWidget hands back the layout item of the replaced widget, and the caller has to
    // delete it. The pages widget itself survives and passes to the scroll area on the next line.
    delete ui->layoutBody->replaceWidget(ui->pgMain, pages);
    pages->setWidget(ui->pgMain);
    ResizeWithinScreen(this, wanted);
}

TFormSettings::~TFormSettings()
{
    // The pages bind to the managers' copies: they go first, then the dialog's own bindings, then the copies.
    for (TFormOneScaleSettings *page : std::as_const(m_scalePages))
        delete page;
    m_scalePages.clear();
    qDeleteAll(m_cameraPages);
    m_cameraPages.clear();
    qDeleteAll(m_licenceFrames);
    m_licenceFrames.clear();
    TItemSettings *edit = TManagerSettings::Instance()->EditSettings;
    // The edit settings outlive the dialog, so each control is unbound while it still exists;
    // otherwise they would keep pointers to deleted widgets.
    for (QWidget *control : std::as_const(m_bound))
        edit->UnbindControl(control);
    TManagerLicence::Instance()->ClearEditList();
    TManagerScales::Instance()->ClearEditCopies();
    TManagerCamera::Instance()->ClearEditCopies();
}

// ---------------------------------------------------------------------------------------------------------------
// Building

void TFormSettings::BuildTree()
{
    const std::pair<QString, int> nodes[] = {
        {strtxtFormSettings008, ImageGeneral}, {strtxtFormSettings009, ImageDatabase},
        {strtxtFormSettings010, ImageScales},  {strtxtFormSettings011, ImageLicence},
        {strtxtFormSettings015, ImageCameras}, {strtxtFormSettings023, ImageSeries},
    };
    ui->tvSettings->clear();
    for (const auto &[text, image] : nodes) {
        auto *item = new QTreeWidgetItem(ui->tvSettings, QStringList{text});
        // The image number doubles as the page key: ShowPage and TreeSelectionChanged identify a
        // node by it and not by its position or translated text.
        item->setData(0, Qt::UserRole, image);
    }
    ShowPage(ImageDatabase);
}

// Besides binding, it notes the control, since the destructor can release only what is in that
// list. A control bound without this method would stay bound after its deletion.
void TFormSettings::Bind(QWidget *control, const char *property)
{
    TManagerSettings::Instance()->EditSettings->BindControl(control, QLatin1String(property));
    m_bound << control;
}

// Works group by group: fill the combo boxes, bind the controls, then clear the group's modified
// flag. Initialising a control can look like an edit, so clearing the flag earlier could leave
// unchanged settings marked as modified.
void TFormSettings::BindSettings()
{
    TManagerSettings *manager = TManagerSettings::Instance();
    // Has to come before the first Bind, so that the controls start from the current settings and
    // not from leftovers of an earlier dialog.
    manager->PrepareEditCopy();
    TItemSettings *edit = manager->EditSettings;

    Bind(ui->edtDbSerwer, "DbServer");
    Bind(ui->edtDbPath, "DbPath");
    Bind(ui->edtDbUser, "DbUser");
    Bind(ui->edtDbPassword, "DbPassword");
    (edit->DbIsLocal() ? ui->rbDbLocal : ui->rbDbRemote)->setChecked(true);
    // Presetting a radio button emits no clicked signal, so the fields are switched by hand. This
    // also writes the mode into the edit copy, hence the flag is cleared only afterwards.
    ApplyDatabaseMode();
    edit->SetDbIsModified(false);

    Bind(ui->chBoxMainFullScreen, "IsFullScreen");
    // Filled before binding, so that the entry with the bound id can be found and selected.
    FillCombo(ui->cmbMainExportSeparator, manager->ExportSeparators);
    Bind(ui->cmbMainExportSeparator, "IdExportSeparator");
    FillCombo(ui->cmbBoxMainLanguage, TManagerLanguages::Instance()->Languages);
    Bind(ui->cmbBoxMainLanguage, "IdLanguage");
    Bind(ui->chbAppClosePassword, "IsPassw2CloseApp");
    Bind(ui->chbAppMinPassword, "IsPassw2MinApp");
    edit->SetGeneralIsModified(false);

    Bind(ui->seCameraWindowWidth, "CameraWindowWidth");
    Bind(ui->seCameraWindowHeight, "CameraWindowHeight");
    Bind(ui->rbCameraWindowSymetric, "CameraWindowModeSymetric");
    Bind(ui->rbCameraWindowVertically, "CameraWindowModeVertically");
    Bind(ui->rbCameraWindowHorizontally, "CameraWindowModeHorizontally");
    Bind(ui->chbCameraMultiplexInput, "CameraMultiplex");
    edit->SetCameraIsModified(false);
    {
        const QSignalBlocker blocker(ui->cmbCameraWindowSize);
        ui->cmbCameraWindowSize->clear();
        for (const TItemDBBase *size : manager->VideoSizes)
            ui->cmbCameraWindowSize->addItem(size->Name());
        // This combo box is a picker of preset sizes and not a bound setting, so it starts with no
        // entry chosen; the width and height fields show the actual values.
        ui->cmbCameraWindowSize->setCurrentIndex(-1);
    }

    FillCombo(ui->cmbSeriesNumFormat, manager->SeriesNumberFormats);
    Bind(ui->cmbSeriesNumFormat, "IdSeriesFormatNum");
    Bind(ui->chbSeriesPrintAuto, "IsSeriesAutoPrint");
}

// Keyed by the scale's address, so a page can be found from its list entry even when the scale has
// no final id yet. The read-only state is passed on at creation because SetReadOnly reaches only
// pages present when it runs.
void TFormSettings::AddScalePage(TScale *scale, const QString &caption, const QString &hint)
{
    auto *page = new TFormOneScaleSettings(scale);
    page->SetReadOnly(m_readOnly);
    NoDefaultButtons(page);
    const int index = ui->pcScales->addTab(page, caption);
    ui->pcScales->setTabToolTip(index, hint);
    m_scalePages.insert(scale, page);
}

void TFormSettings::BuildScalePages()
{
    for (TScale *scale : *m_scales)
        AddScalePage(scale, scale->Name(), scale->Description());
}

void TFormSettings::BuildCameraPages()
{
    for (TCamera *camera : *m_cameras) {
        auto *page = new TFormOneCameraSettings(this, camera);
        // The pages are kept in a list of their own so that the destructor can delete them before
        // the camera copies they work on are cleared.
        m_cameraPages << page;
        const QString caption = FormatMessage(strtxtFormSettings016, camera->Id());
        const int index = ui->pcCameraList->addTab(page, caption);
        ui->pcCameraList->setTabToolTip(index, caption);
    }
    if (ui->pcCameraList->count() > 0)
        ui->pcCameraList->setCurrentIndex(0);
}

void TFormSettings::BuildLicenceFrames()
{
    // Frees what the scroll box holds, from the last to the first.
    while (!m_licenceFrames.isEmpty())
        delete m_licenceFrames.takeLast();
    for (int i = 0; i < m_licences->Count(); ++i) {
        TLicence *licence = m_licences->At(i);
        // The name is a running number from position, not a stored one: index 0 becomes number 1.
        // It is renewed at each rebuild, deleted records included, since they stay in the list.
        licence->SetLicenceName(FormatMessage(strtxtFormSettings006, i + 1));
        auto *frame = new TFormOneLicenceSettings(ui->scrollBoxLicenceContents, licence);
        frame->setObjectName(QStringLiteral("FormOneLicenceSettings%1").arg(i + 1));
        // Deleted red, the active one light blue, the others as they are.
        QColor colour;
        // Deleted is tested first, so a record that is both deleted and active shows red. With
        // neither state the colour stays invalid and the palette is not touched.
        if (licence->IsDeleted())
            colour = QColor(0xFF, 0x00, 0x00);
        else if (licence->IsActive())
            colour = QColor(0xA6, 0xCA, 0xF0);
        if (colour.isValid()) {
            QPalette palette = frame->gbLicence->palette();
            palette.setColor(QPalette::Window, colour);
            frame->gbLicence->setPalette(palette);
            // A child widget does not paint its own background by default, so without this the
            // palette colour would not be seen.
            frame->gbLicence->setAutoFillBackground(true);
        }
        // A frame that deleted or activated its record is still inside its own signal: the rebuild waits.
        connect(frame, &TFormOneLicenceSettings::OnLicenceChanged, this, &TFormSettings::BuildLicenceFrames,
                Qt::QueuedConnection);
        connect(frame, &TFormOneLicenceSettings::OnClick, this,
                [](TFormOneLicenceSettings *sender) { sender->setFocus(); });
        ui->layoutLicenceFrames->addWidget(frame);
        frame->show();
        m_licenceFrames << frame;
    }
}

// Blocks the changing actions and the scale pages, while Cancel, the console and the refresh of
// the weighing number are left as they are. The flag is kept because ApplyDatabaseMode and the
// constructor consult it when they enable actions later.
void TFormSettings::SetReadOnly()
{
    m_readOnly = true;
    for (QAction *action : {actOk, actDbTestConnection, actScalesAdd, actScalesDel, actLicenceAdd, actWeightNbrUpdate})
        action->setEnabled(false);
    for (TFormOneScaleSettings *page : std::as_const(m_scalePages))
        page->SetReadOnly(true);
}

void TFormSettings::RestrictToDatabasePage()
{
    QTreeWidget *tree = ui->tvSettings;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        // The other nodes lose both flags, enabled and selectable, so neither mouse nor keyboard
        // can reach their pages, which were not built without a connection.
        if (item->data(0, Qt::UserRole).toInt() != ImageDatabase)
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        else
            tree->setCurrentItem(item);
    }
    ui->lblDbCharset->clear();
    for (QAction *action : barScales->actions())
        action->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Navigation and the unbound controls

void TFormSettings::ShowPage(int imageIndex)
{
    QWidget *page = nullptr;
    switch (imageIndex) {
    case ImageDatabase:
        page = ui->tsDbServer;
        break;
    case ImageScales:
        page = ui->tsScales;
        break;
    case ImageGeneral:
        page = ui->tsMain;
        break;
    case ImageLicence:
        page = ui->tsLicence;
        break;
    case ImageCameras:
        page = ui->tsCameras;
        break;
    case ImageSeries:
        page = ui->tsSeries;
        break;
    default:
        // An unknown key leaves the current page and the tree selection as they are.
        return;
    }
    ui->pgMain->setCurrentWidget(page);
    QTreeWidget *tree = ui->tvSettings;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        // Brings the tree in line when the page was opened from code, for instance after a failed
        // scale save. Disabled nodes are not selected, and the signals are blocked because the
        // selection change would call this method again.
        if (item->data(0, Qt::UserRole).toInt() == imageIndex && tree->currentItem() != item &&
            (item->flags() & Qt::ItemIsEnabled)) {
            const QSignalBlocker blocker(tree);
            tree->setCurrentItem(item);
        }
    }
}

// Qt passes null when no item is current, for example after the tree is cleared.
void TFormSettings::TreeSelectionChanged(QTreeWidgetItem *item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    ShowPage(item->data(0, Qt::UserRole).toInt());
}

// The local mode needs no server data, so the four fields and the connection test are switched
// off; the remote mode enables them, the test only outside read-only mode. With neither button
// checked the stored mode stays as it is.
void TFormSettings::ApplyDatabaseMode()
{
    const bool local = ui->rbDbLocal->isChecked();
    if (!local && !ui->rbDbRemote->isChecked())
        return;
    for (QWidget *edit : {ui->edtDbSerwer, ui->edtDbPath, ui->edtDbUser, ui->edtDbPassword})
        edit->setEnabled(!local);
    actDbTestConnection->setEnabled(!local && !m_readOnly);
    TManagerSettings::Instance()->EditSettings->SetDbIsLocal(local);
}

// Takes width and height from the name of the chosen size. For "640x480" the x is at position 3,
// so the text before it gives 640 and the text from position 4 gives 480; spaces around the
// numbers are trimmed. A name without an x, or with a part that is no whole number, changes
// nothing.
void TFormSettings::CameraWindowSizeActivated(int index)
{
    const TItemDBBase *size = TManagerSettings::Instance()->GetVideoSize(index);
    if (!size || size->Name().trimmed().isEmpty())
        return;
    const QString name = size->Name();
    const qsizetype x = name.indexOf(QLatin1Char('x'));
    if (x < 0)
        return;
    bool widthOk = false;
    bool heightOk = false;
    const int width = name.left(x).trimmed().toInt(&widthOk);
    const int height = name.mid(x + 1).trimmed().toInt(&heightOk);
    if (!widthOk || !heightOk)
        return;
    TItemSettings *edit = TManagerSettings::Instance()->EditSettings;
    // Each value goes into the edit copy and into the bound control, so that the stored and the
    // displayed size agree.
    edit->SetCameraWindowWidth(width);
    edit->SetControlValue(QStringLiteral("CameraWindowWidth"), width);
    edit->SetCameraWindowHeight(height);
    edit->SetControlValue(QStringLiteral("CameraWindowHeight"), height);
}

// The index is a position in the edit list, not a tab number; the two differ once a scale was
// deleted, because it keeps its place in the list but has no tab. Such a scale is missing from the
// map, and then nothing is shown.
void TFormSettings::ShowScaleAt(int index)
{
    if (index < 0 || index >= m_scales->Count())
        return;
    TFormOneScaleSettings *page = m_scalePages.value(m_scales->At(index));
    if (!page)
        return;
    ShowPage(ImageScales);
    ui->pcScales->setCurrentWidget(page);
}

bool TFormSettings::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel scrolling is offered first, so the key handling below sees only what it did not
    // consume.
    if (ScrollPanelsByWheel(ui->scrollBoxLicence, watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape)
        return QDialog::eventFilter(watched, event);
    // Enter walks server, path, user, password, test button; neither key reaches the edit or the dialog.
    QWidget *next = nullptr;
    if (watched == ui->edtDbSerwer)
        next = ui->edtDbPath;
    else if (watched == ui->edtDbPath)
        next = ui->edtDbUser;
    else if (watched == ui->edtDbUser)
        next = ui->edtDbPassword;
    else if (watched == ui->edtDbPassword)
        next = ui->btnDbTestConnection;
    else
        return QDialog::eventFilter(watched, event);
    // A field that cannot take the focus is not skipped: with the test button disabled, Enter in
    // the password field leaves the focus where it is.
    if (enter && next->isEnabled() && next->isVisibleTo(this) && next->focusPolicy() != Qt::NoFocus)
        next->setFocus(Qt::TabFocusReason);
    // Reported as handled even when the focus did not move, since passing Enter on could trigger
    // something in the dialog.
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Scales

void TFormSettings::actScalesAddExecute()
{
    auto *scale = new TScale();
    // The scale must be in the edit list before the save, which works on that list, and the list
    // keeps it when its page is removed.
    m_scales->Add(scale);
    AddScalePage(scale, strtxtFormSettings001, strtxtFormSettings001);
    // After the page: showing a scale leaves its flags clear.
    scale->SetDatabaseChanged(true);
    scale->SetWorkstationChanged(true);
    // Looked up through the map that AddScalePage has just filled.
    ui->pcScales->setCurrentWidget(m_scalePages.value(scale));
}

void TFormSettings::actScalesDelExecute()
{
    // Without any tab there is no current widget, the cast gives null and nothing is deleted.
    auto *page = qobject_cast<TFormOneScaleSettings *>(ui->pcScales->currentWidget());
    if (!page)
        return;
    TScale *scale = page->Scale();
    // Scales outside the user-defined id range cannot be removed, and the user is told so.
    if (!THelpFunctions::IsUserDefinedId(scale->Id())) {
        ShowErrorMessage(strtxtFormSettings005);
        return;
    }
    // The scale is only marked and stays in the edit list, so the deletion takes effect with OK
    // and is dropped by Cancel. Its map entry goes before the page is deleted, otherwise
    // ShowScaleAt and the destructor would meet a freed page.
    scale->SetIsDeleted(true);
    m_scalePages.remove(scale);
    ui->pcScales->removeTab(ui->pcScales->indexOf(page));
    delete page;
}

void TFormSettings::actLicenceAddExecute()
{
    // A disabled QAction does not trigger, but the method can also be called directly, so it
    // checks for itself. The other handlers with this test do the same.
    if (!actLicenceAdd->isEnabled())
        return;
    TManagerLicence::Instance()->AddLicence();
    BuildLicenceFrames();
}

// ---------------------------------------------------------------------------------------------------------------
// OK and Cancel

void TFormSettings::actOkExecute()
{
    if (!actOk->isEnabled())
        return;
    // Commits the control being edited.
    setFocus();

    TResultRec result;
    // Scales and licences live in the database, so they are skipped without a connection; cameras
    // and settings are saved either way, which lets a wrong database path be corrected.
    if (m_connected) {
        TManagerScales *scales = TManagerScales::Instance();
        scales->SaveScales(result);
        if (!result.Ok) {
            if (!result.Message.isEmpty())
                ShowErrorMessage(result.Message);
            // On failure Code is the position of the scale that could not be saved; its page is
            // brought to the front and the dialog stays open.
            ShowScaleAt(result.Code);
            return;
        }
        if (!result.Notice.isEmpty())
            ShowInfoMessage(result.Notice);
        // Recorded right after the scales are written, not at the end, because a later step may
        // still fail and leave the dialog open with the scales already stored.
        scales->NeedsLoad = true;
        m_scalesSaved = true;
        if (m_scalesSavedOut)
            *m_scalesSavedOut = true;

        TManagerLicence *licences = TManagerLicence::Instance();
        licences->Save(result);
        if (!result.Ok) {
            if (!result.Message.isEmpty())
                ShowErrorMessage(result.Message);
            return;
        }
        licences->NeedsLoad = true;
        // Runs after the licence save, so an id set during saving is the one taken over, and
        // before the settings are saved, which is what stores it. The first active record that is
        // not deleted wins; if there is none, the old id stays.
        for (const TLicence *licence : *m_licences) {
            if (!licence->IsDeleted() && licence->IsActive()) {
                TManagerSettings::Instance()->EditSettings->SetIdLicence(licence->Id());
                break;
            }
        }
    }

    TManagerCamera *cameras = TManagerCamera::Instance();
    cameras->SaveCameras(result);
    if (!result.Ok) {
        // A failure without its own text gets a general one that names the settings file.
        ShowErrorMessage(result.Message.isEmpty()
                             ? strtxtFormSettings004 + QLatin1Char('\n') + TManagerSettings::Instance()->FileName()
                             : result.Message);
        return;
    }
    cameras->SetReloadNeeded(true);

    // Last, because the steps above may still have changed the edit settings. A failure is shown,
    // but the dialog closes as accepted all the same.
    const TResultRec saved = TManagerSettings::Instance()->Save();
    if (!saved.Ok)
        ShowErrorMessage(saved.Message);
    done(Accepted);
}

// Closing drops the edit copies in the destructor. Scales already written by an OK that failed
// later are not taken back.
void TFormSettings::actCancelExecute()
{
    reject();
}

// ---------------------------------------------------------------------------------------------------------------
// Tools

void TFormSettings::actDbTestConnectionExecute()
{
    if (!actDbTestConnection->isEnabled())
        return;
    const TItemSettings *edit = TManagerSettings::Instance()->EditSettings;
    // Tests the values now in the edit copy, so a connection can be tried before it is saved.
    if (TConnectionFb::Instance()->TestConnection(edit->DbServer(), edit->DbPath(), edit->DbUser(), edit->DbPassword()))
        ShowInfoMessage(strtxtFormSettings002);
    else
        ShowErrorMessage(strtxtFormSettings003);
}

void TFormSettings::actWeightNbrRefreshExecute()
{
    if (!actWeightNbrRefresh->isEnabled())
        return;
    TResultRec result;
    TManagerSettings::Instance()->GetNextWeighingNbr(result);
    // The number comes back in the Code field of the result.
    ui->seWeightNbr->setValue(result.Code);
}

void TFormSettings::actWeightNbrUpdateExecute()
{
    if (!actWeightNbrUpdate->isEnabled())
        return;
    const int number = ui->seWeightNbr->value();
    // The field allows 0, which is not a usable weighing number; numbering starts at 1. The
    // question comes after this check, so the user is not asked to confirm a value that would be
    // refused.
    if (number <= 0) {
        ShowWarningMessage(strtxtFormSettings022);
        return;
    }
    if (!AskQuestion(strtxtFormSettings021))
        return;
    TResultRec result;
    TManagerSettings::Instance()->SetNextWeighingNbr(number, result);
    if (!result.Ok && !result.Message.isEmpty())
        ShowErrorMessage(result.Message);
}

void TFormSettings::actSqlConsoleExecute()
{
    // The connection is checked again because it may have closed since the action was enabled at
    // opening.
    if (!actSqlConsole->isEnabled() || !TConnectionFb::Instance()->IsOpen())
        return;
    QString typed;
    {
        // The block limits the life of the input form to the prompt: only the typed text leaves
        // it. The form is a general one, so its two yes/no fields are hidden and only the masked
        // text field remains.
        TItemInputForm input;
        input.SetFormCaption(strtxtFormSettings012);
        TItemPropertyForm *text = input.TextProperty();
        text->SetItemVisible(true);
        text->SetItemCaption(strtxtFormSettings013);
        text->SetItemValue(QString());
        text->IsPassword = true;
        input.BoolProperty1()->SetItemVisible(false);
        input.BoolProperty2()->SetItemVisible(false);
        if (m_environment.InputText(this, &input) != TFormInputText::ResultOk)
            return;
        typed = text->GetValueAsString();
    }
    const QString file = TManagerSettings::Instance()->FileName();
    // The typed code chooses the tool: one code opens the console, another exports the database
    // structure to a file, and anything else gives an error message.
    if (TServiceCodes::Matches(file, TServiceCodes::Console, typed)) {
        TManagerDLL *console = TManagerDLL::Instance();
        // The console comes from a library loaded on demand and works on the program's open
        // connection, passed by its handle. If the library cannot be loaded, no console is shown.
        if (console->LoadConsole(m_environment.ConsoleLibrary))
            console->ShowConsole(TConnectionFb::Instance()->ClientHandle(),
                                 TManagerSettings::Instance()->Settings->IdLanguage());
    } else if (TServiceCodes::Matches(file, TServiceCodes::Structure, typed)) {
        const QString target =
            m_environment.SaveFileName(this, strtxtFormSettings017, QStringLiteral("SQL (*.sql);;TEXT (*.txt)"));
        // An empty name means the user cancelled the file choice.
        if (target.isEmpty())
            return;
        if (TConnectionFb::Instance()->ExportMetadata(target))
            ShowInfoMessage(strtxtFormSettings018);
        else
            ShowErrorMessage(strtxtFormSettings019);
    } else {
        ShowErrorMessage(strtxtFormSettings014);
    }
}

// Maps 1 to "pl" and 3 to "de"; other ids, such as 0 or 2, fall back to "en", so the tool is given
// a language in each case.
QString TFormSettings::LanguageCode(int languageId)
{
    switch (languageId) {
    case 1:
        return QStringLiteral("pl");
    case 3:
        return QStringLiteral("de");
    default:
        return QStringLiteral("en");
    }
}

void TFormSettings::actBolmiraExecute()
{
    // With the program folder /opt/app the tool is /opt/app/bolmira/Bolmira, and it is started
    // with /opt/app/bolmira as its working folder. If it is missing or not executable, the action
    // ends without a message.
    const QString program = QDir(m_environment.ProgramFolder).filePath(ArchivingTool);
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return;
    // Reads the settings in force and not the edit copy, so switching the mode in the open dialog
    // without saving has no influence here.
    const bool local = TManagerSettings::Instance()->Settings->DbIsLocal();
    if (local && !AskQuestion(strtxtFormSettings020))
        return;
    const int language = TManagerSettings::Instance()->Settings->IdLanguage();
    // Only a successful start goes on to end the program; after a failure the dialog stays open
    // and the message names the path.
    if (!m_environment.StartDetached(program, {QStringLiteral("ombrel"), LanguageCode(language)},
                                     info.absolutePath())) {
        ShowErrorMessage(FormatMessage(strtxtFormSettings024, program));
        return;
    }
    // With a remote database the tool runs beside the program, so the dialog simply stays open.
    if (!local)
        return;
    // The program ends so that the tool can work on the local database files: the dialog closes as Cancel and the
    // main window closes once the modal loop is over.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (TMainFormInterface *frame = TMainFormInterface::Registered())
                frame->CloseFromSettings();
        },
        Qt::QueuedConnection);
    reject();
}
