/*
 * Opens one stored weighing for viewing and correcting, with its photos and its history of changes
 * on further tabs. Create loads the weighing into a private TCustomScale before anything is shown;
 * the first show event then builds the weight panel and, below it, the series picker and one
 * editor per attribute value. These editors work directly on objects inside that scale, so they
 * must be freed before those objects are replaced or destroyed. Series text is the exception: it
 * stays in the picker until it is read for saving. A save goes from the action through SaveData
 * and the SaveStep callback to SaveWeighing, and success closes the window.
 */
#include "frmWeighting.h"

#include "cDataSourceFiles.h"
#include "cItemAttributeType.h"
#include "cItemCustomScale.h"
#include "cItemHistoryWeighting.h"
#include "cItemUser.h"
#include "cItemWeightingType.h"
#include "cManagerCustomScale.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cServiceCustomScale.h"
#include "frmAppMessages.h"
#include "frmAttributeSeriesID.h"
#include "frmAttributeWeight.h"
#include "uAccessCheck.h"
#include "uActionButton.h"
#include "uAttributeEditorByDataType.h"
#include "uFormatMessage.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uHelpFunctions.h"
#include "uManagementGrid.h"
#include "uMessageKeys.h"
#include "uNoDataText.h"
#include "uPanelScroll.h"
#include "uPhotoCardModel.h"
#include "uScreenFit.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int UnknownScaleDecimals = 2;

// The parent owns the label. A null name leaves the object name empty, as is done for captions
// that are not looked up later.
QLabel *NewLabel(QWidget *parent, const char *name, const QString &text = {}, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// The range goes in before the value because QSlider clamps a value to the range in force, by
// default 0 to 99. A start of 200 set first would be cut to 99 and then raised only to the new
// minimum.
QSlider *NewSlider(QWidget *parent, const char *name, int minimum, int maximum, int value)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    return slider;
}

} // namespace

// True says that the window was shown, not that anything was saved. On false the user has already
// seen the reason, because Create reports it.
bool TFormWeighting::Execute(int weighingId, QWidget *parent)
{
    TFormWeighting *window = Create(weighingId);
    if (!window)
        return false;
    window->ShowModal(parent);
    return true;
}

// Returns a loaded window that is not yet shown, or null after warning the user. The failure text
// is held outside the window, so it can still be shown once the window is deleted.
TFormWeighting *TFormWeighting::Create(int weighingId)
{
    auto *window = new TFormWeighting(weighingId);
    QString failure;
    if (!window->LoadWeighing(failure)) {
        delete window;
        ShowWarningMessage(failure);
        return nullptr;
    }
    return window;
}

