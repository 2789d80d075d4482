#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSqlQuery;
class TInputForRefreshList;

// One photo card: the photo's ids, the weighing's number and the description shown under the picture. The picture
// itself is read when the card is first painted (TServicePhotoWeightingList::LoadPicture).
struct TPhotoCard
{
    int Id = 0;
    int IdWeighting = 0;
    QString WeighingNbr;
    int PhotoType = 0;
    int CameraNbr = 0;
    QString FilePath;
    QString Caption;
    QString Description;
};

// Reads the photos of the weighings list's photo tab. No state.
class TServicePhotoWeightingList : public QObject
{
    Q_OBJECT
public:
    explicit TServicePhotoWeightingList(QObject *parent = nullptr);
    ~TServicePhotoWeightingList() override;

    // Opens a forward-only query of the photos of the weighings (not deleted) of the criteria's dates (null: no
    // bound), scale and weighing type (0: all), in photo order; false without a connection or on a database error
    // (logged).
    bool OpenPhotos(const TInputForRefreshList &criteria, QSqlQuery &query);
    // The card of the query's current row: "Camera n" as its caption, the description by the photo type ("Tarring"
    // or "Weighing" on a line above the caption, else the caption alone).
    static TPhotoCard ReadCard(const QSqlQuery &query);
    // The picture of a card: the stored bytes when the photo has no file path, else the file's bytes; empty when
    // the file is missing or the photo cannot be read.
    QByteArray LoadPicture(const TPhotoCard &card);
};
