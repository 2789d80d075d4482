#pragma once

#include "uRibbonForm.h"

// The base of the scale windows (the scale window and the automatic weighing station): MDI children that show one
// scale. The main window finds an open window of a scale by its id.
class TFormAncestorForScale : public TRibbonForm
{
    Q_OBJECT
public:
    explicit TFormAncestorForScale(QWidget *owner = nullptr);
    ~TFormAncestorForScale() override;

    virtual int GetScaleId() const = 0;
};
