#pragma once

#include "cDataSourceFiles.h"
#include "cItemFile.h"
#include "cItemHistoryWeighting.h"
#include "cItemPhotoDB.h"
#include "uItemDbBase.h"
#include "uObjectList.h"

#include <QDateTime>

// One weighing as a list, chart or receipt reads it. Its Id is the weighing's (0 until stored); Name stays empty.
// The four value setters mark modified on every call, so a weighing whose values were set is always written again;
// the other setters only on a change.
class TWeighting : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(QString Nbr READ Nbr WRITE SetNbr)
    Q_PROPERTY(int IdScale READ IdScale WRITE SetIdScale)
    Q_PROPERTY(int IdWeightingType READ IdWeightingType WRITE SetIdWeightingType)
    Q_PROPERTY(double ValueNet READ ValueNet WRITE SetValueNet)
    Q_PROPERTY(double ValueGross READ ValueGross WRITE SetValueGross)
    Q_PROPERTY(double ValueTare READ ValueTare WRITE SetValueTare)
    Q_PROPERTY(double ValueReal READ ValueReal WRITE SetValueReal)
    Q_PROPERTY(int AlibiNbr READ AlibiNbr WRITE SetAlibiNbr)
    Q_PROPERTY(int IdUnit READ IdUnit WRITE SetIdUnit)
public:
    explicit TWeighting(QObject *parent = nullptr);
    ~TWeighting() override;

    // The weighing number the database gave it; compared exactly.
    QString Nbr() const { return m_nbr; }
    void SetNbr(const QString &value);
    int IdScale() const { return m_idScale; }
    void SetIdScale(int value);
    int IdWeightingType() const { return m_idWeightingType; }
    void SetIdWeightingType(int value);
    // Gross minus the tare applied.
    double ValueNet() const { return m_valueNet; }
    void SetValueNet(double value);
    // As read from the indicator.
    double ValueGross() const { return m_valueGross; }
    void SetValueGross(double value);
    // The tare applied: typed by hand, of the element chosen in an attribute, or the indicator's.
    double ValueTare() const { return m_valueTare; }
    void SetValueTare(double value);
    // The net as the indicator reported it.
    double ValueReal() const { return m_valueReal; }
    void SetValueReal(double value);
    // The indicator's alibi memory number of the reading; 0 without one.
    int AlibiNbr() const { return m_alibiNbr; }
    void SetAlibiNbr(int value);
    // An item of the units of measure dictionary.
    int IdUnit() const { return m_idUnit; }
    void SetIdUnit(int value);
    // The tare was typed by hand or taken from an element, not from the indicator.
    bool IsHandTare() const { return m_isHandTare; }
    void SetIsHandTare(bool value);
    int IdSeries() const { return m_idSeries; }
    void SetIdSeries(int value);
    // The series identifier; compared exactly.
    QString SeriesName() const { return m_seriesName; }
    void SetSeriesName(const QString &value);

private:
    QString m_nbr;
    int m_idScale = 0;
    int m_idWeightingType = 0;
    double m_valueNet = 0;
    double m_valueGross = 0;
    double m_valueTare = 0;
    double m_valueReal = 0;
    int m_alibiNbr = 0;
    int m_idUnit = 0;
    bool m_isHandTare = false;
    int m_idSeries = 0;
    QString m_seriesName;
};

// The weighing being taken on a scale, or a stored weighing loaded for viewing and editing, with the snapshots to
// store, the stored photos to show, the change history of its values and the counting calibration. Each grid source
// is declared after the list it shows, so it goes first.
class TCustomWeighting : public TWeighting
{
    Q_OBJECT
    Q_PROPERTY(int CountingCalibAmount MEMBER CountingCalibAmount)
public:
    explicit TCustomWeighting(QObject *parent = nullptr);
    ~TCustomWeighting() override;

    // Appends a new snapshot of a camera (the JPEG file it wrote, the photo type) to Photos; the snapshot.
    TPhotoDB *AddPhoto(int cameraNbr, const QString &filePath, int photoType);

    // The id of the weighing the last save stored; 0 while a save runs or after it failed.
    int SavedId = 0;
    // Piece counting: the unit mass is known, the mass of one piece, the pieces on the scale while calibrating.
    bool IsCalibrated = false;
    double UnitMass = 0;
    int CountingCalibAmount = 1;
    // A loaded weighing was edited after it was taken; History holds the changes.
    bool HasHistory = false;

    TObjectList<TWeightingHistoryItem> History;
    TDataSourceWeightingsHistory HistoryDataSource{&History};
    // Snapshots taken for this weighing, stored with it.
    TObjectList<TPhotoDB> Photos;
    // The stored photos of a loaded weighing, for display.
    TObjectList<TFilePicture> Pictures;
    TDataSourcePictures PicturesDataSource{&Pictures};
};

// The criteria of the weighing list, chart and photo queries; 0 in IdScale or IdWeightingType means any.
class TInputForRefreshList : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(int IdScale MEMBER IdScale)
    Q_PROPERTY(int IdWeightingType MEMBER IdWeightingType)
public:
    explicit TInputForRefreshList(QObject *parent = nullptr);
    ~TInputForRefreshList() override;

    QDateTime DateStart;
    QDateTime DateStop;
    int IdScale = 0;
    int IdWeightingType = 0;
};
