#include "frmElement.h"

#include "cDataSourceFiles.h"
#include "cItemCustomElement.h"
#include "cManagerCustomElement.h"
#include "cManagerElements.h"
#include "frmAppMessages.h"
#include "frmAttributeMain.h"
#include "uAccessCheck.h"
#include "uActionButton.h"
#include "uAncestorForFormAttribute.h"
#include "uAttributeEditorByDataType.h"
#include "uFileFilter.h"
#include "uFileFolders.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uMainFormInterface.h"
#include "uPanelScroll.h"
#include "uScreenFit.h"
#include "uTypes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int DescriptionMaxLength = 500;

// The attribute data-type codes that name an element's file and picture types.
constexpr int DataTypeFile = 20;
constexpr int DataTypePicture = 22;

using TTypeList = QList<QPair<int, QString>>;

QString TypeName(const TTypeList &types, int id)
{
    for (const auto &type : types) {
        if (type.first == id)
            return type.second;
    }
    return QString();
}

// A combo of the element's types of files or pictures, an empty choice first.
QComboBox *NewTypeCombo(const TTypeList &types, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->addItem(QString(), 0);
    for (const auto &type : types)
        combo->addItem(type.second, type.first);
    return combo;
}

// A plain text editor of a description, cut to its 500 characters as typed.
QPlainTextEdit *NewDescriptionEdit(QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        const QString text = edit->toPlainText();
        if (text.size() > DescriptionMaxLength) {
            const QSignalBlocker blocker(edit);
            edit->setPlainText(text.left(DescriptionMaxLength));
            edit->moveCursor(QTextCursor::End);
        }
    });
    return edit;
}

// The files grid: the type by its name with a combo of the element's file types; the description in a two-line
// plain text editor of at most 500 characters.
class TFilesDelegate : public QStyledItemDelegate
{
public:
    TFilesDelegate(const TTypeList *types, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_types(types)
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == FileColIdAttributeType)
            return NewTypeCombo(*m_types, parent);
        if (index.column() == FileColDescription)
            return NewDescriptionEdit(parent);
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            combo->setCurrentIndex(qMax(0, combo->findData(index.data(Qt::EditRole).toInt())));
            return;
        }
        if (auto *edit = qobject_cast<QPlainTextEdit *>(editor)) {
            edit->setPlainText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, combo->currentData());
            return;
        }
        if (auto *edit = qobject_cast<QPlainTextEdit *>(editor)) {
            model->setData(index, edit->toPlainText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        QRect rect = option.rect;
        if (qobject_cast<QPlainTextEdit *>(editor))
            rect.setHeight(qMax(rect.height(), editor->fontMetrics().lineSpacing() * 2 + 8));
        editor->setGeometry(rect);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == FileColIdAttributeType)
            option->text = TypeName(*m_types, index.data(Qt::EditRole).toInt());
    }

private:
    const TTypeList *m_types;
};

// A card of the pictures list: the thumbnail, then the name, the type and the description. Its editor covers the
// card below the name: a combo of the picture types and the description (at most 500 characters); both go into the
// picture as they change.
class TPictureCardDelegate : public QStyledItemDelegate
{
public:
    static constexpr int ThumbnailHeight = 80;

