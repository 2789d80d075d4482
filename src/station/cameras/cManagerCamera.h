#pragma once

#include "uObjectList.h"

#include <QObject>

class TCamera;
class TItemDBBase;
class TScale;
class TServiceCamera;
struct TResultRec;

// The workstation's cameras, cached from the settings file, with the edit copies the settings dialog works on and
// the choice lists of the camera settings page.
class TManagerCamera : public QObject
{
    Q_OBJECT
public:
    static TManagerCamera *Instance();

    // The cached cameras, read from the settings manager's file while the reload flag is set.
    const TObjectList<TCamera> &GetCameras();
    // One fresh copy per cached camera, in order.
    TObjectList<TCamera> &GetEditCopies();
    void ClearEditCopies();
    // Writes the edit copies. Refused while connected for a user below full access to settings
    // (strtxtFormSettings007), as the settings dialog refuses its OK. The cache stays; set ReloadNeeded after a
    // successful save.
    void SaveCameras(TResultRec &result);

    bool ReloadNeeded() const { return m_reloadNeeded; }
    void SetReloadNeeded(bool value) { m_reloadNeeded = value; }

    // True when one of the scale's cameras 1..4 is ticked and the cached camera at that position is enabled.
    bool ScaleHasCamera(const TScale *scale);
    // The IP camera size at that position of VideoSizes (1.."2560x2048"); null for 0 ("device size") and out of
    // range.
    TItemDBBase *GetVideoSize(int index) const;

    TObjectList<TItemDBBase> Rotations;
    TObjectList<TItemDBBase> VideoSizes;
    TObjectList<TItemDBBase> RtspTransports;
    TServiceCamera *ServiceCamera;

private:
    TManagerCamera();
    ~TManagerCamera() override;
    friend void FreeManagerCamera();

    bool m_reloadNeeded = true;
    TObjectList<TCamera> m_cameras;
    TObjectList<TCamera> m_editCopies;
};

// Frees the camera manager; nothing when it was never created.
void FreeManagerCamera();
