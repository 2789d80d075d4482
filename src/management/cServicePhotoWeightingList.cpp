/*
 * Reads weighing photos in two stages, so that listing them does not load the pictures. OpenPhotos
 * hands the caller an open query without picture bytes, and ReadCard turns its current row into a
 * card. LoadPicture later takes such a card and fetches its picture from the card's file or from
 * the database.
 */
#include "cServicePhotoWeightingList.h"

#include "cItemWeighting.h"
#include "uFormatMessage.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uTypes.h"

#include <QFile>
#include <QSqlQuery>

namespace {

// ReadCard takes these columns by position, so the order here and its indexes 0 to 5 must change
// together. The leading 0 stands where SelectPicture passes a weighing's id.
const QString SelectPhotos = QStringLiteral(
    "select ID, ID_WEIGHTING, WEIGHT_NBR, PHOTO_TYPE, CAMERA_NBR, FILE_PATH from WEIGHTING_PHOTO_SEARCH(0, "
    ":DATE_START, :DATE_STOP, :ID_SCALE_IN, :ID_WEIGHTING_TYPE_IN)");
// Dates, scale and type are left open here: the weighing's id and the photo's id pick the row.
const QString SelectPicture =
    QStringLiteral("select FILE_PHOTO from WEIGHTING_PHOTO_SEARCH(:ID_WEIGHTING_IN, null, null, 0, 0) where ID = :ID");

constexpr int PhotoTaring = 1;
constexpr int PhotoWeighing = 2;

} // namespace

TServicePhotoWeightingList::TServicePhotoWeightingList(QObject *parent)
    : QObject(parent)
{}

TServicePhotoWeightingList::~TServicePhotoWeightingList() = default;

bool TServicePhotoWeightingList::OpenPhotos(const TInputForRefreshList &criteria, QSqlQuery &query)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return false;
    // The new query is assigned to the caller's object, so the caller can go on stepping through
    // the rows after this method returns.
    query = helper.NewQuery();
    query.setForwardOnly(true);
    return helper.Read(query, SelectPhotos,
                       {{QStringLiteral("DATE_START"), DbDateOrNull(criteria.DateStart)},
                        {QStringLiteral("DATE_STOP"), DbDateOrNull(criteria.DateStop)},
                        {QStringLiteral("ID_SCALE_IN"), criteria.IdScale},
                        {QStringLiteral("ID_WEIGHTING_TYPE_IN"), criteria.IdWeightingType}},
                       result);
}

// Does not move the query: the caller must have reached a valid row with next() first.
TPhotoCard TServicePhotoWeightingList::ReadCard(const QSqlQuery &query)
{
    TPhotoCard card;
    card.Id = query.value(0).toInt();
    card.IdWeighting = query.value(1).toInt();
    card.WeighingNbr = query.value(2).toString();
    card.PhotoType = query.value(3).toInt();
    card.CameraNbr = query.value(4).toInt();
    card.FilePath = query.value(5).toString();
    // The caption is built first because the descriptions reuse it: type 2 with camera 3 gives the
    // weighing text, a line break, then the caption for camera 3.
    card.Caption = FormatMessage(strtxtServicePhotoWeightingList002, card.CameraNbr);
    if (card.PhotoType == PhotoTaring)
        card.Description = strtxtServicePhotoWeightingList003 + QLatin1Char('\n') + card.Caption;
    else if (card.PhotoType == PhotoWeighing)
        card.Description = strtxtServicePhotoWeightingList004 + QLatin1Char('\n') + card.Caption;
    else
        card.Description = card.Caption;
    return card;
}

QByteArray TServicePhotoWeightingList::LoadPicture(const TPhotoCard &card)
{
    // A path settles the source: if its file cannot be opened, the result is empty and the
    // database is not tried.
    if (!card.FilePath.isEmpty()) {
        QFile file(card.FilePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return {};
    QSqlQuery query = helper.NewQuery();
    query.setForwardOnly(true);
    // A failed read ends the condition before next() is called; a photo that no longer exists
    // fails at next() and also gives an empty result.
    if (!helper.Read(query, SelectPicture,
                     {{QStringLiteral("ID_WEIGHTING_IN"), card.IdWeighting}, {QStringLiteral("ID"), card.Id}},
                     result) ||
        !query.next())
        return {};
    return query.value(0).toByteArray();
}
