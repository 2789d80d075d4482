/*
 * Stores the data of a weighing and collects the snapshots taken for it. The setters are
 * independent of each other: none derives or checks another field, so the caller must supply a
 * consistent set of weights, ids and texts. They share one modified flag, which they only ever
 * raise.
 */
#include "cItemWeighting.h"

namespace {

// Returns true only if the field was changed, which the callers use to decide on the modified
// flag.
template <typename T> bool Store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// ---- Weighings ----------------------------------------------------------------------------------------------------

TWeighting::TWeighting(QObject *parent)
    : TItemDBBase(parent)
{}

TWeighting::~TWeighting() = default;

void TWeighting::SetNbr(const QString &value)
{
    if (Store(m_nbr, value))
        SetIsModified(true);
}

void TWeighting::SetIdScale(int value)
{
    if (Store(m_idScale, value))
        SetIsModified(true);
}

void TWeighting::SetIdWeightingType(int value)
{
    if (Store(m_idWeightingType, value))
        SetIsModified(true);
}

void TWeighting::SetValueNet(double value)
{
    m_valueNet = value;
    // Raised without a comparison: setting a net of 0 on a new weighing already marks it modified.
    SetIsModified(true);
}

// The net is not recalculated: with gross 1200 and tare 200 set on a new weighing, ValueNet stays
// 0 until SetValueNet is called.
void TWeighting::SetValueGross(double value)
{
    m_valueGross = value;
    SetIsModified(true);
}

void TWeighting::SetValueTare(double value)
{
    m_valueTare = value;
    SetIsModified(true);
}

void TWeighting::SetValueReal(double value)
{
    m_valueReal = value;
    SetIsModified(true);
}

void TWeighting::SetAlibiNbr(int value)
{
    if (Store(m_alibiNbr, value))
        SetIsModified(true);
}

void TWeighting::SetIdUnit(int value)
{
    if (Store(m_idUnit, value))
        SetIsModified(true);
}

// Changes the flag alone; the tare value has to be set separately.
void TWeighting::SetIsHandTare(bool value)
{
    if (Store(m_isHandTare, value))
        SetIsModified(true);
}

void TWeighting::SetIdSeries(int value)
{
    if (Store(m_idSeries, value))
        SetIsModified(true);
}

void TWeighting::SetSeriesName(const QString &value)
{
    if (Store(m_seriesName, value))
        SetIsModified(true);
}

// ---- The weighing being taken -------------------------------------------------------------------------------------

TCustomWeighting::TCustomWeighting(QObject *parent)
    : TWeighting(parent)
{}

TCustomWeighting::~TCustomWeighting() = default;

TPhotoDB *TCustomWeighting::AddPhoto(int cameraNbr, const QString &filePath, int photoType)
{
    // Created without a QObject parent, because Photos is what holds it. The returned pointer must
    // not be used once the list has freed its items, as TCustomScale::ClearPhotos makes it do.
    auto *photo = new TPhotoDB();
    photo->SetCameraNbr(cameraNbr);
    photo->SetFilePath(filePath);
    photo->SetPhotoType(photoType);
    // IdWeighting is still 0 at this point, and this method does not mark the weighing itself
    // modified.
    Photos.Add(photo);
    return photo;
}

// ---- List criteria ------------------------------------------------------------------------------------------------

TInputForRefreshList::TInputForRefreshList(QObject *parent)
    : TItemDBBase(parent)
{}

TInputForRefreshList::~TInputForRefreshList() = default;
