#pragma once

#include "cItemWeighingSeries.h"
#include "uAncestorForFormAttribute.h"
#include "uObjectList.h"

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;

// The series identifier of a weighing: an editable combo of the active series' names (typed or picked, the text is
// what the host reads), a refresh button and, when the host asks for it, a New button that calls the host's
// OnNewSeries. The host creates it above the value editors of a series weighing type.
class TFormAttributeSeriesID : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    using TNewSeries = std::function<void(TFormAttributeSeriesID *sender)>;

    // Made in parent (the content of the host's scroll area); the list is filled with seriesId chosen.
    TFormAttributeSeriesID(QWidget *parent, int seriesId, bool showNew, int displaySize);
    ~TFormAttributeSeriesID() override;

    // Refills the list with the active series (and the series of seriesId, active or not); the text becomes the name
    // of that series when it is listed, else it stays as it was.
    void FillSeries(int seriesId);
    // Focuses the combo; never reports a move inside the form.
    bool FocusEditor() override;
    // Refreshes the list; with clear the text is emptied, otherwise it stays.
    void ResetValue(bool clear) override;

    QString SeriesText() const;
    void SetSeriesText(const QString &text);

    TNewSeries OnNewSeries;

    QLabel *lblAttrName;
    QComboBox *comboBox;
    QToolButton *btnRefresh;
    QToolButton *btnNew;
    QAction *actRefresh;
    QAction *actNew;

public slots:
    void actRefreshExecute();
    void actNewExecute();

private:
    TObjectList<TWeighingSeries> m_series;
};