// Only widgets and callbacks are set up here; no weighing is read until LoadWeighing. The scale is
// created first, since the callbacks and later the editors work on the weighing inside it.
TFormWeighting::TFormWeighting(int weighingId)
    : TFormAncestorForMDIChild(nullptr, Modal)
    , m_weighingId(weighingId)
    , m_scale(std::make_unique<TCustomScale>())
{
    setObjectName(QStringLiteral("FormWeighting"));
    setWindowTitle(tr("Weighing"));
    ResizeWithinScreen(this, QSize(554, 392));

    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setTabPosition(QTabWidget::East);
    setCentralWidget(pcMain);

    // Tab "Current data": the weights on a grey panel, the editors, the save button under a red line.
    tsActual = new QWidget(pcMain);
    tsActual->setObjectName(QStringLiteral("tsActual"));
    auto *actualLayout = new QVBoxLayout(tsActual);
    actualLayout->setContentsMargins(0, 0, 0, 0);
    actualLayout->setSpacing(0);
    auto *display = new QFrame(tsActual);
    display->setObjectName(QStringLiteral("pnlDisplay"));
    display->setFixedHeight(81);
    display->setAutoFillBackground(true);
    QPalette grey = display->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    display->setPalette(grey);
    auto *displayLayout = new QGridLayout(display);
    displayLayout->addWidget(NewLabel(display, nullptr, tr("Gross:")), 0, 0);
    displayLayout->addWidget(NewLabel(display, nullptr, tr("Tare:")), 1, 0);
    displayLayout->addWidget(NewLabel(display, nullptr, tr("Net:")), 2, 0);
    lblValueGross = NewLabel(display, "lblValueGross", {}, true);
    lblValueTare = NewLabel(display, "lblValueTare", {}, true);
    lblValueNet = NewLabel(display, "lblValueNet", {}, true);
    displayLayout->addWidget(lblValueGross, 0, 1);
    displayLayout->addWidget(lblValueTare, 1, 1);
    displayLayout->addWidget(lblValueNet, 2, 1);
    displayLayout->setColumnStretch(2, 1);
    displayLayout->addWidget(NewLabel(display, nullptr, tr("Weighing date:")), 0, 3);
    displayLayout->addWidget(NewLabel(display, nullptr, tr("Operator:")), 1, 3);
    lblAlibiCaption = NewLabel(display, "lblAlibiCaption", tr("Alibi nbr:"));
    displayLayout->addWidget(lblAlibiCaption, 2, 3);
    lblDate = NewLabel(display, "lblDate");
    lblUser = NewLabel(display, "lblUser");
    lblAlibiNbr = NewLabel(display, "lblAlibiNbr");
    displayLayout->addWidget(lblDate, 0, 4);
    displayLayout->addWidget(lblUser, 1, 4);
    displayLayout->addWidget(lblAlibiNbr, 2, 4);
    actualLayout->addWidget(display);

    // AddForm later stacks the weight panel and the editors in m_stackLayout, which is obtained
    // here along with the scroll area.
    scrollBoxData = NewPanelScrollArea(tsActual, this, &m_stackLayout);
    actualLayout->addWidget(scrollBoxData, 1);

    auto *redLine = new QFrame(tsActual);
    redLine->setFixedHeight(3);
    redLine->setAutoFillBackground(true);
    QPalette red = redLine->palette();
    red.setColor(QPalette::Window, Qt::red);
    redLine->setPalette(red);
    actualLayout->addWidget(redLine);
    actSaveWeighting = NewWindowAction(this, "actSaveWeighting", tr("SAVE WEIGHING"));
    btnSaveWeighting = new QPushButton(actSaveWeighting->text(), tsActual);
    btnSaveWeighting->setObjectName(QStringLiteral("btnSaveWeighting"));
    btnSaveWeighting->setMinimumHeight(48);
    QFont large = btnSaveWeighting->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 4);
    btnSaveWeighting->setFont(large);
    LinkButtonToAction(btnSaveWeighting, actSaveWeighting);
    actualLayout->addWidget(btnSaveWeighting);
    pcMain->addTab(tsActual, tr("Current data"));

    // Tab "Photos": the card size sliders over the cards.
    tsPhotos = new QWidget(pcMain);
    tsPhotos->setObjectName(QStringLiteral("tsPhotos"));
    auto *photosLayout = new QVBoxLayout(tsPhotos);
    auto *sliders = new QHBoxLayout;
    trackBar = NewSlider(tsPhotos, "trackBar", 3, 26, 5);
    trackWidth = NewSlider(tsPhotos, "trackWidth", 140, 500, 140);
    trackWidth->setTickInterval(20);
    trackWidth->setTickPosition(QSlider::TicksBelow);
    sliders->addWidget(NewLabel(tsPhotos, nullptr, tr("Size")));
    sliders->addWidget(trackBar);
    sliders->addWidget(NewLabel(tsPhotos, nullptr, tr("Width")));
    sliders->addWidget(trackWidth);
    photosLayout->addLayout(sliders);
    gridPhotosView = new QListView(tsPhotos);
    gridPhotosView->setObjectName(QStringLiteral("gridPhotosView"));
    gridPhotosView->setViewMode(QListView::IconMode);
    gridPhotosView->setResizeMode(QListView::Adjust);
    gridPhotosView->setMovement(QListView::Static);
    gridPhotosView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PhotoDelegate = new TPhotoCardDelegate(nullptr, this);
    gridPhotosView->setItemDelegate(PhotoDelegate);
    photosLayout->addWidget(gridPhotosView);
    pcMain->addTab(tsPhotos, tr("Photos"));
    // Either slider passes on both values. Changing the number of lines or the width changes the
    // size of the cards, so the view must lay out its items again and not just repaint them.
    const auto relayCards = [this] {
        PhotoDelegate->Lines = trackBar->value();
        PhotoDelegate->CardWidth = trackWidth->value();
        gridPhotosView->doItemsLayout();
        gridPhotosView->viewport()->update();
    };
    connect(trackBar, &QSlider::valueChanged, this, relayCards);
    connect(trackWidth, &QSlider::valueChanged, this, relayCards);
    connect(gridPhotosView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { OpenPhoto(index); });

    // Tab "History of changes": read only, filter row, no group box, columns fitted to the width.
    tsHistory = new QWidget(pcMain);
    tsHistory->setObjectName(QStringLiteral("tsHistory"));
    auto *historyLayout = new QVBoxLayout(tsHistory);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    gridHistoryTableView = new TGridView(tsHistory);
    gridHistoryTableView->setObjectName(QStringLiteral("gridHistoryTableView"));
    gridHistoryTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridHistoryTableView->FilterRow()->setSectionResizeMode(QHeaderView::Stretch);
    // Both delegates stay without entries until FillHistoryLookups supplies them, which happens
    // only for a weighing that has a history.
    AuthorLookup = new TLookupDelegate(this);
    AttributeLookup = new TLookupDelegate(this);
    gridHistoryTableView->setItemDelegateForColumn(HistoryColIdEditor, AuthorLookup);
    gridHistoryTableView->setItemDelegateForColumn(HistoryColIdAttributeType, AttributeLookup);
    historyLayout->addWidget(gridHistoryTableView);
    pcMain->addTab(tsHistory, tr("History of changes"));

    RegisterAction(actSaveWeighting, ActionSave);
    // The notice is set on success only, so a failed save cannot announce that the weighing was
    // stored.
    SaveStep = [this](TResultRec &result) {
        result.Ok = SaveWeighing();
        if (result.Ok)
            result.Notice = strtxtFormWeighting001;
    };
    // A typed series is not stored in the weighing, so a changed one has to raise the modified
    // flag before the question is answered. As a side effect, asking also moves the focus to the
    // scroll area.
    IsDataModified = [this] {
        CommitSeriesText();
        return m_scale->IsWeighingModified();
    };
    connect(actSaveWeighting, &QAction::triggered, this, &TFormWeighting::actSaveWeightingExecute);
}