    TPictureCardDelegate(const TTypeList *types, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_types(types)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width() > 0 ? option.rect.width() : 200,
                ThumbnailHeight + 3 * option.fontMetrics.lineSpacing() + 12};
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QAbstractItemModel *model = index.model();
        const int row = index.row();
        painter->save();
        const QVariant background = model->index(row, PictureColName).data(Qt::BackgroundRole);
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        else if (background.isValid())
            painter->fillRect(option.rect, background.value<QBrush>());
        QRect area = option.rect.adjusted(4, 4, -4, -4);
        const QVariant decoration = model->index(row, PictureColPicture).data(Qt::DecorationRole);
        const QPixmap thumbnail = decoration.value<QPixmap>().isNull() ? QPixmap::fromImage(decoration.value<QImage>())
                                                                       : decoration.value<QPixmap>();
        if (!thumbnail.isNull()) {
            const QPixmap scaled = thumbnail.scaledToHeight(ThumbnailHeight, Qt::SmoothTransformation);
            painter->drawPixmap(area.topLeft(), scaled);
        }
        area.setTop(area.top() + ThumbnailHeight + 2);
        const int line = option.fontMetrics.lineSpacing();
        const QString texts[3] = {
            model->index(row, PictureColName).data().toString(),
            TypeName(*m_types, model->index(row, PictureColIdAttributeType).data(Qt::EditRole).toInt()),
            model->index(row, PictureColDescription).data().toString(),
        };
        for (const QString &text : texts) {
            painter->drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                              option.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
            area.setTop(area.top() + line);
        }
        painter->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QFrame(parent);
        editor->setObjectName(QStringLiteral("PictureCardEditor"));
        editor->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(editor);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(2);
        QComboBox *type = NewTypeCombo(*m_types, editor);
        type->setObjectName(QStringLiteral("cmbPictureType"));
        QPlainTextEdit *description = NewDescriptionEdit(editor);
        description->setObjectName(QStringLiteral("memPictureDescription"));
        layout->addWidget(type);
        layout->addWidget(description);
        editor->setFocusProxy(type);
        auto *self = const_cast<TPictureCardDelegate *>(this);
        connect(type, &QComboBox::currentIndexChanged, self, [self, editor] { emit self->commitData(editor); });
        connect(description, &QPlainTextEdit::textChanged, self, [self, editor] { emit self->commitData(editor); });
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *type = editor->findChild<QComboBox *>(QStringLiteral("cmbPictureType"));
        auto *description = editor->findChild<QPlainTextEdit *>(QStringLiteral("memPictureDescription"));
        if (m_committing)
            return;
        const QAbstractItemModel *model = index.model();
        // Only what differs is set, so the cursor stays where the user types.
        const QSignalBlocker typeBlocker(type);
        const QSignalBlocker descriptionBlocker(description);
        const int typeIndex =
            qMax(0, type->findData(model->index(index.row(), PictureColIdAttributeType).data(Qt::EditRole).toInt()));
        if (type->currentIndex() != typeIndex)
            type->setCurrentIndex(typeIndex);
        const QString text = model->index(index.row(), PictureColDescription).data(Qt::EditRole).toString();
        if (description->toPlainText() != text)
            description->setPlainText(text);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *type = editor->findChild<QComboBox *>(QStringLiteral("cmbPictureType"));
        auto *description = editor->findChild<QPlainTextEdit *>(QStringLiteral("memPictureDescription"));
        // Each write hands the editor the card's values again: it keeps what it holds meanwhile.
        const QScopedValueRollback<bool> committing(m_committing, true);
        model->setData(model->index(index.row(), PictureColIdAttributeType), type->currentData());
        model->setData(model->index(index.row(), PictureColDescription), description->toPlainText());
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Below the thumbnail and the name; at least the combo and two lines of text.
        QRect rect = option.rect.adjusted(2, 0, -2, 0);
        rect.setTop(option.rect.top() + 4 + ThumbnailHeight + 2 + option.fontMetrics.lineSpacing());
        rect.setHeight(qMax(rect.height(), editor->sizeHint().height()));
        editor->setGeometry(rect);
    }

private:
    const TTypeList *m_types;
    mutable bool m_committing = false;
};

QAction *MakeAction(QObject *parent, const char *name, const QString &text, const QString &icon = QString())
{
    auto *action = new QAction(icon.isEmpty() ? QIcon() : QIcon(icon), text, parent);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(text);
    return action;
}

} // namespace

TFormElement::TOpenFileChooser TFormElement::OpenFileChooser;

TFormElement *TFormElement::Create(QWidget *owner, int elementId, int elementTypeId)
{
    return new TFormElement(owner, elementId, elementTypeId, true);
}

