/*
 * Each setter compares before it assigns, so giving a field the value it already has, such as
 * camera number 0 on a new snapshot, does not mark the snapshot modified.
 */
#include "cItemPhotoDB.h"

TPhotoDB::TPhotoDB(QObject *parent)
    : TItemDBBase(parent)
{}

TPhotoDB::~TPhotoDB() = default;

void TPhotoDB::SetIdWeighting(int value)
{
    if (m_idWeighting == value)
        return;
    m_idWeighting = value;
    SetIsModified(true);
}

void TPhotoDB::SetCameraNbr(int value)
{
    if (m_cameraNbr == value)
        return;
    m_cameraNbr = value;
    SetIsModified(true);
}

void TPhotoDB::SetFilePath(const QString &value)
{
    if (m_filePath == value)
        return;
    m_filePath = value;
    SetIsModified(true);
}

void TPhotoDB::SetPhotoType(int value)
{
    if (m_photoType == value)
        return;
    m_photoType = value;
    SetIsModified(true);
}