// Members such as m_scale are destroyed before the QWidget base class deletes the child widgets.
// Without these steps the editors would outlive the values they point to, and both views would
// outlive the models that live inside the weighing.
TFormWeighting::~TFormWeighting()
{
    FreeEditors(true);
    gridHistoryTableView->SetSourceModel(nullptr);
    gridPhotosView->setModel(nullptr);
}

// Reads the weighing and fills all three tabs. On false, failure holds the text to show and the
// window is of no further use; Create deletes it. The editors are not built here but on the first
// show.
bool TFormWeighting::LoadWeighing(QString &failure)
{
    TCustomWeighting *weighing = m_scale->WeightingItem();
    // The loader receives only the scale, so the number of the wanted weighing has to be in it
    // beforehand.
    weighing->SetId(m_weighingId);
    TResultRec result;
    TManagerCustomScale::Instance()->LoadWeighing(*m_scale, result);
    // A weighing that could not be read, or is not there (every stored weighing has a number), is not shown: saving
    // its empty fields would overwrite the stored weights.
    if (!result.Ok || weighing->Nbr().isEmpty()) {
        // The read may succeed and still bring no weighing, so an empty message is replaced by a
        // general text and the caller has something to show.
        failure = result.Message.isEmpty() ? strtxtFormWeighting004 : result.Message;
        return false;
    }
    // A scale not configured on this workstation shows two decimals.
    const TScale *configured = TManagerScales::Instance()->FindScale(weighing->IdScale());
    m_scale->SetAccuracy(configured ? configured->Accuracy() : UnknownScaleDecimals);
    const int accuracy = m_scale->Accuracy();
    const QString unit = TManagerDictionaries::Instance()->GetUnitName(m_scale->IdUnit());
    const auto weight = [&](double value) { return THelpFunctions::FloatToText(value, accuracy) + u' ' + unit; };
    lblValueNet->setText(weight(weighing->ValueNet()));
    lblValueTare->setText(weight(weighing->ValueTare()));
    lblValueGross->setText(weight(weighing->ValueGross()));
    lblUser->setText(TManagerUsers::Instance()->GetUserNameById(weighing->IdAuthor()));
    lblDate->setText(THelpFunctions::DateTimeToText(weighing->CreationDate()));
    // Zero or a negative number means there is no alibi number to show, and the caption is hidden
    // together with the value.
    const bool alibi = weighing->AlibiNbr() > 0;
    lblAlibiCaption->setVisible(alibi);
    lblAlibiNbr->setVisible(alibi);
    lblAlibiNbr->setText(QString::number(weighing->AlibiNbr()));
    setWindowTitle(FormatMessage(strtxtFormWeighting002, weighing->Nbr()));
    // The windows bar button names this weighing and brings back only its own viewer (none, as it is modal).
    if (QAction *button = WindowsBarButton()) {
        button->setText(windowTitle());
        button->setToolTip(windowTitle());
        button->setData(m_weighingId);
    }
    // The number is captured by value, so the test does not depend on this window still existing.
    SetBarButtonMatch([id = m_weighingId](QWidget *child) {
        const auto *viewer = qobject_cast<const TFormWeighting *>(child);
        return viewer && viewer->WeighingId() == id;
    });

    pcMain->setCurrentWidget(tsActual);
    // The right is remembered because WeighingTypeChanged switches the save action on and off
    // later and must not enable it for a user who may not change this record.
    m_canSave = TAccessCheck::CanModifyRecord(weighing->IdAuthor(), RightWeighings);
    actSaveWeighting->setEnabled(m_canSave);

    pcMain->setTabVisible(pcMain->indexOf(tsHistory), weighing->HasHistory);
    if (weighing->HasHistory) {
        // The names are supplied before the model is attached, so the first rows drawn already
        // find their authors and attributes.
        FillHistoryLookups();
        gridHistoryTableView->SetNoDataText(strtxtNoData);
        gridHistoryTableView->SetFilterInfoText(strtxtFiltering);
        gridHistoryTableView->SetSourceModel(&weighing->HistoryDataSource);
        gridHistoryTableView->SetIdColumns({HistoryColId});
        weighing->HistoryDataSource.DataChanged();
    }

    TManagerCustomScale::Instance()->LoadPhotos(m_weighingId, weighing->Pictures);
    // The model is part of the weighing inside m_scale, which is why the destructor detaches it
    // from the view.
    gridPhotosView->setModel(&weighing->PicturesDataSource);
    gridPhotosView->setModelColumn(PictureColPicture);
    NoDataText::Attach(gridPhotosView, strtxtNoData);
    trackWidth->setValue(PhotoDelegate->CardWidth);
    trackBar->setValue(PhotoDelegate->Lines);
    // The slider clamps the width to its range of 140 to 500, and reading it back gives the
    // delegate the same figure. A delegate width of 120 would leave the slider at 140 without a
    // change signal, so relayCards would not correct it.
    PhotoDelegate->CardWidth = trackWidth->value();
    return true;
}

