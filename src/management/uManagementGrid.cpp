/*
 * Supplies the pieces that management windows share: cell editors, tracking of current rows and
 * focus, lookup lists, and the layout of two panes. A lookup cell stores an id, and its delegate
 * asks the Entries callback for names both when painting and when opening the editor, so a
 * refilled list shows without new set-up. The row helpers connect to a view's selection model or
 * model, so these must be in place before the helpers are called. SetTypeLookupColumns ties the
 * lists to a grid by reference.
 */
#include "uManagementGrid.h"

#include "cItemAttributeType.h"
#include "cItemDictionary.h"
#include "cItemElementType.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "frmAppMessages.h"
#include "uGridModelBase.h"
#include "uGridView.h"
#include "uToolBarFit.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TLookupDelegate::TLookupDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

// Asks Entries anew for every cell and searches the list in order; the first entry with the id
// wins.
QString TLookupDelegate::NameOf(const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    // An id of 0 stands for no choice and leaves the cell empty.
    if (!value.isValid() || value.isNull() || value.toInt() == 0)
        return {};
    const int id = value.toInt();
    if (Entries) {
        for (const auto &[entryId, name] : Entries(index))
            if (entryId == id)
                return name;
    }
    return QString::number(id);
}

void TLookupDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class has put the raw id here; the name takes its place.
    option->text = NameOf(index);
}

QWidget *TLookupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("LookupEditor"));
    if (Entries) {
        // The id travels as item data. setEditorData finds the entry by it and setModelData writes
        // it back, so the names need not be unique.
        for (const auto &[id, name] : Entries(index))
            combo->addItem(name, id);
    }
    if (CommitAtOnce) {
        // activated comes only from a choice by the user. A signal that also fires on
        // setCurrentIndex would close the editor while setEditorData is still filling it.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            // Editors are made in a const method, but emitting the signals needs a non-const
            // object.
            auto *self = const_cast<TLookupDelegate *>(this);
            // The value is committed first, while the editor is still open.
            emit self->commitData(combo);
            emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
    }
    return combo;
}

void TLookupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    // findData gives -1 for an id without an entry, and the combo box then shows no choice.
    combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toInt()));
}

void TLookupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *combo = qobject_cast<QComboBox *>(editor);
    // Without a choice nothing is written, so an id that has no entry survives opening and closing
    // the editor.
    if (!combo || combo->currentIndex() < 0)
        return;
    model->setData(index, combo->currentData(), Qt::EditRole);
}

TTextDelegate::TTextDelegate(int maxLength, bool password, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_maxLength(maxLength)
    , m_password(password)
{}

QWidget *TTextDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("TextEditor"));
    // The column's own limit, never longer than the database column behind it.
    int maxLength = m_maxLength;
    // The smaller positive limit wins: 50 with a column of 30 gives 30, 20 with 30 gives 20, and 0
    // with 30 gives 30. When neither is positive, the line edit keeps its own default.
    if (const int column = TGridModelBase::MaxLengthOf(index.model(), index.column());
        column > 0 && (maxLength <= 0 || column < maxLength))
        maxLength = column;
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setFrame(false);
    if (m_password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

void TTextDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    // Writing back is left to the base class, so a password editor committed untouched hands the
    // model an empty text.
    edit->setText(m_password ? QString() : index.data(Qt::EditRole).toString());
}

TFocusedViewTracker::TFocusedViewTracker(QObject *parent)
    : QObject(parent)
{}

// Listens in two ways: the event filter sees the focus arrive, and the selection model reports a
// current cell set by code while the focus is elsewhere. The selection model is taken once, so the
// view must have its final model by now.
void TFocusedViewTracker::Track(TGridView *view)
{
    view->installEventFilter(this);
    auto connectSelection = [this, view] {
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, view](const QModelIndex &current) {
                    // Losing the current cell, as on a reset, does not change which view counts as
                    // current.
                    if (current.isValid())
                        m_current = view;
                });
    };
    connectSelection();
}

bool TFocusedViewTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *view = qobject_cast<TGridView *>(watched))
            m_current = view;
    }
    // The event is only observed and goes on to the view.
    return QObject::eventFilter(watched, event);
}

void FollowMasterRow(TGridView *master, const std::function<void(int sourceRow)> &setMasterRow)
{
    // The signal's own index is a row of the view, which sorting or filtering can move, so the
    // source row is asked for instead.
    QObject::connect(master->selectionModel(), &QItemSelectionModel::currentRowChanged, master,
                     [master, setMasterRow] { setMasterRow(master->CurrentSourceRow()); });
    // This comes after the connection, so that choosing the first row here already reaches
    // setMasterRow.
    KeepCurrentRow(master);
}

void KeepCurrentRow(TGridView *view)
{
    const auto currentOnFirstRow = [view] {
        QAbstractItemModel *rows = view->model();
        // A current row that exists is left alone, and an empty view waits for its first rows.
        if (!view->currentIndex().isValid() && rows->rowCount() > 0)
            view->setCurrentIndex(rows->index(0, 0));
    };
    QAbstractItemModel *rows = view->model();
    // Rows can appear by a reset, an insertion or a new layout, so all three are watched. With the
    // view as context the connections end when it is deleted.
    QObject::connect(rows, &QAbstractItemModel::modelReset, view, currentOnFirstRow);
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, view, currentOnFirstRow);
    QObject::connect(rows, &QAbstractItemModel::layoutChanged, view, currentOnFirstRow);
    // The model may have been filled before this call.
    currentOnFirstRow();
}