TFormElement *TFormElement::CreateDialog(QWidget *owner, int elementId, int elementTypeId)
{
    return new TFormElement(owner, elementId, elementTypeId, false);
}

bool TFormElement::ExecuteDialog(int elementId, int elementTypeId, int &savedId)
{
    TFormElement *dialog = CreateDialog(nullptr, elementId, elementTypeId);
    if (dialog->ShowModal(QApplication::activeWindow()) != QDialog::Accepted)
        return false;
    savedId = TManagerCustomElement::Instance()->SavedElementId;
    return true;
}

TFormElement *TFormElement::FindOpen(int elementId)
{
    if (elementId <= 0)
        return nullptr;
    QList<QWidget *> candidates;
    if (TMainFormInterface *mainForm = TMainFormInterface::Registered())
        candidates = mainForm->MDIChildren();
    else
        candidates = QApplication::topLevelWidgets();
    for (QWidget *candidate : std::as_const(candidates)) {
        auto *editor = qobject_cast<TFormElement *>(candidate);
        if (editor && editor->m_isMdiWindow && editor->GetElementId() == elementId)
            return editor;
    }
    return nullptr;
}

bool TFormElement::RaiseOpen(int elementId)
{
    TFormElement *editor = FindOpen(elementId);
    if (!editor)
        return false;
    if (TMainFormInterface *mainForm = TMainFormInterface::Registered()) {
        mainForm->ShowMDIChild(editor);
    } else {
        editor->show();
        editor->raise();
        editor->activateWindow();
    }
    return true;
}

TFormElement::TFormElement(QWidget *owner, int elementId, int elementTypeId, bool mdi)
    : TFormAncestorForMDIChild(owner, mdi ? MDIChild : Modal)
    , m_isMdiWindow(mdi)
    , m_element(new TCustomElement())
{
    SetAskToSaveOnClose(mdi);
    BuildWindow();
    m_element->SetId(elementId);
    if (elementId <= 0)
        m_element->SetIdElementType(elementTypeId);
    // Setting the window up is no change of the element.
    m_element->SetIsModified(false);
    setProperty("Tag", elementId);
    IsDataModified = [this] { return m_element->IsElementModified(); };
    // The close query's save: the lists hear of it like after the save action.
    SaveStep = [this](TResultRec &result) {
        TManagerCustomElement::Instance()->SaveElement(*m_element, result);
        if (result.Ok)
            NotifyElementsChanged();
    };
    SetDataChanged = [] { TManagerElements::Instance()->NeedsLoad = true; };
    SetBarButtonMatch([elementId](QWidget *child) {
        auto *editor = qobject_cast<TFormElement *>(child);
        return editor && editor->property("Tag").toInt() == elementId;
    });
    if (m_isMdiWindow) {
        actOk->setEnabled(false);
        actCancel->setEnabled(false);
        pnlBottom->hide();
    } else {
        bmbElement->hide();
    }
    gridFiles->SetSourceModel(m_element->GetFilesDataSource());
    gridPictures->setModel(m_element->GetPicturesDataSource());
    gridPictures->setModelColumn(PictureColDescription);
    pageMainChange();
}

TFormElement::~TFormElement()
{
    ClearPanels(false);
    gridFiles->SetSourceModel(nullptr);
    gridPictures->setModel(nullptr);
    delete m_element;
}