// Turns user and attribute ids in the history into names, both in the cells and in the choices of
// the filter row. The lists are copied into the callbacks, so they outlive this method but do not
// follow later changes in the managers.
void TFormWeighting::FillHistoryLookups()
{
    TLookupList users;
    for (const TUser *user : TManagerUsers::Instance()->GetUsers())
        users.append({user->Id(), user->Name()});
    // The attribute types do not supply the series, so an entry of its own gives id -1 a readable
    // name.
    TLookupList attributes{{-1, strtxtAttrSeriesID}};
    for (const TAttributeType *type : TManagerElemAttribTypes::Instance()->GetAttributeTypes())
        attributes.append({type->Id(), type->Name()});
    AuthorLookup->Entries = [users](const QModelIndex &) { return users; };
    AttributeLookup->Entries = [attributes](const QModelIndex &) { return attributes; };
    // Lookup entries are pairs of id and name, while a filter choice takes the name first: (7,
    // "Colour") becomes ("Colour", 7).
    const auto choices = [](const TLookupList &list) {
        QList<TGridFilterRow::TChoice> result;
        for (const auto &entry : list)
            result.append({entry.second, entry.first});
        return result;
    };
    gridHistoryTableView->FilterRow()->SetColumnChoices(HistoryColIdEditor, choices(users));
    gridHistoryTableView->FilterRow()->SetColumnChoices(HistoryColIdAttributeType, choices(attributes));
}

