#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStyledItemDelegate>

#include "uCheckDelegate.h"
#include "uGridView.h"
#include "uTypes.h"

#include <functional>

class QAction;
class QMainWindow;

// (id, name) entries of a lookup column.
using TLookupList = QList<QPair<int, QString>>;

// A lookup column of the management grids: the cell holds an id and shows the name of the entry with that id; its
// editor is a combo box of the entries. The entries may depend on the row (the kind column takes the dictionaries or
// the element types by the row's data type). With CommitAtOnce a choice is written and the editor closed as soon as
// it is made.
class TLookupDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TLookupDelegate(QObject *parent = nullptr);

    // The entries for a cell (its source index).
    std::function<TLookupList(const QModelIndex &index)> Entries;
    bool CommitAtOnce = false;

    // The name shown for the cell; the id itself when no entry has it, empty for 0 or no value.
    QString NameOf(const QModelIndex &index) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// A text column with its length limit (0: none of its own), never longer than the length of the database column
// that the model reports for it (TGridModelBase::MaxLengthRole); a password column edits masked and always opens
// empty.
class TTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TTextDelegate(int maxLength, bool password, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

private:
    int m_maxLength;
    bool m_password;
};

// Which of a window's grid views the user works in: the one that last took the focus or got a current row. The
// window's actions that act on "the focused view" ask here.
class TFocusedViewTracker : public QObject
{
    Q_OBJECT
public:
    explicit TFocusedViewTracker(QObject *parent = nullptr);

    void Track(TGridView *view);
    TGridView *Current() const { return m_current; }
    void SetCurrent(TGridView *view) { m_current = view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<TGridView> m_current;
};

// Makes a detail view follow its master view: the master's current source row becomes the detail source's master
// row (through setMasterRow), and the detail view is told.
void FollowMasterRow(TGridView *master, const std::function<void(int sourceRow)> &setMasterRow);

// Keeps a current row on a view with rows: the first one when the view is filled or reloaded without one, so that
// what follows the current row (details, a master's detail grid) shows at once.
void KeepCurrentRow(TGridView *view);

// The source row of the view's current cell, or -1 (the view's proxy is a TGridFilterProxy).
int SourceRowOf(const TGridView *view);

// The lookups of the type windows: the attribute data types, the user dictionaries and the element types, as
// (id, name) copies filled from the managers.
struct TTypeLookups
{
    TLookupList DataTypes;
    TLookupList Dictionaries;
    TLookupList ElementTypes;

    void Fill();
    // The kinds an attribute of the data type may have: the user dictionaries for dictionary items (16), the element
    // types for elements (21), none otherwise.
    TLookupList KindsOf(int dataType) const;
};

// Lets the view's data type column pick from the lookups' data types and its kind column from the kinds the row's
// data type allows (through kindDelegate).
void SetTypeLookupColumns(TGridView *view, const TTypeLookups &lookups, int dataTypeColumn, int kindColumn,
                          TLookupDelegate *kindDelegate);

// An action of a management window, with its object name and, when given, its tool tip.
QAction *NewWindowAction(QObject *owner, const char *name, const QString &caption, const QString &hint = {});

// A grid view with its object name, put into place by the layout.
TGridView *NewGridView(const char *name);

// One side of a two-sided management window: a tool bar above its grids, two of them split vertically.
struct TGridPane
{
    QString Title;
    const char *BarName = nullptr;
    QList<QAction *> Actions;
    // The name of the splitter that holds two grids; one grid stands alone.
    const char *SplitterName = nullptr;
    QList<TGridView *> Grids;
};

// Lays out the window's central widget: the left pane, a column of buttons for the middle actions, the right pane.
void LayOutGridPanes(QMainWindow *window, const TGridPane &left, const QList<QAction *> &middle,
                     const TGridPane &right);

// Shows the outcome of a save: its message as a warning when it failed, its notice when it succeeded and showNotice
// is set. Whether it succeeded.
bool ShowSaveOutcome(const TResultRec &result, bool showNotice);