void TFormElement::BuildWindow()
{
    setObjectName(QStringLiteral("FormElement"));
    ResizeWithinScreen(this, QSize(520, 422));
    actClose = MakeAction(this, "actClose", tr("Close"), QStringLiteral(":/icons/close.png"));
    actClose->setToolTip(tr("Close window"));
    actElemRefresh = MakeAction(this, "actElemRefresh", tr("Refresh"));
    actElemRefresh->setToolTip(tr("Refresh elements list"));
    actElemDel = MakeAction(this, "actElemDel", tr("Delete element"));
    actElemSave = MakeAction(this, "actElemSave", tr("Save element"));
    actFileAdd = MakeAction(this, "actFileAdd", tr("Add file"));
    actFileDel = MakeAction(this, "actFileDel", tr("Delete file"));
    actFileOpen = MakeAction(this, "actFileOpen", tr("Open file"));
    actFileSave = MakeAction(this, "actFileSave", tr("Save file"));
    actFileSave->setToolTip(tr("Save file on disk"));
    actPictureAdd = MakeAction(this, "actPictureAdd", tr("Add picture"));
    actPictureDel = MakeAction(this, "actPictureDel", tr("Delete picture"));
    actPictureOpen = MakeAction(this, "actPictureOpen", tr("Open picture"));
    actPictureSave = MakeAction(this, "actPictureSave", tr("Save picture"));
    actOk = MakeAction(this, "actOk", tr("Ok"));
    actCancel = MakeAction(this, "actCancel", tr("Cancel"));
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    actCancel->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actCancel);

    bmbElement = new QToolBar(tr("Element"), this);
    bmbElement->setObjectName(QStringLiteral("bmbElement"));
    bmbElement->setMovable(false);
    bmbElement->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bmbElement->addAction(actClose);
    bmbElement->addSeparator();
    // The page decides which buttons show; hiding the buttons, not the actions, keeps the actions' rights.
    for (QAction *action : {actElemRefresh, actElemDel, actFileAdd, actFileDel, actFileSave, actFileOpen, actPictureAdd,
                            actPictureDel, actPictureSave, actPictureOpen, actElemSave}) {
        auto *button = new QToolButton(bmbElement);
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_barButtons.insert(action, bmbElement->addWidget(button));
    }
    addToolBar(Qt::TopToolBarArea, bmbElement);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    pageMain = new QTabWidget(central);
    pageMain->setObjectName(QStringLiteral("pageMain"));
    pageMain->setTabPosition(QTabWidget::East);
    tabData = new QWidget();
    tabData->setObjectName(QStringLiteral("tabData"));
    tabFiles = new QWidget();
    tabFiles->setObjectName(QStringLiteral("tabFiles"));
    tabPictures = new QWidget();
    tabPictures->setObjectName(QStringLiteral("tabPictures"));

    scrollBoxData = new QScrollArea(tabData);
    scrollBoxData->setObjectName(QStringLiteral("scrollBoxData"));
    scrollBoxData->setWidgetResizable(true);
    scrollBoxData->setFocusPolicy(Qt::StrongFocus);
    auto *panelHost = new QWidget(scrollBoxData);
    panelHost->setObjectName(QStringLiteral("scrollBoxDataPanels"));
    auto *panelLayout = new QVBoxLayout(panelHost);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addStretch();
    scrollBoxData->setWidget(panelHost);
    scrollBoxData->viewport()->installEventFilter(this);
    (new QVBoxLayout(tabData))->addWidget(scrollBoxData);
    tabData->layout()->setContentsMargins(0, 0, 0, 0);

    gridFiles = new TGridView(tabFiles);
    gridFiles->setObjectName(QStringLiteral("gridFiles"));
    gridFiles->setItemDelegate(new TFilesDelegate(&m_fileTypes, gridFiles));
    gridFiles->SetIdColumns({FileColId, FileColFileSize, FileColIsModified, FileColIsDeleted});
    gridFiles->FilterRow()->SetColumnChoices(FileColIdAttributeType, {});
    gridFiles->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed);
    TGridFilterProxy *proxy = gridFiles->Proxy();
    proxy->setHeaderData(FileColId, Qt::Horizontal, tr("ID"));
    proxy->setHeaderData(FileColName, Qt::Horizontal, tr("File name"));
    proxy->setHeaderData(FileColIdAttributeType, Qt::Horizontal, tr("File type"));
    proxy->setHeaderData(FileColDescription, Qt::Horizontal, tr("Description"));
    proxy->setHeaderData(FileColFileSize, Qt::Horizontal, tr("Size [kB]"));
    (new QVBoxLayout(tabFiles))->addWidget(gridFiles);
    tabFiles->layout()->setContentsMargins(0, 0, 0, 0);
    AddGrid(gridFiles);

    gridPictures = new QListView(tabPictures);
    gridPictures->setObjectName(QStringLiteral("gridPictures"));
    gridPictures->setItemDelegate(new TPictureCardDelegate(&m_pictureTypes, gridPictures));
    gridPictures->setUniformItemSizes(true);
    // The card's column is the description: its editor takes type and description.
    gridPictures->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed);
    (new QVBoxLayout(tabPictures))->addWidget(gridPictures);
    tabPictures->layout()->setContentsMargins(0, 0, 0, 0);

    pageMain->addTab(tabData, tr("Data"));
    pageMain->addTab(tabFiles, tr("Files"));
    pageMain->addTab(tabPictures, tr("Pictures"));
    pageMain->setTabVisible(1, false);
    pageMain->setTabVisible(2, false);
    layout->addWidget(pageMain);

    pnlBottom = new QWidget(central);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(41);
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->addStretch();
    btnOk = new QPushButton(actOk->text(), pnlBottom);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(actCancel->text(), pnlBottom);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    layout->addWidget(pnlBottom);
    setCentralWidget(central);
    LinkButtonToAction(btnOk, actOk);
    LinkButtonToAction(btnCancel, actCancel);

    connect(actClose, &QAction::triggered, this, &TFormElement::actCloseExecute);
    connect(actElemRefresh, &QAction::triggered, this, &TFormElement::actElemRefreshExecute);
    connect(actElemDel, &QAction::triggered, this, &TFormElement::actElemDelExecute);
    connect(actElemSave, &QAction::triggered, this, &TFormElement::actElemSaveExecute);
    connect(actFileAdd, &QAction::triggered, this, &TFormElement::actFileAddExecute);
    connect(actFileDel, &QAction::triggered, this, &TFormElement::actFileDelExecute);
    connect(actFileOpen, &QAction::triggered, this, &TFormElement::actFileOpenExecute);
    connect(actFileSave, &QAction::triggered, this, &TFormElement::actFileSaveExecute);
    connect(actPictureAdd, &QAction::triggered, this, &TFormElement::actPictureAddExecute);
    connect(actPictureDel, &QAction::triggered, this, &TFormElement::actPictureDelExecute);
    connect(actPictureOpen, &QAction::triggered, this, &TFormElement::actPictureOpenExecute);
    connect(actPictureSave, &QAction::triggered, this, &TFormElement::actPictureSaveExecute);
    connect(actOk, &QAction::triggered, this, &TFormElement::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormElement::actCancelExecute);
    connect(pageMain, &QTabWidget::currentChanged, this, &TFormElement::pageMainChange);
    RegisterAction(actElemSave, ActionSave);
}