// Notifications from other windows are ignored, so they cannot reload the weighing while it is
// being edited.
void TFormWeighting::RefreshData(const QString &)
{}

// A window can receive several show events, for example after being hidden and shown again; the
// flag keeps the panel from being built twice.
void TFormWeighting::showEvent(QShowEvent *event)
{
    TFormAncestorForMDIChild::showEvent(event);
    if (!m_panelBuilt)
        CreateWeighingPanel();
}

// The panel needs the loaded weighing, so this must run after LoadWeighing. The flag is set before
// the work starts, which also stops a nested call from building a second panel.
void TFormWeighting::CreateWeighingPanel()
{
    if (m_panelBuilt)
        return;
    m_panelBuilt = true;
    auto *panel = new TFormAttributeWeight(scrollBoxData->widget(), m_scale.get(), false);
    AddForm(panel);
    // The callbacks are connected only after the panel has been created and added, so changes made
    // while it fills itself do not rebuild the editors.
    panel->SetOnWeightingTypeChange([this](QObject *) { WeighingTypeChanged(); });
    panel->SetOnRefresh([this](QObject *) { RefreshEditors(); });
    // Whatever building the panel did to the flag is not a change by the user and must not lead to
    // a question about saving.
    m_scale->WeightingItem()->SetIsModified(false);
    if (m_scale->WeightingItem()->IdWeightingType() > 0)
        BuildAttributeEditors();
}

// Appends a form at the bottom. The order of m_forms is thus the order on screen, and
// EditorKeyDown relies on it to find the next editor.
void TFormWeighting::AddForm(TFormAncestorForAttribute *form)
{
    m_stackLayout->addWidget(form);
    form->OnEditorKeyDown = [this](QObject *sender, int &key, Qt::KeyboardModifiers modifiers) {
        EditorKeyDown(sender, key, modifiers);
    };
    // A child added to a window that is already visible does not appear at once by itself; this
    // matters when editors are rebuilt later.
    form->show();
    m_forms << form;
}

// Gives the forms from top to bottom and leaves out entries that have become null, so callers need
// not test for them.
QList<TFormAncestorForAttribute *> TFormWeighting::Forms() const
{
    QList<TFormAncestorForAttribute *> forms;
    for (const auto &form : m_forms)
        if (form)
            forms << form;
    return forms;
}

// Null until CreateWeighingPanel has run. After that the panel stays through every rebuild of the
// editors.
TFormAttributeWeight *TFormWeighting::WeighingPanel() const
{
    for (TFormAncestorForAttribute *form : Forms())
        if (auto *panel = qobject_cast<TFormAttributeWeight *>(form))
            return panel;
    return nullptr;
}

