#pragma once

#include "uItemDbBase.h"

// One camera snapshot of the weighing being taken, waiting to be stored with it. Its Id is the stored row's.
class TPhotoDB : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(int IdWeighting READ IdWeighting WRITE SetIdWeighting)
    Q_PROPERTY(int CameraNbr READ CameraNbr WRITE SetCameraNbr)
    Q_PROPERTY(QString FilePath READ FilePath WRITE SetFilePath)
    Q_PROPERTY(int PhotoType READ PhotoType WRITE SetPhotoType)
public:
    explicit TPhotoDB(QObject *parent = nullptr);
    ~TPhotoDB() override;

    // The weighing it belongs to; the photo writer fills it when still 0.
    int IdWeighting() const { return m_idWeighting; }
    void SetIdWeighting(int value);
    // The camera that took it.
    int CameraNbr() const { return m_cameraNbr; }
    void SetCameraNbr(int value);
    // The JPEG file the camera window wrote.
    QString FilePath() const { return m_filePath; }
    void SetFilePath(const QString &value);
    // 0 taken at the scale window, 1 at taring, 2 at weighing.
    int PhotoType() const { return m_photoType; }
    void SetPhotoType(int value);

private:
    int m_idWeighting = 0;
    int m_cameraNbr = 0;
    QString m_filePath;
    int m_photoType = 0;
};