int TFormElement::GetElementId() const
{
    return m_element->Id();
}

QList<TFormAncestorForAttribute *> TFormElement::Panels() const
{
    QList<TFormAncestorForAttribute *> result;
    for (const auto &panel : m_panels) {
        if (panel)
            result << panel;
    }
    return result;
}

QList<QAction *> TFormElement::ChangingActions() const
{
    return {actOk, actElemSave, actElemDel, actFileAdd, actFileDel, actPictureAdd, actPictureDel};
}

void TFormElement::showEvent(QShowEvent *event)
{
    TFormAncestorForMDIChild::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    actElemRefreshExecute();
}

void TFormElement::ClearPanels(bool keepHeader)
{
    for (int i = m_panels.size() - 1; i >= 0; --i) {
        TFormAncestorForAttribute *panel = m_panels.at(i);
        if (keepHeader && qobject_cast<TFormAttributeMain *>(panel))
            continue;
        m_panels.removeAt(i);
        delete panel;
    }
}

void TFormElement::actElemRefreshExecute()
{
    ClearPanels(false);
    TManagerCustomElement *manager = TManagerCustomElement::Instance();
    m_loadFailed = false;
    // A new element keeps what was typed into its header, and with it its being changed: the header built again
    // below counts filling its controls as no change. A stored element is read again instead.
    const bool typedIntoNew = m_element->Id() <= 0 && m_element->IsModified();
    if (m_element->Id() <= 0) {
        if (m_element->IdElementType() > 0)
            manager->PrepareAttributeValues(m_element->IdElementType(), m_element->ListAttributeValues);
        setWindowTitle(strtxtFormElement002);
    } else {
        TResultRec result;
        manager->LoadElement(*m_element, result);
        // A half-read element is never saved over the stored one.
        m_loadFailed = !result.Ok;
        setWindowTitle(FormatMessage(strtxtFormElement001, {m_element->Name()}));
    }
    ApplyChangeRights();

    auto *header = new TFormAttributeMain(scrollBoxData->widget(), m_element);
    header->setObjectName(QStringLiteral("FormAttributeMain"));
    header->SetOnElementTypeChange([this] { ElementTypeChanged(); });
    auto *panelLayout = static_cast<QVBoxLayout *>(scrollBoxData->widget()->layout());
    panelLayout->insertWidget(0, header);
    m_panels << header;
    BuildAttributePanels();
    if (typedIntoNew)
        m_element->SetIsModified(true);

    gridFiles->ClearFiltersAndSort();
    gridFiles->SetSourceModel(m_element->GetFilesDataSource());
    m_element->FilesDataSource->DataChanged();
    gridPictures->setModel(m_element->GetPicturesDataSource());
    gridPictures->setModelColumn(PictureColDescription);
    m_element->PicturesDataSource->DataChanged();
}