// Null when the weighing takes no series or its editors are not built; GetSeriesText turns that
// into an empty text.
TFormAttributeSeriesID *TFormWeighting::SeriesPicker() const
{
    for (TFormAncestorForAttribute *form : Forms())
        if (auto *picker = qobject_cast<TFormAttributeSeriesID *>(form))
            return picker;
    return nullptr;
}

// A series already stored counts even when the weighing type does not ask for one. With IdSeries 7
// and a type without series, the picker still appears, so the stored series stays visible.
bool TFormWeighting::HasSeries() const
{
    const TFormAttributeWeight *panel = WeighingPanel();
    if (!panel)
        return false;
    return panel->IsSeriesWeightingType() || m_scale->WeightingItem()->IdSeries() > 0;
}

// Adds the series picker first and then one editor per attribute value, in list order. It does not
// remove existing editors, so callers that rebuild must call FreeEditors(false) beforehand.
// Without a weighing type no editor is made.
void TFormWeighting::BuildAttributeEditors()
{
    TCustomWeighting *weighing = m_scale->WeightingItem();
    if (weighing->IdWeightingType() > 0) {
        QWidget *content = scrollBoxData->widget();
        if (HasSeries())
            AddForm(new TFormAttributeSeriesID(content, weighing->IdSeries(), false, 1));
        for (TWeightingAttribTypeValue *value : m_scale->ListAttributeValues) {
            // A null result means there is no editor for this data type; the value stays in the
            // list but is not shown.
            TFormAncestorForAttribute *form = AttributeEditorByDataType(value->IdDictDataType(), content, value, 1);
            value->SetIsModified(false);
            if (form)
                AddForm(form);
        }
    }
    // This pass also covers a weighing without a type, and flags raised while the editors were
    // being added.
    for (TWeightingAttribTypeValue *value : m_scale->ListAttributeValues)
        value->SetIsModified(false);
}

// With all false the weight panel is kept: type changes and refreshes are reported from its own
// callbacks, and deleting it there would destroy the object that is still running.
void TFormWeighting::FreeEditors(bool all)
{
    // Going backwards keeps the indexes of unvisited entries valid after a removal. Each form
    // leaves the list before it is deleted, so Forms never returns one that is being destroyed.
    for (int i = int(m_forms.size()) - 1; i >= 0; --i) {
        TFormAncestorForAttribute *form = m_forms.at(i);
        if (!all && qobject_cast<TFormAttributeWeight *>(form))
            continue;
        m_forms.removeAt(i);
        delete form;
    }
}

// The old editors go first, because they point to values that LoadAttributeValues may replace. The
// panel has already put the new type into the weighing when this runs.
void TFormWeighting::WeighingTypeChanged()
{
    FreeEditors(false);
    const int type = m_scale->WeightingItem()->IdWeightingType();
    TManagerCustomScale::Instance()->LoadAttributeValues(type, m_scale->ListAttributeValues);
    BuildAttributeEditors();
    // Saving needs both a weighing type and the right found at loading. Type 0 disables the action
    // even for a user with full rights.
    actSaveWeighting->setEnabled(type > 0 && m_canSave);
}

// Rebuilds the editors for the same type, without loading the attribute values again, and carries
// the typed series over to the new picker.
void TFormWeighting::RefreshEditors()
{
    CommitSeriesText();
    // The picker goes with the editors; what it held is what the weighing is saved with, so a new one shows it.
    const QString seriesText = GetSeriesText();
    // Without an earlier picker seriesText is empty, and passing it on would wipe the series that
    // the new picker took from the weighing.
    const bool hadPicker = SeriesPicker() != nullptr;
    FreeEditors(false);
    BuildAttributeEditors();
    if (TFormAttributeSeriesID *picker = SeriesPicker(); picker && hadPicker)
        picker->SetSeriesText(seriesText);
}

