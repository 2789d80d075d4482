#pragma once

#include "uObjectList.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;
class TCameraFrameSource;
class TCameraGrabber;
class TCameraMultiplexer;
class TClock;
class TScale;
class TTimer;

// A snapshot written by TakeSnapshots: the camera's number, the JPEG file and the photo type (0 scale window,
// 1 first pass, 2 second pass). The weighing record turns each into a photo of the weighing being stored.
struct TCameraSnapshot
{
    int CameraNumber = 0;
    QString FilePath;
    int PhotoType = 0;
};

class TCustomWeighting;

// Appends one photo per snapshot to the weighing's photos, to be stored with it.
void AddSnapshotsToWeighting(const QList<TCameraSnapshot> &snapshots, TCustomWeighting &weighting);

// The camera window of a scale window: a tool window with the live picture of every camera the scale uses, laid
// out as the workstation settings say, each stamped with its date and time; at a weighing it saves one JPEG per
// camera. With the scale's CameraSavePictures the user cannot close it.
class TFormVideoGrab : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 470;
    static constexpr int DesignHeight = 372;

    // The scale must outlive the window; the clock (default when null) runs the timers and dates the files.
    TFormVideoGrab(QWidget *owner, TScale *scale, TClock *clock = nullptr);
    ~TFormVideoGrab() override;

    // With the scale's CameraHandlingEnabled and CameraSavePictures: writes the latest frame of every camera as a
    // JPEG and gives the files written, in camera order. A camera without a frame writes nothing; the others still
    // save theirs. Otherwise nothing.
    QList<TCameraSnapshot> TakeSnapshots(int kind);

    const TObjectList<TCameraGrabber> &Grabbers() const { return m_grabbers; }
    TCameraFrameSource *Master() const { return m_master; }
    TCameraMultiplexer *Multiplexer() const { return m_multiplexer; }
    bool HasError() const { return m_error; }

    TTimer *TimerStartPreview;
    QMenu *pmVideoGrabber;
    QAction *actRefresh;

public slots:
    void actRefreshExecute();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SetupGrabbers();
    void FreeGrabbers();
    void TimerStartPreviewTimer();
    void SetError();
    QString SnapshotPath(int cameraNumber) const;

    TScale *m_scale;
    TClock *m_clock;
    TCameraFrameSource *m_master = nullptr;
    TCameraMultiplexer *m_multiplexer = nullptr;
    TObjectList<TCameraGrabber> m_grabbers;
    bool m_error = false;
};