void TFormElement::ApplyChangeRights()
{
    const bool canChange = !m_loadFailed && TAccessCheck::CanModifyRecord(m_element->IdAuthor(), RightElements);
    for (QAction *action : ChangingActions())
        action->setEnabled(canChange && (m_isMdiWindow || action != actElemDel));
    if (m_isMdiWindow)
        actOk->setEnabled(false);
}

void TFormElement::BuildAttributePanels()
{
    m_fileTypes.clear();
    m_pictureTypes.clear();
    if (m_element->IdElementType() <= 0) {
        pageMain->setTabVisible(1, false);
        pageMain->setTabVisible(2, false);
        return;
    }
    auto *panelLayout = static_cast<QVBoxLayout *>(scrollBoxData->widget()->layout());
    for (TElemAttribTypeValue *value : m_element->ListAttributeValues) {
        if (value->IdDictDataType() == DataTypeFile)
            m_fileTypes.append({value->IdAttributeType(), value->Name()});
        else if (value->IdDictDataType() == DataTypePicture)
            m_pictureTypes.append({value->IdAttributeType(), value->Name()});
        else if (TFormAncestorForAttribute *panel =
                     AttributeEditorByDataType(value->IdDictDataType(), scrollBoxData->widget(), value, 1)) {
            panel->OnEditorKeyDown = [this](QObject *sender, int &key, Qt::KeyboardModifiers) {
                EditorKeyDown(sender, key);
            };
            // Before the stretch that keeps the panels at the top.
            panelLayout->insertWidget(panelLayout->count() - 1, panel);
            panel->show();
            m_panels << panel;
        }
        value->SetIsModified(false);
    }
    QList<TGridFilterRow::TChoice> fileChoices;
    for (const auto &type : std::as_const(m_fileTypes))
        fileChoices.append({type.second, type.first});
    gridFiles->FilterRow()->SetColumnChoices(FileColIdAttributeType, fileChoices);
    pageMain->setTabVisible(1, !m_fileTypes.isEmpty());
    pageMain->setTabVisible(2, !m_pictureTypes.isEmpty());
}

