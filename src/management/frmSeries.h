#pragma once

#include "uAncestorForMDIChild.h"

#include <QPointer>

class QAction;
class TGridView;

// The weighing series: adding series by hand, renaming, (de)activating and deleting them, saving the changes and the
// preview of a series' receipt.
class TFormSeries : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    static TFormSeries *Instance();
    static bool Exists() { return !s_instance.isNull(); }
    ~TFormSeries() override;

    void RefreshData(const QString &className) override;
    // The receipt of the focused series' first weighing, as a series receipt in the preview; nothing for a series
    // without weighings.
    void actSeriesPrintExecute();

    TGridView *gridSeriesTableView;
    QAction *actClose;
    QAction *actSeriesRefresh;
    QAction *actSeriesAdd;
    QAction *actSeriesDel;
    QAction *actSeriesSave;
    QAction *actSeriesPrint;

private:
    TFormSeries();

    static inline QPointer<TFormSeries> s_instance;
};
