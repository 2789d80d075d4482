/*
 * Closes a window without its save question by clearing the flag before close() runs the query.
 */
#include "uAncestorForMDIChild.h"

TFormAncestorForMDIChild::TFormAncestorForMDIChild(QWidget *owner, TFormStyle style)
    : TRibbonForm(owner, style)
{}

TFormAncestorForMDIChild::~TFormAncestorForMDIChild() = default;

void TFormAncestorForMDIChild::CloseWithoutQuery()
{
    m_askToSaveOnClose = false;
    close();
}