void TFormElement::ElementTypeChanged()
{
    TManagerCustomElement *manager = TManagerCustomElement::Instance();
    manager->ClearFiles(*m_element);
    manager->ClearPictures(*m_element);
    ClearPanels(true);
    manager->PrepareAttributeValues(m_element->IdElementType(), m_element->ListAttributeValues);
    BuildAttributePanels();
}

void TFormElement::EditorKeyDown(QObject *sender, int &key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return;
    QList<TFormAncestorForAttribute *> panels;
    for (const auto &panel : std::as_const(m_panels))
        panels << panel.data();
    const int index = TFormAncestorForAttribute::IndexHolding(panels, sender);
    if (index < 0 || index + 1 >= m_panels.size() || !m_panels.at(index + 1))
        return;
    m_panels.at(index + 1)->FocusEditor();
    key = 0;
}

bool TFormElement::eventFilter(QObject *watched, QEvent *event)
{
    if (ScrollPanelsByWheel(scrollBoxData, watched, event))
        return true;
    return TFormAncestorForMDIChild::eventFilter(watched, event);
}

void TFormElement::CommitEdits()
{
    TFormAncestorForMDIChild::CommitEdits();
    QWidget *page = pageMain->currentWidget();
    if (page == tabFiles) {
        gridFiles->setFocus();
    } else if (page == tabPictures) {
        gridPictures->setFocus();
    } else if (scrollBoxData->focusPolicy() != Qt::NoFocus) {
        // Leaving an editor writes it into its value.
        scrollBoxData->setFocus();
        QApplication::sendPostedEvents();
    }
}

void TFormElement::NotifyElementsChanged()
{
    TManagerElements::Instance()->NeedsLoad = true;
    if (TMainFormInterface *mainForm = TMainFormInterface::Registered())
        mainForm->NotifyChildren(QStringLiteral("TFormElementList"));
}

bool TFormElement::SaveFromWindow()
{
    TResultRec result;
    TManagerCustomElement::Instance()->SaveElement(*m_element, result);
    if (!result.Ok) {
        if (!result.Message.isEmpty())
            ShowWarningMessage(result.Message);
        return false;
    }
    NotifyElementsChanged();
    return true;
}

void TFormElement::actCloseExecute()
{
    close();
}

void TFormElement::actElemSaveExecute()
{
    CommitEdits();
    if (SaveFromWindow())
        CloseWithoutQuery();
}

void TFormElement::actOkExecute()
{
    CommitEdits();
    TResultRec result;
    TManagerCustomElement::Instance()->SaveElement(*m_element, result);
    if (!result.Ok) {
        if (!result.Message.isEmpty())
            ShowWarningMessage(result.Message);
        return;
    }
    NotifyElementsChanged();
    SetModalResult(QDialog::Accepted);
    CloseWithoutQuery();
}

void TFormElement::actCancelExecute()
{
    SetModalResult(QDialog::Rejected);
    CloseWithoutQuery();
}

void TFormElement::actElemDelExecute()
{
    CommitEdits();
    if (!AskQuestion(strtxtFormElement005))
        return;
    TResultRec result;
    TManagerCustomElement::Instance()->DeleteElement(*m_element, result);
    if (!result.Ok) {
        if (!result.Message.isEmpty())
            ShowWarningMessage(result.Message);
        return;
    }
    if (!result.Notice.isEmpty())
        ShowInfoMessage(result.Notice);
    NotifyElementsChanged();
    CloseWithoutQuery();
}

