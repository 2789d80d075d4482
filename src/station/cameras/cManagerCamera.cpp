/*
 * Keeps the one camera manager of the program and moves camera settings between the file, a cache
 * and a set of edit copies. GetCameras fills the cache while the reload flag is set, GetEditCopies
 * clones it, and SaveCameras writes the clones. The cache is not touched by a save, so readers
 * such as ScaleHasCamera see the new values only after the flag is set again.
 */
#include "cManagerCamera.h"

#include "cItemCamera.h"
#include "cItemScale.h"
#include "cManagerSettings.h"
#include "cServiceCamera.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTypes.h"

namespace {

TManagerCamera *g_instance = nullptr;

void AddEntry(TObjectList<TItemDBBase> &list, int id, const QString &name)
{
    auto *item = new TItemDBBase;
    item->SetId(id);
    item->SetName(name);
    // Cleared last, so that filling in the entry does not count as an edit.
    item->SetIsModified(false);
    list.Add(item);
}

} // namespace

TManagerCamera *TManagerCamera::Instance()
{
    if (!g_instance)
        g_instance = new TManagerCamera();
    return g_instance;
}

void FreeManagerCamera()
{
    TManagerCamera *instance = g_instance;
    // The pointer is emptied before the delete, so g_instance never leads to a manager that is
    // being destroyed. A later Instance() would create a new one.
    g_instance = nullptr;
    delete instance;
}

TManagerCamera::TManagerCamera()
    : ServiceCamera(new TServiceCamera(this))
{
    const QString rotations[] = {QStringLiteral("---"),
                                 QString::fromUtf8("90°"),
                                 QString::fromUtf8("180°"),
                                 QString::fromUtf8("270°"),
                                 QString::fromUtf8("0°   mirror"),
                                 QString::fromUtf8("90°  mirror"),
                                 QString::fromUtf8("180° mirror"),
                                 QString::fromUtf8("270° mirror")};
    // Here the id equals the list position.
    for (int id = 0; id < 8; ++id)
        AddEntry(Rotations, id, rotations[id]);
    // This extra entry takes position 0 with id -1, so ids and positions differ by one: "320x240"
    // has id 0 at position 1, "2560x2048" id 8 at position 9.
    AddEntry(VideoSizes, -1, QStringLiteral("device size"));
    const char *const sizes[] = {"320x240",   "640x480",   "752x480",   "1280x720", "1280x1024",
                                 "1600x1200", "1920x1080", "2048x1536", "2560x2048"};
    for (int id = 0; id < 9; ++id)
        AddEntry(VideoSizes, id, QLatin1String(sizes[id]));
    for (int id = 0; id < TCamera::RtspTransportCount; ++id)
        AddEntry(RtspTransports, id, QLatin1String(TCamera::RtspTransportNames[id]));
}

TManagerCamera::~TManagerCamera() = default;

const TObjectList<TCamera> &TManagerCamera::GetCameras()
{
    // The flag drops even when the load found no usable file; the list then stays empty until
    // somebody sets the flag again.
    if (m_reloadNeeded) {
        ServiceCamera->LoadCameras(TManagerSettings::Instance()->FileName(), m_cameras);
        m_reloadNeeded = false;
    }
    return m_cameras;
}

TObjectList<TCamera> &TManagerCamera::GetEditCopies()
{
    // Called for its effect: it makes sure the cache is loaded before it is copied.
    GetCameras();
    m_editCopies.Clear();
    for (const TCamera *camera : m_cameras) {
        auto *copy = new TCamera;
        copy->Assign(*camera);
        m_editCopies.Add(copy);
    }
    return m_editCopies;
}

void TManagerCamera::ClearEditCopies()
{
    m_editCopies.Clear();
}

void TManagerCamera::SaveCameras(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // The right is checked only while a connection is open; without one the save goes ahead.
    if (TConnectionFb *connection = TConnectionFb::AccessInstance(TConnectionFb::RequestGet);
        connection && connection->IsOpen() && TAccessCheck::RightLevel(RightSettings) < AccessFullLevel) {
        result.Message = strtxtFormSettings007;
        return;
    }
    ServiceCamera->SaveCameras(TManagerSettings::Instance()->FileName(), m_editCopies, result);
}

bool TManagerCamera::ScaleHasCamera(const TScale *scale)
{
    if (!scale)
        return false;
    const bool ticked[] = {scale->Camera1Enabled(), scale->Camera2Enabled(), scale->Camera3Enabled(),
                           scale->Camera4Enabled()};
    const TObjectList<TCamera> &cameras = GetCameras();
    // Camera n+1 of the scale is matched by position, so Camera3Enabled looks at cameras[2]. The
    // count test covers the empty list left by a missing settings file.
    for (int n = 0; n < 4; ++n) {
        if (ticked[n] && n < cameras.Count() && cameras[n]->IsEnabled())
            return true;
    }
    return false;
}

TItemDBBase *TManagerCamera::GetVideoSize(int index) const
{
    // Takes a position, not an id: 1 gives "320x240".
    if (index > 0 && index < VideoSizes.Count())
        return VideoSizes[index];
    return nullptr;
}