// Return, Enter and Tab step to the next form. With three forms, the key pressed in form 1 goes to
// form 2, and in form 2 it goes to the save button. Shift+Tab arrives in Qt as Key_Backtab and is
// therefore left alone, as is a key from a sender that belongs to none of the forms.
void TFormWeighting::EditorKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return;
    const QList<TFormAncestorForAttribute *> forms = Forms();
    const int index = TFormAncestorForAttribute::IndexHolding(forms, sender);
    if (index < 0)
        return;
    // The key moves the focus here; passed on, a Tab would move it once more.
    key = 0;
    if (index == forms.size() - 1)
        THelpFunctions::SafeSetFocus(btnSaveWeighting);
    else
        forms.at(index + 1)->FocusEditor();
}

// Raises the modified flag when the picker's text differs from the stored series; the text itself
// is read again at saving. Case is ignored, so "lot-1" against "LOT-1" does not count as a change.
void TFormWeighting::CommitSeriesText()
{
    TCustomWeighting *weighing = m_scale->WeightingItem();
    if (!weighing->IsModified() && QString::compare(GetSeriesText(), weighing->SeriesName(), Qt::CaseInsensitive) != 0)
        weighing->SetIsModified(true);
    // Moving the focus away lets an editor that hands over its value on losing focus do so before
    // the caller goes on.
    THelpFunctions::SafeSetFocus(scrollBoxData);
}

QString TFormWeighting::GetSeriesText() const
{
    const TFormAttributeSeriesID *picker = SeriesPicker();
    return picker ? picker->SeriesText().trimmed() : QString();
}

// The series is taken from the picker at this moment, so the picker must still exist. A user has
// to be logged in, since the id of CurrentUser is read without a test.
bool TFormWeighting::SaveWeighing()
{
    TResultRec result;
    TManagerCustomScale::Instance()->SaveWeighing(TServiceCustomScale::ActionScaleWindow,
                                                  TManagerUsers::Instance()->CurrentUser->Id(), GetSeriesText(),
                                                  *m_scale, result);
    return result.Ok;
}

// A disabled QAction does not trigger, but this slot can also be called directly, hence the test.
// After a failed save the window stays open with the entries; after a successful one there is
// nothing left to ask about.
void TFormWeighting::actSaveWeightingExecute()
{
    if (!actSaveWeighting->isEnabled())
        return;
    CommitSeriesText();
    if (SaveData(true))
        CloseWithoutQuery();
}

// Returns the path of the file it wrote, or an empty string. An index outside the picture column
// is passed over silently, while a failure to write is reported.
QString TFormWeighting::OpenPhoto(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != PictureColPicture)
        return {};
    // Only the program's own scratch folder (owner only) takes the file, never the shared temporary folder.
    const QString folder = THelpFunctions::GetInternetCacheFolder();
    // Both paths are cleaned first, so a trailing separator cannot hide a match: "/tmp/" and
    // "/tmp" count as the same folder.
    if (QDir::cleanPath(folder) == QDir::cleanPath(QDir::tempPath())) {
        ShowWarningMessage(strtxtFormWeighting003);
        return {};
    }
    // The parts are joined without a separator, so the folder has to end with one.
    const QString path = folder + PreviewFileName();
    const QByteArray bytes = index.data(Qt::EditRole).toByteArray();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only on commit. If any step fails,
    // a file already at this path is left as it was and nothing is opened.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowWarningMessage(strtxtFormWeighting003);
        return {};
    }
    THelpFunctions::OpenFile(path);
    return path;
}

// Wheel events are offered to the scroll area first; what it does not consume goes on to the base
// class.
bool TFormWeighting::eventFilter(QObject *watched, QEvent *event)
{
    if (ScrollPanelsByWheel(scrollBoxData, watched, event))
        return true;
    return TFormAncestorForMDIChild::eventFilter(watched, event);
}
