#pragma once

#include "uObjectList.h"
#include "uTypes.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class QAction;
class QPushButton;
class TDataSourceSearcher;
class TDataSourceSearcherQuery;
class TGridView;
class TItemDBBase;
class TItemSearcher;
class TServiceSearcher;
class TTimer;

// The lookup: a small borderless dialog with a filterable grid of dictionary items or elements. Typing filters (the
// name and the first three extra columns with "%" in front, the last extra column as typed): dictionary items at
// once, elements, read from the database as the grid scrolls, after a pause in typing of FilterDelayMs; OK, a double
// click or Enter writes the chosen id into the target and ends with Accepted; Esc cancels and leaves the target.
//
// Targets: an element attribute value (its AttrValue set and shown in its bound control), a weighing attribute
// value (the same through its own setter, which fetches a tare), any other item (id and name set).
class TFormSearcher : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 432;
    static constexpr int ClientHeight = 247;
    static constexpr int FilterDelayMs = 300;

    TFormSearcher(QWidget *owner, const TSearcherInput &input, TItemDBBase *target);
    ~TFormSearcher() override;

    // Runs the lookup modally over the control (centred on it when given); whether a choice was written.
    static bool Execute(const TSearcherInput &input, TItemDBBase *target, QWidget *over = nullptr);

    TGridView *gridSearch;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QAction *actOk;
    QAction *actCancel;
    // Applies the typed filter texts of an element lookup once typing pauses.
    TTimer *TimerFilter;

    TObjectList<TItemSearcher> List;

public slots:
    void actOkExecute();
    void actCancelExecute();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetColumns();
    // Writes the id of the row into the target by its class.
    void WriteTarget(int id, const QString &name);
    void FilterTyped(int column, const QString &text);
    void TimerFilterTimer();

    TSearcherInput m_input;
    QPointer<TItemDBBase> m_target;
    TServiceSearcher *m_service;
    TDataSourceSearcher *m_dataSource;
    // The element lookup's source, reading on demand; null for dictionary items.
    TDataSourceSearcherQuery *m_querySource = nullptr;
    QHash<int, QString> m_typedFilters;
};