// A null view is allowed, such as TFocusedViewTracker::Current() before any view was used.
int SourceRowOf(const TGridView *view)
{
    return view ? view->CurrentSourceRow() : -1;
}

// The lists are emptied first, so filling again does not double the entries. Only ids and names
// are kept; the fetched objects live in local lists.
void TTypeLookups::Fill()
{
    TManagerDictionaries *dictionaries = TManagerDictionaries::Instance();
    DataTypes.clear();
    Dictionaries.clear();
    ElementTypes.clear();
    TObjectList<TDictionaryItem> items;
    dictionaries->GetDictionaryItems(items, DictionaryAttributeDataTypes);
    for (const TDictionaryItem *item : items)
        DataTypes.append({item->Id(), item->Name()});
    TObjectList<TDictionary> userDictionaries;
    dictionaries->GetUserDictionaries(userDictionaries);
    for (const TDictionary *dictionary : userDictionaries)
        Dictionaries.append({dictionary->Id(), dictionary->Name()});
    TObjectList<TElementType> elementTypes;
    TManagerElemAttribTypes::Instance()->CopyElementTypes(elementTypes);
    for (const TElementType *elementType : elementTypes)
        ElementTypes.append({elementType->Id(), elementType->Name()});
}

TLookupList TTypeLookups::KindsOf(int dataType) const
{
    if (dataType == AttributeDataTypeDictionaryItem)
        return Dictionaries;
    if (dataType == AttributeDataTypeElement)
        return ElementTypes;
    // With no kinds the combo box is empty, and a kind id other than 0 is shown as its number.
    return {};
}

// The delegates keep a reference to lookups, so it must outlive them; a later Fill is seen at
// once.
void SetTypeLookupColumns(TGridView *view, const TTypeLookups &lookups, int dataTypeColumn, int kindColumn,
                          TLookupDelegate *kindDelegate)
{
    // A view does not own its column delegates, so this one gets the same parent as kindDelegate.
    auto *dataTypes = new TLookupDelegate(kindDelegate->parent());
    dataTypes->Entries = [&lookups](const QModelIndex &) { return lookups.DataTypes; };
    view->setItemDelegateForColumn(dataTypeColumn, dataTypes);
    kindDelegate->Entries = [&lookups, dataTypeColumn](const QModelIndex &index) {
        // The data type is read from the same row at each call, so changing it changes the kinds
        // offered.
        return lookups.KindsOf(index.siblingAtColumn(dataTypeColumn).data(Qt::EditRole).toInt());
    };
    view->setItemDelegateForColumn(kindColumn, kindDelegate);
}

QAction *NewWindowAction(QObject *owner, const char *name, const QString &caption, const QString &hint)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    // Without a hint Qt derives the tool tip from the caption.
    if (!hint.isEmpty())
        action->setToolTip(hint);
    return action;
}

TGridView *NewGridView(const char *name)
{
    auto *view = new TGridView();
    view->setObjectName(QLatin1String(name));
    return view;
}

namespace {

QWidget *NewPane(QWidget *parent, const TGridPane &pane)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QVBoxLayout(widget);
    auto *bar = new QToolBar(pane.Title, widget);
    bar->setObjectName(QLatin1String(pane.BarName));
    bar->addActions(pane.Actions);
    KeepToolBarCommandsVisible(bar);
    layout->addWidget(bar);
    // A single grid goes straight into the layout and needs no splitter name. The layout or the
    // splitter becomes responsible for the views, which NewGridView makes without a parent.
    if (pane.Grids.size() == 1) {
        layout->addWidget(pane.Grids.first());
        return widget;
    }
    auto *splitter = new QSplitter(Qt::Vertical, widget);
    splitter->setObjectName(QLatin1String(pane.SplitterName));
    for (TGridView *view : pane.Grids)
        splitter->addWidget(view);
    layout->addWidget(splitter);
    return widget;
}

} // namespace

void LayOutGridPanes(QMainWindow *window, const TGridPane &left, const QList<QAction *> &middle, const TGridPane &right)
{
    auto *central = new QWidget(window);
    auto *layout = new QHBoxLayout(central);
    auto *buttons = new QVBoxLayout;
    // Stretches above and below keep the buttons in the middle of the height.
    buttons->addStretch();
    for (QAction *action : middle) {
        auto *button = new QToolButton(central);
        // The button takes its text, tool tip and enabled state from the action and follows their
        // changes.
        button->setDefaultAction(action);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    // Both panes have stretch 1 and share the width equally, while the buttons keep their own.
    layout->addWidget(NewPane(central, left), 1);
    layout->addLayout(buttons);
    layout->addWidget(NewPane(central, right), 1);
    window->setCentralWidget(central);
}

bool ShowSaveOutcome(const TResultRec &result, bool showNotice)
{
    if (!result.Ok) {
        // A failure without a message is not shown, but the caller still gets false.
        if (!result.Message.isEmpty())
            ShowWarningMessage(result.Message);
        return false;
    }
    if (showNotice && !result.Notice.isEmpty())
        ShowInfoMessage(result.Notice);
    return true;
}
