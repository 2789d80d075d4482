#pragma once

#include "uReportOutput.h"

class QWidget;

// The program's preview: Qt's print preview dialog over the prepared pages, shown modally; its print button prints
// them on the printer the person picks.
class TReportPreviewDialog : public IReportPreview
{
public:
    explicit TReportPreviewDialog(QWidget *parent)
        : m_parent(parent)
    {}
    void Show(TReportRenderer &renderer) override;

private:
    QWidget *m_parent;
};