void TFormElement::AddAttachment(bool picture)
{
    CommitEdits();
    const QString filter = QtFileFilter(picture ? strtxtFormElement004 : strtxtFormElement003);
    const QString title = tr("Files");
    const TFileKind kind = picture ? TFileKind::ElementPicture : TFileKind::ElementFile;
    const QString path =
        OpenFileChooser ? OpenFileChooser(this, title, filter)
                        : TFileFolders::ChooseOpenFile(this, kind, title, filter, QFileDialog::DontResolveSymlinks);
    if (path.isEmpty())
        return;
    TResultRec result;
    TManagerCustomElement *manager = TManagerCustomElement::Instance();
    if (picture)
        manager->AddPicture(*m_element, path, result);
    else
        manager->AddFile(*m_element, path, result);
    if (!result.Ok) {
        if (!result.Message.isEmpty())
            ShowWarningMessage(result.Message);
        return;
    }
    if (picture) {
        gridPictures->setCurrentIndex(gridPictures->model()->index(result.Code, PictureColDescription));
        gridPictures->setFocus();
    } else if (gridFiles->FocusSourceRow(result.Code)) {
        const QModelIndex current = gridFiles->currentIndex();
        gridFiles->setCurrentIndex(current.siblingAtColumn(FileColIdAttributeType));
        gridFiles->setFocus();
    }
}

void TFormElement::actFileAddExecute()
{
    AddAttachment(false);
}

void TFormElement::actPictureAddExecute()
{
    AddAttachment(true);
}

void TFormElement::actFileDelExecute()
{
    CommitEdits();
    TResultRec result;
    TManagerCustomElement::Instance()->DeleteFile(*m_element, gridFiles->CurrentSourceRow(), result);
}

void TFormElement::actPictureDelExecute()
{
    CommitEdits();
    TResultRec result;
    const QModelIndex current = gridPictures->currentIndex();
    TManagerCustomElement::Instance()->DeletePicture(*m_element, current.isValid() ? current.row() : -1, result);
}

void TFormElement::actFileOpenExecute()
{
    TFile *file = m_element->FilesDataSource->GetItem(gridFiles->CurrentSourceRow());
    if (!file)
        return;
    TResultRec result;
    TManagerCustomElement::Instance()->OpenFile(file, result);
    if (!result.Ok && !result.Message.isEmpty())
        ShowWarningMessage(result.Message);
}

void TFormElement::actFileSaveExecute()
{
    TFile *file = m_element->FilesDataSource->GetItem(gridFiles->CurrentSourceRow());
    if (!file)
        return;
    TResultRec result;
    TManagerCustomElement::Instance()->SaveFileAs(file, result);
    if (!result.Ok && !result.Message.isEmpty())
        ShowWarningMessage(result.Message);
}

void TFormElement::actPictureOpenExecute()
{
    const QModelIndex current = gridPictures->currentIndex();
    TFilePicture *picture = current.isValid() ? m_element->PicturesDataSource->GetItem(current.row()) : nullptr;
    if (!picture)
        return;
    TResultRec result;
    TManagerCustomElement::Instance()->OpenPicture(picture, result);
    if (!result.Ok && !result.Message.isEmpty())
        ShowWarningMessage(result.Message);
}

void TFormElement::actPictureSaveExecute()
{
    const QModelIndex current = gridPictures->currentIndex();
    TFilePicture *picture = current.isValid() ? m_element->PicturesDataSource->GetItem(current.row()) : nullptr;
    if (!picture)
        return;
    TResultRec result;
    TManagerCustomElement::Instance()->SavePictureAs(picture, result);
    if (!result.Ok && !result.Message.isEmpty())
        ShowWarningMessage(result.Message);
}

void TFormElement::pageMainChange()
{
    QWidget *page = pageMain->currentWidget();
    const bool files = page == tabFiles;
    const bool pictures = page == tabPictures;
    const auto show = [this](QAction *action, bool visible) { m_barButtons.value(action)->setVisible(visible); };
    show(actElemDel, !files && !pictures);
    for (QAction *action : {actFileAdd, actFileDel, actFileSave, actFileOpen})
        show(action, files);
    for (QAction *action : {actPictureAdd, actPictureDel, actPictureSave, actPictureOpen})
        show(action, pictures);
}
