/*
 * Hands the ribbon form its owner and the MDI child style; the scale id is left to descendants.
 */
#include "uAncestorForScale.h"

TFormAncestorForScale::TFormAncestorForScale(QWidget *owner)
    : TRibbonForm(owner, MDIChild)
{}

TFormAncestorForScale::~TFormAncestorForScale() = default;
