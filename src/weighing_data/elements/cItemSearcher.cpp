/*
 * Keeps the extra texts in one array behind a shared setter, which the public setters call with
 * indexes 0 to 3.
 */
#include "cItemSearcher.h"

TItemSearcher::TItemSearcher(QObject *parent)
    : TItemDBBase(parent)
{}

TItemSearcher::~TItemSearcher() = default;

void TItemSearcher::SetAdditional(int index, const QString &value)
{
    if (m_additional[index] == value)
        return;
    m_additional[index] = value;
    SetIsModified(true);
}
